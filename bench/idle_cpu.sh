#!/usr/bin/env bash
# What an idle game costs: runs the desktop game under a virtual X server,
# leaves it in the welcome box and measures the whole process (all threads)
# from /proc: CPU in % of one core, wake-ups per second, peak resident
# memory, the start-up time up to the first shown welcome box, and the time
# from a press on a square to its white frame in the window.
#
#   bench/idle_cpu.sh TORIX_BIN DATA_DIR [SECONDS]      (default 10 s)
#
# SDL's own variables choose other renderers for comparison, e.g.
#   SDL_RENDER_DRIVER=opengl bench/idle_cpu.sh build/torix build/data
source "$(dirname "${BASH_SOURCE[0]}")/../tests/window/common.bash"

[ $# -ge 2 ] || { echo "usage: $0 TORIX_BIN DATA_DIR [SECONDS]" >&2; exit 2; }
TORIX="$(realpath "$1")"
SECONDS_IDLE="${3:-10}"

start_xvfb 1280x1024x24
make_play "$2"
launch_game "$TORIX"

# stat fields 14 and 15: user and system time of all threads, in clock ticks.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$GAME_PID/stat"; }
switches() {
  local t s=0
  for t in /proc/"$GAME_PID"/task/*/status; do
    s=$((s + $(awk '/^(non)?voluntary_ctxt_switches/ {n += $2} END {print n}' "$t")))
  done
  echo "$s"
}

sleep 1  # the window settles (map, expose)
c0=$(cpu_ticks); s0=$(switches); t0=$(date +%s%N)
sleep "$SECONDS_IDLE"
c1=$(cpu_ticks); s1=$(switches); t1=$(date +%s%N)
hz=$(getconf CLK_TCK)
peak_kb=$(awk '/^VmHWM/ {print $2}' "/proc/$GAME_PID/status")
threads=$(ls "/proc/$GAME_PID/task" | wc -l)

renderer="${SDL_RENDER_DRIVER:-software (chosen by the game)}"
awk -v c="$((c1 - c0))" -v hz="$hz" -v ns="$((t1 - t0))" -v sw="$((s1 - s0))" \
    -v kb="$peak_kb" -v ms="$STARTUP_MS" -v th="$threads" \
    -v r="$renderer" 'BEGIN {
  s = ns / 1e9
  printf "renderer:           %s\n", r
  printf "start-up to window: %d ms\n", ms
  printf "idle CPU:           %.2f %% of one core over %.1f s (%d ticks)\n", 100 * c / hz / s, s, c
  printf "wake-ups:           %.1f per second (%d threads)\n", sw / s, th
  printf "peak RSS:           %.1f MB\n", kb / 1024
}'

# Input to screen: presses on the first square of the front face, whose top
# frame line (page row 147) turns white while the button is held.
click_page "$WIN" 324 188
sleep 0.3
window_size "$WIN"
page_rect "$WIN_W" "$WIN_H"
to_window 90 147
FX=$WX FY=$WY
to_window 90 160
read -r lat_median lat_max < <($XWIN latency "$WIN" "$WX" "$WY" "$FX" "$FY" 30)
echo "input to screen:    ${lat_median} ms median, ${lat_max} ms at most (30 presses)"

$XWIN close "$WIN"
wait_exit 10
[ "$EXIT_CODE" = 0 ] || fail "the game ended with $EXIT_CODE after the close button"
