#!/usr/bin/env bash
# The whole game (play.bash) shown through an SDL renderer instead of the
# window's framebuffer, as SDL_RENDER_DRIVER asks (here SDL's software
# renderer), in a 1440 x 1080 window: the same screens, pixel for pixel.
#   bash play_renderer.sh TORIX_BIN HEADLESS_BIN DATA_DIR
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"
source "$WINDOW_DIR/play.bash"
TORIX="$(realpath "$1")" HEADLESS="$(realpath "$2")" DATA="$(realpath "$3")"

start_xvfb 1600x1200x24
make_play "$DATA"
export SDL_RENDER_DRIVER=software

default_window() { wait_size 1440 1080; }

play_game default_window
echo "ok: the whole game through SDL's software renderer"
