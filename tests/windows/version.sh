#!/usr/bin/env bash
# torix.exe's version resource, as Windows reads it under Wine (Explorer's
# Details, installers): its texts are the game's version (menu/version.h),
# its fixed numbers are that version's ("1.01" is 1.1.0.0).
#   bash version.sh WIN_BUILD HEADLESS_BIN DATA_DIR OUTPUT_CHECK
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"
[ -f "$WIN_BUILD/show_version.exe" ] || skip "no $WIN_BUILD/show_version.exe"
header="$(dirname "${BASH_SOURCE[0]}")/../../menu/version.h"
version=$(sed -n 's/^#define TORIX_VERSION "\(.*\)"$/\1/p' "$header")
[ -n "$version" ] || fail "no TORIX_VERSION in $header"
IFS=. read -r major minor <<<"$version"
numbers="$((10#$major)).$((10#$minor)).0.0"

unset DISPLAY
start_wine
wine "$WIN_BUILD/show_version.exe" "$(winepath -w "$EXE")" >"$WORK/version" 2>&1 ||
  fail "show_version failed: $(cat "$WORK/version")"
tr -d '\r' <"$WORK/version" >"$WORK/seen"
printf '%s\n' "fixed file $numbers" "fixed product $numbers" "FileVersion $version" \
  "ProductVersion $version" >"$WORK/want"
diff -u "$WORK/want" "$WORK/seen" || fail "torix.exe's version resource is not the game's version $version"
echo "PASS: torix.exe's version resource says $version ($numbers)"
