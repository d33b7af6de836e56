#!/usr/bin/env bash
# The drag side by side, in one run on one virtual X server: the game
# (as bench/drag_cpu.sh drags it), then the bare SDL2 program
# (bench/bare_sdl.cpp) with SDL's first renderer, then the bare program
# drawing into its window's surface, each in a window of the game's default
# size (1152 x 864 on the 1280 x 1024 screen), ROUNDS times in turns. Each is
# dragged back and forth over the same length of path at RATE motion events
# a second for SECONDS, ten sweeps a second, with the left button held (every
# sweep crosses one edge: the game turns a slice, the bare program a row of
# squares) and then with none (nothing changes). Prints, per program and
# round, the whole process's CPU per crossing and per motion event, and the
# game's figures over each peer's, round by round and as the median of the
# rounds.
#
#   bench/drag_side.sh TORIX_BIN DATA_DIR BARE_SDL_BIN [SECONDS] [RATE] [ROUNDS]
#                                                       (10 s, 250 events/s, 1)
source "$(dirname "${BASH_SOURCE[0]}")/../tests/window/common.bash"
source "$WINDOW_DIR/play.bash"
source "$(dirname "${BASH_SOURCE[0]}")/process.bash"

[ $# -ge 3 ] || { echo "usage: $0 TORIX_BIN DATA_DIR BARE_SDL_BIN [SECONDS] [RATE] [ROUNDS]" >&2; exit 2; }
TORIX="$(realpath "$1")" DATA="$2" BARE="$(realpath "$3")"
SECS="${4:-10}" RATE="${5:-250}" ROUNDS="${6:-1}"
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
FULL=0

# drag NAME: both drags over AX AY BX BY; appends "NAME ms_per_crossing
# us_per_event us_per_event_no_button" to $WORK/figures.
drag() {
  local b
  for b in 1 0; do
    python3 "$HERE/drag.py" "$AX" "$AY" "$BX" "$BY" "$RATE" "$SECS" "$b" "$GAME_PID" \
      >"$WORK/drag.$b" || fail "drag.py failed"
  done
  value() { awk -v k="$2" '$1 == k {print $2}' "$WORK/drag.$1"; }
  awk -v n="$1" -v c="$(value 1 cpu_ns)" -v e="$(value 1 events)" -v s="$(value 1 sweeps)" \
      -v c0="$(value 0 cpu_ns)" -v e0="$(value 0 events)" \
      'BEGIN {printf "%s %.3f %.1f %.1f\n", n, c / 1e6 / s, c / 1e3 / e, c0 / 1e3 / e0}' \
      >>"$WORK/figures"
  SWEEPS=$(value 1 sweeps)
}

game() {
  make_play "$DATA"
  launch_game "$TORIX"
  click_page "$WIN" 324 188   # the welcome box's OK
  click_page "$WIN" 388 91    # a scramble, so that every crossing turns coloured squares
  sleep 0.5
  drag_path
  GAME_W=$WIN_W GAME_H=$WIN_H LEN=$((BX - AX))
  drag torix
  $XWIN close "$WIN"
  wait_exit 20
  [ "$EXIT_CODE" = 0 ] || fail "the game ended with $EXIT_CODE after the close button"
}

# bare MODE: the bare program in a window of the game's size, dragged over a
# path of the game's length across the middle of its window.
bare() {
  SDL_FRAMEBUFFER_ACCELERATION=${2:-} "$BARE" "${GAME_W}x$GAME_H" "$1" >"$WORK/bare.out" 2>&1 &
  GAME_PID=$!
  WIN=$(xdotool search --sync --name '^bare$' | head -1)
  sleep 0.5
  local w h rx ry
  read -r w h rx ry < <($XWIN geometry "$WIN")
  [ "$w" = "$GAME_W" ] && [ "$h" = "$GAME_H" ] ||
    fail "the bare program's window is ${w}x$h, the game's ${GAME_W}x$GAME_H"
  AX=$((rx + w / 2 - LEN / 2)) AY=$((ry + h / 2)) BX=$((rx + w / 2 - LEN / 2 + LEN)) BY=$((ry + h / 2))
  xdotool mousemove "$AX" "$AY"
  sleep 0.3
  drag "bare-$1${2:+-$2}"
  $XWIN close "$WIN"
  wait "$GAME_PID" || fail "the bare program failed: $(cat "$WORK/bare.out")"
  GAME_PID=""
  local turns
  turns=$(awk '$1 == "turns" {print $2}' "$WORK/bare.out")
  [ "$turns" = "$SWEEPS" ] || fail "the bare program turned $turns rows in $SWEEPS sweeps"
}

open_screen
: >"$WORK/figures"
for round in $(seq 1 "$ROUNDS"); do
  game
  bare renderer
  bare surface 0
done
echo "window: ${GAME_W}x$GAME_H, path: $LEN pixels, $RATE motion events/s, $SECS s each"
awk '
  {n[$1]++; k = $1 SUBSEP n[$1]; c[k] = $2; e[k] = $3; z[k] = $4}
  END {
    printf "%-14s %5s %18s %16s %19s\n", "program", "round", "ms per crossing", "us per event", "us, no button"
    split("torix bare-renderer bare-surface-0", p, " ")
    for (r = 1; r <= n["torix"]; r++) for (i = 1; i <= 3; i++) {
      k = p[i] SUBSEP r
      printf "%-14s %5d %18.3f %16.1f %19.1f\n", p[i], r, c[k], e[k], z[k]
    }
    for (r = 1; r <= n["torix"]; r++) for (i = 2; i <= 3; i++) {
      t = "torix" SUBSEP r; k = p[i] SUBSEP r
      printf "round %d, torix / %s: crossing %.2f, event %.2f, no button %.2f\n", r, p[i],
        c[t] / c[k], e[t] / e[k], z[t] / z[k]
      ratio[i, r] = c[t] / c[k]
    }
    # The median of the crossing ratios of the rounds: one round that other work
    # on the machine hit does not move it.
    for (i = 2; i <= 3; i++) {
      m = n["torix"]
      for (r = 1; r <= m; r++) v[r] = ratio[i, r]
      for (a = 2; a <= m; a++)
        for (b = a; b > 1 && v[b - 1] > v[b]; b--) { x = v[b]; v[b] = v[b - 1]; v[b - 1] = x }
      med = m % 2 ? v[(m + 1) / 2] : (v[m / 2] + v[m / 2 + 1]) / 2
      printf "median of rounds, torix / %s: crossing %.2f\n", p[i], med
    }
  }' "$WORK/figures"
