// The page drawn by the shared scaler (platform/machine/scaler.h),
// letterboxed in black, and only the changed parts sent to the screen:
// under X11 through a band of picture rows of its own (x11/image.cpp),
// elsewhere through the window's framebuffer that SDL keeps.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/machine/layout.h"
#include "platform/machine/palette.h"
#include "platform/machine/scaler.h"
#include "platform/platform.h"
#include "platform/sdl/present.h"

namespace {

view::Scaler scaler;
bool x11 = false;    // through x11/image.cpp, else SDL's framebuffer
int band_rows = 0;   // x11: the rows drawn and put at once
int surf_w = 0, surf_h = 0;
Uint32 surf_format = 0;
void* surf_pixels = nullptr;
view::Rect area{0, 0, 1, 1};  // the part of the framebuffer drawn
view::Rect pic{0, 0, 1, 1};   // the picture in it
bool direct = false;        // 32-bit pixels, a byte per channel: drawn in place
Uint32 surf_palette[16];
std::vector<Uint32> convert_buf;  // otherwise drawn here as ARGB and converted

bool byte_channels(const SDL_PixelFormat* f) {
  if (f->BytesPerPixel != 4) return false;
  for (Uint32 m : {f->Rmask, f->Gmask, f->Bmask}) {
    if (m != 0xFFu && m != 0xFF00u && m != 0xFF0000u && m != 0xFF000000u) return false;
  }
  return true;
}

void layout(SDL_Surface* s, int cap_w, int cap_h) {
  area = view::drawn_area(s->w, s->h, cap_w, cap_h);
  // Beyond the drawn area the memory stays untouched, and so unallocated.
  if (s->pixels != surf_pixels && area.w == s->w && area.h == s->h)
    sdl::prefault(s->pixels, static_cast<size_t>(s->pitch) * s->h);
  surf_w = s->w;
  surf_h = s->h;
  surf_format = s->format->format;
  surf_pixels = s->pixels;
  pic = view::picture_rect(s->w, s->h, cap_w, cap_h);
  view::scaler_setup(scaler, pic.w, pic.h);
  direct = byte_channels(s->format);
  for (int i = 0; i < 16; ++i) {
    Uint32 c = PF_EGA_ARGB[i];
    surf_palette[i] = direct ? SDL_MapRGB(s->format, (c >> 16) & 255, (c >> 8) & 255, c & 255) : c;
  }
}

// Output rectangle r (picture coordinates) drawn into the framebuffer.
void draw(SDL_Surface* s, const uint8_t* page, const view::Rect& r) {
  if (r.w <= 0 || r.h <= 0) return;
  uint8_t* origin = static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(pic.y) * s->pitch +
                    static_cast<ptrdiff_t>(pic.x) * s->format->BytesPerPixel;
  if (direct) {
    view::scaler_draw(scaler, page, surf_palette, r.x, r.x + r.w, r.y, r.y + r.h, origin,
                     s->pitch);
    return;
  }
  convert_buf.resize(static_cast<size_t>(r.w) * r.h);
  int pitch = r.w * 4;
  // The ARGB rectangle, drawn as if it were a picture of its own size.
  uint8_t* base = reinterpret_cast<uint8_t*>(convert_buf.data()) -
                  static_cast<ptrdiff_t>(r.y) * pitch - static_cast<ptrdiff_t>(r.x) * 4;
  view::scaler_draw(scaler, page, surf_palette, r.x, r.x + r.w, r.y, r.y + r.h, base, pitch);
  uint8_t* to = origin + static_cast<ptrdiff_t>(r.y) * s->pitch +
                static_cast<ptrdiff_t>(r.x) * s->format->BytesPerPixel;
  SDL_ConvertPixels(r.w, r.h, SDL_PIXELFORMAT_ARGB8888, convert_buf.data(), pitch,
                    s->format->format, to, s->pitch);
}

enum { MAX_RECTS = 32 };

// ---- Under X11: the parts drawn and put band by band. ----------------------

void x11_layout(int w, int h, int cap_w, int cap_h) {
  surf_w = w;
  surf_h = h;
  pic = view::picture_rect(w, h, cap_w, cap_h);
  view::scaler_setup(scaler, pic.w, pic.h);
  for (int i = 0; i < 16; ++i) surf_palette[i] = sdl::x11_image_pixel(PF_EGA_RGB[i]);
  band_rows = sdl::x11_image_width(pic.w, pic.h);
}

// Output rectangle r (picture coordinates) drawn and put.
void x11_draw(const uint8_t* page, const view::Rect& r) {
  for (int y = r.y; y < r.y + r.h && r.w > 0 && band_rows > 0; y += band_rows) {
    int n = std::min(band_rows, r.y + r.h - y), pitch = 0;
    uint8_t* rows = sdl::x11_image_rows(n, &pitch);
    view::scaler_draw_part(scaler, page, surf_palette, view::Rect{r.x, y, r.w, n},
                           rows + static_cast<ptrdiff_t>(r.x) * 4, pitch);
    sdl::x11_image_put(r.x, r.w, pic.x + r.x, pic.y + y);
  }
}

void x11_present(SDL_Window* win, const uint8_t* page, const screen::Rect* page_rects, int n,
                 bool full, int cap_w, int cap_h) {
  int w = 1, h = 1;
  SDL_GetWindowSize(win, &w, &h);
  full = full || w != surf_w || h != surf_h;
  if (full) {
    x11_layout(w, h, cap_w, cap_h);
    // The bars: the whole window around the picture.
    int below = pic.y + pic.h, right = pic.x + pic.w;
    sdl::x11_image_black(0, 0, w, pic.y);
    sdl::x11_image_black(0, below, w, h - below);
    sdl::x11_image_black(0, pic.y, pic.x, pic.h);
    sdl::x11_image_black(right, pic.y, w - right, pic.h);
  }
  if (full || n < 0 || n > MAX_RECTS) {
    x11_draw(page, view::Rect{0, 0, pic.w, pic.h});
  } else {
    for (int i = 0; i < n; ++i) {
      const screen::Rect& p = page_rects[i];
      x11_draw(page, view::scaler_cover(scaler, p.x, p.x + p.w, p.y, p.y + p.h));
    }
  }
  sdl::x11_image_flush();
}

}  // namespace

