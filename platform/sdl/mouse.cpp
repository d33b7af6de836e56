// SDL's events into the mouse driver and the keyboard buffer, and the
// window's close button: the SDL window's host for the machine's read step
// (platform/machine/window_host.h). The pointer is the system's own pointer
// over the window, never grabbed; its position is mapped back through the
// letterbox onto the page. Input comes only through SDL's events, and the
// wait for the next one is SDL's own.
#include <algorithm>

#include "platform/machine/dos_files.h"
#include "platform/machine/key_buffer.h"
#include "platform/machine/mouse_driver.h"
#include "platform/machine/window_host.h"
#include "platform/platform.h"
#include "platform/record/recorder.h"
#include "platform/posix/posix.h"
#include "platform/sdl/sdl.h"

namespace {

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
    case SDL_WINDOWEVENT_CLOSE: machine::close_requested(); break;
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
    case SDL_QUIT: machine::close_requested(); break;
    case SDL_WINDOWEVENT: window_event(ev.window); break;
    case SDL_RENDER_TARGETS_RESET: sdl::invalidate(false); break;
    case SDL_RENDER_DEVICE_RESET: sdl::invalidate(true); break;
    case SDL_MOUSEMOTION:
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
// (SDL_PollEvent would pump the system's events again for every event).
// The mark that SDL's wait puts after the events of its last pump
// (SDL_POLLSENTINEL) is left in the queue: while it is there, SDL's next
// wait asks the system for events once before it sleeps, not twice.
bool take() {
  SDL_Event ev;
  bool any = false;
  while (SDL_PeepEvents(&ev, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_POLLSENTINEL - 1) > 0 ||
         SDL_PeepEvents(&ev, 1, SDL_GETEVENT, SDL_POLLSENTINEL + 1, SDL_LASTEVENT) > 0) {
    handle(ev);
    any = true;
  }
  return any;
}

void pump() {
  SDL_PumpEvents();
  take();
}

void wait(int timeout_ms) {
  SDL_Event ev;
  int got = timeout_ms < 0 ? SDL_WaitEvent(&ev) : SDL_WaitEventTimeout(&ev, timeout_ms);
  if (got) {
    if (ev.type != SDL_POLLSENTINEL) handle(ev);
    take();  // the wait has just pumped
  } else if (timeout_ms < 0) {
    SDL_Delay(10);  // the event queue failed; never spin
  }
}

void show_pointer(bool shown) { SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE); }

// The earlier of two timeouts in milliseconds, -1 standing for none.
int sooner(int a, int b) { return a < 0 ? b : b < 0 ? a : std::min(a, b); }

// A resized window to bring back to 4:3, an idle audio device to close.
int timer_due_in() {
  int due = sdl::snap_due_in();
  if (sdl::audio_idle_open()) due = sooner(due, static_cast<int>(sdl::audio_close_due_in()));
  return due;
}

void run_timers() {
  if (sdl::audio_idle_open() && sdl::audio_close_due_in() == 0) sdl::audio_close();
  sdl::snap_if_due();
}

void closing() { record::close_request(); }

const machine::WindowHost host = {take, pump, wait, sdl::page_dirty, sdl::present,
                                  show_pointer, timer_due_in, run_timers, closing, nullptr};

}  // namespace

namespace sdl {

void host_window(bool open) { machine::set_window_host(open ? &host : nullptr); }

void forget_input() {
  mouse_driver::forget_input();
  machine::window_closed();
}

}  // namespace sdl

// Under SDL a pointer exists whenever a window does, so the driver is always
// there (mouse_driver.cpp); the system pointer follows its show counter at
// the next read, when the screen is shown.
void pf_mouse_read(int16_t* b, int16_t* x, int16_t* y) {
  // A file operation that failed before the game went on to read the mouse
  // was answered (an error box): no fatal stop's hint is to name it.
  dos_files::forget_failure();
  record::mouse_read(b, x, y);
}

// Movements still queued happened before the pointer was placed and are
// forgotten. The system pointer is moved only while it is over the window:
// the game never pulls it in from elsewhere on the desktop.
void pf_mouse_set_position(int16_t x, int16_t y) {
  record::place(x, y);
  SDL_Window* w = sdl::window();
  if (w && SDL_GetMouseFocus() == w) {
    int px = 0, py = 0, wx = 0, wy = 0;
    mouse_driver::position(&px, &py);
    sdl::page_to_window(px, py, &wx, &wy);
    SDL_WarpMouseInWindow(w, wx, wy);
  }
}

void pf_set_close_handler(void (*fn)()) { machine::set_close_handler(fn); }
