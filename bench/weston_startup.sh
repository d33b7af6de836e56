#!/usr/bin/env bash
# The desktop game's start-up natively on Wayland against the bare SDL2
# program (bench/bare_sdl.cpp) on the same private Weston
# (tests/wayland/weston.bash, an output of 640 x 480 points at scale 1):
# from exec to the return of the first present (TORIX_TRACE), ROUNDS times
# each in turns, the order changing every round, after one start of each
# that is not counted. Every start must be a client of the compositor, not
# on X11.
#
# Reported: every round's two figures and their ratio, the median of each,
# and the median of the rounds' ratios.
# With --x11 the same on the virtual X server alone, through SDL's X11
# driver (the window of the default size on a 1280 x 1024 screen).
#   bench/weston_startup.sh [--x11] TORIX_BIN BARE_SDL_BIN DATA_DIR [ROUNDS]   (10)
# Exits 77 without weston (unless --x11).
source "$(dirname "${BASH_SOURCE[0]}")/../tests/window/common.bash"
source "$(dirname "${BASH_SOURCE[0]}")/../tests/wayland/weston.bash"
source "$(dirname "${BASH_SOURCE[0]}")/process.bash"
X11=0
if [ "${1:-}" = --x11 ]; then
  X11=1
  shift
fi
[ $# -ge 3 ] || { echo "usage: $0 [--x11] TORIX_BIN BARE_SDL_BIN DATA_DIR [ROUNDS]" >&2; exit 2; }
TORIX="$(realpath "$1")" BARE="$(realpath "$2")" DATA="$(realpath "$3")" ROUNDS="${4:-10}"
if [ "$X11" = 1 ]; then
  start_xvfb 1280x1024x24
  make_play "$DATA"
else
  need_weston
  start_xvfb 1600x1200x24
  make_play "$DATA"
  start_weston x11 1 640 480
fi
export TORIX_TRACE="$WORK/trace"

# start BIN: one start to its first present, then ended; prints the
# start-up in ms.
start() {
  : >"$TORIX_TRACE"
  (cd "$PLAY" && exec python3 -c "$STAMP" "$TORIX_TRACE" "$1" >"$WORK/out" 2>"$WORK/err") &
  local launcher=$! i pid
  for i in $(seq 1 600); do
    grep -q ' present$' "$TORIX_TRACE" && break
    sleep 0.01
  done
  grep -q ' present$' "$TORIX_TRACE" || fail "$(basename "$1") showed nothing: $(cat "$WORK/err")"
  pid=$(pgrep -n -f "^$1\$") || fail "the process of $(basename "$1") was not found"
  [ "$X11" = 1 ] || wayland_client "$pid" || fail "$(basename "$1") is not a client of the compositor (SDL's video driver:" \
    "$(awk '$2 == "driver" {print $3}' "$TORIX_TRACE"))"
  kill "$pid"
  wait "$launcher" 2>/dev/null || true
  awk -v a="$(first_ns exec)" -v b="$(first_ns present)" 'BEGIN {printf "%.1f\n", (b - a) / 1e6}'
}

start "$TORIX" >/dev/null
start "$BARE" >/dev/null
for r in $(seq 1 "$ROUNDS"); do
  if [ $((r % 2)) = 1 ]; then t=$(start "$TORIX") b=$(start "$BARE"); else b=$(start "$BARE") t=$(start "$TORIX"); fi
  echo "$t $b"
done >"$WORK/rounds"
stop_weston

if [ "$X11" = 1 ]; then echo "X11, rounds: $ROUNDS"; else echo "output: 640 x 480 pixels at scale 1, rounds: $ROUNDS"; fi
awk '{printf "round %d: game %.1f ms, bare SDL2 program %.1f ms, ratio %.2f\n", NR, $1, $2, $1 / $2}' "$WORK/rounds"
median() { sort -g | awk '{v[NR] = $1} END {printf "%.2f", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
echo "start-up, game, median: $(awk '{print $1}' "$WORK/rounds" | median) ms"
echo "start-up, bare SDL2 program, median: $(awk '{print $2}' "$WORK/rounds" | median) ms"
echo "median of the rounds' ratios: $(awk '{print $1 / $2}' "$WORK/rounds" | median)"
