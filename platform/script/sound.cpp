// The speaker and the clock, both deterministic: a tone is counted and
// reported on standard error, a wait takes no time, the clock can be fixed.
#include <cstdio>
#include <ctime>

#include "platform/script/internal.h"

namespace {
long beeps = 0;
bool clock_fixed = false;
long clock_seconds = 0;
}  // namespace

namespace scr {
void sound_reset() { beeps = 0; }
void clock_fix(bool fixed, long seconds) {
  clock_fixed = fixed;
  clock_seconds = seconds;
}
}  // namespace scr

void pf_sound(uint16_t) {
  ++beeps;
  std::fputs("beep\n", stderr);
}

void pf_delay(uint16_t) {}
void pf_nosound() {}

int32_t pf_time() {
  if (clock_fixed) return static_cast<int32_t>(clock_seconds);
  return static_cast<int32_t>(std::time(nullptr));
}

long script_beeps() { return beeps; }
void script_set_time(long seconds) { scr::clock_fix(true, seconds); }
