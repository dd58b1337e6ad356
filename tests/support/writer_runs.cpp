#include "support/writer_runs.h"

#include <gtest/gtest.h>

#include "data/writer.h"
#include "door/write_key.h"
#include "platform/db/database.h"

namespace tolvar::test {

void InstallWriterChecks() {
  db::SetBusyTimeout(kTestBusyTimeoutMs);
  data::SetUndeklariertHandler([](const data::Schreiblauf& lauf) {
    ADD_FAILURE() << "a writer ran through the runner without its declaration: \"" << lauf.befehl << "\" (" << lauf.pfad
                  << ")";
  });
  db::SetUngrantedWriteHandler([](const std::string& pfad, std::string_view sql) {
    ADD_FAILURE() << "a write past the runner, on a connection not granted writes: " << sql << " (" << pfad << ")";
  });
}

std::unique_ptr<db::Database> OpenWritable(const std::string& path, std::string* error) {
  std::unique_ptr<db::Database> database = db::Database::Open(path, error);
  if (database && !database->GrantWrites(test::WriteKeyForTests())) {
    if (error != nullptr) *error = database->LastError();
    return nullptr;
  }
  return database;
}

}  // namespace tolvar::test
