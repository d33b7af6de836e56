#!/usr/bin/env bash
# A burst of clicks faster than the game reads leaves no button held: with
# the game stopped (SIGSTOP), a click on Undo with nothing to undo (a beep)
# and then 300 clicks beside the cube all wait in the queue at once, more
# changes than the driver's queue holds; the game takes them while the beep
# blocks. After that, moving the pointer over the cube with no button held
# turns nothing: a drag from A to B then gives exactly the headless game's
# single turn.
#   bash click_burst.sh TORIX_BIN HEADLESS_BIN DATA_DIR
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"
TORIX="$(realpath "$1")" HEADLESS="$(realpath "$2")" DATA="$(realpath "$3")"

start_xvfb 1280x1024x24
make_play "$DATA"

# Two neighbouring squares in the top row of the front face and a third in
# that row; a spot of the background, away from both views and the panel.
A="90 150" B="135 150" C="176 150" SPOT="20 330"
mkdir "$WORK/ref"
cp "$PLAY"/* "$WORK/ref/"
(cd "$WORK/ref" && printf '%s\n' "press 324 188" release "screen $WORK/after_ok.scr" \
  "press $SPOT" release "press 450 91" "move 500 91" release "screen $WORK/after_undo.scr" \
  "press $A" "move $B" "screen $WORK/turned.scr" release "screen $WORK/drag.scr" \
  | "$HEADLESS" >/dev/null 2>&1) || true
for s in after_ok after_undo turned drag; do [ -s "$WORK/$s.scr" ] || fail "no reference screen $s"; done
cmp -s "$WORK/after_ok.scr" "$WORK/after_undo.scr" || fail "the background click or Undo changed the screen"
cmp -s "$WORK/after_ok.scr" "$WORK/drag.scr" && fail "the reference drag turned nothing"

launch_game "$TORIX"
window_size "$WIN"
page_rect "$WIN_W" "$WIN_H"
at() { to_window "$1" "$2"; echo "$WX $WY"; }
click_page "$WIN" 324 188
$XWIN match "$WIN" "$WORK/after_ok.scr" 20 || fail "the welcome box did not go"

kill -STOP "$GAME_PID"
xdotool mousemove --window "$WIN" $(at 450 91) mousedown 1 mousemove --window "$WIN" $(at 500 91) \
  mouseup 1 mousemove --window "$WIN" $(at $SPOT) click --repeat 300 --delay 0 1
kill -CONT "$GAME_PID"

# Over the cube with no button held, then one real drag, released only
# once the game has turned the slice (a movement that its release follows
# before the next read is not read held).
for p in "$A" "$B" "$C" "$A"; do xdotool mousemove --window "$WIN" $(at $p); done
xdotool mousemove --window "$WIN" $(at $A) mousedown 1 mousemove --window "$WIN" $(at $B)
$XWIN match "$WIN" "$WORK/turned.scr" 20 || fail "the pointer turned slices after the burst of clicks"
xdotool mouseup 1
$XWIN match "$WIN" "$WORK/drag.scr" 20 || fail "the release after the drag"

$XWIN close "$WIN"
wait_exit 20
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after the close button; stderr: $(cat "$WORK/err")"
echo "ok: no button held after 300 queued clicks"
