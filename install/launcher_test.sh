#!/usr/bin/env bash
# Installs into a scratch prefix and checks where the launcher plays: in a
# folder that holds a cube file, there; anywhere else, in the player's data
# folder, made on first use, whose cube file is never overwritten. The game
# is started without a display, so it stops right after it has read the cube
# file and the font, with its display message.
set -euo pipefail
build=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cmake --install "$build" --prefix "$tmp/prefix" > /dev/null

fail() { echo "FAIL: $*" >&2; exit 1; }
run() {  # run DIR [ENV...]: the launcher's stdout and exit code
  local dir=$1; shift
  (cd "$dir" && env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 "$@" "$tmp/prefix/bin/torix" 2>/dev/null) || echo "exit $?"
}
no_display=$'TORIX reqires an EGA-Colormonitor\n\a'

for f in bin/torix libexec/torix/torix share/torix/torix.fnt share/torix/torix.pcy share/torix/torix.sav \
  share/applications/torix.desktop share/metainfo/io.github.torix.Torix.metainfo.xml share/man/man6/torix.6 \
  share/icons/hicolor/256x256/apps/torix.png share/icons/hicolor/64x64/apps/torix.png; do
  [ -e "$tmp/prefix/$f" ] || fail "not installed: $f"
done

# Anywhere else: the data folder is made and filled.
mkdir -p "$tmp/home" "$tmp/elsewhere"
out=$(run "$tmp/elsewhere" HOME="$tmp/home" XDG_DATA_HOME=)
[ "$out" = "${no_display}exit 1" ] || fail "first start: $out"
for f in torix.fnt torix.pcy torix.sav; do
  cmp -s "$tmp/home/.local/share/torix/$f" "$tmp/prefix/share/torix/$f" || fail "data folder lacks $f"
done

# The player's cube file stays as it is on the next start.
printf '\005\000\005\000\005\000\310\000saved' > "$tmp/home/.local/share/torix/torix.sav"
run "$tmp/elsewhere" HOME="$tmp/home" XDG_DATA_HOME= > /dev/null
[ "$(tail -c 5 "$tmp/home/.local/share/torix/torix.sav")" = saved ] || fail "player's torix.sav overwritten"

# XDG_DATA_HOME is honoured.
run "$tmp/elsewhere" HOME="$tmp/home" XDG_DATA_HOME="$tmp/xdg" > /dev/null
[ -f "$tmp/xdg/torix/torix.sav" ] || fail "XDG_DATA_HOME not used"

# A folder with a cube file: the game plays there, and finds no font there.
mkdir -p "$tmp/own"
cp "$tmp/prefix/share/torix/torix.sav" "$tmp/own/"
out=$(run "$tmp/own" HOME="$tmp/home")
[ "$out" = $'Can\'t open file TORIX.FNT\n\aexit 1' ] || fail "own folder: $out"
echo "launcher: all checks passed"
