#!/usr/bin/env python3
"""Real pointer motion for the drag benchmark, through XTest.

  drag.py AX AY BX BY RATE SECONDS BUTTON PID[,PID...]

Moves the pointer back and forth between root coordinates (AX, AY) and
(BX, BY) for SECONDS, RATE motion events a second in even steps, ten sweeps a
second, with the left button held when BUTTON is 1. Prints the motion events
sent, the sweeps made, and the CPU time (ns, all threads, the scheduler's own
account) that each process PID used from the first motion until all of them
went idle after the last, in the order given.
"""
import ctypes
import ctypes.util
import glob
import sys
import time

x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
xtst = ctypes.CDLL(ctypes.util.find_library("Xtst") or "libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                      ctypes.c_ulong]
xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]


def cpu_ns(pid):
    n = 0
    for f in glob.glob("/proc/%d/task/*/schedstat" % pid):
        with open(f) as s:
            n += int(s.read().split()[0])
    return n


def settle(pids):
    """Waits until the processes have used no CPU for 0.2 s (at most 5 s)."""
    end = time.monotonic() + 5
    last = [cpu_ns(p) for p in pids]
    while time.monotonic() < end:
        time.sleep(0.2)
        now = [cpu_ns(p) for p in pids]
        if now == last:
            return now
        last = now
    return last


def main():
    if len(sys.argv) != 9:
        sys.exit(__doc__)
    ax, ay, bx, by, rate = (int(v) for v in sys.argv[1:6])
    seconds, button = float(sys.argv[6]), sys.argv[7] == "1"
    pids = [int(p) for p in sys.argv[8].split(",")]
    dpy = x11.XOpenDisplay(None)
    if not dpy:
        sys.exit("drag.py: no display")
    steps = max(1, rate // 10)  # events per sweep
    xtst.XTestFakeMotionEvent(dpy, -1, ax, ay, 0)
    if button:
        xtst.XTestFakeButtonEvent(dpy, 1, 1, 0)
    x11.XSync(dpy, 0)
    c0 = settle(pids)
    period = 1.0 / rate
    t0 = time.monotonic()
    events = sweeps = 0
    total = int(seconds * rate)
    while events < total:
        k = events % steps + 1
        forward = (events // steps) % 2 == 0
        f = k / steps if forward else 1 - k / steps
        xtst.XTestFakeMotionEvent(dpy, -1, round(ax + (bx - ax) * f), round(ay + (by - ay) * f), 0)
        x11.XFlush(dpy)
        events += 1
        if k == steps:
            sweeps += 1
        delay = t0 + events * period - time.monotonic()
        if delay > 0:
            time.sleep(delay)
    elapsed = time.monotonic() - t0
    c1 = settle(pids)
    if button:
        xtst.XTestFakeButtonEvent(dpy, 1, 0, 0)
    x11.XSync(dpy, 0)
    print("events %d" % events)
    print("sweeps %d" % sweeps)
    print("seconds %.3f" % elapsed)
    print("cpu_ns " + " ".join(str(b - a) for a, b in zip(c0, c1)))


main()
