#!/usr/bin/env bash
# Where the X server cannot share the game's memory, the picture still
# reaches it, exactly, in the X requests themselves: a server without the
# MIT-SHM extension, and one that has it but cannot attach the game's
# segment (the game in an IPC namespace of its own, as on another machine):
# there the server's error answer is caught, not taken by Xlib's handler,
# which would end the game. In each case the game opens its window, shows
# the welcome box in it and in fullscreen on the bare 16:9 server, takes
# the click on OK, and ends with exit code 0 at the close button, with no
# shared memory segment mapped.
#   bash no_shared_memory.sh TORIX_BIN HEADLESS_BIN DATA_DIR OUTPUT_CHECK
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"
source "$WINDOW_DIR/play.bash"
TORIX="$(realpath "$1")" HEADLESS="$(realpath "$2")" DATA="$(realpath "$3")"
OUTPUT_CHECK="$(realpath "$4")"

# unshared WHAT XVFB_OPTION... -- GAME...: the case on a fresh X server.
unshared() {
  local what="$1" options=() segments
  shift
  while [ "$1" != -- ]; do options+=("$1"); shift; done
  shift
  if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID"; wait "$XVFB_PID" 2>/dev/null || true; fi
  rm -rf "$WORK/play" "$WORK/ref" "$XDG_CONFIG_HOME"
  start_xvfb 1920x1080x24 -noreset "${options[@]}"
  make_play "$DATA"
  welcome_references
  printf '#!/bin/sh\nexec %s\n' "$*" >"$WORK/game"
  chmod +x "$WORK/game"
  launch_game "$WORK/game"
  expect_exact welcome "$what: the window"
  xdotool key --window "$WIN" F11
  wait_size 1920 1080
  expect_exact welcome "$what: fullscreen"
  click_page "$WIN" 324 188
  expect_exact after_ok "$what: after OK"
  segments=$(grep -c SYSV "/proc/$GAME_PID/maps" || true)
  [ "$segments" = 0 ] || fail "$what: $segments shared memory segments mapped"
  $XWIN close "$WIN"
  wait_exit 20
  [ "$EXIT_CODE" = 0 ] || fail "$what: exit code $EXIT_CODE; stderr: $(cat "$WORK/err")"
}

unshared "no MIT-SHM" -extension MIT-SHM -- "$TORIX"
# An IPC namespace of the game's own: as root unshare --ipc alone (a user
# namespace is refused inside a chroot), else in a user namespace too.
if [ "$(id -u)" = 0 ] && unshare --ipc true 2>/dev/null; then
  apart=(unshare --ipc)
elif unshare --user --ipc --map-current-user true 2>/dev/null; then
  apart=(unshare --user --ipc --map-current-user)
else
  echo "skipped: no IPC namespace of its own for the game here (unshare --ipc as root, unshare --user --ipc)"
  exit 77
fi
unshared "MIT-SHM, the game's segment out of the server's reach" -- "${apart[@]}" "$TORIX"
echo "ok: without shared memory the picture goes in the requests, exact"
