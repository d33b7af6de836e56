// The screen on the page's canvas. The visible page of colour indices is put
// on a 640 x 350 canvas through the default EGA palette; the page's style
// shows that canvas at 4:3 with sharp pixels. The text mode shows the text
// screen in its place.
#include <cstring>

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
  if (!stale && std::memcmp(visible, shown, sizeof visible) == 0) return;
  for (int i = 0; i < PF_WIDTH * PF_HEIGHT; ++i) rgba[i] = PALETTE.c[visible[i] & 15];
  torix_web_present(rgba);
  std::memcpy(shown, visible, sizeof visible);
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
  torix_web_mode(graphics ? 1 : 0);
}

void pf_clear_text() { torix_web_clear_text(); }

uint8_t* pf_page() { return visible; }
uint8_t* pf_hidden() { return hidden; }
