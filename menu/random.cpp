// The scramble's pseudo-random numbers: a linear congruential generator
// over 32 bits whose upper bits give integers 0..32767.
#include "menu/menu.h"

static uint32_t zustand = 1;

void ZUFALL_SEED(uint16_t seed) { zustand = seed; }

int16_t ZUFALL() {
  zustand = zustand * 1664525u + 1013904223u;
  return static_cast<int16_t>((zustand >> 16) & 0x7FFF);
}
