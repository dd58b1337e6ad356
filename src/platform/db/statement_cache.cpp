// The statements a database prepares once and keeps by their SQL text, each kept to the file of
// its database where several files share the connection.

#include <string>
#include <string_view>

#include "platform/db/database.h"
#include "platform/db/database_internal.h"
#include "platform/db/statement.h"

namespace tolvar::db {

namespace {

// More statements than one procedure uses on one database: beyond this the cache starts again.
constexpr std::size_t kCachedStatements = 64;

// What a statement may do, checked while it is prepared. On a connection with several files it
// reaches the tables of one file, given by its schema; the first table of another file it names
// is kept for the message. On any connection it leaves the engine's query-only mode alone: the
// layer sets it (Open, GrantWrites), and a statement that set it would let a connection not
// granted writes write.
struct StatementGuard {
  std::string_view schema;
  bool oneFile = false;
  std::string refused;
  bool setsQueryOnly = false;
};

// The engine's authorizer while a statement is prepared: a pragma that sets the query-only mode
// refuses the statement, and so, with several files, does a table read or written in another
// file than the guard's. An unqualified name reaches the first file that holds such a table,
// which need not be the file the statement was meant for. The engine's own tables and its pragma
// tables are the engine's business.
int GuardStatement(void* context, int action, const char* table, const char* value, const char* schema,
                   const char* /*trigger*/) {
  auto* guard = static_cast<StatementGuard*>(context);
  if (action == SQLITE_PRAGMA && table != nullptr && value != nullptr && detail::AsciiLower(table) == "query_only") {
    guard->setsQueryOnly = true;
    return SQLITE_DENY;
  }
  if (!guard->oneFile) return SQLITE_OK;
  if (action != SQLITE_READ && action != SQLITE_INSERT && action != SQLITE_UPDATE && action != SQLITE_DELETE)
    return SQLITE_OK;
  if (schema == nullptr || guard->schema == schema) return SQLITE_OK;
  const std::string name = detail::AsciiLower(table != nullptr ? table : "");
  if (name.starts_with("sqlite_") || name.starts_with("pragma_")) return SQLITE_OK;
  if (guard->refused.empty()) guard->refused = table != nullptr ? table : "";
  return SQLITE_DENY;
}

// Whether `sql` is a pragma: its first word, case-blind.
bool Pragma(std::string_view sql) {
  const std::size_t start = sql.find_first_not_of(" \t\r\n");
  return start != std::string_view::npos && detail::AsciiLower(sql.substr(start, 6)) == "pragma";
}

}  // namespace

sqlite3_stmt* Database::Prepared(std::string_view sql, std::string* error) const {
  const std::string key(sql);
  if (const auto it = statements_.find(key); it != statements_.end()) return it->second;
  if (statements_.size() >= kCachedStatements) {
    // Each use resets its statement when it ends; one still running stays.
    std::erase_if(statements_, [](const auto& entry) {
      if (sqlite3_stmt_busy(entry.second) != 0) return false;
      sqlite3_finalize(entry.second);
      return true;
    });
  }
  detail::Statement stmt;
  // With several files on the connection a statement keeps to the file of this database.
  const bool severalFiles = !(owner_ != nullptr ? owner_ : this)->attached_.empty();
  // A statement that sets the query-only mode names it: no identifier is spelt otherwise.
  const bool namesQueryOnly = detail::AsciiLower(sql).find("query_only") != std::string::npos;
  const bool guarded = severalFiles || namesQueryOnly;
  StatementGuard guard{.schema = schema_, .oneFile = severalFiles, .refused = {}, .setsQueryOnly = false};
  if (guarded) sqlite3_set_authorizer(db_, GuardStatement, &guard);
  const bool prepared_ok = stmt.Prepare(db_, sql, error, SQLITE_PREPARE_PERSISTENT);
  if (guarded) sqlite3_set_authorizer(db_, nullptr, nullptr);
  if (guard.setsQueryOnly) {
    *error = "prepare: the query-only mode is set by the database layer only: " + key;
    if (!WritesGranted() && detail::UngrantedWrite() != nullptr) detail::UngrantedWrite()(path_, sql);
    return nullptr;
  }
  if (!prepared_ok) {
    if (!guard.refused.empty())
      *error = "prepare: table '" + guard.refused + "' is not in '" + path_ + "' but in another file of the connection";
    return nullptr;
  }
  // A statement that would change a file runs only on a connection granted writes; the engine's
  // query-only mode would refuse it when it steps, this names it before. A pragma is left to the
  // engine: it counts many a pragma that only reads ("PRAGMA journal_mode") as not read-only.
  if (!WritesGranted() && sqlite3_stmt_readonly(stmt.get()) == 0 && !Pragma(sql)) {
    *error = "prepare: a statement that writes, on a connection not granted writes: " + key;
    if (detail::UngrantedWrite() != nullptr) detail::UngrantedWrite()(path_, sql);
    return nullptr;
  }
  sqlite3_stmt* prepared = stmt.Release();
  statements_.emplace(key, prepared);
  return prepared;
}

}  // namespace tolvar::db
