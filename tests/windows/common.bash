# Shared by the Windows tests: the window tests' virtual X server and page
# mapping (tests/window/common.bash), and Wine in a prefix of its own in the
# scratch folder. Source it with the test's arguments:
#   WIN_BUILD HEADLESS_BIN DATA_DIR OUTPUT_CHECK
# Exits 77 (skipped) without Wine or without the Windows build.
source "$(dirname "${BASH_SOURCE[0]}")/../window/common.bash"
WIN_BUILD="$(realpath -m "$1")" HEADLESS="$(realpath "$2")" DATA="$(realpath "$3")"
OUTPUT_CHECK="$(realpath "$4")"
EXE="$WIN_BUILD/torix.exe"

skip() {
  echo "SKIP: $*"
  exit 77
}
command -v wine >/dev/null || skip "wine is not installed (scripts/setup.sh windows)"
[ -f "$EXE" ] || skip "no $EXE (the Windows build needs x86_64-w64-mingw32-g++-posix and TORIX_WINDOWS=ON)"

WINE_UP=""
cleanup_wine() {
  # The game first, then the prefix's server and every program in it.
  if [ -n "$WINE_UP" ]; then wineserver -k 2>/dev/null || true; fi
  cleanup
}
trap cleanup_wine EXIT

# start_wine: a new prefix, made before anything is timed. Its first start
# (wineboot) takes its time, on a loaded machine many seconds: Wine makes
# the prefix itself, and every program of that start is waited for to its
# end (wineserver -w). A server is then kept running for the rest of the
# test, so that the game's starts find it.
start_wine() {
  export WINEPREFIX="$WORK/wine" WINEARCH=win64 WINEDEBUG=-all
  # No downloads of Mono or Gecko are offered; the game needs neither.
  export WINEDLLOVERRIDES="mscoree,mshtml="
  export TZ=UTC
  WINE_UP=1
  wineboot -i >"$WORK/wineboot.log" 2>&1 || fail "wineboot failed: $(tail -5 "$WORK/wineboot.log")"
  wineserver -w
  # A test that is killed leaves no server behind for longer than a minute.
  wineserver -p60
  wine cmd /c exit >/dev/null 2>&1 || fail "wine cannot run a program in the new prefix"
}

# appdata [VARIABLE]: the Unix path of the prefix's %APPDATA% (or of
# another folder variable, LOCALAPPDATA), as Wine's own programs see it.
appdata() {
  local name="${1:-APPDATA}" win
  win=$(wine cmd /c echo "%$name%" 2>/dev/null | tr -d '\r\n')
  [ -n "$win" ] && winepath -u "$win" 2>/dev/null | sed 's:/*$::' || fail "no %$name% in the prefix"
}

# hold_cube_file: a second Windows program (hold_lock.exe) holds
# $PLAY/torix.sav with an exclusive lock until let_go_of_cube_file.
hold_cube_file() {
  [ -f "$WIN_BUILD/hold_lock.exe" ] || skip "no $WIN_BUILD/hold_lock.exe"
  mkfifo "$WORK/hold"
  (cd "$PLAY" && exec wine "$WIN_BUILD/hold_lock.exe" torix.sav <"$WORK/hold" >"$WORK/held" 2>&1) &
  HOLD_PID=$!
  exec 9>"$WORK/hold"
  local i
  for i in $(seq 1 1200); do
    grep -q locked "$WORK/held" 2>/dev/null && break
    kill -0 "$HOLD_PID" 2>/dev/null || fail "hold_lock ended: $(cat "$WORK/held")"
    sleep 0.05
  done
  grep -q locked "$WORK/held" || fail "hold_lock did not take the lock within 60 s"
}
let_go_of_cube_file() {
  exec 9>&-
  wait "$HOLD_PID" || fail "hold_lock failed: $(cat "$WORK/held")"
  rm -f "$WORK/hold"
}

# launch_exe: the game under Wine in $PLAY, as launch_game does for the Linux
# window (GAME_PID, WIN, STARTUP_MS; standard output in $WORK/out), with a
# generous wait: the first window of a prefix also starts Wine's desktop.
launch_exe() {
  default_size
  page_rect "$DEF_W" "$DEF_H"
  to_window 240 150
  rm -f "$WORK/ready" "$WORK/rc"
  (cd "${1:-$PLAY}" && exec $XWIN launch TORIX "$WX" "$WY" FFFF55 120 "$WORK/ready" "$WORK/rc" \
    wine "$EXE" >"$WORK/out" 2>"$WORK/err") &
  LAUNCHER_PID=$!
  wait_ready 130
}

# shows NAME WHAT: the window's client area is what the shared scaler makes
# of the headless page $WORK/NAME.scr; up to 20 s (Wine draws as the game
# gives it time).
shows() { expect_exact "$1" "$2" 20; }

# headless_run DIR SCRIPT: torix-headless in DIR on the script's lines.
headless_run() {
  (cd "$1" && printf '%s\n' "${@:2}" | "$HEADLESS" >"$WORK/headless.out" 2>&1) ||
    fail "torix-headless did not finish: $(tail -5 "$WORK/headless.out")"
}

# Page pixel of text cell (col, row), as the game's buttons are placed.
cell() { echo "$((8 * ($1 - 1) + 4)) $((14 * ($2 - 1) + 7))"; }

# run_unit_exe NAME WHAT [BLOCKS]: the GoogleTest program NAME.exe of the
# Windows build under Wine in a new prefix without a display, with a limit
# of BLOCKS KB on the size of the files it writes when given. Wine's
# server sets a file's length, so it runs under the limit too, started
# again once the prefix is made; a write past the limit fails, as on a
# full disk, instead of ending the program. Its output on failure.
run_unit_exe() {
  [ -f "$WIN_BUILD/$1.exe" ] || skip "no $WIN_BUILD/$1.exe"
  unset DISPLAY
  start_wine
  (if [ -n "${3:-}" ]; then
     ulimit -f "$3"
     trap '' XFSZ
     wineserver -k && wineserver -w
     wineserver -p60
   fi
   exec wine "$WIN_BUILD/$1.exe" --gtest_color=no) >"$WORK/unit.out" 2>&1 || {
    cat "$WORK/unit.out"
    fail "$2 failed under Wine"
  }
  grep -E '^\[  PASSED  \]' "$WORK/unit.out" || fail "no result from $1.exe: $(tail -5 "$WORK/unit.out")"
}
