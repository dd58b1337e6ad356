#pragma once
// The door of the tests and benchmarks to the keys of the database layer: the key that lets a
// connection write (db::WriteKey), with which they build and change their own database files,
// the keys that copy and remove files (sys::DatabaseFileKey, sys::PlainFileKey), and the key
// that opens a file (db::OpenKey), with which they look at a file as it is, past the
// reader door's restore and second try. The program writes only through the run of a writer and
// the placement of a file, and opens only through the reader door. Only test and benchmark
// targets link this library (tolvar_db_testing); the program never does, so a call in its code
// does not build.

#include <memory>
#include <string>
#include <type_traits>

#include "platform/db/database.h"
#include "platform/sys/files.h"

namespace tolvar::test {

// Told `true` when a key of the door is made and `false` when it goes: the tests' file guard
// (support/file_guard.h) takes what changes meanwhile below the data root as the test's own
// change. None is installed where the guard is not.
using DoorObserver = void (*)(bool begins);
void SetDoorObserver(DoorObserver observer);

// What a key of the door is made in: it tells the observer for its lifetime.
class DoorScope {
 public:
  DoorScope(const DoorScope&) = delete;
  DoorScope& operator=(const DoorScope&) = delete;

 protected:
  DoorScope();
  ~DoorScope();
};

// A key of the door, for the full expression that makes it
// (`sys::CopyFile(test::FileKeyForTests(), …)`, `db::Database::Create(test::WriteKeyForTests(), …)`):
// it converts to the key the call takes, and what the call changes is the test's own.
template <class Key>
class DoorKey : DoorScope {
 public:
  explicit DoorKey(Key key) : key_(key) {}
  operator Key() const { return key_; }
  operator sys::FileKey() const
      requires(std::is_same_v<Key, sys::DatabaseFileKey> || std::is_same_v<Key, sys::PlainFileKey>) {
    return key_;
  }

 private:
  Key key_;
};

// The key for a test's or a benchmark's own writes: creating a file, granting writes, attaching
// a file, beginning a transaction, the engine's copies.
DoorKey<db::WriteKey> WriteKeyForTests();

// The key for a test's or a benchmark's own copies and removals of files (sys::CopyFile and
// the other helpers of platform/sys/files.h), a database file among them.
DoorKey<sys::DatabaseFileKey> FileKeyForTests();
// The key the seeding copies its plain files with, which refuses a database.
DoorKey<sys::PlainFileKey> PlainFileKeyForTests();

// Opens the database file at `path` as it is (db::Database::Open): reads only, nothing
// restored, no second try. nullptr with the reason in *error.
std::unique_ptr<db::Database> OpenDatabase(const std::string& path, std::string* error = nullptr);

}  // namespace tolvar::test
