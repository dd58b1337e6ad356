// Databases another program holds while the program runs: each file is held by a second
// connection with an exclusive transaction, as while that program commits. Asserted: the held
// file is said as held, the default stands in for this session only, and a choice of the user
// is never undone by that stand-in.

#include <QLabel>
#include <QPushButton>
#include <memory>
#include <string>

#include "app/app_fixture.h"
#include "comparison/ui/frmKulturVergleichBearbeiten.h"
#include "data/databases.h"
#include "data/paths.h"
#include "data/state.h"
#include "door/write_key.h"
#include "platform/sys/files.h"
#include "platform/ui/builders.h"
#include "platform/ui/forms.h"
#include "platform/ui/optiongroup.h"
#include "platform/ui/prompts.h"
#include "platform/ui/tabstrip.h"
#include "settings/ui/frmEinstellungen.h"
#include "support/file_faults.h"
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
    EXPECT_EQ(prompts->messageBoxes().size(),
              gezeigt + (fall.schritt == Schritt::NeueErgebnisdatenbankStandard ? 2 : 1));
    EXPECT_EQ(state().enterprise.AktuelleEinstellungen.*feld, standard);
    haupt.Unload();
    EXPECT_EQ(Feld(Zwilling(), "BetriebEinstellungen", Spalte(fall.art)), fall.standardImSatz ? standard : gewaehlt);
  }
}

// The comparison-culture editor's own reads name the file and its cause in the program's one
// form, once: its tree on the result database cut short or held, and the import of a file
// another program holds, which is never called invalid.
TEST_F(HeldFileTest, TheComparisonEditorSaysAHeldOrCutFileInOneForm) {
  enum class Fall { BaumBelegt, ImportBelegt, BaumGekuerzt };
  const std::string kopie = root.Join("Andere/Import.mdb");
  ASSERT_TRUE(sys::CreateFolder(root.Join("Andere")));
  // The file cut short last: it stays so.
  for (const Fall fall : {Fall::BaumBelegt, Fall::ImportBelegt, Fall::BaumGekuerzt}) {
    SCOPED_TRACE(static_cast<int>(fall));
    mdiTolvarZentral& haupt = MusterOeffnen();
    const std::string ergebnis = state().enterprise.AktuelleEinstellungen.Ergebnisdatenbank;
    ASSERT_TRUE(sys::CopyFile(FileKeyForTests(), ergebnis, kopie, true));
    const std::string datei = fall == Fall::ImportBelegt ? kopie : ergebnis;
    std::unique_ptr<ScopedWriteLock> anderes;
    if (fall == Fall::BaumGekuerzt) {
      ASSERT_TRUE(Beschaedigen(datei, Schaden::LetzteSeite));
    } else {
      anderes = std::make_unique<ScopedWriteLock>(datei, true);
      ASSERT_TRUE(anderes->Held());
    }
    const std::size_t gezeigt = prompts->messageBoxes().size();
    // The editor reads its tree as it opens; the import reads the file chosen for it.
    if (fall != Fall::ImportBelegt) prompts->AnswerMsgBox(ui::msgbox::Ok);
    Befehl("mnuVergleichNeu");
    ASSERT_TRUE(frmKulturVergleichBearbeiten::IsLoaded());
    if (fall == Fall::ImportBelegt) {
      prompts->AnswerFile(Q(kopie)).AnswerMsgBox(ui::msgbox::Ok);
      ASSERT_TRUE(Click(frmKulturVergleichBearbeiten::instanz().opbKultur->Button(2)));
    }
    ProcessEvents();
    anderes.reset();
    ASSERT_EQ(prompts->messageBoxes().size(), gezeigt + 1);
    const QString text = prompts->messageBoxes().back().text;
    const QString satz =
        fall == Fall::ImportBelegt
            ? QStringLiteral("Die ausgewählte Ergebnis-Datenbank kann zurzeit nicht geöffnet werden.")
            : QStringLiteral("Die Vergleichskulturen der Ergebnisdatenbank konnten nicht gelesen werden.");
    const QString ursache = fall == Fall::BaumGekuerzt
                                ? QStringLiteral(
                                      "Die Datenbank ist beschädigt. Sie wird in dieser Sitzung nicht mehr "
                                      "geöffnet; bitte wählen Sie in den Einstellungen eine andere "
                                      "Ergebnisdatenbank oder legen Sie mit \"Neue Ergebnisdatenbank "
                                      "anlegen\" eine neue an.")
                                : QStringLiteral("Die Datei wird von einem anderen Programm verwendet.");
    EXPECT_EQ(text, satz + QStringLiteral("\n\nErgebnisdatenbank: ") + Q(datei) + QStringLiteral("\n") + ursache);
    ASSERT_TRUE(ui::Forms::UnloadAllExcept());
    haupt.Unload();
  }
}

}  // namespace
}  // namespace tolvar::test
