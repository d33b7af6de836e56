#!/usr/bin/env python3
"""Small X11 helper for the window tests, over libX11 through ctypes.

  xwin.py find NAME SECONDS [TYPE]  id of the first window named NAME (and of
                                   _NET_WM_WINDOW_TYPE_TYPE, e.g. DIALOG), polled
                                   every few milliseconds; exit 1 on timeout
  xwin.py wait-pixel NAME X Y RRGGBB SECONDS
                                   waits until pixel (X, Y) of a window named
                                   NAME has that colour and prints its id;
                                   exit 1 on timeout
  xwin.py launch NAME X Y RRGGBB SECONDS READY RC CMD [ARG...]
                                   starts CMD and waits as wait-pixel does;
                                   then writes the process id, the window id
                                   and the milliseconds it took to file READY,
                                   waits for CMD to end and writes its exit
                                   code to file RC (on timeout: CMD killed,
                                   exit 1)
  xwin.py match WINDOW SCREEN SECONDS
                                   waits until the window shows SCREEN (640 x 350
                                   colour indices, as torix-headless writes them)
                                   through the EGA palette at 4:3, letterboxed
                                   on black; exit 1 with a report on timeout
  xwin.py cursor                   1 if the pointer's cursor has visible pixels
  xwin.py latency WINDOW X Y WX WY N
                                   N times: press the left button at (X, Y) of
                                   the window and time until its pixel (WX, WY)
                                   changes, then release and wait until it is
                                   back; prints the median and the largest ms
  xwin.py crossings WINDOW AX AY BX BY N TRACE
                                   holds the left button at (AX, AY) of the window
                                   and moves the pointer N times between there and
                                   (BX, BY), one X event each; for each, the time
                                   from the event to the next "present" (and
                                   "input") in the game's trace file TRACE
                                   (TORIX_TRACE); prints the median and largest
                                   present and the median input time in ms
  xwin.py close WINDOW             ask the window to close, as its close button does
  xwin.py wm-ready SECONDS         waits until a window manager runs (EWMH check window)
  xwin.py grabbed                  1 if some client holds the pointer grabbed, else 0
  xwin.py mapped WINDOW            1 if the window is viewable, else 0
  xwin.py geometry WINDOW          inner size and position on the root: W H X Y
  xwin.py grab WINDOW FILE         the window's pixels as a binary PPM
"""
import ctypes
import subprocess
import ctypes.util
import os
import sys
import time

x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")

Display_p = ctypes.c_void_p
Window = ctypes.c_ulong
Atom = ctypes.c_ulong


class XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", Display_p),
                ("window", Window), ("message_type", Atom), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]


class XEvent(ctypes.Union):
    _fields_ = [("xclient", XClientMessageEvent), ("pad", ctypes.c_long * 24)]


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int), ("red_mask", ctypes.c_ulong),
                ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong)]


x11.XOpenDisplay.restype = Display_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XInternAtom.restype = Atom
x11.XInternAtom.argtypes = [Display_p, ctypes.c_char_p, ctypes.c_int]
x11.XSendEvent.argtypes = [Display_p, Window, ctypes.c_int, ctypes.c_long, ctypes.POINTER(XEvent)]
x11.XFlush.argtypes = [Display_p]
x11.XSync.argtypes = [Display_p, ctypes.c_int]
x11.XCloseDisplay.argtypes = [Display_p]
x11.XDefaultRootWindow.restype = Window
x11.XDefaultRootWindow.argtypes = [Display_p]
x11.XGetGeometry.argtypes = [Display_p, Window, ctypes.POINTER(Window)] + \
    [ctypes.POINTER(ctypes.c_int)] * 2 + [ctypes.POINTER(ctypes.c_uint)] * 4
x11.XTranslateCoordinates.argtypes = [Display_p, Window, Window, ctypes.c_int, ctypes.c_int,
                                      ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int),
                                      ctypes.POINTER(Window)]
x11.XGetImage.restype = ctypes.POINTER(XImage)
x11.XGetImage.argtypes = [Display_p, Window, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                          ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]

