#!/usr/bin/env bash
# The desktop game's whole-process figures for one run under a virtual X
# server, read from /proc, /usr/bin/time -v and the game's own trace of
# monotonic timestamps (TORIX_TRACE):
#   start-up         from exec to the return of the first present
#   idle CPU         over SECONDS in the welcome box, then in the main loop,
#                    in % of one core, all threads, with the wake-ups
#   input to screen  from the X event of a crossing (sent through XTest) to
#                    the return of the present that shows the turned ring
#   peak RSS         the largest resident set (/usr/bin/time -v)
#
#   bench/idle_cpu.sh [--fullscreen] TORIX_BIN DATA_DIR [SECONDS]   (10 s)
#
# The window is the default one on a 1280 x 1024 screen (640 x 480); with
# --fullscreen, a 1920 x 1080 screen with a window manager and F11. SDL's
# own variables choose other ways for comparison, e.g.
#   SDL_RENDER_DRIVER=opengl bench/idle_cpu.sh build/torix build/data
# One "name: value" line a figure; bench/run.sh takes the medians of runs.
source "$(dirname "${BASH_SOURCE[0]}")/../tests/window/common.bash"
source "$WINDOW_DIR/play.bash"
source "$(dirname "${BASH_SOURCE[0]}")/process.bash"

FULL=0
if [ "${1:-}" = --fullscreen ]; then
  FULL=1
  shift
fi
[ $# -ge 2 ] || { echo "usage: $0 [--fullscreen] TORIX_BIN DATA_DIR [SECONDS]" >&2; exit 2; }
TORIX="$(realpath "$1")"
IDLE_S="${3:-10}"
[ -x /usr/bin/time ] || fail "/usr/bin/time is not installed (Debian: time)"

open_screen
make_play "$2"
export TORIX_TRACE="$WORK/trace"
: >"$TORIX_TRACE"

# The game runs under /usr/bin/time -v, its exec stamped in the trace.
launch_game_cmd() {
  default_size
  page_rect "$DEF_W" "$DEF_H"
  to_window 240 150
  (cd "$PLAY" && exec $XWIN launch TORIX "$WX" "$WY" FFFF55 30 "$WORK/ready" "$WORK/rc" \
    python3 -c "$STAMP" "$TORIX_TRACE" /usr/bin/time -v -o "$WORK/time" "$TORIX" \
    >"$WORK/out" 2>"$WORK/err") &
  LAUNCHER_PID=$!
  local i
  for i in $(seq 1 700); do
    [ -s "$WORK/ready" ] && break
    sleep 0.05
  done
  [ -s "$WORK/ready" ] || fail "no welcome box in a window; stderr: $(cat "$WORK/err")"
  local wrapper
  read -r wrapper WIN _ <"$WORK/ready"
  GAME_PID=$(cat "/proc/$wrapper/task/$wrapper/children" | awk '{print $1}')
  [ -n "$GAME_PID" ] || fail "the game's process was not found"
}
launch_game_cmd

start_ns=$(first_ns exec)
present_ns=$(first_ns present)
echo "renderer: ${SDL_RENDER_DRIVER:-framebuffer, chosen by the game}"
awk -v a="$start_ns" -v b="$present_ns" 'BEGIN {printf "start-up: %.1f ms\n", (b - a) / 1e6}'

go_fullscreen
window_size "$WIN"
echo "window: ${WIN_W}x$WIN_H"
idle "in the welcome box"
click_page "$WIN" 324 188
idle "in the main loop"

# Crossings between two squares of the top row of the front face, on a
# scrambled cube (Rotate): forth and back on a solved one would solve it
# every second crossing, and the tenth would bring the congratulation.
click_page "$WIN" 388 91
sleep 0.5
window_size "$WIN"
page_rect "$WIN_W" "$WIN_H"
to_window $SQ_A
AX=$WX AY=$WY
to_window $SQ_B
$XWIN crossings "$WIN" "$AX" "$AY" "$WX" "$WY" 40 "$TORIX_TRACE" >"$WORK/lat" || { tail -5 "$TORIX_TRACE"; cat "$WORK/err"; fail "crossings"; }
read -r lat_median lat_max input_median <"$WORK/lat"
echo "input to screen: $lat_median ms"
echo "input to screen, largest: $lat_max ms"
echo "X event to the game: $input_median ms"
echo "threads: $(ls "/proc/$GAME_PID/task" | wc -l)"

$XWIN close "$WIN"
wait_exit 10
awk '/Maximum resident set size/ {printf "peak RSS: %.1f MB\n", $NF / 1024}' "$WORK/time"
