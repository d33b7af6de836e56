#!/usr/bin/env bash
# make play (scripts/play.sh) plays in the player's data folder, the one the
# installed game uses, so that removing the build folder (make clean) never
# takes the saves: the font and the picture come from the build, the cube
# file is put there only when there is none (the one an earlier make play
# kept in build/play, moved once, else the default), XDG_DATA_HOME is
# honoured, and a relative TORIX_RECORD names a file in the folder make
# play was started in. The game is a stand-in that writes down where it
# runs and with which recording.
#   bash play_folder_test.sh SOURCE_DIR DATA_DIR
set -euo pipefail
src=$(realpath "$1") data=$(realpath "$2")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# build: a build folder with the data files and the stand-in game.
build() {
  rm -rf "$tmp/build"
  mkdir -p "$tmp/build/data"
  cp "$data/torix.fnt" "$data/torix.pcy" "$data/torix.sav" "$tmp/build/data/"
  printf '#!/bin/sh\necho "$PWD ${TORIX_RECORD-}" > "%s/ran"\n' "$tmp" > "$tmp/build/torix"
  chmod +x "$tmp/build/torix"
}
# play [ENV...]: make play's script from the source tree; sets ERR.
play() {
  rm -f "$tmp/ran"
  (cd "$src" && env HOME="$tmp/home" XDG_DATA_HOME= "$@" sh scripts/play.sh "$tmp/build" 2> "$tmp/err") \
    || fail "exit $?: $(cat "$tmp/err")"
  ERR=$(cat "$tmp/err")
}
saved=$'\005\000\005\000\005\000\310\000saved'
d="$tmp/home/.local/share/torix"

# An earlier make play's saves in build/play: moved into the data folder,
# where the game runs, once.
build
mkdir -p "$tmp/build/play"
printf '%s' "$saved" > "$tmp/build/play/torix.sav"
play
[ "$(cat "$tmp/ran")" = "$d " ] || fail "the game ran in $(cat "$tmp/ran")"
[ "$(cat "$d/torix.sav")" = "$saved" ] || fail "the saves of build/play were not moved"
[ ! -e "$tmp/build/play/torix.sav" ] || fail "build/play/torix.sav is still there"
grep -qF "$d/torix.sav" <<< "$ERR" || fail "the move is not told: $ERR"
for f in torix.fnt torix.pcy; do cmp -s "$data/$f" "$d/$f" || fail "no $f in the data folder"; done
[ "$(ls -A "$d" | wc -l)" = 3 ] || fail "the data folder holds $(ls -A "$d")"

# The build folder removed, as make clean does, and made again: the saves
# are where they were, with a font that changed put over the old one.
build
printf 'new font' > "$tmp/build/data/torix.fnt"
play
[ "$(cat "$d/torix.sav")" = "$saved" ] || fail "a new build folder lost the saves"
[ "$(cat "$d/torix.fnt")" = "new font" ] || fail "the build's font was not put there"

# A cube file in build/play beside the data folder's: neither changes.
mkdir -p "$tmp/build/play"
printf 'other' > "$tmp/build/play/torix.sav"
play
[ "$(cat "$d/torix.sav")" = "$saved" ] || fail "the data folder's saves were written over"
[ "$(cat "$tmp/build/play/torix.sav")" = other ] || fail "build/play/torix.sav changed"
grep -qF "$tmp/build/play/torix.sav" <<< "$ERR" || fail "the cube file left in build/play is not told: $ERR"

# No saves anywhere: the default; XDG_DATA_HOME names the folder; a relative
# recording is taken from where make play started, an absolute one as it is.
build
play XDG_DATA_HOME="$tmp/xdg" TORIX_RECORD=bug.txt
cmp -s "$data/torix.sav" "$tmp/xdg/torix/torix.sav" || fail "no default cube file under XDG_DATA_HOME"
[ "$(cat "$tmp/ran")" = "$tmp/xdg/torix $src/bug.txt" ] || fail "XDG_DATA_HOME, relative recording: $(cat "$tmp/ran")"
play TORIX_RECORD="$tmp/abs.txt"
[ "$(cat "$tmp/ran")" = "$d $tmp/abs.txt" ] || fail "absolute recording: $(cat "$tmp/ran")"
echo "play folder: all checks passed"
