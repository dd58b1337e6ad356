// The shipped sample enterprise: a culture's phases, occupancies and material rows load
// as stored, and the phase areas come out as the stored ones.

#include <gtest/gtest.h>

#include "culture/mdlBerrechnung_flaechen.h"
#include "culture/mdlKulturMaterial.h"
#include "culture/mdlKulturPhasenInfo.h"
#include "culture/mdlKulturPhasenInfo_regeln.h"
#include "culture/mdlStandorte2.h"
#include "data/mdlDatenLaden.h"
#include "data/messages.h"
#include "data/state.h"
#include "support/fixtures.h"
#include "support/messages.h"

namespace tolvar {
namespace {

// Runs without the fixture, on a fresh data root. It loads cultures, sites and materials and
// selects K1003. It then checks the phases, occupancies, computed areas and material rows, and
// finally saves all three unchanged and loads them again.
TEST(SampleEnterprise, PoinsettiaLoadsAndItsAreasAgree) {
  test::FreshDataRoot root;
  test::ScopedRecordingSink meldungen;
  // Cleared before the paths are set; the test resets again at its end because no fixture TearDown
  // does it here.
  ResetState();
  State& s = state();
  s.enterprise.AktuellerBetrieb = root.Join("Betriebe/Mustergärtnerei.mdb");
  s.enterprise.TolvarDatenbankPfad = root.Join("Betriebe/Mustergärtnerei.Tolvar");
  s.enterprise.AktuelleEinstellungen.MaterialPfad = root.Join("Tolvar_DB/Material.mdb");
  ASSERT_TRUE(mdlDatenLaden::KulturenLaden());
  ASSERT_TRUE(mdlDatenLaden::StandorteLaden());
  ASSERT_TRUE(mdlDatenLaden::MaterialienLaden());
  // -1 marks 'not found', so the ASSERT_GE below stops the test when K1003 is not in the loaded
  // list.
  s.selection.KulturIndex = -1;
  for (std::size_t i = 0; i < s.masters.KulturListe.size(); ++i) {
    if (s.masters.KulturListe[i].KulturNr == "K1003") s.selection.KulturIndex = static_cast<int>(i);
  }
  ASSERT_GE(s.selection.KulturIndex, 0);

  ASSERT_TRUE(mdlKulturPhasenInfo::KulturPhasenLaden());
  ASSERT_EQ(s.culture.AnzahlPhasen, 3);
  EXPECT_EQ(s.culture.PhasenListe[1].Phasennamen, "Bewurzelung");
  EXPECT_EQ(base::DateText(s.culture.PhasenListe[3].Ende), "06.12.2024");
  // Kept as the reference grid: it is saved below and compared with the grid rebuilt after
  // reloading.
  const auto gitter = mdlKulturPhasenInfo::KulturphasenTabelle(state().culture);
  EXPECT_TRUE(mdlKulturPhasenInfo::PhasenfolgePruefen(gitter, state().culture).Ok);

  ASSERT_TRUE(mdlStandorte2::KulturStandorteLaden());
  ASSERT_EQ(s.culture.AnzahlKulturStandorte, 3);
  EXPECT_EQ(s.culture.KulturStandortListe[0].StandortName, "Venlo-Haus 2");
  EXPECT_EQ(s.culture.KulturStandortListe[1].Wege, "15");
  EXPECT_TRUE(mdlStandorte2::KulturStandorteGitterPruefen(mdlStandorte2::KulturStandorteTabelle(state().culture),
                                                          state().culture, state().masters)
                  .Ok);

  // The stored areas are copied before the computation because the computation writes its results
  // back into PhasenListe.
  const std::vector<std::string> netto = {s.culture.PhasenListe[1].Flaeche, s.culture.PhasenListe[2].Flaeche,
                                          s.culture.PhasenListe[3].Flaeche};
  const std::vector<std::string> brutto = {s.culture.PhasenListe[1].BruttoFlaeche,
                                           s.culture.PhasenListe[2].BruttoFlaeche,
                                           s.culture.PhasenListe[3].BruttoFlaeche};
  const auto flaechen = mdlBerrechnung::PhasenFlaechenBerechnen(state().culture);
  ASSERT_EQ(flaechen.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    // The trace shows the 0-based index, so index i is phase i+1.
    SCOPED_TRACE(i);
    EXPECT_EQ(flaechen[i].Flaeche, netto[i]);
    EXPECT_EQ(flaechen[i].BruttoFlaeche, brutto[i]);
  }

  ASSERT_TRUE(mdlKulturMaterial::KulturMaterialLaden());
  ASSERT_EQ(s.culture.AnzahlKulturMaterialien, 6);
  const auto material = mdlKulturMaterial::KulturMaterialTabelle(state().culture, state().masters);
  ASSERT_EQ(material.size(), 6u);
  // Texts as shown in the grid: dates as dd.mm.yyyy, decimals with a comma.
  EXPECT_EQ(material[0].Datum, "29.07.2024");
  EXPECT_EQ(material.back().Menge, "5,9");
  for (const auto& z : material) EXPECT_NE(z.Materialname, z.MaNr) << z.MaNr;

  // Saving the loaded rows unchanged keeps what was stored.
  ASSERT_TRUE(mdlKulturPhasenInfo::KulturphasenSpeichern(gitter));
  // The sites are saved against a phase grid rebuilt from the current state, after the phases
  // themselves were saved.
  ASSERT_TRUE(mdlStandorte2::KulturStandorteSpeichern(mdlStandorte2::KulturStandorteTabelle(state().culture),
                                                      mdlKulturPhasenInfo::KulturphasenTabelle(state().culture)));
  ASSERT_TRUE(mdlKulturMaterial::KulturMaterialSpeichern(material));
  ASSERT_TRUE(mdlKulturPhasenInfo::KulturPhasenLaden());
  ASSERT_TRUE(mdlStandorte2::KulturStandorteLaden());
  ASSERT_TRUE(mdlKulturMaterial::KulturMaterialLaden());
  // The whole grid must match the one taken before saving, so any column lost or changed on the
  // way fails here.
  EXPECT_EQ(mdlKulturPhasenInfo::KulturphasenTabelle(state().culture), gitter);
  EXPECT_EQ(s.culture.AnzahlKulturStandorte, 3);
  EXPECT_EQ(mdlKulturMaterial::KulturMaterialTabelle(state().culture, state().masters).size(), 6u);
  // No load or save in the whole run may have raised a message.
  EXPECT_TRUE(meldungen.messages.empty());

  ResetState();
}

}  // namespace
}  // namespace tolvar
