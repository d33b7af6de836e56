// The screen in a desktop window. The visible page of colour indices is
// shown through the default EGA palette at 4:3 (each pixel 1.37 times as tall
// as wide), letterboxed in a resizable window, sharp at any size: enlarged
// by whole factors with nearest-neighbour sampling, then scaled smoothly
// down to the window (layout.h).
//
// Three ways to the screen (present.h), one chosen when the window is made:
// - straight to the X server, under X11 (x11/present.cpp), or else the
//   window's own framebuffer (framebuffer.cpp). The default: the fastest
//   start, the least memory, and the shortest way from input to screen.
// - an SDL renderer (renderer.cpp), for SDL_RENDER_DRIVER in the
//   environment, a high-DPI output whose pixels are not the window's points,
//   or no framebuffer.
//
// Here: the window, when to present what the machine's screen hands over
// as changed, and window points to page pixels and back. The window's shape
// (fullscreen, snapping back to 4:3) is window_size.cpp's.
#include <algorithm>
#include <cstdint>

#include "platform/machine/layout.h"
#include "platform/machine/window_host.h"
#include "platform/machine/screen.h"
#include "platform/platform.h"
#include "platform/posix/posix.h"
#include "platform/sdl/present.h"
#include "platform/sdl/sdl.h"

namespace {

SDL_Window* win = nullptr;
bool stale = true;  // the whole window must be drawn again
int shown_w = -1, shown_h = -1;  // the output's size at the last present

const sdl::PresentPath* path = nullptr;  // the way to the screen, while a window is open
int cap_w = 0, cap_h = 0;  // the largest output in points, 0 if unknown
bool text_mode = false;   // the text screen is up, the window kept blank

bool has_env(const char* name) {
  const char* v = SDL_getenv(name);
  return v && *v;
}

// The window's size in points, the output's in pixels (SDL's framebuffer is
// in points), output pixels per window point (they differ on high-DPI
// screens) and the picture's place in the output: worked out again only when
// a size has changed, since every pointer movement is mapped through them.
struct Layout {
  int ww = 0, wh = 0, ow = 0, oh = 0, cap_w = 0, cap_h = 0;
  double sx = 1, sy = 1;
  machine::Rect r;
};
Layout layout;

const Layout& current_layout() {
  Layout& l = layout;
  int ww = 1, wh = 1, ow = 1, oh = 1;
  if (win) SDL_GetWindowSize(win, &ww, &wh);
  if (!sdl::renderer_output_size(&ow, &oh) && win) {
    ow = ww;
    oh = wh;
  }
  ow = std::max(ow, 1);
  oh = std::max(oh, 1);
  if (ww == l.ww && wh == l.wh && ow == l.ow && oh == l.oh && cap_w == l.cap_w && cap_h == l.cap_h)
    return l;
  l = Layout{ww, wh, ow, oh, cap_w, cap_h, 1, 1, machine::Rect{}};
  l.sx = static_cast<double>(ow) / std::max(ww, 1);
  l.sy = static_cast<double>(oh) / std::max(wh, 1);
  l.r = view::picture_rect(ow, oh, static_cast<int>(cap_w * l.sx), static_cast<int>(cap_h * l.sy));
  return l;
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
  machine::set_refresh_ms(static_cast<uint32_t>(std::max(1, 1000 / hz)));
}

bool fullscreen_at_first_show = false;
bool shown = false;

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

int window_flags() { return win ? static_cast<int>(SDL_GetWindowFlags(win)) : 0; }

}  // namespace

