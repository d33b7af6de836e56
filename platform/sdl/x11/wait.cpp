// Waiting for input on the X connection itself. SDL's own wait pumps all of
// its event sources before it sleeps and again when it wakes; after a read
// has just pumped, the first of those is wasted work (a dozen reads of the
// socket per motion event). Here the game sleeps in poll() on the
// connection, after Xlib has been asked once whether it already holds
// something, and pumps only when it wakes. When the pump that came just
// before has read the connection dry and no request has been made since,
// that question has been answered already and is not asked again.
//
// SDL also asks for XInput2's raw pointer events on the root window, which
// only its relative mouse mode uses; the game never enters that mode, and
// each raw event would double the events that every motion brings, so the
// request is withdrawn for the game's connection.
//
// Plain pointer motion is taken from the connection without SDL's pump
// (x11/motion.cpp).
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <dlfcn.h>
#include <poll.h>

#include <SDL_syswm.h>

#include "platform/sdl/sdl.h"
#include "platform/sdl/x11/motion.h"

namespace {

using EventsQueued = int (*)(Display*, int);
using SelectXI = int (*)(Display*, Window, XIEventMask*, int);
using SelectedXI = XIEventMask* (*)(Display*, Window, int*);
using FreeX = int (*)(void*);

SDL_Window* known = nullptr;  // the window the connection below belongs to
Display* dpy = nullptr;
Window xwin = 0;
int fd = -1;
EventsQueued queued = nullptr;
// The last pump sent nothing and left nothing queued in Xlib, whose queue
// it had filled from XCB's to the last event read; request is Xlib's next
// request number then. Only a request (a reply to wait for) or a read that
// fills Xlib's queue again can take events off the socket after that.
bool dry = false;
unsigned long dry_request = 0;

// No raw events for the master devices on the root window.
void drop_raw_events(Display* d) {
  void* lib = dlopen("libXi.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (!lib) return;  // SDL runs without XInput2: nothing was asked for
  auto select = reinterpret_cast<SelectXI>(dlsym(lib, "XISelectEvents"));
  if (!select) return;
  unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
  XIEventMask none{XIAllMasterDevices, static_cast<int>(sizeof bits), bits};
  select(d, DefaultRootWindow(d), &none, 1);
}

// The window's pointer motion as core events rather than XInput2's: SDL
// asks for XI_Motion beside the touch events, and a core motion event is a
// quarter of the bytes and far less work to take. Touches stay XInput2's.
void core_motion(Display* d, Window w) {
  void* lib = dlopen("libXi.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (!lib) return;
  auto select = reinterpret_cast<SelectXI>(dlsym(lib, "XISelectEvents"));
  auto selected = reinterpret_cast<SelectedXI>(dlsym(lib, "XIGetSelectedEvents"));
  auto release = reinterpret_cast<FreeX>(sdl::xlib_function("XFree"));
  if (!select || !selected || !release) return;
  int n = 0;
  XIEventMask* masks = selected(d, w, &n);
  for (int i = 0; masks && i < n; ++i) {
    if (masks[i].mask_len * 8 <= XI_Motion || !XIMaskIsSet(masks[i].mask, XI_Motion)) continue;
    XIClearMask(masks[i].mask, XI_Motion);
    select(d, w, &masks[i], 1);
  }
  if (masks) release(masks);
}

void find_connection(SDL_Window* win) {
  known = win;
  dry = false;
  dpy = nullptr;
  fd = -1;
  sdl::x11_motion_reset();
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!win || !SDL_GetWindowWMInfo(win, &info) || info.subsystem != SDL_SYSWM_X11) return;
  if (!queued) queued = reinterpret_cast<EventsQueued>(sdl::xlib_function("XEventsQueued"));
  if (!queued) return;
  dpy = info.info.x11.display;
  xwin = info.info.x11.window;
  fd = ConnectionNumber(dpy);
  drop_raw_events(dpy);
  core_motion(dpy, info.info.x11.window);
}

}  // namespace

namespace sdl {

bool x11_pump(SDL_Window* win) {
  if (win != known) find_connection(win);
  if (fd < 0 || !queued) {
    events_stirred();
    SDL_PumpEvents();
    return true;
  }
  // Motion alone, taken with a read at the end that sent every request
  // and found nothing more: dry.
  bool taken = x11_take_motion(dpy, xwin, win);
  unsigned long before = NextRequest(dpy);
  if (!taken) {
    events_stirred();
    SDL_PumpEvents();
  }
  dry_request = NextRequest(dpy);
  dry = dry_request == before && QLength(dpy) == 0;
  return !taken;
}

void x11_forget_pump() { dry = false; }

int x11_wait(SDL_Window* win, int timeout_ms) {
  if (win != known) find_connection(win);
  if (fd < 0 || !queued) return -1;
  // Events that Xlib or XCB have already read (a present's reply may bring
  // some along) never make the socket readable again. One call sends what
  // is buffered and reads what has come.
  bool known_dry = dry && NextRequest(dpy) == dry_request && QLength(dpy) == 0;
  dry = false;
  if (!known_dry && queued(dpy, QueuedAfterFlush) > 0) return 1;
  pollfd p{fd, POLLIN, 0};
  return poll(&p, 1, timeout_ms) == 0 ? 0 : 1;  // an error or a signal: pump and see
}

}  // namespace sdl
