// The floor for the cost of a motion event: a raw Xlib client with a
// W x H window at (X, Y) of the root that asks for pointer motion and blocks
// in XNextEvent, doing nothing with what it reads. It writes "ready" and
// the window's id to standard output once the window is first mapped.
//   raw_xlib X Y W H
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 5) return 2;
  Display* d = XOpenDisplay(nullptr);
  if (!d) return 1;
  Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), std::atoi(argv[1]), std::atoi(argv[2]),
                                 std::atoi(argv[3]), std::atoi(argv[4]), 0, 0, BlackPixel(d, DefaultScreen(d)));
  XSelectInput(d, w, PointerMotionMask | ButtonPressMask | ButtonReleaseMask | ExposureMask |
                         StructureNotifyMask);
  XMapWindow(d, w);
  XEvent ev;
  bool told = false;
  for (;;) {
    XNextEvent(d, &ev);
    if (ev.type == MapNotify && !told) {
      std::printf("ready %lu\n", w);
      std::fflush(stdout);
      told = true;
    }
  }
}
