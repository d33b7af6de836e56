#!/usr/bin/env bash
# What a motion event that changes nothing costs the game, against the floor
# of a raw Xlib client (bench/raw_xlib.cpp) that blocks in XNextEvent with a
# window of the same size at the same place, in one run on one virtual X
# server: the pointer moved over the front face's top row with no button
# held, RATE XTest motion events a second for SECONDS, each process alone.
#   bench/motion_floor.sh TORIX_BIN RAW_XLIB_BIN DATA_DIR [SECONDS] [RATE]
#                                              (default 10 s, 250 events/s)
source "$(dirname "${BASH_SOURCE[0]}")/../tests/window/common.bash"
source "$WINDOW_DIR/play.bash"
source "$(dirname "${BASH_SOURCE[0]}")/process.bash"
[ $# -ge 3 ] || { echo "usage: $0 TORIX_BIN RAW_XLIB_BIN DATA_DIR [SECONDS] [RATE]" >&2; exit 2; }
TORIX="$(realpath "$1")" RAW="$(realpath "$2")"
SECS="${4:-10}" RATE="${5:-250}"
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
FULL=0

open_screen
make_play "$3"
launch_game "$TORIX"
click_page "$WIN" 324 188   # the welcome box's OK
sleep 0.5
drag_path

# motion PID: CPU per motion event of process PID, in microseconds.
motion() {
  python3 "$HERE/drag.py" "$AX" "$AY" "$BX" "$BY" "$RATE" "$SECS" 0 "$1" >"$WORK/motion" ||
    fail "drag.py failed"
  awk '$1 == "cpu_ns" {c = $2} $1 == "events" {e = $2} END {printf "%.1f", c / 1e3 / e}' "$WORK/motion"
}
GAME_US=$(motion "$GAME_PID")
$XWIN close "$WIN"
wait_exit 20

"$RAW" "$RX" "$RY" "$WIN_W" "$WIN_H" >"$WORK/raw.out" &
RAW_PID=$!
for i in $(seq 1 100); do grep -q ready "$WORK/raw.out" && break; sleep 0.05; done
grep -q ready "$WORK/raw.out" || fail "the raw Xlib client did not map its window"
RAW_US=$(motion "$RAW_PID")
kill "$RAW_PID"
wait "$RAW_PID" 2>/dev/null || true

echo "window: ${WIN_W}x$WIN_H, motion events/s: $RATE"
echo "game, CPU per motion event: $GAME_US us"
echo "raw Xlib client, CPU per motion event: $RAW_US us"
awk -v g="$GAME_US" -v r="$RAW_US" 'BEGIN {printf "ratio: %.2f\n", g / r}'
