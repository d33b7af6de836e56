#!/usr/bin/env bash
# The Debian package: built from a copy of the source tree (nothing left in
# the tree), clean under lintian, installed with dpkg into a throw-away root,
# and played there under Xvfb through the desktop entry's Exec line: the
# first start makes the player's data folder, and Quit writes the settings
# header into its cube file.
#   bash deb_test.sh SOURCE_DIR HEADLESS_BIN
# Exit 77 (skipped) where the packaging tools or the X tools are missing.
SRC="$(realpath "$1")" HEADLESS="$(realpath "$2")"
for tool in dpkg-buildpackage dh lintian fakeroot Xvfb xdotool python3; do
  if ! command -v "$tool" > /dev/null; then
    echo "SKIP: $tool is not installed (bash scripts/setup.sh deb, or all)"
    exit 77
  fi
done
source "$SRC/tests/window/common.bash"
source "$SRC/tests/window/play.bash"

# Built from the source as it stands; what a package build makes in place
# (debian/'s build files, obj-* folders, packages beside the tree) must not
# appear in the tree.
made_in_place() {
  (cd "$SRC" && shopt -s nullglob && ls -A debian && printf '%s\n' obj-* ../torix_*) | sort
}
before=$(made_in_place)
bash "$SRC/scripts/deb.sh" "$WORK/deb" 2 > "$WORK/deb.out" || fail "the package did not build"
deb=$(ls "$WORK"/deb/torix_*.deb)
after=$(made_in_place)
[ "$before" = "$after" ] || fail "the package build left files in the source tree: $(comm -13 <(echo "$before") <(echo "$after"))"
version=$(dpkg-deb -f "$deb" Version)

# No error and no warning; every info tag is one docs/desktop.md explains.
lintian -I "$deb" > "$WORK/lintian" 2> "$WORK/lintian.err" || fail "lintian: $(cat "$WORK/lintian" "$WORK/lintian.err")"
if grep -E '^[EW]: ' "$WORK/lintian"; then fail "lintian reports errors or warnings"; fi
while read -r _ _ tag _; do
  grep -qF "\`$tag\`" "$SRC/docs/desktop.md" || fail "lintian info tag $tag is not explained in docs/desktop.md"
done < <(grep '^I: ' "$WORK/lintian")

# dpkg -i into an empty root of its own.
ROOT="$WORK/root"
mkdir -p "$ROOT/var/lib/dpkg/info" "$ROOT/var/lib/dpkg/updates"
touch "$ROOT/var/lib/dpkg/status"
dpkg_in_root=(dpkg --root="$ROOT" --force-depends --log=/dev/null)
[ "$(id -u)" = 0 ] || dpkg_in_root=(fakeroot "${dpkg_in_root[@]}" --force-not-root)
"${dpkg_in_root[@]}" -i "$deb" > "$WORK/dpkg.out" 2>&1 || fail "dpkg -i: $(cat "$WORK/dpkg.out")"
"${dpkg_in_root[@]}" -L torix > "$WORK/files" || fail "dpkg -L torix"
for f in /usr/games/torix /usr/games/torix-headless /usr/games/torix-solve /usr/share/man/man6/torix-headless.6.gz /usr/lib/games/torix/torix /usr/share/games/torix/torix.fnt \
  /usr/share/games/torix/torix.pcy /usr/share/games/torix/torix.sav /usr/share/applications/torix.desktop \
  /usr/share/metainfo/io.github.torix.Torix.metainfo.xml /usr/share/icons/hicolor/64x64/apps/torix.png \
  /usr/share/man/man6/torix.6.gz /usr/share/doc/torix/copyright; do
  grep -qxF "$f" "$WORK/files" || fail "not in the package: $f"
  [ -e "$ROOT$f" ] || fail "not installed: $f"
done

exec_line=$(grep '^Exec=' "$ROOT/usr/share/applications/torix.desktop")
[ "$exec_line" = "Exec=/usr/games/torix" ] || fail "desktop entry: $exec_line"
launcher="$ROOT${exec_line#Exec=}"
[ "$("$launcher" --version)" = "torix $version" ] || fail "--version: $("$launcher" --version)"
"$launcher" --help > "$WORK/help" || fail "--help exit code"

# A recording replays through the package's torix-headless, its picture
# 640 x 480 in the folder named.
mkdir "$WORK/mail" "$WORK/pics"
printf '%s\n' "press 324 188" release "shot p.png" > "$WORK/mail/bug.txt"
cp "$ROOT/usr/share/games/torix/torix.sav" "$WORK/mail/bug.txt.sav"
code=0
"$launcher" --replay "$WORK/mail/bug.txt" "$WORK/pics" 2> "$WORK/replay.err" || code=$?
[ "$code" = 3 ] || fail "--replay: exit $code: $(cat "$WORK/replay.err")"
[ "$(od -An -tu1 -j16 -N8 "$WORK/pics/p.png" | tr -s ' ')" = " 0 0 2 128 0 0 1 224" ] \
  || fail "--replay: no 640 x 480 picture: $(cat "$WORK/replay.err")"

# The first start, from a folder without the game's files: the data folder
# is made with the package's files, the welcome box comes.
start_xvfb 1280x1024x24
export HOME="$WORK/home"
unset XDG_DATA_HOME
mkdir -p "$HOME"
PLAY="$WORK/elsewhere"
mkdir -p "$PLAY"
DATA_FOLDER="$HOME/.local/share/torix"
launch_game "$launcher"
for f in torix.fnt torix.pcy torix.sav; do
  cmp -s "$DATA_FOLDER/$f" "$ROOT/usr/share/games/torix/$f" || fail "the data folder lacks $f"
done
[ -z "$(ls -A "$PLAY")" ] || fail "the game wrote into the folder it was started from"

# The screens to expect, drawn by the headless game from the package's files.
mkdir "$WORK/ref"
cp "$ROOT"/usr/share/games/torix/* "$WORK/ref/"
(cd "$WORK/ref" && printf '%s\n' "press $OK_EDGE" release "screen $WORK/ok.scr" \
  "press $QUIT" release "screen $WORK/quitbox.scr" | "$HEADLESS" > /dev/null 2>&1) || true
[ -s "$WORK/ok.scr" ] && [ -s "$WORK/quitbox.scr" ] || fail "no reference screens from $HEADLESS"

# The header is written back by Quit: its old date shows it.
touch -d '2001-02-03 04:05:06' "$DATA_FOLDER/torix.sav"
click_at $OK_EDGE
expect_screen ok "the welcome box did not close"
click_at $QUIT
expect_screen quitbox "Quit did not ask"
click_at $QUIT_OK
wait_exit 30
expect_quit_end Quit "$DATA_FOLDER/torix.sav" "$ROOT/usr/share/games/torix/torix.sav"
echo "ok: torix $version packaged, lintian clean, installed, played from the desktop entry"