x11.XQueryTree.argtypes = [Display_p, Window, ctypes.POINTER(Window), ctypes.POINTER(Window),
                          ctypes.POINTER(ctypes.POINTER(Window)), ctypes.POINTER(ctypes.c_uint)]
x11.XFetchName.argtypes = [Display_p, Window, ctypes.POINTER(ctypes.c_char_p)]
x11.XFree.argtypes = [ctypes.c_void_p]
ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, Display_p, ctypes.c_void_p)
x11.XSetErrorHandler.argtypes = [ERROR_HANDLER]
x11.XSetErrorHandler.restype = ctypes.c_void_p
# Windows come and go while we look at them: a failed request is no reason to stop.
_ignore_errors = ERROR_HANDLER(lambda d, e: 0)
x11.XSetErrorHandler(_ignore_errors)

ZPIXMAP = 2
CLIENT_MESSAGE = 33
NO_EVENT_MASK = 0


def geometry(dpy, win):
    root = Window()
    x, y = ctypes.c_int(), ctypes.c_int()
    w, h, b, d = ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint()
    if not x11.XGetGeometry(dpy, win, ctypes.byref(root), ctypes.byref(x), ctypes.byref(y),
                            ctypes.byref(w), ctypes.byref(h), ctypes.byref(b), ctypes.byref(d)):
        sys.exit("xwin: no such window")
    rx, ry, child = ctypes.c_int(), ctypes.c_int(), Window()
    x11.XTranslateCoordinates(dpy, win, x11.XDefaultRootWindow(dpy), 0, 0,
                              ctypes.byref(rx), ctypes.byref(ry), ctypes.byref(child))
    return w.value, h.value, rx.value, ry.value


def window_property(dpy, win, name, length):
    """The window's property NAME as (format, item count, a copy of its bytes),
    or None when it has none."""
    kind, fmt, n, left = Atom(), ctypes.c_int(), ctypes.c_ulong(), ctypes.c_ulong()
    data = ctypes.POINTER(ctypes.c_ubyte)()
    atom = x11.XInternAtom(dpy, name, 0)
    if x11.XGetWindowProperty(dpy, win, atom, 0, length, 0, 0, ctypes.byref(kind),
                              ctypes.byref(fmt), ctypes.byref(n), ctypes.byref(left),
                              ctypes.byref(data)) != 0 or not data:
        return None
    # Format 32 comes as C longs.
    size = {8: 1, 16: ctypes.sizeof(ctypes.c_short), 32: ctypes.sizeof(ctypes.c_ulong)}
    value = (fmt.value, n.value, ctypes.string_at(data, n.value * size.get(fmt.value, 0)))
    x11.XFree(data)
    return value


def net_wm_name(dpy, win):
    """The window's title as EWMH gives it (UTF-8), or None."""
    p = window_property(dpy, win, b"_NET_WM_NAME", 256)
    return p[2] if p and p[0] == 8 else None


def window_types(dpy, win):
    """The atoms of the window's _NET_WM_WINDOW_TYPE list."""
    p = window_property(dpy, win, b"_NET_WM_WINDOW_TYPE", 16)
    if not p or p[0] != 32:
        return []
    return list((ctypes.c_ulong * p[1]).from_buffer_copy(p[2]))


def windows_named(dpy, win, name):
    title = ctypes.c_char_p()
    if x11.XFetchName(dpy, win, ctypes.byref(title)) and title.value == name:
        return [win.value]
    if net_wm_name(dpy, win) == name:
        return [win.value]
    root, parent = Window(), Window()
    children = ctypes.POINTER(Window)()
    n = ctypes.c_uint()
    if not x11.XQueryTree(dpy, win, ctypes.byref(root), ctypes.byref(parent),
                          ctypes.byref(children), ctypes.byref(n)):
        return []
    kids = [children[i] for i in range(n.value)]
    if children:
        x11.XFree(children)
    out = []
    for k in kids:
        out += windows_named(dpy, Window(k), name)
    return out


