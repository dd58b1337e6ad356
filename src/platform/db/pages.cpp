// Whether a file's pages are whole: the header's promise checked against the file's size (unless
// a journal beside the file may still restore it), and every page of a file's tables and indexes
// read without decoding a row.

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/db/database.h"
#include "platform/db/database_internal.h"
#include "platform/db/statement.h"

namespace tolvar::db {

namespace {

namespace fs = std::filesystem;

// A big-endian number of `n` bytes at `at` of the header.
uint32_t BigEndian(const std::array<unsigned char, 100>& header, std::size_t at, std::size_t n) {
  uint32_t value = 0;
  for (std::size_t i = 0; i < n; ++i) value = (value << 8) | header[at + i];
  return value;
}

// The first `n` bytes of the file at `path`; fewer when it is shorter or cannot be read.
std::string Anfang(const std::string& path, std::size_t n) {
  std::string bytes(n, '\0');
  std::ifstream in(path, std::ios::binary);
  in.read(bytes.data(), static_cast<std::streamsize>(n));
  bytes.resize(in ? n : static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
  return bytes;
}

}  // namespace

namespace detail {

bool HotJournal(const std::string& path) {
  constexpr std::string_view kJournalMagic("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
  if (Anfang(path + "-journal", kJournalMagic.size()) == kJournalMagic) return true;
  constexpr std::size_t kWalHeader = 32;
  const std::string wal = Anfang(path + "-wal", kWalHeader + 1);
  return wal.size() > kWalHeader && wal.compare(0, 3, std::string_view("\x37\x7f\x06", 3)) == 0 &&
         (wal[3] == '\x82' || wal[3] == '\x83');
}

}  // namespace detail

std::string HeaderDamage(const std::string& path) {
  std::error_code ec;
  // A hot journal beside the file may hold the pages that restore it.
  if (detail::HotJournal(path)) return {};
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec || size == 0) return {};
  std::array<unsigned char, 100> header{};
  std::ifstream in(path, std::ios::binary);
  in.read(reinterpret_cast<char*>(header.data()), static_cast<std::streamsize>(header.size()));
  return detail::HeaderDamageOf(header, static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)), size);
}

namespace detail {

std::string HeaderDamageOf(const std::array<unsigned char, 100>& header, std::size_t read, std::uintmax_t size) {
  if (size == 0) return {};
  constexpr std::string_view kMagic("SQLite format 3\0", 16);
  if (read < kMagic.size() || std::string_view(reinterpret_cast<const char*>(header.data()), kMagic.size()) != kMagic)
    return {};
  if (read < header.size()) return std::string(kMalformed) + ": the file ends inside its header";
  uint32_t pageSize = BigEndian(header, 16, 2);
  if (pageSize == 1) pageSize = 65536;
  // A page size the engine does not know makes the file no database; the engine says so.
  if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0) return {};
  if (size % pageSize != 0)
    return std::string(kMalformed) + ": the file of " + std::to_string(size) + " bytes ends inside a page of " +
           std::to_string(pageSize) + " bytes";
  const uint32_t pages = BigEndian(header, 28, 4);
  const bool countValid = BigEndian(header, 92, 4) == BigEndian(header, 24, 4);
  if (countValid && static_cast<std::uintmax_t>(pages) * pageSize > size)
    return std::string(kMalformed) + ": the header promises " + std::to_string(pages) + " pages, the file holds " +
           std::to_string(size / pageSize);
  return {};
}

}  // namespace detail

std::optional<int64_t> Database::CountRows(std::string_view storedTable, std::string* error) const {
  sqlite3_stmt* stmt = Prepared("SELECT count(*) FROM " + Qualified(storedTable) + " NOT INDEXED", error);
  if (stmt == nullptr) return std::nullopt;
  const detail::ResetOnExit reset(stmt);
  if (sqlite3_step(stmt) != SQLITE_ROW) {
    *error = detail::ErrorText("read rows", db_);
    return std::nullopt;
  }
  return static_cast<int64_t>(sqlite3_column_int64(stmt, 0));
}

bool Database::CheckPages(const std::vector<std::string>& storedTables, std::string* error) const {
  const std::vector<std::string> tables = storedTables.empty() ? Tables() : storedTables;
  for (const std::string& table : tables) {
    const std::optional<int64_t> rows = CountRows(table, error);
    if (!rows) return false;
    // A partial index holds only some rows; its count proves nothing.
    std::vector<std::pair<std::string, int64_t>> indexes;  // name and root page
    {
      sqlite3_stmt* stmt =
          Prepared("SELECT l.name, m.rootpage FROM pragma_index_list(?, ?) l JOIN " + QuoteIdentifier(schema_) +
                       ".sqlite_master m ON m.name = l.name WHERE l.partial = 0 ORDER BY l.seq",
                   error);
      if (stmt == nullptr || !detail::BindAll(stmt, {Value(table), Value(schema_)}, error)) return false;
      const detail::ResetOnExit reset(stmt);
      int rc = SQLITE_ROW;
      while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        indexes.emplace_back(detail::ReadColumn(stmt, 0).text(), sqlite3_column_int64(stmt, 1));
      if (rc != SQLITE_DONE) {
        *error = detail::ErrorText("read schema", db_);
        return false;
      }
    }
    if (indexes.empty()) continue;
    // The engine counts a table's rows over its narrowest index, page by page without
    // visiting an entry; the root page its count opens tells which index that is.
    const std::string count = "SELECT count(*) FROM " + Qualified(table);
    int64_t countRoot = 0;
    {
      sqlite3_stmt* stmt = Prepared("EXPLAIN " + count, error);
      if (stmt == nullptr) return false;
      const detail::ResetOnExit reset(stmt);
      while (sqlite3_step(stmt) == SQLITE_ROW) {
        if (detail::ReadColumn(stmt, 1).text() == "OpenRead") countRoot = sqlite3_column_int64(stmt, 3);
      }
    }
    for (const auto& [index, root] : indexes) {
      // Any other index is walked entry by entry: "WHERE 1" keeps the engine from counting
      // over an index of its own choice.
      const std::string sql = root == countRoot ? count : count + " INDEXED BY " + QuoteIdentifier(index) + " WHERE 1";
      sqlite3_stmt* stmt = Prepared(sql, error);
      if (stmt == nullptr) return false;
      const detail::ResetOnExit reset(stmt);
      if (sqlite3_step(stmt) != SQLITE_ROW) {
        *error = detail::ErrorText("read index '" + index + "'", db_);
        return false;
      }
      const int64_t entries = sqlite3_column_int64(stmt, 0);
      if (entries != *rows) {
        *error = std::string(detail::kMalformed) + ": index '" + index + "' holds " + std::to_string(entries) +
                 " entries for " + std::to_string(*rows) + " rows";
        return false;
      }
    }
  }
  return true;
}

}  // namespace tolvar::db
