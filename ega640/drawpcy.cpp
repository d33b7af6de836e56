// DRAWPCY: decodes the background picture's run records onto the visible
// page. Runs follow the screen in raster order from (0, 0) and pass row
// ends freely. A record is either one byte 0ccccnnn (n + 1 pixels) or two
// bytes 1ccccnnn nnnnnnnn (the eleven n bits + 1 pixels), cccc the colour.
#include <cstring>

#include "ega640/ega640.h"
#include "platform/platform.h"

void DRAWPCY(const uint8_t* ptr, uint16_t anz) {
  constexpr long screen = long{PF_WIDTH} * PF_HEIGHT;
  uint8_t* page = pf_page();
  long pos = 0;  // the next pixel, counted in raster order
  unsigned left = anz;
  while (left > 0) {
    const uint8_t b = *ptr++;
    long len = b & 0x07;
    if (b & 0x80) {
      if (left < 2) break;  // a two-byte record cannot start on the last byte
      len = len * 256 + *ptr++;
      left -= 2;
    } else {
      left -= 1;
    }
    ++len;
    if (pos < screen) {
      const long n = pos + len <= screen ? len : screen - pos;
      std::memset(page + pos, (b >> 3) & 0x0F, static_cast<size_t>(n));
    }
    pos += len;
  }
  if (pos > 0) {
    const long last = (pos < screen ? pos : screen) - 1;
    pf_page_changed(0, 0, PF_WIDTH - 1, static_cast<int16_t>(last / PF_WIDTH));
  }
}
