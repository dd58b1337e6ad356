#pragma once
// The door of the tests and benchmarks to the keys of the database layer: the key that lets a
// connection write (db::WriteKey), with which they build and change their own database files,
// and the key that opens a file (db::OpenKey), with which they look at a file as it is, past the
// reader door's restore and second try. The program writes only through the run of a writer and
// the placement of a file, and opens only through the reader door. Only test and benchmark
// targets link this library (tolvar_db_testing); the program never does, so a call in its code
// does not build.

#include <memory>
#include <string>

#include "platform/db/database.h"

namespace tolvar::test {

// The key for a test's or a benchmark's own writes: creating a file, granting writes, attaching
// a file, beginning a transaction, the engine's copies.
db::WriteKey WriteKeyForTests();

// Opens the database file at `path` as it is (db::Database::Open): reads only, nothing
// restored, no second try. nullptr with the reason in *error.
std::unique_ptr<db::Database> OpenDatabase(const std::string& path, std::string* error = nullptr);

}  // namespace tolvar::test
