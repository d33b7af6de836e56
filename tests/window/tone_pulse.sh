#!/usr/bin/env bash
# The beep through a real sound server: a private PulseAudio with a null
# sink, the game on SDL's pulseaudio driver, the sink's monitor recorded.
# Three beeps (Undo with nothing to undo): the first right after start, the
# second while the device is still open, the third after it has closed
# again. Each must sound: a 300 Hz square wave of 25 ms, not broken up; the
# tone is counted in the device's samples, so 2 ms either side is plenty.
# Between beeps the game keeps no stream open. Exit 77 where no sound
# server can be started.
#   bash tone_pulse.sh TORIX_BIN HEADLESS_BIN DATA_DIR
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"
TORIX="$(realpath "$1")" DATA="$(realpath "$3")"

skip() {
  echo "SKIP: $*"
  exit 77
}
for tool in pulseaudio parec pactl; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (pulseaudio, pulseaudio-utils)"
done

# The sound server, private to this test: its own runtime folder and socket,
# no D-Bus, no cookie, one null sink at the game's rate.
PA="$WORK/pa"
mkdir -p "$PA"
cat >"$PA/default.pa" <<EOF
load-module module-native-protocol-unix auth-anonymous=1 socket=$PA/native
load-module module-null-sink sink_name=beep rate=44100 channels=1
set-default-sink beep
EOF
PA_PID=""
Rec_PID=""
stop_sound() {
  if [ -n "$Rec_PID" ]; then kill "$Rec_PID" 2>/dev/null || true; wait "$Rec_PID" 2>/dev/null || true; fi
  if [ -n "$PA_PID" ]; then kill "$PA_PID" 2>/dev/null || true; wait "$PA_PID" 2>/dev/null || true; fi
  cleanup
}
trap stop_sound EXIT
(export HOME="$PA" XDG_RUNTIME_DIR="$PA" PULSE_RUNTIME_PATH="$PA/run" PULSE_STATE_PATH="$PA/state"
 exec pulseaudio -n -F "$PA/default.pa" --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
   --disable-shm=yes --log-target=stderr) >"$PA/log" 2>&1 &
PA_PID=$!
export PULSE_SERVER="unix:$PA/native"
for i in $(seq 1 200); do
  pactl info >/dev/null 2>&1 && break
  kill -0 "$PA_PID" 2>/dev/null || skip "no sound server could be started: $(tail -3 "$PA/log")"
  sleep 0.05
done
pactl info >/dev/null 2>&1 || skip "the sound server did not answer: $(tail -3 "$PA/log")"

streams() { pactl list short sink-inputs | wc -l; }

# The monitor: everything the sink plays, from before the game starts.
parec --device=beep.monitor --format=s16le --rate=44100 --channels=1 --raw \
  --latency-msec=20 >"$WORK/monitor.raw" 2>"$PA/parec.log" &
Rec_PID=$!
for i in $(seq 1 200); do
  [ -s "$WORK/monitor.raw" ] && break
  sleep 0.05
done
[ -s "$WORK/monitor.raw" ] || fail "the monitor records nothing: $(cat "$PA/parec.log")"

start_xvfb 1280x1024x24
make_play "$DATA"
export SDL_AUDIODRIVER=pulseaudio
launch_game "$TORIX"
[ "$(streams)" = 0 ] || fail "a stream is open before any beep"
click_page "$WIN" 324 188  # OK of the welcome box: no sound

# wait_streams N SECONDS: until the sink has N streams playing into it.
wait_streams() {
  local i
  for i in $(seq 1 $(($2 * 20))); do
    [ "$(streams)" = "$1" ] && return 0
    sleep 0.05
  done
  return 1
}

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

python3 - "$WORK/monitor.raw" <<'EOF' || fail "the beeps did not all sound as they should"
import struct, sys
RATE = 44100
raw = open(sys.argv[1], "rb").read()
s = struct.unpack("<%dh" % (len(raw) // 2), raw[: len(raw) // 2 * 2])
# Runs of sound: samples beyond a small level, joined across gaps shorter
# than 40 ms (a beep that breaks up is one beep with holes, not two).
loud = [i for i, v in enumerate(s) if abs(v) > 200]
beeps = []
for i in loud:
    if beeps and i - beeps[-1][1] < RATE * 40 // 1000:
        beeps[-1][1] = i
    else:
        beeps.append([i, i])
ok = len(beeps) == 3
print("%d beeps in %.1f s recorded" % (len(beeps), len(s) / RATE))
for a, b in beeps:
    tone = s[a:b + 1]
    ms = 1000.0 * len(tone) / RATE
    # The frequency from the median spacing of the sign changes (the first
    # and last half periods may be cut short by the tone's edges).
    flips = [i for i in range(1, len(tone)) if (tone[i] > 0) != (tone[i - 1] > 0)]
    gaps = sorted(y - x for x, y in zip(flips, flips[1:]))
    hz = RATE / 2 / gaps[len(gaps) // 2] if gaps else 0
    # A hole: a run of near silence longer than a quarter of a period.
    quiet, hole = 0, 0
    for v in tone:
        quiet = quiet + 1 if abs(v) <= 200 else 0
        hole = max(hole, quiet)
    print("  at %.3f s: %.1f ms at %.0f Hz, longest hole %.1f ms"
          % (a / RATE, ms, hz, 1000.0 * hole / RATE))
    ok = ok and 23 <= ms <= 27 and 285 <= hz <= 315 and hole < RATE // 300 // 4
sys.exit(0 if ok else 1)
EOF
echo "ok: three beeps of 300 Hz and 25 ms through the sound server"
