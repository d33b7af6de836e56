#!/usr/bin/env bash
# Clicks made while the game waits count no press and no release. Another
# process holds the cube file's lock (flock) past the game's wait; while
# Save's wait box shows, the player clicks twice where the OK button of the
# error box to come will be. When the game gives up, its "Can't open file"
# box stays on the screen, as the headless game draws it, until a click
# made after it closes it.
#   bash wait_clicks.sh TORIX_BIN HEADLESS_BIN DATA_DIR
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"
TORIX="$(realpath "$1")" HEADLESS="$(realpath "$2")" DATA="$(realpath "$3")"
command -v flock >/dev/null || fail "flock is not installed (util-linux)"

start_xvfb 640x480x24
make_play "$DATA"

OK_BUTTON="324 188"
SAVE="564 63"
ERR_OK="324 189"

# The headless screens: the error box of a refused open, and the page once
# a click on its OK has closed it.
mkdir "$WORK/ref"
cp "$PLAY"/* "$WORK/ref/"
(cd "$WORK/ref" && printf '%s\n' "press $OK_BUTTON" release "screen $WORK/ok.scr" \
  "fail open EACCES" "press $SAVE" release "screen $WORK/error.scr" \
  "press $ERR_OK" release "screen $WORK/after.scr" | "$HEADLESS" >"$WORK/ref.out" 2>&1) || true
[ -s "$WORK/error.scr" ] && [ -s "$WORK/after.scr" ] || fail "no reference screens: $(cat "$WORK/ref.out")"
cmp -s "$WORK/ok.scr" "$WORK/error.scr" && fail "reference: no error box"
cmp -s "$WORK/error.scr" "$WORK/after.scr" && fail "reference: a click at $ERR_OK does not close the box"

launch_game "$TORIX"
click_page "$WIN" $OK_BUTTON
$XWIN match "$WIN" "$WORK/ok.scr" 5 || fail "the welcome box did not close"
rm -f "$WORK/release" "$WORK/held"
flock -x "$PLAY/torix.sav" bash -c \
  ": >'$WORK/held'; while [ ! -e '$WORK/release' ]; do sleep 0.05; done" &
HOLDER_PID=$!
for i in $(seq 1 100); do [ -e "$WORK/held" ] && break; sleep 0.05; done
[ -e "$WORK/held" ] || fail "the other process took no lock"

click_page "$WIN" $SAVE
sleep 2
click_page "$WIN" $ERR_OK
sleep 0.3
click_page "$WIN" $ERR_OK
# The game gives up after 10 s of waiting.
$XWIN match "$WIN" "$WORK/error.scr" 15 || fail "no error box after the wait"
sleep 1
$XWIN match "$WIN" "$WORK/error.scr" 1 ||
  fail "the error box went: the clicks made during the wait closed it"
: >"$WORK/release"
wait "$HOLDER_PID"
click_page "$WIN" $ERR_OK
$XWIN match "$WIN" "$WORK/after.scr" 5 || fail "a click after the wait did not close the box"
$XWIN close "$WIN"
wait_exit 20
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after the close button; stderr: $(cat "$WORK/err")"
echo "ok: two clicks during a lock wait left the error box after it on the screen"
