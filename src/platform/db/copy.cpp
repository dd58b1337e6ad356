// Databases read whole and copied through the engine, under its locks and in one transaction.

#include "platform/db/copy.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <map>
#include <mutex>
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

// False with the failure when `path` names a device, a pipe or a socket: no database file. A pipe
// would keep the first read waiting for a writer, a device would swallow what is written.
bool NoSpecialFile(const std::string& path, CopyError* error) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode) || S_ISDIR(st.st_mode)) return true;
  return Fail(error, Failure::Other, path, "open '" + path + "': is no regular file");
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
    if (!NoSpecialFile(path, error)) return false;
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

namespace {

std::atomic<HaltHook> g_haltHook{nullptr};

}  // namespace

void SetHaltHook(HaltHook hook) { g_haltHook = hook; }

void KillPoint(std::string_view step) {
  if (const HaltHook hook = g_haltHook.load()) hook(step);
}

namespace {

// What shows a database file unchanged since it was read whole: its identity, size and
// modification time, and the change counter and page count the engine reads in it. A commit of
// the engine raises the change counter; a file written or replaced otherwise changes its time,
// size or identity.
struct FileState {
  uint64_t device = 0;
  uint64_t inode = 0;
  int64_t size = 0;
  int64_t modifiedSeconds = 0;
  int64_t modifiedNanoseconds = 0;
  uint32_t changeCounter = 0;
  int64_t pages = 0;
  bool operator==(const FileState&) const = default;
};

// The state of each file that the last whole read of it found sound, by its identity; a copy
// takes it out as it compares.
std::mutex g_readWholeMutex;
std::map<std::pair<uint64_t, uint64_t>, FileState> g_readWhole;
std::atomic<int64_t> g_wholeReads{0};

// The first bytes of the file of `schema` (up to 100) and its size, read through the engine's
// own handle of the file. A second descriptor of the file would drop the engine's locks of it
// when closed: the system keeps a process's locks of a file per file, not per descriptor.
bool EngineHeader(sqlite3* db, const std::string& schema, std::array<unsigned char, 100>* header, std::size_t* read,
                  sqlite3_int64* size) {
  sqlite3_file* file = nullptr;
  if (sqlite3_file_control(db, schema.c_str(), SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || file == nullptr ||
      file->pMethods == nullptr)
    return false;
  if (file->pMethods->xFileSize(file, size) != SQLITE_OK) return false;
  header->fill(0);
  *read = static_cast<std::size_t>(std::clamp<sqlite3_int64>(*size, 0, static_cast<sqlite3_int64>(header->size())));
  if (*read == 0) return true;
  const int rc = file->pMethods->xRead(file, header->data(), static_cast<int>(*read), 0);
  return rc == SQLITE_OK;
}

// Takes the read lock of the file of `schema` for the running transaction (which plays back a
// hot journal first) and records in *state what shows the file unchanged while it is held.
// *state stays empty where these tell nothing: a file in write-ahead mode or with a "-wal" file
// beside it, whose commits leave the file's header alone, or one whose size the engine sees
// otherwise than the file system. False with the error when the lock or the read fails.
bool LockAndState(Connection& c, const std::string& schema, const std::string& path, std::optional<FileState>* state,
                  CopyError* error) {
  state->reset();
  int64_t pages = 0;
  std::string why;
  if (!c.Run(
          "PRAGMA " + QuoteIdentifier(schema) + ".page_count", {},
          [&pages](sqlite3_stmt* s) { pages = sqlite3_column_int64(s, 0); }, &why))
    return c.Failed(error, path, "read '" + path + "'");
  std::array<unsigned char, 100> header{};
  std::size_t read = 0;
  sqlite3_int64 size = 0;
  if (!EngineHeader(c.get(), schema, &header, &read, &size) || read < header.size()) return true;
  // Bytes 18 and 19: the versions for writing and reading, 1 for the rollback journal.
  if (header[18] != 1 || header[19] != 1) return true;
  struct stat wal {};
  if (::stat((path + "-wal").c_str(), &wal) == 0 || errno != ENOENT) return true;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || st.st_size != size) return true;
  FileState s;
  s.device = static_cast<uint64_t>(st.st_dev);
  s.inode = static_cast<uint64_t>(st.st_ino);
  s.size = static_cast<int64_t>(st.st_size);
  s.modifiedSeconds = static_cast<int64_t>(st.st_mtim.tv_sec);
  s.modifiedNanoseconds = static_cast<int64_t>(st.st_mtim.tv_nsec);
  s.changeCounter = static_cast<uint32_t>(header[24]) << 24 | static_cast<uint32_t>(header[25]) << 16 |
                    static_cast<uint32_t>(header[26]) << 8 | static_cast<uint32_t>(header[27]);
  s.pages = pages;
  *state = s;
  return true;
}

// The file at `path`: no state of a sound whole read is kept for it any more.
void ForgetWholeRead(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return;
  const std::lock_guard<std::mutex> lock(g_readWholeMutex);
  g_readWhole.erase({static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)});
}

