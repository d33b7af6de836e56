// The screen on the page's canvas (canvas.cpp draws it there). The text
// mode shows the text screen in its place. Only the tiles that the screen
// primitives reported and that really changed are drawn again.
#include <emscripten/emscripten.h>

#include <cstring>

#include "platform/dirty_tiles.h"
#include "platform/platform.h"
#include "platform/web/web.h"

namespace {

uint8_t visible[PF_WIDTH * PF_HEIGHT];
uint8_t hidden[PF_WIDTH * PF_HIDDEN_ROWS];
uint8_t shown[PF_WIDTH * PF_HEIGHT];  // the page as the canvas last showed it
bool graphics = false;
bool stale = true;  // the canvas must be drawn whatever it showed before
tiles::Dirty dirty;  // drawn on since the canvas showed the page

}  // namespace

namespace web {

void show_page() {
  sync_cursor();
  if (!graphics) return;
  if (canvas_stale()) stale = true;
  if (!stale && !dirty.settle(visible, shown)) return;
  enum { MAX_RECTS = 32 };
  tiles::Rect changed[MAX_RECTS];
  int n = 0;
  if (stale || !tiles::rects(dirty, changed, MAX_RECTS, &n)) {
    canvas_draw_all(visible);
  } else {
    for (int i = 0; i < n; ++i)
      canvas_draw_part(visible, changed[i].x, changed[i].y, changed[i].w, changed[i].h);
  }
  if (stale)
    std::memcpy(shown, visible, sizeof visible);
  else
    dirty.copy(visible, shown);
  dirty.clear();
  stale = false;
}

}  // namespace web

// The page's canvas has a new size in device pixels: the picture is drawn
// again at once, while the game waits.
extern "C" EMSCRIPTEN_KEEPALIVE void torix_web_resized(int w, int h) {
  web::canvas_size(w, h);
  web::show_page();
}

// The page as the canvas last showed it, 640 x 350 colour indices: what the
// page's tests compare with the screens of torix-headless.
extern "C" EMSCRIPTEN_KEEPALIVE const uint8_t* torix_web_shown() { return shown; }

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
