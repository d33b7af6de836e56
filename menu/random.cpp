// The scramble's pseudo-random numbers: a linear congruential generator
// over 32 bits whose upper bits give integers 0..32767.
#include "menu/menu.h"

static uint32_t state = 1;

void random_seed(uint16_t seed) { state = seed; }

int16_t random_number() {
  state = state * 1664525u + 1013904223u;
  return static_cast<int16_t>((state >> 16) & 0x7FFF);
}
