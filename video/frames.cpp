// Frames and windows: the 3-D frame, the window on text cells, the black
// outline around a marked button, the lines around a value field, and the
// strip of screen rows a window covers, kept on the hidden page.
#include <algorithm>
#include <cstring>

#include "ega640/ega640.h"
#include "platform/platform.h"
#include "video/video.h"

namespace {
inline int16_t i16(int v) { return static_cast<int16_t>(v); }
}  // namespace

// Raised (wie != 0): top and right edges white, left and bottom dark grey;
// sunken swaps the two. Every pixel of the outline is set exactly once.
void RAHMEN(int16_t left, int16_t top, int16_t right, int16_t bottom, int16_t wie) {
  const int16_t f1 = wie ? 15 : 8;
  const int16_t f2 = wie ? 8 : 15;
  HLINE(left, top, right, f1);
  VLINE(left, i16(top + 1), bottom, f2);
  HLINE(i16(left + 1), bottom, right, f2);
  VLINE(right, i16(top + 1), i16(bottom - 1), f1);
}

// The cells filled with farbe and a raised frame one pixel outside them.
void QUICKFENSTER(int16_t left, int16_t top, int16_t right, int16_t bottom, int16_t farbe) {
  ASSFENSTER(left, top, right, bottom, farbe);
  RAHMEN(i16(8 * (left - 1) - 1), i16(14 * (top - 1) - 1), i16(8 * right), i16(14 * bottom), 1);
}

// A black outline around a one-row button on the cells left..right of row
// top: against its frame on the left, top and bottom, one column off on the
// right.
void SRAHMEN(int16_t left, int16_t top, int16_t right) {
  const int x0 = 8 * (left - 1), y0 = 14 * (top - 1);
  HLINE(i16(x0 - 1), i16(y0 - 2), i16(8 * right + 1), 0);
  HLINE(i16(x0 - 1), i16(y0 + 15), i16(8 * right + 1), 0);
  VLINE(i16(x0 - 2), i16(y0 - 2), i16(y0 + 15), 0);
  VLINE(i16(8 * right + 2), i16(y0 - 2), i16(y0 + 15), 0);
}

// A white line just above and a dark grey one just below the cells x..l of
// text row y.
void DRAHMEN(int16_t x, int16_t y, int16_t l) {
  HLINE(i16(8 * (x - 1)), i16(14 * (y - 1) - 1), i16(8 * l - 1), 15);
  HLINE(i16(8 * (x - 1)), i16(14 * y), i16(8 * l - 1), 8);
}

// Saves (seite != 0) or restores the pixel rows of text rows top..bottom,
// one row more above and below: exactly the rows of a window on them, frame
// included. The strip always lives at the start of the hidden page.
void PCOPY(int16_t top, int16_t bottom, int16_t seite) {
  const int first = 14 * (top - 1) - 1;
  const int rows = (bottom - top + 1) * 14 + 2;
  uint8_t* page = pf_page();
  uint8_t* hidden = pf_hidden();
  for (int i = 0; i < rows && i < PF_HIDDEN_ROWS; ++i) {
    const int y = first + i;
    if (y < 0 || y >= PF_HEIGHT) continue;
    uint8_t* screen_row = page + y * PF_WIDTH;
    uint8_t* saved_row = hidden + i * PF_WIDTH;
    if (seite)
      std::memcpy(saved_row, screen_row, PF_WIDTH);
    else
      std::memcpy(screen_row, saved_row, PF_WIDTH);
  }
  const int last = std::min({first + rows - 1, first + PF_HIDDEN_ROWS - 1, PF_HEIGHT - 1});
  if (!seite && rows > 0 && last >= std::max(first, 0))
    pf_page_changed(0, static_cast<int16_t>(std::max(first, 0)), PF_WIDTH - 1,
                    static_cast<int16_t>(last));
}
