# The whole of a short game in the desktop window, driven by real X events,
# step by step against the screens that torix-headless draws for the same
# actions: the welcome box's OK button hit to the pixel, a drag that turns a
# ring, Undo, SIGINT and SIGQUIT and keystrokes that change nothing, and Quit
# confirmed with the OK button of its box. The game ends with "So long...",
# exit code 0 and the settings header written back.
#
# Source it after common.bash; the play_*.sh tests call play_game with the
# hooks that put the window into their situation (resized, fullscreen ...).

# Page pixels of the sequence. The welcome box's OK field is x 295..344,
# y 181..196, edges included: one row above it nothing happens, its top left
# pixel works it.
OK_OUT="320 180"
OK_EDGE="295 181"
SQ_A="90 150"
SQ_B="135 150"
UNDO="476 91"
QUIT="564 91"
QUIT_OK="272 188"

# The screens after each step, drawn by the headless game: welcome, out
# (after the click beside OK), ok, turned (the drag before its release),
# drag, undo, quitbox.
make_play_references() {
  mkdir "$WORK/ref"
  cp "$PLAY"/* "$WORK/ref/"
  (cd "$WORK/ref" && printf '%s\n' "screen $WORK/welcome.scr" \
    "press $OK_OUT" release "screen $WORK/out.scr" \
    "press $OK_EDGE" release "screen $WORK/ok.scr" \
    "press $SQ_A" "move $SQ_B" "screen $WORK/turned.scr" release "screen $WORK/drag.scr" \
    "press $UNDO" release "screen $WORK/undo.scr" \
    "press $QUIT" release "screen $WORK/quitbox.scr" \
    "press $QUIT_OK" release "wait 1" | "$HEADLESS" >"$WORK/ref.out" 2>&1) ||
    fail "torix-headless did not finish the reference game: $(cat "$WORK/ref.out")"
  local s
  for s in welcome out ok turned drag undo quitbox; do
    [ -s "$WORK/$s.scr" ] || fail "no reference screen $s"
  done
  cmp -s "$WORK/welcome.scr" "$WORK/out.scr" || fail "reference: the click beside OK did something"
  cmp -s "$WORK/ok.scr" "$WORK/drag.scr" && fail "reference: the drag turned nothing"
  cmp -s "$WORK/drag.scr" "$WORK/undo.scr" && fail "reference: Undo changed nothing"
  return 0
}

# click_at PX PY: press and release on the page pixel, at the window's size now.
click_at() { click_page "$WIN" "$1" "$2"; }

# window_at PX PY: the window coordinates of the page pixel, as "WX WY".
window_at() {
  window_size "$WIN"
  page_rect "$WIN_W" "$WIN_H"
  to_window "$1" "$2"
  echo "$WX $WY"
}

# expect_screen NAME WHAT: the window shows the reference screen NAME.
expect_screen() {
  $XWIN match "$WIN" "$WORK/$1.scr" 10 || fail "$2 (window ${WIN_W:-?} x ${WIN_H:-?})"
}

# wait_size W H: until the window is W x H.
wait_size() {
  local i
  for i in $(seq 1 100); do
    window_size "$WIN"
    [ "$WIN_W x $WIN_H" = "$1 x $2" ] && return 0
    sleep 0.05
  done
  fail "the window is $WIN_W x $WIN_H, not $1 x $2"
}

no_hook() { :; }

# play_game [AFTER_START [AFTER_DRAG [BEFORE_QUIT]]]: the whole sequence; each
# hook runs at its point and leaves the window showing what it showed.
play_game() {
  local after_start="${1:-no_hook}" after_drag="${2:-no_hook}" before_quit="${3:-no_hook}"
  make_play_references
  # An old date on the cube file shows whether the header is written back.
  touch -d '2001-02-03 04:05:06' "$PLAY/torix.sav"
  cp "$PLAY/torix.sav" "$WORK/sav.before"

  launch_game "$TORIX"
  "$after_start"
  expect_screen welcome "the window does not show the welcome box"

  click_at $OK_OUT
  sleep 0.5
  expect_screen out "a click one row above the OK button worked it"
  click_at $OK_EDGE
  expect_screen ok "a click on the OK button's corner pixel did not close the box"

  # Released once the game has read the move: a move that the release
  # follows before the next read is not read held.
  xdotool mousemove --window "$WIN" $(window_at $SQ_A) mousedown 1
  sleep 0.15
  xdotool mousemove --window "$WIN" $(window_at $SQ_B)
  expect_screen turned "the drag did not turn the ring as in the headless game"
  xdotool mouseup 1
  expect_screen drag "the drag did not turn the ring as in the headless game"
  "$after_drag"
  expect_screen drag "the turned ring is not shown after ${after_drag}"

  click_at $UNDO
  expect_screen undo "Undo did not take the move back"

  # Ctrl-C and Ctrl-\ from a terminal, and keys typed into the window, change
  # nothing: the keyboard is only ever emptied.
  kill -INT "$GAME_PID"
  kill -QUIT "$GAME_PID"
  xdotool mousemove --window "$WIN" $(window_at 600 300) key a Escape Return space Print ctrl+c
  sleep 0.5
  kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended on SIGINT, SIGQUIT or a key"
  expect_screen undo "a signal or a key changed the screen"
  "$before_quit"

  click_at $QUIT
  expect_screen quitbox "Quit did not ask"
  click_at $QUIT_OK
  wait_exit 20
  expect_quit_end Quit "$PLAY/torix.sav" "$WORK/sav.before"
}
