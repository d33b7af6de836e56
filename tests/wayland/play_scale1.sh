#!/usr/bin/env bash
# The game under Weston at output scale 1, on a wide output: the page
# letterboxed (play_at_scale.bash).
#   bash play_scale1.sh TORIX_BIN HEADLESS_BIN DATA_DIR OUTPUT_CHECK
source "$(dirname "${BASH_SOURCE[0]}")/../window/common.bash"
source "$(dirname "${BASH_SOURCE[0]}")/weston.bash"
source "$(dirname "${BASH_SOURCE[0]}")/play_at_scale.bash"
TORIX="$(realpath "$1")" HEADLESS="$(realpath "$2")" DATA="$(realpath "$3")" OUTPUT_CHECK="$(realpath "$4")"
play_at_scale 1 1000 600
