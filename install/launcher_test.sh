#!/usr/bin/env bash
# Installs into a scratch prefix and checks where the launcher plays: in a
# folder that holds the game's three files, there; anywhere else, in the
# player's data folder, made on first use, whose cube file is never
# overwritten. The game is started without a display, so it stops right
# after it has read the cube file and the font, with its display message.
# Also: the desktop entry names the installed launcher, --help and --version.
set -euo pipefail
build=$1
version=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix="$tmp/pre fix"
cmake --install "$build" --prefix "$prefix" > /dev/null

fail() { echo "FAIL: $*" >&2; exit 1; }
run() {  # run DIR [ENV...]: the launcher's stdout and exit code
  local dir=$1; shift
  (cd "$dir" && env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 "$@" "${launcher:-$prefix/bin/torix}" 2>/dev/null) || echo "exit $?"
}
no_display=$'TORIX reqires an EGA-Colormonitor\n\a'

for f in bin/torix libexec/torix/torix share/games/torix/torix.fnt share/games/torix/torix.pcy share/games/torix/torix.sav \
  share/applications/torix.desktop share/metainfo/io.github.torix.Torix.metainfo.xml share/man/man6/torix.6 share/doc/torix/LICENSE \
  share/icons/hicolor/256x256/apps/torix.png share/icons/hicolor/64x64/apps/torix.png; do
  [ -e "$prefix/$f" ] || fail "not installed: $f"
done

# Anywhere else: the data folder is made and filled.
mkdir -p "$tmp/home" "$tmp/elsewhere"
out=$(run "$tmp/elsewhere" HOME="$tmp/home" XDG_DATA_HOME=)
[ "$out" = "${no_display}exit 1" ] || fail "first start: $out"
for f in torix.fnt torix.pcy torix.sav; do
  cmp -s "$tmp/home/.local/share/torix/$f" "$prefix/share/games/torix/$f" || fail "data folder lacks $f"
done

# The player's cube file stays as it is on the next start.
printf '\005\000\005\000\005\000\310\000saved' > "$tmp/home/.local/share/torix/torix.sav"
run "$tmp/elsewhere" HOME="$tmp/home" XDG_DATA_HOME= > /dev/null
[ "$(tail -c 5 "$tmp/home/.local/share/torix/torix.sav")" = saved ] || fail "player's torix.sav overwritten"

# XDG_DATA_HOME is honoured.
run "$tmp/elsewhere" HOME="$tmp/home" XDG_DATA_HOME="$tmp/xdg" > /dev/null
[ -f "$tmp/xdg/torix/torix.sav" ] || fail "XDG_DATA_HOME not used"

# A relative TORIX_RECORD is a file in the folder the player started in,
# which the game tells, not in the data folder it plays in.
(cd "$tmp/elsewhere" && env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 HOME="$tmp/home" XDG_DATA_HOME= \
  TORIX_RECORD=rel-bug.txt "$prefix/bin/torix" > /dev/null 2> "$tmp/err") || true
[ -s "$tmp/elsewhere/rel-bug.txt" ] && [ -f "$tmp/elsewhere/rel-bug.txt.sav" ] ||
  fail "relative TORIX_RECORD: not in the folder started in: $(ls "$tmp/elsewhere" "$tmp/home/.local/share/torix")"
[ ! -e "$tmp/home/.local/share/torix/rel-bug.txt" ] || fail "relative TORIX_RECORD: written into the data folder"
grep -qxF "torix: recording this session to $tmp/elsewhere/rel-bug.txt (and its cube file to $tmp/elsewhere/rel-bug.txt.sav)" "$tmp/err" ||
  fail "relative TORIX_RECORD: where it goes is not told: $(cat "$tmp/err")"
rm "$tmp/elsewhere/rel-bug.txt" "$tmp/elsewhere/rel-bug.txt.sav"

# A folder with all three files: the game plays there, no data folder made.
mkdir -p "$tmp/own"
cp "$prefix/share/games/torix/"* "$tmp/own/"
out=$(run "$tmp/own" HOME="$tmp/home2" XDG_DATA_HOME=)
[ "$out" = "${no_display}exit 1" ] || fail "own folder: $out"
[ ! -e "$tmp/home2/.local/share/torix" ] || fail "own folder: the data folder was made"

# A cube file without the font or the picture is no play folder.
for missing in torix.fnt torix.pcy; do
  rm -rf "$tmp/part" "$tmp/home3"
  mkdir -p "$tmp/part"
  cp "$prefix/share/games/torix/"* "$tmp/part/"
  rm "$tmp/part/$missing"
  run "$tmp/part" HOME="$tmp/home3" XDG_DATA_HOME= > /dev/null
  [ -f "$tmp/home3/.local/share/torix/torix.sav" ] || fail "without $missing: no data folder"
