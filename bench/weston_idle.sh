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
source "$(dirname "${BASH_SOURCE[0]}")/process.bash"
[ $# -ge 4 ] || { echo "usage: $0 TORIX_BIN HEADLESS_BIN DATA_DIR SCALE [SECONDS]" >&2; exit 2; }
TORIX="$(realpath "$1")" DATA="$(realpath "$3")" SCALE=$4 IDLE_S="${5:-10}"
need_weston
start_xvfb 1600x1200x24
make_play "$DATA"
start_weston x11 "$SCALE" 640 480
OUT_W=$((640 * SCALE)) OUT_H=$((480 * SCALE))
export TORIX_TRACE="$WORK/trace"
: >"$TORIX_TRACE"
(cd "$PLAY" && python3 -c "$STAMP" "$TORIX_TRACE" "$TORIX" >"$WORK/out" 2>"$WORK/err" || true) &
LAUNCHER_PID=$!
for i in $(seq 1 600); do
  grep -q ' present$' "$TORIX_TRACE" && break
  sleep 0.05
done
grep -q ' present$' "$TORIX_TRACE" || fail "the game showed nothing: $(cat "$WORK/err")"
GAME_PID=$(pgrep -n -f "^$TORIX\$") || fail "the game's process was not found"
driver=$(awk '$2 == "driver" {print $3; exit}' "$TORIX_TRACE")
wayland_client "$GAME_PID" || fail "$(basename "$TORIX") is not on the compositor: SDL's video driver is ${driver:-not wayland}"
[ -z "$driver" ] || [ "$driver" = wayland ] || fail "$(basename "$TORIX") reports SDL's video driver $driver"

awk -v a="$(first_ns exec)" -v b="$(first_ns present)" 'BEGIN {printf "start-up: %.1f ms\n", (b - a) / 1e6}'
echo "output: $OUT_W x $OUT_H pixels at scale $SCALE, on Wayland"
pointer_to 600 340
idle "in the welcome box"
pointer_to 324 188 click 1
pointer_to 600 340
idle "in the main loop"
echo "threads: $(ls "/proc/$GAME_PID/task" | wc -l)"
stop_weston
