#pragma once
// The door of the tests and benchmarks to the key that lets a connection write (db::WriteKey):
// they build and change their own database files with it, where the program writes only through
// the run of a writer and the placement of a file. Only test and benchmark targets link this
// library (tolvar_db_testing); the program never does, so a call in its code does not build.

#include "platform/db/database.h"

namespace tolvar::test {

// The key for a test's or a benchmark's own writes: creating a file, granting writes, attaching
// a file, beginning a transaction, the engine's copies.
db::WriteKey WriteKeyForTests();

}  // namespace tolvar::test
