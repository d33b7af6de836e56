#!/usr/bin/env bash
# Fullscreen on a bare X server (no window manager, as in a kiosk): F11 makes
# the window cover the whole output, the page letterboxed on black and
# clicks landing on it; Alt+Enter gives back the window where and as large
# as it was.
#   bash fullscreen_bare.sh TORIX_BIN HEADLESS_BIN DATA_DIR
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"
TORIX="$(realpath "$1")" HEADLESS="$(realpath "$2")" DATA="$(realpath "$3")"

start_xvfb 1280x1024x24
make_play "$DATA"
welcome_references

# wait_geometry "W H X Y": until the window is so.
wait_geometry() {
  local i g=""
  for i in $(seq 1 200); do
    g=$($XWIN geometry "$WIN")
    [ "$g" = "$1" ] && return 0
    sleep 0.05
  done
  fail "the window is at $g, not $1"
}

launch_game "$TORIX"
before=$($XWIN geometry "$WIN")
xdotool key --window "$WIN" F11
wait_geometry "1280 1024 0 0"
$XWIN match "$WIN" "$WORK/welcome.scr" 10 || fail "the fullscreen window does not show the page letterboxed"
click_page "$WIN" 324 188
$XWIN match "$WIN" "$WORK/after_ok.scr" 10 || fail "a click in fullscreen missed the OK button"
xdotool key --window "$WIN" alt+Return
wait_geometry "$before"
$XWIN match "$WIN" "$WORK/after_ok.scr" 10 || fail "the window back from fullscreen shows something else"
$XWIN close "$WIN"
wait_exit 20
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE; stderr: $(cat "$WORK/err")"
echo "ok: fullscreen without a window manager covers the output and gives the window back ($before)"