def find(dpy, name, seconds, kind=None):
    want = x11.XInternAtom(dpy, b"_NET_WM_WINDOW_TYPE_" + kind.encode(), 0) if kind else None
    end = time.monotonic() + seconds
    while True:
        found = windows_named(dpy, x11.XDefaultRootWindow(dpy), name.encode())
        if want is not None:
            found = [w for w in found if want in window_types(dpy, Window(w))]
        if found:
            return found[0]
        if time.monotonic() > end:
            sys.exit(1)
        time.sleep(0.003)


def pixel(dpy, win, x, y):
    img = x11.XGetImage(dpy, win, x, y, 1, 1, 0xFFFFFFFF, ZPIXMAP)
    if not img:
        return None
    raw = ctypes.string_at(img.contents.data, 4)
    return (raw[2] << 16) | (raw[1] << 8) | raw[0]


def wait_pixel(dpy, name, x, y, rgb, seconds):
    end = time.monotonic() + seconds
    while True:
        for w in windows_named(dpy, x11.XDefaultRootWindow(dpy), name.encode()):
            if pixel(dpy, Window(w), x, y) == rgb:
                return w
        if time.monotonic() > end:
            sys.exit(1)
        time.sleep(0.003)


def launch(dpy, name, x, y, rgb, seconds, ready, rc, argv):
    start = time.monotonic()
    proc = subprocess.Popen(argv)
    try:
        w = wait_pixel(dpy, name, x, y, rgb, seconds)
    except SystemExit:
        proc.kill()
        proc.wait()
        raise
    with open(ready + ".new", "w") as f:
        f.write("%d %d %.0f\n" % (proc.pid, w, (time.monotonic() - start) * 1000))
    os.rename(ready + ".new", ready)
    code = proc.wait()
    with open(rc + ".new", "w") as f:
        f.write("%d\n" % (code if code >= 0 else 128 - code))
    os.rename(rc + ".new", rc)


PALETTE = [0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
           0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF]


def window_rgb(dpy, win):
    w, h, _, _ = geometry(dpy, win)
    img = x11.XGetImage(dpy, win, 0, 0, w, h, 0xFFFFFFFF, ZPIXMAP)
    if not img or img.contents.bits_per_pixel != 32:
        return w, h, None
    im = img.contents
    raw = ctypes.string_at(im.data, im.bytes_per_line * h)
    return w, h, (raw, im.bytes_per_line)


def page_rect(w, h):
    dw, dh = w, (w * 3 + 2) // 4
    if dh > h:
        dh, dw = h, (h * 4 + 1) // 3
    return (w - dw) // 2, (h - dh) // 2, dw, dh


def uniform_points(screen):
    """The page pixels whose 3 x 3 neighbourhood is of one colour: there
    smoothing cannot mix colours, so the window must show the palette's."""
    pts = []
    for py in range(1, 349):
        row = py * 640
        for px in range(1, 639):
            c = screen[row + px]
            if all(screen[row + j * 640 + px + i] == c for j in (-1, 0, 1) for i in (-1, 0, 1)):
                pts.append((px, py, c))
    return pts


def mismatches(dpy, win, points):
    """The uniform page pixels that the window does not show in their
    palette colour, and the non-black pixels of the bars around the page."""
    w, h, got = window_rgb(dpy, win)
    if got is None:
        return ["window not readable"]
    raw, stride = got
    dx, dy, dw, dh = page_rect(w, h)

    def rgb(x, y):
        o = y * stride + 4 * x
        return (raw[o + 2], raw[o + 1], raw[o])

    bad = []
    for px, py, c in points:
        x = dx + ((2 * px + 1) * dw) // 1280
        y = dy + ((2 * py + 1) * dh) // 700
        want = PALETTE[c & 15]
        r, g, b = rgb(x, y)
        if max(abs(r - (want >> 16)), abs(g - ((want >> 8) & 255)), abs(b - (want & 255))) > 2:
            bad.append("page (%d, %d) colour %d at window (%d, %d) shows %02X%02X%02X"
                       % (px, py, c, x, y, r, g, b))
    for y in range(0, h, 3):
        for x in range(0, w, 3):
            inside = dx - 1 <= x <= dx + dw and dy - 1 <= y <= dy + dh
            if not inside and rgb(x, y) != (0, 0, 0):
                bad.append("bar pixel (%d, %d) is not black" % (x, y))
    return bad


