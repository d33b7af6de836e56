#!/usr/bin/env bash
# The whole game (play.bash) shown through an SDL renderer instead of the
# window's framebuffer, as SDL_RENDER_DRIVER asks (here SDL's software
# renderer), in a 1280 x 960 window: the same screens, pixel for pixel.
#   bash play_renderer.sh TORIX_BIN HEADLESS_BIN DATA_DIR
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"
source "$WINDOW_DIR/play.bash"
TORIX="$(realpath "$1")" HEADLESS="$(realpath "$2")" DATA="$(realpath "$3")"

start_xvfb 1600x1200x24
make_play "$DATA"
export SDL_RENDER_DRIVER=software

twice_the_size() { wait_size 1280 960; }

play_game twice_the_size
echo "ok: the whole game through SDL's software renderer"
