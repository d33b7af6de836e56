// SETPOINT, HLINE and VLINE: a point and the two straight lines, written as
// colour indices straight into the visible page. Only the low four bits of
// a colour count; pixels off the screen are left alone. Each reports what
// it wrote to the platform (pf_page_changed).
#include <cstring>

#include "ega640/ega640.h"
#include "platform/platform.h"

void SETPOINT(int16_t x, int16_t y, int16_t farbe) {
  if (x < 0 || x >= PF_WIDTH || y < 0 || y >= PF_HEIGHT) return;
  pf_page()[y * PF_WIDTH + x] = static_cast<uint8_t>(farbe & 0x0F);
  pf_page_changed(x, y, x, y);
}

void HLINE(int16_t x1, int16_t y, int16_t x2, int16_t farbe) {
  int xa = x1 < x2 ? x1 : x2;
  int xb = x1 < x2 ? x2 : x1;
  if (y < 0 || y >= PF_HEIGHT) return;
  if (xa < 0) xa = 0;
  if (xb > PF_WIDTH - 1) xb = PF_WIDTH - 1;
  if (xa > xb) return;
  std::memset(pf_page() + y * PF_WIDTH + xa, farbe & 0x0F, static_cast<size_t>(xb - xa + 1));
  pf_page_changed(static_cast<int16_t>(xa), y, static_cast<int16_t>(xb), y);
}

void VLINE(int16_t x, int16_t y1, int16_t y2, int16_t farbe) {
  int ya = y1 < y2 ? y1 : y2;
  int yb = y1 < y2 ? y2 : y1;
  if (x < 0 || x >= PF_WIDTH) return;
  if (ya < 0) ya = 0;
  if (yb > PF_HEIGHT - 1) yb = PF_HEIGHT - 1;
  uint8_t* p = pf_page() + x;
  for (int y = ya; y <= yb; ++y) p[y * PF_WIDTH] = static_cast<uint8_t>(farbe & 0x0F);
  if (ya <= yb) pf_page_changed(x, static_cast<int16_t>(ya), x, static_cast<int16_t>(yb));
}
