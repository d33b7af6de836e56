// ASSFENSTER: fills a rectangle of text cells (8 x 14 pixels each, columns
// and rows counted from 1), all four edges included.
#include <cstring>

#include "ega640/ega640.h"
#include "platform/platform.h"

void ASSFENSTER(int16_t left, int16_t top, int16_t right, int16_t bottom, int16_t farbe) {
  int xa = 8 * (left - 1), xb = 8 * right - 1;
  int ya = 14 * (top - 1), yb = 14 * bottom - 1;
  if (xa < 0) xa = 0;
  if (xb > PF_WIDTH - 1) xb = PF_WIDTH - 1;
  if (ya < 0) ya = 0;
  if (yb > PF_HEIGHT - 1) yb = PF_HEIGHT - 1;
  if (xa > xb) return;
  uint8_t* page = pf_page();
  for (int y = ya; y <= yb; ++y)
    std::memset(page + y * PF_WIDTH + xa, farbe & 0x0F, static_cast<size_t>(xb - xa + 1));
  if (ya <= yb)
    pf_page_changed(static_cast<int16_t>(xa), static_cast<int16_t>(ya), static_cast<int16_t>(xb),
                    static_cast<int16_t>(yb));
}
