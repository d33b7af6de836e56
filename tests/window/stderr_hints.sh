#!/usr/bin/env bash
# Beside the game's own message on standard output, exactly as it stands, one
# line on standard error says what to do, from what failed: a file missing
# (which, where it was looked for, how to start the game), no display (and
# SDL's reason), a cube file that Quit cannot write (why: no permission,
# another program's lock); a font too short and a picture too short or
# damaged get one warning line and the game goes on with them.
#   bash stderr_hints.sh TORIX_BIN HEADLESS_BIN DATA_DIR
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"
TORIX="$(realpath "$1")" DATA="$(realpath "$3")"
sanitizer_quiet

# run_no_display: the game in $PLAY without a display; $WORK/out, $WORK/hints
# (its own lines on standard error), CODE.
run_no_display() {
  CODE=0
  (cd "$PLAY" && exec env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER TORIX_NO_MESSAGE_BOX=1 \
    "$TORIX" >"$WORK/out" 2>"$WORK/err" </dev/null) || CODE=$?
  grep '^torix: ' "$WORK/err" >"$WORK/hints" || true
}
# expect_out TEXT: standard output is TEXT, a line end and the bell.
expect_out() {
  printf '%s\n\a' "$1" | cmp -s - "$WORK/out" || fail "standard output: $(od -c "$WORK/out" | head -3)"
}
# expect_hints PATTERN...: one line on standard error for each pattern, in order.
expect_hints() {
  [ "$(wc -l <"$WORK/hints")" = $# ] || fail "expected $# lines on standard error: $(cat "$WORK/err")"
  local i=1 p
  for p in "$@"; do
    sed -n "${i}p" "$WORK/hints" | grep -qE "$p" || fail "line $i on standard error: $(sed -n "${i}p" "$WORK/hints")"
    i=$((i + 1))
  done
}

# Each file missing in turn: its name, the folder, the way to start.
for f in torix.sav torix.fnt; do
  rm -rf "$WORK/play"
  make_play "$DATA"
  rm "$PLAY/$f"
  run_no_display
  [ "$CODE" = 1 ] || fail "exit code $CODE without $f"
  expect_out "Can't open file ${f^^}"
  expect_hints "^torix: cannot read $f in $PLAY: No such file or directory; .*launcher torix.*all three"
done

# No display: SDL's reason.
rm -rf "$WORK/play"
make_play "$DATA"
run_no_display
expect_out "TORIX reqires an EGA-Colormonitor"
expect_hints '^torix: no display could be opened \(SDL: x11: .+\); .*DISPLAY'

# A font too short: a warning, and the game goes on to its display check.
head -c 600 "$DATA/torix.fnt" >"$PLAY/torix.fnt"
run_no_display
expect_out "TORIX reqires an EGA-Colormonitor"
expect_hints "^torix: warning: $PLAY/torix.fnt has 600 of the font's 1152 bytes" '^torix: no display'

# A picture too short, and one whose first run is longer than it should be:
# a warning each, and the welcome box still comes in the window.
start_xvfb 1280x1024x24
for damage in short long_run; do
  rm -rf "$WORK/play"
  make_play "$DATA"
  if [ "$damage" = short ]; then
    head -c 5000 "$DATA/torix.pcy" >"$PLAY/torix.pcy"
    want="^torix: warning: $PLAY/torix.pcy has 5000 of the picture's 10088 bytes"
  else
    { printf '\377\377'; tail -c +3 "$DATA/torix.pcy"; } >"$PLAY/torix.pcy"
    want="^torix: warning: $PLAY/torix.pcy is damaged: its runs cover [0-9]+ of the screen's 224000 pixels"
  fi
  launch_game "$TORIX"
  $XWIN close "$WIN"
  wait_exit 20
  [ "$EXIT_CODE" = 0 ] || fail "$damage picture: exit code $EXIT_CODE"
  grep '^torix: ' "$WORK/err" >"$WORK/hints" || true
  expect_hints "$want"
done

# Quit with a cube file the game may not write: its own message, exit 1,
# and standard error says the settings were not saved. Root writes any
# file: then the game runs as nobody.
rm -rf "$WORK/play"
make_play "$DATA"
chmod 444 "$PLAY/torix.sav"
runner="$TORIX"
if [ "$(id -u)" = 0 ]; then
  command -v setpriv >/dev/null || fail "setpriv is not installed (util-linux)"
  chmod 755 "$WORK"
  chmod 777 "$PLAY"
  # A copy nobody can reach, wherever the build folder lies.
  cp "$TORIX" "$WORK/torix"
  chmod 755 "$WORK/torix"
  printf '#!/bin/sh\nexec setpriv --reuid=65534 --regid=65534 --clear-groups "%s"\n' "$WORK/torix" >"$WORK/as_nobody"
  chmod 755 "$WORK/as_nobody"
  runner="$WORK/as_nobody"
fi
launch_game "$runner"
$XWIN close "$WIN"
wait_exit 20
[ "$EXIT_CODE" = 1 ] || fail "exit code $EXIT_CODE after a Quit that cannot write the cube file"
expect_out "Can't open file TORIX.SAV"
grep '^torix: ' "$WORK/err" >"$WORK/hints" || true
expect_hints "^torix: cannot write torix.sav in $PLAY: Permission denied; the settings were not saved\$"

# Quit while another program holds the cube file's lock: the game gives up
# after its wait and says so, exit 1.
rm -rf "$WORK/play"
make_play "$DATA"
launch_game "$TORIX"
python3 -c 'import fcntl, sys, time
f = open(sys.argv[1], "rb")
fcntl.flock(f, fcntl.LOCK_EX)
open(sys.argv[2], "w").write("held")
time.sleep(60)' "$PLAY/torix.sav" "$WORK/held" &
HOLDER=$!
trap 'kill "$HOLDER" 2>/dev/null || true; cleanup' EXIT
for i in $(seq 1 200); do [ -s "$WORK/held" ] && break; sleep 0.05; done
[ -s "$WORK/held" ] || fail "the lock on the cube file was not taken"
$XWIN close "$WIN"
wait_exit 40
kill "$HOLDER" && wait "$HOLDER" 2>/dev/null || true
[ "$EXIT_CODE" = 1 ] || fail "exit code $EXIT_CODE after a Quit with the cube file locked"
expect_out "Can't open file TORIX.SAV"
grep '^torix: ' "$WORK/err" >"$WORK/hints" || true
expect_hints "^torix: cannot write torix.sav in $PLAY: another program has kept it locked for 10 s; the settings were not saved\$"

# The files the build makes draw no warning.
rm -rf "$WORK/play"
make_play "$DATA"
launch_game "$TORIX"
$XWIN close "$WIN"
wait_exit 20
! grep '^torix: ' "$WORK/err" || fail "a warning for sound files"
echo "ok: the hints on standard error, the game's own messages unchanged"
