/*
 * Gives each settings test its own data root, holding three freshly built databases at the paths
 * the state names: the enterprise file with "Lohn" and "Lohneinteilung", the Tolvar file with
 * settings, wages, activity costs and "Vantel", and the Vantel material file. It also sets a test
 * clock and one BetriebEinstellungen row. TearDown undoes clock, data root and state in the
 * reverse order. The helpers open writable connections to those paths, add one row, or read a
 * table back as "|"-joined column texts.
 */
#include "settings/settings_fixture.h"

#include "door/write_key.h"
#include "platform/sys/dataroot.h"
#include "platform/sys/files.h"
#include "support/schema.h"
#include "support/writer_runs.h"

namespace tolvar::test {

namespace {
// Creates the folder, then the database file with the test write key, then the schema from the
// script. A failure is only a non-fatal expectation, so the result can be null and callers must
// check it.
std::unique_ptr<db::Database> Make(const std::string& path, const std::string& script) {
  sys::CreateFolder(sys::FolderOf(path));
  std::string error;
  std::unique_ptr<db::Database> database = db::Database::Create(test::WriteKeyForTests(), path, &error);
  EXPECT_NE(database, nullptr) << error;
  if (database) {
    EXPECT_TRUE(database->ExecuteScript(script)) << database->LastError();
  }
  return database;
}
}  // namespace

void SettingsTest::SetUp() {
  ResetState();
  // The previous root is kept so that TearDown can restore it.
  previousRoot_ = sys::SetDataRoot(dir_.Path());
  base::SetClock(&clock_);
  State& st = state();
  st.enterprise.AktuellerBetrieb = Path("Betriebe/Muster.mdb");
  st.enterprise.TolvarDatenbankPfad = Path("Betriebe/Muster.Tolvar");
  st.enterprise.AktuelleEinstellungen.VantelPfad = Path("Vantel/Material/TechDaten.mdb");
  Make(st.enterprise.AktuellerBetrieb, SchemaOf({"Lohn", "Lohneinteilung"}));
  std::unique_ptr<db::Database> tolvar =
      Make(st.enterprise.TolvarDatenbankPfad, SchemaOf({"BetriebEinstellungen", "Tarif", "ArbeitMaterial", "Vantel"}));
  // The single settings row the settings tests read and rewrite, with a station and an electricity
  // price of "0,12".
  if (tolvar) Insert(*tolvar, "BetriebEinstellungen", {{"Wetterstation", "Hof"}, {"Strom", "0,12"}});
  Make(st.enterprise.AktuelleEinstellungen.VantelPfad, SchemaOf({"Heizmaterialien", "GWHMaterial"}));
}

void SettingsTest::TearDown() {
  // Clock and root are restored before the state is reset, the reverse of SetUp.
  base::SetClock(nullptr);
  sys::SetDataRoot(previousRoot_);
  ResetState();
}

std::unique_ptr<db::Database> SettingsTest::Morvin() {
  return tolvar::test::OpenWritable(state().enterprise.AktuellerBetrieb);
}
std::unique_ptr<db::Database> SettingsTest::Tolvar() {
  return tolvar::test::OpenWritable(state().enterprise.TolvarDatenbankPfad);
}
std::unique_ptr<db::Database> SettingsTest::Vantel() {
  return tolvar::test::OpenWritable(state().enterprise.AktuelleEinstellungen.VantelPfad);
}

// Adds one row, with each value set by column name. A failing column is named in the failure
// message.
void SettingsTest::Insert(db::Database& database, std::string_view table, const Zeile& values) {
  db::Recordset rs = database.OpenTable(table);
  ASSERT_TRUE(rs.ok()) << rs.error();
  ASSERT_TRUE(rs.AddNew());
  for (const auto& [column, value] : values) ASSERT_TRUE(rs.SetField(column, value)) << column;
  ASSERT_TRUE(rs.Update()) << rs.error();
}

// Every row in table order as one string, with the chosen fields' texts joined by "|". An empty
// field shows as nothing between bars, and an empty table gives an empty vector.
std::vector<std::string> SettingsTest::Rows(db::Database& database, std::string_view table,
                                            const std::vector<std::string>& columns) {
  std::vector<std::string> rows;
  db::Recordset rs = database.OpenTable(table);
  for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
    std::string row;
    for (std::size_t i = 0; i < columns.size(); ++i) {
      if (i > 0) row += "|";
      row += rs[columns[i]].text();
    }
    rows.push_back(row);
  }
  return rows;
}

}  // namespace tolvar::test
