# The game under Weston at an output scale: native Wayland (no X window of
# its own), its window made as large as the output by kiosk-shell, the
# welcome box, a click on its OK button and a drag, each
# screenshot of the output equal to the headless page scaled the game's way
# to the output's real pixel size; then the compositor ends and the game
# ends with it. Source it after weston.bash and call play_at_scale.

# play_at_scale SCALE W H: an output of W x H points at SCALE.
play_at_scale() {
  SCALE=$1
  OUT_W=$(($2 * SCALE)) OUT_H=$(($3 * SCALE))
  need_weston
  start_xvfb 1600x1200x24
  make_play "$DATA"
  mkdir "$WORK/ref"
  cp "$PLAY"/* "$WORK/ref/"
  (cd "$WORK/ref" && printf '%s\n' "screen $WORK/welcome.scr" "press 324 188" release \
    "screen $WORK/ok.scr" "press 90 150" "move 135 150" "screen $WORK/turned.scr" release "screen $WORK/drag.scr" |
    "$HEADLESS" >/dev/null 2>&1) || true
  [ -s "$WORK/drag.scr" ] || fail "no reference screens from $HEADLESS"

  start_weston x11 "$SCALE" "$2" "$3"
  # SDL_VIDEODRIVER still decides: x11 puts the game on the X server.
  SDL_VIDEODRIVER=x11 launch_game "$TORIX"
  $XWIN close "$WIN"
  wait_exit 20
  [ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE with SDL_VIDEODRIVER=x11"
  rm -f "$WORK/rc"
  pointer_to 600 340
  (cd "$PLAY" && { code=0; "$TORIX" >"$WORK/out" 2>"$WORK/err" || code=$?; echo "$code" >"$WORK/rc"; }) &
  LAUNCHER_PID=$!
  expect_output welcome "no welcome box on the output at scale $SCALE"
  [ -z "$(xdotool search --name '^TORIX$' 2>/dev/null)" ] || fail "the game opened an X window, not a Wayland one"

  pointer_to 324 188 click 1
  expect_output ok "the OK button's click did not close the welcome box"
  pointer_to 90 150 mousedown 1
  pointer_to 135 150
  expect_output turned "the drag did not turn the ring as in the headless game"
  pointer_to 135 150 mouseup 1
  expect_output drag "the drag did not turn the ring as in the headless game"

  # The compositor goes away: the game ends by itself, at once.
  stop_weston
  local i
  for i in $(seq 1 400); do
    [ -s "$WORK/rc" ] && break
    sleep 0.05
  done
  [ -s "$WORK/rc" ] || fail "the game did not end with the compositor"
  wait "$LAUNCHER_PID" 2>/dev/null || true
  local rc
  rc=$(cat "$WORK/rc")
  # As a confirmed Quit: the farewell, and exit 0 (1 under the sanitizers,
  # for what the GL libraries that SDL unloads at the end leave behind).
  printf 'So long...\n\r' | cmp -s - "$WORK/out" || fail "no farewell after the compositor: $(od -c "$WORK/out" | head -3)"
  [ "$rc" = 0 ] || [ "$rc" = 1 ] || fail "the game ended with $rc after the compositor; stderr: $(cat "$WORK/err")"
  echo "ok: the game at scale $SCALE on a $OUT_W x $OUT_H output, drawn at its pixels; ended with the compositor (exit $rc)"
}
