#!/usr/bin/env bash
# The game under Weston at output scale 2 (play_at_scale.bash).
#   bash play_scale2.sh TORIX_BIN HEADLESS_BIN DATA_DIR OUTPUT_CHECK
source "$(dirname "${BASH_SOURCE[0]}")/../window/common.bash"
source "$(dirname "${BASH_SOURCE[0]}")/weston.bash"
source "$(dirname "${BASH_SOURCE[0]}")/play_at_scale.bash"
TORIX="$(realpath "$1")" HEADLESS="$(realpath "$2")" DATA="$(realpath "$3")" OUTPUT_CHECK="$(realpath "$4")"
play_at_scale 2 640 480
