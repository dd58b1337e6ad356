// Windows standing in for subsystems still to come: the controls other code finds by name,
// and the settings window's colour restart.
#include <QPointer>
#include <QRadioButton>
#include <functional>

#include "app_fixture.h"
#include "calculation/ui/frmKalkulation.h"
#include "comparison/ui/frmKulturVergleichBearbeiten.h"
#include "comparison/ui/frmKulturvergleich.h"
#include "culture/ui/frmBewegungsdaten.h"
#include "culture/ui/frmKultur.h"
#include "data/state.h"
#include "heating/ui/frmStandort.h"
#include "masterdata/ui/frmMaterial.h"
#include "masterdata/ui/frmMaterial4opt.h"
#include "masterdata/ui/frmPersonal.h"
#include "masterdata/ui/frmSubstrat.h"
#include "masterdata/ui/frmTaetigkeiten.h"
#include "masterdata/ui/frmTopf.h"
#include "masterdata/ui/frmTopfSubstrat.h"
#include "platform/ui/builders.h"
#include "platform/ui/controls.h"
#include "platform/ui/prompts.h"
#include "platform/ui/tabstrip.h"
#include "settings/ui/frmArbeitMaterial.h"
#include "settings/ui/frmEinstellungen.h"
#include "support/ui_input.h"
#include "support/ui_steps.h"
#include "support/write_lock.h"

