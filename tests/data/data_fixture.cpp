/*
 * Gives each data test its own folder `dir_` as data root and a test clock, and clears global
 * state before and after. SetUp saves the previous data root and TearDown puts it back and unsets
 * the clock. The helpers build database files from the shipped table scripts, write a text file
 * that is no database, add one row and open a table on its first row.
 */
#include "data/data_fixture.h"

#include <fstream>

#include "door/write_key.h"
#include "platform/sys/dataroot.h"
#include "platform/sys/files.h"
#include "support/file_guard.h"
#include "support/schema.h"
#include "support/writer_runs.h"

namespace tolvar::test {

// The tables each kind of database file needs here, as the shipped scripts create them.
const std::string kSystemInfoSchema = SchemaOf("SystemInfo");

const std::string kMorvin5Schema = SchemaOf({"Kulturen", "Standort", "Personal", "StdTaetigkeiten", "Taetigkeiten",
                                             "KulturStandorte", "Lohn", "Lohneinteilung", "Wochenarbeitszeit"});

const std::string kTolvarSchema =
    SchemaOf({"BetriebEinstellungen", "KulturPhasen", "tolvar_schema.Material", "ArbeitMaterial", "Tarif", "Vantel"});

const std::string kMaterialSchema = SchemaOf({"Material", "Gefaesse"});

const std::string kTechDatenSchema = SchemaOf({"Heizmaterialien", "GWHMaterial"});

const std::string kErgebnisSchema = SchemaOf("Vergleichskulturen");

// State is reset before the root changes, so nothing a previous test left behind is read from the
// new folder.
void DataTest::SetUp() {
  ResetState();
  previousRoot_ = sys::SetDataRoot(dir_.Path());
  base::SetClock(&clock_);
}

// Undoes SetUp in the reverse order, then resets state again so the next test starts from the same
// point.
void DataTest::TearDown() {
  base::SetClock(nullptr);
  sys::SetDataRoot(previousRoot_);
  ResetState();
}

std::string DataTest::Path(std::string_view relative) const { return dir_.Join(std::string(relative)); }

// The parent folder is created first, so a path in a subfolder that does not exist yet works.
// Failures are only EXPECTed, so a null pointer can come back; an empty script leaves a file with
// no tables.
std::unique_ptr<db::Database> DataTest::Make(const std::string& path, std::string_view script) {
  sys::CreateFolder(sys::FolderOf(path));
  std::string error;
  std::unique_ptr<db::Database> database = db::Database::Create(test::WriteKeyForTests(), path, &error);
  EXPECT_NE(database, nullptr) << error;
  if (database && !script.empty()) {
    EXPECT_TRUE(database->ExecuteScript(script)) << database->LastError();
  }
  return database;
}

void DataTest::MakeGarbage(const std::string& path) {
  const ScopedFileChange aenderung;
  sys::CreateFolder(sys::FolderOf(path));
  // The stream truncates, so an existing database at `path` becomes unreadable text.
  std::ofstream(path) << "Dies ist keine Datenbank, sondern nur ein wenig Text.\n";
}

void DataTest::Insert(db::Database& database, std::string_view table,
                      const std::vector<std::pair<std::string, db::Value>>& values) {
  db::Recordset rs = database.OpenTable(table);
  ASSERT_TRUE(rs.ok()) << rs.error();
  ASSERT_TRUE(rs.AddNew());
  // An ASSERT inside this void helper returns early, so a failed column leaves the new row without
  // Update.
  for (const auto& [column, value] : values) ASSERT_TRUE(rs.SetField(column, value)) << column;
  ASSERT_TRUE(rs.Update()) << rs.error();
}

db::Recordset DataTest::FirstRow(const std::string& path, std::string_view table) {
  std::unique_ptr<db::Database> database = tolvar::test::OpenWritable(path);
  // A file that cannot be opened gives an empty Recordset, so callers reading a field from it get
  // no row.
  if (!database) return db::Recordset();
  db::Recordset rs = database->OpenTable(table);
  rs.MoveFirst();
  return rs;
}

}  // namespace tolvar::test