done

# Installed into the player's own ~/.local, whose share/torix is the data
# folder: the game starts, and installing again keeps the player's saves.
launcher="$tmp/home5/.local/bin/torix"
cmake --install "$build" --prefix "$tmp/home5/.local" > /dev/null
out=$(run "$tmp/elsewhere" HOME="$tmp/home5" XDG_DATA_HOME=)
[ "$out" = "${no_display}exit 1" ] || fail "installed in ~/.local: $out"
printf '\005\000\005\000\005\000\310\000saved' > "$tmp/home5/.local/share/torix/torix.sav"
cmake --install "$build" --prefix "$tmp/home5/.local" > /dev/null
[ "$(tail -c 5 "$tmp/home5/.local/share/torix/torix.sav")" = saved ] || fail "installing again overwrote the saves"
unset launcher

# A backslash in the path is a backslash (no echo through sh), in the data
# folder and in --help.
out=$(run "$tmp/elsewhere" HOME="$tmp/home" XDG_DATA_HOME="$tmp/bs\c")
[ "$out" = "${no_display}exit 1" ] || fail "backslash: $out"
[ -f "$tmp/bs\c/torix/torix.sav" ] || fail "backslash: no data folder at $tmp/bs\c/torix"
[ ! -e "$tmp/bs" ] || fail "backslash: data folder made at $tmp/bs"
help=$(HOME="$tmp/home" XDG_DATA_HOME="$tmp/bs\c" "$prefix/bin/torix" --help)
case "$help" in *"$tmp/bs\c/torix"*) ;; *) fail "backslash: --help: $help" ;; esac

# A relative XDG_DATA_HOME is ignored: the folder under HOME is used.
mkdir -p "$tmp/rel"
run "$tmp/rel" HOME="$tmp/home4" XDG_DATA_HOME=data > /dev/null
[ -f "$tmp/home4/.local/share/torix/torix.sav" ] || fail "relative XDG_DATA_HOME: HOME's folder not used"
[ ! -e "$tmp/rel/data" ] || fail "relative XDG_DATA_HOME was used"

# Without HOME (and no absolute XDG_DATA_HOME): one line that says so, and
# --help says there is no data folder.
code=0
(cd "$tmp/elsewhere" && env -u HOME XDG_DATA_HOME=data "$prefix/bin/torix" > /dev/null 2> "$tmp/err") || code=$?
[ "$code" = 1 ] || fail "no HOME: exit $code"
[ "$(wc -l < "$tmp/err")" = 1 ] && grep -q '^torix: HOME is not set .*torix.sav, torix.fnt and torix.pcy$' "$tmp/err" \
  || fail "no HOME: $(cat "$tmp/err")"
help=$(env -u HOME -u XDG_DATA_HOME "$prefix/bin/torix" --help)
case "$help" in *"(none: HOME is not set"*) ;; *) fail "no HOME: --help: $help" ;; esac

# Launchers starting together on first use: each gets the game started in a
# whole data folder (no font read half-copied), with nothing said about
# copying. Eight at a time, in 25 fresh folders: the launcher of before
# failed in about one round of four.
for round in $(seq 1 25); do
  h="$tmp/race/$round"
  mkdir -p "$h"
  for i in 1 2 3 4 5 6 7 8; do
    (cd "$tmp/elsewhere" && env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 HOME="$h" XDG_DATA_HOME= \
      "$prefix/bin/torix" > "$h/out$i" 2> "$h/err$i" || echo "exit $?" >> "$h/out$i") &
  done
  wait
  for i in 1 2 3 4 5 6 7 8; do
    [ "$(cat "$h/out$i")" = "${no_display}exit 1" ] || fail "together, round $round: $(cat "$h/out$i" "$h/err$i")"
    if grep -E '^(cp|mv|ln|mkdir): |^torix: (cannot|warning)' "$h/err$i"; then fail "together, round $round"; fi
  done
  for f in torix.fnt torix.pcy torix.sav; do
    cmp -s "$h/.local/share/torix/$f" "$prefix/share/games/torix/$f" || fail "together, round $round: $f"
  done
  [ "$(ls -A "$h/.local/share/torix" | wc -l)" = 3 ] || fail "together, round $round: $(ls -A "$h/.local/share/torix")"
done