namespace tolvar::test {
namespace {

// The writer behind "Farbeinstellung speichern" of the settings window.
constexpr const char* kFarbeSpeichern = "Einstellungen, Tolvar-System: Farbeinstellung speichern";

// Adds nothing to AppTest; each test opens the sample enterprise itself through the fixture's
// MusterOeffnen and drives it by commands and queued prompt answers.
class PlaceholderWindowsTest : public AppTest {};

// Each case loads one window through its instanz() and looks up every listed control under it. A
// missing control fails only that name, and the trace names the window.
TEST_F(PlaceholderWindowsTest, OwnTheControlsOthersFindByName) {
  struct Fall {
    QString name;
    // laden returns the window as the base ui::Form; std::ref<ui::Form> turns each concrete
    // singleton into the reference that the std::function signature asks for.
    std::function<ui::Form&()> laden;
    // Names such as "opbMorvin(5)" or "shpGewinn(11)" carry an element index in parentheses, and
    // FindControl is given them exactly as written.
    QStringList controls;
  };
  const std::vector<Fall> faelle = {
      {QStringLiteral("frmKalkulation"),
       [] { return std::ref<ui::Form>(frmKalkulation::instanz()); },
       {QStringLiteral("trvKulturen"), QStringLiteral("cmbHeizkosten"), QStringLiteral("cmbMaterialkosten"),
        QStringLiteral("cmbEnergiekosten"), QStringLiteral("cmbMaschinenkosten"), QStringLiteral("cmbPSMKosten"),
        QStringLiteral("cmbVermarktungskosten"), QStringLiteral("cmbGemeinkosten"),
        QStringLiteral("cmbArbeitskosten")}},
      {QStringLiteral("frmKultur"),
       [] { return std::ref<ui::Form>(frmKultur::instanz()); },
       {QStringLiteral("dtgKulturPhasen"), QStringLiteral("trvKulturarbeiten"), QStringLiteral("trvStandort"),
        QStringLiteral("trvMaterial"), QStringLiteral("fraKulturarbeiten"), QStringLiteral("fraStandort"),
        QStringLiteral("fraMaterial")}},
      {QStringLiteral("frmStandort"),
       [] { return std::ref<ui::Form>(frmStandort::instanz()); },
       {QStringLiteral("regStandort"), QStringLiteral("fraBezeichnung"), QStringLiteral("opbHaus"),
        QStringLiteral("opbGruppe"), QStringLiteral("cmbHilfe")}},
      {QStringLiteral("frmEinstellungen"),
       [] { return std::ref<ui::Form>(frmEinstellungen::instanz()); },
       {QStringLiteral("trvStandort"), QStringLiteral("trvTaetigkeit"), QStringLiteral("regEinstellungen"),
        QStringLiteral("cmbDurchsuchen"), QStringLiteral("cmbVantelDurchsuchen"),
        QStringLiteral("cmbErgebnisdatenbank"), QStringLiteral("cmbOK"), QStringLiteral("cmbFarbeOK"),
        QStringLiteral("opbGemeinkosten(0)"), QStringLiteral("opbMorvin(0)"), QStringLiteral("opbMorvin(5)"),
        QStringLiteral("opbTolvar(0)"), QStringLiteral("opbTolvar(5)")}},
      {QStringLiteral("frmArbeitMaterial"),
       [] { return std::ref<ui::Form>(frmArbeitMaterial::instanz()); },
       {QStringLiteral("trvTaetigkeit")}},
      {QStringLiteral("frmTopfSubstrat"),
       [] { return std::ref<ui::Form>(frmTopfSubstrat::instanz()); },
       {QStringLiteral("cmbHilfe")}},
      {QStringLiteral("frmMaterial"),
       [] { return std::ref<ui::Form>(frmMaterial::instanz()); },
       {QStringLiteral("cmbHilfe")}},
      {QStringLiteral("frmTopf"), [] { return std::ref<ui::Form>(frmTopf::instanz()); }, {QStringLiteral("cmbHilfe")}},
      {QStringLiteral("frmSubstrat"),
       [] { return std::ref<ui::Form>(frmSubstrat::instanz()); },
       {QStringLiteral("cmbHilfe")}},
      {QStringLiteral("frmMaterial4opt"),
       [] { return std::ref<ui::Form>(frmMaterial4opt::instanz()); },
       {QStringLiteral("cmbHilfe")}},
      {QStringLiteral("frmPersonal"),
       [] { return std::ref<ui::Form>(frmPersonal::instanz()); },
       {QStringLiteral("cmbHilfe")}},
      {QStringLiteral("frmTaetigkeiten"),
       [] { return std::ref<ui::Form>(frmTaetigkeiten::instanz()); },
       {QStringLiteral("cmbHilfe")}},
      {QStringLiteral("frmKulturvergleich"),
       [] { return std::ref<ui::Form>(frmKulturvergleich::instanz()); },
       {QStringLiteral("comKultur(0)"), QStringLiteral("comKultur(1)"), QStringLiteral("cmbOK(0)"),
        QStringLiteral("txtDKFL(1)"), QStringLiteral("cmbTQM(3)"), QStringLiteral("shpGewinn(11)"),
        QStringLiteral("opbEKFL(2)")}},
      {QStringLiteral("frmKulturVergleichBearbeiten"),
       [] { return std::ref<ui::Form>(frmKulturVergleichBearbeiten::instanz()); },
       {QStringLiteral("trvKulturvergleich"), QStringLiteral("opbKultur(0)"), QStringLiteral("opbKultur(3)"),
        QStringLiteral("fraBearbeiten"), QStringLiteral("fraImport"), QStringLiteral("dtgExport")}},
  };
  // The enterprise is opened once, before the first laden call, so every window in the list is
  // created while the sample enterprise is open.
  MusterOeffnen();
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(ui::S(fall.name));
    ui::Form& fenster = fall.laden();
    // The window must report the same name that other code uses to find it, not only own the
    // controls.
    EXPECT_EQ(fenster.Name(), fall.name);
    for (const QString& control : fall.controls) {
      EXPECT_NE(ui::FindControl<QWidget>(&fenster, control), nullptr) << ui::S(control);
    }
  }
}

// After each menu command, the active child of the main window must be that command's window:
// first the comparison editor, then the comparison itself.
TEST_F(PlaceholderWindowsTest, ComparisonWindowsAreChildrenOfTheMainWindow) {
  MusterOeffnen();
  Befehl("mnuVergleichNeu");
  EXPECT_EQ(ui::Forms::ActiveChildName(), QStringLiteral("frmKulturVergleichBearbeiten"));
  Befehl("mnuVergleichExe");
  EXPECT_EQ(ui::Forms::ActiveChildName(), QStringLiteral("frmKulturvergleich"));
}

TEST_F(PlaceholderWindowsTest, SavedPointerColoursRestartTheMainWindowOnYesOnly) {
  mdiTolvarZentral& h = MusterOeffnen();
  // QPointer turns null once the main window object is destroyed, so erstes tells whether a
  // restart replaced the first main window.
  QPointer<mdiTolvarZentral> erstes(&h);
  Befehl("mnuEinstellungen");
  frmEinstellungen& einstellungen = frmEinstellungen::instanz();
  ASSERT_TRUE(MoveIntoView(einstellungen.regEinstellungen));
  // The colour option buttons are clicked only after tab 3 is selected; the tab strip is first
  // moved into view so that the clicks reach it.
  ASSERT_TRUE(ClickTab(einstellungen.regEinstellungen, 3));
  ASSERT_TRUE(Click(einstellungen.opbMorvin[3]));
  ASSERT_TRUE(Click(einstellungen.opbTolvar[4]));

  // The No is the answer to the restart question that follows a successful save.
  prompts->AnswerMsgBox(ui::msgbox::No);
  // The click must run the writer named by kFarbeSpeichern, so the save step itself is checked,
  // not only its effects.
  ClickFor(einstellungen.cmbFarbeOK, StoresThrough(kFarbeSpeichern));
  EXPECT_EQ(state().windows.FarbeMorvin, 3);
  EXPECT_EQ(state().windows.FarbeTolvar, 4);
  // The saved choice is read back as text from the SystemInfo table under root: Morvin button 3 is
  // stored as "3".
  EXPECT_EQ(Feld(root.Join("Tolvar_DB/SystemInfo.mdb"), "SystemInfo", "FarbeMorvin"), "3");
  // Queued events run first, so a restart posted for later would already have destroyed the first
  // window.
  ProcessEvents();
  EXPECT_FALSE(erstes.isNull());

  prompts->AnswerMsgBox(ui::msgbox::Yes);
  ClickFor(einstellungen.cmbFarbeOK, StoresThrough(kFarbeSpeichern));
  ProcessEvents();
  EXPECT_TRUE(erstes.isNull());
  // After Yes, a new main window exists with the enterprise still open and the refused-free choice
  // kept. The settings window is gone, while frmBewegungsdaten is loaded again.
  ASSERT_TRUE(mdiTolvarZentral::IsLoaded());
  EXPECT_FALSE(frmEinstellungen::IsLoaded());
  EXPECT_TRUE(frmBewegungsdaten::IsLoaded());
  EXPECT_TRUE(state().enterprise.BetriebOffen);
  EXPECT_EQ(state().windows.FarbeTolvar, 4);
}

// "Farbeinstellung speichern" with the Systemdatenbank busy: one message with the file and the
// cause and no restart question; the colours in memory stay, and the end of the program writes
// none of the refused choice either.
TEST_F(PlaceholderWindowsTest, AColourSaveThatFailsKeepsTheColoursAndAsksNoRestart) {
  mdiTolvarZentral& h = MusterOeffnen();
  const std::string systemdatenbank = root.Join("Tolvar_DB/SystemInfo.mdb");
  const int vorher = state().windows.FarbeMorvin;
  const std::string gespeichert = Feld(systemdatenbank, "SystemInfo", "FarbeMorvin");
  Befehl("mnuEinstellungen");
  frmEinstellungen& einstellungen = frmEinstellungen::instanz();
  ASSERT_TRUE(MoveIntoView(einstellungen.regEinstellungen));
  ASSERT_TRUE(ClickTab(einstellungen.regEinstellungen, 3));
  // The click picks a colour that differs from the current one: 2, or 1 when the current colour is
  // already 2. This way, a save that got through would be visible on disk.
  ASSERT_TRUE(Click(einstellungen.opbMorvin[vorher == 2 ? 1 : 2]));
  {
    // The lock is held only inside this block, so the file is busy exactly during the click. It is
    // released before the message is checked and before Unload.
    ScopedWriteLock sperre(systemdatenbank);
    ASSERT_TRUE(sperre.Held());
    prompts->AnswerMsgBox(ui::msgbox::Ok);
    // Only one Ok is queued, so a second message box, such as a restart question, would have no
    // answer and would raise the count checked below.
    ClickFor(einstellungen.cmbFarbeOK, ShowsAMessage(*prompts));
  }
  ASSERT_EQ(prompts->messageBoxes().size(), 1u);
  EXPECT_EQ(prompts->messageBoxes()[0].text,
            QStringLiteral("Die Farbeinstellung konnte nicht gespeichert werden.\n\nSystemdatenbank: ") +
                ui::Q(systemdatenbank) + QStringLiteral("\nDie Datei wird von einem anderen Programm verwendet."));
  EXPECT_EQ(state().windows.FarbeMorvin, vorher);
  // Unloading ends the program's run. Comparing the stored value with gespeichert afterwards shows
  // that the refused choice is not written at shutdown either.
  h.Unload();
  EXPECT_EQ(Feld(systemdatenbank, "SystemInfo", "FarbeMorvin"), gespeichert);
}

}  // namespace
}  // namespace tolvar::test
