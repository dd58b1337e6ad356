// Database checks, their fallbacks to the default databases, and the standard messages.

#include "data/mdlFehler.h"

#include <cctype>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "data/data_fixture.h"
#include "data/mdlFehler_bereitstellen.h"
#include "data/paths.h"
#include "data/reader.h"
#include "data/settings_row.h"
#include "door/write_key.h"
#include "platform/sys/dataroot.h"
#include "platform/sys/files.h"
#include "support/file_guard.h"
#include "support/fixtures.h"
#include "support/schema.h"
#include "support/write_lock.h"
#include "support/writer_runs.h"

namespace tolvar::test {
namespace {

// Each of these texts is only the opening of the expected critical message; ExpectOneCritical
// checks a prefix, so the file line and the cause that follow it may vary from case to case.
const char* const kMaterialText =
    "Die ausgewählte Material-Datenbank ist ungültig und kann nicht geöffnet werden, "
    "stattdessen wird die Standard-Material-Datenbank geladen.";
const char* const kVantelText =
    "Die ausgewählte Vantel-Datenbank ist ungültig und kann nicht geöffnet werden, "
    "stattdessen wird die Standard-Vantel-Datenbank geladen.";
const char* const kErgebnisText =
    "Die ausgewählte Ergebnis-Datenbank ist ungültig und kann nicht geöffnet werden, "
    "stattdessen wird die Standard-Ergebnis-Datenbank geladen.";
// Unlike the three texts above, this one names no standard database to load instead: the Morvin5
// check only reports, and Morvin5Database asserts that neither the enterprise path nor any setting
// changes.
const char* const kMorvin5Text = "Die ausgewählte Morvin5-Datenbank ist ungültig und kann nicht geöffnet werden";

// Every test starts from a Tolvar database whose single settings row points at files under "Alt/".
// None of those files exists until a case creates it, so a case that makes nothing tests the
// missing-file path. The row on disk and AktuelleEinstellungen in memory start out equal, and the
// tests compare the two after each check.
class ChecksTest : public DataTest {
 public:
  // An enterprise whose settings name databases in "Alt/" (which tests create or not).
  void SetUp() override {
    DataTest::SetUp();
    // The Tolvar path is set before the file is made and before the loader runs, because both
    // Insert and BetriebEinstellungenLaden work on this path.
    state().enterprise.TolvarDatenbankPfad = Path("Betriebe/Muster.Tolvar");
    // Strom is stored as the text "0,2" so that HeatingModelDatabases can show that rewriting the
    // heating columns leaves unrelated columns alone.
    Insert(*Make(state().enterprise.TolvarDatenbankPfad, kTolvarSchema), "BetriebEinstellungen",
           {{"Wetterstation", "Hof"},
            {"StandardStation", 0},
            {"MaterialPfad", Path("Alt/Material.mdb")},
            {"VantelPfad", Path("Alt/TechDaten.mdb")},
            {"KlimaPfad", Path("Alt/Klimadaten.mdb")},
            {"Ergebnisdatenbank", Path("Alt/Ergebnisse.mdb")},
            {"Strom", "0,2"}});
    // A fatal failure here stops the test body from running, so no test runs against settings that
    // were never loaded into state.
    ASSERT_TRUE(mdlDatenLaden::BetriebEinstellungenLaden());
  }

  // One critical message that starts with `text` (the file and what is wrong follow it).
  void ExpectOneCritical(const std::string& text) {
    // The size is asserted first so that the reads of Messages()[0] below never index an empty
    // vector.
    ASSERT_EQ(Messages().size(), 1u);
    // rfind with start position 0 can only match at position 0, so it returns 0 exactly when the
    // message begins with text and npos otherwise, making this a prefix test.
    EXPECT_EQ(Messages()[0].text.rfind(text, 0), 0u) << Messages()[0].text;
    EXPECT_EQ(Messages()[0].style, data::MessageStyle::Critical);
    EXPECT_EQ(Messages()[0].title, "Tolvar-Information");
  }

  // Reads the settings row fresh from the file on each call, so assertions on it see what a check
  // wrote to disk, not the in-memory copy.
  db::Recordset Row() { return FirstRow(state().enterprise.TolvarDatenbankPfad, "BetriebEinstellungen"); }

