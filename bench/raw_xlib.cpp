// The floor for the cost of a motion event: a raw Xlib client that asks for
// the pointer motion over another client's window (X lets every client
// select motion on any window, and each one gets its own copy of every
// event) and blocks in XNextEvent, doing nothing with what it reads. So it
// reads the very events that the window's owner reads, at the same moments.
// It asks for them as XInput2 motion, as SDL does: the server sends an
// XInput2 event to the clients that select it on a window, and then none of
// the core kind to that window's core listeners. It writes "ready" to
// standard output once the server has its request.
//   raw_xlib WINDOW   (the window's id, decimal or 0x hex)
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  Display* d = XOpenDisplay(nullptr);
  if (!d) return 1;
  Window w = std::strtoul(argv[1], nullptr, 0);
  XSelectInput(d, w, StructureNotifyMask);
  int opcode = 0, first_event = 0, first_error = 0;
  if (!XQueryExtension(d, "XInputExtension", &opcode, &first_event, &first_error)) return 1;
  unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
  XISetMask(bits, XI_Motion);
  XIEventMask mask{XIAllMasterDevices, sizeof bits, bits};
  XISelectEvents(d, w, &mask, 1);
  XSync(d, False);
  std::printf("ready\n");
  std::fflush(stdout);
  XEvent ev;
  for (;;) {
    XNextEvent(d, &ev);
    if (ev.type == DestroyNotify && ev.xdestroywindow.window == w) return 0;
  }
}
