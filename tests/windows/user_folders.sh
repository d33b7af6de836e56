#!/usr/bin/env bash
# torix.exe under Wine for a Windows user whose name is Cyrillic with an
# emoji: started away from its files, it plays in that user's
# %APPDATA%\TORIX, made from the files beside torix.exe, and remembers its
# window in that user's %LOCALAPPDATA%\TORIX\window.
#   bash user_folders.sh WIN_BUILD HEADLESS_BIN DATA_DIR OUTPUT_CHECK
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"

# Wine names the prefix's user, and so the profile's folders, after $USER;
# its paths of the host are in the locale's character set, which must hold
# that name (Debian's C.UTF-8 is always there).
export USER='Тест😀' LC_ALL=C.UTF-8
start_xvfb 1280x1024x24
start_wine
PROFILE="$WINEPREFIX/drive_c/users/$USER/AppData"
[ -d "$PROFILE/Roaming" ] && [ -d "$PROFILE/Local" ] || fail "the prefix has no profile for $USER: $(ls "$WINEPREFIX/drive_c/users")"
APP="$WORK/app" ELSEWHERE="$WORK/elsewhere"
mkdir "$APP" "$ELSEWHERE"
cp "$EXE" "$DATA/torix.fnt" "$DATA/torix.pcy" "$DATA/torix.sav" "$APP/"
EXE="$APP/torix.exe"

launch_exe "$ELSEWHERE"
$XWIN close "$WIN"
wait_exit 30
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE; stderr: $(cat "$WORK/err")"
grep -q 'playing in the current folder' "$WORK/err" && fail "no %APPDATA%: $(cat "$WORK/err")"
for f in torix.fnt torix.pcy; do
  cmp -s "$DATA/$f" "$PROFILE/Roaming/TORIX/$f" || fail "$f is not in $PROFILE/Roaming/TORIX"
done
[ -s "$PROFILE/Roaming/TORIX/torix.sav" ] || fail "no cube file in $PROFILE/Roaming/TORIX"
[ -z "$(ls -A "$ELSEWHERE")" ] || fail "the game wrote into the folder it was started in: $(ls -A "$ELSEWHERE")"
grep -q '^width ' "$PROFILE/Local/TORIX/window" 2>/dev/null ||
  fail "no window settings in $PROFILE/Local/TORIX: $(ls -R "$PROFILE/Local" | head)"
echo "ok: %APPDATA%\\TORIX and %LOCALAPPDATA%\\TORIX\\window of the user $USER"