namespace sdl {

void prefault(void* p, size_t bytes) {
#ifdef MADV_POPULATE_WRITE
  uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  uintptr_t from = reinterpret_cast<uintptr_t>(p) & ~(page - 1);
  uintptr_t to = reinterpret_cast<uintptr_t>(p) + bytes;
  madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
#else
  (void)p;
  (void)bytes;
#endif
}

bool framebuffer_open(SDL_Window* win) {
  surf_w = surf_h = 0;
  x11 = x11_image_open(win);
  return x11 || SDL_GetWindowSurface(win) != nullptr;
}

void framebuffer_close() {
  surf_pixels = nullptr;
  if (x11) x11_image_close();
  x11 = false;
}

void framebuffer_present(SDL_Window* win, const uint8_t* page, const screen::Rect* page_rects,
                         int n, bool full, int cap_w, int cap_h) {
  if (x11) {
    x11_present(win, page, page_rects, n, full, cap_w, cap_h);
    return;
  }
  SDL_Surface* s = SDL_GetWindowSurface(win);
  if (!s) return;
  full = full || s->w != surf_w || s->h != surf_h || s->format->format != surf_format ||
         s->pixels != surf_pixels;
  if (full) layout(s, cap_w, cap_h);
  view::Rect changed[MAX_RECTS];
  if (n > MAX_RECTS) n = -1;
  if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return;
  if (full) {
    // The bars around the picture, black, within the drawn area.
    Uint32 black = SDL_MapRGB(s->format, 0, 0, 0);
    int right = area.x + area.w, bottom = area.y + area.h;
    SDL_Rect bars[4] = {{area.x, area.y, area.w, pic.y - area.y},
                        {area.x, pic.y + pic.h, area.w, bottom - pic.y - pic.h},
                        {area.x, pic.y, pic.x - area.x, pic.h},
                        {pic.x + pic.w, pic.y, right - pic.x - pic.w, pic.h}};
    for (const SDL_Rect& b : bars)
      if (b.w > 0 && b.h > 0) SDL_FillRect(s, &b, black);
    draw(s, page, view::Rect{0, 0, pic.w, pic.h});
  } else if (n < 0) {
    draw(s, page, view::Rect{0, 0, pic.w, pic.h});
  } else {
    for (int i = 0; i < n; ++i) {
      const screen::Rect& p = page_rects[i];
      changed[i] = view::scaler_cover(scaler, p.x, p.x + p.w, p.y, p.y + p.h);
      draw(s, page, changed[i]);
    }
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  if (full) {
    SDL_UpdateWindowSurface(win);
    return;
  }
  SDL_Rect rects[MAX_RECTS];
  int m = 0;
  if (n < 0) {
    rects[m++] = SDL_Rect{pic.x, pic.y, pic.w, pic.h};
  } else {
    for (int i = 0; i < n; ++i)
      if (changed[i].w > 0 && changed[i].h > 0)
        rects[m++] = SDL_Rect{pic.x + changed[i].x, pic.y + changed[i].y, changed[i].w,
                              changed[i].h};
  }
  if (m > 0) SDL_UpdateWindowSurfaceRects(win, rects, m);
}

}  // namespace sdl
