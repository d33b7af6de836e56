// The screen on the page's canvas (canvas.cpp draws it there). The text
// mode shows the text screen in its place. Only the parts that the
// machine's screen hands over as changed are drawn again.
#include <emscripten/emscripten.h>

#include "platform/machine/screen.h"
#include "platform/platform.h"
#include "platform/web/web.h"

namespace {

bool graphics = false;

}  // namespace

namespace web {

bool page_dirty() { return graphics && (canvas_stale() || screen::changed()); }

void present() {
  if (!graphics) return;
  bool whole = canvas_stale();
  machine::Rect changed[screen::MAX_RECTS];
  int n = screen::take_changes(changed);
  if (whole || n < 0) {
    canvas_draw_all(pf_page());
    return;
  }
  for (int i = 0; i < n; ++i)
    canvas_draw_part(pf_page(), changed[i].x, changed[i].y, changed[i].w, changed[i].h);
}

void show_page() {
  if (page_dirty()) present();
}

}  // namespace web

// The page's canvas has a new size in device pixels: the picture is drawn
// again at once, while the game waits.
extern "C" EMSCRIPTEN_KEEPALIVE void torix_web_resized(int w, int h) {
  web::canvas_size(w, h);
  web::show_page();
}

// The visible page, 640 x 350 colour indices: while the game waits, what the
// canvas shows (the page's tests compare it with the screens of
// torix-headless).
extern "C" EMSCRIPTEN_KEEPALIVE const uint8_t* torix_web_page() { return pf_page(); }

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
