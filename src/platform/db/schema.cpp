// A database's tables and their columns, read from its schema; a table found by its name in
// any ASCII case.

#include "platform/db/database.h"
#include "platform/db/statement.h"

namespace tolvar::db {

// Reads names from schema_'s sqlite_master in rowid order; if preparing fails, the error is
// dropped and the list is empty. ResetOnExit resets the statement on every return, since Prepared
// hands out one cached statement for the same SQL text.
std::vector<std::string> Database::Tables() const {
  std::vector<std::string> names;
  std::string error;
  sqlite3_stmt* stmt = Prepared(
      "SELECT name FROM " + QuoteIdentifier(schema_) + ".sqlite_master WHERE type='table' ORDER BY rowid", &error);
  if (stmt == nullptr) return names;
  const detail::ResetOnExit reset(stmt);
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    std::string name = detail::ReadColumn(stmt, 0).text();
    // SQLite's own tables (sqlite_sequence) are no tables of the system.
    if (detail::AsciiLower(name).starts_with("sqlite_")) continue;
    names.push_back(std::move(name));
  }
  return names;
}

// Returns the first table whose name equals `name` ignoring ASCII case, in its stored spelling:
// "kunden" finds "Kunden". Moving out of the loop variable is fine because the vector is a
// temporary.
std::optional<std::string> Database::TableName(std::string_view name) const {
  for (std::string& table : Tables()) {
    if (base::AsciiEqualsNoCase(table, name)) return std::move(table);
  }
  return std::nullopt;
}

bool Database::HasTable(std::string_view name) const { return TableName(name).has_value(); }

// Appends, without clearing, column 1 (name) and, when `types` is given, column 2 (declared type)
// of each table_info row. A step that ends other than with SQLITE_DONE sets `error` and returns
// false.
bool Database::ReadTableInfo(const std::string& table, std::vector<std::string>* names, std::vector<std::string>* types,
                             std::string* error) const {
  sqlite3_stmt* stmt =
      Prepared("PRAGMA " + QuoteIdentifier(schema_) + ".table_info(" + QuoteIdentifier(table) + ")", error);
  if (stmt == nullptr) return false;
  const detail::ResetOnExit reset(stmt);
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    names->push_back(detail::ReadColumn(stmt, 1).text());
    if (types != nullptr) types->push_back(detail::ReadColumn(stmt, 2).text());
  }
  if (rc != SQLITE_DONE) {
    *error = detail::ErrorText("table_info", db_);
    return false;
  }
  return true;
}

// Uses `storedTable` as spelled, with no case-blind lookup, and leaves `names` empty on failure.
bool Database::ReadColumns(std::string_view storedTable, std::vector<std::string>* names, std::string* error) const {
  names->clear();
  if (ReadTableInfo(std::string(storedTable), names, nullptr, error)) return true;
  names->clear();
  return false;
}

std::vector<std::string> Database::Columns(std::string_view table) const {
  std::vector<std::string> names;
  const std::optional<std::string> stored = TableName(table);
  std::string error;
  if (stored) ReadTableInfo(*stored, &names, nullptr, &error);
  return names;
}

}  // namespace tolvar::db
