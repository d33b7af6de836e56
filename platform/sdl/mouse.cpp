// SDL's events into the mouse driver and the keyboard buffer, and the
// window's close button. The pointer is the system's own pointer over the
// window, never grabbed; its position is mapped back through the letterbox
// onto the page. Reading the mouse is where the game's time passes: a read
// shows the page when it has changed and, when nothing at all has happened
// since the previous read, sleeps until the next event.
#include <algorithm>

#include "platform/machine/dos_files.h"
#include "platform/machine/key_buffer.h"
#include "platform/machine/mouse_driver.h"
#include "platform/platform.h"
#include "platform/record/recorder.h"
#include "platform/posix/posix.h"
#include "platform/sdl/sdl.h"

namespace {

int cursor_shown = -1;  // what SDL was last told: 1, 0, or -1 not yet

void (*close_fn)() = nullptr;
bool close_asked = false;
bool closed = false;  // the close was handed to the game: nothing more is drawn

void moved_to(int wx, int wy) {
  int x = 0, y = 0;
  sdl::window_to_page(wx, wy, &x, &y);
  mouse_driver::queue_move(x, y);
}

void buttons_to(int16_t now, int wx, int wy) {
  if (now == mouse_driver::queued_buttons()) return;
  int x = 0, y = 0;
  sdl::window_to_page(wx, wy, &x, &y);
  mouse_driver::queue_buttons(now, x, y);
}

int16_t button_bit(Uint8 b) {
  switch (b) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 4;
    default: return 0;
  }
}

// Keys that the BIOS never puts in its buffer: the shift keys, the locks and
// Print-Screen (silenced: it does nothing).
bool unbuffered(SDL_Scancode s) {
  switch (s) {
    case SDL_SCANCODE_LCTRL: case SDL_SCANCODE_RCTRL: case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT: case SDL_SCANCODE_LALT: case SDL_SCANCODE_RALT:
    case SDL_SCANCODE_LGUI: case SDL_SCANCODE_RGUI: case SDL_SCANCODE_MODE:
    case SDL_SCANCODE_CAPSLOCK: case SDL_SCANCODE_NUMLOCKCLEAR:
    case SDL_SCANCODE_SCROLLLOCK: case SDL_SCANCODE_PRINTSCREEN:
      return true;
    default:
      return false;
  }
}

void key_down(const SDL_KeyboardEvent& k) {
  SDL_Keycode sym = k.keysym.sym;
  bool alt = (k.keysym.mod & KMOD_ALT) != 0;
  if (sym == SDLK_F11 || (alt && (sym == SDLK_RETURN || sym == SDLK_KP_ENTER))) {
    if (!k.repeat) sdl::toggle_fullscreen();
    return;
  }
  if (unbuffered(k.keysym.scancode)) return;
  // Scan code in the high byte, the character (if plain ASCII) in the low.
  int ascii = sym >= 0 && sym < 128 ? static_cast<int>(sym) : 0;
  key_buffer::push(static_cast<uint16_t>(((k.keysym.scancode & 0xFF) << 8) | ascii));
}

void window_event(const SDL_WindowEvent& w) {
  switch (w.event) {
    case SDL_WINDOWEVENT_CLOSE: close_asked = true; break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // A release that happens elsewhere never reaches the window.
      if (mouse_driver::queued_buttons() != 0) {
        int x = 0, y = 0;
        mouse_driver::newest_position(&x, &y);
        mouse_driver::queue_buttons(0, x, y);
      }
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      sdl::window_resized(w.data1, w.data2);
      sdl::invalidate(false);
      break;
    case SDL_WINDOWEVENT_EXPOSED: case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESIZED: case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED: case SDL_WINDOWEVENT_DISPLAY_CHANGED:
      sdl::invalidate(false);
      break;
    default: break;
  }
}

