#pragma once
// The CPU time a test binary used, printed by both mains when their tests end: the limit of a
// ctest entry is measured in wall time, which a busy machine stretches; what an entry costs is
// its CPU time (scripts/load_test.sh reads this line).

namespace tolvar::test {

// Prints "[ CPU time ] <s> s (user <s> s, system <s> s, children included)" to stdout: user
// and system time of this process and of the children it waited for.
void PrintCpuTime();

}  // namespace tolvar::test
