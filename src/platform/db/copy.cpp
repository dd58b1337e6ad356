// Databases read whole and copied through the engine, under its locks and in one transaction.

#include "platform/db/copy.h"

#include <sqlite3.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/db/database_internal.h"
#include "platform/db/statement.h"

namespace tolvar::db {

namespace {

// The short wait for another connection's lock: a save of the other program ends in it, a
// transaction left open does not.
constexpr int kShortWaitMs = 1000;

// The failure an engine result stands for; `system` is the error number of the last call to
// the system.
Failure FailureOf(int rc, int system) {
  switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return Failure::Busy;
    case SQLITE_FULL:
      return Failure::Full;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return Failure::ReadOnly;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return Failure::Damaged;
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
      if (system == ENOSPC || system == EDQUOT) return Failure::Full;
      if (system == EACCES || system == EROFS || system == EPERM) return Failure::ReadOnly;
      return (rc & 0xff) == SQLITE_IOERR ? Failure::Damaged : Failure::Other;
    default:
      return Failure::Other;
  }
}

bool Fail(CopyError* error, Failure failure, const std::string& file, std::string technical) {
  if (error != nullptr) *error = CopyError{failure, file, std::move(technical)};
  return false;
}

// A connection of its own, closed when it ends.
class Connection {
 public:
  Connection() = default;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() { Close(); }

  // Opens `path` for writing where the file allows it (so a hot journal beside it can be
  // played back), reading otherwise; `create` makes a missing file. The engine's settings for
  // a file of unknown origin hold for everything the connection reads.
  bool Open(const std::string& path, bool create, CopyError* error) {
    int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    int rc = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
      const int system = db_ != nullptr ? sqlite3_system_errno(db_) : 0;
      std::string text = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
      Close();
      return Fail(error, FailureOf(rc, system), path, "open '" + path + "': " + text);
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kShortWaitMs);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    return true;
  }
  void Close() {
    if (db_ == nullptr) return;
    while (sqlite3_stmt* stmt = sqlite3_next_stmt(db_, nullptr)) sqlite3_finalize(stmt);
    sqlite3_close(db_);
    db_ = nullptr;
  }
  sqlite3* get() const { return db_; }
  // Hands the open connection to the caller, who closes it.
  sqlite3* Release() { return std::exchange(db_, nullptr); }

  // The failure of the last call, with `file` as the file that failed.
  bool Failed(CopyError* error, const std::string& file, std::string_view operation) const {
    return Fail(error, FailureOf(sqlite3_extended_errcode(db_), sqlite3_system_errno(db_)), file,
                detail::ErrorText(operation, db_));
  }

  // Runs `sql` to its end, each row handed to `row` (may be empty).
  template <typename Row>
  bool Run(std::string_view sql, const std::vector<Value>& params, Row&& row, std::string* error) {
    detail::Statement stmt;
    if (!stmt.Prepare(db_, sql, error) || !stmt.Bind(params, error)) return false;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) row(stmt.get());
    if (rc != SQLITE_DONE) {
      *error = detail::ErrorText("step", db_);
      return false;
    }
    return true;
  }
  bool Run(std::string_view sql, const std::vector<Value>& params = {}) {
    std::string ignored;
    return Run(
        sql, params, [](sqlite3_stmt*) {}, &ignored);
  }

 private:
  sqlite3* db_ = nullptr;
};

std::string Text(sqlite3_stmt* stmt, int column) { return detail::ReadColumn(stmt, column).text(); }

// `sql` of the schema table, the name of what it creates qualified with `schema`. Only the
// statements the program makes are taken: a table or an index.
std::optional<std::string> Qualify(const std::string& sql, const std::string& schema) {
  for (std::string_view prefix : {"CREATE TABLE ", "CREATE INDEX ", "CREATE UNIQUE INDEX "}) {
    if (sql.compare(0, prefix.size(), prefix) != 0) continue;
    std::size_t at = prefix.size();
    constexpr std::string_view kIfNotExists = "IF NOT EXISTS ";
    if (detail::AsciiLower(sql.substr(at, kIfNotExists.size())) == detail::AsciiLower(kIfNotExists))
      at += kIfNotExists.size();
    return sql.substr(0, at) + QuoteIdentifier(schema) + "." + sql.substr(at);
  }
  return std::nullopt;
}

}  // namespace

