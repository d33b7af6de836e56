#!/usr/bin/env bash
# The picture stays 4:3 wherever the window's shape is not, in fullscreen
# under a window manager, on each screen of the table: between black bars
# above and below on a 5:4 screen, left and right (444 x 333) on one much
# wider than 4:3 and lower than the page; a right click through the
# letterbox works the OK button. On the 5:4 screen also: the middle button
# is never a press, and a window resized beyond the screen snaps back to the
# largest 4:3 size that the screen holds, frame included.
#   bash letterbox.sh TORIX_BIN HEADLESS_BIN DATA_DIR
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"
source "$WINDOW_DIR/play.bash"
TORIX="$(realpath "$1")" HEADLESS="$(realpath "$2")" DATA="$(realpath "$3")"

# Taller than the screen: the height would keep its length, but 1360 x 1020
# does not fit, so the window becomes the largest 4:3 that does.
snap_into_screen() {
  wait_size 1152 864
  xdotool windowsize "$WIN" 1100 1020
  for i in $(seq 1 100); do
    window_size "$WIN"
    [ "$WIN_W" -ge 1200 ] && [ "$((WIN_W * 3 / 4))" -le "$WIN_H" ] &&
      [ "$(((WIN_W * 3 + 2) / 4))" -ge "$WIN_H" ] && break
    sleep 0.05
  done
  [ "$WIN_W" -ge 1270 ] && [ "$WIN_W" -le 1280 ] && [ "$WIN_H" -le 1024 ] ||
    fail "a window resized beyond the screen is $WIN_W x $WIN_H"
  page_rect "$WIN_W" "$WIN_H"
  [ "$DST_W x $DST_H" = "$WIN_W x $WIN_H" ] || fail "$WIN_W x $WIN_H is not 4:3"
  xdotool windowmove "$WIN" 0 0  # all of it on the screen, readable
  expect_screen welcome "wrong picture in the snapped window"
}

middle_is_no_press() {
  click_page "$WIN" 324 188 2
  sleep 0.5
  expect_screen welcome "the middle button worked the OK button"
}

# SCREEN  BEFORE_FULLSCREEN  IN_FULLSCREEN
cases=("1280x1024 snap_into_screen middle_is_no_press"
  "1517x333 no_hook no_hook")
for c in "${cases[@]}"; do
  read -r screen before during <<<"$c"
  start_xvfb "${screen}x24"
  start_wm
  rm -rf "$WORK/play" "$WORK/ref" "$XDG_CONFIG_HOME"
  make_play "$DATA"
  welcome_references right
  launch_game "$TORIX"
  "$before"
  xdotool mousemove --window "$WIN" 20 20 key F11
  wait_size "${screen%x*}" "${screen#*x}"
  expect_screen welcome "wrong picture in fullscreen on $screen"
  "$during"
  click_page "$WIN" 324 188 3  # right button
  expect_screen after_ok "a right click through the letterbox missed OK on $screen"
  $XWIN close "$WIN"
  wait_exit 20
  [ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after the close button; stderr: $(cat "$WORK/err")"
  stop_xvfb
done
echo "ok: letterboxed in fullscreen on 5:4 and on 1517 x 333, clicks mapped, snapped into the screen"
