#!/usr/bin/env bash
# What a real drag costs: the pointer moved back and forth along the front
# face's top row between the centres of two neighbouring squares, ten sweeps
# a second at RATE motion events a second for SECONDS (every sweep crosses
# one edge and turns a slice), then the same motion with no button held,
# which changes nothing. Reports the whole process's CPU per crossing and
# per motion event.
#
#   bench/drag_cpu.sh [--fullscreen] TORIX_BIN DATA_DIR [SECONDS] [RATE]
#                                              (default 10 s, 250 events/s)
# The default window is 1152 x 864 on a 1280 x 1024 screen; --fullscreen is
# 1920 x 1080 (the evilwm window manager and F11). bench/drag_side.sh drags
# a bare SDL2 program in turns with the game.
source "$(dirname "${BASH_SOURCE[0]}")/../tests/window/common.bash"
source "$WINDOW_DIR/play.bash"
source "$(dirname "${BASH_SOURCE[0]}")/process.bash"

FULL=0
if [ "${1:-}" = --fullscreen ]; then
  FULL=1
  shift
fi
[ $# -ge 2 ] || { echo "usage: $0 [--fullscreen] TORIX_BIN DATA_DIR [SECONDS] [RATE]" >&2; exit 2; }
TORIX="$(realpath "$1")"
SECS="${3:-10}"
RATE="${4:-250}"
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

open_screen
make_play "$2"
launch_game "$TORIX"
go_fullscreen
click_page "$WIN" 324 188   # the welcome box's OK
click_page "$WIN" 388 91    # a scramble, so that every crossing turns coloured squares
sleep 0.5
drag_path

run() {
  python3 "$HERE/drag.py" "$AX" "$AY" "$BX" "$BY" "$RATE" "$SECS" "$1" "$GAME_PID" >"$WORK/drag.$1" ||
    fail "drag.py failed"
}
value() { awk -v k="$2" '$1 == k {print $2}' "$WORK/drag.$1"; }
run 1
run 0
echo "renderer: ${SDL_RENDER_DRIVER:-framebuffer, chosen by the game}"
echo "window: ${WIN_W}x$WIN_H"
awk -v c="$(value 1 cpu_ns)" -v e="$(value 1 events)" -v s="$(value 1 sweeps)" \
    -v c0="$(value 0 cpu_ns)" -v e0="$(value 0 events)" -v r="$RATE" 'BEGIN {
  printf "motion events/s: %d\n", r
  printf "drag, CPU per crossing: %.3f ms (%d crossings)\n", c / 1e6 / s, s
  printf "drag, CPU per motion event: %.1f us (%d events)\n", c / 1e3 / e, e
  printf "no button, CPU per motion event: %.1f us (%d events)\n", c0 / 1e3 / e0, e0
}'

$XWIN close "$WIN"
wait_exit 20
[ "$EXIT_CODE" = 0 ] || fail "the game ended with $EXIT_CODE after the close button"
