// The game's picture on the page's canvas, drawn by the shared scaler at the
// canvas's own size in device pixels, so that the canvas shows exactly what
// a desktop window of that size shows. Only the canvas pixels that show a
// changed part of the page are drawn again; they are drawn into a band of
// whole picture rows, at their own columns, and the page puts each part of
// the band as it is: the band's image is made once per size of the picture.
#include <algorithm>
#include <cstdint>

#include "platform/machine/layout.h"
#include "platform/machine/palette.h"
#include "platform/machine/scaler.h"
#include "platform/platform.h"
#include "platform/web/web.h"

namespace {

view::Scaler scaler;
int canvas_w = 0, canvas_h = 0;  // the canvas's pixels; 0 before the page said
machine::Rect pic{0, 0, 0, 0};      // the picture in the canvas
bool whole_due = true;           // the picture must be drawn whole

enum { BAND_PIXELS = 1 << 18 };  // 1 MB of pixels handed over at a time
uint32_t band[BAND_PIXELS];

// Picture rectangle r drawn and handed to the page, in bands of rows of the
// whole picture's width.
void put(const uint8_t* page, const machine::Rect& r) {
  if (r.w <= 0 || r.h <= 0) return;
  int rows = std::max(1, BAND_PIXELS / pic.w);
  for (int y = r.y; y < r.y + r.h; y += rows) {
    machine::Rect b{r.x, y, r.w, std::min(rows, r.y + r.h - y)};
    view::scaler_draw_part(scaler, page, PF_EGA_RGBA.data(), b,
                           reinterpret_cast<uint8_t*>(band + b.x), pic.w * 4);
    torix_web_put(band, pic.w, rows, pic.x, pic.y + y, b.x, b.w, b.h);
  }
}

}  // namespace

namespace web {

void canvas_size(int w, int h) {
  w = std::clamp(w, 1, 0xFFFF);
  h = std::clamp(h, 1, 0xFFFF);
  if (w == canvas_w && h == canvas_h) return;
  canvas_w = w;
  canvas_h = h;
  pic = view::picture_rect(w, h, 0, 0);
  view::scaler_setup(scaler, pic.w, pic.h);
  whole_due = true;
}

bool canvas_stale() {
  if (canvas_w == 0) {
    int32_t size = torix_web_canvas_size();
    canvas_size(size >> 16, size & 0xFFFF);
  }
  return whole_due;
}

void canvas_draw_all(const uint8_t* page) {
  canvas_stale();
  whole_due = false;
  put(page, machine::Rect{0, 0, pic.w, pic.h});
}

void canvas_draw_part(const uint8_t* page, int x, int y, int w, int h) {
  put(page, view::scaler_cover(scaler, x, x + w, y, y + h));
}

}  // namespace web
