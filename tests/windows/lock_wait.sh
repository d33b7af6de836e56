#!/usr/bin/env bash
# torix.exe while a Save waits for the cube file's lock, which a second
# Windows program holds (hold_lock.exe), under Wine:
# - held past the game's 10 s: two clicks made during the wait where the
#   error box's OK will be count no press and no release, so the error box
#   stays on the screen after the wait, as the headless game draws it;
# - held for 6 s: the wait box is on the screen at 2 s, the window answers
#   during the wait (resized, it is drawn again at the new size), and a
#   close asked for at 3 s acts after the wait, once, as a confirmed Quit:
#   exit 0, "So long..." once, the cube file as the headless game leaves it.
#   bash lock_wait.sh WIN_BUILD HEADLESS_BIN DATA_DIR OUTPUT_CHECK
# OPEN_SCREEN_PROBE in the environment: the headless page at each open of
# the cube file (tests/window/probe/open_screen_probe.cpp).
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"
source "$WINDOW_DIR/play.bash"
[ -f "$WIN_BUILD/hold_lock.exe" ] || skip "no $WIN_BUILD/hold_lock.exe"
[ -x "${OPEN_SCREEN_PROBE:-}" ] || skip "no OPEN_SCREEN_PROBE"

start_xvfb 1280x1024x24
start_wine
make_play "$DATA"
OK=(295 181) SAVE=$(cell 71 5) ERR_OK=$(cell 40 14) QUIT=$(cell 71 7) BOX_OK=$(cell 34 14)

mkdir "$WORK/ref" "$WORK/wait" "$WORK/end"
cp "$PLAY"/* "$WORK/ref/" && cp "$PLAY"/* "$WORK/wait/" && cp "$PLAY"/* "$WORK/end/"
headless_run "$WORK/ref" "press ${OK[*]}" release "screen $WORK/ok.scr" \
  "fail open EACCES" "press $SAVE" release "screen $WORK/error.scr" \
  "press $ERR_OK" release "screen $WORK/after.scr" "press $QUIT" release "press $BOX_OK" release "wait 1"
cmp -s "$WORK/ok.scr" "$WORK/error.scr" && fail "reference: no error box"
cmp -s "$WORK/error.scr" "$WORK/after.scr" && fail "reference: a click on $ERR_OK does not close the box"
(cd "$WORK/wait" && printf '%s\n' "press ${OK[*]}" release "press $SAVE" release |
  "$OPEN_SCREEN_PROBE" "$WORK/waiting.scr" >/dev/null 2>&1) || true
[ -s "$WORK/waiting.scr" ] || fail "no wait box from the probe"
cmp -s "$WORK/ok.scr" "$WORK/waiting.scr" && fail "reference: no wait box at Save's open"
headless_run "$WORK/end" "press ${OK[*]}" release "press $SAVE" release \
  "press $QUIT" release "press $BOX_OK" release "wait 1"

# hold_for SECONDS: hold_lock.exe keeps the cube file locked that long
# from when it says it holds it.
hold_for() {
  rm -f "$WORK/hold" "$WORK/held"
  mkfifo "$WORK/hold"
  (cd "$PLAY" && exec wine "$WIN_BUILD/hold_lock.exe" torix.sav <"$WORK/hold" >"$WORK/held" 2>&1) &
  HOLD_PID=$!
  (exec 9>"$WORK/hold"; for i in $(seq 1 1200); do grep -q locked "$WORK/held" 2>/dev/null && break;
    sleep 0.05; done; sleep "$1") &
  for i in $(seq 1 1200); do
    grep -q locked "$WORK/held" 2>/dev/null && return 0
    kill -0 "$HOLD_PID" 2>/dev/null || fail "hold_lock ended: $(cat "$WORK/held")"
    sleep 0.05
  done
  fail "hold_lock did not take the lock within 60 s"
}

launch_exe
click_at "${OK[@]}"
shows ok "the welcome box did not close"

# Clicks during a wait that gives up.
hold_for 14
click_at $SAVE
sleep 2
click_at $ERR_OK
sleep 0.3
click_at $ERR_OK
shows error "no error box after the wait"
sleep 1
shows error "the error box went: the clicks made during the wait closed it"
wait "$HOLD_PID"
click_at $ERR_OK
shows after "a click after the wait did not close the error box"

# A wait that ends, with the window resized and closed meanwhile.
hold_for 6
click_at $SAVE
sleep 2
expect_exact waiting "no wait box at 2 s into the wait" 1
xdotool windowsize --sync "$WIN" 640 480
wait_size 640 480
expect_exact waiting "the wait box is not drawn again at 640 x 480 during the wait" 2
$XWIN close "$WIN"
sleep 1
[ -s "$WORK/rc" ] && fail "the close acted during the wait"
wait "$HOLD_PID"
wait_exit 30
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after the close; stderr: $(cat "$WORK/err")"
[ "$(grep -c 'So long' "$WORK/out")" = 1 ] || fail "not one 'So long...': $(cat "$WORK/out")"
cmp "$WORK/end/torix.sav" "$PLAY/torix.sav" || fail "the cube file differs from the headless game's"
echo "ok: clicks during a lock wait count nothing; the wait box shows, the window answers, a close acts once after the wait"
