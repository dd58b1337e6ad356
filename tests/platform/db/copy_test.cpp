// The engine's half of putting a database in place: a file read whole, a copy that keeps every
// table, row, rowid, index and sequence, a source read whole again in the copy only when it
// changed since its whole read, one commit over a pair, a target another connection holds left
// alone, and a pipe neither read nor written.
#include "platform/db/copy.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string_view>

#include "db_test_support.h"
#include "door/write_key.h"
#include "support/writer_runs.h"

namespace tolvar::db {
namespace {

using testing::TempDir;

// A database with gaps in its rowids, an AUTOINCREMENT sequence past its last row, an index and
// two tables without an alias of the rowid, one with an index and one without.
std::string Quelle(const TempDir& dir, const std::string& name = "quelle.db") {
  const std::string pfad = dir.File(name);
  auto db = Database::Create(test::WriteKeyForTests(), pfad);
  EXPECT_TRUE(
      db->ExecuteScript("CREATE TABLE Kulturen (Nr INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT);"
                        "CREATE TABLE Notizen (Text TEXT, Wert REAL);"
                        "CREATE INDEX NotizWert ON Notizen (Wert);"
                        "CREATE TABLE Zettel (Text TEXT);"
                        "INSERT INTO Kulturen (Nr, Name) VALUES (3, 'Cyclamen'), (7, 'Poinsettie'), (9, 'Weg');"
                        "DELETE FROM Kulturen WHERE Nr = 9;"
                        "INSERT INTO Notizen (rowid, Text, Wert) VALUES (5, 'fünf', 2.5), (2, 'zwei', 1.0);"
                        "INSERT INTO Zettel (rowid, Text) VALUES (4, 'vier'), (9, 'neun');"
                        "PRAGMA user_version = 4;"))
      << db->LastError();
  return pfad;
}

// Writes a row of Notizen through the engine, then garbles that record in the file: `bytes`
// written `vor` bytes before its text. Every page still reads.
::testing::AssertionResult Verstuemmeln(const std::string& pfad, std::streamoff vor, std::string_view bytes) {
  if (!tolvar::test::OpenWritable(pfad)->Execute("UPDATE Notizen SET Text = 'xxxxxxxxxxxxxxxx' WHERE rowid = 2"))
    return ::testing::AssertionFailure() << "the row was not written";
  std::fstream f(pfad, std::ios::binary | std::ios::in | std::ios::out);
  std::string inhalt{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
  const std::size_t at = inhalt.find("xxxxxxxxxxxxxxxx");
  if (at == std::string::npos) return ::testing::AssertionFailure() << "the record was not found";
  f.seekp(static_cast<std::streamoff>(at) - vor);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return f ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "the record was not garbled";
}

// The record's header claims a text far longer than the record holds, and nothing else of the
// record or its cell changes: only decoding the record finds it.
::testing::AssertionResult TextVerlaengern(const std::string& pfad) {
  // The serial type of the text, the byte just before the text's type of the number after it.
  return Verstuemmeln(pfad, 2, "\x7f");
}

// Schema, rows with rowids in table order, sequences and version of the database at `pfad`.
std::string Abbild(const std::string& pfad) {
  auto db = tolvar::test::OpenWritable(pfad);
  if (!db) return "keine Datenbank";
  std::string text = db->Scalar("PRAGMA user_version").text() + "\n";
  Rows schema = db->Query("SELECT type, name, sql FROM sqlite_master ORDER BY type, name");
  for (schema.MoveFirst(); !schema.Eof(); schema.MoveNext())
    text += schema.Field(0).text() + " " + schema.Field(1).text() + " " + schema.Field(2).text() + "\n";
  for (const char* tabelle : {"Kulturen", "Notizen", "Zettel", "sqlite_sequence"}) {
    Rows rs = db->Query(std::string("SELECT rowid, * FROM ") + tabelle);
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
      for (int i = 0; i < static_cast<int>(rs.ColumnNames().size()); ++i) text += rs.Field(i).text() + "|";
      text += "\n";
    }
  }
  return text;
}

TEST(ReadWhole, FindsARecordThatDoesNotDecodeAndWhatTheProgramNeverMakes) {
  TempDir dir;
  CopyError e;
  EXPECT_TRUE(ReadWhole(Quelle(dir), &e)) << e.technical;

  // A record whose header claims more bytes than it has: every page reads. The serial type of
  // the text column just before it becomes one of a far longer text.
  const std::string verstuemmelt = Quelle(dir, "verstuemmelt.db");
  ASSERT_TRUE(Verstuemmeln(verstuemmelt, 4, "\x7f\x7f\x7f"));
  EXPECT_FALSE(ReadWhole(verstuemmelt, &e));
  EXPECT_EQ(e.failure, Failure::Damaged) << e.technical;

  for (const char* fremd : {"CREATE TRIGGER t AFTER INSERT ON Notizen BEGIN DELETE FROM Kulturen; END",
                            "CREATE VIEW v AS SELECT * FROM Kulturen"}) {
    SCOPED_TRACE(fremd);
    const std::string pfad = Quelle(dir, std::string("fremd") + fremd[7] + ".db");
    ASSERT_TRUE(tolvar::test::OpenWritable(pfad)->Execute(fremd));
    EXPECT_FALSE(ReadWhole(pfad, &e));
    EXPECT_EQ(e.failure, Failure::Foreign);
    EXPECT_EQ(e.file, pfad);
  }
}

// A file another connection keeps readers from, as while it commits, is busy, not damaged.
TEST(ReadWhole, AFileAnotherConnectionKeepsReadersFromIsBusy) {
  TempDir dir;
  const std::string pfad = Quelle(dir);
  auto anderes = tolvar::test::OpenWritable(pfad);
  ASSERT_TRUE(anderes->Execute("BEGIN EXCLUSIVE"));

  CopyError e;
  EXPECT_FALSE(ReadWhole(pfad, &e));
  EXPECT_EQ(e.failure, Failure::Busy) << e.technical;
  EXPECT_EQ(e.file, pfad);
  ASSERT_TRUE(anderes->Execute("ROLLBACK"));
  EXPECT_TRUE(ReadWhole(pfad, &e)) << e.technical;
}

// A pipe is no database file: the whole read, the look at a target and the copy refuse it by its
// kind before they read or write it, where reading it would wait for a writer for ever.
TEST(CopyDatabases, APipeIsNeitherReadNorWritten) {
  TempDir dir;
  const std::string quelle = Quelle(dir);
  const std::string pipe = dir.File("pipe.db");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);

