// The mouse driver calls and the tracking of a press on a field.
#include "mouse/mouse.h"
#include "platform/platform.h"
#include "video/video.h"

int16_t G_MX = 0, G_MY = 0;

int16_t CHECK_MAUS() { return pf_mouse_reset() != 0 ? 1 : 0; }

// Showing the pointer also throws away the waiting keystrokes.
void MAUSON() {
  pf_mouse_show();
  while (pf_key_waiting()) pf_key_read();
}

void MAUSOFF() { pf_mouse_hide(); }

// 1 while exactly one of the left and right buttons is held.
int16_t MAUSPRESSED() {
  int16_t b = 0, x = 0, y = 0;
  pf_mouse_read(&b, &x, &y);
  if (b == 1 || b == 2) {
    G_MX = x;
    G_MY = y;
    return 1;
  }
  return 0;
}

void MAUSCURSORSETZEN(int16_t x, int16_t y) { pf_mouse_set_position(x, y); }

void MAUSGRENZEN() {
  pf_mouse_x_limits(3, 636);
  pf_mouse_y_limits(3, 346);
}

// Follows a press on the one-row field of cells left..right of row top:
// 1 when the button is let go on it, 0 as soon as it is seen off it.
int16_t INFELD(int16_t left, int16_t top, int16_t right) {
  int16_t x1 = static_cast<int16_t>(8 * (left - 1) - 1), x2 = static_cast<int16_t>(8 * right);
  int16_t y1 = static_cast<int16_t>(14 * (top - 1) - 1), y2 = static_cast<int16_t>(14 * top);
  if (G_MX < x1 || G_MX > x2 || G_MY < y1 || G_MY > y2) return 0;
  int16_t erg = 1;
  MAUSOFF();
  RAHMEN(x1, y1, x2, y2, 0);
  MAUSON();
  while (MAUSPRESSED() != 0 && erg != 0) {
    if (G_MX < x1 || G_MX > x2 || G_MY < y1 || G_MY > y2) erg = 0;
  }
  MAUSOFF();
  RAHMEN(x1, y1, x2, y2, 1);
  MAUSON();
  return erg;
}
