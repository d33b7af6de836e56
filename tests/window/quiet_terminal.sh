#!/usr/bin/env bash
# Nothing but the game's own lines reaches the terminal: without a display
# and without XDG_RUNTIME_DIR, the message on standard output and the one
# hint line on standard error, no word from the Wayland library; in a
# window where ALSA finds no sound card, a beep says nothing on standard
# error (no "ALSA lib" lines).
#   bash quiet_terminal.sh TORIX_BIN HEADLESS_BIN DATA_DIR
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"
TORIX="$(realpath "$1")" DATA="$(realpath "$3")"
sanitizer_quiet
# (Under LeakSanitizer its list of the suppressions used is no line of the game's.)
export LSAN_OPTIONS="$LSAN_OPTIONS:print_suppressions=0"
make_play "$DATA"

code=0
(cd "$PLAY" && exec env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER \
  TORIX_NO_MESSAGE_BOX=1 "$TORIX" >"$WORK/out" 2>"$WORK/err" </dev/null) || code=$?
[ "$code" = 1 ] || fail "exit code $code without a display"
printf 'TORIX reqires an EGA-Colormonitor\n\a' | cmp -s - "$WORK/out" || fail "standard output: $(od -c "$WORK/out" | head -3)"
[ "$(wc -l <"$WORK/err")" = 1 ] && grep -q '^torix: no display could be opened' "$WORK/err" ||
  fail "standard error without a display: $(cat "$WORK/err")"

# ALSA, asked for a card that is not there.
start_xvfb 1280x1024x24
export SDL_AUDIODRIVER=alsa AUDIODEV=hw:9
launch_game "$TORIX"
click_page "$WIN" 324 188  # OK of the welcome box
click_page "$WIN" 476 91   # Undo, with an empty journal: the beep
sleep 1
$XWIN close "$WIN"
wait_exit 20
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE"
[ ! -s "$WORK/err" ] || fail "standard error after a beep without a sound card: $(head -5 "$WORK/err")"
echo "ok: only the game's own lines on the terminal"
