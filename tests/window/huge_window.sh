#!/usr/bin/env bash
# A window made far larger than any screen (here by the X server itself, as
# a window manager may) costs no more memory than one the size of the screen:
# the game draws only a screen's worth of it, and once the window is back to
# its size it shows the right page. With the window's framebuffer on a
# 3840 x 2160 screen, peak resident memory stays under 24 MB (the picture
# goes through a band of its rows; a framebuffer of the whole window took
# 41 MB); with SDL's software renderer on a 1920 x 1080 screen, under 60 MB
# (no more than fullscreen).
#   bash huge_window.sh TORIX_BIN HEADLESS_BIN DATA_DIR
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"
source "$WINDOW_DIR/play.bash"
TORIX="$(realpath "$1")" HEADLESS="$(realpath "$2")" DATA="$(realpath "$3")"

# Sanitizers bring their own memory and keep freed blocks for a while: there
# only the growth is held to a bound, three times as wide (the fault this
# catches costs 700 MB).
SANITIZED=0 SLACK=1
# (ldd's whole output first: grep -q leaving early would kill ldd with
# SIGPIPE, and pipefail would then read a sanitized build as a plain one.)
LIBS="$(ldd "$TORIX")"
case "$LIBS" in *libasan* | *libubsan*) SANITIZED=1 SLACK=3 ;; esac

peak_kb() { awk '/^VmHWM:/ { print $2 }' "/proc/$GAME_PID/status"; }

# new_screen WxHxD: a fresh X server, play folder and references, and no
# window remembered from the last game.
new_screen() {
  if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID"; wait "$XVFB_PID" 2>/dev/null || true; fi
  start_xvfb "$1"
  rm -rf "$WORK/play" "$WORK/ref" "$XDG_CONFIG_HOME"
  make_play "$DATA"
  welcome_references
  export TORIX_TRACE="$WORK/trace"
}

# huge_window WHAT PEAK_MB GROWTH_MB
huge_window() {
  local what="$1"
  : >"$TORIX_TRACE"
  launch_game "$TORIX"
  wait_size "$DEF_W" "$DEF_H"
  local before presents shown=0 i
  before=$(peak_kb)
  presents=$(grep -c ' present$' "$TORIX_TRACE" || true)
  # 16,000 x 12,000 pixels, 4:3 and so kept, would take 768 MB as a framebuffer.
  xdotool windowsize "$WIN" 16000 12000
  for i in $(seq 1 400); do
    shown=$(grep -c ' present$' "$TORIX_TRACE" || true)
    [ "$shown" -gt "$presents" ] && break
    sleep 0.05
  done
  [ "$shown" -gt "$presents" ] || fail "$what: the huge window was never drawn"
  window_size "$WIN"
  [ "$WIN_W x $WIN_H" = "16000 x 12000" ] || fail "$what: the window is $WIN_W x $WIN_H"
  local after
  after=$(peak_kb)
  xdotool windowsize "$WIN" "$DEF_W" "$DEF_H"
  wait_size "$DEF_W" "$DEF_H"
  expect_screen welcome "$what: wrong picture after the huge window"
  after=$(peak_kb)
  echo "$what: peak resident memory $((before / 1024)) MB before, $((after / 1024)) MB after"
  [ $((after - before)) -le $(($3 * SLACK * 1024)) ] ||
    fail "$what: the huge window took $(((after - before) / 1024)) MB more"
  [ "$SANITIZED" = 1 ] || [ "$after" -lt $(($2 * 1024)) ] ||
    fail "$what: peak resident memory $((after / 1024)) MB"
  $XWIN close "$WIN"
  wait_exit 20
  [ "$EXIT_CODE" = 0 ] || fail "$what: exit code $EXIT_CODE after the close button; stderr: $(cat "$WORK/err")"
}

# The software renderer keeps the page enlarged in a texture as well, as
# large as in fullscreen (about 11 MB at 1920 x 1080).
new_screen 3840x2160x24
huge_window framebuffer 24 8
new_screen 1920x1080x24
SDL_RENDER_DRIVER=software huge_window "software renderer" 60 24
echo "ok: a window larger than the screen costs no more memory than the screen"
