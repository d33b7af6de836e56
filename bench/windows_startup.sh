#!/usr/bin/env bash
# The Windows game's start-up against a minimal Win32 program
# (bench/bare_win32.cpp: a window, a DIB section, BitBlt in WM_PAINT, a
# GetMessage loop) under the same Wine, in one prefix whose server already
# runs, on one virtual X server: from starting `wine X.exe` to the first
# pixel of its window that shows the welcome box's yellow (the game's
# welcome box; the whole client area of the program, which is as large as
# the game's default window). The two start in turns, ROUNDS times each,
# the order changing every round, after one start of each that is not
# counted (Wine's desktop and services come up with the first).
#
# Reported: every round's two figures and their ratio, the median of each,
# and the median of the rounds' ratios.
#   bench/windows_startup.sh WIN_BUILD HEADLESS_BIN DATA_DIR OUTPUT_CHECK [ROUNDS]   (10)
# Exits 77 without Wine or the Windows build.
source "$(dirname "${BASH_SOURCE[0]}")/../tests/windows/common.bash"
ROUNDS="${5:-10}"
PEER="$WIN_BUILD/bare_win32.exe"
[ -f "$PEER" ] || fail "no $PEER: build the 'windows' target"

start_xvfb 1280x1024x24
start_wine
make_play "$DATA"
default_size

# start WHICH: one start of the game (torix) or of the peer (bare), to its
# first frame and then closed; prints the start-up in ms.
start() {
  if [ "$1" = torix ]; then
    launch_exe
  else
    rm -f "$WORK/ready" "$WORK/rc"
    (cd "$PLAY" && exec $XWIN launch bare_win32 20 20 FFFF55 120 "$WORK/ready" "$WORK/rc" \
      wine "$PEER" "$DEF_W" "$DEF_H" >"$WORK/out" 2>"$WORK/err") &
    LAUNCHER_PID=$!
    wait_ready 130
  fi
  $XWIN close "$WIN"
  wait_exit 30
  echo "$STARTUP_MS"
}

start torix >/dev/null
start bare >/dev/null
for r in $(seq 1 "$ROUNDS"); do
  if [ $((r % 2)) = 1 ]; then t=$(start torix) b=$(start bare); else b=$(start bare) t=$(start torix); fi
  [ -n "$t" ] && [ -n "$b" ] || fail "round $r: a start did not show its window"
  echo "$t $b"
done >"$WORK/rounds"

echo "window: ${DEF_W}x$DEF_H, rounds: $ROUNDS"
awk '{printf "round %d: torix.exe %d ms, bare_win32.exe %d ms, ratio %.2f\n", NR, $1, $2, $1 / $2}' "$WORK/rounds"
median() { sort -g | awk '{v[NR] = $1} END {printf "%.2f", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
echo "start-up, torix.exe, median: $(awk '{print $1}' "$WORK/rounds" | median) ms"
echo "start-up, bare_win32.exe, median: $(awk '{print $2}' "$WORK/rounds" | median) ms"
echo "median of the rounds' ratios: $(awk '{print $1 / $2}' "$WORK/rounds" | median)"
