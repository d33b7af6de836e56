// The screen in a desktop window. The visible page of colour indices is
// shown through the default EGA palette at 4:3 (each pixel 1.37 times as tall
// as wide), letterboxed in a resizable window, sharp at any size: enlarged
// by whole factors with nearest-neighbour sampling, then scaled smoothly
// down to the window (layout.h).
//
// Two ways to the screen (present.h), chosen when the window is made:
// - the window's own framebuffer (framebuffer.cpp). The default: the fastest
//   start, the least memory, and the shortest way from input to screen
//   (figures in the README).
// - an SDL renderer (renderer.cpp), for SDL_RENDER_DRIVER in the
//   environment, a high-DPI output whose pixels are not the window's points,
//   or no framebuffer.
//
// Here: the pages, the window (its size, fullscreen, snapping back to 4:3),
// when to present, and window points to page pixels and back.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/dirty_tiles.h"
#include "platform/machine/layout.h"
#include "platform/machine/scaler.h"
#include "platform/platform.h"
#include "platform/posix/posix.h"
#include "platform/sdl/present.h"
#include "platform/sdl/sdl.h"

namespace {

uint8_t visible[PF_WIDTH * PF_HEIGHT];
uint8_t hidden[PF_WIDTH * PF_HIDDEN_ROWS];
uint8_t shown[PF_WIDTH * PF_HEIGHT];  // the page as the window last showed it
tiles::Dirty dirty;                   // drawn on since (pf_page_changed)

SDL_Window* win = nullptr;
bool stale = true;  // the whole window must be drawn again
bool ever_presented = false;
int shown_w = -1, shown_h = -1;  // the output's size at the last present
Uint32 last_present = 0;  // SDL_GetTicks() at the last present
Uint32 frame_ms = 16;     // one display refresh

bool use_surface = false;  // the framebuffer way, else the renderer
bool bare_full = false;    // covering the output by itself (no window manager)
SDL_Rect before_full{};    // where the window was before that
int cap_w = 0, cap_h = 0;  // the largest output in points, 0 if unknown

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
  if (!sdl::renderer_output_size(ow, oh) && win)
    SDL_GetWindowSize(win, ow, oh);  // SDL's framebuffer is in points
  *ow = std::max(*ow, 1);
  *oh = std::max(*oh, 1);
}

// Output pixels per window point differ on high-DPI screens.
void output_per_point(double* sx, double* sy, view::Rect* r) {
  int ow = 1, oh = 1, ww = 1, wh = 1;
  output_size(&ow, &oh);
  SDL_GetWindowSize(win, &ww, &wh);
  *sx = static_cast<double>(ow) / std::max(ww, 1);
  *sy = static_cast<double>(oh) / std::max(wh, 1);
  *r = view::picture_rect(ow, oh, static_cast<int>(cap_w * *sx), static_cast<int>(cap_h * *sy));
}

// The widest and the tallest of the outputs: the drawing never needs more,
// however large a window manager makes the window. Never less than the
// smallest window the game opens, 640 x 480, which is drawn whole even on a
// lower screen.
void read_outputs() {
  cap_w = cap_h = 0;
  int n = SDL_GetNumVideoDisplays();
  for (int i = 0; i < n; ++i) {
    SDL_Rect b;
    if (SDL_GetDisplayBounds(i, &b) != 0) continue;
    cap_w = std::max({cap_w, b.w, 640});
    cap_h = std::max({cap_h, b.h, 480});
  }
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
    if (sdl::framebuffer_open(win)) {
      use_surface = true;
      return true;
    }
  }
  use_surface = false;
  return sdl::renderer_open(win);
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
  set_window_icon(win);
  if (!choose_output()) {
    close_window();
    return false;
  }
  SDL_SetWindowMinimumSize(win, 160, 120);
  base_w = 640 * k;
  base_h = 480 * k;
  snap_pending = false;
  read_refresh_rate();
  read_outputs();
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
  renderer_close();
  framebuffer_close();
  if (win) SDL_DestroyWindow(win);
  win = nullptr;
  use_surface = false;
  bare_full = false;
  ever_presented = false;
  shown_w = shown_h = -1;
  snap_pending = false;
  forget_input();
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

