#!/usr/bin/env bash
# What a motion event that changes nothing costs the game, against the floor
# of a raw Xlib client (bench/raw_xlib.cpp) that asks for the pointer motion
# over the game's own window and blocks in XNextEvent: both read the same
# events at the same moments, on one virtual X server. The pointer moves
# over the front face's top row with no button held, RATE XTest motion
# events a second, SECONDS in all, in rounds of about 1 s.
#
# The two run at once, each on a CPU of its own: the last two CPUs that the
# script may use, changing places every round (taskset -c 10-14 bash
# bench/motion_floor.sh ...: CPUs 13 and 14), the X server and the motion
# on the others. So a shared machine's load, which changes from second to
# second, falls on both alike, and so does whatever one CPU suffers more
# than the other. With only two CPUs the two share the last one and the X
# server and the motion have the other: on a CPU of the X server's, one of
# the two would pay for the server's work and the other not. With one CPU
# the script refuses. A first round of 0.5 s warms both up and is not
# counted.
#
# Reported: every round's CPU per event of each, and their ratio; the ratio
# of the totals (all rounds' CPU over all their events); and the median of
# the rounds' ratios, which one round that a burst of load hit unevenly does
# not move.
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
ROUNDS=$(awk -v s="$SECS" 'BEGIN {r = int(s + 0.5); print r < 2 ? 2 : r}')
ROUND_S=$(awk -v s="$SECS" -v r="$ROUNDS" 'BEGIN {printf "%.3f", s / r}')

# CPU_A and CPU_B: the last two CPUs (two CPUs: the last for both); REST:
# the others.
read -r CPU_A CPU_B REST < <(python3 -c 'import os
c = sorted(os.sched_getaffinity(0))
m = c[-2:] if len(c) > 2 else c[-1:] * 2
print(m[0], m[1], ",".join(str(x) for x in c if x not in m) or "-")')
[ "$REST" != - ] || { echo "$0: one CPU only: the X server and the motion would share it with the" \
  "two it measures; give it at least two (taskset -c)" >&2; exit 2; }
open_screen
taskset -pc "$REST" "$XVFB_PID" >/dev/null
taskset -pc "$REST" $$ >/dev/null
make_play "$3"
launch_game "$TORIX"
click_page "$WIN" 324 188   # the welcome box's OK
sleep 0.5
drag_path

"$RAW" "$WIN" >"$WORK/raw.out" &
RAW_PID=$!
for i in $(seq 1 100); do grep -q ready "$WORK/raw.out" && break; sleep 0.05; done
grep -q ready "$WORK/raw.out" || fail "the raw Xlib client did not select the game window's motion"

# round SECONDS GAME_CPU RAW_CPU: a round of motion; prints the game's CPU
# (ns), the client's, and the events.
round() {
  taskset -apc "$2" "$GAME_PID" >/dev/null
  taskset -apc "$3" "$RAW_PID" >/dev/null
  python3 "$HERE/drag.py" "$AX" "$AY" "$BX" "$BY" "$RATE" "$1" 0 "$GAME_PID,$RAW_PID" >"$WORK/motion" ||
    fail "drag.py failed"
  awk '$1 == "cpu_ns" {g = $2; r = $3} $1 == "events" {e = $2} END {print g, r, e}' "$WORK/motion"
}
round 0.5 "$CPU_A" "$CPU_B" >/dev/null
for r in $(seq 1 "$ROUNDS"); do
  if [ $((r % 2)) = 1 ]; then round "$ROUND_S" "$CPU_A" "$CPU_B"; else round "$ROUND_S" "$CPU_B" "$CPU_A"; fi
done >"$WORK/rounds"
$XWIN close "$WIN"
wait_exit 20
wait "$RAW_PID" 2>/dev/null || true

echo "window: ${WIN_W}x$WIN_H, motion events/s: $RATE, rounds: $ROUNDS of $ROUND_S s each," \
  "measured on CPUs $CPU_A and $CPU_B$([ "$CPU_A" = "$CPU_B" ] && echo ', both on one')"
awk '{printf "round %d: game %.1f us, raw Xlib client %.1f us per motion event, ratio %.2f\n",
      NR, $1 / 1e3 / $3, $2 / 1e3 / $3, $1 / $2}' "$WORK/rounds"
awk '{g += $1; r += $2; e += $3} END {
  printf "game, CPU per motion event: %.1f us\n", g / 1e3 / e
  printf "raw Xlib client, CPU per motion event: %.1f us\n", r / 1e3 / e
  printf "ratio of the totals: %.2f\n", g / r
}' "$WORK/rounds"
awk '{print $1 / $2}' "$WORK/rounds" | sort -g |
  awk '{v[NR] = $1} END {printf "median of the rounds'"'"' ratios: %.2f\n",
       NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'
