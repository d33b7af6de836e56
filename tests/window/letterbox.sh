#!/usr/bin/env bash
# Resizing: at every window size the page stays 4:3, centred between black
# bars, and pointer positions map back through the letterbox onto the page.
# The default window is the largest multiple of 640 x 480 within 90 % of the
# screen. The buttons: the middle one is never a press, the right one is.
#   bash letterbox.sh TORIX_BIN HEADLESS_BIN DATA_DIR
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"
TORIX="$(realpath "$1")" HEADLESS="$(realpath "$2")" DATA="$(realpath "$3")"

start_xvfb 1600x1200x24
make_play "$DATA"
mkdir "$WORK/ref"
cp "$PLAY"/* "$WORK/ref/"
(cd "$WORK/ref" && printf 'screen %s\npress 324 188 right\nrelease\nscreen %s\n' \
  "$WORK/welcome.scr" "$WORK/after_ok.scr" | "$HEADLESS" >/dev/null 2>&1) || true
[ -s "$WORK/welcome.scr" ] && [ -s "$WORK/after_ok.scr" ] || fail "no reference screens from $HEADLESS"

launch_game "$TORIX"
window_size "$WIN"
[ "${WIN_W}x$WIN_H" = 1280x960 ] || fail "default window on 1600 x 1200 is ${WIN_W}x$WIN_H, not 1280x960"
xdotool windowmove "$WIN" 0 0  # every size below stays on the screen, readable

# Wide (bars left and right), tall (bars above and below), exactly 4:3 at
# twice the size, and odd sizes where the factors are not whole.
for size in 1000x480 640x700 1280x960 333x517 1517x333; do
  w=${size%x*} h=${size#*x}
  xdotool windowsize "$WIN" "$w" "$h"
  for i in $(seq 1 100); do
    window_size "$WIN"
    [ "${WIN_W}x$WIN_H" = "$size" ] && break
    sleep 0.05
  done
  [ "${WIN_W}x$WIN_H" = "$size" ] || fail "window did not take the size $size"
  $XWIN match "$WIN" "$WORK/welcome.scr" 10 || fail "wrong picture at $size"
done

# 1517 x 333: the page is 444 wide in the middle; clicks map through the bars.
click_page "$WIN" 324 188 2  # middle button: no press
sleep 0.5
$XWIN match "$WIN" "$WORK/welcome.scr" 1 || fail "the middle button worked the OK button"
click_page "$WIN" 324 188 3  # right button
$XWIN match "$WIN" "$WORK/after_ok.scr" 10 || fail "a right click through the letterbox missed OK"

$XWIN close "$WIN"
wait_exit 20
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after the close button; stderr: $(cat "$WORK/err")"
echo "ok: letterboxed at every size, clicks mapped"
