#!/usr/bin/env bash
# The whole game (play.bash) in a window resized by hand, three times: each
# resize snaps back to 4:3 once it has stopped for a moment, never while it
# goes on; the side changed more keeps its length. Clicks land on the same
# page pixels at every size.
#   bash play_resized.sh TORIX_BIN HEADLESS_BIN DATA_DIR
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"
source "$WINDOW_DIR/play.bash"
TORIX="$(realpath "$1")" HEADLESS="$(realpath "$2")" DATA="$(realpath "$3")"

start_xvfb 1600x1200x24
make_play "$DATA"
export TORIX_TRACE="$WORK/trace"
snaps() { grep -c ' snap$' "$WORK/trace" || true; }

# A resize dragged on for 0.9 s, a step every 0.05 s: no snap while it goes
# on, one after it. From 1440 x 1080, the height changed more: 933 x 700.
dragged_resize() {
  wait_size 1440 1080
  xdotool windowmove "$WIN" 0 0
  local s0 cmd=() w
  s0=$(snaps)
  for w in $(seq 1005 5 1090); do
    cmd+=(windowsize "$WIN" "$w" 700 sleep 0.05)
  done
  xdotool "${cmd[@]}"
  [ "$(snaps)" = "$s0" ] || fail "the window snapped while it was being resized"
  wait_size 933 700
  [ "$(snaps)" = $((s0 + 1)) ] || fail "$(($(snaps) - s0)) snaps after one resize"
}

# Narrower and much taller: the height stays and the width follows, 1467 x
# 1100; then wide and low: 533 x 400.
taller() {
  xdotool windowsize "$WIN" 900 1100
  wait_size 1467 1100
}
lower() {
  xdotool windowsize "$WIN" 1590 400
  wait_size 533 400
}

play_game dragged_resize taller lower
echo "ok: the whole game in resized windows, each snapped back to 4:3"
