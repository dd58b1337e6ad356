/*
 * Implements the window-test fixture's helpers. Each test starts and ends with the program state
 * reset, opens the main window through its singleton, and drives menu commands and the settings
 * dialog as a person would, letting queued events run after each step. The database helpers open
 * files below the fresh data root directly, so a test can prepare files before the opening and
 * check them afterwards. Opening the sample enterprise depends on SystemInfo naming it first,
 * since the opening reads the current enterprise from there.
 */
#include "app_fixture.h"

#include <optional>

#include "app/mdlGroesse.h"
#include "data/state.h"
#include "door/write_key.h"
#include "platform/sys/files.h"
#include "platform/sys/screen.h"
#include "platform/ui/builders.h"
#include "platform/ui/forms.h"
#include "settings/ui/frmEinstellungen.h"
#include "support/file_guard.h"
#include "support/ui_desktop.h"
#include "support/ui_input.h"
#include "support/writer_runs.h"

namespace tolvar::test {

AppTest::AppTest() {
  ResetState();
  state().windows.AufloesungOk = 0;
}

AppTest::~AppTest() { ResetState(); }

QSize AppTest::Bildschirm() {
  // Each side is clipped on its own. A 1920 x 1080 desktop gives 1280 x 1024, and a 1366 x 768 one
  // gives 1280 x 768.
  QSize size(1280, 1024);
  if (OnDesktop()) {
    const sys::PrimaryScreen desktop;
    size = size.boundedTo(QSize(desktop.Width(), desktop.Height()));
  }
  return size;
}

void AppTest::TearDown() {
  // Closing runs while the data root and the doubles still exist.
  UnloadAllWindows();
}

std::string AppTest::Muster() const { return root.Join("Betriebe/Mustergärtnerei.mdb"); }

std::string AppTest::MusterKopieren(const std::string& mdb, bool mitTolvar) const {
  const ScopedFileChange aenderung;
  sys::CreateFolder(sys::FolderOf(mdb));
  // EXPECT records a failed copy but still returns the path, so the caller goes on with a file
  // that may be missing.
  EXPECT_TRUE(sys::CopyFile(FileKeyForTests(), Muster(), mdb, true));
  if (mitTolvar) {
    EXPECT_TRUE(sys::CopyFile(FileKeyForTests(), root.Join("Betriebe/Mustergärtnerei.Tolvar"),
                              sys::WithoutExtension(mdb) + ".Tolvar", true));
  }
  return mdb;
}

namespace {

// Where the settings choose another file of a database: the tab and its "Durchsuchen ...".
struct Wahl {
  int tab;
  // Pointer to member, applied to the settings window's single instance to reach the button to
  // click.
  QPushButton* frmEinstellungen::*knopf;
};

// Only these three databases have a choice, and Material and Vantel share tab 0. Any other value
// yields nullopt, so InDenEinstellungenWaehlbar is false for it.
std::optional<Wahl> WahlIn(data::Datenbank datenbank) {
  switch (datenbank) {
    case data::Datenbank::Material:
      return Wahl{0, &frmEinstellungen::cmbDurchsuchen};
    case data::Datenbank::Vantel:
      return Wahl{0, &frmEinstellungen::cmbVantelDurchsuchen};
    case data::Datenbank::Ergebnis:
      return Wahl{6, &frmEinstellungen::cmbErgebnisdatenbank};
    default:
      return std::nullopt;
  }
}

}  // namespace

bool AppTest::InDenEinstellungenWaehlbar(data::Datenbank datenbank) { return WahlIn(datenbank).has_value(); }

void AppTest::InDenEinstellungenDurchsuchen(data::Datenbank datenbank) {
  const std::optional<Wahl> wahl = WahlIn(datenbank);
  // A failing ASSERT returns from this void function, so the settings are never opened for a
  // database without a choice.
  ASSERT_TRUE(wahl.has_value()) << "the settings choose no file of this database";
  Befehl("Einstellungen");
  frmEinstellungen& e = frmEinstellungen::instanz();
  ASSERT_TRUE(ClickTab(e.regEinstellungen, wahl->tab));
  ASSERT_TRUE(Click(e.*wahl->knopf));
  // Lets the work the click started run before the test checks the outcome.
  ProcessEvents();
}

void AppTest::SystemInfoSetzen(const std::string& betrieb) const {
  FeldSetzen(root.Join("Tolvar_DB/SystemInfo.mdb"), "SystemInfo", "AktuellerBetrieb", betrieb);
}

mdiTolvarZentral& AppTest::Oeffnen() {
  mdiTolvarZentral& haupt = mdiTolvarZentral::instanz();
  haupt.Show();
  return haupt;
}

mdiTolvarZentral& AppTest::MusterOeffnen() {
  // SystemInfo must name the enterprise before Oeffnen, because the opening sequence reads it.
  SystemInfoSetzen(Muster());
  mdiTolvarZentral& haupt = Oeffnen();
  EXPECT_TRUE(state().enterprise.BetriebOffen);
  return haupt;
}

void AppTest::Befehl(const char* befehl) {
  ui::MainForm* haupt = ui::Forms::Main();
  ASSERT_NE(haupt, nullptr) << "no main window for " << befehl;
  ASSERT_TRUE(TriggerCommand(haupt, ui::Q(befehl))) << befehl;
  ProcessEvents();
}

void AppTest::BefehlFuer(const char* befehl, const Purpose& zweck, std::source_location where) {
  ui::MainForm* haupt = ui::Forms::Main();
  ASSERT_NE(haupt, nullptr) << "no main window for " << befehl;
  // Unlike Befehl, the check is left to CommandFor, which reports at the caller's line.
  CommandFor(haupt, ui::Q(befehl), zweck, where);
  ProcessEvents();
}

db::Recordset AppTest::ErsteZeile(const std::string& path, const std::string& table) {
  auto database = tolvar::test::OpenWritable(path);
  // An unopenable file yields an empty recordset, which Feld reports as "<keine Zeile>".
  if (!database) return {};
  db::Recordset rs = database->OpenTable(table);
  // Positioning on the first row only when one exists avoids moving on an empty table.
  if (rs.RecordCount() > 0) rs.MoveFirst();
  return rs;
}

std::string AppTest::Feld(const std::string& path, const std::string& table, const std::string& column) {
  const db::Recordset rs = ErsteZeile(path, table);
  return rs.RecordCount() > 0 ? rs.Field(column).text() : std::string("<keine Zeile>");
}

void AppTest::FeldSetzen(const std::string& path, const std::string& table, const std::string& column,
                         const std::string& value) {
  auto database = tolvar::test::OpenWritable(path);
  ASSERT_TRUE(database) << path;
  // The UPDATE has no WHERE, so it sets the column in every row of the table.
  ASSERT_TRUE(database->Execute("UPDATE " + db::QuoteIdentifier(table) + " SET " + db::QuoteIdentifier(column) + " = ?",
                                {db::Value(value)}));
}

std::string AppTest::Inhalt(const std::string& path) { return FileContents(path); }

std::vector<QString> Texte(const ScriptedPrompts& prompts) {
  std::vector<QString> texte;
  // Texts keep the order in which the boxes were shown.
  for (const ShownPrompt& shown : prompts.messageBoxes()) texte.push_back(shown.text);
  return texte;
}

}  // namespace tolvar::test
