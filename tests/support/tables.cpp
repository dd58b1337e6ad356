/*
 * Turns a database file into text that tests compare: the rows of a query, one table, or every
 * table. Each function opens the file through OpenWritable and returns the marker "<keine
 * Datenbank>" when that fails. Felder and Alle shape the table dumps: rows come in rowid order,
 * and each field is followed by "|".
 */
#include "support/tables.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/db/database.h"
#include "support/writer_runs.h"

namespace tolvar::test {

namespace {

// The fields of the current row, each followed by "|".
std::string Felder(const db::Rows& rs) {
  std::string text;
  // A row (1, "a") gives "1|a|".
  for (int i = 0; i < static_cast<int>(rs.ColumnNames().size()); ++i) text += rs.Field(i).text() + "|";
  return text;
}

db::Rows Alle(const db::Database& datenbank, const std::string& tabelle) {
  // The table name is quoted as an identifier before it goes into the statement.
  return datenbank.Query("SELECT * FROM " + db::QuoteIdentifier(tabelle) + " ORDER BY rowid");
}

}  // namespace

std::vector<std::string> Abfragezeilen(const std::string& pfad, const std::string& sql, std::string_view null) {
  auto datenbank = tolvar::test::OpenWritable(pfad);
  if (!datenbank) return {"<keine Datenbank>"};
  db::Rows rs = datenbank->Query(sql);
  EXPECT_TRUE(rs.ok()) << rs.error();
  std::vector<std::string> zeilen;
  for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
    std::string zeile;
    for (int i = 0; i < static_cast<int>(rs.ColumnNames().size()); ++i) {
      // The separator goes only between fields, and a NULL field shows as `null`: with null "-",
      // the row (1, NULL) gives "1|-".
      if (i > 0) zeile += "|";
      zeile += rs.Field(i).isNull() ? std::string(null) : rs.Field(i).text();
    }
    zeilen.push_back(zeile);
  }
  return zeilen;
}

std::string Tabelleninhalt(const std::string& pfad, const std::string& tabelle) {
  auto datenbank = tolvar::test::OpenWritable(pfad);
  if (!datenbank) return "<keine Datenbank>";
  db::Rows rs = Alle(*datenbank, tabelle);
  std::string text;
  // One line per row, for example "1|a|\n2|b|\n".
  for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) text += Felder(rs) + "\n";
  return text;
}

std::string Datenbankinhalt(const std::string& pfad) {
  auto datenbank = tolvar::test::OpenWritable(pfad);
  if (!datenbank) return "<keine Datenbank>";
  std::string text;
  for (const std::string& tabelle : datenbank->Tables()) {
    db::Rows rs = Alle(*datenbank, tabelle);
    // A table t with two rows gives the line "t: (1|a|) (2|b|)".
    text += tabelle + ":";
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) text += " (" + Felder(rs) + ")";
    text += "\n";
  }
  return text;
}

}  // namespace tolvar::test
