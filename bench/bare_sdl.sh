#!/usr/bin/env bash
# The peer of the desktop game's whole-process figures: the bare SDL2
# program (bench/bare_sdl.cpp) measured as bench/idle_cpu.sh,
# bench/drag_cpu.sh and bench/memory.sh measure the game, on a virtual X
# server of WxH: start-up (exec to the return of its present), idle CPU and
# wake-ups in a window of the game's default size on that screen (1152 x 864
# on 1280 x 1024), the drag's motion (bench/drag.py, the
# same RATE and length of sweep as the game's drag) over its window with
# the left button held and with none, and its peak resident memory with
# the window then made to cover the screen.
#   bench/bare_sdl.sh BARE_SDL_BIN [WxH] [SECONDS] [RATE] [MODE]
#                                     (1280x1024, 10 s, 250/s, renderer)
# MODE is the bare program's: renderer, or surface (with
# SDL_FRAMEBUFFER_ACCELERATION=0 in the environment, SDL's X image).
source "$(dirname "${BASH_SOURCE[0]}")/../tests/window/common.bash"
source "$(dirname "${BASH_SOURCE[0]}")/process.bash"
[ $# -ge 1 ] || { echo "usage: $0 BARE_SDL_BIN [WxH] [SECONDS] [RATE] [MODE]" >&2; exit 2; }
BARE="$(realpath "$1")" SIZE="${2:-1280x1024}" SECS="${3:-10}" RATE="${4:-250}" MODE="${5:-renderer}"
IDLE_S=5
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
[ -x /usr/bin/time ] || fail "/usr/bin/time is not installed (Debian: time)"

start_xvfb "${SIZE}x24"
export TORIX_TRACE="$WORK/trace"
: >"$TORIX_TRACE"
default_size
python3 -c "$STAMP" "$TORIX_TRACE" /usr/bin/time -v -o "$WORK/time" "$BARE" "${DEF_W}x$DEF_H" "$MODE" \
  >"$WORK/out" 2>&1 &
TIME_PID=$!
for i in $(seq 1 200); do grep -q ' present$' "$TORIX_TRACE" && break; sleep 0.05; done
grep -q ' present$' "$TORIX_TRACE" || fail "the bare program showed nothing: $(cat "$WORK/out")"
GAME_PID=$(awk '{print $1}' "/proc/$TIME_PID/task/$TIME_PID/children")
[ -n "$GAME_PID" ] || fail "the bare program's process was not found"
WIN=$(xdotool search --sync --name '^bare$' | head -1)
awk -v a="$(first_ns exec)" -v b="$(first_ns present)" 'BEGIN {printf "start-up: %.1f ms\n", (b - a) / 1e6}'
idle "in its window"

# Two points 45 page pixels apart on the game's default window (1152 x 864):
# 81 window pixels across the middle of the bare program's window, where a
# column of its squares ends (bench/drag_side.sh takes the game's own length).
read -r W H RX RY < <($XWIN geometry "$WIN")
AX=$((RX + W / 2 - 40)) AY=$((RY + H / 2)) BX=$((RX + W / 2 + 41)) BY=$((RY + H / 2))
xdotool mousemove "$AX" "$AY"
sleep 0.5
for button in 1 0; do
  python3 "$HERE/drag.py" "$AX" "$AY" "$BX" "$BY" "$RATE" "$SECS" "$button" "$GAME_PID" \
    >"$WORK/drag.$button" || fail "drag.py failed"
done
value() { awk -v k="$2" '$1 == k {print $2}' "$WORK/drag.$1"; }
awk -v c="$(value 1 cpu_ns)" -v e="$(value 1 events)" -v s="$(value 1 sweeps)" \
    -v c0="$(value 0 cpu_ns)" -v e0="$(value 0 events)" 'BEGIN {
  printf "drag, CPU per crossing: %.3f ms (%d crossings)\n", c / 1e6 / s, s
  printf "drag, CPU per motion event: %.1f us (%d events)\n", c / 1e3 / e, e
  printf "no button, CPU per motion event: %.1f us (%d events)\n", c0 / 1e3 / e0, e0
}'
echo "threads: $(ls "/proc/$GAME_PID/task" | wc -l)"

xdotool windowmove --sync "$WIN" 0 0 windowsize --sync "$WIN" "$SCREEN_W" "$SCREEN_H"
sleep 1
$XWIN close "$WIN"
wait "$TIME_PID" || true
awk -v s="$SIZE" '/Maximum resident set size/ {printf "peak RSS at %s: %.1f MB\n", s, $NF / 1024}' "$WORK/time"
