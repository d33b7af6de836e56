#!/usr/bin/env bash
# Another program destroys the game's window (xdotool windowclose, which is
# XDestroyWindow, not a window manager's close request): the game ends as at
# its close button, a confirmed Quit (exit 0, "So long...", the settings
# header and the window's size written), with one line on standard error
# that says what happened, and never an X error. Through the framebuffer
# and through an OpenGL renderer, under a window manager, and with the
# window unmapped first, when only the server's DestroyNotify tells. The
# close button, as a check, says nothing of a destroyed window.
#   bash destroyed_window.sh TORIX_BIN HEADLESS_BIN DATA_DIR
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"
TORIX="$(realpath "$1")" DATA="$(realpath "$3")"
LINE="torix: another program destroyed the window; quitting as at its close"

start_xvfb 1280x1024x24

# round NAME HOW [RENDER_DRIVER]: a fresh game (through SDL's renderer of
# that name, if given) whose welcome box is clicked away, then its window
# ended by HOW (destroy, unmap-destroy or close).
round() {
  local name=$1 how=$2
  if [ -n "${3:-}" ]; then export SDL_RENDER_DRIVER=$3; else unset SDL_RENDER_DRIVER; fi
  rm -rf "$WORK/play"
  make_play "$DATA"
  touch -d '2001-02-03 04:05:06' "$PLAY/torix.sav"
  cp "$PLAY/torix.sav" "$WORK/sav.before"
  export XDG_CONFIG_HOME="$WORK/config-$name"
  launch_game "$TORIX"
  click_page "$WIN" 324 188
  sleep 0.3
  kill -0 "$GAME_PID" 2>/dev/null || fail "$name: the game ended on the OK click"
  case $how in
    destroy) xdotool windowclose "$WIN" ;;
    unmap-destroy)
      xdotool windowunmap "$WIN"
      sleep 0.3
      kill -0 "$GAME_PID" 2>/dev/null || fail "$name: the game ended when its window was unmapped"
      xdotool windowclose "$WIN"
      ;;
    close) $XWIN close "$WIN" ;;
  esac
  wait_exit 10
  expect_quit_end "$name" "$PLAY/torix.sav" "$WORK/sav.before"
  [ -s "$XDG_CONFIG_HOME/torix/window" ] || fail "$name: the window's size was not kept"
  if [ "$how" = close ]; then
    ! grep -q destroyed "$WORK/err" || fail "$name: the close was told as a destroy: $(cat "$WORK/err")"
  else
    [ "$(grep -cxF "$LINE" "$WORK/err")" = 1 ] || fail "$name: standard error: $(cat "$WORK/err")"
    ! grep -q "X Error" "$WORK/err" || fail "$name: an X error: $(cat "$WORK/err")"
  fi
  echo "ok: $name"
}

round framebuffer destroy
round renderer destroy opengl
round unmapped unmap-destroy
round close-button close
start_wm
round window-manager destroy
round window-manager-close close
echo "ok: a window destroyed by another program quits as its close does"