  CopyError e;
  EXPECT_FALSE(ReadWhole(pipe, &e));
  EXPECT_EQ(e.failure, Failure::Other);
  EXPECT_NE(e.technical.find("is no regular file"), std::string::npos) << e.technical;
  EXPECT_EQ(InspectTarget(pipe, &e), TargetState::Unwritable);
  EXPECT_NE(e.technical.find("is no regular file"), std::string::npos) << e.technical;
  for (const CopyJob& job : {CopyJob{quelle, pipe, false}, CopyJob{pipe, dir.File("ziel.db"), true}}) {
    SCOPED_TRACE(job.target);
    EXPECT_FALSE(CopyDatabases(test::WriteKeyForTests(), {job}, {}, &e));
    EXPECT_EQ(e.file, pipe);
    EXPECT_NE(e.technical.find("is no regular file"), std::string::npos) << e.technical;
  }
  EXPECT_TRUE(std::filesystem::is_fifo(pipe));
  EXPECT_FALSE(std::filesystem::exists(pipe + "-journal"));
}

TEST(CopyDatabases, APairIsWrittenWholeWithRowidsSequencesAndIndexesKept) {
  TempDir dir;
  const std::string quelle = Quelle(dir);
  // An existing target holding other tables, and a new one.
  const std::string alt = dir.File("alt.db");
  ASSERT_TRUE(Database::Create(test::WriteKeyForTests(), alt)
                  ->ExecuteScript("CREATE TABLE Fremd (x); INSERT INTO Fremd VALUES (1);"));
  const std::string neu = dir.File("neu.db");

  CopyError e;
  ASSERT_TRUE(CopyDatabases(test::WriteKeyForTests(), {{quelle, alt, false}, {quelle, neu, true}},
                            {{1, "Kulturen", "Name", "gestempelt"}}, &e))
      << e.technical;

  EXPECT_EQ(Abbild(alt), Abbild(quelle));
  EXPECT_EQ(tolvar::test::OpenWritable(neu)->Scalar("SELECT Name FROM Kulturen WHERE Nr = 3").text(), "gestempelt");
  EXPECT_EQ(tolvar::test::OpenWritable(neu)->Scalar("SELECT seq FROM sqlite_sequence").text(), "9");
  // A new row continues the source's sequence.
  ASSERT_TRUE(tolvar::test::OpenWritable(alt)->Execute("INSERT INTO Kulturen (Name) VALUES ('neu')"));
  EXPECT_EQ(tolvar::test::OpenWritable(alt)->Scalar("SELECT max(Nr) FROM Kulturen").text(), "10");
  EXPECT_FALSE(std::filesystem::exists(alt + "-journal"));
}

// The copy takes a source as its last whole read found it while the source shows the same
// identity, size, modification time, change counter and page count under the copy's read lock;
// a source that shows otherwise, or was never read whole, is read whole again in the copy's
// transaction and refused there when it does not read whole. The copy of the records stored as
// they stand would carry a garbled record into the target unseen.
TEST(CopyDatabases, ASourceIsReadWholeAgainOnlyWhenItChangedSinceItsWholeRead) {
  struct Fall {
    const char* name;
    bool vorherGelesen;
    // Changes the source between its whole read and the copy; empty for none.
    std::function<::testing::AssertionResult(const TempDir&, const std::string&)> aendern;
    int64_t erneutGelesen;
    bool kopiert;
  };
  const auto zeileSchreiben = [](const TempDir&, const std::string& pfad) {
    return tolvar::test::OpenWritable(pfad)->Execute("UPDATE Zettel SET Text = 'geändert' WHERE rowid = 9")
               ? ::testing::AssertionSuccess()
               : ::testing::AssertionFailure() << "the row was not written";
  };
  const Fall faelle[] = {
      {"unchanged", true, {}, 0, true},
      {"never read whole", false, {}, 1, true},
      {"a row written", true, zeileSchreiben, 1, true},
      {"a row written and its record garbled", true,
       [](const TempDir&, const std::string& pfad) { return TextVerlaengern(pfad); }, 1, false},
      {"replaced by a garbled file", true,
       [](const TempDir& dir, const std::string& pfad) {
         const std::string anderes = Quelle(dir, "anderes.db");
         if (::testing::AssertionResult r = TextVerlaengern(anderes); !r) return r;
         std::error_code ec;
         std::filesystem::rename(anderes, pfad, ec);
         return ec ? ::testing::AssertionFailure() << ec.message() : ::testing::AssertionSuccess();
       },
       1, false},
      {"in write-ahead mode", true, {}, 1, true},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    TempDir dir;
    const std::string quelle = Quelle(dir);
    if (std::string_view(f.name) == "in write-ahead mode") {
      ASSERT_TRUE(tolvar::test::OpenWritable(quelle)->Execute("PRAGMA journal_mode = WAL"));
    }
    const std::string ziel = Quelle(dir, "ziel.db");
    ASSERT_TRUE(tolvar::test::OpenWritable(ziel)->Execute("DELETE FROM Kulturen"));
    const std::string vorher = Abbild(ziel);
    CopyError e;
    if (f.vorherGelesen) {
      ASSERT_TRUE(ReadWhole(quelle, &e)) << e.technical;
    }
    if (f.aendern) {
      ASSERT_TRUE(f.aendern(dir, quelle));
    }
    const std::string erwartet = f.kopiert ? Abbild(quelle) : vorher;
    const int64_t gelesen = WholeReads();

    EXPECT_EQ(CopyDatabases(test::WriteKeyForTests(), {{quelle, ziel, false}}, {}, &e), f.kopiert) << e.technical;

    EXPECT_EQ(WholeReads() - gelesen, f.erneutGelesen);
    if (!f.kopiert) {
      EXPECT_EQ(e.failure, Failure::Damaged) << e.technical;
      EXPECT_EQ(e.file, quelle);
    }
    EXPECT_EQ(Abbild(ziel), erwartet);
  }
}

// A field asked to add its row does so only where the source's table has none, in the copy's
// commit; any other field changes the first row alone and never adds one.
TEST(CopyDatabases, AFieldAddsItsRowOnlyToATableWithoutRowsWhereAsked) {
  TempDir dir;
  const std::string voll = Quelle(dir);
  const std::string leer = Quelle(dir, "leer.db");
  ASSERT_TRUE(tolvar::test::OpenWritable(leer)->Execute("DELETE FROM Kulturen"));
  struct Fall {
    const char* name;
    const std::string& quelle;
    bool addRow;
    const char* zeilen;  // Nr|Name of the target's rows
  };
  const Fall faelle[] = {
      {"no row, asked", leer, true, "10|eingetragen"},
      {"no row, not asked", leer, false, ""},
      {"rows, asked", voll, true, "3|eingetragen 7|Poinsettie"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    const std::string ziel = dir.File(std::string("ziel ") + f.name + ".db");
    CopyError e;
    ASSERT_TRUE(CopyDatabases(test::WriteKeyForTests(), {{f.quelle, ziel, true}},
                              {{0, "Kulturen", "Name", "eingetragen", f.addRow}}, &e))
        << e.technical;
    std::string zeilen;
    Rows rs = test::OpenDatabase(ziel)->Query("SELECT Nr, Name FROM Kulturen ORDER BY Nr");
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
      zeilen += (zeilen.empty() ? "" : " ") + rs.Field(0).text() + "|" + rs.Field(1).text();
    EXPECT_EQ(zeilen, f.zeilen);
  }
}

TEST(CopyDatabases, ATargetAnotherConnectionHoldsIsNotWrittenAndKeepsItsCommit) {
  TempDir dir;
  const std::string quelle = Quelle(dir);
  const std::string erstes = Quelle(dir, "erstes.db");
  const std::string zweites = Quelle(dir, "zweites.db");
  ASSERT_TRUE(tolvar::test::OpenWritable(erstes)->Execute("DELETE FROM Kulturen"));
  const std::string vorher = Abbild(erstes);
  auto anderes = tolvar::test::OpenWritable(zweites);
  ASSERT_TRUE(anderes->Execute("BEGIN IMMEDIATE"));
  ASSERT_TRUE(anderes->Execute("UPDATE Kulturen SET Name = 'anderes Programm'"));

  CopyError e;
  EXPECT_EQ(InspectTarget(zweites, &e), TargetState::Busy);
  // The row a field adds to the first target's empty table goes with the failed commit too.
  const std::string leer = Quelle(dir, "leer.db");
  ASSERT_TRUE(tolvar::test::OpenWritable(leer)->Execute("DELETE FROM Kulturen"));
  EXPECT_FALSE(CopyDatabases(test::WriteKeyForTests(), {{leer, erstes, false}, {quelle, zweites, false}},
                             {{0, "Kulturen", "Name", "eingetragen", true}}, &e));
  EXPECT_EQ(e.failure, Failure::Busy);
  EXPECT_EQ(e.file, zweites);
  ASSERT_TRUE(anderes->Execute("COMMIT"));

  // Neither file of the pair was written; the other program's change is in its file.
  EXPECT_EQ(Abbild(erstes), vorher);
  EXPECT_EQ(tolvar::test::OpenWritable(zweites)->Scalar("SELECT Name FROM Kulturen WHERE Nr = 7").text(),
            "anderes Programm");
}

}  // namespace
}  // namespace tolvar::db
