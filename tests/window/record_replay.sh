#!/usr/bin/env bash
# A session recorded in the desktop window (TORIX_RECORD) replays headless to
# the same screens and the same cube file: drags, Rotate (whose scramble
# depends on the clock), Undo, Setup, Save and Quit through real X events;
# then torix-headless runs the recording in a fresh folder with the copy of
# the starting torix.sav. The screen before the last click equals the
# headless one, and the cube file is the same byte for byte.
#   bash record_replay.sh TORIX_BIN HEADLESS_BIN DATA_DIR
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"
TORIX="$(realpath "$1")" HEADLESS="$(realpath "$2")" DATA="$(realpath "$3")"

start_xvfb 1280x1024x24
make_play "$DATA"
REC="$WORK/session.torix"
export TORIX_RECORD="$REC"

# replay_in DIR SCRIPT: torix-headless on SCRIPT in a fresh DIR holding the
# font, the picture and the recording's copy of the starting cube file.
replay_in() {
  rm -rf "$1"
  mkdir -p "$1"
  cp "$DATA/torix.fnt" "$DATA/torix.pcy" "$1/"
  cp "$REC.sav" "$1/torix.sav"
  (cd "$1" && "$HEADLESS" <"$2" >out 2>err; echo $? >rc) || true
}

drag() {
  xdotool mousemove --window "$WIN" $(window_at "$1" "$2") mousedown 1
  xdotool mousemove --window "$WIN" $(window_at "$3" "$4")
  xdotool mousemove --window "$WIN" $(window_at "$5" "$6") mouseup 1
}
window_at() {
  window_size "$WIN"
  page_rect "$WIN_W" "$WIN_H"
  to_window "$1" "$2"
  echo "$WX $WY"
}
click() { click_page "$WIN" "$1" "$2" "${3:-1}"; }

launch_game "$TORIX"
[ -s "$REC.sav" ] || fail "no copy of the starting cube file next to the recording"
cmp -s "$REC.sav" "$PLAY/torix.sav" || fail "the copy differs from the starting cube file"
head -4 "$REC" | grep -q "$(basename "$REC.sav")" || fail "the recording does not name its cube file"

click 324 188            # the welcome box's OK
click 476 35             # Setup: 4 x 2 x 4 and 60 rotations, OK
click 236 105
click 188 133
click 236 161
click 276 217
click 260 259
drag 90 150 135 150 180 150
click 388 91             # Rotate: something is counted, so it asks
click 268 189            # its OK: a scramble seeded by the clock
click 476 91             # Undo
drag 100 200 100 240 100 280
xdotool mousemove --window "$WIN" $(window_at 90 150) mousedown 1 mousedown 3 mouseup 1 mouseup 3
drag 120 160 160 160 200 160
cp "$PLAY/torix.sav" "$WORK/unsaved.sav"
click 564 63             # Save
wait_saved "$WORK/unsaved.sav"
click 564 91             # Quit: it asks

# The screen now, with the Quit box up, against the headless game's after
# the recording so far (everything but a last wait, while the game sleeps).
shown=""
for i in $(seq 1 30); do
  { cat "$REC"; printf 'wait 2\nscreen %s\n' "$WORK/now.scr"; } >"$WORK/prefix"
  replay_in "$WORK/r1" "$WORK/prefix"
  if [ -s "$WORK/now.scr" ] && $XWIN match "$WIN" "$WORK/now.scr" 2 >/dev/null 2>&1; then
    shown=yes
    break
  fi
done
[ -n "$shown" ] || fail "the window never showed the replayed screen; replay: $(cat "$WORK/r1/err")"
click 272 188            # the Quit box's OK
wait_exit 20
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE; stderr: $(cat "$WORK/err")"
cmp -s "$REC.sav" "$PLAY/torix.sav" && fail "the session changed nothing in the cube file"

grep -q '^time ' "$REC" || fail "the clock read by Rotate is not in the recording"
replay_in "$WORK/r2" "$REC"
[ "$(cat "$WORK/r2/rc")" = 0 ] || fail "the replay exited with $(cat "$WORK/r2/rc"): $(cat "$WORK/r2/err")"
cmp -s "$WORK/out" "$WORK/r2/out" || fail "the replay printed something else: $(od -c "$WORK/r2/out" | head -3)"
cmp "$PLAY/torix.sav" "$WORK/r2/torix.sav" || fail "the replayed cube file differs"

# Without its clock lines the scramble comes out otherwise: they matter.
grep -v '^time ' "$REC" >"$WORK/no_time"
replay_in "$WORK/r3" "$WORK/no_time"
cmp -s "$PLAY/torix.sav" "$WORK/r3/torix.sav" && fail "the replay without the clock gave the same file"
echo "ok: the recorded session replays to the same screen and cube file ($(wc -l <"$REC") lines)"
