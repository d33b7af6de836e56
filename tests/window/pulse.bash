# A private PulseAudio for the tone tests: its own runtime folder and
# socket, no D-Bus, no cookie, one null sink "beep" at the game's rate, and
# a recording of the sink's monitor. Source it after common.bash, which
# gives WORK and fail; skip() exits 77 where no sound server can be had.

skip() {
  echo "SKIP: $*"
  exit 77
}

PA_PID=""
Rec_PID=""
# stop_sound: the recording and the server ended (for the test's EXIT trap).
stop_sound() {
  if [ -n "$Rec_PID" ]; then kill "$Rec_PID" 2>/dev/null || true; wait "$Rec_PID" 2>/dev/null || true; fi
  if [ -n "$PA_PID" ]; then kill "$PA_PID" 2>/dev/null || true; wait "$PA_PID" 2>/dev/null || true; fi
  Rec_PID="" PA_PID=""
}

# start_pulse: the server, answering; exports PULSE_SERVER.
start_pulse() {
  local tool i
  for tool in pulseaudio parec pactl; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (pulseaudio, pulseaudio-utils)"
  done
  PA="$WORK/pa"
  mkdir -p "$PA"
  cat >"$PA/default.pa" <<PA_EOF
load-module module-native-protocol-unix auth-anonymous=1 socket=$PA/native
load-module module-null-sink sink_name=beep rate=44100 channels=1
set-default-sink beep
PA_EOF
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
}

# record_monitor FILE: everything the sink plays from now on, into FILE;
# returns once the recording runs. Sets Rec_PID.
record_monitor() {
  local i
  parec --device=beep.monitor --format=s16le --rate=44100 --channels=1 --raw \
    --latency-msec=20 >"$1" 2>"$PA/parec.log" &
  Rec_PID=$!
  for i in $(seq 1 200); do
    [ -s "$1" ] && break
    sleep 0.05
  done
  [ -s "$1" ] || fail "the monitor records nothing: $(cat "$PA/parec.log")"
}

# The streams playing into the sink now.
streams() { pactl list short sink-inputs | wc -l; }
# wait_streams N SECONDS: until the sink has N streams playing into it.
wait_streams() {
  local i
  for i in $(seq 1 $(($2 * 20))); do
    [ "$(streams)" = "$1" ] && return 0
    sleep 0.05
  done
  return 1
}

# muted_beep WHAT LAUNCH...: a game started by LAUNCH (launch_game BIN,
# launch_exe) with the beep muted: Undo's beep opens no stream; closed, the
# game ends with exit code 0.
muted_beep() {
  local what="$1"
  shift
  "$@"
  click_page "$WIN" 324 188  # OK of the welcome box
  click_page "$WIN" 476 91   # Undo, with an empty journal: the beep
  ! wait_streams 1 2 || fail "$what: the beep opened a stream"
  $XWIN close "$WIN"
  wait_exit 30
  [ "$EXIT_CODE" = 0 ] || fail "$what: exit code $EXIT_CODE; stderr: $(cat "$WORK/err")"
}