// Whether `state` is the one the last sound whole read of the file recorded; that record is
// used up.
bool AsReadWhole(const FileState& state) {
  const std::lock_guard<std::mutex> lock(g_readWholeMutex);
  const auto found = g_readWhole.find({state.device, state.inode});
  if (found == g_readWhole.end()) return false;
  const bool same = found->second == state;
  g_readWhole.erase(found);
  return same;
}

// Reads the database of `schema` on `c` whole, inside the running transaction: what the
// program never makes is refused first, then the header, every page and every record.
bool ReadWholeIn(Connection& c, const std::string& schema, const std::string& path, CopyError* error) {
  ++g_wholeReads;
  const std::string master = QuoteIdentifier(schema) + ".sqlite_master";
  std::string why;
  // The schema first: what the program never makes is refused before a row is read.
  std::string foreign;
  if (!c.Run(
          "SELECT type, name FROM " + master +
              " WHERE type IN ('trigger', 'view') OR (type = 'table' AND sql LIKE 'CREATE VIRTUAL TABLE%')",
          {},
          [&foreign](sqlite3_stmt* s) {
            if (foreign.empty()) foreign = Text(s, 0) + " '" + Text(s, 1) + "'";
          },
          &why))
    return c.Failed(error, path, "read '" + path + "'");
  if (!foreign.empty())
    return Fail(error, Failure::Foreign, path, "'" + path + "' holds " + foreign + ", which the program never makes");
  // The header against the file's size, read through the engine: its read lock is held, so no
  // journal beside the file is left to play back.
  std::array<unsigned char, 100> header{};
  std::size_t read = 0;
  sqlite3_int64 size = 0;
  if (!EngineHeader(c.get(), schema, &header, &read, &size))
    return Fail(error, Failure::Other, path, "read '" + path + "': the engine gives no handle of the file");
  if (std::string damage = detail::HeaderDamageOf(header, read, static_cast<std::uintmax_t>(size)); !damage.empty())
    return Fail(error, Failure::Damaged, path, "read '" + path + "': " + damage);
  // Every page of every tree and of the free list.
  std::string found;
  if (!c.Run(
          "PRAGMA " + QuoteIdentifier(schema) + ".quick_check(1)", {},
          [&found](sqlite3_stmt* s) { found = Text(s, 0); }, &why))
    return c.Failed(error, path, "read '" + path + "'");
  if (found != "ok") return Fail(error, Failure::Damaged, path, std::string(detail::kMalformed) + ": " + found);
  // Every record: stepping a row decodes each column it gives.
  std::vector<std::string> tables;
  if (!c.Run(
          "SELECT name FROM " + master + " WHERE type = 'table' ORDER BY rowid", {},
          [&tables](sqlite3_stmt* s) { tables.push_back(Text(s, 0)); }, &why))
    return c.Failed(error, path, "read '" + path + "'");
  for (const std::string& table : tables) {
    if (!c.Run(
            "SELECT * FROM " + QuoteIdentifier(schema) + "." + QuoteIdentifier(table), {}, [](sqlite3_stmt*) {}, &why))
      return c.Failed(error, path, "read table '" + table + "' of '" + path + "'");
  }
  return true;
}

}  // namespace

std::optional<WholeRead> ReadWhole(const std::string& path, CopyError* error) {
  Connection c;
  if (!c.Open(path, false, error)) {
    ForgetWholeRead(path);
    return std::nullopt;
  }
  // One read transaction: what shows the file unchanged is recorded under the same read lock
  // as the file was read whole. A cache that holds the file keeps the pages the page check read
  // for the reading of the records.
  c.Run("PRAGMA cache_size = -131072");
  std::optional<FileState> state;
  const bool whole = c.Run("BEGIN")
                         ? ReadWholeIn(c, "main", path, error) && LockAndState(c, "main", path, &state, error)
                         : c.Failed(error, path, "read '" + path + "'");
  c.Run("ROLLBACK");
  if (!whole) {
    ForgetWholeRead(path);
    return std::nullopt;
  }
  const WholeRead proof(path, g_wholeReads);
  if (!state) {
    ForgetWholeRead(path);
    return proof;
  }
  const std::lock_guard<std::mutex> lock(g_readWholeMutex);
  g_readWhole[{state->device, state->inode}] = *state;
  return proof;
}

