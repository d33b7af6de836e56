#!/usr/bin/env bash
# The desktop game's start-up and idle figures natively on Wayland, under a
# private Weston (tests/wayland/weston.bash: its X11 backend in a virtual X
# server, kiosk-shell, an output of 640 x 480 points at SCALE):
#   start-up   from exec to the return of the first present (TORIX_TRACE)
#   idle CPU   over SECONDS in the welcome box, then in the main loop, in %
#              of one core, all threads, with the wake-ups
#   threads    of the game
#
#   bench/weston_idle.sh TORIX_BIN HEADLESS_BIN DATA_DIR SCALE [SECONDS]  (10 s)
# One "name: value" line a figure; exit 77 without weston.
source "$(dirname "${BASH_SOURCE[0]}")/../tests/window/common.bash"
source "$(dirname "${BASH_SOURCE[0]}")/../tests/wayland/weston.bash"
[ $# -ge 4 ] || { echo "usage: $0 TORIX_BIN HEADLESS_BIN DATA_DIR SCALE [SECONDS]" >&2; exit 2; }
TORIX="$(realpath "$1")" DATA="$(realpath "$3")" SCALE=$4 IDLE_S="${5:-10}"
need_weston
start_xvfb 1600x1200x24
make_play "$DATA"
start_weston x11 "$SCALE" 640 480
OUT_W=$((640 * SCALE)) OUT_H=$((480 * SCALE))
export TORIX_TRACE="$WORK/trace"
: >"$TORIX_TRACE"
STAMP='import os, sys, time
with open(sys.argv[1], "a") as f:
    f.write("%d exec\n" % time.monotonic_ns())
os.execv(sys.argv[2], sys.argv[2:])'
(cd "$PLAY" && python3 -c "$STAMP" "$TORIX_TRACE" "$TORIX" >"$WORK/out" 2>"$WORK/err" || true) &
LAUNCHER_PID=$!
for i in $(seq 1 600); do
  grep -q ' present$' "$TORIX_TRACE" && break
  sleep 0.05
done
grep -q ' present$' "$TORIX_TRACE" || fail "the game showed nothing: $(cat "$WORK/err")"
GAME_PID=$(pgrep -n -f "^$TORIX\$") || fail "the game's process was not found"

first_ns() { awk -v w="$1" '$2 == w {print $1; exit}' "$TORIX_TRACE"; }
cpu_ns() { cat /proc/"$GAME_PID"/task/*/schedstat | awk '{n += $1} END {printf "%d", n}'; }
switches() { cat /proc/"$GAME_PID"/task/*/status | awk '/ctxt_switches/ {n += $2} END {print n}'; }
idle() {
  sleep 1  # the window settles
  local c0 s0 t0 c1 s1 t1
  c0=$(cpu_ns); s0=$(switches); t0=$(date +%s%N)
  sleep "$IDLE_S"
  c1=$(cpu_ns); s1=$(switches); t1=$(date +%s%N)
  awk -v c="$((c1 - c0))" -v ns="$((t1 - t0))" -v sw="$((s1 - s0))" -v n="$1" 'BEGIN {
    printf "idle CPU %s: %.4f %%\n", n, 100 * c / ns
    printf "wake-ups %s: %.2f /s\n", n, sw / (ns / 1e9)
  }'
}
awk -v a="$(first_ns exec)" -v b="$(first_ns present)" 'BEGIN {printf "start-up: %.1f ms\n", (b - a) / 1e6}'
echo "output: $OUT_W x $OUT_H pixels at scale $SCALE"
pointer_to 600 340
idle "in the welcome box"
pointer_to 324 188 click 1
pointer_to 600 340
idle "in the main loop"
echo "threads: $(ls "/proc/$GAME_PID/task" | wc -l)"
stop_weston
