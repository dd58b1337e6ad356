#pragma once
// The test build's watch on the writers: a run of the runner (data/writer.h) by a writer that
// was not declared fails the running test, naming its command; and a busy file fails a write
// after a short wait instead of the engine's two seconds, so that the tests of busy files do
// not wait them out case after case. The test mains install both.

namespace tolvar::test {

// How long a write waits for a busy file in the tests.
inline constexpr int kTestBusyTimeoutMs = 100;

void InstallWriterChecks();

}  // namespace tolvar::test