def match(dpy, win, path, seconds):
    with open(path, "rb") as f:
        screen = f.read()
    if len(screen) != 640 * 350:
        sys.exit("xwin: %s is no 640 x 350 screen" % path)
    points = uniform_points(screen)
    end = time.monotonic() + seconds
    while True:
        bad = mismatches(dpy, win, points)
        if not bad:
            return
        if time.monotonic() > end:
            print("%d mismatches, e.g.:" % len(bad), *bad[:8], sep="\n  ", file=sys.stderr)
            sys.exit(1)
        time.sleep(0.05)


class XFixesCursorImage(ctypes.Structure):
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short), ("width", ctypes.c_ushort),
                ("height", ctypes.c_ushort), ("xhot", ctypes.c_ushort), ("yhot", ctypes.c_ushort),
                ("cursor_serial", ctypes.c_ulong), ("pixels", ctypes.POINTER(ctypes.c_ulong)),
                ("atom", Atom), ("name", ctypes.c_char_p)]


def cursor_visible(dpy):
    xfixes = ctypes.CDLL(ctypes.util.find_library("Xfixes") or "libXfixes.so.3")
    xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(XFixesCursorImage)
    xfixes.XFixesGetCursorImage.argtypes = [Display_p]
    img = xfixes.XFixesGetCursorImage(dpy)
    if not img:
        sys.exit("xwin: no cursor image (XFixes)")
    c = img.contents
    # ARGB pixels, one per unsigned long: visible where alpha is not 0.
    return any((c.pixels[i] >> 24) & 255 for i in range(c.width * c.height))


