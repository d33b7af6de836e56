#!/usr/bin/env bash
# What a motion event that changes nothing costs the game, against the floor
# of a raw Xlib client (bench/raw_xlib.cpp) that blocks in XNextEvent with a
# window of the same size at the same place, in one run on one virtual X
# server: the pointer moved over the front face's top row with no button
# held, RATE XTest motion events a second. The two take turns in rounds of
# about 2 s each, SECONDS in all for each of them, so that both see the same
# load of a shared machine: the client's window is mapped over the game's
# while the client is measured, and unmapped while the game is.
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
ROUNDS=$(((SECS + 1) / 2))
[ "$ROUNDS" -ge 1 ] || ROUNDS=1
ROUND_S=$(awk -v s="$SECS" -v r="$ROUNDS" 'BEGIN {printf "%.3f", s / r}')

open_screen
make_play "$3"
launch_game "$TORIX"
click_page "$WIN" 324 188   # the welcome box's OK
sleep 0.5
drag_path

"$RAW" "$RX" "$RY" "$WIN_W" "$WIN_H" >"$WORK/raw.out" &
RAW_PID=$!
for i in $(seq 1 100); do grep -q ready "$WORK/raw.out" && break; sleep 0.05; done
grep -q ready "$WORK/raw.out" || fail "the raw Xlib client did not map its window"
read -r _ RAW_WIN <"$WORK/raw.out"

# motion NAME PID: one round of motion over process PID; adds its CPU time
# (ns) and events to NAME's totals in $WORK/NAME.
motion() {
  python3 "$HERE/drag.py" "$AX" "$AY" "$BX" "$BY" "$RATE" "$ROUND_S" 0 "$2" >"$WORK/motion" ||
    fail "drag.py failed"
  awk '$1 == "cpu_ns" {c = $2} $1 == "events" {e = $2} END {print c, e}' "$WORK/motion" >>"$WORK/$1"
}
game_round() { xdotool windowunmap --sync "$RAW_WIN"; motion game "$GAME_PID"; }
raw_round() { xdotool windowmap --sync "$RAW_WIN"; motion raw "$RAW_PID"; }
for r in $(seq 1 "$ROUNDS"); do
  if [ $((r % 2)) = 1 ]; then game_round; raw_round; else raw_round; game_round; fi
done
kill "$RAW_PID"
wait "$RAW_PID" 2>/dev/null || true
$XWIN close "$WIN"
wait_exit 20

per_event() { awk '{c += $1; e += $2} END {printf "%.1f", c / 1e3 / e}' "$WORK/$1"; }
GAME_US=$(per_event game) RAW_US=$(per_event raw)
echo "window: ${WIN_W}x$WIN_H, motion events/s: $RATE, rounds: $ROUNDS of $ROUND_S s each"
echo "game, CPU per motion event: $GAME_US us"
echo "raw Xlib client, CPU per motion event: $RAW_US us"
awk -v g="$GAME_US" -v r="$RAW_US" 'BEGIN {printf "ratio: %.2f\n", g / r}'
