#!/usr/bin/env bash
# The desktop game in a real window: it opens at 1152 x 864 on a 1280 x 1024
# screen showing exactly the page that torix-headless draws, through the EGA
# palette at 4:3; the pointer is visible in the welcome box; a click on OK
# closes the box; the break keys' signals do nothing; the window's close
# button quits as Quit does: exit 0, "So long..." on standard output, the
# settings header written back.
#   bash welcome_quit.sh TORIX_BIN HEADLESS_BIN DATA_DIR
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"
TORIX="$(realpath "$1")" HEADLESS="$(realpath "$2")" DATA="$(realpath "$3")"

start_xvfb 1280x1024x24
make_play "$DATA"

# The pages the window must show, drawn by the headless game.
welcome_references

# An old date on the cube file shows whether the header is written back.
touch -d '2001-02-03 04:05:06' "$PLAY/torix.sav"
cp "$PLAY/torix.sav" "$WORK/sav.before"

launch_game "$TORIX"
window_size "$WIN"
[ "$WIN_W x $WIN_H" = "1152 x 864" ] || fail "default window is $WIN_W x $WIN_H, not 1152 x 864"
$XWIN match "$WIN" "$WORK/welcome.scr" 10 || fail "the window does not show the welcome page"

xdotool mousemove --window "$WIN" 100 100
sleep 0.3
[ "$($XWIN cursor)" = 1 ] || fail "no visible pointer over the window in the welcome box"

click_page "$WIN" 324 188
$XWIN match "$WIN" "$WORK/after_ok.scr" 10 || fail "the welcome box did not close on its OK button"
kill -0 "$GAME_PID" || fail "the game ended on the OK click"

# Ctrl-C and Ctrl-\ from the terminal do nothing while the game runs.
kill -INT "$GAME_PID"
kill -QUIT "$GAME_PID"
sleep 0.5
kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended on SIGINT or SIGQUIT"
[ -s "$WORK/rc" ] && fail "the game ended on SIGINT or SIGQUIT"

$XWIN close "$WIN"
wait_exit 20
expect_quit_end "the close button" "$PLAY/torix.sav" "$WORK/sav.before"
echo "ok: window shown, OK clicked, closed with exit 0 (start-up ${STARTUP_MS} ms)"
