#!/usr/bin/env bash
# A compositor without a seat (Weston's headless backend has no input
# devices), where SDL 2.26's Wayland driver would crash: the game does not
# take it. With an X server as well it plays through X11; with none it ends
# with its message for a missing screen, exit 1, and no signal.
#   bash no_seat.sh TORIX_BIN HEADLESS_BIN DATA_DIR OUTPUT_CHECK
source "$(dirname "${BASH_SOURCE[0]}")/../window/common.bash"
source "$(dirname "${BASH_SOURCE[0]}")/weston.bash"
TORIX="$(realpath "$1")" DATA="$(realpath "$3")"
need_weston
start_xvfb 1280x1024x24
make_play "$DATA"
start_weston headless 1 640 480

# Both: the window comes up on the X server.
launch_game "$TORIX"
$XWIN close "$WIN"
wait_exit 20
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE through X11; stderr: $(cat "$WORK/err")"

# The compositor alone.
code=0
(cd "$PLAY" && exec env -u DISPLAY -u SDL_VIDEODRIVER "$TORIX" >"$WORK/out" 2>"$WORK/err" </dev/null) ||
  code=$?
[ "$code" = 1 ] || fail "exit code $code on a compositor without a seat; stderr: $(cat "$WORK/err")"
printf 'TORIX reqires an EGA-Colormonitor\n\a' | cmp -s - "$WORK/out" ||
  fail "standard output: $(od -c "$WORK/out" | head -3)"
echo "ok: no Wayland without a seat: X11 where it is there, else the message"
