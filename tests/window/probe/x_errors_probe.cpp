// Runs the game's X error rule against a real X server:
//   x_errors_probe gone     a message sent to a destroyed window, as SDL's
//                           wakeup can be: the process goes on (exit 0)
//   x_errors_probe other    a request on a window that never existed: still
//                           reported by Xlib, which ends the process (exit 1)
//   x_errors_probe bare     as "gone", without the game's rule: Xlib ends
//                           the process (exit 1), the fault being guarded
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstring>

#include "platform/sdl/sdl.h"

namespace {

template <typename F>
F x(const char* name) {
  void* lib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  return lib ? reinterpret_cast<F>(dlsym(lib, name)) : nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const bool bare = std::strcmp(argv[1], "bare") == 0;
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  if (!bare) sdl::tolerate_closed_window_errors();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "no X display: %s\n", SDL_GetError());
    return 2;
  }
  SDL_Window* w = SDL_CreateWindow("probe", 0, 0, 64, 48, SDL_WINDOW_HIDDEN);
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!w || !SDL_GetWindowWMInfo(w, &info)) return 2;
  Window gone = info.info.x11.window;
  SDL_DestroyWindow(w);
  SDL_PumpEvents();

  auto open = x<Display* (*)(const char*)>("XOpenDisplay");
  auto send = x<Status (*)(Display*, Window, Bool, long, XEvent*)>("XSendEvent");
  auto map = x<int (*)(Display*, Window)>("XMapWindow");
  auto sync = x<int (*)(Display*, Bool)>("XSync");
  if (!open || !send || !map || !sync) return 2;
  Display* d = open(nullptr);
  if (!d) return 2;
  if (std::strcmp(argv[1], "other") == 0) {
    map(d, gone);
  } else {
    XEvent ev;
    std::memset(&ev, 0, sizeof ev);
    ev.xclient.type = ClientMessage;
    ev.xclient.window = gone;
    ev.xclient.format = 8;
    send(d, gone, False, NoEventMask, &ev);
  }
  // As in the game, the answer is read only after SDL has shut down its
  // driver, which puts back the error handler that it found at start.
  SDL_Quit();
  sync(d, False);
  std::puts("alive");
  return 0;
}
