// DRAWPCY: decodes the background picture's run records (pcy_run) onto the
// visible page. Runs follow the screen in raster order from (0, 0) and pass
// row ends freely.
#include <algorithm>
#include <cstring>

#include "ega640/ega640.h"
#include "platform/platform.h"

void DRAWPCY(const uint8_t* ptr, uint16_t anz) {
  constexpr long screen = long{PF_WIDTH} * PF_HEIGHT;
  uint8_t* page = pf_page();
  long pos = 0;  // the next pixel, counted in raster order
  uint8_t farbe = 0;
  uint16_t len = 0;
  while (const uint16_t n = pcy_run(ptr, anz, &farbe, &len)) {
    ptr += n;
    anz = static_cast<uint16_t>(anz - n);
    if (pos < screen) std::memset(page + pos, farbe, static_cast<size_t>(std::min<long>(len, screen - pos)));
    pos += len;
  }
  if (pos > 0) {
    const long last = (pos < screen ? pos : screen) - 1;
    pf_page_changed(0, 0, PF_WIDTH - 1, static_cast<int16_t>(last / PF_WIDTH));
  }
}