  // A database at `path` holding the given tables with their shipped columns, each named as
  // given (any case); a name no schema knows gets one dummy column.
  void MakeWithTables(const std::string& path, const std::vector<std::string>& tables) {
    // Names whose shipped schema SchemaOf supplies; a requested table matches one of these
    // case-insensitively and then gets that schema's columns.
    static const std::vector<std::string> bekannt = {
        "Kulturen",          "StdTaetigkeiten",      "Standort",     "Personal",
        "KulturStandorte",   "Taetigkeiten",         "Lohn",         "Lohneinteilung",
        "Wochenarbeitszeit", "BetriebEinstellungen", "KulturPhasen", "GWHMaterial",
        "Heizmaterialien"};
    std::string script;
    for (const std::string& t : tables) {
      // The default for a name not in the list: a single text column "x", enough to make the table
      // exist without giving it any shipped column.
      std::string schema = "CREATE TABLE \"" + t + "\" (\"x\" TEXT);";
      for (const std::string& b : bekannt) {
        // Comparing lowercased names lets "KULTUREN" or "stdtaetigkeiten" receive the real columns
        // of Kulturen or StdTaetigkeiten.
        if (Lower(b) != Lower(t)) continue;
        schema = SchemaOf(b);
        // Renames the table inside the shipped schema to the requested spelling. The replaced span
        // is the quoted name, hence b.size() + 2: for "Kulturen" (8 characters) it swaps the 10
        // characters "\"Kulturen\"" for "\"KULTUREN\"".
        schema.replace(schema.find("\"" + b + "\""), b.size() + 2, "\"" + t + "\"");
      }
      // All table statements are joined into one script, so the whole database is made by a single
      // Make call.
      script += schema;
    }
    Make(path, script);
  }
  // The cast to unsigned char matters because std::tolower on a negative char value, such as a
  // byte of a UTF-8 umlaut, is undefined behaviour.
  static std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
  }
};

// Each standard message must raise exactly one critical box titled "Tolvar-Information" whose text
// starts as given.
TEST_F(ChecksTest, StandardMessages) {
  struct Case {
    // A plain function pointer: the captureless lambdas below convert to it, which lets a case
    // bake its argument into the call.
    void (*show)();
    const char* text;
  };
  // The two MeldungWertePruefen cases differ only in the input: "1,5x" gets the bare request,
  // while "6.000", which contains a point, also gets the hint about decimal commas and thousands
  // points.
  const std::vector<Case> cases = {
      {mdlFehler::MeldungWerteFehlen, "Sie haben nicht alle notwendigen Werte eingegeben"},
      {[] { mdlFehler::MeldungWertePruefen("1,5x"); }, "Überprüfen Sie bitte Ihre Werte"},
      // A refused text with a point is told why, in every box alike.
      {[] { mdlFehler::MeldungWertePruefen("6.000"); },
       "Überprüfen Sie bitte Ihre Werte. Bitte geben Sie Dezimalstellen mit Komma und die Zahl ohne Tausenderpunkte "
       "ein."},
      {[] { mdlFehler::MeldungMorvin5DatenbankUngueltig(); }, kMorvin5Text},
      {mdlFehler::MeldungNameFehlt, "Sie müssen erst einen Namen vergeben"},
      {mdlFehler::MeldungNameNichtEindeutig, "Der vergebene Name ist nicht eindeutig"},
      {mdlFehler::MeldungTaetigkeitKostenDoppelt, "Sie können nicht einer Tätigkeit mehrere Kosten zuweisen."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Cleared per case, so ExpectOneCritical counts only the message of the current call.
    sink_.messages.clear();
    c.show();
    ExpectOneCritical(c.text);
  }
}

// The nine tables a Morvin5 database must contain. Missing any one of them, a missing file, a
// non-database file or the Barcode column dropped from Kulturen fails the check, while a different
// letter case in the table names does not.
TEST_F(ChecksTest, Morvin5Database) {
  const std::vector<std::string> all = {"Kulturen", "StdTaetigkeiten", "Standort",
                                        "Personal", "KulturStandorte", "Taetigkeiten",
                                        "Lohn",     "Lohneinteilung",  "Wochenarbeitszeit"};
  struct Case {
    std::string name;
    std::function<void(const std::string&)> make;
    bool ok;
  };
  std::vector<Case> cases = {
      {"vollständig", [&](const std::string& p) { MakeWithTables(p, all); }, true},
      {"Datei fehlt", [](const std::string&) {}, false},
      {"keine Datenbank", [&](const std::string& p) { MakeGarbage(p); }, false},
      {"Tabellennamen in anderer Schreibweise",
       [&](const std::string& p) {
         // Same nine tables in mixed case; the case expects ok, so the check finds tables
         // regardless of case.
         MakeWithTables(p, {"KULTUREN", "stdtaetigkeiten", "Standort", "Personal", "Kulturstandorte", "Taetigkeiten",
                            "Lohn", "Lohneinteilung", "Wochenarbeitszeit"});
       },
       true},
      {"Kulturen ohne Spalte Barcode",
       [&](const std::string& p) {
         MakeWithTables(p, all);
         // ASSERT inside this lambda only returns from the lambda; the loop then runs the check on
         // whatever was made and reports any further mismatches.
         ASSERT_TRUE(tolvar::test::OpenWritable(p)->Execute("ALTER TABLE Kulturen DROP COLUMN Barcode"));
       },
       false},
  };
  // Adds one case per required table with just that table left out, giving 9 cases on top of the 5
  // written above, 14 in all.
  for (const std::string& missing : all) {
    std::vector<std::string> rest;
    for (const std::string& t : all) {
      if (t != missing) rest.push_back(t);
    }
    // rest is captured by value because it is destroyed at the end of this iteration, while the
    // lambda runs later in the loop below; a reference would dangle.
    cases.push_back({"ohne " + missing, [&, rest](const std::string& p) { MakeWithTables(p, rest); }, false});
  }
  // The counter gives each case its own file (M0.mdb, M1.mdb, …), so no case sees a file left by
  // an earlier one.
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sink_.messages.clear();
    const std::string path = Path("Betriebe/M" + std::to_string(i++) + ".mdb");
    c.make(path);
    state().enterprise.AktuellerBetrieb = path;
    // The flag starts at the opposite of the expected result, so a check that never wrote it would
    // fail the EXPECT below.
    state().enterprise.PruefungOk = !c.ok;
    // A copy taken before the check, to prove afterwards that the check replaced no setting.
    const EinstellungenSatz before = state().enterprise.AktuelleEinstellungen;
    mdlFehler::Morvin5DatenbankPruefen();
    EXPECT_EQ(state().enterprise.PruefungOk, c.ok);
    if (c.ok) {
      EXPECT_TRUE(Messages().empty());
    } else {
      ExpectOneCritical(kMorvin5Text);
    }
    // Only reported: nothing is replaced.
    EXPECT_EQ(state().enterprise.AktuellerBetrieb, path);
    // Only MaterialPfad is compared as a representative setting; AktuellerBetrieb is checked on
    // the line above.
    EXPECT_EQ(state().enterprise.AktuelleEinstellungen.MaterialPfad, before.MaterialPfad);
  }
}

// With an empty enterprise path the check must leave the flag as it was, whether that was true or
// false, and show no message.
TEST_F(ChecksTest, Morvin5CheckWithoutEnterprisePathDoesNothing) {
  for (bool previous : {true, false}) {
    state().enterprise.AktuellerBetrieb.clear();
    state().enterprise.PruefungOk = previous;
    mdlFehler::Morvin5DatenbankPruefen();
    EXPECT_EQ(state().enterprise.PruefungOk, previous);
  }
  EXPECT_TRUE(Messages().empty());
}

// A missing Tolvar-Datenbank is not reported (the opening creates it); one that exists but is
// unusable is, naming the file and what is missing.
TEST_F(ChecksTest, TolvarDatabase) {
  // names holds the cause line expected after the file line; it is empty for the cases that raise
  // no message.
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
    bool ok;
    const char* names;
  };
  // "Datei fehlt" still expects the flag to become false, but with no message, as the comment
  // above the test says.
  const std::vector<Case> cases = {
      {"vollständig", [&](const std::string& p) { Make(p, kTolvarSchema); }, true, ""},
      {"Datei fehlt", [](const std::string&) {}, false, ""},
      {"keine Datenbank", [&](const std::string& p) { MakeGarbage(p); }, false,
       "Die Datei kann nicht als Datenbank geöffnet werden."},
      {"leere Datei", [](const std::string& p) { std::ofstream(p, std::ios::binary).flush(); }, false,
       "Die Datei ist leer."},
      {"ohne BetriebEinstellungen", [&](const std::string& p) { MakeWithTables(p, {"KulturPhasen"}); }, false,
       "Es fehlt die Tabelle \"BetriebEinstellungen\"."},
      {"ohne Spalte TT",
       [&](const std::string& p) {
         Make(p, kTolvarSchema);
         ASSERT_TRUE(tolvar::test::OpenWritable(p)->Execute("ALTER TABLE KulturPhasen DROP COLUMN TT"));
       },
       false, "In der Tabelle \"KulturPhasen\" fehlt: \"TT\"."},
  };
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sink_.messages.clear();
    // A fresh path per case (T0.Tolvar, T1.Tolvar, …) keeps cases independent, and "Datei fehlt"
    // depends on its file never having been made.
    state().enterprise.TolvarDatenbankPfad = Path("Betriebe/T" + std::to_string(i++) + ".Tolvar");
    c.make(state().enterprise.TolvarDatenbankPfad);
    state().enterprise.PruefungOk = !c.ok;
    mdlFehler::TolvarDatenbankPruefen();
    EXPECT_EQ(state().enterprise.PruefungOk, c.ok);
    // The missing file is the one failing case that must stay silent, so it is filtered by name
    // together with the passing case.
    if (c.ok || std::string(c.name) == "Datei fehlt") {
      EXPECT_TRUE(Messages().empty());
      continue;
    }
    ExpectOneCritical("Die Tolvar-Datenbank des Betriebs ist ungültig und kann nicht geöffnet werden.");
    // The message carries "Tolvar-Datenbank: <path>" followed on the next line by the case's
    // cause, for example "Es fehlt die Tabelle \"BetriebEinstellungen\"." for a file holding only
    // KulturPhasen.
    EXPECT_NE(Messages()[0].text.find("Tolvar-Datenbank: " + state().enterprise.TolvarDatenbankPfad + "\n" + c.names),
              std::string::npos)
        << Messages()[0].text;
    // An empty file is said to be empty, not to lack every table.
    if (std::string(c.name) == "leere Datei") {
      // A zero-byte file yields "Die Datei ist leer." and none of the "Es fehlt" lines a
      // table-by-table check would give.
      EXPECT_EQ(Messages()[0].text.find("Es fehlt"), std::string::npos) << Messages()[0].text;
    }
  }
}

