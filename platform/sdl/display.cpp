// The screen in a desktop window. The visible page of colour indices is
// shown through the default EGA palette at 4:3 (each pixel 1.37 times as tall
// as wide), letterboxed in a resizable window, sharp at any size: enlarged
// by whole factors with nearest-neighbour sampling, then scaled smoothly
// down to the window (layout.h).
//
// Two ways to the screen, chosen when the window is made:
// - the window's own framebuffer (SDL_GetWindowSurface; under X11 a shared
//   memory image), drawn by scale.cpp: only the parts of the page that
//   changed are scaled and sent, so a move costs the same at any window
//   size. The default: the fastest start, the least memory, and the
//   shortest way from input to screen (figures in the README).
// - an SDL renderer (SDL_RENDER_DRIVER in the environment, a high-DPI
//   output whose pixels are not the window's points, or no framebuffer):
//   the page as a texture, enlarged into a target texture, scaled to the
//   renderer's real output size, with vsync where the renderer has it.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/platform.h"
#include "platform/posix/posix.h"
#include "platform/sdl/layout.h"
#include "platform/sdl/scale.h"
#include "platform/sdl/sdl.h"

namespace {

uint8_t visible[PF_WIDTH * PF_HEIGHT];
uint8_t hidden[PF_WIDTH * PF_HIDDEN_ROWS];
uint8_t shown[PF_WIDTH * PF_HEIGHT];  // the page as the window last showed it

// The default EGA palette, as ARGB.
const Uint32 PALETTE[16] = {
    0xFF000000, 0xFF0000AA, 0xFF00AA00, 0xFF00AAAA, 0xFFAA0000, 0xFFAA00AA,
    0xFFAA5500, 0xFFAAAAAA, 0xFF555555, 0xFF5555FF, 0xFF55FF55,
    0xFF55FFFF, 0xFFFF5555, 0xFFFF55FF, 0xFFFFFF55, 0xFFFFFFFF};

SDL_Window* win = nullptr;
bool stale = true;  // the whole window must be drawn again
bool ever_presented = false;
Uint32 last_present = 0;  // SDL_GetTicks() at the last present
Uint32 frame_ms = 16;     // one display refresh

// ---- The framebuffer way. ----
bool use_surface = false;
sdl::Scaler scaler;
int surf_w = 0, surf_h = 0;
Uint32 surf_format = 0;
void* surf_pixels = nullptr;
sdl::Rect pic{0, 0, 1, 1};  // the picture in the framebuffer
bool direct = false;        // 32-bit pixels, a byte per channel: drawn in place
Uint32 surf_palette[16];
std::vector<Uint32> convert_buf;  // otherwise drawn here as ARGB and converted

// ---- The renderer way. ----
SDL_Renderer* ren = nullptr;
SDL_Texture* page_tex = nullptr;    // the page, one texel per pixel
SDL_Texture* scaled_tex = nullptr;  // the page enlarged by fx, fy
int scaled_fx = 0, scaled_fy = 0;
int max_tex_w = 0, max_tex_h = 0;  // the renderer's limits, 0 if none

// ---- Bringing a resized window back to 4:3. ----
enum { SNAP_MS = 300, SNAP_ANSWER_MS = 500 };
bool snap_pending = false;
Uint32 snap_at = 0;
int base_w = 640, base_h = 480;  // the size before the resize began
Uint32 snap_answer_until = 0;    // a window manager answers a snap by then

bool has_env(const char* name) {
  const char* v = SDL_getenv(name);
  return v && *v;
}

// The output's size in pixels and the window's in points.
void output_size(int* ow, int* oh) {
  *ow = *oh = 1;
  if (ren)
    SDL_GetRendererOutputSize(ren, ow, oh);
  else if (win)
    SDL_GetWindowSize(win, ow, oh);  // SDL's framebuffer is in points
  *ow = std::max(*ow, 1);
  *oh = std::max(*oh, 1);
}

// Output pixels per window point differ on high-DPI screens.
void output_per_point(double* sx, double* sy, sdl::Rect* r) {
  int ow = 1, oh = 1, ww = 1, wh = 1;
  output_size(&ow, &oh);
  SDL_GetWindowSize(win, &ww, &wh);
  *sx = static_cast<double>(ow) / std::max(ww, 1);
  *sy = static_cast<double>(oh) / std::max(wh, 1);
  *r = sdl::fit_4_3(ow, oh);
}

// ---- The framebuffer way. ------------------------------------------------

bool byte_channels(const SDL_PixelFormat* f) {
  if (f->BytesPerPixel != 4) return false;
  for (Uint32 m : {f->Rmask, f->Gmask, f->Bmask}) {
    if (m != 0xFFu && m != 0xFF00u && m != 0xFF0000u && m != 0xFF000000u) return false;
  }
  return true;
}

// A new framebuffer's memory is mapped in one go rather than a page at a
// time as the first picture is drawn into it (a third of the first present).
void prefault(SDL_Surface* s) {
#ifdef MADV_POPULATE_WRITE
  uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  uintptr_t from = reinterpret_cast<uintptr_t>(s->pixels) & ~(page - 1);
  uintptr_t to = reinterpret_cast<uintptr_t>(s->pixels) + static_cast<uintptr_t>(s->pitch) * s->h;
  madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
#else
  (void)s;
#endif
}

void surface_layout(SDL_Surface* s) {
  if (s->pixels != surf_pixels) prefault(s);
  surf_w = s->w;
  surf_h = s->h;
  surf_format = s->format->format;
  surf_pixels = s->pixels;
  pic = sdl::fit_4_3(s->w, s->h);
  sdl::scaler_setup(scaler, pic.w, pic.h);
  direct = byte_channels(s->format);
  for (int i = 0; i < 16; ++i) {
    Uint32 c = PALETTE[i];
    surf_palette[i] = direct ? SDL_MapRGB(s->format, (c >> 16) & 255, (c >> 8) & 255, c & 255) : c;
  }
}

// Output rectangle r (picture coordinates) drawn into the framebuffer.
void surface_draw(SDL_Surface* s, const sdl::Rect& r) {
  if (r.w <= 0 || r.h <= 0) return;
  uint8_t* origin = static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(pic.y) * s->pitch +
                    static_cast<ptrdiff_t>(pic.x) * s->format->BytesPerPixel;
  if (direct) {
    sdl::scaler_draw(scaler, visible, surf_palette, r.x, r.x + r.w, r.y, r.y + r.h, origin,
                     s->pitch);
    return;
  }
  convert_buf.resize(static_cast<size_t>(r.w) * r.h);
  int pitch = r.w * 4;
  // The ARGB rectangle, drawn as if it were a picture of its own size.
  uint8_t* base = reinterpret_cast<uint8_t*>(convert_buf.data()) -
                  static_cast<ptrdiff_t>(r.y) * pitch - static_cast<ptrdiff_t>(r.x) * 4;
  sdl::scaler_draw(scaler, visible, surf_palette, r.x, r.x + r.w, r.y, r.y + r.h, base, pitch);
  uint8_t* to = origin + static_cast<ptrdiff_t>(r.y) * s->pitch +
                static_cast<ptrdiff_t>(r.x) * s->format->BytesPerPixel;
  SDL_ConvertPixels(r.w, r.h, SDL_PIXELFORMAT_ARGB8888, convert_buf.data(), pitch,
                    s->format->format, to, s->pitch);
}

void surface_present() {
  SDL_Surface* s = SDL_GetWindowSurface(win);
  if (!s) return;
  bool full = stale || s->w != surf_w || s->h != surf_h || s->format->format != surf_format ||
              s->pixels != surf_pixels;
  if (full) surface_layout(s);
  enum { MAX_RECTS = 32 };
  sdl::Rect changed[MAX_RECTS];
  int n = 0;
  if (!full && !sdl::changed_rects(visible, shown, changed, MAX_RECTS, &n)) n = -1;
  if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return;
  if (full) {
    // The bars around the picture, black.
    Uint32 black = SDL_MapRGB(s->format, 0, 0, 0);
    SDL_Rect bars[4] = {{0, 0, s->w, pic.y}, {0, pic.y + pic.h, s->w, s->h - pic.y - pic.h},
                        {0, pic.y, pic.x, pic.h}, {pic.x + pic.w, pic.y, s->w - pic.x - pic.w, pic.h}};
    for (const SDL_Rect& b : bars)
      if (b.w > 0 && b.h > 0) SDL_FillRect(s, &b, black);
    surface_draw(s, sdl::Rect{0, 0, pic.w, pic.h});
  } else if (n < 0) {
    surface_draw(s, sdl::Rect{0, 0, pic.w, pic.h});
  } else {
    for (int i = 0; i < n; ++i) {
      changed[i] = sdl::scaler_cover(scaler, changed[i].x, changed[i].x + changed[i].w,
                                     changed[i].y, changed[i].y + changed[i].h);
      surface_draw(s, changed[i]);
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

// ---- The renderer way. ---------------------------------------------------

void drop_textures() {
  if (scaled_tex) SDL_DestroyTexture(scaled_tex);
  if (page_tex) SDL_DestroyTexture(page_tex);
  scaled_tex = page_tex = nullptr;
  scaled_fx = scaled_fy = 0;
}

bool make_page_texture() {
  if (page_tex) return true;
  page_tex = SDL_CreateTexture(ren, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                               PF_WIDTH, PF_HEIGHT);
  if (!page_tex) return false;
  SDL_SetTextureBlendMode(page_tex, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(page_tex, SDL_ScaleModeNearest);
  return true;
}

// The enlarged texture for fx, fy; nullptr where the renderer cannot draw
// into textures (the page is then scaled smoothly as it is).
SDL_Texture* scaled_texture(int fx, int fy) {
  if (scaled_tex && scaled_fx == fx && scaled_fy == fy) return scaled_tex;
  if (scaled_tex) SDL_DestroyTexture(scaled_tex);
  scaled_tex = nullptr;
  if (!SDL_RenderTargetSupported(ren)) return nullptr;
  scaled_tex = SDL_CreateTexture(ren, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                 PF_WIDTH * fx, PF_HEIGHT * fy);
  if (!scaled_tex) return nullptr;
  SDL_SetTextureBlendMode(scaled_tex, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(scaled_tex, SDL_ScaleModeLinear);
  scaled_fx = fx;
  scaled_fy = fy;
  return scaled_tex;
}

void renderer_present() {
  if (!make_page_texture()) return;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(page_tex, nullptr, &pixels, &pitch) == 0) {
    for (int y = 0; y < PF_HEIGHT; ++y) {
      Uint32* row = reinterpret_cast<Uint32*>(static_cast<uint8_t*>(pixels) + y * pitch);
      const uint8_t* src = visible + y * PF_WIDTH;
      for (int x = 0; x < PF_WIDTH; ++x) row[x] = PALETTE[src[x] & 15];
    }
    SDL_UnlockTexture(page_tex);
  }
  int ow = 1, oh = 1;
  output_size(&ow, &oh);
  sdl::Rect r = sdl::fit_4_3(ow, oh);
  SDL_Rect dst{r.x, r.y, r.w, r.h};
  int fx = sdl::prescale_factor(r.w, PF_WIDTH, max_tex_w);
  int fy = sdl::prescale_factor(r.h, PF_HEIGHT, max_tex_h);
  SDL_Texture* big = scaled_texture(fx, fy);
  if (big && SDL_SetRenderTarget(ren, big) == 0) {
    SDL_RenderCopy(ren, page_tex, nullptr, nullptr);
    SDL_SetRenderTarget(ren, nullptr);
  } else {
    big = nullptr;
    SDL_SetTextureScaleMode(page_tex, SDL_ScaleModeLinear);
  }
  SDL_SetRenderDrawColor(ren, 0, 0, 0, 255);
  SDL_RenderClear(ren);
  SDL_RenderCopy(ren, big ? big : page_tex, nullptr, &dst);
  SDL_RenderPresent(ren);
  if (!big) SDL_SetTextureScaleMode(page_tex, SDL_ScaleModeNearest);
}

// The renderer that SDL_RENDER_DRIVER asks for (or SDL's first choice), with
// vsync where it is a real one: a renderer that only imitates it would
// sleep in every present.
SDL_Renderer* make_renderer() {
  SDL_Renderer* r = SDL_CreateRenderer(win, -1, SDL_RENDERER_PRESENTVSYNC);
  if (!r) r = SDL_CreateRenderer(win, -1, 0);
  SDL_RendererInfo info;
  if (r && SDL_GetRendererInfo(r, &info) == 0) {
    max_tex_w = info.max_texture_width;
    max_tex_h = info.max_texture_height;
    if (!(info.flags & SDL_RENDERER_ACCELERATED)) SDL_RenderSetVSync(r, 0);
  }
  return r;
}

// ---- The window. ---------------------------------------------------------

void read_refresh_rate() {
  SDL_DisplayMode mode;
  int hz = 60;
  if (SDL_GetWindowDisplayMode(win, &mode) == 0 && mode.refresh_rate > 0) hz = mode.refresh_rate;
  frame_ms = static_cast<Uint32>(std::max(1, 1000 / hz));
}

// The largest multiple of 640 x 480 that leaves a tenth of the desktop free
// for panels and decorations, at least 640 x 480.
int default_scale() {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
  int k = std::min(usable.w * 9 / 10 / 640, usable.h * 9 / 10 / 480);
  return std::max(k, 1);
}

// A display someone can look at. Without one SDL falls back on its
// offscreen driver, which shows nothing to anybody; that counts as none,
// unless it was asked for by name (SDL_VIDEODRIVER).
bool real_display() {
  if (SDL_GetNumVideoDisplays() < 1) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return false;
  if (has_env("SDL_VIDEODRIVER")) return true;
  return SDL_strcmp(driver, "offscreen") != 0 && SDL_strcmp(driver, "dummy") != 0;
}

// The framebuffer way where it draws what the player sees pixel for pixel;
// else a renderer. SDL's own variables still choose: SDL_RENDER_DRIVER asks
// for a renderer, SDL_FRAMEBUFFER_ACCELERATION=1 for a framebuffer that
// SDL keeps as a texture of a renderer of its own.
bool choose_output() {
  int ww = 0, wh = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(win, &ww, &wh);
  SDL_GetWindowSizeInPixels(win, &pw, &ph);
  // Without this SDL 2.26 keeps a window's framebuffer (ours, or the one
  // that its software renderer draws into) as an OpenGL texture.
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  if (!has_env("SDL_RENDER_DRIVER") && pw == ww && ph == wh) {
    if (SDL_GetWindowSurface(win)) {
      use_surface = true;
      surf_w = surf_h = 0;
      return true;
    }
  }
  use_surface = false;
  ren = make_renderer();
  return ren && make_page_texture();
}

int window_flags() { return win ? static_cast<int>(SDL_GetWindowFlags(win)) : 0; }

}  // namespace

namespace sdl {

SDL_Window* window() { return win; }

bool open_window() {
  if (win) return true;
  tolerate_closed_window_errors();
  if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  if (!real_display()) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  int k = default_scale();
  win = SDL_CreateWindow("TORIX", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640 * k,
                         480 * k, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!win) return false;
  if (!choose_output()) {
    close_window();
    return false;
  }
  SDL_SetWindowMinimumSize(win, 160, 120);
  base_w = 640 * k;
  base_h = 480 * k;
  snap_pending = false;
  read_refresh_rate();
  return true;
}

void show_window() {
  if (!win) return;
  SDL_ShowWindow(win);
  SDL_RaiseWindow(win);
  SDL_StopTextInput();  // keystrokes only, no input method
  stale = true;
}

void close_window() {
  drop_textures();
  if (ren) SDL_DestroyRenderer(ren);
  if (win) SDL_DestroyWindow(win);
  ren = nullptr;
  win = nullptr;
  use_surface = false;
  surf_pixels = nullptr;
  ever_presented = false;
  snap_pending = false;
  forget_input();
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

bool page_dirty() {
  if (!win || (window_flags() & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN))) return false;
  return stale || std::memcmp(visible, shown, sizeof visible) != 0;
}

uint32_t present_due_in() {
  if (!ever_presented) return 0;
  Uint32 since = SDL_GetTicks() - last_present;
  return since >= frame_ms ? 0 : frame_ms - since;
}

void present() {
  if (!win) return;
  if (use_surface)
    surface_present();
  else if (ren)
    renderer_present();
  std::memcpy(shown, visible, sizeof visible);
  stale = false;
  ever_presented = true;
  last_present = SDL_GetTicks();
  trace("present");
}

void invalidate(bool textures_lost) {
  stale = true;
  if (textures_lost) drop_textures();
  if (win) read_refresh_rate();
}

void toggle_fullscreen() {
  if (!win) return;
  bool full = (window_flags() & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(win, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  snap_pending = false;
  stale = true;
}

void window_resized(int w, int h) {
  if (!win) return;
  Uint32 now = SDL_GetTicks();
  bool answer = !SDL_TICKS_PASSED(now, snap_answer_until);
  snap_answer_until = now;
  if ((window_flags() & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED)) || is_4_3(w, h)) {
    snap_pending = false;
    if (!(window_flags() & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED))) {
      base_w = w;
      base_h = h;
    }
    return;
  }
  // The window manager answered a snap with a size of its own: it keeps the
  // window so, and the picture is letterboxed.
  if (answer) {
    snap_pending = false;
    return;
  }
  snap_pending = true;
  snap_at = now + SNAP_MS;
}

int32_t snap_due_in() {
  if (!snap_pending || !win) return -1;
  Uint32 now = SDL_GetTicks();
  return SDL_TICKS_PASSED(now, snap_at) ? 0 : static_cast<int32_t>(snap_at - now);
}

// The side that was changed more keeps its length; the other follows, all
// within the desktop's usable area.
void snap_if_due() {
  if (snap_due_in() != 0) return;
  snap_pending = false;
  int w = 1, h = 1;
  SDL_GetWindowSize(win, &w, &h);
  if (is_4_3(w, h) || (window_flags() & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED))) return;
  double dw = std::fabs(w - base_w) / std::max(base_w, 1);
  double dh = std::fabs(h - base_h) / std::max(base_h, 1);
  int tw = w, th = (w * 3 + 2) / 4;
  if (dh > dw) {
    th = h;
    tw = (h * 4 + 1) / 3;
  }
  SDL_Rect usable;
  int index = SDL_GetWindowDisplayIndex(win);
  if (SDL_GetDisplayUsableBounds(index < 0 ? 0 : index, &usable) == 0) {
    int top = 0, left = 0, bottom = 0, right = 0;
    SDL_GetWindowBordersSize(win, &top, &left, &bottom, &right);
    int mw = usable.w - left - right, mh = usable.h - top - bottom;
    if (tw > mw || th > mh) {
      Rect f = fit_4_3(mw, mh);
      tw = f.w;
      th = f.h;
    }
  }
  if (tw < 160 || th < 120) {
    tw = 160;
    th = 120;
  }
  base_w = tw;
  base_h = th;
  snap_answer_until = SDL_GetTicks() + SNAP_ANSWER_MS;
  SDL_SetWindowSize(win, tw, th);
  trace("snap");
}

void window_to_page(int wx, int wy, int* px, int* py) {
  double sx = 1, sy = 1;
  Rect r;
  output_per_point(&sx, &sy, &r);
  point_to_page(r, sx, sy, wx, wy, px, py);
}

void page_to_window(int px, int py, int* wx, int* wy) {
  double sx = 1, sy = 1;
  Rect r;
  output_per_point(&sx, &sy, &r);
  page_to_point(r, sx, sy, px, py, wx, wy);
}

}  // namespace sdl

// A 640 x 350, 16-colour screen is there when a window can be opened. The
// window is made here, still hidden, and shown by the graphics mode.
int16_t pf_display_check() { return sdl::open_window() ? 1 : 0; }

// 10h shows the window with every pixel colour 0; 3, the text mode, closes it
// and clears the terminal that the text screen stands for.
void pf_set_mode(uint8_t mode) {
  std::memset(visible, 0, sizeof visible);
  std::memset(hidden, 0, sizeof hidden);
  if (mode == 0x10) {
    if (sdl::open_window()) sdl::show_window();
  } else {
    sdl::close_window();
    pf_posix_clear_terminal();
  }
}

// Only a fatal stop clears the text screen after the mode is set: what it
// prints next is its message.
void pf_clear_text() {
  pf_posix_clear_terminal();
  sdl::fatal_stop_begins();
}

uint8_t* pf_page() { return visible; }
uint8_t* pf_hidden() { return hidden; }
