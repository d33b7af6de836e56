#!/usr/bin/env bash
# Without a display to open a window on, the game stops at its display check:
# exit code 1, the message with a line end and the bell on standard output
# (no terminal control codes: it is no terminal), the cube file untouched.
#   bash no_display.sh TORIX_BIN HEADLESS_BIN DATA_DIR
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"
TORIX="$(realpath "$1")" DATA="$(realpath "$3")"

make_play "$DATA"
touch -d '2001-02-03 04:05:06' "$PLAY/torix.sav"
cp -p "$PLAY/torix.sav" "$WORK/sav.before"
sanitizer_quiet

code=0
(cd "$PLAY" && exec env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$TORIX" \
  >"$WORK/out" 2>"$WORK/err" </dev/null) || code=$?
[ "$code" = 1 ] || fail "exit code $code without a display; stderr: $(cat "$WORK/err")"
printf 'TORIX reqires an EGA-Colormonitor\n\a' | cmp -s - "$WORK/out" \
  || fail "standard output: $(od -c "$WORK/out" | head -3)"
cmp -s "$WORK/sav.before" "$PLAY/torix.sav" \
  && [ "$(stat -c %Y "$PLAY/torix.sav")" = "$(stat -c %Y "$WORK/sav.before")" ] \
  || fail "the cube file was touched"
echo "ok: no display, exit 1 with the message"