# A data folder that holds the three files but cannot be written to: the
# game starts (as another user, for root may write anywhere).
ro="$tmp/ro/.local/share/torix"
mkdir -p "$ro"
cp "$prefix/share/games/torix/"* "$ro/"
chmod -R a-w "$tmp/ro"
as_other=()
if [ "$(id -u)" = 0 ]; then
  command -v setpriv > /dev/null || fail "setpriv is needed to run as another user than root"
  chmod 755 "$tmp"
  as_other=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
out=$(cd "$tmp/elsewhere" && env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 HOME="$tmp/ro" XDG_DATA_HOME= \
  "${as_other[@]}" "$prefix/bin/torix" 2> "$tmp/err") || out="$out""exit $?"
[ "$out" = "${no_display}exit 1" ] || fail "read-only data folder: $out $(cat "$tmp/err")"
if grep -E '^(cp|mv|ln|mkdir): |^torix: cannot' "$tmp/err"; then fail "read-only data folder"; fi
chmod -R u+w "$tmp/ro"

# The desktop entry starts this install's launcher, by its absolute path,
# quoted for the space in it.
grep -qxF "Exec=\"$prefix/bin/torix\"" "$prefix/share/applications/torix.desktop" \
  || fail "desktop entry: $(grep '^Exec=' "$prefix/share/applications/torix.desktop")"

if command -v desktop-file-validate > /dev/null; then
  desktop-file-validate "$prefix/share/applications/torix.desktop" || fail "installed desktop entry"
fi

# --help and --version: a short text on standard output, exit 0; any other
# argument is refused.
help=$(HOME="$tmp/home" XDG_DATA_HOME= "$prefix/bin/torix" --help) || fail "--help exit $?"
case "$help" in
  "Usage: torix "*"$tmp/home/.local/share/torix"*"man 6 torix") ;;
  *) fail "--help: $help" ;;
esac
[ "$("$prefix/bin/torix" --version)" = "torix $version" ] || fail "--version: $("$prefix/bin/torix" --version)"
code=0
"$prefix/bin/torix" --fullscreen > /dev/null 2>&1 || code=$?
[ "$code" = 2 ] || fail "an unknown option gave exit $code"

# --solve: the moves for the cube saved in the folder's torix.sav, for the
# dimensions of its header; a cube that no moves solve gives exit 2.
# cube NAME A B: a 2 x 1 x 1 file whose front square (0, 0) holds colour A
# and whose right square holds B, every other square its face's colour.
cube() {
  mkdir -p "$tmp/$1"
  cp "$prefix/share/games/torix/torix.fnt" "$prefix/share/games/torix/torix.pcy" "$tmp/$1/"
  { printf '\002\000\001\000\001\000\050\000'
    for i in $(seq 0 149); do
      c=$((i / 25 + 1)); [ "$i" = 0 ] && c=$2; [ "$i" = 25 ] && c=$3
      printf "\\$(printf %o "$c")"
    done
    printf '\000%.0s' $(seq 60); } > "$tmp/$1/torix.sav"
}
cube swapped 2 1
moves=$("$prefix/bin/torix" --solve "$tmp/swapped" 2>/dev/null) || fail "--solve FOLDER exit $?"
case "$moves" in
  [0-2]" "[01]" "[0-4]"  front view, "*) ;;
  *) fail "--solve FOLDER: $moves" ;;
esac
[ "$(cd "$tmp/swapped" && "$prefix/bin/torix" --solve 2>/dev/null)" = "$moves" ] || fail "--solve in the play folder"
cube edited 9 8
code=0
"$prefix/bin/torix" --solve "$tmp/edited" > /dev/null 2>&1 || code=$?
[ "$code" = 2 ] || fail "--solve of a cube no moves solve gave exit $code"

# Standard input, output or error closed (torix >&-): the launcher hands the
# game all three open (on /dev/null), playing here and in the data folder;
# the game in their place says which it got closed.
cat > "$prefix/libexec/torix/torix" << 'EOF'
#!/bin/sh
exec 9>> "$PROBE_OUT"
for fd in 0 1 2; do [ -e "/proc/$$/fd/$fd" ] || echo "descriptor $fd closed" >&9; done
EOF
for close in '<&-' '>&-' '2>&-' '<&- >&- 2>&-'; do
  for dir in "$tmp/own" "$tmp/elsewhere"; do
    : > "$tmp/probe"
    (cd "$dir" && eval "PROBE_OUT=\"\$tmp/probe\" HOME=\"\$tmp/home\" XDG_DATA_HOME= \"\$prefix/bin/torix\" $close") \
      || fail "torix $close in $dir: exit $?"
    [ ! -s "$tmp/probe" ] || fail "torix $close in $dir: the game got $(cat "$tmp/probe")"
  done
done
echo "launcher: all checks passed"
