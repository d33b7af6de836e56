#!/usr/bin/env bash
# Fullscreen on a screen much wider than 4:3 and lower than the page: the
# picture, 444 x 333, lies between black bars left and right, and a right
# click through the letterbox works the OK button.
#   bash letterbox_narrow.sh TORIX_BIN HEADLESS_BIN DATA_DIR
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"
source "$WINDOW_DIR/play.bash"
TORIX="$(realpath "$1")" HEADLESS="$(realpath "$2")" DATA="$(realpath "$3")"

start_xvfb 1517x333x24
start_wm
make_play "$DATA"
welcome_references right

launch_game "$TORIX"
xdotool mousemove --window "$WIN" 20 20 key F11
wait_size 1517 333
expect_screen welcome "wrong picture in fullscreen on 1517 x 333"
click_page "$WIN" 324 188 3
expect_screen after_ok "a right click through the letterbox missed OK"

$XWIN close "$WIN"
wait_exit 20
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after the close button; stderr: $(cat "$WORK/err")"
echo "ok: letterboxed in fullscreen on 1517 x 333"
