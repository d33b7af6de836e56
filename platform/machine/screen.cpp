#include "platform/machine/screen.h"

#include <cstring>

#include "platform/platform.h"

namespace {

uint8_t visible[PF_WIDTH * PF_HEIGHT];
uint8_t hidden[PF_WIDTH * PF_HIDDEN_ROWS];
uint8_t shown[PF_WIDTH * PF_HEIGHT];  // the page as the display last showed it
tiles::Dirty dirty;                   // reported since
bool whole = true;                    // all of the page is to be shown

}  // namespace

namespace screen {

void (*report_hook)(int x1, int y1, int x2, int y2) = nullptr;

void mode_set() {
  std::memset(visible, 0, sizeof visible);
  std::memset(hidden, 0, sizeof hidden);
  dirty.clear();
  whole = true;
}

bool changed() { return whole || dirty.settle(visible, shown); }

int take_changes(machine::Rect out[MAX_RECTS]) {
  int n = -1;
  if (!whole && !tiles::rects(dirty, out, MAX_RECTS, &n)) n = -1;
  if (n < 0)
    std::memcpy(shown, visible, sizeof visible);
  else
    dirty.copy(visible, shown);
  dirty.clear();
  whole = false;
  return n;
}

}  // namespace screen

void pf_page_changed(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  dirty.mark(x1, y1, x2, y2);
  if (screen::report_hook) screen::report_hook(x1, y1, x2, y2);
}

uint8_t* pf_page() { return visible; }
uint8_t* pf_hidden() { return hidden; }
