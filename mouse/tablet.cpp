// TABLET: which of the nine panel buttons a press is released on.
#include "mouse/mouse.h"

namespace {
// Left column, row and right column of panel buttons 1..9, row by row.
const int16_t PANEL[9][3] = {
    {45, 3, 53}, {56, 3, 64}, {67, 3, 75},
    {45, 5, 53}, {56, 5, 64}, {67, 5, 75},
    {45, 7, 53}, {56, 7, 64}, {67, 7, 75},
};
}  // namespace

int16_t TABLET() {
  for (int16_t n = 0; n < 9; n++)
    if (INFELD(PANEL[n][0], PANEL[n][1], PANEL[n][2]) == 1) return static_cast<int16_t>(n + 1);
  return 0;
}
