#!/usr/bin/env python3
"""The beeps in a recording of a sound server's monitor (16-bit mono at
44,100 Hz): beeps.py RAW COUNT exits 0 when it holds COUNT beeps, each a
300 Hz square wave of 25 ms (2 ms either side) without a hole, and prints
what it found."""
import struct, sys
RATE = 44100
raw = open(sys.argv[1], "rb").read()
s = struct.unpack("<%dh" % (len(raw) // 2), raw[: len(raw) // 2 * 2])
# Runs of sound: samples beyond a small level, joined across gaps shorter
# than 40 ms (a beep that breaks up is one beep with holes, not two).
loud = [i for i, v in enumerate(s) if abs(v) > 200]
beeps = []
for i in loud:
    if beeps and i - beeps[-1][1] < RATE * 40 // 1000:
        beeps[-1][1] = i
    else:
        beeps.append([i, i])
ok = len(beeps) == int(sys.argv[2])
print("%d beeps in %.1f s recorded" % (len(beeps), len(s) / RATE))
for a, b in beeps:
    tone = s[a:b + 1]
    ms = 1000.0 * len(tone) / RATE
    # The frequency from the median spacing of the sign changes (the first
    # and last half periods may be cut short by the tone's edges).
    flips = [i for i in range(1, len(tone)) if (tone[i] > 0) != (tone[i - 1] > 0)]
    gaps = sorted(y - x for x, y in zip(flips, flips[1:]))
    hz = RATE / 2 / gaps[len(gaps) // 2] if gaps else 0
    # A hole: a run of near silence longer than a quarter of a period.
    quiet, hole = 0, 0
    for v in tone:
        quiet = quiet + 1 if abs(v) <= 200 else 0
        hole = max(hole, quiet)
    print("  at %.3f s: %.1f ms at %.0f Hz, longest hole %.1f ms"
          % (a / RATE, ms, hz, 1000.0 * hole / RATE))
    ok = ok and 23 <= ms <= 27 and 285 <= hz <= 315 and hole < RATE // 300 // 4
sys.exit(0 if ok else 1)
