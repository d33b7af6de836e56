#!/usr/bin/env bash
# torix.exe under Wine opens its window as the last game left it, from
# %LOCALAPPDATA%\TORIX\window (never the game's folder or the cube file): a
# window resized and moved opens at that size and place again; one closed
# in fullscreen opens in fullscreen, and F11 gives back its size and place;
# a maximised one is maximised again. A place where no monitor is now is
# dropped for the centre of the screen, a size larger than the screen
# becomes the largest 4:3 that fits, and a damaged file counts as none: the
# first window, centred, the largest 4:3 in steps of 32 x 24 within nine
# tenths of the screen. No window manager: Wine places the window itself,
# as Windows does.
#   bash window_memory.sh WIN_BUILD HEADLESS_BIN DATA_DIR OUTPUT_CHECK
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"
# wait_size of the Linux window's game.
source "$WINDOW_DIR/play.bash"

start_xvfb 1280x1024x24
start_wine
make_play "$DATA"
cp "$PLAY/torix.sav" "$WORK/sav.before"
SETTINGS="$(appdata LOCALAPPDATA)/TORIX/window"

close_game() {
  $XWIN close "$WIN"
  wait_exit 30
  [ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE; stderr: $(cat "$WORK/err")"
}
# start W H: the game, expected with a client area of W x H.
start() {
  eval "default_size() { DEF_W=$1 DEF_H=$2; }"
  launch_exe
  wait_size "$1" "$2"
}
# place: WIN_X WIN_Y, the client area's top-left corner on the screen.
place() { read -r _ _ WIN_X WIN_Y < <($XWIN geometry "$WIN"); }
# placed_at X Y: the window is there.
placed_at() {
  local i
  for i in $(seq 1 100); do
    place
    [ "$WIN_X $WIN_Y" = "$1 $2" ] && return 0
    sleep 0.05
  done
  fail "the window is at $WIN_X, $WIN_Y, not $1, $2"
}
# remembered LINE...: the file's lines but its comment, each as given.
remembered() {
  [ "$(grep -v '^#' "$SETTINGS")" = "$(printf '%s\n' "$@")" ] ||
    fail "remembered: $(cat "$SETTINGS" 2>&1), not: $*"
}

# centred W H: sets CX CY, the client area's corner of a W x H window
# centred on the screen with its frame (Wine's, measured below: BORDER on
# three sides, the title bar's TOP_EDGE above).
centred() {
  CX=$(((1280 - $1 - 2 * BORDER) / 2 + BORDER))
  CY=$(((1024 - $2 - TOP_EDGE - BORDER) / 2 + TOP_EDGE))
}

# Nothing remembered: the first window (centred: checked below).
[ ! -e "$SETTINGS" ] || fail "a settings file before the first game"
start 1152 864
place
FIRST_X=$WIN_X FIRST_Y=$WIN_Y
# Moved and resized: kept, the outer corner being the frame's width and
# title bar above and left of the client area.
xdotool windowsize --sync "$WIN" 800 600
xdotool windowmove --sync "$WIN" 200 150
wait_size 800 600
placed_at 200 150
close_game
grep -qx 'width 800' "$SETTINGS" && grep -qx 'height 600' "$SETTINGS" || fail "not kept: $(cat "$SETTINGS")"
OUTER_X=$(sed -n 's/^x //p' "$SETTINGS") OUTER_Y=$(sed -n 's/^y //p' "$SETTINGS")
[ -n "$OUTER_X" ] && [ "$OUTER_X" -le 200 ] && [ "$OUTER_Y" -lt 150 ] ||
  fail "the window's place is not kept: $(cat "$SETTINGS")"
remembered "width 800" "height 600" "fullscreen 0" "x $OUTER_X" "y $OUTER_Y"
[ ! -e "$SETTINGS.new" ] || fail "a half-written file is left beside the settings"
BORDER=$((200 - OUTER_X)) TOP_EDGE=$((150 - OUTER_Y))
centred 1152 864
[ "$FIRST_X $FIRST_Y" = "$CX $CY" ] || fail "the first window was at $FIRST_X, $FIRST_Y, not centred at $CX, $CY"
[ ! -e "$PLAY/window" ] || fail "the settings were written into the game's folder"

# The same size and place again, shown as the headless game shows it;
# closed in fullscreen.
start 800 600
placed_at 200 150
welcome_references
shows welcome "the remembered window does not show the welcome box"
xdotool key F11
wait_size 1280 1024
close_game
remembered "width 800" "height 600" "fullscreen 1" "x $OUTER_X" "y $OUTER_Y"

# Fullscreen at once; F11 gives back the window's size and place.
start 1280 1024
xdotool key F11
wait_size 800 600
placed_at 200 150
close_game
remembered "width 800" "height 600" "fullscreen 0" "x $OUTER_X" "y $OUTER_Y"

# Maximised: so again, its own size kept for the restore. (Without a
# window manager Wine keeps the X window at the restored size.)
printf 'width 800\nheight 600\nmaximised 1\nx %s\ny %s\n' "$OUTER_X" "$OUTER_Y" >"$SETTINGS"
start 800 600
close_game
remembered "width 800" "height 600" "fullscreen 0" "maximised 1" "x $OUTER_X" "y $OUTER_Y"

# A place where no monitor is now: that size, centred.
printf 'width 800\nheight 600\nx 5000\ny -3000\n' >"$SETTINGS"
start 800 600
centred 800 600
placed_at "$CX" "$CY"
close_game

# Larger than the screen: the largest 4:3 whose window, frame and all, fits.
printf 'width 4000\nheight 3000\nfullscreen 0\n' >"$SETTINGS"
FIT_W=$((1280 - 2 * BORDER)) FIT_H=$((1024 - TOP_EDGE - BORDER))
page_rect "$FIT_W" "$FIT_H"
start "$DST_W" "$DST_H"
close_game

# Damaged, then someone else's: the first window, centred, as with none.
for text in 'width 800\nhei' '[Window]\r\nWidth=800\r\nHeight=600\r\n'; do
  printf "$text" >"$SETTINGS"
  start 1152 864
  placed_at "$FIRST_X" "$FIRST_Y"
  close_game
done

cmp -s "$WORK/sav.before" "$PLAY/torix.sav" || fail "the cube file changed"
echo "ok: torix.exe's window size, place, maximised and fullscreen state remembered in %LOCALAPPDATA%\\TORIX\\window"
