#!/usr/bin/env bash
# The file layer's unit tests (tests/win32/files_test.cpp) as a Windows
# program under Wine, in a prefix of its own.
#   bash files_unit.sh WIN_BUILD HEADLESS_BIN DATA_DIR OUTPUT_CHECK
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"
[ -f "$WIN_BUILD/files_test.exe" ] || skip "no $WIN_BUILD/files_test.exe"
unset DISPLAY
start_wine
wine "$WIN_BUILD/files_test.exe" --gtest_color=no >"$WORK/unit.out" 2>&1 || {
  cat "$WORK/unit.out"
  fail "the file layer's unit tests failed under Wine"
}
grep -E '^\[  PASSED  \]' "$WORK/unit.out" || fail "no result from files_test.exe: $(tail -5 "$WORK/unit.out")"
