#!/usr/bin/env bash
# Standard output and standard error may be pipes whose reader has gone
# (torix 2>fifo, the reader closed): what the game writes there is lost, and
# nothing else. A short font's warning at the start, the audio library's
# complaint at the first beep and the farewell at Quit do not end the game,
# and the exit codes stay the game's own.
#   bash closed_pipes.sh TORIX_BIN HEADLESS_BIN DATA_DIR
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"
source "$(dirname "${BASH_SOURCE[0]}")/play.bash"
TORIX="$(realpath "$1")" DATA="$(realpath "$3")"

# Descriptor 5: a pipe with no reader. The reader opened first only lets
# the writer's open return; it is closed before anything is written.
mkfifo "$WORK/gone"
exec 4<>"$WORK/gone"
exec 5>"$WORK/gone"
exec 4<&-

# Without a display, and with a font one byte short (a warning on standard
# error at the start): the display check's exit code 1, whichever of the
# two goes nowhere.
make_play "$DATA"
head -c -1 "$DATA/torix.fnt" >"$PLAY/torix.fnt"
sanitizer_quiet
for gone in stderr stdout; do
  code=0
  if [ $gone = stderr ]; then
    (cd "$PLAY" && exec env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$TORIX" \
      >"$WORK/out" 2>&5 </dev/null) || code=$?
    printf 'TORIX reqires an EGA-Colormonitor\n\a' | cmp -s - "$WORK/out" \
      || fail "standard output: $(od -c "$WORK/out" | head -3)"
  else
    (cd "$PLAY" && exec env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$TORIX" \
      >&5 2>"$WORK/err" </dev/null) || code=$?
    grep -q 'torix.fnt' "$WORK/err" || fail "no warning for the short font: $(cat "$WORK/err")"
  fi
  [ "$code" = 1 ] || fail "exit code $code without a display, $gone a pipe with no reader"
done

# A game in a window with both going nowhere: the first beep (Undo with
# nothing to undo) makes the audio library complain about the device
# named, a drag turns a ring, and Quit ends with exit 0 and the header
# written back, the farewell lost.
start_xvfb 1280x1024x24
rm -rf "$PLAY"
make_play "$DATA"
touch -d '2001-02-03 04:05:06' "$PLAY/torix.sav"
export SDL_AUDIODRIVER=alsa AUDIODEV=torix-no-such-device
default_size
page_rect "$DEF_W" "$DEF_H"
to_window 240 150
(cd "$PLAY" && exec $XWIN launch TORIX "$WX" "$WY" FFFF55 30 "$WORK/ready" "$WORK/rc" "$TORIX" \
  >&5 2>&5) &
LAUNCHER_PID=$!
for i in $(seq 1 700); do
  [ -s "$WORK/ready" ] && break
  kill -0 "$LAUNCHER_PID" 2>/dev/null || break
  sleep 0.05
done
[ -s "$WORK/ready" ] || fail "no welcome box in a window"
read -r GAME_PID WIN STARTUP_MS <"$WORK/ready"
click_at $OK_EDGE
sleep 0.3
click_at $UNDO
sleep 0.5
kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended at the first beep: exit $(cat "$WORK/rc" 2>/dev/null)"
xdotool mousemove --window "$WIN" $(window_at $SQ_A) mousedown 1
xdotool mousemove --window "$WIN" $(window_at $SQ_B) mouseup 1
sleep 0.3
kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended during play: exit $(cat "$WORK/rc" 2>/dev/null)"
click_at $QUIT
sleep 0.3
click_at $QUIT_OK
wait_exit 20
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after Quit"
[ "$(stat -c %Y "$PLAY/torix.sav")" -gt "$(date -d '2001-02-04' +%s)" ] ||
  fail "the settings header was not written back"

echo "ok: standard output and error going nowhere lose their text, nothing more"
