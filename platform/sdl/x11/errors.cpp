// X errors about a window that is gone, and a window destroyed by another
// program.
//
// SDL ends its wait for events by sending a message to the game's window
// over a second connection to the X server. A message sent just before the
// window is destroyed can reach the server after the destroy request on the
// main connection, and the server answers it with BadWindow. Xlib's default
// handler would then print the error and end the game with exit code 1
// (at the latest when SDL closes that connection at exit), so that a
// confirmed Quit seemed to fail. That error is ignored.
//
// Another program may destroy the game's window itself (XDestroyWindow, as
// `xdotool windowclose` does). SDL does not watch for that and goes on
// making requests on the window, which the server answers with BadWindow or
// BadDrawable. The server's DestroyNotify, or the first such error, counts
// as the window's close: one line on standard error and SDL's quit event,
// which the game takes as a confirmed Quit; from then on every error that
// names the window is ignored, and SDL is never asked to tear the window
// down (it would wait for ever for the server to unmap it). Every other
// error is handed on to the handler that was in place, Xlib's own by
// default.
//
// While a request that may fail is tried (the shared memory of x11/image.cpp
// on a server that cannot attach it), the errors of its extension are kept
// here instead.
//
// Also here, as the one other question the game asks of the X server:
// whether a window manager runs on the window's display. Without one (a
// bare X server, a kiosk) nobody answers a request for fullscreen, and the
// window covers the output by itself (window_size.cpp).
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <cstdio>
#include <dlfcn.h>

#include "platform/sdl/sdl.h"

namespace {

using ErrorHandler = int (*)(Display*, XErrorEvent*);
using SetErrorHandler = ErrorHandler (*)(ErrorHandler);
using WireToEvent = Bool (*)(Display*, XEvent*, xEvent*);
using SetWireToEvent = WireToEvent (*)(Display*, int, WireToEvent);
using InternAtom = Atom (*)(Display*, const char*, Bool);
using GetProperty = int (*)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*,
                            unsigned long*, unsigned long*, unsigned char**);
using Free = int (*)(void*);
using RootWindowOf = Window (*)(Display*);

ErrorHandler previous = nullptr;
bool installed = false;
int trapped_request = -1;    // the major opcode whose errors are kept
unsigned char trapped = 0;   // the first of them
Display* watched_display = nullptr;  // whose DestroyNotify events pass on_wire
WireToEvent previous_wire = nullptr;
Window watched = 0;  // the game's window until the game destroys it, 0 for none
Window gone = 0;     // the game's window that another program destroyed

void destroyed_elsewhere() {
  if (gone) return;
  gone = watched;
  std::fputs("torix: another program destroyed the window; quitting as at its close\n", stderr);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
}

// Runs as Xlib takes each DestroyNotify off the connection, whoever reads it.
Bool on_wire(Display* d, XEvent* re, xEvent* ev) {
  Bool made = previous_wire(d, re, ev);
  if (made && watched && re->type == DestroyNotify && !re->xany.send_event &&
      re->xdestroywindow.window == watched)
    destroyed_elsewhere();
  return made;
}

int on_x_error(Display* d, XErrorEvent* e) {
  if (e->request_code == trapped_request) {
    if (!trapped) trapped = e->error_code;
    return 0;
  }
  if (sdl::x_error_ignored(e->error_code, e->request_code)) return 0;
  if (gone && e->resourceid == gone) return 0;
  if (watched && e->resourceid == watched &&
      (e->error_code == BadWindow || e->error_code == BadDrawable)) {
    destroyed_elsewhere();
    return 0;
  }
  return previous ? previous(d, e) : 0;
}

}  // namespace

namespace sdl {

bool x_error_ignored(unsigned char error_code, unsigned char request_code) {
  return error_code == BadWindow && request_code == X_SendEvent;
}

void* xlib_function(const char* name) {
  // The library that SDL's X11 driver uses; the handle keeps it loaded for
  // good. The game itself does not link it.
  static void* lib = dlopen("libX11.so.6", RTLD_LAZY);
  return lib ? dlsym(lib, name) : nullptr;
}

void tolerate_closed_window_errors() {
  static bool done = false;
  if (done || !SDL_getenv("DISPLAY")) return;
  done = true;
  // Before SDL's X11 driver starts: it keeps the handler it finds as the
  // one to put back when it closes its connections at exit, and that is
  // when the stray BadWindow is read.
  auto set = reinterpret_cast<SetErrorHandler>(xlib_function("XSetErrorHandler"));
  if (set) previous = set(on_x_error);
  installed = set != nullptr;
}

bool x_errors_trap(int request) {
  if (!installed) return false;
  trapped_request = request;
  trapped = 0;
  return true;
}

int x_errors_untrap() {
  trapped_request = -1;
  return trapped;
}

void x11_watch_window(SDL_Window* win) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!win || !SDL_GetWindowWMInfo(win, &info) || info.subsystem != SDL_SYSWM_X11) return;
  auto set = reinterpret_cast<SetWireToEvent>(xlib_function("XESetWireToEvent"));
  if (!set) return;
  Display* d = info.info.x11.display;
  if (d != watched_display) {
    previous_wire = set(d, DestroyNotify, on_wire);
    watched_display = d;
  }
  watched = info.info.x11.window;
  gone = 0;
}

bool x11_window_destroyed() { return gone != 0; }

void destroy_window(SDL_Window* win) {
  // The DestroyNotify that follows is the game's own: SDL's XFlush right
  // after the request may already read it.
  watched = 0;
  if (!gone) SDL_DestroyWindow(win);
}

// An EWMH window manager names its check window on the root window.
bool x11_without_window_manager(SDL_Window* win) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(win, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  auto intern = reinterpret_cast<InternAtom>(xlib_function("XInternAtom"));
  auto get = reinterpret_cast<GetProperty>(xlib_function("XGetWindowProperty"));
  auto release = reinterpret_cast<Free>(xlib_function("XFree"));
  auto root_of = reinterpret_cast<RootWindowOf>(xlib_function("XDefaultRootWindow"));
  bool none = false;
  if (intern && get && release && root_of) {
    Display* d = info.info.x11.display;
    Atom check = intern(d, "_NET_SUPPORTING_WM_CHECK", True);
    Atom type = 0;
    int format = 0;
    unsigned long n = 0, after = 0;
    unsigned char* data = nullptr;
    none = check == 0 || get(d, root_of(d), check, 0, 1, False, AnyPropertyType, &type, &format,
                             &n, &after, &data) != Success || n == 0;
    if (data) release(data);
  }
  return none;
}

}  // namespace sdl
