#!/usr/bin/env bash
# The beep of torix.exe through waveOut under Wine, into a private
# PulseAudio with a null sink whose monitor is recorded: Undo with nothing
# to undo, three times. Each must sound as on Linux: a 300 Hz square wave
# of 25 ms, not broken up. Between beeps the game keeps no stream open.
# Then muted, by TORIX_MUTE=1 and by the window file's "mute 1" (which the
# game writes back): no stream, and nothing more in the recording.
# Exit 77 where no sound server can be started.
#   bash tone.sh WIN_BUILD HEADLESS_BIN DATA_DIR OUTPUT_CHECK
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"
source "$WINDOW_DIR/pulse.bash"
start_pulse
trap 'stop_sound; cleanup_wine' EXIT
record_monitor "$WORK/monitor.raw"

start_xvfb 1280x1024x24
start_wine
make_play "$DATA"
launch_exe
click_page "$WIN" 324 188  # OK of the welcome box: no sound
sleep 0.5
[ "$(streams)" = 0 ] || fail "a stream is open before any beep"
for beep in 1 2 3; do
  click_page "$WIN" 476 91  # Undo, with an empty journal
  sleep 0.6
  wait_streams 0 10 || fail "the stream stays open after beep $beep"
done
$XWIN close "$WIN"
wait_exit 30
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE; stderr: $(cat "$WORK/err")"

# Muted: no stream, and nothing more in the recording.
TORIX_MUTE=1 muted_beep "TORIX_MUTE=1" launch_exe
settings="$(appdata LOCALAPPDATA)/TORIX/window"
printf 'width %s\r\nheight %s\r\nmute 1\r\n' "$DEF_W" "$DEF_H" >"$settings"
muted_beep "mute 1 in %LOCALAPPDATA%\\TORIX\\window" launch_exe
grep -q '^mute 1' "$settings" || fail "the window file lost its mute line: $(cat "$settings")"
sleep 0.3  # the monitor's own latency
kill "$Rec_PID"
wait "$Rec_PID" 2>/dev/null || true
Rec_PID=""
python3 "$WINDOW_DIR/beeps.py" "$WORK/monitor.raw" 3 || fail "the beeps did not all sound as they should"
echo "ok: three beeps of 300 Hz and 25 ms through waveOut and the sound server; none muted"
