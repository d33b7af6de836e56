// The rotation counter and the undo journal of the last 50 rotations.
#include <cstdio>
#include <cstring>

#include "ega640/ega640.h"
#include "menu/menu.h"
#include "shell/torix.h"

uint16_t COUNT = 0;
uint8_t PTR_L = 0;
uint8_t LISTE[51] = {};
char ZAHL[6] = {};

namespace {

// The counter field: text cells 58 to 62 of row 9, red on black.
enum { COUNT_LEFT = 58, COUNT_RIGHT = 62, COUNT_ROW = 9, COUNT_COLOUR = 4 };

// A journal loaded from a file may hold anything: only an entry that names a
// slice of the current cuboid is taken back.
bool valid_entry(uint8_t c) {
  int16_t achse = c >> 4, wo = c & 7;
  int16_t size = achse == 0 ? TIEFE : achse == 1 ? LAENGE : achse == 2 ? HOEHE : 0;
  return wo < size;
}

}  // namespace

void DIR_FORW(int16_t achse, int16_t wie, int16_t wo) {
  MOVE(achse, wie, wo);
  COUNT++;
  DIS_COUNT();
  uint8_t e = static_cast<uint8_t>(achse * 16 + wie * 8 + wo);
  if (PTR_L >= 50) {
    PTR_L = 50;
    std::memmove(LISTE, LISTE + 1, 50);
  } else {
    PTR_L++;
  }
  LISTE[PTR_L] = e;
}

void DIR_BACK() {
  if (PTR_L > 50) PTR_L = 50;
  if (PTR_L == 0 || !valid_entry(LISTE[PTR_L])) {
    TON();
    return;
  }
  uint8_t c = LISTE[PTR_L];
  PTR_L--;
  MOVE(static_cast<int16_t>(c >> 4), (c & 8) == 0 ? 1 : 0, static_cast<int16_t>(c & 7));
  COUNT--;
  DIS_COUNT();
}

void DIS_COUNT() {
  std::snprintf(ZAHL, sizeof ZAHL, "%5u", static_cast<unsigned>(COUNT));
  ASSFENSTER(COUNT_LEFT, COUNT_ROW, COUNT_RIGHT, COUNT_ROW, 0);
  DISPLAY(COUNT_LEFT, COUNT_ROW, ZAHL, COUNT_COLOUR);
}

// A single "0" where the formatted counter has its last digit.
void DIR_INIT() {
  COUNT = 0;
  PTR_L = 0;
  ASSFENSTER(COUNT_LEFT, COUNT_ROW, COUNT_RIGHT, COUNT_ROW, 0);
  DISPLAY(COUNT_RIGHT, COUNT_ROW, "0", COUNT_COLOUR);
}
