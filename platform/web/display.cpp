// The screen on the page's canvas. The visible page of colour indices is put
// on a 640 x 350 canvas through the default EGA palette; the page scales
// that canvas to 4:3, sharp at any size. The text mode shows the text
// screen in its place. Only the parts that the machine's screen hands over
// as changed are converted and put.
#include "platform/machine/palette.h"
#include "platform/machine/screen.h"
#include "platform/platform.h"
#include "platform/web/web.h"

namespace {

uint32_t rgba[PF_WIDTH * PF_HEIGHT];  // what the canvas is given, byte order R, G, B, A
bool graphics = false;

}  // namespace

namespace web {

void show_page() {
  sync_cursor();
  if (!graphics || !screen::changed()) return;
  screen::Rect changed[screen::MAX_RECTS];
  int n = screen::take_changes(changed);
  if (n < 0) {
    changed[0] = screen::Rect{0, 0, PF_WIDTH, PF_HEIGHT};
    n = 1;
  }
  const uint8_t* page = pf_page();
  for (int i = 0; i < n; ++i) {
    const screen::Rect& r = changed[i];
    for (int y = r.y; y < r.y + r.h; ++y) {
      const uint8_t* from = page + y * PF_WIDTH;
      uint32_t* to = rgba + y * PF_WIDTH;
      for (int x = r.x; x < r.x + r.w; ++x) to[x] = PF_EGA_RGBA[from[x] & 15];
    }
    torix_web_present(rgba, r.x, r.y, r.w, r.h);
  }
}

}  // namespace web

// A 640 x 350, 16-colour screen is there when the page has a canvas.
int16_t pf_display_check() { return torix_web_display_ok() ? 1 : 0; }

// 10h shows the canvas with every pixel colour 0; 3 shows the empty text
// screen in its place.
void pf_set_mode(uint8_t mode) {
  screen::mode_set();
  graphics = mode == 0x10;
  torix_web_mode(graphics ? 1 : 0);
}

void pf_clear_text() { torix_web_clear_text(); }