void KillPoint(std::string_view step) {
  static const char* const at = std::getenv("TOLVAR_HALT_BEI");
  if (at != nullptr && step == at) std::raise(SIGKILL);
}

bool ReadWhole(const std::string& path, CopyError* error) {
  Connection c;
  if (!c.Open(path, false, error)) return false;
  std::string why;
  // The schema first: what the program never makes is refused before a row is read.
  std::string foreign;
  if (!c.Run(
          "SELECT type, name FROM sqlite_master WHERE type IN ('trigger', 'view') OR (type = 'table' AND "
          "sql LIKE 'CREATE VIRTUAL TABLE%')",
          {},
          [&foreign](sqlite3_stmt* s) {
            if (foreign.empty()) foreign = Text(s, 0) + " '" + Text(s, 1) + "'";
          },
          &why))
    return c.Failed(error, path, "read '" + path + "'");
  if (!foreign.empty())
    return Fail(error, Failure::Foreign, path, "'" + path + "' holds " + foreign + ", which the program never makes");
  if (std::string damage = HeaderDamage(path); !damage.empty())
    return Fail(error, Failure::Damaged, path, "read '" + path + "': " + damage);
  // Every page of every tree and of the free list.
  std::string found;
  if (!c.Run(
          "PRAGMA quick_check(1)", {}, [&found](sqlite3_stmt* s) { found = Text(s, 0); }, &why))
    return c.Failed(error, path, "read '" + path + "'");
  if (found != "ok") return Fail(error, Failure::Damaged, path, std::string(detail::kMalformed) + ": " + found);
  // Every record: stepping a row decodes each column it gives.
  std::vector<std::string> tables;
  if (!c.Run(
          "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid", {},
          [&tables](sqlite3_stmt* s) { tables.push_back(Text(s, 0)); }, &why))
    return c.Failed(error, path, "read '" + path + "'");
  for (const std::string& table : tables) {
    if (!c.Run(
            "SELECT * FROM " + QuoteIdentifier(table), {}, [](sqlite3_stmt*) {}, &why))
      return c.Failed(error, path, "read table '" + table + "' of '" + path + "'");
  }
  return true;
}

TargetState InspectTarget(const std::string& path, CopyError* error) {
  Connection c;
  if (!c.Open(path, false, error)) {
    return error != nullptr && error->failure == Failure::Damaged ? TargetState::Damaged : TargetState::Unwritable;
  }
  // The write lock: taking it plays back a hot journal beside the file.
  if (!c.Run("BEGIN IMMEDIATE")) {
    c.Failed(error, path, "lock '" + path + "'");
    if (error == nullptr) return TargetState::Unwritable;
    if (error->failure == Failure::Busy) return TargetState::Busy;
    if (error->failure == Failure::Damaged) return TargetState::Damaged;
    return TargetState::Unwritable;
  }
  std::string found;
  std::string why;
  const bool read = c.Run(
      "PRAGMA quick_check(1)", {}, [&found](sqlite3_stmt* s) { found = Text(s, 0); }, &why);
  c.Run("ROLLBACK");
  if (read && found == "ok" && HeaderDamage(path).empty()) return TargetState::Sound;
  Fail(error, Failure::Damaged, path, std::string(detail::kMalformed) + ": " + (read ? found : why));
  return TargetState::Damaged;
}

