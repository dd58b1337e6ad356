// Recordsets: table order, editing by rowid, conversions at the storage layer, unknown columns.

#include <functional>
#include <type_traits>
#include <utility>

#include "db_test_support.h"
#include "support/unknown_columns.h"

namespace tolvar::db {
namespace {

using testing::DbTest;

// Rewinds to the first row and collects the text of `column` for each row until Eof. The argument
// is taken by value, so the moves act on the Rows parameter the caller's object was converted to.
std::vector<std::string> Names(Rows rs, const char* column = "Name") {
  std::vector<std::string> names;
  for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) names.push_back(rs[column].text());
  return names;
}

class RecordsetTest : public DbTest {
 protected:
  // Rows get rowids 1 to 4 in this order. B and C share Nr 5 for the filter test, D has a Null
  // Preis, and Roh has no declared type, so it keeps whatever storage class it is given.
  void SetUp() override {
    CreateDb(
        "CREATE TABLE Kultur (Name TEXT, Nr INTEGER, Preis REAL, Notiz TEXT, Roh);"
        "INSERT INTO Kultur (Name, Nr, Preis) VALUES"
        " ('A', 1, 1.5), ('B', 5, 2.0), ('C', 5, 3.0), ('D', 2, NULL)");
  }
};

// One write case: the value passed to SetField, the value expected back from both the recordset
// and plain SQL, and its text form.
struct Conversion {
  const char* column;
  Value written;
  Value stored;
  const char* text;  // the stored value read as text
};

TEST_F(RecordsetTest, ConvertsBetweenGermanTextAndNumbersOnWrite) {
  // German comma text becomes REAL in Preis, for example " -0,25 " is trimmed to -0.25. Empty text
  // and Null both store Null in a numeric column, while Notiz keeps empty text as text. True is
  // stored as -1, numbers written to Notiz become comma text, and Roh stores its input unchanged.
  const std::vector<Conversion> cases = {
      {"Preis", Value("12,5"), Value(12.5), "12,5"},
      {"Preis", Value(" -0,25 "), Value(-0.25), "-0,25"},
      {"Preis", Value("7"), Value(7.0), "7"},
      {"Preis", Value(""), Value(), ""},
      {"Preis", Value(), Value(), ""},
      {"Preis", Value(3), Value(3.0), "3"},
      {"Nr", Value("60010"), Value(60010), "60010"},
      {"Nr", Value("2,5"), Value(2.5), "2,5"},
      {"Nr", Value::Bool(true), Value(-1), "-1"},
      {"Notiz", Value(2.5), Value("2,5"), "2,5"},
      {"Notiz", Value(0.14118), Value("0,14118"), "0,14118"},
      {"Notiz", Value(int64_t{42}), Value("42"), "42"},
      {"Notiz", Value("12.5"), Value("12.5"), "12.5"},
      {"Notiz", Value(""), Value(""), ""},
      {"Notiz", Value(), Value(), ""},
      {"Roh", Value("12,5"), Value("12,5"), "12,5"},  // an untyped column takes what it gets
      {"Roh", Value(2.5), Value(2.5), "2,5"},
  };
  // Each case overwrites row 1, the current row after OpenTable, and then appends a row, so the
  // edit and add paths both get checked.
  for (const Conversion& c : cases) {
    SCOPED_TRACE(std::string(c.column) + " <- '" + c.written.text() + "'");
    Recordset rs = db_->OpenTable("Kultur");
    ASSERT_TRUE(rs.Edit());
    ASSERT_TRUE(rs.SetField(c.column, c.written));
    ASSERT_TRUE(rs.Update()) << rs.error();
    // After Update the current row must show the stored value, for example 12.5 rather than the
    // written "12,5".
    EXPECT_EQ(rs[c.column], c.stored) << "recordset shows the row as stored";
    // Reads the row again through SQL, without going through the recordset.
    EXPECT_EQ(db_->Scalar("SELECT " + QuoteIdentifier(c.column) + " FROM Kultur WHERE rowid=1"), c.stored);
    EXPECT_EQ(rs[c.column].text(), c.text);

    // The same through a new row.
    ASSERT_TRUE(rs.AddNew());
    ASSERT_TRUE(rs.SetField(c.column, c.written));
    ASSERT_TRUE(rs.Update()) << rs.error();
    EXPECT_EQ(db_->Scalar("SELECT " + QuoteIdentifier(c.column) + " FROM Kultur WHERE rowid=?",
                          {Value(db_->LastInsertRowId())}),
              c.stored);
    // Removes the appended row so that every case starts from the original four rows.
    ASSERT_TRUE(db_->Execute("DELETE FROM Kultur WHERE rowid > 4"));
  }
}

// Each string is rejected as a whole number: "1.5" uses a point where a comma is expected, and
// "12,5 kg" has trailing text. The failed Update must also drop the valid Name change made in the
// same edit.
TEST_F(RecordsetTest, TextThatIsNoNumberWritesNothing) {
  for (const char* bad : {"abc", "1.5", "1,2,3", "12,5 kg"}) {
    SCOPED_TRACE(bad);
    Recordset rs = db_->OpenTable("Kultur");
    ASSERT_TRUE(rs.Edit());
    ASSERT_TRUE(rs.SetField("Name", "geändert"));
    ASSERT_TRUE(rs.SetField("Preis", bad));
    EXPECT_FALSE(rs.Update());
    EXPECT_FALSE(rs.ok());
    // Both the recordset's error and the database's last error are set, and the former quotes the
    // rejected text.
    EXPECT_NE(rs.error().find(bad), std::string::npos) << rs.error();
    EXPECT_FALSE(db_->LastError().empty());
    // CancelUpdate returns the fields to the stored row.
    rs.CancelUpdate();
    EXPECT_EQ(rs["Name"], Value("A"));
    EXPECT_EQ(rs["Preis"], Value(1.5));

    ASSERT_TRUE(rs.AddNew());
    ASSERT_TRUE(rs.SetField("Name", "neu"));
    ASSERT_TRUE(rs.SetField("Nr", bad));
    EXPECT_FALSE(rs.Update());
    rs.CancelUpdate();
    // A failed AddNew leaves the count at 4.
    EXPECT_EQ(rs.RecordCount(), 4);
  }
  // Nothing was written by any attempt. SQLite prints the stored REALs as 1.5, 2.0 and 3.0.
  EXPECT_EQ(db_->Scalar("SELECT group_concat(Name || '=' || ifnull(Preis, '-'), ';') FROM Kultur"),
            Value("A=1.5;B=2.0;C=3.0;D=-"));
}

TEST_F(RecordsetTest, EditsFirstRowWithNumberOnly) {
  // A lower-case table name and a bound filter. Nr=5 matches B (rowid 2) and C (rowid 3), so the
  // recordset starts on rowid 2.
  Recordset rs = db_->OpenTable("kultur", QuoteIdentifier("Nr") + "=?", {Value(5)});
  ASSERT_TRUE(rs.ok()) << rs.error();
  ASSERT_EQ(rs.RecordCount(), 2);
  EXPECT_EQ(rs.RowId(), 2);
  ASSERT_TRUE(rs.Edit());
  ASSERT_TRUE(rs.SetField("notiz", "erste"));
  // Moving while editing does not redirect the write.
  rs.MoveNext();
  ASSERT_TRUE(rs.Update()) << rs.error();
  EXPECT_EQ(db_->Scalar("SELECT group_concat(ifnull(Notiz, '-')) FROM Kultur"), Value("-,erste,-,-"));
}

TEST_F(RecordsetTest, KeepsTableOrderThroughDeleteAndAppend) {
  Recordset rs = db_->OpenTable("Kultur");
  EXPECT_EQ(Names(rs), (std::vector<std::string>{"A", "B", "C", "D"}));
  // Positions are zero-based, so 1 is B.
  rs.MoveTo(1);
  ASSERT_TRUE(rs.Delete());
  EXPECT_EQ(rs["Name"], Value("C")) << "the position points at the following row";
  ASSERT_TRUE(rs.AddNew());
  ASSERT_TRUE(rs.SetField("Name", "B"));
  ASSERT_TRUE(rs.SetField("Nr", 5));
  // The new row goes to the end of the recordset's order and gets rowid 5, which is the largest
  // rowid (4) plus 1, even though rowid 2 is now free.
  ASSERT_TRUE(rs.Update());
  EXPECT_EQ(rs["Name"], Value("C")) << "adding keeps the position";
  EXPECT_EQ(Names(rs), (std::vector<std::string>{"A", "C", "D", "B"}));
  rs.MoveLast();
  EXPECT_EQ(rs.RowId(), 5);

  // Deleting the last row leaves the recordset at its end.
  ASSERT_TRUE(rs.Delete());
  EXPECT_TRUE(rs.Eof());
  // At Eof there is no row to delete.
  EXPECT_FALSE(rs.Delete());
  ASSERT_TRUE(rs.AddNew());
  ASSERT_TRUE(rs.SetField("Name", "E"));
  ASSERT_TRUE(rs.Update());
  EXPECT_TRUE(rs.Eof()) << "a recordset past its end stays there";

  // After the delete, the largest rowid is 4 again, so E also got rowid 5 and follows D on disk.
  Reopen();
  EXPECT_EQ(Names(db_->OpenTable("Kultur")), (std::vector<std::string>{"A", "C", "D", "E"}));
  // An explicit order keeps table order among equals.
  EXPECT_EQ(Names(db_->OpenTable("Kultur", "", {}, "Nr DESC")), (std::vector<std::string>{"C", "D", "A", "E"}));
}

// Sorting the rows read gives exactly the database's own ORDER BY, ties in table order.
TEST_F(RecordsetTest, SortByOrdersAsTheDatabaseOrders) {
  // Mixes Null, integer, real and text values in Roh, including integer and real pairs that
  // compare equal or nearly equal, and text that differs only in letter case or starts with a
  // non-ASCII letter.
  ASSERT_TRUE(db_->Execute(
      "INSERT INTO Kultur (Name, Roh) VALUES ('E', 10), ('F', '10'), ('G', 'abc'), ('H', NULL), ('I', 2.5),"
      " ('J', -3), ('K', 2), ('L', 'Abc'), ('M', 2.0), ('N', ''), ('O', 9007199254740993), ('P', 9007199254740992.0),"
      " ('Q', 'Äpfel'), ('R', 'Zwiebel')"));
  Recordset rs = db_->OpenTable("Kultur");
  // The column name is matched regardless of case. The result must match SQLite's ORDER BY on Roh.
  ASSERT_TRUE(rs.SortBy("roh"));
  EXPECT_EQ(Names(rs), Names(db_->OpenTable("Kultur", "", {}, "Roh")));
  // A to D and H have a Null Roh, and Nulls sort first, so A leads by table order.
  EXPECT_EQ(Names(rs).front(), "A");  // Null first, in table order
  ASSERT_TRUE(rs.SortBy("Name"));
  EXPECT_EQ(Names(rs).front(), "A");
  // An unknown column makes SortBy fail.
  EXPECT_FALSE(rs.SortBy("Fehlt"));
}

// What a read-only view gives cannot write: the rows of a query, and of a table opened on a
// const Database, have no edits, and a copy of them is no Recordset; the view has no Execute.
template <typename T>
concept Edits = requires(T t) {
  // True if T accepts any one of the editing calls.
  t.Edit();
}
|| requires(T t) { t.AddNew(); }
|| requires(T t) { t.Delete(); }
|| requires(T t) { t.SetField("Name", Value()); }
|| requires(T t) { t.Update(); };
template <typename D>
concept Executes = requires(D& d) {
  d.Execute("DELETE FROM Kultur");
}
|| requires(D& d) { d.ExecuteScript(""); };
// These are compile-time checks: only Recordset can edit, Rows cannot become one, and a const
// Database gives Rows with no Execute.
static_assert(Edits<Recordset>);
static_assert(!Edits<Rows>);
static_assert(!std::is_convertible_v<Rows, Recordset>);
static_assert(std::is_same_v<decltype(std::declval<const Database&>().OpenTable("Kultur")), Rows>);
static_assert(std::is_same_v<decltype(std::declval<const Database&>().OpenTable("Kultur", "", {})), Rows>);
static_assert(std::is_same_v<decltype(std::declval<Database&>().Query("SELECT 1")), Rows>);
static_assert(Executes<Database>);
static_assert(!Executes<const Database>);

TEST_F(RecordsetTest, RefusesEditsItCannotMake) {
  Rows query = db_->Query("SELECT Name FROM Kultur ORDER BY Name DESC");
  ASSERT_TRUE(query.ok());
  EXPECT_EQ(Names(query), (std::vector<std::string>{"D", "C", "B", "A"}));
  // Query rows have no rowid, so RowId reports -1.
  EXPECT_EQ(query.RowId(), -1);

  Recordset rs = db_->OpenTable("Kultur");
  // SetField needs Edit or AddNew first.
  EXPECT_FALSE(rs.SetField("Name", "X")) << "not editing";
  EXPECT_FALSE(rs.Update());
  ASSERT_TRUE(rs.Edit());
  // An unknown column is refused, but the edit stays open for the write below.
  EXPECT_FALSE(rs.SetField("Fehlt", "X"));
  // The row vanished behind the recordset's back: the update must not report success.
  ASSERT_TRUE(db_->Execute("DELETE FROM Kultur WHERE rowid=1"));
  ASSERT_TRUE(rs.SetField("Name", "X"));
  // Updating rowid 1 now matches no row, so Update must fail rather than insert it again.
  EXPECT_FALSE(rs.Update());
  EXPECT_EQ(db_->Scalar("SELECT count(*) FROM Kultur"), Value(3));

  rs.CancelUpdate();
  rs.MoveLast();
  // MoveLast followed by MoveNext lands on Eof, where reads give Null and Edit fails.
  rs.MoveNext();
  EXPECT_TRUE(rs.Eof());
  EXPECT_FALSE(rs.Edit()) << "no current row";
  EXPECT_TRUE(rs["Name"].isNull());
  EXPECT_TRUE(rs.Field(99).isNull());
}

TEST_F(RecordsetTest, ReadsStorageClassesAndShowsEditBuffer) {
  // The bound values show SQLite affinity: text "7" becomes integer 7 in the INTEGER column Nr,
  // and integer 2 becomes 2.0 in the REAL column Preis.
  ASSERT_TRUE(db_->Execute("INSERT INTO Kultur (Name, Nr, Preis, Roh) VALUES (?, ?, ?, ?)",
                           {Value("E"), Value("7"), Value(int64_t{2}), Value("x")}));
  Recordset rs = db_->OpenTable("Kultur");
  rs.MoveLast();
  EXPECT_EQ(rs["Nr"], Value(7)) << "INTEGER affinity stores numeric text as integer";
  EXPECT_EQ(rs["Preis"], Value(2.0));
  EXPECT_EQ(rs["Roh"], Value("x"));
  EXPECT_TRUE(rs["Notiz"].isNull());
  // Names come in declaration order. ColumnIndex ignores letter case and is zero-based.
  EXPECT_EQ(rs.ColumnNames(), (std::vector<std::string>{"Name", "Nr", "Preis", "Notiz", "Roh"}));
  EXPECT_EQ(rs.ColumnIndex("PREIS"), 2);

  ASSERT_TRUE(rs.Edit());
  ASSERT_TRUE(rs.SetField("Name", "F"));
  // While editing, reads show the edit buffer rather than the stored row.
  EXPECT_EQ(rs["Name"], Value("F"));
  rs.CancelUpdate();
  EXPECT_EQ(rs["Name"], Value("E"));
  ASSERT_TRUE(rs.AddNew());
  // The AddNew buffer starts with all fields Null.
  EXPECT_TRUE(rs["Name"].isNull());
  rs.CancelUpdate();
  EXPECT_EQ(rs.RecordCount(), 5);
  EXPECT_EQ(db_->Scalar("SELECT count(*) FROM Kultur"), Value(5));
}

// A field asked for by a name the rows have no column of reads Null and is told to the
// handler with the table, or the statement of a query; a column the rows have, in any case of
// letters, a probe by HasColumn and a field by index tell nothing, nor does a recordset that
// never learnt its columns (its error says why).
TEST_F(RecordsetTest, TheHandlerHearsOfAnUnknownColumnAndNotOfAKnownOne) {
  using test::UnknownColumn;
  // No row matches, because the largest Nr is 5.
  constexpr const char* kAbfrage = "SELECT Name, Nr FROM Kultur WHERE Nr > 9";  // no row
  // Each case holds a label, how to open the rows, the column to ask for, the reports it should
  // trigger, whether to read during Edit, and whether the open should succeed.
  struct Fall {
    const char* was;
    std::function<Rows(Database&)> oeffnen;  // a table edited: opened as an editable Recordset
    const char* spalte;
    std::vector<UnknownColumn> gehoert;
    bool bearbeiten = false;
    bool offen = true;  // the recordset learnt its columns
  };
  const auto tabelle = [](Database& d) { return d.OpenTable("Kultur"); };
  const auto abfrage = [=](Database& d) { return d.Query(kAbfrage); };
  const std::vector<Fall> faelle = {
      {"a column of the table", tabelle, "Preis", {}},
      {"a column of the table in other letters", tabelle, "pREIS", {}},
      {"a column of the table while editing", tabelle, "Name", {}, true},
      {"a misspelt column", tabelle, "Pries", {{"Kultur", "Pries"}}},
      {"a misspelt column while editing", tabelle, "Nmae", {{"Kultur", "Nmae"}}, true},
      {"a column of the query, no row", abfrage, "Nr", {}},
      {"a column of the table the query leaves out", abfrage, "Preis", {{kAbfrage, "Preis"}}},
      {"a table that does not exist", [](Database& d) { return d.OpenTable("Fehlt"); }, "Name", {}, false, false},
      {"a statement that does not prepare",
       [](Database& d) { return d.Query("SELECT Fehlt FROM Kultur"); },
       "Fehlt",
       {},
       false,
       false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    // Collects in `heard` the unknown-column reports made while it is in scope.
    test::ScopedUnknownColumns unbekannt;
    Recordset bearbeitet;
    Rows gelesen;
    // Editing cases always open Kultur as a Recordset, because only a Recordset has Edit.
    // `oeffnen` is not used for them.
    if (f.bearbeiten) {
      bearbeitet = db_->OpenTable("Kultur");
      ASSERT_TRUE(bearbeitet.Edit());
    } else {
      gelesen = f.oeffnen(*db_);
    }
    // Both branches are read through const Rows&, so every case uses the same lookup path.
    const Rows& rs = f.bearbeiten ? bearbeitet : gelesen;
    const Value& wert = rs[f.spalte];
    EXPECT_EQ(unbekannt.heard, f.gehoert);
    if (!f.gehoert.empty()) {
      EXPECT_TRUE(wert.isNull());
    }
    // The lookup never changes ok(). Only a failed open clears it.
    EXPECT_EQ(rs.ok(), f.offen) << "an unknown column leaves the recordset as it was";
    // Clears the reports so the probes below must add none.
    unbekannt.heard.clear();
    // HasColumn is true only for a column the rows have on a recordset that opened.
    EXPECT_EQ(rs.HasColumn(f.spalte), f.gehoert.empty() && f.offen);
    EXPECT_TRUE(rs.Field(-1).isNull());
    EXPECT_TRUE(rs.Field(99).isNull());
    EXPECT_TRUE(unbekannt.heard.empty());
  }
}

}  // namespace
}  // namespace tolvar::db
