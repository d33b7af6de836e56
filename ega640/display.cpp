// DISPLAY: text in the program's own 8 x 12 font. A glyph fills the lower
// twelve pixel rows of its 8 x 14 cell; its set bits (bit 7 leftmost) take
// the colour, every other pixel keeps what it had, so text is transparent.
#include <algorithm>

#include "ega640/ega640.h"
#include "platform/platform.h"

uint8_t* FONT_PTR = nullptr;

void DISPLAY(int16_t x, int16_t y, const char* text, int16_t farbe) {
  if (!FONT_PTR) return;
  const uint8_t c = static_cast<uint8_t>(farbe & 0x0F);
  uint8_t* page = pf_page();
  const int py = 14 * (y - 1) + 2;
  const int first_x = 8 * (x - 1);
  int px = first_x;
  for (const char* s = text; *s; ++s, px += 8) {
    const unsigned code = static_cast<unsigned char>(*s);
    if (code < 0x20 || code > 0x7F) continue;  // no glyph: the cell is left as it is
    const uint8_t* glyph = FONT_PTR + (code - 0x20) * 12;
    for (int row = 0; row < 12; ++row) {
      const int yy = py + row;
      if (yy < 0 || yy >= PF_HEIGHT) continue;
      for (int bit = 0; bit < 8; ++bit) {
        const int xx = px + bit;
        if ((glyph[row] & (0x80 >> bit)) && xx >= 0 && xx < PF_WIDTH) page[yy * PF_WIDTH + xx] = c;
      }
    }
  }
  // The cells written, held within a pixel of the page for the report.
  auto near_page = [](int v, int limit) { return static_cast<int16_t>(std::clamp(v, -1, limit)); };
  if (px > first_x)
    pf_page_changed(near_page(first_x, PF_WIDTH), near_page(py, PF_HEIGHT),
                    near_page(px - 1, PF_WIDTH), near_page(py + 11, PF_HEIGHT));
}
