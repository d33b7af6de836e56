#!/usr/bin/env bash
# TORIX_RECORD naming the cube file, a name whose copy would be the cube
# file, or a named pipe nobody reads: the game starts at once without a
# recording (here it stops at its display check, there being no display),
# says so on standard error, and its files stay as they were.
#   bash record_refused.sh TORIX_BIN HEADLESS_BIN DATA_DIR
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"
TORIX="$(realpath "$1")" DATA="$(realpath "$3")"

make_play "$DATA"
touch -d '2001-02-03 04:05:06' "$PLAY"/*
cp -p "$PLAY"/* "$WORK/"
mkfifo "$PLAY/pipe"
sanitizer_quiet

for record in torix.sav torix torix.fnt pipe; do
  code=0
  # The time limit only ends a start that waits for a reader of the pipe.
  (cd "$PLAY" && exec env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER TORIX_RECORD="$record" \
    timeout 60 "$TORIX" >"$WORK/out" 2>"$WORK/err" </dev/null) || code=$?
  [ "$code" = 1 ] || fail "TORIX_RECORD=$record: exit code $code; stderr: $(cat "$WORK/err")"
  grep -q "^torix: cannot record to $record: .*; playing without recording$" "$WORK/err" \
    || fail "TORIX_RECORD=$record: stderr: $(cat "$WORK/err")"
  for f in torix.sav torix.fnt torix.pcy; do
    cmp -s "$WORK/$f" "$PLAY/$f" && [ "$(stat -c %Y "$PLAY/$f")" = "$(stat -c %Y "$WORK/$f")" ] \
      || fail "TORIX_RECORD=$record: $f was touched"
  done
  [ "$(ls "$PLAY" | tr '\n' ' ')" = "pipe torix.fnt torix.pcy torix.sav " ] \
    || fail "TORIX_RECORD=$record: the play folder holds $(ls "$PLAY")"
done
echo "ok: recordings onto the game's files or a pipe refused, the start not held up"
