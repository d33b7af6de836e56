// X errors about a window that the game has already closed.
//
// SDL ends its wait for events by sending a message to the game's window
// over a second connection to the X server. A message sent just before the
// window is destroyed can reach the server after the destroy request on the
// main connection, and the server answers it with BadWindow. Xlib's default
// handler would then print the error and end the game with exit code 1
// (at the latest when SDL closes that connection at exit), so that a
// confirmed Quit seemed to fail. That error is ignored; every other error is
// handed on to the handler that was in place, Xlib's own by default.
//
// While a request that may fail is tried (the shared memory of x11/image.cpp
// on a server that cannot attach it), the errors of its extension are kept
// here instead.
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <dlfcn.h>

#include "platform/sdl/sdl.h"

namespace {

using ErrorHandler = int (*)(Display*, XErrorEvent*);
using SetErrorHandler = ErrorHandler (*)(ErrorHandler);

ErrorHandler previous = nullptr;
bool installed = false;
int trapped_request = -1;    // the major opcode whose errors are kept
unsigned char trapped = 0;   // the first of them

int on_x_error(Display* d, XErrorEvent* e) {
  if (e->request_code == trapped_request) {
    if (!trapped) trapped = e->error_code;
    return 0;
  }
  if (sdl::x_error_ignored(e->error_code, e->request_code)) return 0;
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

}  // namespace sdl
