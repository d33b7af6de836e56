#!/usr/bin/env bash
# The unit tests of the window's settings file and first window
# (tests/win32/settings_test.cpp) as a Windows program under Wine, in a
# prefix of its own.
#   bash settings_unit.sh WIN_BUILD HEADLESS_BIN DATA_DIR OUTPUT_CHECK
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"
run_unit_exe settings_test "the window settings' unit tests"