// The three checks with a fallback: a usable database passes untouched; anything else is
// reported and replaced by the default, in memory and in the settings row.
TEST_F(ChecksTest, MaterialDatabase) {
  // The same path the settings row holds from SetUp; the assertion before each check confirms the
  // row still has it.
  const std::string path = Path("Alt/Material.mdb");
  struct Case {
    const char* name;
    std::function<void()> make;
    bool ok;
  };
  const std::vector<Case> cases = {
      {"gültig", [&] { Make(path, kMaterialSchema); }, true},
      {"Datei fehlt", [] {}, false},
      {"keine Datenbank", [&] { MakeGarbage(path); }, false},
      {"ohne Tabelle Material", [&] { MakeWithTables(path, {"Gefaesse"}); }, false},
      {"ohne Spalte Preis",
       [&] {
         Make(path, kMaterialSchema);
         ASSERT_TRUE(tolvar::test::OpenWritable(path)->Execute("ALTER TABLE Material DROP COLUMN Preis"));
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sink_.messages.clear();
    // Reset in memory because a failing case before this one left the standard path here.
    state().enterprise.AktuelleEinstellungen.MaterialPfad = path;
    {
      // Scoped so the recordset is destroyed before the check runs and the test holds nothing open
      // on the Tolvar file.
      db::Recordset rs = Row();
      ASSERT_EQ(rs["MaterialPfad"].text(), path);
    }
    c.make();
    mdlFehler::MaterialDatenbankPruefen();
    EXPECT_EQ(state().enterprise.PruefungOk, c.ok);
    // A passing case keeps the chosen path; every failing case gets the standard material database
    // from the install path, both in memory and in the row.
    const std::string expected = c.ok ? path : data::InstallPath(data::kStandardMaterialdatenbank);
    EXPECT_EQ(state().enterprise.AktuelleEinstellungen.MaterialPfad, expected);
    db::Recordset rs = Row();
    EXPECT_EQ(rs["MaterialPfad"].text(), expected);
    // The fallback writes only its own column; the result database setting from SetUp must
    // survive.
    EXPECT_EQ(rs["Ergebnisdatenbank"].text(), Path("Alt/Ergebnisse.mdb"));
    if (c.ok) {
      EXPECT_TRUE(Messages().empty());
    } else {
      ExpectOneCritical(kMaterialText);
    }
    // Back to the old path for the next case.
    if (sys::FileExists(path)) sys::DeleteFile(FileKeyForTests(), path);
    // Deleting the file above and rewriting the row restores the starting point: the next case
    // finds no file unless it makes one, and its row assertion sees the old path again.
    auto database = tolvar::test::OpenWritable(state().enterprise.TolvarDatenbankPfad);
    database->Execute("UPDATE \"BetriebEinstellungen\" SET \"MaterialPfad\" = ?", {path});
  }
}

// A folder in place of the default material database is named as a folder; it is the
// user's and stays, and the setting stays as it was.
TEST_F(ChecksTest, AFolderInPlaceOfTheDefaultIsNamedAsAFolder) {
  // A non-database chosen file forces the fallback, and a folder then stands where the default
  // file should be.
  const std::string path = Path("Alt/Material.mdb");
  MakeGarbage(path);
  const std::string standard = data::InstallPath(data::kStandardMaterialdatenbank);
  // The shipped default is removed first so that a folder can be created at the same path.
  sys::DeleteFile(FileKeyForTests(), standard);
  ASSERT_TRUE(sys::CreateFolder(standard));
  mdlFehler::MaterialDatenbankPruefen();
  ExpectOneCritical(
      "Die ausgewählte Material-Datenbank ist ungültig und kann nicht geöffnet werden. Die Standard-Material-Datenbank "
      "kann ebenfalls nicht geladen werden.");
  const std::string& text = Messages()[0].text;
  // The cause line names the standard path and says it is a folder; the EXPECT below makes sure it
  // is not described as not found.
  EXPECT_NE(text.find("\n\nMaterialdatenbank: " + standard + "\nDer Name bezeichnet einen Ordner, keine Datei."),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("nicht gefunden"), std::string::npos) << text;
  // The folder survives the check, and the setting keeps the chosen path because no default could
  // be loaded.
  EXPECT_TRUE(sys::FolderExists(standard));
  EXPECT_EQ(state().enterprise.AktuelleEinstellungen.MaterialPfad, path);
}

// A default found damaged and blocked earlier in the run is opened again once a sound copy
// from the shipped tree stands in its place.
TEST_F(ChecksTest, ADefaultRestoredInPlaceIsOpenedAgain) {
  const std::string standard = data::InstallPath(data::kStandardMaterialdatenbank);
  MakeGarbage(standard);
  // Marks the damaged default as blocked, the state an earlier failed open in the same run would
  // leave, before the check meets it.
  db::BlockFile(standard);
  state().enterprise.AktuelleEinstellungen.MaterialPfad = standard;
  mdlFehler::MaterialDatenbankPruefen();
  // The check still passes, because the restored copy is usable.
  EXPECT_TRUE(state().enterprise.PruefungOk);
  ExpectOneCritical("Die Standard-Material-Datenbank \"" + standard +
                    "\" war beschädigt und wurde aus den ausgelieferten Daten wiederhergestellt.");
  // A writable open succeeding shows the block no longer stops the file restored in place.
  EXPECT_NE(tolvar::test::OpenWritable(standard), nullptr);
}

// Same pattern as MaterialDatabase for the result database: a database whose only table is
// "Andere" fails the check just like a missing or non-database file.
TEST_F(ChecksTest, ResultDatabase) {
  const std::string path = Path("Alt/Ergebnisse.mdb");
  struct Case {
    const char* name;
    std::function<void()> make;
    bool ok;
  };
  const std::vector<Case> cases = {
      {"gültig", [&] { Make(path, kErgebnisSchema); }, true},
      {"Datei fehlt", [] {}, false},
      {"keine Datenbank", [&] { MakeGarbage(path); }, false},
      {"ohne Vergleichskulturen", [&] { MakeWithTables(path, {"Andere"}); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sink_.messages.clear();
    state().enterprise.AktuelleEinstellungen.Ergebnisdatenbank = path;
    c.make();
    mdlFehler::ErgebnisDatenbankPruefen();
    EXPECT_EQ(state().enterprise.PruefungOk, c.ok);
    const std::string expected = c.ok ? path : data::InstallPath(data::kStandardErgebnisdatenbank);
    EXPECT_EQ(state().enterprise.AktuelleEinstellungen.Ergebnisdatenbank, expected);
    db::Recordset rs = Row();
    EXPECT_EQ(rs["Ergebnisdatenbank"].text(), expected);
    // The result fallback must not touch the material column of the row.
    EXPECT_EQ(rs["MaterialPfad"].text(), Path("Alt/Material.mdb"));
    if (c.ok) {
      EXPECT_TRUE(Messages().empty());
    } else {
      ExpectOneCritical(kErgebnisText);
    }
    if (sys::FileExists(path)) sys::DeleteFile(FileKeyForTests(), path);
    auto database = tolvar::test::OpenWritable(state().enterprise.TolvarDatenbankPfad);
    database->Execute("UPDATE \"BetriebEinstellungen\" SET \"Ergebnisdatenbank\" = ?", {path});
  }
}

// The Vantel check covers two files: TechDaten, which needs GWHMaterial and Heizmaterialien, and
// the climate file, which must at least be a database. Either one failing replaces both with the
// defaults.
TEST_F(ChecksTest, HeatingModelDatabases) {
  const std::string tech = Path("Alt/TechDaten.mdb");
  const std::string klima = Path("Alt/Klimadaten.mdb");
  struct Case {
    const char* name;
    std::function<void()> make;
    bool ok;
  };
  const std::vector<Case> cases = {
      {"gültig",
       [&] {
         Make(tech, kTechDatenSchema);
         // Here the climate database holds only a Stationen table, and with the station set to
         // "Hof" that is enough to pass.
         MakeWithTables(klima, {"Stationen"});
       },
       true},
      {"Klimadaten fehlen", [&] { Make(tech, kTechDatenSchema); }, false},
      // The weather database is read by the heating: it must be a database.
      {"Klimadaten keine Datenbank",
       [&] {
         Make(tech, kTechDatenSchema);
         MakeGarbage(klima);
       },
       false},
      {"TechDaten fehlen", [&] { MakeGarbage(klima); }, false},
      {"ohne GWHMaterial",
       [&] {
         MakeWithTables(tech, {"Heizmaterialien"});
         MakeGarbage(klima);
       },
       false},
      {"ohne Heizmaterialien",
       [&] {
         MakeWithTables(tech, {"GWHMaterial"});
         MakeGarbage(klima);
       },
       false},
      {"TechDaten keine Datenbank",
       [&] {
         MakeGarbage(tech);
         MakeGarbage(klima);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sink_.messages.clear();
    // A reference, so the assertions below see the fields the check rewrote in memory.
    EinstellungenSatz& e = state().enterprise.AktuelleEinstellungen;
    e.VantelPfad = tech;
    e.KlimaPfad = klima;
    e.Wetterstation = "Hof";
    // Starting from false makes the fallback's switch to the standard station visible.
    e.StandardStation = base::kFalse;
    {
      const ScopedFileChange aenderung;
      c.make();
    }
    mdlFehler::VantelDatenbankPruefen();
    EXPECT_EQ(state().enterprise.PruefungOk, c.ok);
    db::Recordset rs = Row();
    if (c.ok) {
      EXPECT_TRUE(Messages().empty());
      EXPECT_EQ(e.VantelPfad, tech);
      EXPECT_EQ(e.Wetterstation, "Hof");
      EXPECT_EQ(e.StandardStation, base::kFalse);
      EXPECT_EQ(rs["VantelPfad"].text(), tech);
    } else {
      ExpectOneCritical(kVantelText);
      // Four fields in memory ...
      EXPECT_EQ(e.VantelPfad, data::InstallPath(data::kStandardVanteldatenbank));
      EXPECT_EQ(e.KlimaPfad, data::InstallPath(data::kStandardWetterdatenbank));
      EXPECT_EQ(e.Wetterstation, "Landesmitte");
      EXPECT_EQ(e.StandardStation, base::kTrue);
      // ... three in the row; StandardStation stays as it was there.
      EXPECT_EQ(rs["VantelPfad"].text(), e.VantelPfad);
      EXPECT_EQ(rs["KlimaPfad"].text(), e.KlimaPfad);
      EXPECT_EQ(rs["Wetterstation"].text(), "Landesmitte");
      // The row keeps StandardStation at 0 although memory now says true, as the comment above
      // says.
      EXPECT_EQ(rs["StandardStation"], db::Value(0));
      // The reload of the opening takes StandardStation from the row.
      ASSERT_TRUE(mdlDatenLaden::BetriebEinstellungenLaden());
      // After a reload the two disagree in a fixed way: StandardStation comes back false from the
      // row, while the station name is the fallback's "Landesmitte".
      EXPECT_EQ(state().enterprise.AktuelleEinstellungen.StandardStation, base::kFalse);
      EXPECT_EQ(state().enterprise.AktuelleEinstellungen.Wetterstation, "Landesmitte");
    }
    // Strom must be "0,2" after every case, passing or failing.
    EXPECT_EQ(rs["Strom"].text(), "0,2");
    for (const std::string& p : {tech, klima}) {
      if (sys::FileExists(p)) sys::DeleteFile(FileKeyForTests(), p);
    }
    auto database = tolvar::test::OpenWritable(state().enterprise.TolvarDatenbankPfad);
    // The cleanup rewrites the paths and the station only; StandardStation needs no reset because
    // the fallback never changed it in the row.
    database->Execute(
        "UPDATE \"BetriebEinstellungen\" SET \"VantelPfad\" = ?, \"KlimaPfad\" = ?, "
        "\"Wetterstation\" = 'Hof'",
        {tech, klima});
  }
}

// A climate table of the chosen station without a value for an hour of a week fails the
// check: the shipped weather database comes back in place of the damaged default one and
// passes the check again, said once with the station's table; the station stays.
TEST_F(ChecksTest, IncompleteClimateTableOfTheStationIsRestoredFromTheShippedOne) {
  // standard is the live default in the install path; ausgeliefert is the pristine copy in the
  // shipped tree that the check restores from.
  const std::string standard = data::InstallPath(data::kStandardWetterdatenbank);
  const std::string ausgeliefert = sys::JoinPath(sys::ShippedTree(), std::string(data::kStandardWetterdatenbank));
  const std::string tech = Path("Alt/TechDaten.mdb");
  struct Case {
    const char* name;
    const char* tabelle;
    std::string sql;
  };
  // Three ways to make a climate table incomplete: the last hour row deleted, one weekly value set
  // to NULL, or the whole week column W52 dropped.
  const std::vector<Case> cases = {
      {"eine Stunde fehlt", "Hof-Temperatur",
       "DELETE FROM \"Hof-Temperatur\" WHERE rowid = (SELECT MAX(rowid) FROM \"Hof-Temperatur\")"},
      {"ein Wert ist Null", "Hof-Einstrahlung", "UPDATE \"Hof-Einstrahlung\" SET \"W12\" = NULL WHERE \"Stunde\" = 5"},
      {"eine Woche fehlt", "Hof-Temperatur", "ALTER TABLE \"Hof-Temperatur\" DROP COLUMN \"W52\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sink_.messages.clear();
    ASSERT_TRUE(sys::CreateFolder(sys::FolderOf(standard)));
    // A fresh pristine copy each iteration, because the case's SQL then damages it and the
    // previous case's restore left it whole.
    ASSERT_TRUE(sys::SafeCopy(FileKeyForTests(), ausgeliefert, standard));
    Make(tech, kTechDatenSchema);
    {
      auto klima = tolvar::test::OpenWritable(standard);
      ASSERT_TRUE(klima);
      // LastError is streamed so a failing damage statement reports why.
      ASSERT_TRUE(klima->Execute(c.sql)) << klima->LastError();
    }
    EinstellungenSatz& e = state().enterprise.AktuelleEinstellungen;
    e.VantelPfad = tech;
    // The climate path is the default itself, so the damaged file is restored in place rather than
    // swapped for another path.
    e.KlimaPfad = standard;
    e.Wetterstation = "Hof";
    mdlFehler::VantelDatenbankPruefen();
    EXPECT_TRUE(state().enterprise.PruefungOk);
    ExpectOneCritical("Die Standard-Wetterdatenbank \"" + standard +
                      "\" war beschädigt und wurde aus den ausgelieferten Daten wiederhergestellt.");
    // The message names the damaged table and the station, for example "\"Hof-Einstrahlung\" der
    // Wetterstation \"Hof\"".
    EXPECT_NE(Messages()[0].text.find(std::string("\"") + c.tabelle + "\" der Wetterstation \"Hof\""),
              std::string::npos)
        << Messages()[0].text;
    EXPECT_EQ(e.Wetterstation, "Hof");
    EXPECT_EQ(e.KlimaPfad, standard);
    EXPECT_EQ(Row().Field("Wetterstation").text(), "Hof");
    // Byte-for-byte equal to the shipped file, so the restore copied the file rather than
    // repairing the table.
    EXPECT_EQ(FileContents(standard), FileContents(ausgeliefert));
    // The damaged file is kept beside the default under the ".beschädigt" suffix.
    EXPECT_TRUE(sys::FileExists(standard + ".beschädigt"));
    // Removing both files lets each case start with neither the TechDaten file nor a set-aside
    // copy present.
    for (const std::string& p : {tech, standard + ".beschädigt"}) sys::DeleteFile(FileKeyForTests(), p);
  }
  // The shipped tables pass.
  sink_.messages.clear();
  // KlimaPfad still holds the default restored by the last case, and that shipped data must pass
  // with no message.
  Make(tech, kTechDatenSchema);
  state().enterprise.AktuelleEinstellungen.VantelPfad = tech;
  state().enterprise.AktuelleEinstellungen.Wetterstation = "Hof";
  mdlFehler::VantelDatenbankPruefen();
  EXPECT_TRUE(state().enterprise.PruefungOk);
  EXPECT_TRUE(Messages().empty());
}

// Without a writable settings row the fallback still reports and corrects memory.
// A heating-model database another program holds is no invalid file. A chosen one: the defaults
// serve this session with the standard station, while the settings row keeps the chosen files
// and station. The default itself: nothing is restored, put aside or blocked; the setting stays
// and the next reader opens the file once it is free.
TEST_F(ChecksTest, AHeldHeatingModelIsNamedInUseAndNeverReplaced) {
  // The cause line for a held file; both expected texts end with it after the file line.
  const std::string belegt = "\nDie Datei wird von einem anderen Programm verwendet.";
  const std::string tech = Path("Alt/TechDaten.mdb");
  const std::string klima = Path("Alt/Klimadaten.mdb");
  const std::string standardTech = data::InstallPath(data::kStandardVanteldatenbank);
  const std::string standardKlima = data::InstallPath(data::kStandardWetterdatenbank);
  // Both defaults are put in place from the shipped tree first, so in the "gewählte Datei" case
  // the defaults that stand in are usable.
  ASSERT_TRUE(
      mdlFehler::AusAuslieferungBereitstellen(data::kStandardVanteldatenbank, data::Datenbank::Vantel).fehler.empty());
  ASSERT_TRUE(
      mdlFehler::AusAuslieferungBereitstellen(data::kStandardWetterdatenbank, data::Datenbank::Wetter).fehler.empty());
  Make(tech, kTechDatenSchema);
  MakeWithTables(klima, {"Stationen"});
  struct Case {
    const char* name;
    std::string vantel;  // the setting, and the file held
    std::string text;
    // Whether the defaults stand in for this session; false when the held file is the default
    // itself.
    bool vertreten;
  };
  const std::vector<Case> cases = {
      {"gewählte Datei", tech,
       "Die ausgewählte Vantel-Datenbank kann nicht geöffnet werden, stattdessen wird in dieser Sitzung die "
       "Standard-Vantel-Datenbank geladen. Die Wetterstation wird dabei für diese Sitzung von \"Hof\" auf "
       "\"Landesmitte\" umgestellt. In den Einstellungen bleibt die ausgewählte Datei eingetragen; beim nächsten "
       "Öffnen des Betriebs wird sie wieder verwendet.\n\nVanteldatenbank: " +
           tech + belegt,
       true},
      {"Standarddatei", standardTech,
       "Die ausgewählte Vantel-Datenbank kann nicht geöffnet werden. Die Einstellung bleibt unverändert; die Datei "
       "wird wieder gelesen, sobald sie frei ist.\n\nVanteldatenbank: " +
           standardTech + belegt,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sink_.messages.clear();
    EinstellungenSatz& e = state().enterprise.AktuelleEinstellungen;
    e.VantelPfad = c.vantel;
    e.KlimaPfad = klima;
    e.Wetterstation = "Hof";
    // The content before the lock, to prove the check neither rewrote nor replaced a held file.
    const std::string inhalt = FileContents(c.vantel);
    {
      // The lock is held only while the check runs; leaving the block releases it, so the read at
      // the end can open the file.
      ScopedWriteLock anderes(c.vantel, true);
      ASSERT_TRUE(anderes.Held());
      mdlFehler::VantelDatenbankPruefen();
    }
    EXPECT_FALSE(state().enterprise.PruefungOk);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].text, c.text);
    // Only the "gewählte Datei" case switches memory to the defaults and "Landesmitte"; the held
    // default keeps every field.
    EXPECT_EQ(e.VantelPfad, c.vertreten ? standardTech : c.vantel);
    EXPECT_EQ(e.KlimaPfad, c.vertreten ? standardKlima : klima);
    EXPECT_EQ(e.Wetterstation, c.vertreten ? "Landesmitte" : "Hof");
    // The row as it was; the file as it was, nothing beside it, and read once free.
    db::Recordset rs = Row();
    // The row is unchanged in both cases; in the second case it still holds tech, since only
    // memory was pointed at the default.
    EXPECT_EQ(rs["VantelPfad"].text(), tech);
    EXPECT_EQ(rs["KlimaPfad"].text(), klima);
    EXPECT_EQ(rs["Wetterstation"].text(), "Hof");
    EXPECT_EQ(FileContents(c.vantel), inhalt);
    EXPECT_FALSE(sys::FileExists(c.vantel + ".beschädigt"));
    // Once the lock is gone, a normal read of the same path opens GWHMaterial, so nothing was left
    // blocked.
    EXPECT_TRUE(data::Lesen(
        data::Datenbank::Vantel, [](const db::Database& d) { return d.OpenTable("GWHMaterial").ok(); }, c.vantel));
  }
}

// Two ways to have no settings row to write: the Tolvar file does not exist, or its settings table
// is empty. In both, the fallback still shows its message and fixes the path in memory.
TEST_F(ChecksTest, FallbackWithoutSettingsRow) {
  struct Case {
    const char* name;
    std::function<void()> make;
  };
  const std::vector<Case> cases = {
      {"Tolvar-Datenbank fehlt", [&] { state().enterprise.TolvarDatenbankPfad = Path("Betriebe/fehlt.Tolvar"); }},
      {"Tabelle ohne Zeile",
       [&] {
         state().enterprise.TolvarDatenbankPfad = Path("Betriebe/leer.Tolvar");
         Make(state().enterprise.TolvarDatenbankPfad, kTolvarSchema);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sink_.messages.clear();
    c.make();
    // A material file that never exists, so the fallback runs in both cases.
    state().enterprise.AktuelleEinstellungen.MaterialPfad = Path("Alt/fehlt.mdb");
    mdlFehler::MaterialDatenbankPruefen();
    EXPECT_FALSE(state().enterprise.PruefungOk);
    ExpectOneCritical(kMaterialText);
    EXPECT_EQ(state().enterprise.AktuelleEinstellungen.MaterialPfad,
              data::InstallPath(data::kStandardMaterialdatenbank));
  }
  // The check must not create a Tolvar database that was missing.
  EXPECT_FALSE(sys::FileExists(Path("Betriebe/fehlt.Tolvar")));
  auto database = tolvar::test::OpenWritable(Path("Betriebe/leer.Tolvar"));
  ASSERT_NE(database, nullptr);
  // Nor may it insert a row into the empty settings table to store the fallback.
  EXPECT_EQ(database->OpenTable("BetriebEinstellungen").RecordCount(), 0);
}

}  // namespace
}  // namespace tolvar::test
