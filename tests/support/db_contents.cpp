/*
 * Reduces a SQLite file to a short string, so tests can tell whether a database changed. Its
 * schema, user_version, application_id and every row of every table, in rowid order and with
 * storage classes, are written out as text and hashed. A missing file gives "fehlt". A file SQLite
 * cannot open or query is fingerprinted by its raw bytes instead, marked "Datei" rather than
 * "Datenbank".
 */
#include "support/db_contents.h"

#include <sqlite3.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

namespace tolvar::test {

namespace {

// The byte count and std::hash of the whole file, so equal contents give equal strings within one
// build.
std::string Bytefingerabdruck(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "fehlt";
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return "Datei " + std::to_string(bytes.size()) + ":" + std::to_string(std::hash<std::string>{}(bytes));
}

// Every row of `sql` with its columns quoted as the engine quotes them; false on failure.
bool Zeilen(sqlite3* db, const std::string& sql, std::string* text, bool mitArt = true) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) return false;
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
      // The storage class too: the text "1" is not the number 1.
      if (mitArt) *text += std::to_string(sqlite3_column_type(stmt, i));
      const unsigned char* v = sqlite3_column_text(stmt, i);
      *text += v != nullptr ? reinterpret_cast<const char*>(v) : "";
      *text += '|';
    }
    *text += '\n';
  }
  // Only a step loop that ended with SQLITE_DONE counts as success; an error part-way returns
  // false after the statement is finalized.
  sqlite3_finalize(stmt);
  return rc == SQLITE_DONE;
}

std::string Angefuehrt(const std::string& name) {
  std::string q = "\"";
  // Doubles each quote so any table name becomes a valid quoted identifier, e.g. a"b becomes
  // "a""b".
  for (char c : name) q += c == '"' ? std::string("\"\"") : std::string(1, c);
  return q + "\"";
}

}  // namespace

std::string Datenbankabbild(const std::string& path) {
  std::ifstream probe(path, std::ios::binary);
  if (!probe) return "fehlt";
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return Bytefingerabdruck(path);
  }
  std::string text;
  bool ok = Zeilen(db, "SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY type, name", &text) &&
            Zeilen(db, "PRAGMA user_version", &text) && Zeilen(db, "PRAGMA application_id", &text);
  std::vector<std::string> tabellen;
  {
    std::string namen;
    ok = ok && Zeilen(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", &namen, false);
    // With the storage class left out, each row reads "name|\n", so the loop cuts the text at each
    // "|\n".
    for (std::size_t at = 0, end; ok && (end = namen.find("|\n", at)) != std::string::npos; at = end + 2)
      tabellen.push_back(namen.substr(at, end - at));
  }
  for (const std::string& tabelle : tabellen) {
    text += "== " + tabelle + "\n";
    ok = ok && Zeilen(db, "SELECT rowid, * FROM " + Angefuehrt(tabelle) + " ORDER BY rowid", &text);
  }
  sqlite3_close(db);
  if (!ok) return Bytefingerabdruck(path);
  return "Datenbank " + std::to_string(text.size()) + ":" + std::to_string(std::hash<std::string>{}(text));
}

}  // namespace tolvar::test
