#!/usr/bin/env bash
# The display goes away under the running game (the X server ends, as at a
# logout): the game ends at once with a failure exit code instead of
# waiting for a display that will never answer, and the cube file keeps
# its header (no Quit was confirmed).
#   bash display_lost.sh TORIX_BIN HEADLESS_BIN DATA_DIR
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"
TORIX="$(realpath "$1")" DATA="$(realpath "$3")"

start_xvfb 1280x1024x24
make_play "$DATA"
touch -d '2001-02-03 04:05:06' "$PLAY/torix.sav"
launch_game "$TORIX"
click_page "$WIN" 324 188
sleep 0.3

kill "$XVFB_PID"
wait "$XVFB_PID" 2>/dev/null || true
XVFB_PID=""
wait_exit 10
[ "$EXIT_CODE" != 0 ] || fail "exit code 0 without a display"
[ "$(stat -c %Y "$PLAY/torix.sav")" -lt "$(date -d '2001-02-04' +%s)" ] ||
  fail "the settings header was written without a Quit"
echo "ok: the game ended with $EXIT_CODE when the display went away"