namespace sdl {

SDL_Window* window() { return win; }
bool in_text_mode() { return text_mode; }

bool open_window() {
  if (win) return true;
  tolerate_closed_window_errors();
  if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  if (!real_display()) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  WindowSettings first = first_window();
  fullscreen_at_first_show = first.fullscreen;
  win = SDL_CreateWindow("TORIX", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, first.w, first.h,
                         SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!win) return false;
  set_window_icon(win);
  if (!(path = sdl::choose_present_path(win))) {
    close_window();
    return false;
  }
  x11_watch_window(win);  // after the renderer, which may make the window anew
  SDL_SetWindowMinimumSize(win, view::MIN_WINDOW_W, view::MIN_WINDOW_H);
  window_size_reset(first.w, first.h);
  read_refresh_rate();
  read_outputs();
  host_window(true);
  return true;
}

void show_window() {
  if (!win) return;
  SDL_ShowWindow(win);
  SDL_RaiseWindow(win);
  SDL_StopTextInput();  // keystrokes only, no input method
  stale = true;
  shown = true;
  if (fullscreen_at_first_show) toggle_fullscreen();
  fullscreen_at_first_show = false;
}

void close_window() {
  // The next run opens the window as this one leaves it.
  if (win && shown) {
    WindowSettings last{0, 0, fullscreen_now()};
    windowed_size(&last.w, &last.h);
    last.mute = view::mute_setting();  // kept as the player wrote it
    window_settings_save(last);
  }
  shown = false;
  if (path) path->close();
  path = nullptr;
  if (win) destroy_window(win);
  win = nullptr;
  window_size_reset(0, 0);
  shown_w = shown_h = -1;
  forget_input();
  host_window(false);
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

// The window's flags last: asked at every read, mostly with nothing drawn.
bool page_dirty() {
  if (!win || !(stale || screen::changed())) return false;
  return !(window_flags() & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN));
}

void present() {
  if (!win) return;
  machine::Rect changed[screen::MAX_RECTS];
  int n = screen::take_changes(changed);
  const Layout& l = current_layout();
  if (path)
    path->present(win, pf_page(), changed, n, stale, static_cast<int>(cap_w * l.sx),
                  static_cast<int>(cap_h * l.sy));
  // Under Wayland a frame of a new size is shown once more, a refresh
  // later: the first one can still go to a buffer of the old size (SDL 2.26
  // with Mesa), and the compositor would show that buffer cropped.
  const char* driver = SDL_GetCurrentVideoDriver();
  stale = (l.ow != shown_w || l.oh != shown_h) && driver && SDL_strcmp(driver, "wayland") == 0;
  shown_w = l.ow;
  shown_h = l.oh;
  trace("present");
}

void invalidate(bool textures_lost) {
  stale = true;
  if (textures_lost) renderer_drop_textures();
  if (win) read_refresh_rate();
  read_outputs();
}

void window_to_page(int wx, int wy, int* px, int* py) {
  const Layout& l = current_layout();
  view::point_to_page(l.r, l.sx, l.sy, wx, wy, px, py);
}

void page_to_window(int px, int py, int* wx, int* wy) {
  const Layout& l = current_layout();
  view::page_to_point(l.r, l.sx, l.sy, px, py, wx, wy);
}

}  // namespace sdl

// A 640 x 350, 16-colour screen is there when a window can be opened. The
// window is made here, still hidden, and shown by the graphics mode.
int16_t pf_display_check() {
  if (sdl::open_window()) return 1;
  sdl::display_check_failed();
  return 0;
}

// 10h shows the window with every pixel colour 0; 3, the text mode, clears
// the terminal that the text screen stands for. The window stays, blank,
// until the process ends (after a Quit that waits for the cube file's lock).
void pf_set_mode(uint8_t mode) {
  screen::mode_set();
  text_mode = mode != 0x10;
  if (mode == 0x10) {
    if (sdl::open_window()) sdl::show_window();
  } else {
    pf_posix_clear_terminal();
  }
}

// Only a fatal stop clears the text screen after the mode is set: what it
// prints next is its message, and the window has nothing more to show.
void pf_clear_text() {
  sdl::close_window();
  pf_posix_clear_terminal();
  sdl::fatal_stop_begins();
}
