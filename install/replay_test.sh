#!/usr/bin/env bash
# torix --replay on an installed game: a recording and its FILE.sav replay
# through the installed torix-headless in a scratch folder that goes away;
# the pictures its shot lines take land in the folder named (or the current
# one), 640 x 480, never over a file there; the recording's cube file stays
# as it is; a line that writes elsewhere stops the replay with exit 2 and
# nothing written; a recording without its FILE.sav is refused.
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
    "shot drag.png" "shot mine.png" "press 564 91" release "press 272 188" release "wait 1"
} > "$rec"
printf 'mine' > "$tmp/pics/mine.png"

# Into the folder named: two pictures, 640 x 480, the third not written over;
# the replay ends with Quit and its farewell.
replay "$tmp/here" "$rec" "$tmp/pics"
[ "$CODE" = 0 ] || fail "exit $CODE: $ERR"
[ "$OUT" = "So long..."$'\n\r' ] || [ "$OUT" = "So long..."$'\n' ] || fail "standard output: $OUT"
for p in welcome drag; do
  [ -f "$tmp/pics/$p.png" ] || fail "no picture $p.png: $ERR"
  [ "$(png_size "$tmp/pics/$p.png")" = 640x480 ] || fail "$p.png is $(png_size "$tmp/pics/$p.png")"
done
cmp -s "$tmp/pics/welcome.png" "$tmp/pics/drag.png" && fail "the drag changed nothing in the pictures"
[ "$(cat "$tmp/pics/mine.png")" = mine ] || fail "a file in the folder was written over"
grep -qF "$tmp/pics/mine.png is there already" <<< "$ERR" || fail "nothing said of mine.png: $ERR"
grep -qF "the replay ended with Quit" <<< "$ERR" || fail "the end is not told: $ERR"
cmp -s "$tmp/sav.before" "$rec.sav" || fail "the recording's cube file changed"
[ -z "$(ls -A "$tmp/here")" ] || fail "the current folder got files: $(ls -A "$tmp/here")"

# Without a folder: the current one. A recording cut short: exit 3.
head -4 "$rec" > "$tmp/mail/short.txt"
cp "$rec.sav" "$tmp/mail/short.txt.sav"
replay "$tmp/here" ../mail/short.txt
[ "$CODE" = 3 ] || fail "a short recording: exit $CODE: $ERR"
[ "$(ls -A "$tmp/here")" = welcome.png ] || fail "the current folder holds: $(ls -A "$tmp/here")"

# Lines that write elsewhere: exit 2, nothing written anywhere.
for line in "shot ../x.png" "shot $tmp/here/abs.png" "state sub/x.json"; do
  printf '%s\n' "press 324 188" release "$line" "shot after.png" > "$tmp/mail/evil.txt"
  cp "$rec.sav" "$tmp/mail/evil.txt.sav"
  before=$(cd "$tmp" && find . | sort)
  replay "$tmp/here" "$tmp/mail/evil.txt" "$tmp/pics"
  [ "$CODE" = 2 ] || fail "$line: exit $CODE: $ERR"
  grep -qF "only into the current folder" <<< "$ERR" || fail "$line: $ERR"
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
