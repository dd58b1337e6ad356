/*
 * Adds the user and system CPU time of this process and of the children it waited for, and prints
 * the total and both parts on one line, flushed at once.
 */
#include "support/cpu_time.h"

#include <sys/resource.h>

#include <cstdio>

namespace tolvar::test {
namespace {

// Seconds plus microseconds as fractional seconds, e.g. 2 s and 500000 µs give 2.5.
double Sekunden(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; }

}  // namespace

void PrintCpuTime() {
  rusage selbst{};
  rusage kinder{};
  ::getrusage(RUSAGE_SELF, &selbst);
  ::getrusage(RUSAGE_CHILDREN, &kinder);
  const double user = Sekunden(selbst.ru_utime) + Sekunden(kinder.ru_utime);
  const double system = Sekunden(selbst.ru_stime) + Sekunden(kinder.ru_stime);
  std::printf("[ CPU time ] %.2f s (user %.2f s, system %.2f s, children included)\n", user + system, user, system);
  std::fflush(stdout);
}

}  // namespace tolvar::test
