#!/usr/bin/env bash
# The whole game in a window of the default size (play.bash). Also: a hidden
# window (unmapped, as a minimised one is) is not drawn and costs nothing,
# and is drawn again when it comes back; the pointer is never grabbed and
# leaves the window freely.
#   bash play_window.sh TORIX_BIN HEADLESS_BIN DATA_DIR
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"
source "$WINDOW_DIR/play.bash"
TORIX="$(realpath "$1")" HEADLESS="$(realpath "$2")" DATA="$(realpath "$3")"

start_xvfb 1280x1024x24
make_play "$DATA"
export TORIX_TRACE="$WORK/trace"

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

play_game default_window hidden_window free_pointer
echo "ok: the whole game in a 1152 x 864 window, hidden and shown, pointer free"