def latency(dpy, win, x, y, wx, wy, n):
    xtst = ctypes.CDLL(ctypes.util.find_library("Xtst") or "libXtst.so.6")
    xtst.XTestFakeMotionEvent.argtypes = [Display_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                          ctypes.c_ulong]
    xtst.XTestFakeButtonEvent.argtypes = [Display_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
    _, _, rx, ry = geometry(dpy, win)

    def until(test, seconds=5):
        end = time.monotonic() + seconds
        while not test():
            if time.monotonic() > end:
                sys.exit("xwin: the window did not answer")

    times = []
    xtst.XTestFakeMotionEvent(dpy, -1, rx + x, ry + y, 0)
    x11.XSync(dpy, 0)
    time.sleep(0.1)
    for _ in range(n):
        before = pixel(dpy, win, wx, wy)
        start = time.monotonic()
        xtst.XTestFakeButtonEvent(dpy, 1, 1, 0)
        x11.XFlush(dpy)
        until(lambda: pixel(dpy, win, wx, wy) != before)
        times.append((time.monotonic() - start) * 1000)
        xtst.XTestFakeButtonEvent(dpy, 1, 0, 0)
        x11.XFlush(dpy)
        until(lambda: pixel(dpy, win, wx, wy) == before)
        time.sleep(0.05)
    times.sort()
    return times[len(times) // 2], times[-1]


x11.XGetWindowProperty.argtypes = [Display_p, Window, Atom, ctypes.c_long, ctypes.c_long,
                                    ctypes.c_int, Atom, ctypes.POINTER(Atom),
                                    ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
                                    ctypes.POINTER(ctypes.c_ulong),
                                    ctypes.POINTER(ctypes.POINTER(ctypes.c_ubyte))]
x11.XGrabPointer.argtypes = [Display_p, Window, ctypes.c_int, ctypes.c_uint, ctypes.c_int,
                             ctypes.c_int, Window, ctypes.c_ulong, ctypes.c_ulong]
x11.XUngrabPointer.argtypes = [Display_p, ctypes.c_ulong]


def wm_ready(dpy, seconds):
    atom = x11.XInternAtom(dpy, b"_NET_SUPPORTING_WM_CHECK", 0)
    end = time.monotonic() + seconds
    while True:
        kind, fmt, n, left = Atom(), ctypes.c_int(), ctypes.c_ulong(), ctypes.c_ulong()
        data = ctypes.POINTER(ctypes.c_ubyte)()
        ok = x11.XGetWindowProperty(dpy, x11.XDefaultRootWindow(dpy), atom, 0, 1, 0, 0,
                                    ctypes.byref(kind), ctypes.byref(fmt), ctypes.byref(n),
                                    ctypes.byref(left), ctypes.byref(data)) == 0
        if data:
            x11.XFree(data)
        if ok and n.value > 0:
            return
        if time.monotonic() > end:
            sys.exit(1)
        time.sleep(0.02)


def grabbed(dpy):
    """Whether another client holds the pointer: our own grab is refused."""
    GRAB_SUCCESS, ASYNC = 0, 1
    r = x11.XGrabPointer(dpy, x11.XDefaultRootWindow(dpy), 0, 0, ASYNC, ASYNC, 0, 0, 0)
    if r == GRAB_SUCCESS:
        x11.XUngrabPointer(dpy, 0)
    x11.XSync(dpy, 0)
    return r != GRAB_SUCCESS


class XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
                ("height", ctypes.c_int), ("border_width", ctypes.c_int), ("depth", ctypes.c_int),
                ("visual", ctypes.c_void_p), ("root", Window), ("class", ctypes.c_int),
                ("bit_gravity", ctypes.c_int), ("win_gravity", ctypes.c_int),
                ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int),
                ("colormap", ctypes.c_ulong), ("map_installed", ctypes.c_int),
                ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


x11.XGetWindowAttributes.argtypes = [Display_p, Window, ctypes.POINTER(XWindowAttributes)]


def mapped(dpy, win):
    IS_VIEWABLE = 2
    a = XWindowAttributes()
    if not x11.XGetWindowAttributes(dpy, win, ctypes.byref(a)):
        sys.exit("xwin: no such window")
    return a.map_state == IS_VIEWABLE


class TraceReader:
    """The lines that the game appends to its trace file, as they come."""

    def __init__(self, path):
        self.f = open(path)
        self.f.seek(0, 2)
        self.part = ""

    def lines(self):
        self.part += self.f.read()
        *done, self.part = self.part.split("\n")
        for line in done:
            ns, _, what = line.partition(" ")
            yield int(ns), what


def crossings(dpy, win, a, b, n, trace):
    xtst = ctypes.CDLL(ctypes.util.find_library("Xtst") or "libXtst.so.6")
    xtst.XTestFakeMotionEvent.argtypes = [Display_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                          ctypes.c_ulong]
    xtst.XTestFakeButtonEvent.argtypes = [Display_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
    _, _, rx, ry = geometry(dpy, win)
    reader = TraceReader(trace)
    xtst.XTestFakeMotionEvent(dpy, -1, rx + a[0], ry + a[1], 0)
    xtst.XTestFakeButtonEvent(dpy, 1, 1, 0)
    x11.XSync(dpy, 0)
    time.sleep(0.3)
    list(reader.lines())
    shown, taken = [], []
    for k in range(n):
        x, y = b if k % 2 == 0 else a
        t0 = time.monotonic_ns()
        xtst.XTestFakeMotionEvent(dpy, -1, rx + x, ry + y, 0)
        x11.XFlush(dpy)
        got_input = None
        end = time.monotonic() + 5
        while True:
            done = False
            for ns, what in reader.lines():
                if ns < t0:
                    continue
                if what == "input" and got_input is None:
                    got_input = ns
                if what == "present":
                    shown.append((ns - t0) / 1e6)
                    taken.append(((got_input or ns) - t0) / 1e6)
                    done = True
                    break
            if done:
                break
            if time.monotonic() > end:
                sys.exit("xwin: no present in the trace after a crossing")
            time.sleep(0.0002)
        time.sleep(0.06)
        list(reader.lines())
    xtst.XTestFakeButtonEvent(dpy, 1, 0, 0)
    x11.XSync(dpy, 0)
    shown.sort()
    taken.sort()
    return shown[len(shown) // 2], shown[-1], taken[len(taken) // 2]


def close(dpy, win):
    ev = XEvent()
    ev.xclient.type = CLIENT_MESSAGE
    ev.xclient.window = win
    ev.xclient.message_type = x11.XInternAtom(dpy, b"WM_PROTOCOLS", 0)
    ev.xclient.format = 32
    ev.xclient.data[0] = x11.XInternAtom(dpy, b"WM_DELETE_WINDOW", 0)
    ev.xclient.data[1] = 0  # CurrentTime
    x11.XSendEvent(dpy, win, 0, NO_EVENT_MASK, ctypes.byref(ev))
    x11.XSync(dpy, 0)


def grab(dpy, win, path):
    w, h, _, _ = geometry(dpy, win)
    img = x11.XGetImage(dpy, win, 0, 0, w, h, 0xFFFFFFFF, ZPIXMAP)
    if not img:
        sys.exit("xwin: XGetImage failed")
    im = img.contents
    if im.bits_per_pixel != 32:
        sys.exit("xwin: %d bits per pixel not handled" % im.bits_per_pixel)
    raw = ctypes.string_at(im.data, im.bytes_per_line * h)
    out = bytearray()
    for row in range(h):
        line = raw[row * im.bytes_per_line: row * im.bytes_per_line + 4 * w]
        # 32-bit TrueColor, least significant byte first: B, G, R, unused.
        px = bytearray(3 * w)
        px[0::3] = line[2::4]
        px[1::3] = line[1::4]
        px[2::3] = line[0::4]
        out += px
    with open(path, "wb") as f:
        f.write(b"P6\n%d %d\n255\n" % (w, h))
        f.write(out)


def main():
    if len(sys.argv) < 2 or (len(sys.argv) < 3 and sys.argv[1] not in ("cursor", "grabbed")):
        sys.exit(__doc__)
    dpy = x11.XOpenDisplay(None)
    if not dpy:
        sys.exit("xwin: cannot open display")
    cmd = sys.argv[1]
    if cmd == "find" and len(sys.argv) in (4, 5):
        print(find(dpy, sys.argv[2], float(sys.argv[3]), *sys.argv[4:]))
        return
    if cmd == "wait-pixel" and len(sys.argv) == 7:
        print(wait_pixel(dpy, sys.argv[2], int(sys.argv[3]), int(sys.argv[4]),
                         int(sys.argv[5], 16), float(sys.argv[6])))
        return
    if cmd == "launch" and len(sys.argv) >= 10:
        launch(dpy, sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5], 16),
               float(sys.argv[6]), sys.argv[7], sys.argv[8], sys.argv[9:])
        return
    if cmd == "cursor":
        print(1 if cursor_visible(dpy) else 0)
        return
    if cmd == "grabbed":
        print(1 if grabbed(dpy) else 0)
        return
    if cmd == "wm-ready" and len(sys.argv) == 3:
        wm_ready(dpy, float(sys.argv[2]))
        return
    win = Window(int(sys.argv[2], 0))
    if cmd == "latency" and len(sys.argv) == 8:
        print("%.1f %.1f" % latency(dpy, win, *[int(a) for a in sys.argv[3:8]]))
    elif cmd == "match" and len(sys.argv) == 5:
        match(dpy, win, sys.argv[3], float(sys.argv[4]))
    elif cmd == "crossings" and len(sys.argv) == 9:
        v = [int(x) for x in sys.argv[3:8]]
        print("%.2f %.2f %.2f" % crossings(dpy, win, v[0:2], v[2:4], v[4], sys.argv[8]))
    elif cmd == "close":
        close(dpy, win)
    elif cmd == "mapped":
        print(1 if mapped(dpy, win) else 0)
    elif cmd == "geometry":
        print("%d %d %d %d" % geometry(dpy, win))
    elif cmd == "grab" and len(sys.argv) == 4:
        grab(dpy, win, sys.argv[3])
    else:
        sys.exit(__doc__)
    x11.XCloseDisplay(dpy)


if __name__ == "__main__":
    main()
