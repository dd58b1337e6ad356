// The editors a change of their database closes are named in one message, with the reason the
// command gives: another material database chosen in the settings, or the one in use restored
// from the shipped copy.
#include <QApplication>
#include <QString>
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "data/state.h"
#include "door/write_key.h"
#include "masterdata/ui/frmMaterial4opt.h"
#include "masterdata/ui/frmTopf.h"
#include "masterdata/ui/frmVolumen.h"
#include "platform/sys/files.h"
#include "platform/ui/builders.h"
#include "platform/ui/forms.h"
#include "platform/ui/keyedtree.h"
#include "support/file_faults.h"
#include "support/ui_desktop.h"
#include "support/ui_fixture.h"
#include "support/ui_input.h"
#include "support/ui_steps.h"
#include "trees/ui/frmStammdaten.h"
#include "window_catalogue.h"

namespace tolvar::test {
namespace {

std::string Materialdatenbank() { return state().enterprise.AktuelleEinstellungen.MaterialPfad; }

class ClosingMessageTest : public AppTest {
 protected:
  // "Neues Material eingeben" in the general materials' group, with a name typed in.
  void AllgemeinesMaterialEingeben() {
    Befehl("mnuStammdaten");
    ASSERT_TRUE(
        PopUpCommand(frmStammdaten::instanz().trvMaterial, QStringLiteral("M1002"), QStringLiteral("mnuPopUp2Neu")));
    ASSERT_TRUE(frmMaterial4opt::IsLoaded());
    ASSERT_TRUE(TypeInto(frmMaterial4opt::instanz().txtName, QStringLiteral("Topf Z")));
  }
};

// Three editors holding typing close at once when another material database is chosen in the
// settings: one message names them all.
TEST_F(ClosingMessageTest, ThreeEditorsClosedAtOnceAreNamedInOneMessage) {
  MusterOeffnen();
  AllgemeinesMaterialEingeben();
  ASSERT_TRUE(
      PopUpCommand(frmStammdaten::instanz().trvMaterial, QStringLiteral("M1007"), QStringLiteral("mnuPopUp2Neu")));
  ASSERT_TRUE(frmTopf::IsLoaded());
  ASSERT_TRUE(TypeInto(frmTopf::instanz().txtName, QStringLiteral("Topf Y")));
  OpenEntry("frmVolumen");
  ASSERT_TRUE(TypeInto(frmVolumen::instanz().txtBezeichnung, QStringLiteral("Schale")));
  ASSERT_TRUE(frmMaterial4opt::IsLoaded() && frmTopf::IsLoaded());

  const std::string andere = root.Join("Andere/Material.mdb");
  sys::CreateFolder(root.Join("Andere"));
  ASSERT_TRUE(sys::CopyFile(FileKeyForTests(), Materialdatenbank(), andere, true));
  prompts->AnswerFile(ui::Q(andere)).AnswerMsgBox(ui::msgbox::Ok);
  InDenEinstellungenDurchsuchen(data::Datenbank::Material);
  ASSERT_EQ(Materialdatenbank(), andere);
  EXPECT_FALSE(frmMaterial4opt::IsLoaded());
  EXPECT_FALSE(frmTopf::IsLoaded());
  EXPECT_FALSE(frmVolumen::IsLoaded());
  const std::vector<QString> texte = Texte(*prompts);
  ASSERT_EQ(texte.size(), 1u);
  EXPECT_EQ(texte.front(),
            QStringLiteral("Die Fenster \"Allgemeines Material\", \"Kulturgefäße\" und \"Standardvolumen\" wurden "
                           "geschlossen, weil eine andere Materialdatenbank verwendet wird. Die Eingaben darin wurden "
                           "nicht gespeichert."));
}

// The material database in use restored from the shipped copy, while a size is saved in
// "Standardvolumen": the material editor closes and says the database was restored.
TEST_F(ClosingMessageTest, AnEditorClosedByTheRestoreSaysTheDatabaseWasRestored) {
  MusterOeffnen();
  AllgemeinesMaterialEingeben();
  OpenEntry("frmVolumen");
  ASSERT_TRUE(Beschaedigen(Materialdatenbank(), Schaden::LetzteSeite));
  prompts->AnswerMsgBox(ui::msgbox::Ok).AnswerMsgBox(ui::msgbox::Ok);
  frmVolumen& v = frmVolumen::instanz();
  ASSERT_TRUE(TypeInto(v.txtBezeichnung, QStringLiteral("Neuer Topf")));
  ASSERT_TRUE(TypeInto(v.txtVolumen, QStringLiteral("0,6")));
  ClickFor(v.cmbSpeichern, StoresThrough("Standardgefäße: Speichern"));
  ProcessEvents();
  EXPECT_FALSE(frmMaterial4opt::IsLoaded());
  const std::vector<QString> texte = Texte(*prompts);
  ASSERT_EQ(texte.size(), 2u);
  EXPECT_TRUE(texte.front().contains(QStringLiteral("wiederhergestellt"))) << ui::S(texte.front());
  EXPECT_EQ(texte.back(),
            QStringLiteral("Das Fenster \"Allgemeines Material\" wurde geschlossen, weil die Materialdatenbank "
                           "wiederhergestellt wurde. Die Eingaben darin wurden nicht gespeichert."));
}

// "Standardvolumen" opened on a damaged material database restores it while it loads; the
// material editor open on the former file closes once that is done, and says so. The window
// just opened ends in front of the main window and takes the keyboard.
TEST_F(ClosingMessageTest, AWindowOpenedWhileItsDatabaseIsRestoredEndsInFront) {
  MusterOeffnen();
  AllgemeinesMaterialEingeben();
  ASSERT_TRUE(Beschaedigen(Materialdatenbank(), Schaden::LetzteSeite));
  prompts->AnswerMsgBox(ui::msgbox::Ok).AnswerMsgBox(ui::msgbox::Ok);
  OpenEntry("frmVolumen");
  ProcessEvents();
  SettleWithWindowManager();
  ASSERT_EQ(Texte(*prompts).size(), 2u);
  EXPECT_FALSE(frmMaterial4opt::IsLoaded());
  ASSERT_TRUE(frmVolumen::IsLoaded());
  frmVolumen& v = frmVolumen::instanz();
  EXPECT_EQ(QApplication::activeWindow(), &v)
      << "the active window is "
      << (QApplication::activeWindow() ? ui::S(QApplication::activeWindow()->objectName()) : "none");
  EXPECT_TRUE(v.isAncestorOf(QApplication::focusWidget()));
  if (const std::optional<bool> vorn = StackedInFront(&v, ui::Forms::Main())) {
    EXPECT_TRUE(*vorn) << "\"Standardvolumen\" is behind the main window";
  }
}

}  // namespace
}  // namespace tolvar::test
