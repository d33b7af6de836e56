#!/usr/bin/env bash
# The window while the game waits for the cube file's lock, held by another
# process (flock): Save's "Saving now, please wait..." box is shown during
# the wait, and drawn again when the window is resized meanwhile; once the
# lock is let go the save ends as usual. A lock held past the game's wait:
# two clicks made during it where the error box's OK will be count no press
# and no release, so the "Can't open file" box stays on the screen after
# the wait until a click made after it. A Quit that waits for the lock
# keeps the window (blank, as the text mode is) until the header is written
# and the game has ended with exit 0.
#   bash wait_screens.sh TORIX_BIN OPEN_SCREEN_PROBE DATA_DIR
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"
TORIX="$(realpath "$1")" PROBE="$(realpath "$2")" DATA="$(realpath "$3")"
command -v flock >/dev/null || fail "flock is not installed (util-linux)"

start_xvfb 1280x1024x24
make_play "$DATA"

OK_BUTTON="324 188"
SAVE="564 63"
QUIT="564 91"
QUIT_OK="272 188"
ERR_OK="324 189"

# The headless pages: at the open of Save (the wait box) and after it.
mkdir "$WORK/ref"
cp "$PLAY"/* "$WORK/ref/"
(cd "$WORK/ref" && printf '%s\n' "press $OK_BUTTON" release "press $SAVE" release \
  "screen $WORK/saved.scr" | "$PROBE" "$WORK/waiting.scr" >"$WORK/ref.out" 2>&1) || true
[ -s "$WORK/waiting.scr" ] && [ -s "$WORK/saved.scr" ] ||
  fail "no reference screens from the probe: $(cat "$WORK/ref.out")"
cmp -s "$WORK/waiting.scr" "$WORK/saved.scr" && fail "reference: no wait box at Save's open"
# Then a Save whose open fails: its error box, and the page once a click on
# the box's OK has closed it.
(cd "$WORK/ref" && printf '%s\n' "press $OK_BUTTON" release "press $SAVE" release \
  "fail open EACCES" "press $SAVE" release "screen $WORK/error.scr" \
  "press $ERR_OK" release "screen $WORK/after.scr" | "$PROBE" "$WORK/unused.scr" >"$WORK/ref.out" 2>&1) || true
[ -s "$WORK/error.scr" ] && [ -s "$WORK/after.scr" ] || fail "no error box from the probe: $(cat "$WORK/ref.out")"
cmp -s "$WORK/saved.scr" "$WORK/error.scr" && fail "reference: no error box"
cmp -s "$WORK/error.scr" "$WORK/after.scr" && fail "reference: a click at $ERR_OK does not close the box"
head -c 224000 /dev/zero >"$WORK/blank.scr"

# hold_lock: another process holds an exclusive lock on the cube file until
# $WORK/release exists.
HOLDER_PID=""
hold_lock() {
  rm -f "$WORK/release" "$WORK/held"
  flock -x "$PLAY/torix.sav" bash -c \
    ": >'$WORK/held'; while [ ! -e '$WORK/release' ]; do sleep 0.05; done" &
  HOLDER_PID=$!
  local i
  for i in $(seq 1 100); do [ -e "$WORK/held" ] && return 0; sleep 0.05; done
  fail "the other process took no lock"
}
let_go() {
  : >"$WORK/release"
  wait "$HOLDER_PID"
}

launch_game "$TORIX"
click_page "$WIN" $OK_BUTTON

hold_lock
click_page "$WIN" $SAVE
$XWIN match "$WIN" "$WORK/waiting.scr" 5 || fail "no wait box while Save waits for the lock"
xdotool windowsize "$WIN" 800 600
window_size "$WIN"
[ "$WIN_W x $WIN_H" = "800 x 600" ] || fail "the window is $WIN_W x $WIN_H, not 800 x 600"
$XWIN match "$WIN" "$WORK/waiting.scr" 5 || fail "the wait box is not drawn again at 800 x 600"
let_go
$XWIN match "$WIN" "$WORK/saved.scr" 10 || fail "Save did not end as in the headless game"
cp "$PLAY/torix.sav" "$WORK/sav.before"

hold_lock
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
let_go
click_page "$WIN" $ERR_OK
$XWIN match "$WIN" "$WORK/after.scr" 5 || fail "a click after the wait did not close the error box"
cmp "$WORK/sav.before" "$PLAY/torix.sav" || fail "the failed Save changed the cube file"
touch -d '2001-02-03 04:05:06' "$PLAY/torix.sav"

hold_lock
click_page "$WIN" $QUIT
click_page "$WIN" $QUIT_OK
sleep 1
[ "$($XWIN mapped "$WIN" 2>/dev/null)" = 1 ] || fail "the window went while Quit waits for the lock"
$XWIN match "$WIN" "$WORK/blank.scr" 5 || fail "the window is not blank in the text mode"
[ -s "$WORK/rc" ] && fail "the game ended while the lock was held"
let_go
wait_exit 20
expect_quit_end Quit "$PLAY/torix.sav" "$WORK/sav.before"
echo "ok: the wait box shown and redrawn during a lock wait; clicks during a wait counted nothing; the window kept through a waiting Quit"