namespace {

// Copies the database of schema `from` into schema `to` on `c`, inside the running
// transaction. `created`: `to` is a new file that takes the source's page size.
bool CopyOne(Connection& c, const std::string& from, const std::string& to, bool created, const CopyJob& job,
             CopyError* error) {
  const std::string f = QuoteIdentifier(from);
  const std::string t = QuoteIdentifier(to);
  std::string why;
  auto writeFailed = [&](std::string_view what) { return c.Failed(error, job.target, what); };
  auto readFailed = [&](std::string_view what) { return c.Failed(error, job.source, what); };

  struct Entry {
    std::string type, name, sql;
  };
  std::vector<Entry> source;
  if (!c.Run(
          "SELECT type, name, sql FROM " + f + ".sqlite_master ORDER BY rowid", {},
          [&source](sqlite3_stmt* s) {
            source.push_back({Text(s, 0), Text(s, 1), Text(s, 2)});
          },
          &why))
    return readFailed("read schema");
  if (created) {
    int64_t pageSize = 0;
    c.Run(
        "PRAGMA " + f + ".page_size", {}, [&pageSize](sqlite3_stmt* s) { pageSize = sqlite3_column_int64(s, 0); },
        &why);
    if (pageSize > 0) c.Run("PRAGMA " + t + ".page_size = " + std::to_string(pageSize));
  } else {
    // What the target held goes: its triggers, views and indexes, then its tables.
    std::vector<Entry> old;
    if (!c.Run(
            "SELECT type, name, sql FROM " + t + ".sqlite_master ORDER BY type = 'table', rowid", {},
            [&old](sqlite3_stmt* s) {
              old.push_back({Text(s, 0), Text(s, 1), Text(s, 2)});
            },
            &why))
      return writeFailed("read schema");
    for (const Entry& e : old) {
      if (detail::AsciiLower(e.name).starts_with("sqlite_") || (e.type == "index" && e.sql.empty())) continue;
      std::string kind = e.type == "table"   ? "TABLE"
                         : e.type == "index" ? "INDEX"
                         : e.type == "view"  ? "VIEW"
                                             : "TRIGGER";
      if (!c.Run("DROP " + kind + " IF EXISTS " + t + "." + QuoteIdentifier(e.name)))
        return writeFailed("drop '" + e.name + "'");
    }
  }
  bool sequences = false;
  for (const Entry& e : source) {
    if (e.type != "table") continue;
    if (detail::AsciiLower(e.name).starts_with("sqlite_")) {
      sequences = sequences || detail::AsciiLower(e.name) == "sqlite_sequence";
      continue;
    }
    const std::optional<std::string> create = Qualify(e.sql, to);
    if (!create) return Fail(error, Failure::Foreign, job.source, "table '" + e.name + "' is no table of the program");
    if (!c.Run(*create)) return writeFailed("create table '" + e.name + "'");
    std::string columns;
    if (!c.Run(
            "SELECT name FROM pragma_table_info(?, ?) ORDER BY cid", {Value(e.name), Value(from)},
            [&columns](sqlite3_stmt* s) { columns += ", " + QuoteIdentifier(Text(s, 0)); }, &why))
      return readFailed("read columns of '" + e.name + "'");
    const std::string table = QuoteIdentifier(e.name);
    // Each row keeps its rowid, and the rows come in table order.
    detail::Statement probe;
    const bool rowid = probe.Prepare(c.get(), "SELECT rowid FROM " + f + "." + table + " LIMIT 0", &why);
    probe.Finalize();
    const std::string keep = rowid ? "rowid" + columns : columns.substr(2);
    if (!c.Run("INSERT INTO " + t + "." + table + "(" + keep + ") SELECT " + keep + " FROM " + f + "." + table +
               (rowid ? " ORDER BY rowid" : ""))) {
      const Failure failure = FailureOf(sqlite3_extended_errcode(c.get()), sqlite3_system_errno(c.get()));
      // Damage met now lies in the source, read again in this transaction.
      return failure == Failure::Damaged ? readFailed("copy rows of '" + e.name + "'")
                                         : writeFailed("copy rows of '" + e.name + "'");
    }
  }
  if (sequences) {
    if (!c.Run("DELETE FROM " + t + ".sqlite_sequence") ||
        !c.Run("INSERT INTO " + t + ".sqlite_sequence(name, seq) SELECT name, seq FROM " + f +
               ".sqlite_sequence ORDER BY rowid"))
      return writeFailed("copy sequences");
  }
  for (const Entry& e : source) {
    if (e.type != "index" || e.sql.empty()) continue;
    const std::optional<std::string> create = Qualify(e.sql, to);
    if (!create) return Fail(error, Failure::Foreign, job.source, "index '" + e.name + "' is no index of the program");
    if (!c.Run(*create)) return writeFailed("create index '" + e.name + "'");
  }
  for (const char* version : {"user_version", "application_id"}) {
    int64_t value = 0;
    c.Run(
        "PRAGMA " + f + "." + version, {}, [&value](sqlite3_stmt* s) { value = sqlite3_column_int64(s, 0); }, &why);
    if (!c.Run("PRAGMA " + t + "." + version + " = " + std::to_string(value))) return writeFailed(version);
  }
  return true;
}

}  // namespace

