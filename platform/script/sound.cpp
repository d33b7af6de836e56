// The speaker, deterministic: a tone is counted and reported on standard
// error, a wait takes no time.
#include <cstdio>

#include "platform/script/internal.h"

namespace {
long beeps = 0;
}  // namespace

namespace scr {
void sound_reset() { beeps = 0; }
}  // namespace scr

void pf_sound(uint16_t) {
  ++beeps;
  std::fputs("beep\n", stderr);
}

void pf_delay(uint16_t) {}
void pf_nosound() {}

long script_beeps() { return beeps; }
