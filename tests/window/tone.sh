#!/usr/bin/env bash
# The beep through SDL audio: Undo with nothing to undo sounds one square
# wave of 300 Hz for about 25 ms, then silence. SDL's disk audio driver
# writes what the device plays to a file (16-bit mono), which is measured.
# With the beep muted (TORIX_MUTE=1, or "mute 1" in the window file) the
# device is never opened; TORIX_MUTE=0 sounds it over the file's line.
#   bash tone.sh TORIX_BIN HEADLESS_BIN DATA_DIR
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"
TORIX="$(realpath "$1")" DATA="$(realpath "$3")"

start_xvfb 1280x1024x24
make_play "$DATA"
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$WORK/tone.raw"
settings="$XDG_CONFIG_HOME/torix/window"

# undo_beep: a game in which Undo, with an empty journal, beeps once,
# closed a while after it; what the device played is in $WORK/tone.raw
# (no file: the device was never opened).
undo_beep() {
  rm -f "$WORK/tone.raw"
  launch_game "$TORIX"
  click_page "$WIN" 324 188  # OK of the welcome box: no sound
  sleep 0.5
  [ -e "$WORK/tone.raw" ] && fail "audio was opened before any beep"
  click_page "$WIN" 476 91   # Undo, with an empty journal
  for i in $(seq 1 100); do
    [ -s "$WORK/tone.raw" ] && break
    sleep 0.05
  done
  sleep 1.5  # the device plays on in silence for a while, then closes
  $XWIN close "$WIN"
  wait_exit 20
  [ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE; stdout: $(cat "$WORK/out"); stderr: $(cat "$WORK/err")"
}

# Muted: TORIX_MUTE=1, or the window file's line "mute 1", which the game
# writes back with the window's size; the audio device is never opened.
TORIX_MUTE=1 undo_beep
[ -e "$WORK/tone.raw" ] && fail "TORIX_MUTE=1: the beep sounded"
mkdir -p "${settings%/*}"
printf 'width 1152\nheight 864\nmute 1\n' >"$settings"
undo_beep
[ -e "$WORK/tone.raw" ] && fail "mute 1 in $settings: the beep sounded"
grep -qx 'mute 1' "$settings" || fail "the window file lost its mute line: $(cat "$settings")"
# TORIX_MUTE=0 sounds the beep over the file's "mute 1"; the beep measured
# is this one.
TORIX_MUTE=0 undo_beep
[ -s "$WORK/tone.raw" ] || fail "TORIX_MUTE=0 over mute 1: no beep"

python3 - "$WORK/tone.raw" <<'EOF' || fail "not one 300 Hz beep of 25 ms"
import struct, sys
raw = open(sys.argv[1], "rb").read()
s = struct.unpack("<%dh" % (len(raw) // 2), raw)
loud = [i for i, v in enumerate(s) if v != 0]
if not loud:
    sys.exit("tone.sh: only silence")
first, last = loud[0], loud[-1]
tone = s[first:last + 1]
ms = 1000.0 * len(tone) / 44100
changes = sum(1 for a, b in zip(tone, tone[1:]) if (a > 0) != (b > 0))
hz = (changes + 1) / 2 / (len(tone) / 44100)
print("beep: %.1f ms at %.0f Hz, levels %s" % (ms, hz, sorted(set(tone))))
ok = 18 <= ms <= 45 and 280 <= hz <= 320 and len(set(tone)) == 2 and min(tone) == -max(tone)
sys.exit(0 if ok else 1)
EOF
echo "ok: one beep of 300 Hz; none with TORIX_MUTE=1 or the window file's mute 1, which it keeps"
