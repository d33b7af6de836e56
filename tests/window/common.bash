# Shared by the window tests and the idle benchmark: a private virtual X
# server, a play directory, and the mapping of page pixels into the window.
# Source it; it sets `set -euo pipefail` and a cleanup trap.
set -euo pipefail

WINDOW_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
XWIN="python3 $WINDOW_DIR/xwin.py"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/torix-window.XXXXXX")"
# The window each game leaves is remembered here, not in the player's own
# settings, and no test starts with another's.
export XDG_CONFIG_HOME="$WORK/config"
XVFB_PID=""
WM_PID=""
GAME_PID=""
LAUNCHER_PID=""

cleanup() {
  if [ -n "$GAME_PID" ] && kill -0 "$GAME_PID" 2>/dev/null; then kill "$GAME_PID" 2>/dev/null || true; fi
  if [ -n "$LAUNCHER_PID" ]; then wait "$LAUNCHER_PID" 2>/dev/null || true; fi
  if [ -n "$WM_PID" ]; then kill "$WM_PID" 2>/dev/null || true; wait "$WM_PID" 2>/dev/null || true; fi
  if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null || true; wait "$XVFB_PID" 2>/dev/null || true; fi
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# start_xvfb [WxHxD [OPTION...]]: a virtual X server, on the lowest free
# display number or, with TORIX_TEST_DISPLAYS=FIRST-LAST, on a free one of
# that range (taken ones are passed over; with all taken it waits for one,
# up to DISPLAY_WAIT seconds, 60 unless set). Without options it keeps going
# as it is when its last client leaves (-noreset), as a desktop's server
# does, whose session keeps clients: a reset would cut the connection of a
# test's next client.
start_xvfb() {
  local screen="${1:-1280x1024x24}"
  shift || true
  local options=("$@")
  [ "${#options[@]}" -gt 0 ] || options=(-noreset)
  SCREEN_W=${screen%%x*}
  SCREEN_H=${screen#*x}
  SCREEN_H=${SCREEN_H%%x*}
  local tool
  for tool in Xvfb xdotool python3; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/setup.sh)"
  done
  local range="${TORIX_TEST_DISPLAYS:-}" n
  if [ -z "$range" ]; then
    try_xvfb "" "$screen" "${options[@]}" || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
  else
    [[ "$range" =~ ^([0-9]+)-([0-9]+)$ ]] && [ "${BASH_REMATCH[1]}" -le "${BASH_REMATCH[2]}" ] ||
      fail "TORIX_TEST_DISPLAYS=$range is not FIRST-LAST (display numbers)"
    local first=${BASH_REMATCH[1]} last=${BASH_REMATCH[2]} until=$((SECONDS + ${DISPLAY_WAIT:-60}))
    while :; do
      for n in $(seq "$first" "$last"); do
        try_xvfb "$n" "$screen" "${options[@]}" && break 2
      done
      [ "$SECONDS" -lt "$until" ] ||
        fail "no free display in TORIX_TEST_DISPLAYS=$range; Xvfb :$last said: $(tail -3 "$WORK/xvfb.log")"
      sleep 0.5
    done
  fi
  export DISPLAY=":$DISPLAY_NUMBER"
  unset WAYLAND_DISPLAY SDL_VIDEODRIVER SDL_RENDER_DRIVER TORIX_TRACE
  # A fatal stop never waits in a message box for a click that no test gives.
  export TORIX_NO_MESSAGE_BOX=1
  sanitizer_quiet
}

# try_xvfb NUMBER WxHxD OPTION...: Xvfb on display NUMBER ("": the lowest
# free one), false where it ends before it is ready (the display taken).
# Sets XVFB_PID and DISPLAY_NUMBER.
try_xvfb() {
  local n="$1" screen="$2" i
  shift 2
  : >"$WORK/display"
  Xvfb ${n:+":$n"} -displayfd 3 -screen 0 "$screen" -nolisten tcp "$@" 3>"$WORK/display" >"$WORK/xvfb.log" 2>&1 &
  XVFB_PID=$!
  for i in $(seq 1 200); do
    [ -s "$WORK/display" ] && break
    if ! kill -0 "$XVFB_PID" 2>/dev/null; then
      wait "$XVFB_PID" 2>/dev/null || true
      XVFB_PID=""
      return 1
    fi
    sleep 0.05
  done
  [ -s "$WORK/display" ] || fail "Xvfb gave no display number"
  DISPLAY_NUMBER=$(tr -d '[:space:]' <"$WORK/display")
}

# expect_exact NAME WHAT [SECONDS]: the window shows, byte for byte, what the
# shared scaler makes of the reference screen NAME ($WORK/NAME.scr) at the
# window's size, centred on black ($OUTPUT_CHECK --exact on a grab of the
# window); waits up to SECONDS (default 10) for it.
expect_exact() {
  local i
  for i in $(seq 1 $(( ${3:-10} * 5 ))); do
    $XWIN grab "$WIN" "$WORK/shot.ppm" 2>/dev/null &&
      "$OUTPUT_CHECK" --exact "$WORK/$1.scr" "$WORK/shot.ppm" >"$WORK/check.out" 2>&1 && return 0
    sleep 0.2
  done
  fail "$2: $(cat "$WORK/check.out")"
}

# stop_xvfb: the window manager and the virtual X server ended, for a test
# that goes on with another screen.
stop_xvfb() {
  if [ -n "$WM_PID" ]; then kill "$WM_PID" 2>/dev/null || true; wait "$WM_PID" 2>/dev/null || true; fi
  if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null || true; wait "$XVFB_PID" 2>/dev/null || true; fi
  WM_PID="" XVFB_PID=""
}

# start_wm: a small window manager on the virtual X server, for fullscreen,
# minimising and a resize answered as a desktop answers it.
start_wm() {
  command -v evilwm >/dev/null || fail "evilwm is not installed (scripts/setup.sh)"
  evilwm -fn fixed >"$WORK/wm.log" 2>&1 &
  WM_PID=$!
  $XWIN wm-ready 10 || fail "the window manager did not start: $(cat "$WORK/wm.log")"
}

# Under the sanitizers: leaks of the system's D-Bus, X, GL and sound
# libraries are not the game's to answer for; the game's own still count.
sanitizer_quiet() {
  local lib
  for lib in libdbus-1.so libX11.so libxcb libGLX libGL.so swrast_dri libLLVM libasound libpulse; do
    echo "leak:$lib"
  done >"$WORK/lsan.supp"
  export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$WORK/lsan.supp"
}

# make_play DATA_DIR: a fresh play directory with the three data files.
make_play() {
  PLAY="$WORK/play"
  mkdir -p "$PLAY"
  cp "$1/torix.fnt" "$1/torix.pcy" "$1/torix.sav" "$PLAY/"
}

# wait_saved BEFORE: waits up to 5 s for $PLAY/torix.sav to differ from the
# copy BEFORE, and fails if it does not. A click made while the game is in
# Save's file operations counts no press, and Save's screen is often the one
# before it: the next click waits for this.
wait_saved() {
  local i
  for i in $(seq 1 100); do
    cmp -s "$PLAY/torix.sav" "$1" || return 0
    sleep 0.05
  done
  fail "Save did not write the cube file"
}

# welcome_references [right]: the headless game's screens of the welcome
# box (welcome.scr) and after a click on its OK button (after_ok.scr), with
# the left or the right button, drawn in a copy of $PLAY.
welcome_references() {
  mkdir -p "$WORK/ref"
  cp "$PLAY"/* "$WORK/ref/"
  (cd "$WORK/ref" && printf 'screen %s\npress 324 188 %s\nrelease\nscreen %s\n' \
    "$WORK/welcome.scr" "${1:-}" "$WORK/after_ok.scr" | "$HEADLESS" >/dev/null 2>&1) || true
  [ -s "$WORK/welcome.scr" ] && [ -s "$WORK/after_ok.scr" ] || fail "no reference screens from $HEADLESS"
}

# The window shows the 640 x 350 page at 4:3, centred in a window of W x H:
# page_rect W H sets DST_X DST_Y DST_W DST_H.
page_rect() {
  local w=$1 h=$2
  DST_W=$w
  DST_H=$(((w * 3 + 2) / 4))
  if [ "$DST_H" -gt "$h" ]; then
    DST_H=$h
    DST_W=$(((h * 4 + 1) / 3))
  fi
  DST_X=$(((w - DST_W) / 2))
  DST_Y=$(((h - DST_H) / 2))
}

# to_window PX PY: the window coordinates of the page pixel's centre, for the
# window size of the last page_rect; sets WX WY.
to_window() {
  WX=$((DST_X + ((2 * $1 + 1) * DST_W) / 1280))
  WY=$((DST_Y + ((2 * $2 + 1) * DST_H) / 700))
}

# window_size WIN: sets WIN_W WIN_H.
window_size() {
  read -r WIN_W WIN_H _ _ < <($XWIN geometry "$1")
}

# click_page WIN PX PY [BUTTON]: a click on the page pixel.
click_page() {
  window_size "$1"
  page_rect "$WIN_W" "$WIN_H"
  to_window "$2" "$3"
  xdotool mousemove --window "$1" "$WX" "$WY" click "${4:-1}"
}

# default_size: the window size the game should choose on this screen with
# nothing remembered: the largest 4:3 size in steps of 32 x 24 within 90 %
# of it (no panels under Xvfb), at least 640 x 480; sets DEF_W DEF_H.
default_size() {
  local n=$((SCREEN_W * 9 / 10 / 32)) nh=$((SCREEN_H * 9 / 10 / 24))
  [ "$nh" -lt "$n" ] && n=$nh
  [ "$n" -lt 20 ] && n=20
  DEF_W=$((32 * n))
  DEF_H=$((24 * n))
}

# launch_game TORIX_BIN: starts the game in $PLAY and waits for the welcome
# box (the yellow of page pixel (240, 150)) in a window of the default size.
# Sets GAME_PID, WIN and STARTUP_MS; standard output goes to $WORK/out,
# the exit code to $WORK/rc once the game has ended.
launch_game() {
  default_size
  page_rect "$DEF_W" "$DEF_H"
  to_window 240 150
  rm -f "$WORK/ready" "$WORK/rc"
  (cd "$PLAY" && exec $XWIN launch TORIX "$WX" "$WY" FFFF55 30 "$WORK/ready" "$WORK/rc" "$1" \
    >"$WORK/out" 2>"$WORK/err") &
  LAUNCHER_PID=$!
  wait_ready 35
}

# wait_ready SECONDS: waits for the launcher's ready file (the welcome box
# seen) while the launcher lives; sets GAME_PID, WIN and STARTUP_MS.
wait_ready() {
  local i
  for i in $(seq 1 $(($1 * 20))); do
    [ -s "$WORK/ready" ] && break
    kill -0 "$LAUNCHER_PID" 2>/dev/null || break
    sleep 0.05
  done
  [ -s "$WORK/ready" ] || fail "no welcome box in a window; stderr: $(cat "$WORK/err")"
  read -r GAME_PID WIN STARTUP_MS <"$WORK/ready"
}

# wait_exit SECONDS: waits for the game to end; sets EXIT_CODE.
wait_exit() {
  local i
  for i in $(seq 1 $(($1 * 20))); do
    [ -s "$WORK/rc" ] && break
    sleep 0.05
  done
  [ -s "$WORK/rc" ] || fail "the game did not end within $1 s"
  wait "$LAUNCHER_PID" 2>/dev/null || true
  EXIT_CODE=$(cat "$WORK/rc")
}

# expect_quit_end WHAT SAV BEFORE: after wait_exit, the game ended as a
# confirmed Quit (WHAT: how it was asked for) ends it: exit code 0,
# "So long..." on standard output, the cube file SAV as BEFORE but for the
# header's values, and the header written back (SAV newer than the old date
# that the test gave it, 2001-02-03).
expect_quit_end() {
  [ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after $1; stderr: $(cat "$WORK/err")"
  printf 'So long...\n\r' | cmp -s - "$WORK/out" || fail "standard output: $(od -c "$WORK/out" | head -3)"
  cmp -s "$3" "$2" || fail "the cube file changed beyond the header's values"
  [ "$(stat -c %Y "$2")" -gt "$(date -d '2001-02-04' +%s)" ] ||
    fail "the settings header was not written back into $2"
}
