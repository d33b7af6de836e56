#!/usr/bin/env bash
# torix --replay on an installed game: a recording and its FILE.sav replay
# through the installed torix-headless in a scratch folder that goes away;
# the pictures its shot lines take (one after the recorded Quit too) land in
# the folder named (or the current one; made when missing), 640 x 480, never
# over a file there, each whole or not at all; the recording's cube file
# stays as it is; a line that writes elsewhere or a picture not named .png
# stops the replay with exit 2 and nothing written; a recording without its
# FILE.sav is refused. What the launcher says fits each case, and the game's
# farewell is not among it.
#   bash replay_test.sh BUILD_DIR
set -euo pipefail
build=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix="$tmp/pre fix"
cmake --install "$build" --prefix "$prefix" > /dev/null
fail() { echo "FAIL: $*" >&2; exit 1; }
[ -x "$prefix/bin/torix-headless" ] || fail "torix-headless is not installed beside the launcher"
[ -f "$prefix/share/man/man6/torix-headless.6" ] || fail "no man page torix-headless(6)"

# replay DIR ARGS...: the launcher's --replay run in DIR with a TMPDIR of its
# own; sets CODE, OUT (standard output) and ERR (standard error).
replay() {
  local dir=$1; shift
  mkdir -p "$tmp/t"
  CODE=0
  (cd "$dir" && TMPDIR="$tmp/t" "$prefix/bin/torix" --replay "$@" > "$tmp/out" 2> "$tmp/err") || CODE=$?
  OUT=$(cat "$tmp/out") ERR=$(cat "$tmp/err")
  [ -z "$(ls -A "$tmp/t")" ] || fail "the scratch folder was left: $(ls -A "$tmp/t")"
}
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $3 * 256 + $4 "x" $7 * 256 + $8}'; }

mkdir -p "$tmp/mail" "$tmp/pics" "$tmp/here"
rec="$tmp/mail/bug.txt"
cp "$prefix/share/games/torix/torix.sav" "$rec.sav"
cp "$rec.sav" "$tmp/sav.before"
{
  echo "# A TORIX session"
  printf '%s\n' "press 324 188" release "shot welcome.png" "press 90 150" "move 135 150" release \
    "shot drag.png" "shot mine.png" "press 564 91" release "press 272 188" release "wait 1" "shot end.png"
} > "$rec"
printf 'mine' > "$tmp/pics/mine.png"

# Into the folder named: three pictures, 640 x 480, the one after the Quit
# the last screen (the cube as dragged), mine.png not written over; the
# replay ends with Quit, nothing on standard output.
replay "$tmp/here" "$rec" "$tmp/pics"
[ "$CODE" = 0 ] || fail "exit $CODE: $ERR"
[ -z "$OUT" ] || fail "standard output: $OUT"
for p in welcome drag end; do
  [ -f "$tmp/pics/$p.png" ] || fail "no picture $p.png: $ERR"
  [ "$(png_size "$tmp/pics/$p.png")" = 640x480 ] || fail "$p.png is $(png_size "$tmp/pics/$p.png")"
done
cmp -s "$tmp/pics/welcome.png" "$tmp/pics/drag.png" && fail "the drag changed nothing in the pictures"
cmp -s "$tmp/pics/drag.png" "$tmp/pics/end.png" || fail "the picture after the Quit is not the last screen"
grep -qxF "torix: 3 picture(s) in $tmp/pics, 640 x 480 as the player saw them" <<< "$ERR" || fail "the count: $ERR"
[ "$(cat "$tmp/pics/mine.png")" = mine ] || fail "a file in the folder was written over"
grep -qF "$tmp/pics/mine.png is there already" <<< "$ERR" || fail "nothing said of mine.png: $ERR"
grep -qF "the replay ended with Quit" <<< "$ERR" || fail "the end is not told: $ERR"
cmp -s "$tmp/sav.before" "$rec.sav" || fail "the recording's cube file changed"
[ -z "$(ls -A "$tmp/here")" ] || fail "the current folder got files: $(ls -A "$tmp/here")"

# Again into the same folder: every picture is there already, and that is
# all that is said of them.
replay "$tmp/here" "$rec" "$tmp/pics/"
[ "$CODE" = 0 ] || fail "again: exit $CODE: $ERR"
[ "$(grep -c "is there already: that picture was not written over" <<< "$ERR")" = 4 ] || fail "again: $ERR"
grep -q "picture(s)\|no pictures\|//" <<< "$ERR" && fail "again: $ERR"

# A folder that is not there is made (the slash at its end is no part of
# the names said).
replay "$tmp/here" "$rec" "$tmp/new/sub/"
[ "$CODE" = 0 ] && [ -f "$tmp/new/sub/end.png" ] || fail "a new folder: exit $CODE: $ERR"
grep -qxF "torix: 4 picture(s) in $tmp/new/sub, 640 x 480 as the player saw them" <<< "$ERR" || fail "a new folder: $ERR"

