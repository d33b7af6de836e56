#!/usr/bin/env bash
# The whole game (play.bash) in fullscreen on a 1920 x 1080 screen, under a
# window manager: F11 fills the screen with the picture at 4:3 between black
# bars, Alt+Enter gives the window back at its size (and the picture in it),
# F11 again; clicks land on the same page pixels through the letterbox.
# After each change of size (fullscreen, back, a smaller window, fullscreen
# again) the window holds exactly the scaler's picture and black bars.
#   bash play_fullscreen.sh TORIX_BIN HEADLESS_BIN DATA_DIR OUTPUT_CHECK
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"
source "$WINDOW_DIR/play.bash"
TORIX="$(realpath "$1")" HEADLESS="$(realpath "$2")" DATA="$(realpath "$3")"
OUTPUT_CHECK="$(realpath "$4")"

start_xvfb 1920x1080x24
start_wm
make_play "$DATA"

# key KEYS: typed into the game's window, the pointer over it.
key() { xdotool mousemove --window "$WIN" 20 20 key "$@"; }

fullscreen_on() {
  wait_size 1280 960
  expect_exact welcome "the first window"
  key F11
  wait_size 1920 1080
  expect_exact welcome "fullscreen"
}
back_and_forth() {
  key alt+Return
  wait_size 1280 960
  expect_screen drag "the window does not show the game after fullscreen"
  expect_exact drag "the window back from fullscreen"
  key F11
  wait_size 1920 1080
  expect_exact drag "fullscreen again"
}
smaller_and_back() {
  key alt+Return
  wait_size 1280 960
  xdotool windowsize "$WIN" 800 600
  wait_size 800 600
  expect_exact undo "the window made smaller"
  key F11
  wait_size 1920 1080
  expect_exact undo "fullscreen from the smaller window"
}

play_game fullscreen_on back_and_forth smaller_and_back
echo "ok: the whole game in fullscreen at 1920 x 1080, and back in the window, exact at every size"
