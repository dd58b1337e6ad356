/*
 * Installs the test build's checks on database writes, and opens connections granted writes with
 * the test write key so that tests can build their own fixtures through them.
 */
#include "support/writer_runs.h"

#include <gtest/gtest.h>

#include "data/writer.h"
#include "door/write_key.h"
#include "platform/db/database.h"

namespace tolvar::test {

void InstallWriterChecks() {
  db::SetBusyTimeout(kTestBusyTimeoutMs);
  db::SetUngrantedWriteHandler([](const std::string& pfad, std::string_view sql) {
    ADD_FAILURE() << "a write past the runner, on a connection not granted writes: " << sql << " (" << pfad << ")";
  });
}

void NoMessageInsideATransaction(std::string_view text) {
  if (data::TransaktionOffen()) {
    ADD_FAILURE() << "a message shown while a writer's transaction is open (the run says it after its rollback, "
                     "Schreibvorgang::Verweigern): "
                  << text;
  }
}

std::unique_ptr<db::Database> OpenWritable(const std::string& path, std::string* error) {
  std::unique_ptr<db::Database> database = OpenDatabase(path, error);
  // A connection that opened but was refused the grant is dropped, with its last error put in
  // *error. A failed open is returned as OpenDatabase gave it.
  if (database && !database->GrantWrites(test::WriteKeyForTests())) {
    if (error != nullptr) *error = database->LastError();
    return nullptr;
  }
  return database;
}

bool AnotherConnectionCanWrite(const std::string& path) {
  std::unique_ptr<db::Database> database = OpenWritable(path);
  // ROLLBACK runs only after BEGIN IMMEDIATE succeeded, so this probe holds no lock afterwards. A
  // busy file makes the BEGIN fail after the busy wait.
  return database && database->Execute("BEGIN IMMEDIATE") && database->Execute("ROLLBACK");
}

}  // namespace tolvar::test
