#!/bin/sh
# make play: the game of the build folder BUILD, played in the player's data
# folder, the one the installed game plays in ($XDG_DATA_HOME/torix, or
# ~/.local/share/torix), where no make target reaches the saves. The font
# and the picture there become the build's; the cube file is put there only
# when there is none: the one that an earlier make play kept in BUILD/play
# (moved, once), else the build's default.
#   sh scripts/play.sh BUILD
set -eu
build=$(cd "$1" && pwd)
say() { printf 'make play: %s\n' "$*" >&2; }

case "${XDG_DATA_HOME-}" in
  /*) dir="$XDG_DATA_HOME/torix" ;;
  *)
    [ -n "${HOME-}" ] || { say "HOME is not set (nor XDG_DATA_HOME to an absolute path): no folder to play in"; exit 1; }
    dir="$HOME/.local/share/torix" ;;
esac
mkdir -p "$dir"

# put FILE NAME: FILE as NAME in the data folder, whole, through a file of
# this script's own and a rename.
put() {
  cmp -s "$1" "$dir/$2" && return 0
  cp "$1" "$dir/.$2.$$" && mv -f "$dir/.$2.$$" "$dir/$2"
}
put "$build/data/torix.fnt" torix.fnt
put "$build/data/torix.pcy" torix.pcy

# The cube file: a link never writes over one that appeared meanwhile.
if [ ! -e "$dir/torix.sav" ]; then
  old="$build/play/torix.sav"
  from="$build/data/torix.sav"
  [ -f "$old" ] && from=$old
  cp "$from" "$dir/.torix.sav.$$"
  ln "$dir/.torix.sav.$$" "$dir/torix.sav" 2>/dev/null || [ -e "$dir/torix.sav" ] || mv "$dir/.torix.sav.$$" "$dir/torix.sav"
  rm -f "$dir/.torix.sav.$$"
  if [ "$from" = "$old" ]; then
    rm -f "$old"
    say "your saves in $old are now in $dir/torix.sav"
  fi
elif [ -f "$build/play/torix.sav" ] && ! cmp -s "$build/play/torix.sav" "$dir/torix.sav"; then
  say "$build/play/torix.sav, of an earlier make play, is left as it is (make clean deletes it)"
fi

# A recording named relative to where make play was started lands there.
case "${TORIX_RECORD-}" in
  "" | /*) ;;
  *) TORIX_RECORD="$PWD/$TORIX_RECORD" && export TORIX_RECORD ;;
esac
say "playing in $dir, which holds your saves (torix.sav)"
cd "$dir"
exec "$build/torix"
