// Pointer motion past SDL's pump. A pump of SDL's X11 driver reads the
// connection several times over, most of those reads finding nothing, and
// plain motion needs none of its work. So while the event at the head of
// Xlib's queue is a motion that SDL would turn into nothing but a movement,
// it is taken here, and the newest position of a run of them goes to the
// mouse driver. Everything else goes to SDL's pump, in order. Before it
// does, the newest motion taken here is put back at the head of the queue:
// SDL then knows where the pointer is (it gives a button event its own
// idea of the position, and drops a motion to where it thinks the pointer
// already is), and the game skips the movement that SDL reports again.
//
// What SDL knows of the window (its pointer focus, size and capture) is
// asked once per quiet spell of its queue (sdl::same_quiet_spell): only an
// event or a call that stirs the queue changes it, and a run of plain
// motion then touches nothing of SDL's.
//
// SDL's window coordinates on X11 are the window's pixels, as the motion's
// are. SDL's pump also does work that falls due with time, none of which
// the game uses with SDL 2.26 (a focus change held back after a display
// mode change, the end of a window's flashing, the screen saver kept off);
// it still runs at least once a second while motion keeps coming.
#include "platform/sdl/x11/motion.h"

#include <time.h>

#include <cstdint>

#include "platform/machine/mouse_driver.h"
#include "platform/sdl/sdl.h"

namespace {

using EventsQueued = int (*)(Display*, int);
using EventCall = int (*)(Display*, XEvent*);
using NoOp = int (*)(Display*);

EventsQueued queued = nullptr;
EventCall next = nullptr, put_back = nullptr;
NoOp no_op = nullptr;

bool owed = false;  // SDL has not seen `newest`, the newest motion taken here
XEvent newest;
bool replay = false;  // `newest` was put back for the pump that follows
int replay_x = 0, replay_y = 0;
int64_t pumped_at = 0;  // SDL's last pump, in milliseconds of now_ms()
const int64_t PUMP_AT_LEAST_EVERY_MS = 1000;

// The system's monotonic clock, as SDL's ticks read it, without SDL.
int64_t now_ms() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}
// Xlib's next request number just after the last no-op sent from here.
unsigned long after_no_op = 0;

bool have_functions() {
  static bool looked_up = false;
  if (!looked_up) {
    looked_up = true;
    queued = reinterpret_cast<EventsQueued>(sdl::xlib_function("XEventsQueued"));
    next = reinterpret_cast<EventCall>(sdl::xlib_function("XNextEvent"));
    put_back = reinterpret_cast<EventCall>(sdl::xlib_function("XPutBackEvent"));
    no_op = reinterpret_cast<NoOp>(sdl::xlib_function("XNoOp"));
  }
  return queued && next && put_back && no_op;
}

// The mouse driver's button bits of an X event's state.
int16_t buttons_of(unsigned int state) {
  return static_cast<int16_t>(((state & Button1Mask) ? 1 : 0) | ((state & Button3Mask) ? 2 : 0) |
                              ((state & Button2Mask) ? 4 : 0));
}

// SDL's idea of the window, as of a quiet spell of its queue.
struct Seen {
  sdl::QuietSpell spell;
  bool focus = false, captured = false;
  int width = 0, height = 0;
};
Seen seen;

void look_at(SDL_Window* win) {
  seen.focus = SDL_GetMouseFocus() == win;
  seen.captured = (SDL_GetWindowFlags(win) & SDL_WINDOW_MOUSE_CAPTURE) != 0;
  SDL_GetWindowSize(win, &seen.width, &seen.height);
}

// A motion over w with the buttons that the mouse driver already has, while
// SDL has the pointer over its window: inside it, or anywhere while a held
// button captures the pointer. SDL would make a movement of it and nothing
// else.
bool plain(const XEvent& ev, Window w) {
  if (ev.type != MotionNotify) return false;
  const XMotionEvent& m = ev.xmotion;
  if (m.window != w || !m.same_screen || m.is_hint != NotifyNormal) return false;
  if (buttons_of(m.state) != mouse_driver::queued_buttons()) return false;
  if (!seen.focus) return false;
  if (m.x >= 0 && m.y >= 0 && m.x < seen.width && m.y < seen.height) return true;
  return seen.captured;
}

// SDL's pump is to take what is left, the newest motion taken here first.
bool hand_over(Display* d) {
  if (owed) {
    put_back(d, &newest);
    owed = false;
    replay = true;
    replay_x = newest.xmotion.x;
    replay_y = newest.xmotion.y;
  }
  pumped_at = now_ms();
  return false;
}

}  // namespace

namespace sdl {

bool x11_take_motion(Display* d, Window w, SDL_Window* win) {
  replay = false;
  // Events that SDL holds already came before anything still in Xlib's queue.
  if (!have_functions() || now_ms() - pumped_at >= PUMP_AT_LEAST_EVERY_MS ||
      (!events_quiet() && SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT))) {
    return hand_over(d);
  }
  if (!same_quiet_spell(&seen.spell)) look_at(win);
  bool read = false, took = false;
  XEvent ev;
  for (;;) {
    if (QLength(d) == 0) {
      // One read sends what is buffered and takes all that has come.
      if (read) break;
      read = true;
      if (queued(d, QueuedAfterFlush) == 0) break;
    }
    next(d, &ev);
    if (!plain(ev, w)) {
      put_back(d, &ev);  // with an XInput2 event's data, if it had any
      break;
    }
    if (NextRequest(d) != after_no_op) {
      // Xlib keeps the last request that had a reply in its list of
      // requests that may still have responses until a response to a later
      // request comes, and looks for one with a read of its own at every
      // read of events. A request without a reply ends that: the events
      // after it carry its number.
      no_op(d);
      after_no_op = NextRequest(d);
      read = false;  // the read at the end sends it
    }
    newest = ev;
    took = owed = true;
  }
  if (took) pointer_moved(newest.xmotion.x, newest.xmotion.y);
  return took && QLength(d) == 0 ? true : hand_over(d);
}

void x11_motion_reset() {
  seen.spell = QuietSpell{};
  owed = false;
  replay = false;
  after_no_op = 0;
}

bool x11_motion_replayed(int x, int y) {
  bool again = replay && x == replay_x && y == replay_y;
  replay = false;
  return again;
}

}  // namespace sdl
