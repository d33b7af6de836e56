#!/usr/bin/env bash
# The DOS files' contract (tests/files_contract_test.cpp) as a Windows
# program under Wine, in a prefix of its own, under a file-size limit.
#   bash files_unit.sh WIN_BUILD HEADLESS_BIN DATA_DIR OUTPUT_CHECK
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"
# A file-size limit of 64 KB: a write far past it is refused.
run_unit_exe files_test "the file layer's unit tests" 64
