// The screen on the page's canvas. The visible page of colour indices is put
// on a 640 x 350 canvas through the default EGA palette; the page scales
// that canvas to 4:3, sharp at any size. The text mode shows the text
// screen in its place. Only the tiles that the screen primitives reported
// and that really changed are converted and put.
#include <cstring>

#include "platform/dirty_tiles.h"
#include "platform/palette.h"
#include "platform/platform.h"
#include "platform/web/web.h"

namespace {

uint8_t visible[PF_WIDTH * PF_HEIGHT];
uint8_t hidden[PF_WIDTH * PF_HIDDEN_ROWS];
uint8_t shown[PF_WIDTH * PF_HEIGHT];  // the page as the canvas last showed it
uint32_t rgba[PF_WIDTH * PF_HEIGHT];  // what the canvas is given, byte order R, G, B, A
bool graphics = false;
bool stale = true;  // the canvas must be drawn whatever it showed before
tiles::Dirty dirty;  // drawn on since the canvas showed the page

// The EGA palette as little-endian RGBA words: bytes R, G, B, A in memory.
struct RgbaPalette {
  uint32_t c[16];
  constexpr RgbaPalette() : c{} {
    for (int i = 0; i < 16; ++i)
      c[i] = 0xFF000000u | uint32_t{pf_ega_blue(i)} << 16 | uint32_t{pf_ega_green(i)} << 8 |
             pf_ega_red(i);
  }
};
constexpr RgbaPalette PALETTE;

}  // namespace

namespace web {

void show_page() {
  sync_cursor();
  if (!graphics) return;
  if (!stale && !dirty.settle(visible, shown)) return;
  enum { MAX_RECTS = 32 };
  tiles::Rect changed[MAX_RECTS];
  int n = 0;
  if (stale || !tiles::rects(dirty, changed, MAX_RECTS, &n)) {
    changed[0] = tiles::Rect{0, 0, PF_WIDTH, PF_HEIGHT};
    n = 1;
  }
  for (int i = 0; i < n; ++i) {
    const tiles::Rect& r = changed[i];
    for (int y = r.y; y < r.y + r.h; ++y) {
      const uint8_t* from = visible + y * PF_WIDTH;
      uint32_t* to = rgba + y * PF_WIDTH;
      for (int x = r.x; x < r.x + r.w; ++x) to[x] = PALETTE.c[from[x] & 15];
    }
    torix_web_present(rgba, r.x, r.y, r.w, r.h);
  }
  if (stale)
    std::memcpy(shown, visible, sizeof visible);
  else
    dirty.copy(visible, shown);
  dirty.clear();
  stale = false;
}

}  // namespace web

// A 640 x 350, 16-colour screen is there when the page has a canvas.
int16_t pf_display_check() { return torix_web_display_ok() ? 1 : 0; }

// 10h shows the canvas with every pixel colour 0; 3 shows the empty text
// screen in its place.
void pf_set_mode(uint8_t mode) {
  std::memset(visible, 0, sizeof visible);
  std::memset(hidden, 0, sizeof hidden);
  graphics = mode == 0x10;
  stale = true;
  dirty.clear();
  torix_web_mode(graphics ? 1 : 0);
}

void pf_clear_text() { torix_web_clear_text(); }

void pf_page_changed(int16_t x1, int16_t y1, int16_t x2, int16_t y2) { dirty.mark(x1, y1, x2, y2); }

uint8_t* pf_page() { return visible; }
uint8_t* pf_hidden() { return hidden; }