void handle(const SDL_Event& ev) {
  switch (ev.type) {
    case SDL_QUIT: close_asked = true; break;
    case SDL_WINDOWEVENT: window_event(ev.window); break;
    case SDL_RENDER_TARGETS_RESET: sdl::invalidate(false); break;
    case SDL_RENDER_DEVICE_RESET: sdl::invalidate(true); break;
    case SDL_MOUSEMOTION:
      if (sdl::x11_motion_replayed(ev.motion.x, ev.motion.y)) break;  // the driver has it
      sdl::trace("input");
      moved_to(ev.motion.x, ev.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
      sdl::trace("input");
      buttons_to(
          static_cast<int16_t>(mouse_driver::queued_buttons() | button_bit(ev.button.button)),
          ev.button.x, ev.button.y);
      break;
    case SDL_MOUSEBUTTONUP:
      sdl::trace("input");
      buttons_to(
          static_cast<int16_t>(mouse_driver::queued_buttons() & ~button_bit(ev.button.button)),
          ev.button.x, ev.button.y);
      break;
    case SDL_KEYDOWN: key_down(ev.key); break;
    default: break;
  }
}

// Takes every event in SDL's queue without asking the system for more
// (SDL_PollEvent would pump the X connection again for every event).
bool drain() {
  SDL_Event ev;
  bool any = false;
  while (sdl::next_event(&ev)) {
    if (ev.type == SDL_POLLSENTINEL) continue;  // the end of a pump of SDL's own waiting
    handle(ev);
    any = true;
  }
  return any;
}

// One pump of the system's events, then all of them taken. Motion that
// the X11 pump took itself went straight to the mouse driver.
void pump() {
  if (sdl::x11_pump(sdl::window())) drain();
}

void sync_cursor() {
  int want = mouse_driver::pointer_shown() ? 1 : 0;
  if (want == cursor_shown) return;
  SDL_ShowCursor(want ? SDL_ENABLE : SDL_DISABLE);
  cursor_shown = want;
}

// The close button counts as a confirmed Quit; its handler does not return.
void run_close() {
  if (!close_asked) return;
  close_asked = false;
  if (!close_fn) return;
  record::close_request();
  closed = true;  // the window (or the compositor) may be gone already
  close_fn();
}

void show_if_due() {
  if (sdl::page_dirty() && sdl::present_due_in() == 0) sdl::present();
}

// The earlier of two timeouts in milliseconds, -1 standing for none.
Sint64 sooner(Sint64 a, Sint64 b) { return a < 0 ? b : b < 0 ? a : std::min(a, b); }

// Nothing has happened since the previous read: sleep until something does,
// or until a present held back for the display refresh is due, a resized
// window is to be brought back to 4:3, or an idle audio device is to be
// closed. Without any of these the sleep has no timeout at all.
void idle() {
  sync_cursor();
  Sint64 timeout = -1;
  if (sdl::page_dirty()) timeout = sdl::present_due_in();
  timeout = sooner(timeout, sdl::snap_due_in());
  if (sdl::audio_idle_open()) timeout = sooner(timeout, sdl::audio_close_due_in());
  int waited = sdl::x11_wait(sdl::window(), static_cast<int>(timeout));
  if (waited > 0) {
    pump();
  } else if (waited < 0) {
    sdl::events_stirred();
    SDL_Event ev;
    int got =
        timeout < 0 ? SDL_WaitEvent(&ev) : SDL_WaitEventTimeout(&ev, static_cast<int>(timeout));
    if (got) {
      handle(ev);
      drain();  // the wait has just pumped
    } else if (timeout < 0) {
      SDL_Delay(10);  // the event queue failed; never spin
    }
  }
  if (sdl::audio_idle_open() && sdl::audio_close_due_in() == 0) sdl::audio_close();
  sdl::snap_if_due();
}

}  // namespace

namespace sdl {

// Whatever was drawn is shown before the game blocks, at most once per
// display refresh; during a lock wait the window's events are taken too, so
// that an exposed or resized window is drawn again. Input stays queued for
// the next read, and a close request waits for it.
void before_block(bool waiting) {
  if (!window() || closed || close_asked) return;
  if (waiting) {
    pump();
    show_if_due();
  } else if (page_dirty()) {
    if (uint32_t due = present_due_in()) SDL_Delay(due);
    present();
  }
}

void forget_input() {
  mouse_driver::forget_input();
  close_asked = false;
  cursor_shown = -1;
}

void pointer_moved(int wx, int wy) {
  trace("input");
  moved_to(wx, wy);
}

}  // namespace sdl

// Under SDL a pointer exists whenever a window does, so the driver is always
// there (mouse_driver.cpp); the system pointer follows its show counter at
// the next read, when the screen is shown.
void pf_mouse_read(int16_t* b, int16_t* x, int16_t* y) {
  // A file operation that failed before the game went on to read the mouse
  // was answered (an error box): no fatal stop's hint is to name it.
  dos_files::forget_failure();
  record::read_begins();
  if (sdl::window()) {
    // Events already taken from the system come first; the system is asked
    // once per read: by the wait when there is nothing to do, else here.
    bool news = drain();
    run_close();
    bool drawn = sdl::page_dirty() && sdl::present_due_in() == 0;
    if (drawn) sdl::present();
    if (!news && !drawn && mouse_driver::queue_empty()) {
      idle();
      run_close();
      show_if_due();
    } else if (!news) {
      pump();
      run_close();
    }
    mouse_driver::take_change();
    sync_cursor();
  }
  mouse_driver::report(b, x, y);
  record::read(*b, *x, *y);
}

// Movements still queued happened before the pointer was placed and are
// forgotten. The system pointer is moved only while it is over the window:
// the game never pulls it in from elsewhere on the desktop.
void pf_mouse_set_position(int16_t x, int16_t y) {
  mouse_driver::place(x, y);
  record::placed();
  SDL_Window* w = sdl::window();
  sdl::events_stirred();
  if (w && SDL_GetMouseFocus() == w) {
    int px = 0, py = 0, wx = 0, wy = 0;
    mouse_driver::position(&px, &py);
    sdl::page_to_window(px, py, &wx, &wy);
    SDL_WarpMouseInWindow(w, wx, wy);
  }
}

void pf_set_close_handler(void (*fn)()) { close_fn = fn; }

