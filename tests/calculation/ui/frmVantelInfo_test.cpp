// The breakdown grids of the heating and material detail windows on the sample cultures.
#include "calculation/ui/frmVantelInfo.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <map>
#include <set>
#include <string>

#include "base/values.h"
#include "calculation/mdlBerrechnung_kosten.h"
#include "calculation/ui/frmMaterialInfo.h"
#include "frmKalkulation_fixture.h"
#include "platform/db/database.h"
#include "platform/ui/builders.h"
#include "platform/ui/grid.h"
#include "platform/ui/keyedtree.h"
#include "platform/ui/tabstrip.h"
#include "support/ui_input.h"
#include "support/writer_runs.h"

namespace tolvar {
namespace {

// Adds nothing to the base fixture; the tests use its Berechnen, Fenster and state to calculate a
// culture and open the calculation window.
class KostenInfoTest : public test::KalkulationFensterBasis {};

// The data rows of a breakdown grid: rows from 1 up to the one before "Summe" in `summeSpalte`.
int Datenzeilen(const ui::Grid& g, int summeSpalte) {
  // Starts at row 1 because row 0 holds the headers, and stops at the first row whose cell in
  // `summeSpalte` reads "Summe"; with "Summe" in row 5 the result is 4.
  for (int r = 1; r < g.Rows(); ++r) {
    if (g.TextMatrix(r, summeSpalte) == QStringLiteral("Summe")) return r - 1;
  }
  // The test is marked failed but goes on, and returning 0 leaves the callers' row loops empty.
  ADD_FAILURE() << "no total row";
  return 0;
}

// Compares each row with the one above it, so rows 1 to `zeilen` must never rise in column
// `spalte`; with `zeilen` of 1 or less nothing is checked.
void AbsteigendGeordnet(const ui::Grid& g, int spalte, int zeilen) {
  for (int r = 2; r <= zeilen; ++r) {
    const auto oben = base::ParseNumber(ui::S(g.TextMatrix(r - 1, spalte)));
    const auto unten = base::ParseNumber(ui::S(g.TextMatrix(r, spalte)));
    // A cell that does not parse as a number ends the check at that row, before the dereferences
    // below.
    ASSERT_TRUE(oben && unten) << "row " << r;
    EXPECT_GE(*oben, *unten) << "row " << r;
  }
}

TEST_F(KostenInfoTest, HeatingGridListsEachOccupancyByFallingPlantDensity) {
  // Runs the same checks on two sample cultures; SCOPED_TRACE marks each failure with its culture.
  for (const char* nr : {"K1003", "K1006"}) {
    SCOPED_TRACE(nr);
    Berechnen(nr, "3,20");
    frmKalkulation& f = Fenster();
    // Clicking the heating cost button must open the heating window.
    ASSERT_TRUE(test::Click(f.Kostenknopf(Kostenart::Heizung)));
    ASSERT_TRUE(frmVantelInfo::IsLoaded());
    frmVantelInfo& info = frmVantelInfo::instanz();
    // The window must open on tab 1, with the comparison frame hidden.
    EXPECT_EQ(info.regHeizkosten->Tab(), 1);
    EXPECT_FALSE(info.fraVergleich->isVisibleTo(&info));
    const ui::Grid& g = *info.dtgVantel;
    ASSERT_EQ(g.Cols(), 8);
    EXPECT_EQ(g.TextMatrix(0, 5), QStringLiteral("Brennstoffbedarf in l(m³/t)"));
    // The count must equal the culture's number of occupancies, so the grid has one data row per
    // occupancy.
    const int zeilen = Datenzeilen(g, 6);
    EXPECT_EQ(zeilen, state().culture.AnzahlKulturStandorte);
    AbsteigendGeordnet(g, 4, zeilen);
    // The total row repeats the calculation window's heating box in column 7, in bold.
    EXPECT_EQ(g.TextMatrix(zeilen + 1, 7), f.txtHeizung()->text());
    EXPECT_TRUE(g.CellFontBold(zeilen + 1, 7));
    // Column 1 is the whole site's area, column 6 the occupancy's cost per m².
    std::multiset<QString> standorte, kosten, erwartet, erwarteteKosten;
    // Multisets ignore row order but still count duplicates, so two occupancies on one site must
    // give two equal entries.
    for (int r = 1; r <= zeilen; ++r) {
      standorte.insert(g.TextMatrix(r, 0) + QLatin1Char('|') + g.TextMatrix(r, 1));
      kosten.insert(g.TextMatrix(r, 6));
      EXPECT_FALSE(g.TextMatrix(r, 7).isEmpty()) << "row " << r;
    }
    // Expected pairs: each occupancy's site name with the area of the first master site of the
    // same number, formatted without decimals, and its cost per m² with two decimals.
    for (int o = 0; o < state().culture.AnzahlKulturStandorte; ++o) {
      const KulturStandortSatz& b = state().culture.KulturStandortListe[o];
      for (const StandortSatz& s : state().masters.StandortListe) {
        if (s.StandortNr != b.StandortNr) continue;
        erwartet.insert(ui::Q(b.StandortName) + QLatin1Char('|') +
                        ui::Q(base::Format(*base::ParseNumber(s.Flaeche), "0")));
        break;
      }
      erwarteteKosten.insert(ui::Q(base::Format(b.HeizkostenJeQm, "0.00")));
    }
    EXPECT_EQ(standorte, erwartet);
    EXPECT_EQ(kosten, erwarteteKosten);
    // Closing every window means the second culture opens a fresh heating window.
    test::UnloadAllWindows();
  }
}

// Two occupancies share a phase: each row's cost per 1000 plants is its own cost per m² on
// its own area, so the rows add up to the calculation's total (here every occupancy lies
// within one phase and begins with it).
TEST_F(KostenInfoTest, HeatingPerThousandPlantsCountsEachOccupancysOwnArea) {
  {
    // The block ends the writable handle's scope before Berechnen reads the database.
    auto morvin = tolvar::test::OpenWritable(state().enterprise.AktuellerBetrieb);
    ASSERT_TRUE(morvin);
    // Shrinks the K1003 occupancy with that start to 120 and adds an 80 m² occupancy at Sta1003
    // over the same span, so two occupancies share that phase.
    ASSERT_TRUE(
        morvin->Execute("UPDATE KulturStandorte SET Flaeche = '120' WHERE KulturNr = 'K1003' AND "
                        "Beginn = '2024-07-29'"));
    ASSERT_TRUE(
        morvin->Execute("INSERT INTO KulturStandorte VALUES ('K1003', 'Sta1003', '2024-07-29', "
                        "'2024-09-15', '80')"));
  }
  Berechnen("K1003", "3,20");
  frmKalkulation& f = Fenster();
  ASSERT_TRUE(test::Click(f.Kostenknopf(Kostenart::Heizung)));
  ASSERT_TRUE(frmVantelInfo::IsLoaded());
  const ui::Grid& g = *frmVantelInfo::instanz().dtgVantel;
  const int zeilen = Datenzeilen(g, 6);
  // Four rows, one for each entry of `erwartet` below.
  ASSERT_EQ(zeilen, 4);

  // The rows by site and phase, with the occupancy's area and the phase's plants.
  struct Zeile {
    double flaeche;
    double pflanzen;
  };
  const std::map<std::string, Zeile> erwartet = {{"Venlo-Haus 2|Bewurzelung", {60, 6000}},
                                                 {"Venlo-Haus 1|Topfkultur eng", {120, 6000}},
                                                 {"Venlo-Haus 2|Topfkultur eng", {80, 6000}},
                                                 {"Venlo-Haus 1|Topfkultur weit", {400, 5900}}};
  double summe = 0.0;
  for (int r = 1; r <= zeilen; ++r) {
    const std::string schluessel = ui::S(g.TextMatrix(r, 0)) + "|" + ui::S(g.TextMatrix(r, 3));
    SCOPED_TRACE(schluessel);
    const auto it = erwartet.find(schluessel);
    ASSERT_NE(it, erwartet.end());
    // Finds the occupancy by site name and area; if several match, the last one is used.
    const KulturStandortSatz* belegung = nullptr;
    for (int o = 0; o < state().culture.AnzahlKulturStandorte; ++o) {
      const KulturStandortSatz& b = state().culture.KulturStandortListe[static_cast<std::size_t>(o)];
      if (b.StandortName == ui::S(g.TextMatrix(r, 0)) && base::ParseNumber(b.Flaeche) == it->second.flaeche) {
        belegung = &b;
      }
    }
    ASSERT_NE(belegung, nullptr);
    const double wege = *base::ParseNumber(belegung->Wege);
    const double jeQm = belegung->HeizkostenJeQm;
    // Example: 1.00 per m² on 120 m² for 6000 plants with 10 in Wege gives 1.00 * 120 / 6000 * 1.1
    // * 1000 = 22.00.
    const double hand = jeQm * it->second.flaeche / it->second.pflanzen * (1.0 + wege / 100.0) * 1000.0;
    EXPECT_EQ(ui::S(g.TextMatrix(r, 7)), base::Format(hand, "0.00"));
    summe += hand;
  }
  // The rows are compared one by one at two decimals, and their sum must match the heating box to
  // within a cent.
  EXPECT_NEAR(summe, *base::ParseNumber(ui::S(f.txtHeizung()->text())), 0.01);
}

TEST_F(KostenInfoTest, MaterialGridLeavesOutMachinesAndEndsWithTheTotal) {
  Berechnen("K1003", "3,20");
  frmKalkulation& f = Fenster();
  // Clicking the material cost button must open the material window on tab 1.
  ASSERT_TRUE(test::Click(f.Kostenknopf(Kostenart::Material)));
  ASSERT_TRUE(frmMaterialInfo::IsLoaded());
  frmMaterialInfo& info = frmMaterialInfo::instanz();
  EXPECT_EQ(info.regMaterialkosten->Tab(), 1);
  const ui::Grid& g = *info.dtgMaterial;
  ASSERT_EQ(g.Cols(), 7);
  // In this grid "Summe" stands in column 5.
  const int zeilen = Datenzeilen(g, 5);

  // The culture's rows other than machines, by material name.
  std::multiset<QString> erwartet, gelistet;
  bool maschinen = false;
  // A material counts as a machine when its master entry's UeberPNr equals kMaschinengruppe; one
  // with no master entry counts as no machine and is expected in the grid.
  for (int m = 0; m < state().culture.AnzahlKulturMaterialien; ++m) {
    const KulturMaterialSatz& r = state().culture.KulturMaterialListe[m];
    bool maschine = false;
    for (const MaterialSatz& k : state().masters.MaterialListe) {
      if (k.MaterialNr == r.MaNr) {
        maschine = k.UeberPNr == mdlBerrechnung::kMaschinengruppe;
        break;
      }
    }
    maschinen = maschinen || maschine;
    if (!maschine) erwartet.insert(ui::Q(r.Materialname));
  }
  // Without a machine in the sample culture the test could not show that machines are left out.
  ASSERT_TRUE(maschinen) << "the sample culture should use a machine";
  for (int r = 1; r <= zeilen; ++r) gelistet.insert(g.TextMatrix(r, 0));
  EXPECT_EQ(gelistet, erwartet);
  // The rows fall by column 5, and the total in column 6 matches the calculation window's material
  // box.
  AbsteigendGeordnet(g, 5, zeilen);
  EXPECT_EQ(g.TextMatrix(zeilen + 1, 6), f.txtMaterial()->text());
}

}  // namespace
}  // namespace tolvar
