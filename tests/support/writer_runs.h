#pragma once
// The test build's watch on the writers: a statement that would write on a connection the
// program did not grant writes (a write past the runner, data/writer.h) fails the running test,
// naming the statement and the file; and a busy file fails a write after a short wait instead of
// the engine's two seconds, so that the tests of busy files do not wait them out case after
// case. The test mains install both. A message shown with a writer's transaction open fails the
// test too (NoMessageInsideATransaction). (A writer that was not declared does not build: only
// data::Deklarieren makes a data::Schreiber.)

#include <memory>
#include <string>
#include <string_view>

#include "platform/db/database.h"

namespace tolvar::test {

// How long a write waits for a busy file in the tests.
inline constexpr int kTestBusyTimeoutMs = 100;

void InstallWriterChecks();

// A message or question shown while a writer's transaction is open (data::TransaktionOffen)
// fails the running test, naming its text: the recording sinks and the scripted prompts call it
// for each one shown.
void NoMessageInsideATransaction(std::string_view text);

// Whether another connection takes the write lock of the database at `path` now (a write
// transaction begun and rolled back at once): no transaction of the program holds the file.
bool AnotherConnectionCanWrite(const std::string& path);

// Opens the database at `path` for a test's own writes (a fixture made or changed before the
// program reads it): a connection granted writes. nullptr with the reason in *error.
std::unique_ptr<db::Database> OpenWritable(const std::string& path, std::string* error = nullptr);

}  // namespace tolvar::test
