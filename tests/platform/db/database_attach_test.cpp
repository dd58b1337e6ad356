// Two files on one connection: one commit writes both or neither, and each database keeps to
// the tables of its own file.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "db_test_support.h"
#include "door/write_key.h"
#include "support/writer_runs.h"

namespace tolvar::db {
namespace {

using testing::TempDir;

// A database file at `path` built from `schema`.
void Anlegen(const std::string& path, const std::string& schema) {
  std::string error;
  auto db = Database::Create(test::WriteKeyForTests(), path, &error);
  ASSERT_NE(db, nullptr) << error;
  ASSERT_TRUE(db->ExecuteScript(schema)) << db->LastError();
}

// The values of column x of table `table` in the file at `path`, read on a connection of
// its own.
std::string Werte(const std::string& path, const std::string& table) {
  auto db = tolvar::test::OpenWritable(path);
  if (!db) return "<not opened>";
  return db->Scalar("SELECT group_concat(x) FROM " + QuoteIdentifier(table)).text();
}

class AttachTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Anlegen(erste, "CREATE TABLE a (x TEXT); INSERT INTO a VALUES ('1');");
    Anlegen(zweite, "CREATE TABLE b (x TEXT); INSERT INTO b VALUES ('2');");
  }

  TempDir dir;
  const std::string erste = dir.File("Betrieb.mdb");
  const std::string zweite = dir.File("Betrieb.Tolvar");
};

