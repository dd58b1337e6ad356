#include "support/writer_runs.h"

#include <gtest/gtest.h>

#include "platform/db/database.h"

namespace tolvar::test {

void InstallWriterChecks() {
  db::SetBusyTimeout(kTestBusyTimeoutMs);
  db::SetUngrantedWriteHandler([](const std::string& pfad, std::string_view sql) {
    ADD_FAILURE() << "a write past the runner, on a connection not granted writes: " << sql << " (" << pfad << ")";
  });
}

std::unique_ptr<db::Database> OpenWritable(const std::string& path, std::string* error) {
  std::unique_ptr<db::Database> database = db::Database::Open(path, error);
  if (database && !database->GrantWrites()) {
    if (error != nullptr) *error = database->LastError();
    return nullptr;
  }
  return database;
}

}  // namespace tolvar::test