bool CopyDatabases(const std::vector<CopyJob>& jobs, const std::vector<FirstRowField>& fields, CopyError* error) {
  if (jobs.empty()) return true;
  // A new target is an empty database before it is attached.
  for (const CopyJob& job : jobs) {
    if (!job.created) continue;
    Connection make;
    if (!make.Open(job.target, true, error)) return false;
  }
  Connection c;
  if (!c.Open(jobs[0].target, false, error)) return false;
  std::vector<std::string> targets{"main"};
  std::vector<std::string> sources;
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    if (i > 0) {
      targets.push_back("ziel" + std::to_string(i));
      if (!c.Run("ATTACH DATABASE ? AS " + QuoteIdentifier(targets.back()), {Value(jobs[i].target)}))
        return c.Failed(error, jobs[i].target, "attach '" + jobs[i].target + "'");
    }
    sources.push_back("quelle" + std::to_string(i));
    if (!c.Run("ATTACH DATABASE ? AS " + QuoteIdentifier(sources.back()), {Value(jobs[i].source)}))
      return c.Failed(error, jobs[i].source, "attach '" + jobs[i].source + "'");
  }
  // The rollback journal lets the engine commit the files of one connection together. A cache
  // that holds what the copy writes spares writing pages twice before the commit.
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    if (!c.Run("PRAGMA " + QuoteIdentifier(targets[i]) + ".journal_mode = DELETE"))
      return c.Failed(error, jobs[i].target, "journal mode of '" + jobs[i].target + "'");
    c.Run("PRAGMA " + QuoteIdentifier(targets[i]) + ".cache_size = -131072");
  }
  if (!c.Run("BEGIN")) return c.Failed(error, jobs[0].target, "begin");
  auto rollback = [&c] { c.Run("ROLLBACK"); };
  // Every target's write lock before anything is written. Reading first plays back a hot
  // journal; writing its version number unchanged takes the lock.
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    const std::string t = QuoteIdentifier(targets[i]);
    int64_t version = 0;
    std::string why;
    if (!c.Run(
            "PRAGMA " + t + ".user_version", {}, [&version](sqlite3_stmt* s) { version = sqlite3_column_int64(s, 0); },
            &why) ||
        !c.Run("PRAGMA " + t + ".user_version = " + std::to_string(version))) {
      c.Failed(error, jobs[i].target, "lock '" + jobs[i].target + "'");
      rollback();
      return false;
    }
  }
  KillPoint("gesperrt");
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    if (!CopyOne(c, sources[i], targets[i], jobs[i].created, jobs[i], error)) {
      rollback();
      return false;
    }
  }
  for (const FirstRowField& field : fields) {
    if (field.job >= jobs.size()) continue;
    const std::string table = QuoteIdentifier(targets[field.job]) + "." + QuoteIdentifier(field.table);
    const std::string column = QuoteIdentifier(field.column);
    if ((field.addRow &&
         !c.Run("INSERT INTO " + table + " (" + column + ") SELECT ? WHERE NOT EXISTS (SELECT 1 FROM " + table + ")",
                {Value(field.value)})) ||
        !c.Run("UPDATE " + table + " SET " + column + " = ? WHERE rowid = (SELECT min(rowid) FROM " + table + ")",
               {Value(field.value)})) {
      c.Failed(error, jobs[field.job].target, "write '" + field.table + "'");
      rollback();
      return false;
    }
  }
  KillPoint("kopiert");
  if (!c.Run("COMMIT")) {
    c.Failed(error, jobs[0].target, "commit");
    rollback();
    return false;
  }
  return true;
}

ExclusiveLock::ExclusiveLock(const std::string& path) {
  Connection c;
  if (!c.Open(path, false, &error_)) return;
  if (!c.Run("BEGIN EXCLUSIVE")) {
    c.Failed(&error_, path, "lock '" + path + "'");
    return;
  }
  // The connection stays open with its lock until the object ends.
  held_ = true;
  db_ = c.Release();
}

ExclusiveLock::~ExclusiveLock() {
  if (db_ == nullptr) return;
  sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(db_);
}

}  // namespace tolvar::db
