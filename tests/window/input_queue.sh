#!/usr/bin/env bash
# Input that piles up while the game is busy is read as a polled driver
# shows it, without losing a button change: a click whose press and release
# both arrive before the next mouse read still works the OK button, and a
# whole drag (press, move, release) sent in one go is its press and its
# release, the move never read held, so nothing turns (torix-headless with
# the release at the end of the drag). The game is stopped with SIGSTOP
# while the events are sent, so they all wait in the queue together. A drag
# that the game follows turns the slices as torix-headless does.
#   bash input_queue.sh TORIX_BIN HEADLESS_BIN DATA_DIR
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"
TORIX="$(realpath "$1")" HEADLESS="$(realpath "$2")" DATA="$(realpath "$3")"

start_xvfb 1280x1024x24
make_play "$DATA"

# Two neighbouring squares in the top row of the front face.
A="90 150" B="135 150" C="176 150"
mkdir "$WORK/ref"
cp "$PLAY"/* "$WORK/ref/"
(cd "$WORK/ref" && printf '%s\n' "press 324 188" release "screen $WORK/after_ok.scr" \
  "press $A" "buttons 0 $B" "screen $WORK/drag1.scr" \
  "press $C" "move $B" "screen $WORK/over_b.scr" "move $A" "screen $WORK/over_a.scr" \
  release "screen $WORK/drag2.scr" | "$HEADLESS" >/dev/null 2>&1) || true
for s in after_ok drag1 over_b over_a drag2; do [ -s "$WORK/$s.scr" ] || fail "no reference screen $s"; done
cmp -s "$WORK/after_ok.scr" "$WORK/drag1.scr" || fail "the reference's press and release turned something"
cmp -s "$WORK/after_ok.scr" "$WORK/drag2.scr" && fail "the reference drag turned nothing"

launch_game "$TORIX"
window_size "$WIN"
page_rect "$WIN_W" "$WIN_H"
at() { to_window "$1" "$2"; echo "$WX $WY"; }

# Press and release of the OK button, both waiting before the next read.
kill -STOP "$GAME_PID"
xdotool mousemove --window "$WIN" $(at 324 188) mousedown 1 mouseup 1
kill -CONT "$GAME_PID"
$XWIN match "$WIN" "$WORK/after_ok.scr" 10 || fail "a queued click missed the OK button"

# A whole drag from A to B, all queued.
kill -STOP "$GAME_PID"
xdotool mousemove --window "$WIN" $(at $A) mousedown 1 mousemove --window "$WIN" $(at $B) mouseup 1
kill -CONT "$GAME_PID"

# The row from C over B to A, each step once the game has shown the last;
# the screens tell too whether the queued drag turned anything.
xdotool mousemove --window "$WIN" $(at $C) mousedown 1 mousemove --window "$WIN" $(at $B)
$XWIN match "$WIN" "$WORK/over_b.scr" 10 || fail "a queued drag turned a slice, or a drag over B did not"
xdotool mousemove --window "$WIN" $(at $A)
$XWIN match "$WIN" "$WORK/over_a.scr" 10 || fail "a drag on to A did not turn the slices"
xdotool mouseup 1
$XWIN match "$WIN" "$WORK/drag2.scr" 10 || fail "the release after the drag"

$XWIN close "$WIN"
wait_exit 20
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after the close button; stderr: $(cat "$WORK/err")"
echo "ok: queued click, queued drag and a followed drag as in the headless game"
