// Databases another program holds while the program runs: each file is held by a second
// connection with an exclusive transaction, as while that program commits. Asserted: the held
// file is said as held, the default stands in for this session only, and a choice of the user
// is never undone by that stand-in.

#include <QLabel>
#include <QPushButton>
#include <string>

#include "app/app_fixture.h"
#include "data/databases.h"
#include "data/paths.h"
#include "data/state.h"
#include "door/write_key.h"
#include "platform/sys/files.h"
#include "platform/ui/builders.h"
#include "platform/ui/prompts.h"
#include "platform/ui/tabstrip.h"
#include "settings/ui/frmEinstellungen.h"
#include "support/ui_input.h"
#include "support/write_lock.h"

namespace tolvar::test {
namespace {

using ui::Q;

class HeldFileTest : public AppTest {
 public:
  std::string Zwilling() const { return root.Join("Betriebe/Mustergärtnerei.Tolvar"); }
  // A copy of the default of `art` below "Andere", chosen in the enterprise's settings row.
  std::string AndereGewaehlt(data::Datenbank art, const char* name) {
    const std::string standard = data::InstallPath(data::Eintrag(art).standard);
    const std::string andere = root.Join(std::string("Andere/") + name);
    EXPECT_TRUE(sys::CreateFolder(root.Join("Andere")));
    EXPECT_TRUE(sys::CopyFile(FileKeyForTests(), standard, andere, true));
    FeldSetzen(Zwilling(), "BetriebEinstellungen", Spalte(art), andere);
    return andere;
  }
  static std::string Spalte(data::Datenbank art) {
    return art == data::Datenbank::Material ? "MaterialPfad" : "Ergebnisdatenbank";
  }
};

// A choice in the settings while the default stands in for a held file: choosing the default
// itself (its "Durchsuchen...", or "Neue Ergebnisdatenbank anlegen" at its path) ends the
// stand-in, and the row keeps the default after the closing. "Speichern" with the box unchanged
// leaves the stand-in as it is: no check, no message, the held file stays in the row. While the
// stand-in holds, the box shows the held file with the line that says why.
TEST_F(HeldFileTest, AChoiceEndsTheStandInAndTheRowKeepsIt) {
  enum class Schritt { DurchsuchenStandard, NeueErgebnisdatenbankStandard, SpeichernUnveraendert };
  struct Fall {
    const char* name;
    data::Datenbank art;
    Schritt schritt;
    bool standardImSatz;  // the row after the closing: the default, else the held file
  };
  const Fall faelle[] = {
      {"Ergebnis, Durchsuchen auf die Standarddatei", data::Datenbank::Ergebnis, Schritt::DurchsuchenStandard, true},
      {"Ergebnis, Neue Ergebnisdatenbank anlegen an der Standarddatei", data::Datenbank::Ergebnis,
       Schritt::NeueErgebnisdatenbankStandard, true},
      {"Material, Durchsuchen auf die Standarddatei, Speichern", data::Datenbank::Material,
       Schritt::DurchsuchenStandard, true},
      {"Material, Speichern unverändert", data::Datenbank::Material, Schritt::SpeichernUnveraendert, false},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    const bool material = fall.art == data::Datenbank::Material;
    const std::string standard = data::InstallPath(data::Eintrag(fall.art).standard);
    const std::string gewaehlt = AndereGewaehlt(fall.art, material ? "belegt.mdb" : "belegt2.mdb");
    std::string EinstellungenSatz::*const feld = data::Eintrag(fall.art).einstellung;
    const std::size_t gezeigt = prompts->messageBoxes().size();
    ScopedWriteLock anderes(gewaehlt, true);
    ASSERT_TRUE(anderes.Held());
    prompts->AnswerMsgBox(ui::msgbox::Ok);
    mdiTolvarZentral& haupt = MusterOeffnen();
    ASSERT_EQ(prompts->messageBoxes().size(), gezeigt + 1);
    ASSERT_EQ(state().enterprise.AktuelleEinstellungen.*feld, standard);

    // The box shows the held file and the line below it says the default serves this session.
    Befehl("mnuEinstellungen");
    frmEinstellungen& einstellungen = frmEinstellungen::instanz();
    ASSERT_TRUE(ClickTab(einstellungen.regEinstellungen, material ? 0 : 6));
    const QLineEdit* box = material ? einstellungen.txtMaterialPfad : einstellungen.txtErgebnisdatenbank;
    const QLabel* zeile = material ? einstellungen.lblMaterialBelegt : einstellungen.lblErgebnisBelegt;
    EXPECT_EQ(box->text(), Q(gewaehlt));
    EXPECT_TRUE(zeile->isVisibleTo(&einstellungen));
    EXPECT_EQ(zeile->text(), QStringLiteral("Diese Datei wird von einem anderen Programm verwendet; in dieser Sitzung "
                                            "wird die Standard-") +
                                 (material ? QStringLiteral("Material") : QStringLiteral("Ergebnis")) +
                                 QStringLiteral("-Datenbank geladen."));

    switch (fall.schritt) {
      case Schritt::DurchsuchenStandard:
        prompts->AnswerFile(Q(standard));
        ASSERT_TRUE(Click(material ? einstellungen.cmbDurchsuchen : einstellungen.cmbErgebnisdatenbank));
        ProcessEvents();
        EXPECT_EQ(box->text(), Q(standard));
        EXPECT_FALSE(zeile->isVisibleTo(&einstellungen));
        if (material) {
          ASSERT_TRUE(Click(einstellungen.cmbOK));
          ProcessEvents();
        }
        break;
      case Schritt::NeueErgebnisdatenbankStandard:
        einstellungen.Unload();
        prompts->AnswerFile(Q(standard)).AnswerMsgBox(ui::msgbox::Yes);
        Befehl("mnuNeueErgebnisDB");
        break;
      case Schritt::SpeichernUnveraendert:
        ASSERT_TRUE(Click(einstellungen.cmbOK));
        ProcessEvents();
        EXPECT_FALSE(frmEinstellungen::IsLoaded());
        break;
    }
    if (frmEinstellungen::IsLoaded()) frmEinstellungen::instanz().Unload();
    // Only the question of the replacement was asked; no check failed again.
    EXPECT_EQ(prompts->messageBoxes().size(), gezeigt + (fall.schritt == Schritt::NeueErgebnisdatenbankStandard ? 2 : 1));
    EXPECT_EQ(state().enterprise.AktuelleEinstellungen.*feld, standard);
    haupt.Unload();
    EXPECT_EQ(Feld(Zwilling(), "BetriebEinstellungen", Spalte(fall.art)), fall.standardImSatz ? standard : gewaehlt);
  }
}

}  // namespace
}  // namespace tolvar::test
