// The settings row: loading with its replacements, the reset between enterprises, and the
// closing write.

#include "data/settings_row.h"

#include <string>
#include <string_view>
#include <vector>

#include "data/data_fixture.h"
#include "data/paths.h"
#include "door/write_key.h"
#include "platform/sys/dataroot.h"
#include "platform/sys/files.h"
#include "support/messages.h"
#include "support/writer_runs.h"

namespace tolvar::test {
namespace {

// The tests' own command that writes the settings row.
const data::Schreiber& kProbe = data::Deklarieren({.befehl = "Probe: Einstellungen speichern",
                                                   .datei = data::Datenbank::Tolvar,
                                                   .fehlertext = mdlDatenbank::kEinstellungenNichtGespeichert});

using Row = std::vector<std::pair<std::string, db::Value>>;

// A complete row of an enterprise that has been written before.
Row FullRow() {
  // A complete row whose values differ from the loader's replacements (Strom "0,2" against "0,12",
  // Belegung "80" against "75", named paths against install paths), so a case that empties one
  // column shows a replacement only there; later tests rely on its Jahr "2023" and Gemeinkosten
  // "25000".
  return {{"Wetterstation", "Hof"},
          {"StandardStation", 0},
          {"Strom", "0,2"},
          {"MaterialPfad", "/alt/Material.mdb"},
          {"VantelPfad", "/alt/Tech.mdb"},
          {"KlimaPfad", "/alt/Klima.mdb"},
          {"Ergebnisdatenbank", "/alt/Erg.mdb"},
          {"Gemeinkostentyp", "1"},
          {"Gemeinkosten", "25000"},
          {"Flaeche", "1200"},
          {"Jahr", "2023"},
          {"Belegung", "80"},
          {"Vermarktungskosten", "3,5"}};
}

// Returns a copy of the row with every entry named `column` set to `value`; a name not in the row
// adds nothing and leaves the copy unchanged.
Row With(Row row, const std::string& column, db::Value value) {
  for (auto& [name, v] : row) {
    if (name == column) v = std::move(value);
  }
  return row;
}

class SettingsRowTest : public DataTest {
 public:
  // Sets the enterprise path before creating the file so that the loader reads exactly this file;
  // the path is always Betriebe/Muster.Tolvar, so a test that calls this more than once must
  // delete the file between calls.
  void MakeTolvar(const Row& row) {
    state().enterprise.TolvarDatenbankPfad = Path("Betriebe/Muster.Tolvar");
    auto database = Make(state().enterprise.TolvarDatenbankPfad, kTolvarSchema);
    Insert(*database, "BetriebEinstellungen", row);
  }
};

// Each case stores one value in one column of an otherwise full row and checks only the matching
// field: Null and "" both take the replacement, while a stored "0" stays "0" (Strom gives "0", not
// "0,12"); Jahr and Flaeche have the empty string as their replacement.
TEST_F(SettingsRowTest, EmptyColumnsTakeTheirReplacementsAndValuesStayUnchanged) {
  using F = std::string EinstellungenSatz::*;
  struct Case {
    const char* column;
    db::Value stored;
    F field;
    std::string expected;
  };
  const std::string material = data::InstallPath(data::kStandardMaterialdatenbank);
  const std::vector<Case> cases = {
      {"Strom", db::Value(), &EinstellungenSatz::Strom, "0,12"},
      {"Strom", "", &EinstellungenSatz::Strom, "0,12"},
      {"Strom", "0", &EinstellungenSatz::Strom, "0"},
      {"MaterialPfad", "", &EinstellungenSatz::MaterialPfad, material},
      {"MaterialPfad", db::Value(), &EinstellungenSatz::MaterialPfad, material},
      {"MaterialPfad", "/woanders/M.mdb", &EinstellungenSatz::MaterialPfad, "/woanders/M.mdb"},
      {"VantelPfad", "", &EinstellungenSatz::VantelPfad, data::InstallPath(data::kStandardVanteldatenbank)},
      {"KlimaPfad", db::Value(), &EinstellungenSatz::KlimaPfad, data::InstallPath(data::kStandardWetterdatenbank)},
      {"KlimaPfad", "", &EinstellungenSatz::KlimaPfad, data::InstallPath(data::kStandardWetterdatenbank)},
      {"Ergebnisdatenbank", "", &EinstellungenSatz::Ergebnisdatenbank,
       data::InstallPath(data::kStandardErgebnisdatenbank)},
      {"Gemeinkostentyp", "", &EinstellungenSatz::Gemeinkostentyp, "0"},
      {"Gemeinkosten", db::Value(), &EinstellungenSatz::Gemeinkosten, "0"},
      {"Gemeinkosten", "0", &EinstellungenSatz::Gemeinkosten, "0"},
      {"Belegung", "", &EinstellungenSatz::Belegung, "75"},
      {"Belegung", "80", &EinstellungenSatz::Belegung, "80"},
      {"Vermarktungskosten", db::Value(), &EinstellungenSatz::Vermarktungskosten, "0"},
      {"Jahr", db::Value(), &EinstellungenSatz::Jahr, ""},
      {"Jahr", "", &EinstellungenSatz::Jahr, ""},
      {"Flaeche", db::Value(), &EinstellungenSatz::Flaeche, ""},
      {"Flaeche", "0", &EinstellungenSatz::Flaeche, "0"},
  };
  for (const Case& c : cases) {
    // The " (Null)" suffix separates a Null from an empty string in the failure trace.
    SCOPED_TRACE(std::string(c.column) + " = '" + c.stored.text() + "'" + (c.stored.isNull() ? " (Null)" : ""));
    ResetState();
    // A fresh state per case, so a field cannot pass because an earlier case left it set.
    MakeTolvar(With(FullRow(), c.column, c.stored));
    ASSERT_TRUE(mdlDatenLaden::BetriebEinstellungenLaden());
    EXPECT_EQ(state().enterprise.AktuelleEinstellungen.*c.field, c.expected);
    // The next case creates the same path, so the file is removed before the next iteration.
    sys::DeleteFile(FileKeyForTests(), state().enterprise.TolvarDatenbankPfad);
  }
}

// An empty or Null Wetterstation becomes "Landesmitte" and forces StandardStation true whatever is
// stored; with a named station, StandardStation follows the column: 0 gives false, -1 gives true,
// Null gives false.
TEST_F(SettingsRowTest, WeatherStationAndStandardStation) {
  struct Case {
    db::Value station;
    db::Value standard;
    std::string expectedStation;
    int16_t expectedStandard;
  };
  const std::vector<Case> cases = {
      {"", 0, "Landesmitte", base::kTrue},       {db::Value(), db::Value(), "Landesmitte", base::kTrue},
      {"Hof", 0, "Hof", base::kFalse},           {"Hof", -1, "Hof", base::kTrue},
      {"Hof", db::Value(), "Hof", base::kFalse},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("Wetterstation '" + c.station.text() + "', StandardStation '" + c.standard.text() + "'");
    ResetState();
    MakeTolvar(With(With(FullRow(), "Wetterstation", c.station), "StandardStation", c.standard));
    ASSERT_TRUE(mdlDatenLaden::BetriebEinstellungenLaden());
    EXPECT_EQ(state().enterprise.AktuelleEinstellungen.Wetterstation, c.expectedStation);
    EXPECT_EQ(state().enterprise.AktuelleEinstellungen.StandardStation, c.expectedStandard);
    sys::DeleteFile(FileKeyForTests(), state().enterprise.TolvarDatenbankPfad);
  }
}

// The file is made under the fixture's root and reached through its stored absolute path, while
// the replacement for the emptied MaterialPfad is built from whatever data root is set at load
// time: other/Tolvar_DB/Material.mdb.
TEST_F(SettingsRowTest, ReplacementPathsFollowTheRunningInstallationFolder) {
  MakeTolvar(With(FullRow(), "MaterialPfad", ""));
  TempDir other;
  sys::SetDataRoot(other.Path());
  ASSERT_TRUE(mdlDatenLaden::BetriebEinstellungenLaden());
  EXPECT_EQ(state().enterprise.AktuelleEinstellungen.MaterialPfad, other.Join("Tolvar_DB/Material.mdb"));
  // Puts back the fixture's data root so later steps of the fixture see their own folder.
  sys::SetDataRoot(dir_.Path());
}

// Opening another enterprise never keeps anything of the one before.
TEST_F(SettingsRowTest, NothingOfThePreviousEnterpriseSurvivesALoad) {
  // `make` prepares the second enterprise's file; the lambdas capture nothing, so they convert to
  // this plain function pointer.
  struct Case {
    const char* name;
    bool loads;
    void (*make)(SettingsRowTest*);
  };
  const std::vector<Case> cases = {
      {"Zeile mit leeren Spalten", true,
       [](SettingsRowTest* t) {
         // Only these three columns are given values, yet every field still ends at its
         // replacement.
         t->MakeTolvar({{"Wetterstation", ""}, {"Strom", ""}, {"Belegung", ""}});
       }},
      {"Tabelle ohne Zeile", false,
       [](SettingsRowTest* t) {
         // The table exists but holds no row, so the load reports failure.
         state().enterprise.TolvarDatenbankPfad = t->Path("Betriebe/B.Tolvar");
         t->Make(state().enterprise.TolvarDatenbankPfad, kTolvarSchema);
       }},
      {"Datei fehlt", false,
       [](SettingsRowTest* t) { state().enterprise.TolvarDatenbankPfad = t->Path("Betriebe/fehlt.Tolvar"); }},
      {"keine Datenbank", false,
       [](SettingsRowTest* t) {
         state().enterprise.TolvarDatenbankPfad = t->Path("Betriebe/kaputt.Tolvar");
         // A file that is not a database: the one case expected to produce a message.
         t->MakeGarbage(state().enterprise.TolvarDatenbankPfad);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir previous;
    state().enterprise.TolvarDatenbankPfad = previous.Join("A.Tolvar");
    Insert(*Make(state().enterprise.TolvarDatenbankPfad, kTolvarSchema), "BetriebEinstellungen", FullRow());
    // The first load from a full row sets Gemeinkosten to "25000", so a later "0" proves the reset
    // rather than an untouched default.
    ASSERT_TRUE(mdlDatenLaden::BetriebEinstellungenLaden());
    ASSERT_EQ(state().enterprise.AktuelleEinstellungen.Gemeinkosten, "25000");

    c.make(this);
    // Whether the load succeeds or not, every field below must equal its replacement; a failed
    // load still clears the previous enterprise.
    EXPECT_EQ(mdlDatenLaden::BetriebEinstellungenLaden(), c.loads);
    const EinstellungenSatz& e = state().enterprise.AktuelleEinstellungen;
    // The path replacements depend on the data root, so they are taken from the same function
    // rather than written out.
    const EinstellungenSatz r = data::EinstellungenErsatzwerte();
    EXPECT_EQ(e.Wetterstation, "Landesmitte");
    EXPECT_EQ(e.StandardStation, base::kTrue);
    EXPECT_EQ(e.Strom, "0,12");
    EXPECT_EQ(e.MaterialPfad, r.MaterialPfad);
    EXPECT_EQ(e.VantelPfad, r.VantelPfad);
    EXPECT_EQ(e.KlimaPfad, r.KlimaPfad);
    EXPECT_EQ(e.Ergebnisdatenbank, r.Ergebnisdatenbank);
    EXPECT_EQ(e.Gemeinkostentyp, "0");
    EXPECT_EQ(e.Gemeinkosten, "0");
    EXPECT_EQ(e.Flaeche, "");
    EXPECT_EQ(e.Jahr, "");
    EXPECT_EQ(e.Belegung, "75");
    EXPECT_EQ(e.Vermarktungskosten, "0");
    // A file that is no database is damage met during the run, said once; nothing else is.
    const bool beschaedigt = std::string_view(c.name) == "keine Datenbank";
    ASSERT_EQ(Messages().size(), beschaedigt ? 1u : 0u);
    if (beschaedigt) {
      EXPECT_NE(Messages()[0].text.find("kann nicht vollständig gelesen werden"), std::string::npos);
    }
    // Clears the recorded messages so the next case's count starts at zero.
    sink_.messages.clear();
    // "Datei fehlt" leaves no file behind, so deletion is done only when one exists.
    if (sys::FileExists(state().enterprise.TolvarDatenbankPfad))
      sys::DeleteFile(FileKeyForTests(), state().enterprise.TolvarDatenbankPfad);
  }
}

// Values differ from FullRow's except Gemeinkostentyp, and from the replacements except Flaeche;
// its empty value checks that an empty field is written as "".
EinstellungenSatz Distinct() {
  EinstellungenSatz e;
  e.StandardStation = base::kTrue;
  e.Wetterstation = "Kempten";
  e.Strom = "0,31";
  e.MaterialPfad = "/p/Material.mdb";
  e.VantelPfad = "/p/TechDaten.mdb";
  e.KlimaPfad = "/p/Klimadaten.mdb";
  e.Ergebnisdatenbank = "/p/Ergebnisse.mdb";
  e.Gemeinkostentyp = "1";
  e.Gemeinkosten = "12345,5";
  e.Flaeche = "";
  e.Jahr = "2024";
  e.Belegung = "60";
  e.Vermarktungskosten = "7";
  return e;
}

// Compares field by field; a field added to EinstellungenSatz is not compared until a line is
// added here.
void ExpectSame(const EinstellungenSatz& a, const EinstellungenSatz& b) {
  EXPECT_EQ(a.StandardStation, b.StandardStation);
  EXPECT_EQ(a.Wetterstation, b.Wetterstation);
  EXPECT_EQ(a.Strom, b.Strom);
  EXPECT_EQ(a.MaterialPfad, b.MaterialPfad);
  EXPECT_EQ(a.VantelPfad, b.VantelPfad);
  EXPECT_EQ(a.KlimaPfad, b.KlimaPfad);
  EXPECT_EQ(a.Ergebnisdatenbank, b.Ergebnisdatenbank);
  EXPECT_EQ(a.Gemeinkostentyp, b.Gemeinkostentyp);
  EXPECT_EQ(a.Gemeinkosten, b.Gemeinkosten);
  EXPECT_EQ(a.Flaeche, b.Flaeche);
  EXPECT_EQ(a.Jahr, b.Jahr);
  EXPECT_EQ(a.Belegung, b.Belegung);
  EXPECT_EQ(a.Vermarktungskosten, b.Vermarktungskosten);
}

// Writes Distinct(), clears memory, reloads and compares; the table then holds max(rowsBefore, 1)
// rows: 0 becomes 1 because the write adds a row, 1 stays 1, and 2 stays 2 with only the first row
// rewritten.
TEST_F(SettingsRowTest, ClosingWriteRoundTrip) {
  struct Case {
    const char* name;
    int rowsBefore;
  };
  for (const Case& c : std::vector<Case>{{"eine Zeile", 1}, {"zwei Zeilen", 2}, {"keine Zeile", 0}}) {
    SCOPED_TRACE(c.name);
    ResetState();
    state().enterprise.TolvarDatenbankPfad = Path("Betriebe/Rund.Tolvar");
    {
      // The creating handle goes out of scope at the closing brace, before the write opens the
      // file.
      auto database = Make(state().enterprise.TolvarDatenbankPfad, kTolvarSchema);
      for (int i = 0; i < c.rowsBefore; ++i) Insert(*database, "BetriebEinstellungen", FullRow());
    }
    state().enterprise.AktuelleEinstellungen = Distinct();
    ASSERT_TRUE(mdlDatenbank::BetriebEinstellungenSchreiben(kProbe));

    // Default values in memory, so everything compared afterwards comes from the reload.
    state().enterprise.AktuelleEinstellungen = EinstellungenSatz();
    ASSERT_TRUE(mdlDatenLaden::BetriebEinstellungenLaden());
    ExpectSame(state().enterprise.AktuelleEinstellungen, Distinct());

    auto database = tolvar::test::OpenWritable(state().enterprise.TolvarDatenbankPfad);
    ASSERT_NE(database, nullptr);
    db::Recordset rs = database->OpenTable("BetriebEinstellungen");
    ASSERT_EQ(rs.RecordCount(), std::max(c.rowsBefore, 1));
    rs.MoveFirst();
    EXPECT_EQ(rs["LetzteAenderung"].text(), "10.12.2024 14:05:09");
    // The stored form of true is -1, the same value that loads as kTrue in the station cases.
    EXPECT_EQ(rs["StandardStation"], db::Value(-1));
    EXPECT_EQ(rs["Flaeche"], db::Value(""));
    if (c.rowsBefore == 2) {
      rs.MoveNext();
      EXPECT_EQ(rs["Wetterstation"].text(), "Hof");  // only the first row is written
    }
    // Releases the handle before the file is deleted.
    database.reset();
    sys::DeleteFile(FileKeyForTests(), state().enterprise.TolvarDatenbankPfad);
  }
}

// Two instances of the program on one enterprise: a write takes only what this instance
// changed since it read the row, so what the other one confirmed meanwhile stays; with
// nothing changed nothing is written.
TEST_F(SettingsRowTest, AWriteKeepsWhatAnotherInstanceWroteMeanwhile) {
  // The stamp is given explicitly so that an unchanged write can be seen to leave it as it is.
  Row row = FullRow();
  row.emplace_back("LetzteAenderung", "01.03.2025 08:00:00");
  MakeTolvar(row);
  const std::string pfad = state().enterprise.TolvarDatenbankPfad;
  ASSERT_TRUE(mdlDatenLaden::BetriebEinstellungenLaden());
  // Nothing differs from what was loaded, so nothing is written and the stamp keeps its old text.
  ASSERT_TRUE(mdlDatenbank::BetriebEinstellungenSchreiben(kProbe));
  EXPECT_EQ(FirstRow(pfad, "BetriebEinstellungen")["LetzteAenderung"].text(), "01.03.2025 08:00:00")
      << "nothing changed";

  {
    // A second connection stands in for the other instance; its scope closes it before this
    // instance writes.
    auto anderer = tolvar::test::OpenWritable(pfad);
    ASSERT_NE(anderer, nullptr);
    ASSERT_TRUE(anderer->Execute("UPDATE BetriebEinstellungen SET Strom = '0,31', Jahr = '2030'"));
  }
  // Only Jahr changes here: the write takes this "2031" over the other's "2030", keeps the other's
  // Strom "0,31" and the untouched Gemeinkosten, and stamps the row anew.
  state().enterprise.AktuelleEinstellungen.Jahr = "2031";
  ASSERT_TRUE(mdlDatenbank::BetriebEinstellungenSchreiben(kProbe));
  EXPECT_EQ(FirstRow(pfad, "BetriebEinstellungen")["Strom"].text(), "0,31");
  EXPECT_EQ(FirstRow(pfad, "BetriebEinstellungen")["Jahr"].text(), "2031");
  EXPECT_EQ(FirstRow(pfad, "BetriebEinstellungen")["LetzteAenderung"].text(), "10.12.2024 14:05:09");
  EXPECT_EQ(FirstRow(pfad, "BetriebEinstellungen")["Gemeinkosten"].text(), "25000");
}

// A settings write that fails puts back in memory what is on disk, except a database chosen and
// not yet stored: it stays in use until "Speichern" or the closing.
TEST_F(SettingsRowTest, AFailedWriteKeepsADatabaseChosenAndNotYetStored) {
  // After the load, two database paths and Jahr are changed in memory; deleting the file then
  // makes the save fail with one message, Jahr goes back to the loaded "2023", and the two chosen
  // paths are kept.
  MakeTolvar(FullRow());
  ASSERT_TRUE(mdlDatenLaden::BetriebEinstellungenLaden());
  EinstellungenSatz& e = state().enterprise.AktuelleEinstellungen;
  e.MaterialPfad = "/neu/Material.mdb";
  e.Ergebnisdatenbank = "/neu/Erg.mdb";
  e.Jahr = "2031";
  ASSERT_TRUE(sys::DeleteFile(FileKeyForTests(), state().enterprise.TolvarDatenbankPfad));
  {
    ScopedRecordingSink meldungen;
    EXPECT_FALSE(mdlDatenbank::EinstellungenSichern(kProbe));
    EXPECT_EQ(meldungen.messages.size(), 1U);
  }
  EXPECT_EQ(e.Jahr, "2023");
  EXPECT_EQ(e.MaterialPfad, "/neu/Material.mdb");
  EXPECT_EQ(e.Ergebnisdatenbank, "/neu/Erg.mdb");
}

// With no file at the path, the closing write fails and does not create one.
TEST_F(SettingsRowTest, ClosingWriteCreatesNoFile) {
  state().enterprise.TolvarDatenbankPfad = Path("Betriebe/fehlt.Tolvar");
  state().enterprise.AktuelleEinstellungen = Distinct();
  EXPECT_FALSE(mdlDatenbank::BetriebEinstellungenSchreiben(kProbe));
  EXPECT_FALSE(sys::FileExists(state().enterprise.TolvarDatenbankPfad));
}

}  // namespace
}  // namespace tolvar::test
