#!/usr/bin/env bash
# The whole game (play.bash) in fullscreen on a 1920 x 1080 screen, under a
# window manager: F11 fills the screen with the picture at 4:3 between black
# bars, Alt+Enter gives the window back at its size (and the picture in it),
# F11 again; clicks land on the same page pixels through the letterbox.
#   bash play_fullscreen.sh TORIX_BIN HEADLESS_BIN DATA_DIR
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"
source "$WINDOW_DIR/play.bash"
TORIX="$(realpath "$1")" HEADLESS="$(realpath "$2")" DATA="$(realpath "$3")"

start_xvfb 1920x1080x24
start_wm
make_play "$DATA"

# key KEYS: typed into the game's window, the pointer over it.
key() { xdotool mousemove --window "$WIN" 20 20 key "$@"; }

fullscreen_on() {
  wait_size 1280 960
  key F11
  wait_size 1920 1080
}
back_and_forth() {
  key alt+Return
  wait_size 1280 960
  expect_screen drag "the window does not show the game after fullscreen"
  key F11
  wait_size 1920 1080
}

play_game fullscreen_on back_and_forth
echo "ok: the whole game in fullscreen at 1920 x 1080, and back in the window"
