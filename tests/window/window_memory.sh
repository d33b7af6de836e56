#!/usr/bin/env bash
# The window's size and fullscreen state are remembered from one game to the
# next in $XDG_CONFIG_HOME/torix/window, never in the cube file: a window
# resized and closed opens at that size again; one closed in fullscreen
# opens in fullscreen, and F11 gives back the window's size. A remembered
# size larger than the screen becomes the largest 4:3 that fits; a file
# that makes no sense counts as none.
#   bash window_memory.sh TORIX_BIN HEADLESS_BIN DATA_DIR
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"
source "$WINDOW_DIR/play.bash"
TORIX="$(realpath "$1")" DATA="$(realpath "$3")"

start_xvfb 1280x1024x24
start_wm
make_play "$DATA"
cp "$PLAY/torix.sav" "$WORK/sav.before"
SETTINGS="$XDG_CONFIG_HOME/torix/window"

key() { xdotool mousemove --window "$WIN" 20 20 key "$@"; }
close_game() {
  $XWIN close "$WIN"
  wait_exit 20
  [ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE; stderr: $(cat "$WORK/err")"
}
# remembered W H FULLSCREEN: what the file says.
remembered() {
  [ "$(grep -v '^#' "$SETTINGS")" = "$(printf 'width %s\nheight %s\nfullscreen %s' "$1" "$2" "$3")" ] ||
    fail "remembered: $(cat "$SETTINGS" 2>&1), not $1 x $2, fullscreen $3"
}
# start W H: the game, expected in a window of W x H.
start() {
  eval "default_size() { DEF_W=$1 DEF_H=$2; }"
  launch_game "$TORIX"
  wait_size "$1" "$2"
}

# Nothing remembered: the default size; a window made 800 x 600 is kept.
[ ! -e "$SETTINGS" ] || fail "a settings file before the first game"
start 1152 864
xdotool windowsize "$WIN" 800 600
wait_size 800 600
close_game
remembered 800 600 0

# At that size again; closed in fullscreen.
start 800 600
key F11
wait_size 1280 1024
close_game
remembered 800 600 1

# In fullscreen at once; F11 gives back 800 x 600.
start 1280 1024
key F11
wait_size 800 600
close_game
remembered 800 600 0

# Larger than the screen: the largest 4:3 that fits.
printf 'width 4000\nheight 3000\nfullscreen 0\n' >"$SETTINGS"
start 1280 960
close_game

# Nonsense: the default.
printf 'width -5\nheight many\n' >"$SETTINGS"
start 1152 864
close_game

cmp -s "$WORK/sav.before" "$PLAY/torix.sav" || fail "the cube file changed"
echo "ok: the window's size and fullscreen state remembered from game to game"
