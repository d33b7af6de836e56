#!/usr/bin/env bash
# The words of torix.exe under Wine when something is wrong at the start:
# the line on standard error says what failed, from the operation that
# failed, and no line is empty of its reason.
#  - the cube file locked by another program: a read that gave up, and no
#    word of settings not saved;
#  - a fatal stop that no failed operation explains (the heap refuses the
#    picture's buffer): its message alone, no bare "torix:" line;
#  - %APPDATA%\TORIX a file: the reason at the start, and the hint says why
#    the game looked in the current folder;
#  - random bytes as the picture in a portable folder: a warning.
#   bash fatal_hints.sh WIN_BUILD HEADLESS_BIN DATA_DIR OUTPUT_CHECK
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"
[ -f "$WIN_BUILD/hold_lock.exe" ] || skip "no $WIN_BUILD/hold_lock.exe"
[ -f "$WIN_BUILD/torix_no_memory.exe" ] || skip "no $WIN_BUILD/torix_no_memory.exe"

start_xvfb 1280x1024x24
start_wine
make_play "$DATA"
export TORIX_NO_MESSAGE_BOX=1

# run_stop DIR EXE WHAT: the game started in DIR ends in a fatal stop
# (exit code 1) within 60 s; standard output in $WORK/out, error in $WORK/err.
run_stop() {
  local rc=0
  (cd "$1" && exec timeout 60 wine "$2" >"$WORK/out" 2>"$WORK/err") || rc=$?
  [ "$rc" = 1 ] || fail "$3: exit code $rc; stderr: $(cat "$WORK/err")"
}
# hints: the game's own lines on standard error.
hints() { tr -d '\r' <"$WORK/err" | grep '^torix:' || true; }

# The cube file locked by another program while the game starts.
hold_cube_file
run_stop "$PLAY" "$EXE" "a locked cube file"
let_go_of_cube_file
grep -q "Can't open file TORIX.SAV" "$WORK/out" || fail "locked: standard output: $(cat "$WORK/out")"
hints | grep -q '^torix: cannot read torix.sav in .*: another program has kept it locked for 10 s$' ||
  fail "locked: the hint does not say the read gave up on the lock: $(hints)"
! hints | grep -q 'written\|saved' || fail "locked: the hint speaks of writing: $(hints)"

# A fatal stop that no file operation explains.
run_stop "$PLAY" "$WIN_BUILD/torix_no_memory.exe" "a heap that refuses the picture's buffer"
grep -q "Out of memory." "$WORK/out" || fail "no memory: standard output: $(cat "$WORK/out")"
[ -z "$(hints)" ] || fail "no memory: lines on standard error: $(hints | od -c | head -3)"

# %APPDATA%\TORIX is a file, and the current folder has no data files.
ROAMING="$(appdata)"
echo "not a folder" >"$ROAMING/TORIX"
mkdir "$WORK/elsewhere"
run_stop "$WORK/elsewhere" "$EXE" "%APPDATA%\\TORIX a file"
rm "$ROAMING/TORIX"
first=$(hints | head -1)
[[ "$first" == 'torix: '*'\TORIX is a file, not a folder; playing in the current folder' ]] ||
  fail "APPDATA: the first line gives no reason: $first"
hints | grep -q '^torix: cannot read torix.sav in .*elsewhere: .*; the game needs torix.sav, torix.fnt and torix.pcy in its folder: .*(it plays in the current folder: .*\\TORIX is a file, not a folder)$' ||
  fail "APPDATA: the hint does not say why the current folder: $(hints)"

# Random bytes as the picture of a portable folder: a warning, and the game
# goes on until its window is closed.
python3 -c 'import random, sys; random.seed(7); sys.stdout.buffer.write(bytes(random.randrange(256) for _ in range(10088)))' \
  >"$PLAY/torix.pcy"
launch_exe
$XWIN close "$WIN"
wait_exit 30
[ "$EXIT_CODE" = 0 ] || fail "random picture: exit code $EXIT_CODE; stderr: $(cat "$WORK/err")"
hints | grep -q '^torix: warning: .*torix.pcy is damaged: its runs cover [0-9]* of the screen.s 224000 pixels' ||
  fail "random picture: no warning: $(hints)"
echo "ok: a locked cube file, no memory, %APPDATA%\\TORIX a file and a damaged picture each say what is wrong"
