// Waiting for input on the X connection itself. SDL's own wait pumps all of
// its event sources before it sleeps and again when it wakes; after a read
// has just pumped, the first of those is wasted work (a dozen reads of the
// socket per motion event). Here the game sleeps in poll() on the
// connection, after Xlib has been asked once whether it already holds
// something, and pumps only when it wakes.
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <poll.h>

#include <SDL_syswm.h>

#include "platform/sdl/sdl.h"

namespace {

using Flush = int (*)(Display*);
using EventsQueued = int (*)(Display*, int);

SDL_Window* known = nullptr;  // the window the connection below belongs to
Display* dpy = nullptr;
int fd = -1;
Flush flush = nullptr;
EventsQueued queued = nullptr;

void find_connection(SDL_Window* win) {
  known = win;
  dpy = nullptr;
  fd = -1;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!win || !SDL_GetWindowWMInfo(win, &info) || info.subsystem != SDL_SYSWM_X11) return;
  if (!flush) {
    // The library SDL has loaded; the handle keeps it loaded for good.
    void* lib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!lib) return;
    flush = reinterpret_cast<Flush>(dlsym(lib, "XFlush"));
    queued = reinterpret_cast<EventsQueued>(dlsym(lib, "XEventsQueued"));
    if (!flush || !queued) return;
  }
  dpy = info.info.x11.display;
  fd = ConnectionNumber(dpy);
}

}  // namespace

namespace sdl {

int x11_wait(SDL_Window* win, int timeout_ms) {
  if (win != known) find_connection(win);
  if (fd < 0 || !flush || !queued) return -1;
  flush(dpy);
  // Events that Xlib or XCB have already read (a present's reply may bring
  // some along) never make the socket readable again.
  if (queued(dpy, QueuedAfterReading) > 0) return 1;
  pollfd p{fd, POLLIN, 0};
  return poll(&p, 1, timeout_ms) == 0 ? 0 : 1;  // an error or a signal: pump and see
}

}  // namespace sdl
