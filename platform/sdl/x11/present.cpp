// The X image path: the page drawn by the shared scaler (platform/machine/
// scaler.h) into the band of x11/image.cpp, part by part, and put to the X
// server, which fills the bars itself. Only the parts of
// the page that changed are drawn and put.
#include <algorithm>

#include "platform/machine/layout.h"
#include "platform/machine/palette.h"
#include "platform/machine/scaler.h"
#include "platform/sdl/present.h"
#include "platform/sdl/x11/image.h"

namespace {

view::Scaler scaler;
int win_w = 0, win_h = 0;        // the window the layout is for
machine::Rect pic{0, 0, 1, 1};   // the picture in it
uint32_t palette[16];

void layout(int w, int h, int cap_w, int cap_h) {
  win_w = w;
  win_h = h;
  pic = view::picture_rect(w, h, cap_w, cap_h);
  view::scaler_setup(scaler, pic.w, pic.h);
  for (int i = 0; i < 16; ++i) palette[i] = sdl::x11_image_pixel(PF_EGA_RGB[i]);
  sdl::x11_image_picture(pic.w, pic.h);
}

// Output rectangle r (picture coordinates) drawn and put, as many rows at
// once as the band holds.
void draw(const uint8_t* page, const machine::Rect& r) {
  int fit = r.w > 0 ? sdl::x11_image_fit(r.w) : 0;
  for (int y = r.y; y < r.y + r.h && fit > 0; y += fit) {
    int n = std::min(fit, r.y + r.h - y);
    uint8_t* part = sdl::x11_image_part(r.w, n);
    view::scaler_draw_part(scaler, page, palette, machine::Rect{r.x, y, r.w, n}, part, 4 * r.w);
    sdl::x11_image_put(pic.x + r.x, pic.y + y);
  }
}

bool open(SDL_Window* win) {
  win_w = win_h = 0;
  return sdl::x11_image_open(win);
}

void present(SDL_Window* win, const uint8_t* page, const machine::Rect* changed, int n, bool full,
             int cap_w, int cap_h) {
  int w = 1, h = 1;
  SDL_GetWindowSize(win, &w, &h);
  full = full || w != win_w || h != win_h;
  if (full) {
    layout(w, h, cap_w, cap_h);
    machine::Rect bars[4];
    for (int i = 0, m = view::bars(machine::Rect{0, 0, w, h}, pic, bars); i < m; ++i)
      sdl::x11_image_black(bars[i].x, bars[i].y, bars[i].w, bars[i].h);
  }
  if (full || n < 0) {
    draw(page, machine::Rect{0, 0, pic.w, pic.h});
  } else {
    for (int i = 0; i < n; ++i) {
      const machine::Rect& p = changed[i];
      draw(page, view::scaler_cover(scaler, p.x, p.x + p.w, p.y, p.y + p.h));
    }
  }
  sdl::x11_image_flush();
}

}  // namespace

namespace sdl {

const PresentPath X11_IMAGE = {open, x11_image_close, present};

}  // namespace sdl
