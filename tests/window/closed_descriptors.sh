#!/usr/bin/env bash
# Standard input, output or error closed when the game starts (torix >&-,
# 2>&-, <&-, or more of them): the next file the game opens would take the
# free number, and what it writes for standard output would go there (the X
# connection, a recording), as would the warning about the font, one byte
# short here. The game plays in its window, and Quit (or another program
# destroying the window) ends it with exit 0 and the header written back; a
# recording made that way holds nothing but the session and replays to
# exit 0.
#   bash closed_descriptors.sh TORIX_BIN HEADLESS_BIN DATA_DIR
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"
source "$(dirname "${BASH_SOURCE[0]}")/play.bash"
TORIX="$(realpath "$1")" HEADLESS="$(realpath "$2")" DATA="$(realpath "$3")"

start_xvfb 1280x1024x24
default_size
page_rect "$DEF_W" "$DEF_H"

# case_closed NAME CLOSE [destroy]: a game with the redirections CLOSE,
# recorded: OK, then Quit and its OK (or xdotool windowclose); then the
# recording replayed headless from its copy of the cube file.
case_closed() {
  local name=$1 close=$2 how=${3:-quit}
  rm -rf "$WORK/play" "$WORK/ready" "$WORK/rc" "$WORK/replay"
  make_play "$DATA"
  head -c -1 "$DATA/torix.fnt" >"$PLAY/torix.fnt"
  touch -d '2001-02-03 04:05:06' "$PLAY/torix.sav"
  local rec="$WORK/$name.txt"
  to_window 240 150
  (cd "$PLAY" && TORIX_RECORD="$rec" exec $XWIN launch TORIX "$WX" "$WY" FFFF55 30 "$WORK/ready" "$WORK/rc" \
    sh -c "exec \"\$0\" $close" "$TORIX" </dev/null >/dev/null 2>"$WORK/err") &
  LAUNCHER_PID=$!
  wait_ready 35
  click_at $OK_EDGE
  sleep 0.3
  if [ "$how" = destroy ]; then
    xdotool windowclose "$WIN"
  else
    click_at $QUIT
    sleep 0.3
    click_at $QUIT_OK
  fi
  local i
  for i in $(seq 1 200); do
    [ -s "$WORK/rc" ] && break
    sleep 0.05
  done
  if [ ! -s "$WORK/rc" ]; then
    kill "$GAME_PID" 2>/dev/null || true
    wait "$LAUNCHER_PID" 2>/dev/null || true
    fail "torix $close: the game did not end after $how"
  fi
  wait "$LAUNCHER_PID" 2>/dev/null || true
  [ "$(cat "$WORK/rc")" = 0 ] || fail "torix $close: exit code $(cat "$WORK/rc") after $how"
  [ "$(stat -c %Y "$PLAY/torix.sav")" -gt "$(date -d '2001-02-04' +%s)" ] ||
    fail "torix $close: the settings header was not written back"
  grep -q -v -E '^(#|press|release|move|both|middle|buttons|wait|time|close)( |$)' "$rec" &&
    fail "torix $close: the recording holds other lines: $(grep -v -E '^(#|press|release|move|both|middle|buttons|wait|time|close)( |$)' "$rec" | head -3)"
  mkdir -p "$WORK/replay"
  cp "$PLAY/torix.fnt" "$PLAY/torix.pcy" "$WORK/replay/"
  cp "$rec.sav" "$WORK/replay/torix.sav"
  local code=0
  (cd "$WORK/replay" && "$HEADLESS" --replay <"$rec" >/dev/null 2>"$WORK/replay.err") || code=$?
  [ "$code" = 0 ] || fail "torix $close: the recording replays to exit $code: $(cat "$WORK/replay.err")"
}

case_closed stdout '>&-'
case_closed stderr '2>&-'
case_closed both '>&- 2>&-'
case_closed stdin '<&-'
case_closed all '<&- >&- 2>&-'
case_closed destroyed '>&-' destroy
echo "ok: closed standard descriptors: each game quits with exit 0 and its recording replays"
