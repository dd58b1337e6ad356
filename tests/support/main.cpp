// Test main for the tests of the logic: a message or question that no test expected fails it,
// and so does a field asked for by a column name its table does not have, and a database file
// below the data root created, renamed or removed past the placement (support/file_guard.h); a fatal failure ends
// its test, however deep the helper that failed (support/steps.h).
#include <gtest/gtest.h>

#include "support/cpu_time.h"
#include "support/file_guard.h"
#include "support/messages.h"
#include "support/steps.h"
#include "support/unknown_columns.h"
#include "support/writer_runs.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  tolvar::test::InstallUnexpectedMessages();
  tolvar::test::InstallUnknownColumnCheck();
  tolvar::test::InstallFatalSteps();
  tolvar::test::InstallWriterChecks();
  tolvar::test::InstallFileGuard();
  const int result = RUN_ALL_TESTS();
  tolvar::test::PrintCpuTime();
  return result;
}
