#!/usr/bin/env bash
# Where torix.exe plays, under Wine. Started in a folder that holds the
# three data files, it plays there and makes nothing in %APPDATA%. Started
# anywhere else, it plays in %APPDATA%\TORIX, made on the first start from
# the files beside torix.exe; on later starts the font and the picture are
# brought up to date and the player's cube file is kept. Without the files
# anywhere, the fatal stop's message and what to do come in a message box.
# The window's close button ends each game as a confirmed Quit.
#   bash folders.sh WIN_BUILD HEADLESS_BIN DATA_DIR OUTPUT_CHECK
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"

start_xvfb 1280x1024x24
start_wine
make_play "$DATA"
APP="$WORK/app" ELSEWHERE="$WORK/elsewhere"
mkdir "$APP" "$ELSEWHERE"
cp "$EXE" "$DATA/torix.fnt" "$DATA/torix.pcy" "$DATA/torix.sav" "$APP/"
EXE="$APP/torix.exe"
ROAMING="$(appdata)"
OURS="$ROAMING/TORIX"

# play_and_close DIR: a game started in DIR, ended by the close button.
play_and_close() {
  launch_exe "$1"
  $XWIN close "$WIN"
  wait_exit 30
  [ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after closing the window; stderr: $(cat "$WORK/err")"
  printf 'So long...\n\r' | cmp -s - "$WORK/out" || fail "standard output: $(od -c "$WORK/out" | head -3)"
}
# An old date on a cube file shows whether the game wrote its header there.
written() { [ "$(stat -c %Y "$1")" -gt "$(date -d '2001-02-04' +%s)" ]; }

# Portable: the folder it is started in holds all three files.
touch -d '2001-02-03' "$PLAY/torix.sav" "$APP/torix.sav"
play_and_close "$PLAY"
written "$PLAY/torix.sav" || fail "the game started in its folder did not play there"
[ ! -e "$OURS" ] || fail "a portable game made $OURS"

# Elsewhere: %APPDATA%\TORIX made from the files beside torix.exe.
[ -d "$ROAMING" ] || fail "the prefix has no $ROAMING"
play_and_close "$ELSEWHERE"
for f in torix.fnt torix.pcy torix.sav; do
  [ -f "$OURS/$f" ] || fail "no $f in %APPDATA%\\TORIX"
  [ ! -e "$ELSEWHERE/$f" ] || fail "$f was made in the folder the game was started in"
done
cmp -s "$DATA/torix.fnt" "$OURS/torix.fnt" && cmp -s "$DATA/torix.pcy" "$OURS/torix.pcy" ||
  fail "the font or the picture in %APPDATA%\\TORIX is not the one beside torix.exe"
written "$OURS/torix.sav" || fail "the game did not write its header into %APPDATA%\\TORIX\\torix.sav"
cmp -s "$DATA/torix.sav" "$APP/torix.sav" || fail "the cube file beside torix.exe was written"

# A later start: the player's cube file (one with a saved cube, made by the
# headless game) kept, a damaged picture replaced.
mkdir "$WORK/ref" && cp "$DATA"/torix.* "$WORK/ref/"
headless_run "$WORK/ref" "press 295 181" release "press $(cell 71 5)" release \
  "press $(cell 71 7)" release "press $(cell 34 14)" release "wait 1"
cp "$WORK/ref/torix.sav" "$OURS/torix.sav"
[ "$(stat -c %s "$OURS/torix.sav")" -gt 8 ] || fail "reference: the headless Save saved nothing"
head -c 100 "$DATA/torix.pcy" >"$OURS/torix.pcy"
play_and_close "$ELSEWHERE"
cmp -s "$DATA/torix.pcy" "$OURS/torix.pcy" || fail "the picture in %APPDATA%\\TORIX was not brought up to date"
cmp "$WORK/ref/torix.sav" "$OURS/torix.sav" || fail "the player's cube file was replaced"

# No data files anywhere: the fatal stop in a message box, and its hint.
rm -rf "$OURS" "$APP/torix.fnt" "$APP/torix.pcy" "$APP/torix.sav"
unset TORIX_NO_MESSAGE_BOX
rm -f "$WORK/rc"
(cd "$ELSEWHERE" && wine "$EXE" >"$WORK/out" 2>"$WORK/err"; echo $? >"$WORK/rc") &
LAUNCHER_PID=$!
# The box: a window named TORIX, smaller than the game's, once the game's
# own window has gone; the game waits in it, its message on standard output
# and the hint on standard error. (Under Wine in Xvfb the box takes no click
# or key from xdotool, so it is left open; the prefix's end closes it.)
box=""
for i in $(seq 1 1200); do
  for w in $(xdotool search --onlyvisible --name '^TORIX$' 2>/dev/null); do
    read -r BOX_W BOX_H _ _ < <($XWIN geometry "$w" 2>/dev/null) || continue
    [ "$BOX_W" -lt 640 ] && box=$w
  done
  [ -n "$box" ] && break
  [ -s "$WORK/rc" ] && fail "the game ended ($(cat "$WORK/rc")) without a message box"
  sleep 0.05
done
[ -n "$box" ] || fail "no message box after the fatal stop; stderr: $(cat "$WORK/err")"
sleep 1
[ ! -s "$WORK/rc" ] || fail "the game ended before its message box was answered"
grep -q "Can't open file TORIX.SAV" "$WORK/out" || fail "the fatal stop's message is not on standard output"
grep -q "the game needs torix.sav, torix.fnt and torix.pcy in its folder: unzip all the files of the download into one folder" "$WORK/err" ||
  fail "no hint on standard error: $(cat "$WORK/err")"
echo "ok: portable folder, %APPDATA%\\TORIX made and kept, fatal stop in a message box"
