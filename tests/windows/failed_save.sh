#!/usr/bin/env bash
# A Save that cannot open the cube file under Wine: once a read-only file,
# once a file that a second program holds locked (it gives up after its
# wait). Each time the window shows the error box as the headless game
# draws it for a refused open, and the cube file keeps every byte. The lock
# let go, Quit still writes the settings header as the headless game does.
#   bash failed_save.sh WIN_BUILD HEADLESS_BIN DATA_DIR OUTPUT_CHECK
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"
source "$WINDOW_DIR/play.bash"
[ -f "$WIN_BUILD/hold_lock.exe" ] || skip "no $WIN_BUILD/hold_lock.exe"

start_xvfb 1280x1024x24
start_wine
make_play "$DATA"
SAVE=$(cell 71 5) ERR_OK=$(cell 40 14) QUIT=$(cell 71 7) BOX_OK=$(cell 34 14)

mkdir "$WORK/ref" && cp "$PLAY"/* "$WORK/ref/"
headless_run "$WORK/ref" "press 295 181" release "screen $WORK/ok.scr" \
  "fail open EACCES" "press $SAVE" release "screen $WORK/error.scr" \
  "press $ERR_OK" release "screen $WORK/after.scr" \
  "press $QUIT" release "press $BOX_OK" release "wait 1"
cmp -s "$WORK/ok.scr" "$WORK/error.scr" && fail "reference: no error box"
cmp -s "$WORK/ok.scr" "$WORK/after.scr" || fail "reference: the error box's OK left something behind"

launch_exe
click_at 295 181
shows ok "the welcome box did not close"
cp "$PLAY/torix.sav" "$WORK/sav.before"

# A read-only cube file.
chmod a-w "$PLAY/torix.sav"
click_at $SAVE
shows error "Save into a read-only file did not show the error box"
click_at $ERR_OK
shows after "the error box's OK did not put the screen back"
cmp "$WORK/sav.before" "$PLAY/torix.sav" || fail "the failed Save into a read-only file changed it"
chmod u+w "$PLAY/torix.sav"

# A cube file that a second Windows program holds with an exclusive lock.
hold_cube_file
click_at $SAVE
# The game waits for the lock for 10 s before it gives up.
sleep 9
shows error "Save into a locked file did not show the error box"
let_go_of_cube_file
click_at $ERR_OK
shows after "the error box's OK did not put the screen back"
cmp "$WORK/sav.before" "$PLAY/torix.sav" || fail "the failed Save into a locked file changed it"

click_at $QUIT
click_at $BOX_OK
wait_exit 30
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after Quit; stderr: $(cat "$WORK/err")"
cmp "$WORK/ref/torix.sav" "$PLAY/torix.sav" || fail "the cube file after Quit differs from the headless game's"
echo "ok: a Save into a read-only and into a locked cube file shows the error box and changes no byte"
