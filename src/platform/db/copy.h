#pragma once
// A database file read whole, and databases copied into their targets through the engine:
// under its locks, in one transaction over every target, so that its commit (over several
// files through its super-journal) writes every target or none. These are the engine's half
// of the one way the program puts a database file in place (data/placement.h); nothing else
// calls them, and what writes takes the placement's key (WriteKey).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/db/database.h"

namespace tolvar::db {

// What kept a file from being read or written.
enum class Failure {
  None,
  Damaged,   // a page or a record does not read
  Foreign,   // the file holds what the program never makes: a trigger, a view, a virtual table
  Busy,      // another connection holds the file's lock past the short wait
  Full,      // the disk took no more
  ReadOnly,  // the file or its folder cannot be written
  Other,     // anything else; the text says what
};

struct CopyError {
  Failure failure = Failure::None;
  std::string file;       // the file that failed
  std::string technical;  // the engine's or the system's text
};

class WholeRead;

// Reads the database at `path` whole on a connection of its own, opened with the engine's
// settings for a file of unknown origin (defensive mode on, the schema not trusted, no
// trigger or view run): every page (the engine's quick_check) and every record of every table
// (each column of each row decoded). A trigger, a view or a virtual table is refused as
// Foreign. The proof of the read when the file reads whole; then what shows the file unchanged
// is recorded in the same read transaction (its identity, size and modification time, the
// change counter and page count the engine reads, a rollback journal and no "-wal" file), which
// lets CopyDatabases copy the file without reading it whole again. None with the cause in
// *error otherwise.
std::optional<WholeRead> ReadWhole(const std::string& path, CopyError* error);

// The proof that a file was read whole and found sound: made only by ReadWhole, bound to the
// file it read (its path, and which of this process's whole reads it was). The placement of
// files (data::Platzieren) takes one for each of its sources, so no source reaches it unread.
class WholeRead {
 public:
  const std::string& path() const { return path_; }
  // The number of the read among this process's whole reads (WholeReads), from 1.
  int64_t number() const { return number_; }

 private:
  WholeRead(std::string path, int64_t number) : path_(std::move(path)), number_(number) {}
  friend std::optional<WholeRead> ReadWhole(const std::string& path, CopyError* error);
  std::string path_;
  int64_t number_ = 0;
};

// How many times this process has read a database whole: ReadWhole, and CopyDatabases for a
// source not as its last whole read left it.
int64_t WholeReads();

// The state of an existing target before it is written: its write lock taken with a short
// wait, which lets the engine play back a hot journal beside it first, and its pages read.
enum class TargetState { Sound, Damaged, Busy, Unwritable };
TargetState InspectTarget(const std::string& path, CopyError* error);

// One database copied: every table with its rows (rowids and table order kept), every index,
// the sequences and the schema's version numbers of `source` written into `target`. An
// existing target (`created` false) loses all it held; a `created` one is a file of no bytes
// that the copy makes a database with the source's page size.
struct CopyJob {
  std::string source;
  std::string target;
  bool created = false;
};

// A text field of the first row of a table of a job's target set in the same transaction as
// the copy (a backup's stamp). With `addRow`, a table that has no row gets one holding the
// field, in the same transaction (the enterprise a system database shipped without its row
// names).
struct FirstRowField {
  std::size_t job = 0;
  std::string table;
  std::string column;
  std::string value;
  bool addRow = false;
};

// Copies every job in one transaction of one connection: the first target is the main file,
// the other targets and all sources are attached. The write lock of each target is taken with
// a short wait before anything is written, then the read lock of each source, held to the
// commit. A source that is not as its last whole read (ReadWhole) left it is read whole again
// under that lock; the records and index entries are then copied as stored. False with the
// file and the cause in *error; then no target has changed.
bool CopyDatabases(WriteKey key, const std::vector<CopyJob>& jobs, const std::vector<FirstRowField>& fields,
                   CopyError* error);

// The seam of the tests that kill a placement at each of its steps: KillPoint hands each step
// the placement reaches to the hook installed by SetHaltHook, which may end the process there.
// The program installs none; the tests' own instance (tests/support/instanz.cpp) installs one
// that kills it at the step its test names. The steps: "eintragend" (the placement's entry
// written but for its end word, data/placement.cpp), "gesperrt" (every target locked),
// "kopiert" (every target written, not committed), "festgeschrieben" (committed, the copies
// beside not yet renamed), "umbenannt" (the twin renamed into place, the other not yet).
using HaltHook = void (*)(std::string_view step);
void SetHaltHook(HaltHook hook);
void KillPoint(std::string_view step);

// Holds the exclusive lock of a database file (after its hot journal was played back) while
// the file is replaced as a file: nothing of another connection is half-written into it then.
class ExclusiveLock {
 public:
  ExclusiveLock(WriteKey key, const std::string& path);
  ~ExclusiveLock();
  ExclusiveLock(const ExclusiveLock&) = delete;
  ExclusiveLock& operator=(const ExclusiveLock&) = delete;
  bool Held() const { return held_; }
  const CopyError& error() const { return error_; }

 private:
  sqlite3* db_ = nullptr;
  bool held_ = false;
  CopyError error_;
};

}  // namespace tolvar::db
