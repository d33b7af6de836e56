// The mouse driver, the keyboard buffer and the window's close button over
// SDL's events. The pointer is the system's own pointer over the window,
// never grabbed; its position is mapped back through the letterbox onto the
// page. Reading the mouse is where the game's time passes: a read shows the
// page when it has changed and, when nothing at all has happened since the
// previous read, sleeps until the next event.
#include <algorithm>

#include "platform/platform.h"
#include "platform/sdl/sdl.h"

namespace {

// What the window reported and the game has not read yet, oldest first.
// Movements coalesce; each button change stays an entry of its own, so that
// a press and a release between two reads still come out as a click.
struct Change {
  bool button;      // a button change, else a movement
  int16_t buttons;  // the buttons after a button change
  int x, y;         // page pixel, before the limits
};
enum { QUEUE = 256 };
Change queue[QUEUE];
int q_head = 0, q_len = 0;

int16_t buttons = 0;       // as the game has read them
int16_t last_buttons = 0;  // after every queued change
int pos_x = PF_WIDTH / 2, pos_y = PF_HEIGHT / 2;
int16_t min_x = 0, max_x = PF_WIDTH - 1, min_y = 0, max_y = PF_HEIGHT - 1;
int show_count = -1;   // the driver's show counter; the pointer shows at 0
int cursor_shown = -1;  // what SDL was last told: 1, 0, or -1 not yet

void (*close_fn)() = nullptr;
bool close_asked = false;

// The keyboard buffer: 15 keystrokes, as in the BIOS; a full buffer drops more.
enum { KEYS = 15 };
int16_t keys[KEYS];
int k_head = 0, k_len = 0;

Change& queued(int i) { return queue[(q_head + i) % QUEUE]; }

void enqueue(const Change& c) {
  if (!c.button && q_len > 0 && !queued(q_len - 1).button) {
    queued(q_len - 1) = c;  // a movement replaces the movement before it
    return;
  }
  if (q_len == QUEUE) return;
  queued(q_len++) = c;
}

bool take_one() {
  if (q_len == 0) return false;
  const Change& c = queue[q_head];
  pos_x = c.x;
  pos_y = c.y;
  if (c.button) buttons = c.buttons;
  q_head = (q_head + 1) % QUEUE;
  --q_len;
  return true;
}

void moved_to(int wx, int wy) {
  Change c{false, last_buttons, 0, 0};
  sdl::window_to_page(wx, wy, &c.x, &c.y);
  enqueue(c);
}

void buttons_to(int16_t now, int wx, int wy) {
  if (now == last_buttons) return;
  last_buttons = now;
  Change c{true, now, 0, 0};
  sdl::window_to_page(wx, wy, &c.x, &c.y);
  enqueue(c);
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
  if (unbuffered(k.keysym.scancode) || k_len == KEYS) return;
  // Scan code in the high byte, the character (if plain ASCII) in the low.
  int ascii = sym >= 0 && sym < 128 ? static_cast<int>(sym) : 0;
  keys[(k_head + k_len++) % KEYS] =
      static_cast<int16_t>(((k.keysym.scancode & 0xFF) << 8) | ascii);
}

void window_event(const SDL_WindowEvent& w) {
  switch (w.event) {
    case SDL_WINDOWEVENT_CLOSE: close_asked = true; break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // A release that happens elsewhere never reaches the window.
      if (last_buttons != 0) {
        Change c{true, 0, pos_x, pos_y};
        if (q_len > 0) {
          c.x = queued(q_len - 1).x;
          c.y = queued(q_len - 1).y;
        }
        last_buttons = 0;
        enqueue(c);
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
      sdl::trace("input");
      moved_to(ev.motion.x, ev.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
      sdl::trace("input");
      buttons_to(static_cast<int16_t>(last_buttons | button_bit(ev.button.button)),
                 ev.button.x, ev.button.y);
      break;
    case SDL_MOUSEBUTTONUP:
      sdl::trace("input");
      buttons_to(static_cast<int16_t>(last_buttons & ~button_bit(ev.button.button)),
                 ev.button.x, ev.button.y);
      break;
    case SDL_KEYDOWN: key_down(ev.key); break;
    default: break;
  }
}

// Takes every event waiting in SDL's queue; true if there was any.
bool pump() {
  SDL_Event ev;
  bool any = false;
  while (SDL_PollEvent(&ev)) {
    handle(ev);
    any = true;
  }
  return any;
}

void sync_cursor() {
  int want = show_count == 0 ? 1 : 0;
  if (want == cursor_shown) return;
  SDL_ShowCursor(want ? SDL_ENABLE : SDL_DISABLE);
  cursor_shown = want;
}

// The close button counts as a confirmed Quit; its handler does not return.
void run_close() {
  if (!close_asked) return;
  close_asked = false;
  if (close_fn) close_fn();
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
  SDL_Event ev;
  int got = timeout < 0 ? SDL_WaitEvent(&ev) : SDL_WaitEventTimeout(&ev, static_cast<int>(timeout));
  if (got) {
    handle(ev);
    pump();
  } else if (timeout < 0) {
    SDL_Delay(10);  // the event queue failed; never spin
  }
  if (sdl::audio_idle_open() && sdl::audio_close_due_in() == 0) sdl::audio_close();
  sdl::snap_if_due();
}

int16_t clamp16(int v, int16_t lo, int16_t hi) {
  return static_cast<int16_t>(std::clamp(v, static_cast<int>(lo), static_cast<int>(hi)));
}

}  // namespace

namespace sdl {

void forget_input() {
  q_len = 0;
  buttons = last_buttons = 0;
  close_asked = false;
  cursor_shown = -1;
}

}  // namespace sdl

// Under SDL a pointer exists whenever a window does, so the driver is always
// there: reset hides the pointer, centres it and frees the limits.
int16_t pf_mouse_reset() {
  show_count = -1;
  min_x = 0;
  max_x = PF_WIDTH - 1;
  min_y = 0;
  max_y = PF_HEIGHT - 1;
  pos_x = PF_WIDTH / 2;
  pos_y = PF_HEIGHT / 2;
  q_len = 0;
  return 1;
}

// The counter rises towards 0, never above; the system pointer follows it at
// the next read, when the screen is shown.
void pf_mouse_show() {
  if (show_count < 0) ++show_count;
}

void pf_mouse_hide() { --show_count; }

void pf_mouse_read(int16_t* b, int16_t* x, int16_t* y) {
  if (sdl::window()) {
    bool news = pump();
    run_close();
    bool drawn = sdl::page_dirty() && sdl::present_due_in() == 0;
    if (drawn) sdl::present();
    if (!news && !drawn && q_len == 0) {
      idle();
      run_close();
      show_if_due();
    }
    take_one();
    sync_cursor();
  }
  *b = buttons;
  *x = clamp16(pos_x, min_x, max_x);
  *y = clamp16(pos_y, min_y, max_y);
}

// Movements still queued happened before the pointer was placed and are
// forgotten. The system pointer is moved only while it is over the window:
// the game never pulls it in from elsewhere on the desktop.
void pf_mouse_set_position(int16_t x, int16_t y) {
  pos_x = clamp16(x, min_x, max_x);
  pos_y = clamp16(y, min_y, max_y);
  int kept = 0;
  for (int i = 0; i < q_len; ++i) {
    Change c = queued(i);
    if (!c.button) continue;
    c.x = pos_x;
    c.y = pos_y;
    queued(kept++) = c;
  }
  q_len = kept;
  SDL_Window* w = sdl::window();
  if (w && SDL_GetMouseFocus() == w) {
    int wx = 0, wy = 0;
    sdl::page_to_window(pos_x, pos_y, &wx, &wy);
    SDL_WarpMouseInWindow(w, wx, wy);
  }
}

// As the driver does, limits given the wrong way round are swapped.
void pf_mouse_x_limits(int16_t min, int16_t max) {
  min_x = std::min(min, max);
  max_x = std::max(min, max);
}

void pf_mouse_y_limits(int16_t min, int16_t max) {
  min_y = std::min(min, max);
  max_y = std::max(min, max);
}

void pf_set_close_handler(void (*fn)()) { close_fn = fn; }

int16_t pf_key_waiting() { return k_len > 0 ? 1 : 0; }

int16_t pf_key_read() {
  if (k_len == 0) return 0;
  int16_t k = keys[k_head];
  k_head = (k_head + 1) % KEYS;
  --k_len;
  return k;
}
