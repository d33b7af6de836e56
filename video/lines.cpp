// BOX and SLINE: the filled pixel rectangle and the 45-degree line, built
// on HLINE and SETPOINT.
#include "ega640/ega640.h"
#include "video/video.h"

void BOX(int16_t left, int16_t top, int16_t right, int16_t bottom, int16_t farbe) {
  for (int y = top; y <= bottom; ++y) HLINE(left, static_cast<int16_t>(y), right, farbe);
}

// x runs from x1 to x2, one point per column; y2 only tells the direction:
// below the start the line runs down to the right, otherwise (equal
// included) up to the right.
void SLINE(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t farbe) {
  const int dy = y2 > y1 ? 1 : -1;
  int y = y1;
  for (int x = x1; x <= x2; ++x, y += dy)
    SETPOINT(static_cast<int16_t>(x), static_cast<int16_t>(y), farbe);
}