// Whether the rows written through both databases stay: all of them after a commit, none
// when the transaction ends without one or when either file cannot be committed because
// another connection is reading it.
TEST_F(AttachTest, OneCommitWritesBothFilesOrNeither) {
  struct Fall {
    const char* name;
    bool commit;
    int leser;  // 0 none, 1 reading the first file, 2 reading the second
    bool geschrieben;
  };
  const Fall faelle[] = {
      {"committed", true, 0, true},
      {"ended without a commit", false, 0, false},
      {"the first file busy at the commit", true, 1, false},
      {"the second file busy at the commit", true, 2, false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    std::string error;
    auto db = tolvar::test::OpenWritable(erste, &error);
    ASSERT_NE(db, nullptr) << error;
    Database* attached = db->Attach(test::WriteKeyForTests(), zweite, &error);
    ASSERT_NE(attached, nullptr) << error;
    EXPECT_EQ(attached->path(), zweite);
    // Another connection in a read transaction holds its file against any writer's commit.
    std::unique_ptr<Database> leser;
    if (f.leser != 0) {
      leser = tolvar::test::OpenWritable(f.leser == 1 ? erste : zweite, &error);
      ASSERT_NE(leser, nullptr) << error;
      ASSERT_TRUE(leser->Execute("BEGIN"));
      ASSERT_TRUE(leser->Query(f.leser == 1 ? "SELECT * FROM a" : "SELECT * FROM b").ok());
    }
    {
      Transaction tx = db->BeginTransaction(test::WriteKeyForTests());
      ASSERT_TRUE(tx.active());
      ASSERT_TRUE(db->Execute("INSERT INTO a VALUES ('neu')")) << db->LastError();
      Recordset rs = attached->OpenTable("b");
      ASSERT_TRUE(rs.ok()) << rs.error();
      ASSERT_TRUE(rs.AddNew());
      ASSERT_TRUE(rs.SetField("x", "neu"));
      ASSERT_TRUE(rs.Update()) << rs.error();
      if (f.commit) {
        EXPECT_EQ(tx.Commit(), f.geschrieben);
        if (!f.geschrieben) {
          EXPECT_NE(db->LastError().find("locked"), std::string::npos) << db->LastError();
        }
      }
    }
    if (leser) {
      ASSERT_TRUE(leser->Execute("ROLLBACK"));
    }
    leser.reset();
    db.reset();
    EXPECT_EQ(Werte(erste, "a"), f.geschrieben ? "1,neu" : "1");
    EXPECT_EQ(Werte(zweite, "b"), f.geschrieben ? "2,neu" : "2");
    EXPECT_FALSE(std::filesystem::exists(erste + "-journal"));
    EXPECT_FALSE(std::filesystem::exists(zweite + "-journal"));
    // Start the next case from the files as they were.
    if (f.geschrieben) {
      auto a = tolvar::test::OpenWritable(erste);
      auto b = tolvar::test::OpenWritable(zweite);
      ASSERT_TRUE(a->Execute("DELETE FROM a WHERE x = 'neu'"));
      ASSERT_TRUE(b->Execute("DELETE FROM b WHERE x = 'neu'"));
    }
  }
}

// A table name both files hold, or one only the other file holds, never reaches the wrong
// file: the statement is refused; the tables of the database's own file are reached by name.
TEST_F(AttachTest, EachDatabaseKeepsToTheTablesOfItsOwnFile) {
  auto erweitern = [](const std::string& path) {
    auto db = tolvar::test::OpenWritable(path);
    ASSERT_NE(db, nullptr);
    ASSERT_TRUE(db->ExecuteScript("CREATE TABLE beide (x TEXT);"));
  };
  erweitern(erste);
  erweitern(zweite);
  std::string error;
  auto db = tolvar::test::OpenWritable(erste, &error);
  ASSERT_NE(db, nullptr) << error;
  Database* attached = db->Attach(test::WriteKeyForTests(), zweite, &error);
  ASSERT_NE(attached, nullptr) << error;

  EXPECT_EQ(attached->Tables(), (std::vector<std::string>{"b", "beide"}));
  EXPECT_EQ(db->Tables(), (std::vector<std::string>{"a", "beide"}));
  EXPECT_TRUE(attached->HasTable("B"));
  EXPECT_FALSE(attached->HasTable("a"));
  EXPECT_EQ(attached->Columns("b"), (std::vector<std::string>{"x"}));

  struct Fall {
    Database* datenbank;
    const char* sql;
  };
  for (const Fall& f : {Fall{attached, "INSERT INTO beide VALUES ('falsch')"}, Fall{attached, "DELETE FROM a"},
                        Fall{db.get(), "DELETE FROM b"}, Fall{attached, "SELECT x FROM a"}}) {
    SCOPED_TRACE(f.sql);
    EXPECT_FALSE(f.datenbank->Execute(f.sql));
    EXPECT_NE(f.datenbank->LastError().find("another file"), std::string::npos) << f.datenbank->LastError();
  }
  // A table of its own file, by its own name and through a recordset.
  EXPECT_TRUE(attached->Execute("UPDATE b SET x = 'zwei'")) << attached->LastError();
  Recordset rs = attached->OpenTable("beide");
  ASSERT_TRUE(rs.ok()) << rs.error();
  ASSERT_TRUE(rs.AddNew());
  ASSERT_TRUE(rs.SetField("x", "richtig"));
  ASSERT_TRUE(rs.Update()) << rs.error();
  rs.MoveFirst();
  ASSERT_TRUE(rs.Edit());
  ASSERT_TRUE(rs.SetField("x", "geändert"));
  ASSERT_TRUE(rs.Update()) << rs.error();
  EXPECT_EQ(attached->CountRows("beide", &error), 1) << error;
  EXPECT_TRUE(attached->CheckPages({}, &error)) << error;
  db.reset();
  EXPECT_EQ(Werte(erste, "a"), "1");
  EXPECT_EQ(Werte(erste, "beide"), "");
  EXPECT_EQ(Werte(zweite, "b"), "zwei");
  EXPECT_EQ(Werte(zweite, "beide"), "geändert");
}

// What Open refuses is not attached; nor is the file of the connection itself. A file that is
// no database is refused as damage, as Open refuses it. The path is bound, so a name that reads
// as a statement is only a name.
TEST_F(AttachTest, RefusesWhatOpenRefusesAndTheFileItself) {
  static std::vector<std::string> beschaedigt;
  beschaedigt.clear();
  SetDamageReporter([](const std::string& path, const std::string&) { beschaedigt.push_back(path); });
  const std::string fehlt = dir.File("Fehlt.Tolvar");
  const std::string notiz = dir.File("Notiz.Tolvar");
  std::ofstream(notiz) << "Dies ist keine Datenbank, sondern eine Notiz mit etwas Text.\n";
  const std::string ordner = dir.File("Ordner.Tolvar");
  std::filesystem::create_directory(ordner);
  std::string error;
  auto db = tolvar::test::OpenWritable(erste, &error);
  ASSERT_NE(db, nullptr) << error;
  for (const std::string& path : {fehlt, notiz, ordner, erste, std::string()}) {
    SCOPED_TRACE(path);
    error.clear();
    EXPECT_EQ(db->Attach(test::WriteKeyForTests(), path, &error), nullptr);
    EXPECT_FALSE(error.empty());
  }
  SetDamageReporter(nullptr);
  EXPECT_EQ(beschaedigt, std::vector<std::string>{notiz});
  EXPECT_FALSE(std::filesystem::exists(fehlt)) << "attaching must not create the file";

  const std::string seltsam = dir.File("x' AS y; DETACH main; --.Tolvar");
  Anlegen(seltsam, "CREATE TABLE s (x TEXT); INSERT INTO s VALUES ('s');");
  Database* attached = db->Attach(test::WriteKeyForTests(), seltsam, &error);
  ASSERT_NE(attached, nullptr) << error;
  EXPECT_EQ(attached->Scalar("SELECT x FROM s"), Value("s"));
  EXPECT_EQ(db->Scalar("SELECT x FROM a"), Value("1"));
  EXPECT_EQ(db->Attach(test::WriteKeyForTests(), seltsam, &error), nullptr) << "a file is attached once";
  EXPECT_NE(db->Attach(test::WriteKeyForTests(), zweite, &error), nullptr) << error;
}

}  // namespace
}  // namespace tolvar::db
