#!/usr/bin/env bash
# The beep through a real sound server: a private PulseAudio with a null
# sink, the game on SDL's pulseaudio driver, the sink's monitor recorded.
# Three beeps (Undo with nothing to undo): the first right after start, the
# second while the device is still open, the third after it has closed
# again. Each must sound: a 300 Hz square wave of 25 ms, not broken up; the
# tone is counted in the device's samples, so 2 ms either side is plenty.
# Between beeps the game keeps no stream open. A game before it with
# TORIX_MUTE=1 opens no stream and adds no sound. Exit 77 where no sound
# server can be started.
#   bash tone_pulse.sh TORIX_BIN HEADLESS_BIN DATA_DIR
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"
TORIX="$(realpath "$1")" DATA="$(realpath "$3")"

source "$WINDOW_DIR/pulse.bash"
start_pulse
KEEPER_PID=""
trap 'if [ -n "$KEEPER_PID" ]; then kill "$KEEPER_PID" 2>/dev/null || true; wait "$KEEPER_PID" 2>/dev/null || true; fi; stop_sound; cleanup' EXIT

record_monitor "$WORK/monitor.raw"
# Silence played into the sink all along keeps it running, as another
# program's sound would: then the game's own stream changes no state of the
# sink, and SDL's watch for new devices gets no news from the server, news
# that it would read late on a busy machine, in the game's quiet time.
pacat --playback --raw --format=s16le --rate=44100 --channels=1 </dev/zero 2>"$PA/keeper.log" &
KEEPER_PID=$!
KEEPER=""
for i in $(seq 1 200); do
  KEEPER=$(pactl list short sink-inputs | awk 'NR == 1 {print $1}')
  [ -n "$KEEPER" ] && break
  sleep 0.05
done
[ -n "$KEEPER" ] || fail "the silence plays into no stream: $(cat "$PA/keeper.log")"
# The game's streams: all but that one.
streams() { pactl list short sink-inputs | awk -v k="$KEEPER" '$1 != k' | wc -l; }

start_xvfb 1280x1024x24
make_play "$DATA"
export SDL_AUDIODRIVER=pulseaudio
# Muted first (TORIX_MUTE=1): Undo's beep opens no stream, and the
# recording below holds only the three beeps of the game after it.
TORIX_MUTE=1 muted_beep "TORIX_MUTE=1" launch_game "$TORIX"

launch_game "$TORIX"
[ "$(streams)" = 0 ] || fail "a stream is open before any beep"
click_page "$WIN" 324 188  # OK of the welcome box: no sound

click_page "$WIN" 476 91  # beep 1: the device is opened for it
wait_streams 1 10 || fail "the first beep opened no stream"
sleep 0.3
click_page "$WIN" 476 91  # beep 2: the device is still open
# Closed a second after the last beep: no stream while the game is quiet.
wait_streams 0 10 || fail "the stream stays open while the game is quiet"
sleep 0.5
click_page "$WIN" 476 91  # beep 3: opened again
wait_streams 1 10 || fail "the third beep opened no stream"
wait_streams 0 10 || fail "the stream stays open after the third beep"
# Quiet again: no thread of the game wakes up, audio's included.
switches() { cat /proc/"$GAME_PID"/task/*/status | awk '/ctxt_switches/ {n += $2} END {print n}'; }
sleep 0.3
s0=$(switches)
sleep 2
s1=$(switches)
echo "wake-ups in 2 s of quiet after the beeps: $((s1 - s0))"
[ $((s1 - s0)) = 0 ] || fail "the quiet game woke up $((s1 - s0)) times in 2 s"
sleep 0.3  # the monitor's own latency
$XWIN close "$WIN"
wait_exit 20
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE; stdout: $(cat "$WORK/out"); stderr: $(cat "$WORK/err")"
kill "$Rec_PID"
wait "$Rec_PID" 2>/dev/null || true
Rec_PID=""

python3 "$WINDOW_DIR/beeps.py" "$WORK/monitor.raw" 3 || fail "the beeps did not all sound as they should"
echo "ok: three beeps of 300 Hz and 25 ms through the sound server"
