#!/usr/bin/env bash
# The desktop game survives the X server's BadWindow answer to a message sent
# to a window it has just destroyed (SDL's wakeup over its second display
# connection can arrive after the destroy); every other X error still ends
# the process as Xlib's handler does. Without the rule, the race made a
# confirmed Quit end with exit code 1 now and then.
#   bash closed_window_errors.sh PROBE_BIN
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"
PROBE="$(realpath "$1")"
start_xvfb 640x480x24

run() {  # run MODE: sets RC, OUT (standard output) and ERR (standard error)
  set +e
  OUT="$("$PROBE" "$1" 2>"$WORK/err")"
  RC=$?
  set -e
  ERR="$(cat "$WORK/err")"
}

run bare
[ "$RC" = 1 ] && [[ "$ERR" == *BadWindow* ]] ||
  fail "without the rule the message to a gone window should end the probe (exit $RC): $ERR"
run gone
[ "$RC" = 0 ] && [ "$OUT" = alive ] || fail "BadWindow for a message to a gone window ended the process (exit $RC): $OUT $ERR"
run other
[ "$RC" = 1 ] && [[ "$ERR" == *BadWindow* ]] && [[ "$ERR" == *X_MapWindow* ]] ||
  fail "another X error was not reported as Xlib reports it (exit $RC): $ERR"
echo "ok: a message to a gone window is ignored, other X errors still end the process"