bool page_dirty() {
  if (!win || (window_flags() & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN))) return false;
  return stale || dirty.settle(visible, shown);
}

uint32_t present_due_in() {
  if (!ever_presented) return 0;
  Uint32 since = SDL_GetTicks() - last_present;
  return since >= frame_ms ? 0 : frame_ms - since;
}

void present() {
  if (!win) return;
  enum { MAX_RECTS = 32 };
  view::Rect changed[MAX_RECTS];
  int n = -1;
  if (!stale && !view::tile_rects(dirty, changed, MAX_RECTS, &n)) n = -1;
  x11_forget_pump();
  if (use_surface) {
    framebuffer_present(win, visible, changed, n, stale, cap_w, cap_h);
  } else {
    double sx = 1, sy = 1;
    view::Rect r;
    output_per_point(&sx, &sy, &r);
    renderer_present(visible, static_cast<int>(cap_w * sx), static_cast<int>(cap_h * sy));
  }
  if (n < 0)
    std::memcpy(shown, visible, sizeof visible);
  else
    dirty.copy(visible, shown);
  dirty.clear();
  // Under Wayland a frame of a new size is shown once more, a refresh
  // later: the first one can still go to a buffer of the old size (SDL 2.26
  // with Mesa), and the compositor would show that buffer cropped.
  int ow = 1, oh = 1;
  output_size(&ow, &oh);
  const char* driver = SDL_GetCurrentVideoDriver();
  stale = (ow != shown_w || oh != shown_h) && driver && SDL_strcmp(driver, "wayland") == 0;
  shown_w = ow;
  shown_h = oh;
  ever_presented = true;
  last_present = SDL_GetTicks();
  trace("present");
}

void invalidate(bool textures_lost) {
  stale = true;
  if (textures_lost) renderer_drop_textures();
  if (win) read_refresh_rate();
  read_outputs();
}

void toggle_fullscreen() {
  if (!win) return;
  snap_pending = false;
  stale = true;
  if (bare_full) {
    bare_full = false;
    SDL_SetWindowBordered(win, SDL_TRUE);
    SDL_SetWindowSize(win, before_full.w, before_full.h);
    SDL_SetWindowPosition(win, before_full.x, before_full.y);
    return;
  }
  bool full = (window_flags() & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Rect out;
  int index = SDL_GetWindowDisplayIndex(win);
  if (!full && x11_without_window_manager(win) &&
      SDL_GetDisplayBounds(index < 0 ? 0 : index, &out) == 0) {
    // Nobody would answer SDL's request: the window covers the output.
    SDL_GetWindowPosition(win, &before_full.x, &before_full.y);
    SDL_GetWindowSize(win, &before_full.w, &before_full.h);
    bare_full = true;
    SDL_SetWindowBordered(win, SDL_FALSE);
    SDL_SetWindowPosition(win, out.x, out.y);
    SDL_SetWindowSize(win, out.w, out.h);
    return;
  }
  SDL_SetWindowFullscreen(win, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void window_resized(int w, int h) {
  if (!win) return;
  Uint32 now = SDL_GetTicks();
  bool answer = !SDL_TICKS_PASSED(now, snap_answer_until);
  snap_answer_until = now;
  if (bare_full || (window_flags() & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED)) ||
      view::is_4_3(w, h)) {
    snap_pending = false;
    if (!bare_full && !(window_flags() & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED))) {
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
  if (bare_full || view::is_4_3(w, h) ||
      (window_flags() & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED)))
    return;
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
      view::Rect f = view::fit_4_3(mw, mh);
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
  view::Rect r;
  output_per_point(&sx, &sy, &r);
  view::point_to_page(r, sx, sy, wx, wy, px, py);
}

void page_to_window(int px, int py, int* wx, int* wy) {
  double sx = 1, sy = 1;
  view::Rect r;
  output_per_point(&sx, &sy, &r);
  view::page_to_point(r, sx, sy, px, py, wx, wy);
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
  dirty.mark_all();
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

void pf_page_changed(int16_t x1, int16_t y1, int16_t x2, int16_t y2) { dirty.mark(x1, y1, x2, y2); }

uint8_t* pf_page() { return visible; }
uint8_t* pf_hidden() { return hidden; }
