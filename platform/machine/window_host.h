// The machine over a backend's window: the read step that pf_mouse_read
// runs, the frame pacing, the pointer's visibility and the close button,
// and (block.h) the wait before the game blocks. The backend gives a
// window host, a few calls over its system's window, and the machine calls
// them; the script backend, with no window, has none.
#pragma once
#include <cstdint>

namespace machine {

struct WindowHost {
  // Takes the events the backend already holds into the mouse driver, the
  // keyboard buffer and the close request, without asking the system for
  // more; true if there were any.
  bool (*take)();
  // Asks the system for its pending events and takes them.
  void (*pump)();
  // Sleeps until the system has an event or timeout_ms have passed (-1:
  // no limit), then takes what came.
  void (*wait)(int timeout_ms);
  // The window must be drawn again (the page changed, or the window was
  // exposed or resized) and can be seen.
  bool (*needs_present)();
  // Shows the page in the window.
  void (*present)();
  // The pointer over the window shown or hidden.
  void (*show_pointer)(bool shown);
  // Milliseconds until a timer of the backend's own falls due (-1: none),
  // and its run after a wait; both may be null.
  int (*timer_due_in)();
  void (*run_timers)();
  // The close request is handed to the game: the window may be gone.
  void (*closing)();
  // The backend's own part before the game blocks (the browser's recording
  // brought up to date); may be null.
  void (*before_block)();
};

// The backend's window host from now on (nullptr: none), and the display's
// refresh, at most one present per refresh_ms.
void set_window_host(const WindowHost* host);
void set_refresh_ms(uint32_t refresh_ms);

// The window's close button was pressed (called from the host's events):
// the next read runs the close handler, once.
void close_requested();
void set_close_handler(void (*fn)());
// The window is gone: a close request left is forgotten, and the pointer
// is told again to the next window.
void window_closed();

// The body of pf_mouse_read over the window host: takes what came, shows
// the page when a present is due, runs a close request, and when nothing
// has come and nothing is to be shown sleeps until something comes (with
// no timeout unless a present or a timer waits); then the mouse driver's
// next change.
void read_step();

// A present has been made outside the read step (a resize inside the
// system's own loop): the pacing counts it.
void presented();

}  // namespace machine
