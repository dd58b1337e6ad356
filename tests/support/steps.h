#pragma once
// Failed steps end their test, in every test binary. A fatal failure (a failed ASSERT in the test, in a fixture step
// or in a helper, however deep it sits) ends the test at once, as gtest does only for the
// function that holds the ASSERT: a test never goes on past a step that missed, to read a list
// that step left empty or to type into a window it never reached.
//
// The test ends by an exception that gtest takes as a failure already reported. It is thrown
// only where it unwinds through the test's own code: a failure inside an event the program is
// handling (a message box's scripted answer, a handler run by a click) is held, the program
// finishes handling the event, and the input helper that delivered it ends the test when it
// gets control back.

#include <gtest/gtest.h>

#include <functional>
#include <string>

// Fails the running step fatally with the message streamed into it (in a function that goes
// on, unlike ASSERT's return): the test ends where that is safe (see above).
#define TOLVAR_STEP_FAILED() GTEST_MESSAGE_AT_(__FILE__, __LINE__, "", ::testing::TestPartResult::kFatalFailure)

namespace tolvar::test {

// Installs the listener that ends the test at a fatal failure; both test mains do it.
void InstallFatalSteps();

// Ends the test (throws) when a fatal failure was held back inside an event; the input helpers
// call it when their events have been handled. Does nothing while events are still handled.
void EndTestIfStepFailed();

// The message of the first fatal failure that `step` records, taken from the test instead of
// ending it (for tests of the helpers themselves, and walks that go on to the next window);
// empty when the step records none. Its other failures stay the test's.
std::string FatalFailureOf(const std::function<void()>& step);

// Marks the handling of an event for its lifetime: a fatal failure in it is held back.
class InsideEvent {
 public:
  InsideEvent();
  ~InsideEvent();
  InsideEvent(const InsideEvent&) = delete;
  InsideEvent& operator=(const InsideEvent&) = delete;
};

// Whether an event is being handled now (a fatal failure is held back).
bool HandlingEvent();

}  // namespace tolvar::test