int64_t WholeReads() { return g_wholeReads; }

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
  // Every table and index in the source's order, empty. The rows of each table then go in with
  // one statement whose every column is the source's, which the engine runs as a copy of the
  // stored records and index entries as they stand, without decoding them: the source was read
  // whole under the read lock this transaction holds, or before it with nothing changed since.
  bool sequences = false;
  std::vector<std::string> tables;
  for (const Entry& e : source) {
    if (detail::AsciiLower(e.name).starts_with("sqlite_")) {
      sequences = sequences || (e.type == "table" && detail::AsciiLower(e.name) == "sqlite_sequence");
      continue;
    }
    if (e.type == "index" && e.sql.empty()) continue;
    if (e.type != "table" && e.type != "index") continue;
    const std::optional<std::string> create = Qualify(e.sql, to);
    if (!create)
      return Fail(error, Failure::Foreign, job.source,
                  e.type + " '" + e.name + "' is no " + e.type + " of the program");
    if (!c.Run(*create)) return writeFailed("create " + e.type + " '" + e.name + "'");
    if (e.type == "table") tables.push_back(e.name);
  }
  for (const std::string& name : tables) {
    const std::string table = QuoteIdentifier(name);
    if (!c.Run("INSERT INTO " + t + "." + table + " SELECT * FROM " + f + "." + table)) {
      const Failure failure = FailureOf(sqlite3_extended_errcode(c.get()), sqlite3_system_errno(c.get()));
      // Damage met now lies in the source, read in this transaction.
      return failure == Failure::Damaged ? readFailed("copy rows of '" + name + "'")
                                         : writeFailed("copy rows of '" + name + "'");
    }
    // Each row keeps its rowid, and the rows come in table order. The copy of the records keeps
    // them where the table has an index or an alias of the rowid; else it numbers the rows
    // anew from 1, which keeps them only where the source's rowids run from 1 without a gap.
    detail::Statement probe;
    if (!probe.Prepare(c.get(), "SELECT rowid FROM " + f + "." + table + " LIMIT 0", &why)) continue;
    probe.Finalize();
    const auto ends = [&](const std::string& schema, std::string* bounds) {
      return c.Run(
          "SELECT (SELECT min(rowid) FROM " + schema + "." + table + "), (SELECT max(rowid) FROM " + schema + "." +
              table + ")",
          {}, [bounds](sqlite3_stmt* s) { *bounds = Text(s, 0) + "|" + Text(s, 1); }, &why);
    };
    std::string kept;
    std::string given;
    if (!ends(f, &given)) return readFailed("read rows of '" + name + "'");
    if (!ends(t, &kept)) return writeFailed("read rows of '" + name + "'");
    if (kept == given) continue;
    std::string columns;
    if (!c.Run(
            "SELECT name FROM pragma_table_info(?, ?) ORDER BY cid", {Value(name), Value(from)},
            [&columns](sqlite3_stmt* s) { columns += ", " + QuoteIdentifier(Text(s, 0)); }, &why))
      return readFailed("read columns of '" + name + "'");
    if (!c.Run("DELETE FROM " + t + "." + table) ||
        !c.Run("INSERT INTO " + t + "." + table + "(rowid" + columns + ") SELECT rowid" + columns + " FROM " + f + "." +
               table + " ORDER BY rowid")) {
      const Failure failure = FailureOf(sqlite3_extended_errcode(c.get()), sqlite3_system_errno(c.get()));
      return failure == Failure::Damaged ? readFailed("copy rows of '" + name + "'")
                                         : writeFailed("copy rows of '" + name + "'");
    }
  }
  if (sequences) {
    if (!c.Run("DELETE FROM " + t + ".sqlite_sequence") ||
        !c.Run("INSERT INTO " + t + ".sqlite_sequence(name, seq) SELECT name, seq FROM " + f +
               ".sqlite_sequence ORDER BY rowid"))
      return writeFailed("copy sequences");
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

bool CopyDatabases(WriteKey /*key*/, const std::vector<CopyJob>& jobs, const std::vector<FirstRowField>& fields,
                   CopyError* error) {
  if (jobs.empty()) return true;
  for (const CopyJob& job : jobs) {
    if (!NoSpecialFile(job.source, error) || !NoSpecialFile(job.target, error)) return false;
  }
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
  // that holds what the copy writes spares writing pages twice before the commit. The old
  // content of a target is overwritten with zeros as it is freed (the engine's secure delete):
  // where the old content was larger than the copy, the pages left free would keep what they
  // held, another enterprise's data in this one's file.
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    if (!c.Run("PRAGMA " + QuoteIdentifier(targets[i]) + ".journal_mode = DELETE"))
      return c.Failed(error, jobs[i].target, "journal mode of '" + jobs[i].target + "'");
    c.Run("PRAGMA " + QuoteIdentifier(targets[i]) + ".cache_size = -131072");
    c.Run("PRAGMA " + QuoteIdentifier(targets[i]) + ".secure_delete = ON");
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
  // Every source's read lock, held from here to the commit, and what shows each unchanged
  // since its whole read: a source not as that read left it, or never read whole in this
  // process, is read whole again under the lock before anything of it is copied.
  std::vector<bool> asRead(jobs.size(), false);
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    std::optional<FileState> state;
    if (!LockAndState(c, sources[i], jobs[i].source, &state, error)) {
      rollback();
      return false;
    }
    asRead[i] = state && AsReadWhole(*state);
  }
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    if (!asRead[i] && !ReadWholeIn(c, sources[i], jobs[i].source, error)) {
      rollback();
      return false;
    }
  }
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

ExclusiveLock::ExclusiveLock(WriteKey /*key*/, const std::string& path) {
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
