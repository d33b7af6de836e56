// The window's shape: F11 and Alt+Enter to fullscreen and back, and a window
// resized by hand brought back to 4:3 once the resizing has stopped.
#include <algorithm>
#include <cmath>

#include "platform/machine/layout.h"
#include "platform/sdl/sdl.h"

namespace {

bool bare_full = false;  // covering the output by itself (no window manager)
SDL_Rect before_full{};  // where the window was before that

// ---- Bringing a resized window back to 4:3. ----
enum { SNAP_MS = 300, SNAP_ANSWER_MS = 500 };
bool snap_pending = false;
Uint32 snap_at = 0;
int base_w = 640, base_h = 480;  // the size before the resize began
Uint32 snap_answer_until = 0;    // a window manager answers a snap by then

int flags(SDL_Window* win) { return static_cast<int>(SDL_GetWindowFlags(win)); }

}  // namespace

namespace sdl {

WindowSettings first_window() {
  WindowSettings s;
  SDL_Rect usable{0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) usable.w = usable.h = 0;
  bool remembered = window_settings_load(&s);
  view::note_mute_setting(remembered && s.mute);
  machine::first_window_size(remembered ? &s : nullptr, usable.w, usable.h, usable.w, usable.h, &s.w, &s.h);
  return s;
}

void window_size_reset(int w, int h) {
  bare_full = false;
  snap_pending = false;
  if (w > 0) {
    base_w = w;
    base_h = h;
  }
}

void windowed_size(int* w, int* h) {
  *w = base_w;
  *h = base_h;
}

bool fullscreen_now() {
  SDL_Window* win = window();
  return win && (bare_full || (flags(win) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void toggle_fullscreen() {
  SDL_Window* win = window();
  if (!win) return;
  snap_pending = false;
  invalidate(false);
  if (bare_full) {
    bare_full = false;
    SDL_SetWindowBordered(win, SDL_TRUE);
    SDL_SetWindowSize(win, before_full.w, before_full.h);
    SDL_SetWindowPosition(win, before_full.x, before_full.y);
    return;
  }
  bool full = (flags(win) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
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
  SDL_Window* win = window();
  if (!win) return;
  Uint32 now = SDL_GetTicks();
  bool answer = !SDL_TICKS_PASSED(now, snap_answer_until);
  snap_answer_until = now;
  if (bare_full || (flags(win) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED)) ||
      view::is_4_3(w, h)) {
    snap_pending = false;
    if (!bare_full && !(flags(win) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED))) {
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
  if (!snap_pending || !window()) return -1;
  Uint32 now = SDL_GetTicks();
  return SDL_TICKS_PASSED(now, snap_at) ? 0 : static_cast<int32_t>(snap_at - now);
}

// The side that was changed more keeps its length; the other follows, all
// within the desktop's usable area.
void snap_if_due() {
  if (snap_due_in() != 0) return;
  SDL_Window* win = window();
  snap_pending = false;
  int w = 1, h = 1;
  SDL_GetWindowSize(win, &w, &h);
  if (bare_full || view::is_4_3(w, h) ||
      (flags(win) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED)))
    return;
  double dw = std::fabs(w - base_w) / std::max(base_w, 1);
  double dh = std::fabs(h - base_h) / std::max(base_h, 1);
  int tw = w, th = h;
  view::make_4_3(&tw, &th, dh <= dw);
  SDL_Rect usable;
  int index = SDL_GetWindowDisplayIndex(win);
  if (SDL_GetDisplayUsableBounds(index < 0 ? 0 : index, &usable) == 0) {
    int top = 0, left = 0, bottom = 0, right = 0;
    SDL_GetWindowBordersSize(win, &top, &left, &bottom, &right);
    int mw = usable.w - left - right, mh = usable.h - top - bottom;
    if (tw > mw || th > mh) {
      machine::Rect f = view::fit_4_3(mw, mh);
      tw = f.w;
      th = f.h;
    }
  }
  if (tw < view::MIN_WINDOW_W || th < view::MIN_WINDOW_H) {
    tw = view::MIN_WINDOW_W;
    th = view::MIN_WINDOW_H;
  }
  base_w = tw;
  base_h = th;
  snap_answer_until = SDL_GetTicks() + SNAP_ANSWER_MS;
  SDL_SetWindowSize(win, tw, th);
  trace("snap");
}

}  // namespace sdl