# A recording without shot lines gets the hint; one whose game stops says
# what the game said, and that the pictures were never reached.
grep -v '^shot' "$rec" > "$tmp/mail/plain.txt"
cp "$rec.sav" "$tmp/mail/plain.txt.sav"
replay "$tmp/here" "$tmp/mail/plain.txt" "$tmp/pics"
[ "$CODE" = 0 ] && grep -qF "no pictures: add lines 'shot NAME.png' to $tmp/mail/plain.txt" <<< "$ERR" ||
  fail "no shot lines: exit $CODE: $ERR"
{ echo "fail open EACCES 9"; cat "$rec"; } > "$tmp/mail/stops.txt"
cp "$rec.sav" "$tmp/mail/stops.txt.sav"
replay "$tmp/here" "$tmp/mail/stops.txt" "$tmp/pics"
[ "$CODE" = 1 ] && [ -z "$OUT" ] || fail "the game stops: exit $CODE, standard output $OUT"
grep -qxF "torix: the game stopped in the replay (exit 1), saying: Can't open file TORIX.SAV" <<< "$ERR" &&
  grep -qxF "torix: no pictures: the game stopped before the lines 'shot NAME.png'" <<< "$ERR" ||
  fail "the game stops: $ERR"

# Pictures that cannot be copied (a full disk, a read-only folder, each
# mounted privately): exit 4, which copy failed and why, and nothing left
# in the folder.
mounts=(unshare -m)
[ "$(id -u)" = 0 ] || mounts=(unshare -Urm)
mkdir -p "$tmp/full" "$tmp/ro"
if "${mounts[@]}" true 2> /dev/null; then
  for dest in "full:size=8k:No space left on device" "ro:ro:Read-only file system"; do
    IFS=: read -r name options reason <<< "$dest"
    CODE=0
    "${mounts[@]}" bash -c 'mount -t tmpfs -o "$1" tmpfs "$2" && cd "$3" && TMPDIR="$4" "$5" --replay "$6" "$2" 2> "$7"
      c=$?; ls -A "$2" > "$8"; exit $c' sh "$options" "$tmp/$name" "$tmp/here" "$tmp/t" "$prefix/bin/torix" "$rec" \
      "$tmp/err" "$tmp/left" || CODE=$?
    ERR=$(cat "$tmp/err")
    [ "$CODE" = 4 ] || fail "$name: exit $CODE: $ERR"
    grep -qxF "torix: the picture welcome.png could not be copied to $tmp/$name/welcome.png: $reason" <<< "$ERR" ||
      fail "$name: $ERR"
    grep -q "picture(s)\|no pictures" <<< "$ERR" && fail "$name: $ERR"
    [ ! -s "$tmp/left" ] || fail "$name: left in the folder: $(cat "$tmp/left")"
  done
else
  echo "replay: no private mounts here (unshare), so no full or read-only folder"
fi

# Without a folder: the current one. A recording cut short: exit 3.
head -4 "$rec" > "$tmp/mail/short.txt"
cp "$rec.sav" "$tmp/mail/short.txt.sav"
replay "$tmp/here" ../mail/short.txt
[ "$CODE" = 3 ] || fail "a short recording: exit $CODE: $ERR"
[ "$(ls -A "$tmp/here")" = welcome.png ] || fail "the current folder holds: $(ls -A "$tmp/here")"

# Lines that write elsewhere: exit 2, nothing written anywhere.
for line in "shot ../x.png" "shot $tmp/here/abs.png" "state sub/x.json" "shot x.txt"; do
  printf '%s\n' "press 324 188" release "$line" "shot after.png" > "$tmp/mail/evil.txt"
  cp "$rec.sav" "$tmp/mail/evil.txt.sav"
  before=$(cd "$tmp" && find . | sort)
  replay "$tmp/here" "$tmp/mail/evil.txt" "$tmp/pics"
  [ "$CODE" = 2 ] || fail "$line: exit $CODE: $ERR"
  grep -qE "only into the current folder|picture is named NAME.png" <<< "$ERR" || fail "$line: $ERR"
  grep -q "no pictures" <<< "$ERR" && fail "$line: $ERR"
  [ "$(cd "$tmp" && find . | sort)" = "$before" ] || fail "$line: files changed"
done

# A recording without its cube file, or none at all.
rm "$tmp/mail/evil.txt.sav"
for r in "$tmp/mail/evil.txt" "$tmp/mail/none.txt"; do
  replay "$tmp/here" "$r"
  [ "$CODE" = 1 ] || fail "$r: exit $CODE"
  [ "$(wc -l <<< "$ERR")" = 1 ] && grep -q "^torix: no .*$r" <<< "$ERR" || fail "$r: $ERR"
done
replay "$tmp/here"
[ "$CODE" = 2 ] && grep -qF "usage: torix --replay FILE [FOLDER]" <<< "$ERR" || fail "no file: $CODE $ERR"
echo "replay: all checks passed"
