#include "support/steps.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <exception>
#include <optional>
#include <thread>

namespace tolvar::test {

namespace {

int g_depth = 0;
// Failures end only a running test (not the listeners' work after it).
bool g_inTest = false;
// The first fatal failure held back while an event was handled, until it ends the test.
std::optional<::testing::TestPartResult> g_held;
// The thread that runs the tests: a failure in another thread ends only the function that
// failed there, as gtest's own assertions do.
std::thread::id g_testThread;

class FatalSteps : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo& /*info*/) override {
    g_held.reset();
    g_inTest = true;
  }
  void OnTestEnd(const ::testing::TestInfo& /*info*/) override {
    g_held.reset();
    g_inTest = false;
  }
  void OnTestPartResult(const ::testing::TestPartResult& result) override {
    if (result.type() != ::testing::TestPartResult::kFatalFailure || !g_inTest) return;
    if (std::this_thread::get_id() != g_testThread) return;
    // Never while unwinding already (a destructor's failure) nor through the program's event
    // handling: held until the helper that delivered the event has control again.
    if (g_depth > 0 || std::uncaught_exceptions() > 0) {
      if (!g_held) g_held = result;
      return;
    }
    throw ::testing::AssertionException(result);
  }
};

}  // namespace

void InstallFatalSteps() {
  g_testThread = std::this_thread::get_id();
  // Last, so that the printers have reported the failure before the test ends.
  ::testing::UnitTest::GetInstance()->listeners().Append(new FatalSteps);
}

void EndTestIfStepFailed() {
  if (!g_held || g_depth > 0 || std::uncaught_exceptions() > 0) return;
  const ::testing::TestPartResult result = *g_held;
  g_held.reset();
  throw ::testing::AssertionException(result);
}

std::string FatalFailureOf(const std::function<void()>& step) {
  ::testing::TestPartResultArray results;
  {
    // Failures recorded here reach neither the test nor the listener that ends it.
    const ::testing::ScopedFakeTestPartResultReporter reporter(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
    step();
  }
  std::string fatal;
  for (int i = 0; i < results.size(); ++i) {
    const ::testing::TestPartResult& result = results.GetTestPartResult(i);
    if (result.fatally_failed()) {
      if (fatal.empty()) fatal = result.message();
    } else if (result.failed()) {
      // Other failures are the test's.
      ADD_FAILURE_AT(result.file_name() != nullptr ? result.file_name() : "", result.line_number()) << result.message();
    }
  }
  return fatal;
}

InsideEvent::InsideEvent() { ++g_depth; }
InsideEvent::~InsideEvent() { --g_depth; }

bool HandlingEvent() { return g_depth > 0; }

}  // namespace tolvar::test
