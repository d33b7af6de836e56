// Whether a window manager runs on the window's X display. Without one
// (a bare X server, a kiosk) nobody answers a request for fullscreen, and
// the window covers the output by itself (window_size.cpp). Xlib's functions
// come from the one lookup of x11/errors.cpp: the game does not link it.
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include "platform/sdl/sdl.h"

namespace {

using InternAtom = Atom (*)(Display*, const char*, Bool);
using GetProperty = int (*)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*,
                            unsigned long*, unsigned long*, unsigned char**);
using Free = int (*)(void*);
using RootWindowOf = Window (*)(Display*);

}  // namespace

namespace sdl {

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
