#!/usr/bin/env bash
# The whole game (play.bash) in a window, on each screen of the table, with
# what each row checks at the game's three points:
# - in the window of the default size: a hidden window (unmapped, as a
#   minimised one is) is not drawn and costs nothing, and is drawn again
#   when it comes back; the pointer is never grabbed and leaves the window
#   freely;
# - in a window resized by hand, three times: each resize snaps back to 4:3
#   once it has stopped for a moment, never while it goes on; the side
#   changed more keeps its length. Clicks land on the same page pixels at
#   every size.
#   bash play_window.sh TORIX_BIN HEADLESS_BIN DATA_DIR
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"
source "$WINDOW_DIR/play.bash"
TORIX="$(realpath "$1")" HEADLESS="$(realpath "$2")" DATA="$(realpath "$3")"
snaps() { grep -c ' snap$' "$WORK/trace" || true; }
presents() { grep -c ' present$' "$WORK/trace" || true; }
cpu_ticks() { awk '{print $14 + $15}' "/proc/$GAME_PID/stat"; }

default_window() { wait_size 1152 864; }

hidden_window() {
  xdotool windowunmap --sync "$WIN"
  sleep 0.3
  local p0 c0
  p0=$(presents)
  c0=$(cpu_ticks)
  sleep 1
  [ "$(presents)" = "$p0" ] || fail "the hidden window was drawn"
  [ $(($(cpu_ticks) - c0)) -le 2 ] || fail "the hidden window cost $(($(cpu_ticks) - c0)) ticks of CPU in 1 s"
  xdotool windowmap --sync "$WIN"
  local i
  for i in $(seq 1 100); do
    [ "$(presents)" -gt "$p0" ] && break
    sleep 0.05
  done
  [ "$(presents)" -gt "$p0" ] || fail "the window was not drawn again when shown"
}

free_pointer() {
  [ "$($XWIN grabbed)" = 0 ] || fail "the pointer is grabbed"
  local x y
  xdotool mousemove 1270 1010
  sleep 0.3
  eval "$(xdotool getmouselocation --shell)"
  [ "$X $Y" = "1270 1010" ] || fail "the pointer was pulled back to $X $Y"
}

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

# SCREEN  AFTER_START  AFTER_DRAG  BEFORE_QUIT
cases=("1280x1024 default_window hidden_window free_pointer"
  "1600x1200 dragged_resize taller lower")
for c in "${cases[@]}"; do
  read -r screen hooks <<<"$c"
  start_xvfb "${screen}x24"
  export TORIX_TRACE="$WORK/trace"
  : >"$TORIX_TRACE"
  rm -rf "$WORK/play" "$WORK/ref" "$XDG_CONFIG_HOME"
  make_play "$DATA"
  # shellcheck disable=SC2086
  play_game $hooks
  stop_xvfb
done
echo "ok: the whole game in a 1152 x 864 window, hidden and shown, pointer free, and in resized windows, each snapped back to 4:3"
