// A trace of when input arrived and frames were shown, for measuring
// (TORIX_TRACE).
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/sdl/sdl.h"

namespace {
int trace_fd = -2;  // -2 not yet looked at, -1 no trace
}  // namespace

namespace sdl {

void trace(const char* what) {
  if (trace_fd == -2) {
    const char* file = std::getenv("TORIX_TRACE");
    trace_fd = file && *file ? open(file, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644) : -1;
  }
  if (trace_fd < 0) return;
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  char line[96];
  int n = std::snprintf(line, sizeof line, "%lld %s\n",
                        static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec, what);
  if (n > 0 && write(trace_fd, line, static_cast<size_t>(n)) < 0) trace_fd = -1;
}

}  // namespace sdl
