#!/usr/bin/env bash
# The desktop game's peak resident memory (/usr/bin/time -v) with its window
# covering screens of the sizes given (F11 on a bare X server: the window
# covers the output), after the welcome box is answered and a drag has
# turned a ring, and the window closed:
#   bench/memory.sh TORIX_BIN DATA_DIR [WxH ...]   (default 1280x1024 1920x1080 2880x2160 3840x2160)
# One "WxH: N MB" line a size.
source "$(dirname "${BASH_SOURCE[0]}")/../tests/window/common.bash"
[ $# -ge 2 ] || { echo "usage: $0 TORIX_BIN DATA_DIR [WxH ...]" >&2; exit 2; }
TORIX="$(realpath "$1")" DATA="$(realpath "$2")"
shift 2
SIZES=("$@")
[ ${#SIZES[@]} -gt 0 ] || SIZES=(1280x1024 1920x1080 2880x2160 3840x2160)
if [ ${#SIZES[@]} -gt 1 ]; then
  for size in "${SIZES[@]}"; do bash "${BASH_SOURCE[0]}" "$TORIX" "$DATA" "$size"; done
  exit 0
fi
command -v /usr/bin/time >/dev/null || fail "/usr/bin/time is not installed (scripts/setup.sh)"

for size in "${SIZES[@]}"; do
  start_xvfb "${size}x24"
  make_play "$DATA"
  cat >"$WORK/timed" <<EOT
#!/bin/sh
exec /usr/bin/time -v -o "$WORK/time" "$TORIX"
EOT
  chmod +x "$WORK/timed"
  launch_game "$WORK/timed"
  xdotool mousemove --window "$WIN" 20 20 key F11
  for i in $(seq 1 100); do
    window_size "$WIN"
    [ "$WIN_W x $WIN_H" = "$SCREEN_W x $SCREEN_H" ] && break
    sleep 0.05
  done
  [ "$WIN_W x $WIN_H" = "$SCREEN_W x $SCREEN_H" ] || fail "the window is $WIN_W x $WIN_H, not $size"
  sleep 0.3
  click_page "$WIN" 324 188
  window_size "$WIN"; page_rect "$WIN_W" "$WIN_H"
  to_window 90 150; xdotool mousemove --window "$WIN" "$WX" "$WY" mousedown 1
  sleep 0.2
  to_window 135 150; xdotool mousemove --window "$WIN" "$WX" "$WY"
  sleep 0.2
  xdotool mouseup 1
  sleep 0.3
  $XWIN close "$WIN"
  wait_exit 20
  awk -v s="$size" '/Maximum resident set size/ {printf "%s: %.1f MB\n", s, $NF / 1024}' "$WORK/time"
done
