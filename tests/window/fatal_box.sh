#!/usr/bin/env bash
# A fatal stop after the window has opened (here: no picture file) prints its
# message and, when standard output is no terminal (the game was started
# from a desktop menu), shows it in a message box too, with what standard
# error says to do, until the player closes it; then the exit code is 1.
# TORIX_NO_MESSAGE_BOX=1 (as every other window test sets) and a terminal on
# standard output show no box. The box's text is read by the library that
# TORIX_BOX_PROBE names (tests/window/probe/box_text.cpp), preloaded.
# The game may be its X server's only client (started by xinit, say): such a
# server resets when its last client leaves, which cuts a connection that
# comes just then. Here the server ends at that moment (-terminate), so the
# box shows only if the game keeps its own connection until the box has one.
#   bash fatal_box.sh TORIX_BIN HEADLESS_BIN DATA_DIR
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"
TORIX="$(realpath "$1")" DATA="$(realpath "$3")"
[ -f "${TORIX_BOX_PROBE:-}" ] || fail "TORIX_BOX_PROBE names no library"

start_xvfb 1280x1024x24 -terminate
make_play "$DATA"
rm "$PLAY/torix.pcy"
MESSAGE="Can't open file TORIX.PCY"

# run_game [ENV...]: the game in the background, standard output to a file.
run_game() {
  rm -f "$WORK/out" "$WORK/rc"
  (
    code=0
    cd "$PLAY" && env "$@" "$TORIX" >"$WORK/out" 2>"$WORK/err" </dev/null || code=$?
    echo "$code" >"$WORK/rc"
  ) &
  LAUNCHER_PID=$!
}
# wait_file FILE SECONDS: until FILE has content.
wait_file() {
  local i
  for i in $(seq 1 $(($2 * 20))); do
    [ -s "$1" ] && return 0
    sleep 0.05
  done
  return 1
}

unset TORIX_NO_MESSAGE_BOX
# (The sanitizers' runtime need not come first in a game that preloads.)
run_game LD_PRELOAD="$TORIX_BOX_PROBE" TORIX_BOX_TEXT="$WORK/box" \
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
# The probe writes the box's text when the game asks for the box, after the
# whole message is on standard output. Until then no client of the test is
# connected to the server.
wait_file "$WORK/box" 20 || fail "no message box asked for; stderr: $(cat "$WORK/err")"
printf '%s\n\a' "$MESSAGE" | cmp -s - "$WORK/out" || fail "standard output: $(od -c "$WORK/out" | head -3)"
# (The game's own window has the same name, and is gone by now.)
BOX=$($XWIN find TORIX 10 DIALOG) ||
  fail "no message box (SDL draws it in X core fonts: xfonts-base); stderr: $(cat "$WORK/err")"
sleep 0.5
[ -s "$WORK/rc" ] && fail "the game ended before the box was closed"
window_size "$BOX"
[ "$WIN_W" -gt 100 ] && [ "$WIN_H" -gt 30 ] || fail "message box of $WIN_W x $WIN_H"
$XWIN close "$BOX"
wait_file "$WORK/rc" 10 || fail "the game did not end when its box was closed"
[ "$(cat "$WORK/rc")" = 1 ] || fail "exit code $(cat "$WORK/rc") after the box"
wait "$LAUNCHER_PID" || true
# That server has ended with its last client; the rest needs one that stays.
kill "$XVFB_PID" 2>/dev/null || true
wait "$XVFB_PID" 2>/dev/null || true
start_xvfb 1280x1024x24
unset TORIX_NO_MESSAGE_BOX
# The box: the message, a blank line, and the hint of standard error as a
# sentence, in lines of at most 72 characters (or of one longer word).
HINT=$(sed -n 's/^torix: //p' "$WORK/err")
[ -n "$HINT" ] || fail "no hint on standard error: $(cat "$WORK/err")"
[ "$(grep -c '^--$' "$WORK/box")" = 1 ] || fail "not one message box: $(cat "$WORK/box")"
[ "$(sed -n 1p "$WORK/box")" = "$MESSAGE" ] && [ -z "$(sed -n 2p "$WORK/box")" ] ||
  fail "the box is not the message, a blank line and what to do: $(cat "$WORK/box")"
BOX_HINT=$(sed -n '3,/^--$/p' "$WORK/box" | sed '$d' | paste -sd ' ')
[ "$BOX_HINT" = "${HINT^}." ] || fail "the box's hint: '$BOX_HINT', not '${HINT^}.'"
! sed '$d' "$WORK/box" | grep -E '^.{73,}$' | grep -q ' ' ||
  fail "a line of the box longer than 72: $(cat "$WORK/box")"
case "$HINT" in
  "cannot read torix.pcy in $PLAY: No such file or directory; "*launcher*) ;;
  *) fail "the hint does not name the file, the folder and the way to start: $HINT" ;;
esac

# No box when it is switched off.
run_game TORIX_NO_MESSAGE_BOX=1
wait_file "$WORK/rc" 20 || fail "the game waited although TORIX_NO_MESSAGE_BOX is set"
[ "$(cat "$WORK/rc")" = 1 ] || fail "exit code $(cat "$WORK/rc") without a box"
wait "$LAUNCHER_PID" || true

# No box when standard output is a terminal, which shows the message.
if command -v script >/dev/null; then
  code=0
  (cd "$PLAY" && timeout 20 script -qec "$TORIX" /dev/null >"$WORK/tty" 2>&1 </dev/null) || code=$?
  [ "$code" = 1 ] || fail "exit code $code on a terminal (124: it waited in a box)"
  grep -q "$MESSAGE" "$WORK/tty" || fail "no message on the terminal: $(od -c "$WORK/tty" | head -3)"
fi
echo "ok: the fatal stop's message in a box that waits, none when switched off or on a terminal"
