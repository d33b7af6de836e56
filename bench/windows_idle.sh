#!/usr/bin/env bash
# The Windows game's figures under Wine in a virtual X server, read from
# /proc of Wine's processes:
#   start-up        from starting `wine torix.exe` to the welcome box in
#                   its window, in a prefix whose server already runs
#   idle CPU        over SECONDS in the main loop (after the welcome box),
#                   in % of one core: the game's process, and the prefix's
#                   wineserver that its waits go through (and that
#                   server alone before the game starts, for comparison)
#   zip             the size of torix-windows-x64.zip
#
#   bench/windows_idle.sh WIN_BUILD HEADLESS_BIN DATA_DIR OUTPUT_CHECK [SECONDS]   (5 s)
#
# One "name: value" line a figure. Exits 77 without Wine or the Windows build.
source "$(dirname "${BASH_SOURCE[0]}")/../tests/windows/common.bash"
IDLE_S="${5:-5}"

start_xvfb 1280x1024x24
start_wine
make_play "$DATA"

# CPU time of all threads of process $1 in nanoseconds.
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{n += $1} END {printf "%d", n}'; }
# The wineserver of this test's prefix.
server_pid() {
  local p
  for p in $(pgrep wineserver); do
    tr '\0' '\n' <"/proc/$p/environ" 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX" && { echo "$p"; return; }
  done
}

# A first start, untimed: Wine's desktop and services come up with it.
launch_exe
$XWIN close "$WIN"
wait_exit 30
launch_exe
echo "start-up: $STARTUP_MS ms"
[ "$(cat "/proc/$GAME_PID/comm")" = torix.exe ] || fail "process $GAME_PID is $(cat "/proc/$GAME_PID/comm"), not torix.exe"
click_page "$WIN" 324 188
sleep 1
SERVER=$(server_pid)
[ -n "$SERVER" ] || fail "no wineserver of the prefix found"
g0=$(cpu_ns "$GAME_PID") s0=$(cpu_ns "$SERVER") t0=$(date +%s%N)
sleep "$IDLE_S"
g1=$(cpu_ns "$GAME_PID") s1=$(cpu_ns "$SERVER") t1=$(date +%s%N)
awk -v g="$((g1 - g0))" -v s="$((s1 - s0))" -v ns="$((t1 - t0))" 'BEGIN {
  printf "idle CPU in the main loop, torix.exe: %.4f %%\n", 100 * g / ns
  printf "idle CPU in the main loop, wineserver: %.4f %%\n", 100 * s / ns
}'
$XWIN close "$WIN"
wait_exit 30

# The server's own cost with no game running, for comparison.
sleep 1
s0=$(cpu_ns "$SERVER") t0=$(date +%s%N)
sleep "$IDLE_S"
s1=$(cpu_ns "$SERVER") t1=$(date +%s%N)
awk -v s="$((s1 - s0))" -v ns="$((t1 - t0))" 'BEGIN {
  printf "idle CPU without the game, wineserver: %.4f %%\n", 100 * s / ns }'

[ -f "$WIN_BUILD/torix-windows-x64.zip" ] &&
  echo "zip: $(stat -c %s "$WIN_BUILD/torix-windows-x64.zip") bytes"
echo "torix.exe: $(stat -c %s "$EXE") bytes"
