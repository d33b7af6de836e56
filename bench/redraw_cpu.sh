#!/usr/bin/env bash
# What a redraw costs at a given window size: drags back and forth between
# two squares of the front face (every crossing turns a slice and shows the
# page again) and reports the whole process's CPU per crossing and its peak
# resident memory. The figures behind the choice of the renderer.
#
#   bench/redraw_cpu.sh TORIX_BIN DATA_DIR [WxH] [CROSSINGS]
#                                      (default 640x480, 80 crossings)
# The virtual screen is made as large as the window, which then snaps to
# the largest 4:3 size in it; SDL_RENDER_DRIVER in the environment chooses
# a renderer instead of the framebuffer for comparison.
source "$(dirname "${BASH_SOURCE[0]}")/../tests/window/common.bash"

[ $# -ge 2 ] || { echo "usage: $0 TORIX_BIN DATA_DIR [WxH] [CROSSINGS]" >&2; exit 2; }
TORIX="$(realpath "$1")"
SIZE="${3:-640x480}"
N="${4:-80}"
w=${SIZE%x*} h=${SIZE#*x}

ASKED="${SDL_RENDER_DRIVER:-}"
start_xvfb "${SIZE}x24"
[ -n "$ASKED" ] && export SDL_RENDER_DRIVER="$ASKED"
make_play "$2"
launch_game "$TORIX"
click_page "$WIN" 324 188
sleep 0.3
xdotool windowmove "$WIN" 0 0 windowsize "$WIN" "$w" "$h"
sleep 0.5
window_size "$WIN"
page_rect "$WIN_W" "$WIN_H"
to_window 90 150
AX=$WX AY=$WY
to_window 135 150
BX=$WX BY=$WY

# CPU time of all threads in nanoseconds (the scheduler's own account).
cpu_ns() { cat /proc/"$GAME_PID"/task/*/schedstat | awk '{n += $1} END {printf "%d", n}'; }
xdotool mousemove --window "$WIN" "$AX" "$AY" mousedown 1
sleep 0.2
c0=$(cpu_ns)
for i in $(seq 1 $((N / 2))); do
  xdotool mousemove --window "$WIN" "$BX" "$BY" sleep 0.04 mousemove --window "$WIN" "$AX" "$AY" sleep 0.04
done
c1=$(cpu_ns)
xdotool mouseup 1
peak_kb=$(awk '/^VmHWM/ {print $2}' "/proc/$GAME_PID/status")
renderer="${SDL_RENDER_DRIVER:-framebuffer, chosen by the game}"
awk -v c="$((c1 - c0))" -v n="$(((N / 2) * 2))" -v kb="$peak_kb" \
    -v size="${WIN_W}x$WIN_H" -v r="$renderer" 'BEGIN {
  printf "renderer:           %s\n", r
  printf "window:             %s\n", size
  printf "CPU per crossing:   %.3f ms (%d crossings)\n", c / 1e6 / n, n
  printf "peak RSS:           %.1f MB\n", kb / 1024
}'

$XWIN close "$WIN"
wait_exit 20
[ "$EXIT_CODE" = 0 ] || fail "the game ended with $EXIT_CODE after the close button"
