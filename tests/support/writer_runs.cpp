#include "support/writer_runs.h"

#include <gtest/gtest.h>

#include "data/writer.h"
#include "platform/db/database.h"

namespace tolvar::test {

void InstallWriterChecks() {
  db::SetBusyTimeout(kTestBusyTimeoutMs);
  data::SetUndeklariertHandler([](const data::Schreiblauf& lauf) {
    ADD_FAILURE() << "a writer ran through the runner without its declaration: \"" << lauf.befehl << "\" (" << lauf.pfad
                  << ")";
  });
}

}  // namespace tolvar::test
