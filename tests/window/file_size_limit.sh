#!/usr/bin/env bash
# A Save past the player's file-size limit (ulimit -f) shows the error box
# instead of ending the game with SIGXFSZ: the 3 x 3 x 3 slot of the 8-byte
# cube file lies beyond a limit of 4,096 bytes. The box is the headless
# game's for a write fault ("Can't open file TORIX.SAV"); after its OK the
# game goes on, Quit ends it with exit code 0, and the file is as it was.
#   bash file_size_limit.sh TORIX_BIN HEADLESS_BIN DATA_DIR
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"
TORIX="$(realpath "$1")" HEADLESS="$(realpath "$2")" DATA="$(realpath "$3")"

start_xvfb 1280x1024x24
make_play "$DATA"
cp "$PLAY/torix.sav" "$WORK/sav.before"

# Save is the panel's cell (71, 5), the box's OK cell (40, 14).
SAVE="564 63" BOX_OK="316 189"
mkdir "$WORK/ref"
cp "$PLAY"/* "$WORK/ref/"
(cd "$WORK/ref" && printf '%s\n' "press 324 188" release "screen $WORK/after_ok.scr" \
  "fail write EIO" "press $SAVE" release "screen $WORK/box.scr" | "$HEADLESS" >/dev/null 2>&1) || true
for s in after_ok box; do [ -s "$WORK/$s.scr" ] || fail "no reference screen $s"; done
cmp -s "$WORK/after_ok.scr" "$WORK/box.scr" && fail "the reference Save showed no box"

launch_game "$TORIX"
click_page "$WIN" 324 188
$XWIN match "$WIN" "$WORK/after_ok.scr" 20 || fail "the welcome box did not go"
python3 -c 'import resource, sys
soft, hard = resource.prlimit(int(sys.argv[1]), resource.RLIMIT_FSIZE)
resource.prlimit(int(sys.argv[1]), resource.RLIMIT_FSIZE, (4096, hard))' "$GAME_PID" ||
  fail "cannot limit the game's file size"
click_page "$WIN" $SAVE
$XWIN match "$WIN" "$WORK/box.scr" 20 || fail "no error box after the Save; stderr: $(cat "$WORK/err")"
click_page "$WIN" $BOX_OK
$XWIN match "$WIN" "$WORK/after_ok.scr" 20 || fail "the box did not go"

$XWIN close "$WIN"
wait_exit 20
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after the close button; stderr: $(cat "$WORK/err")"
cmp -s "$PLAY/torix.sav" "$WORK/sav.before" || fail "the cube file changed"
echo "ok: a Save past the file-size limit shows its box and the game goes on"
