// The window's framebuffer that SDL keeps: the page drawn into it by the
// shared scaler (platform/machine/scaler.h), letterboxed in black, and only
// the changed parts sent to the screen.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/machine/layout.h"
#include "platform/machine/palette.h"
#include "platform/machine/scaler.h"
#include "platform/machine/screen.h"
#include "platform/platform.h"
#include "platform/sdl/present.h"

namespace {

view::Scaler scaler;
int surf_w = 0, surf_h = 0;
Uint32 surf_format = 0;
void* surf_pixels = nullptr;
machine::Rect area{0, 0, 1, 1};  // the part of the framebuffer drawn
machine::Rect pic{0, 0, 1, 1};   // the picture in it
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
void draw(SDL_Surface* s, const uint8_t* page, const machine::Rect& r) {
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

bool open(SDL_Window* win) {
  surf_w = surf_h = 0;
  return SDL_GetWindowSurface(win) != nullptr;
}

void close() { surf_pixels = nullptr; }

void present(SDL_Window* win, const uint8_t* page, const machine::Rect* page_rects, int n,
             bool full, int cap_w, int cap_h) {
  SDL_Surface* s = SDL_GetWindowSurface(win);
  if (!s) return;
  full = full || s->w != surf_w || s->h != surf_h || s->format->format != surf_format ||
         s->pixels != surf_pixels;
  if (full) layout(s, cap_w, cap_h);
  machine::Rect changed[screen::MAX_RECTS];
  if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return;
  if (full) {
    // The bars around the picture, black, within the drawn area.
    Uint32 black = SDL_MapRGB(s->format, 0, 0, 0);
    machine::Rect bars[4];
    for (int i = 0, m = view::bars(area, pic, bars); i < m; ++i) {
      SDL_Rect b{bars[i].x, bars[i].y, bars[i].w, bars[i].h};
      SDL_FillRect(s, &b, black);
    }
  }
  if (full || n < 0) {
    draw(s, page, machine::Rect{0, 0, pic.w, pic.h});
  } else {
    for (int i = 0; i < n; ++i) {
      const machine::Rect& p = page_rects[i];
      changed[i] = view::scaler_cover(scaler, p.x, p.x + p.w, p.y, p.y + p.h);
      draw(s, page, changed[i]);
    }
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  if (full) {
    SDL_UpdateWindowSurface(win);
    return;
  }
  SDL_Rect rects[screen::MAX_RECTS];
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

const PresentPath WINDOW_SURFACE = {open, close, present};

}  // namespace sdl
