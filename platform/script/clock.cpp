// The clock: the real one, or fixed at a time the script sets.
#include <ctime>

#include "platform/script/internal.h"
#include "platform/script/script.h"

namespace {
bool clock_fixed = false;
long clock_seconds = 0;
}  // namespace

namespace scr {
void clock_fix(bool fixed, long seconds) {
  clock_fixed = fixed;
  clock_seconds = seconds;
}
}  // namespace scr

int32_t pf_time() {
  if (clock_fixed) return static_cast<int32_t>(clock_seconds);
  return static_cast<int32_t>(std::time(nullptr));
}

void script_set_time(long seconds) { scr::clock_fix(true, seconds); }
