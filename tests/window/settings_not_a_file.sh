#!/usr/bin/env bash
# The window-settings file ($XDG_CONFIG_HOME/torix/window) that is no
# regular file: a named pipe (which an open would wait on until someone
# writes to it), a folder, a link to a device. The game passes it over with
# one line on standard error, opens its default window at once, and leaves
# the thing there as it was when the close button ends the game.
#   bash settings_not_a_file.sh TORIX_BIN HEADLESS_BIN DATA_DIR
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"
TORIX="$(realpath "$1")" DATA="$(realpath "$3")"

start_xvfb 1280x1024x24
make_play "$DATA"
settings="$XDG_CONFIG_HOME/torix/window"

for kind in "a named pipe" "a folder" "a device"; do
  rm -rf "$XDG_CONFIG_HOME"
  mkdir -p "$XDG_CONFIG_HOME/torix"
  case $kind in
    "a named pipe") mkfifo "$settings" ;;
    "a folder") mkdir "$settings" ;;
    "a device") ln -s /dev/zero "$settings" ;;
  esac
  before=$(stat -L -c %F "$settings")
  launch_game "$TORIX"
  window_size "$WIN"
  [ "$WIN_W x $WIN_H" = "$DEF_W x $DEF_H" ] || fail "$kind: the window is $WIN_W x $WIN_H, not the default"
  $XWIN close "$WIN"
  wait_exit 20
  [ "$EXIT_CODE" = 0 ] || fail "$kind: exit code $EXIT_CODE; stderr: $(cat "$WORK/err")"
  # (A sanitizer's summary may follow on standard error: it is not the game's.)
  [ "$(grep -c '^torix: ' "$WORK/err")" = 1 ] &&
    grep -qxF "torix: the window settings file $settings is $kind; passed over" "$WORK/err" ||
    fail "$kind: stderr: $(cat "$WORK/err")"
  [ "$(stat -L -c %F "$settings")" = "$before" ] || fail "$kind: it became $(stat -L -c %F "$settings")"
done
echo "ok: window settings that are no regular file are passed over with one line"
