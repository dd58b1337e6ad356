// Opening, creating, attaching and closing database files; how long a connection waits for a
// busy file.

#include "platform/db/database.h"

#include <filesystem>
#include <system_error>

#include "platform/db/database_internal.h"
#include "platform/db/statement.h"

namespace tolvar::db {

namespace {

namespace fs = std::filesystem;

// How long a statement waits for a file another connection holds before it fails as busy.
int g_busyTimeoutMs = 2000;

std::unique_ptr<Database> Fail(std::string* error, std::string reason) {
  if (error != nullptr) *error = std::move(reason);
  return nullptr;
}

// Opens with `flags`; on failure closes the handle and gives SQLite's message.
sqlite3* OpenHandle(const std::string& path, int flags, std::string* reason) {
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_extended_result_codes(db, 1);
    return db;
  }
  *reason = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  sqlite3_close(db);
  return nullptr;
}

// Runs a statement and ignores any rows it gives; false on failure.
bool RunPragma(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// The journal modes in which the engine commits the files of one connection together.
bool RollbackJournal(const Value& mode) {
  const std::string text = detail::AsciiLower(mode.text());
  return text == "delete" || text == "truncate" || text == "persist";
}

}  // namespace

namespace detail {

// The same file under any spelling of its path.
std::string FileKey(const std::string& path) {
  std::error_code ec;
  const fs::path canonical = fs::weakly_canonical(fs::path(path), ec);
  return ec ? fs::path(path).lexically_normal().string() : canonical.string();
}

}  // namespace detail

Database::~Database() {
  if (db_ == nullptr) return;
  attached_.clear();
  for (const auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
  statements_.clear();
  if (owner_ != nullptr) return;  // the connection is its owner's
  // Other statements are owned by their callers and already finalized; this catches any left.
  while (sqlite3_stmt* stmt = sqlite3_next_stmt(db_, nullptr)) sqlite3_finalize(stmt);
  sqlite3_close(db_);
}

OpenWatcher& Watcher() {
  static OpenWatcher watcher = nullptr;
  return watcher;
}

OpenWatcher SetOpenWatcher(OpenWatcher watcher) { return std::exchange(Watcher(), watcher); }

std::unique_ptr<Database> Database::Open(OpenKey /*key*/, const std::string& path, std::string* error) {
  if (Watcher() != nullptr) Watcher()(path);
  const std::string what = "open '" + path + "'";
  if (path.empty()) return Fail(error, "open: no file name given");
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (!fs::exists(status)) return Fail(error, what + ": file not found");
  if (fs::is_directory(status)) return Fail(error, what + ": is a folder, not a database");
  // A device, a pipe or a socket is no database file: reading a pipe would wait for a writer.
  if (!fs::is_regular_file(status)) return Fail(error, what + ": is no regular file");
  if (detail::IsBlocked(path))
    return Fail(error, what + ": " + std::string(detail::kMalformed) + " (found unusable before in this run)");

  std::string reason;
  // Never SQLITE_OPEN_CREATE: opening must not make a file.
  sqlite3* db = OpenHandle(path, SQLITE_OPEN_READWRITE, &reason);
  if (db == nullptr) db = OpenHandle(path, SQLITE_OPEN_READONLY, &reason);
  if (db == nullptr) return Fail(error, what + ": " + reason);
  sqlite3_busy_timeout(db, g_busyTimeoutMs);

  // A file cut short would give no error where a missing page lies past its end. A hot
  // journal may still restore it: its size is checked after the first read played it back.
  // A damaged file is refused as damage met reading it is: the reporter hears of it too.
  const auto damaged = [&](const std::string& why) {
    sqlite3_close(db);
    detail::ReportDamage(path, why);
    return Fail(error, why);
  };
  const bool hot = detail::HotJournal(path);
  if (std::string damage = hot ? std::string() : HeaderDamage(path); !damage.empty())
    return damaged(what + ": " + damage);
  // SQLite reads the file only on first use: reading the schema proves it is a database.
  {
    detail::Statement check;
    std::string prepareError;
    int rc = SQLITE_ROW;
    if (!check.Prepare(db, "SELECT count(*) FROM sqlite_master", &prepareError)) {
      rc = sqlite3_extended_errcode(db);
    } else {
      rc = sqlite3_step(check.get());
    }
    if (rc != SQLITE_ROW) {
      reason = prepareError.empty() ? detail::ErrorText(what, db) : what + ": " + prepareError;
      check.Finalize();  // before the handle closes
      if (IsDamage(rc)) return damaged(reason);
      sqlite3_close(db);
      return Fail(error, reason);
    }
  }
  if (std::string damage = hot ? HeaderDamage(path) : std::string(); !damage.empty())
    return damaged(what + ": " + damage);
  // A closed database is then one self-contained file. A read-only file may refuse the
  // change; reading still works.
  RunPragma(db, "PRAGMA journal_mode=DELETE");
  // Reads only until the connection is granted writes.
  if (!RunPragma(db, "PRAGMA query_only=1")) {
    reason = detail::ErrorText(what, db);
    sqlite3_close(db);
    return Fail(error, reason);
  }
  return std::unique_ptr<Database>(new Database(db, path));
}

std::unique_ptr<Database> Database::Create(WriteKey /*key*/, const std::string& path, std::string* error) {
  const std::string what = "create '" + path + "'";
  if (path.empty()) return Fail(error, "create: no file name given");
  std::error_code ec;
  if (fs::exists(fs::symlink_status(path, ec))) return Fail(error, what + ": file exists");
  std::string reason;
  sqlite3* db = OpenHandle(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, &reason);
  if (db == nullptr) return Fail(error, what + ": " + reason);
  sqlite3_busy_timeout(db, g_busyTimeoutMs);
  if (!RunPragma(db, "PRAGMA journal_mode=DELETE")) {
    reason = detail::ErrorText(what, db);
    sqlite3_close(db);
    fs::remove(path, ec);
    return Fail(error, reason);
  }
  auto created = std::unique_ptr<Database>(new Database(db, path));
  created->writes_ = true;
  return created;
}

Database* Database::Attach(WriteKey writeKey, const std::string& path, std::string* error) {
  if (owner_ != nullptr) return owner_->Attach(writeKey, path, error);
  const std::string what = "attach '" + path + "'";
  auto fail = [error](std::string reason) -> Database* {
    if (error != nullptr) *error = std::move(reason);
    return nullptr;
  };
  // The checks of Open, on a connection of their own.
  if (!Open(OpenKey(), path, error)) return nullptr;
  // A file open twice on one connection would wait for its own lock.
  const std::string key = detail::FileKey(path);
  bool open = detail::FileKey(path_) == key;
  for (const auto& other : attached_) open = open || detail::FileKey(other->path_) == key;
  if (open) return fail(what + ": the file is open on this connection already");

  const std::string schema = "attached" + std::to_string(attached_.size() + 1);
  // The path is bound, never spliced into the statement.
  if (!Execute("ATTACH DATABASE ? AS " + QuoteIdentifier(schema), {Value(path)})) return fail(what + ": " + lastError_);
  auto attached = std::unique_ptr<Database>(new Database(db_, path));
  attached->schema_ = schema;
  attached->owner_ = this;
  const Value mode = attached->Scalar("PRAGMA " + QuoteIdentifier(schema) + ".journal_mode=DELETE");
  const Value ownMode = Scalar("PRAGMA main.journal_mode");
  if (!RollbackJournal(mode) || !RollbackJournal(ownMode)) {
    std::string reason = !attached->LastError().empty() ? attached->LastError()
                         : !lastError_.empty()          ? lastError_
                                                        : "journal modes '" + ownMode.text() + "' and '" + mode.text() +
                                                     "' do not let the engine commit both files together";
    attached.reset();  // its statements end before the file is detached
    Execute("DETACH DATABASE " + QuoteIdentifier(schema));
    return fail(what + ": " + reason);
  }
  attached_.push_back(std::move(attached));
  return attached_.back().get();
}

bool Database::GrantWrites(WriteKey key) {
  if (owner_ != nullptr) return owner_->GrantWrites(key);
  if (writes_) return true;
  if (!RunPragma(db_, "PRAGMA query_only=0")) {
    SetError("grant writes");
    return false;
  }
  writes_ = true;
  return true;
}

bool Database::WritesGranted() const { return owner_ != nullptr ? owner_->writes_ : writes_; }

namespace detail {

UngrantedWriteHandler& UngrantedWrite() {
  static UngrantedWriteHandler handler = nullptr;
  return handler;
}

}  // namespace detail

UngrantedWriteHandler SetUngrantedWriteHandler(UngrantedWriteHandler handler) {
  return std::exchange(detail::UngrantedWrite(), handler);
}

std::string Database::Qualified(std::string_view storedTable) const {
  std::string table = QuoteIdentifier(storedTable);
  return owner_ == nullptr ? table : QuoteIdentifier(schema_) + "." + table;
}

void Database::SetError(std::string_view operation) const { lastError_ = detail::ErrorText(operation, db_); }

void Database::StepFailed(std::string_view operation, int rc) const {
  SetError(operation);
  if (IsDamage(rc)) detail::ReportDamage(path_, lastError_);
}

void SetBusyTimeout(int milliseconds) { g_busyTimeoutMs = milliseconds; }

}  // namespace tolvar::db
