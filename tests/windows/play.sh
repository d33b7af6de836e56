#!/usr/bin/env bash
# A whole game of torix.exe under Wine, driven by real X events, step by step
# against torix-headless playing the same script: the welcome box, Setup
# (one square longer), Rotate, two drags, Undo, Save, Load and Quit. After
# each step the window's client area is byte for byte the shared scaler's
# picture of the headless page at the window's size: at the default size
# (1152 x 864 on this screen), at 640 x 480, resized to an uneven 1000 x 700
# (letterboxed), and fullscreen after F11 (letterboxed on the whole screen). After Quit: exit code 0, "So
# long..." on standard output, and the cube file byte for byte the one the
# headless game wrote. The pointer is visible over the window and never
# grabbed.
#   bash play.sh WIN_BUILD HEADLESS_BIN DATA_DIR OUTPUT_CHECK
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"
# click_at, window_at and wait_size of the Linux window's game.
source "$WINDOW_DIR/play.bash"

start_xvfb 1280x1024x24
start_wine
make_play "$DATA"

SETUP=$(cell 60 3) LEN_UP=$(cell 30 8) SETUP_OK=$(cell 33 19) ROTATE=$(cell 49 7)
UNDO=$(cell 60 7) SAVE=$(cell 71 5) LOAD=$(cell 71 3) QUIT=$(cell 71 7) BOX_OK=$(cell 34 14)
DRAG1=("90 150" "135 150") DRAG2=("200 160" "160 160")

# The steps, as headless script lines and the name of the screen after each.
before_rotate=("screen $WORK/welcome.scr" "press 295 181" release "screen $WORK/ok.scr"
  "press $SETUP" release "screen $WORK/setup.scr" "press $LEN_UP" release "screen $WORK/longer.scr"
  "press $SETUP_OK" release "screen $WORK/dims.scr")
# From Rotate on, with the clock at T (set below).
from_rotate() {
  printf '%s\n' "time $1" "press $ROTATE" release "screen $WORK/rotated.scr" \
    "press ${DRAG1[0]}" "move ${DRAG1[1]}" release "screen $WORK/drag1.scr" \
    "press ${DRAG2[0]}" "move ${DRAG2[1]}" release "screen $WORK/drag2.scr" \
    "press $UNDO" release "screen $WORK/undo.scr" "press $SAVE" release "screen $WORK/saved.scr" \
    "press $LOAD" release "screen $WORK/loadbox.scr" "press $BOX_OK" release "screen $WORK/loaded.scr" \
    "press $QUIT" release "screen $WORK/quitbox.scr" "press $BOX_OK" release "wait 1"
}
reference() {
  rm -rf "$WORK/ref" && mkdir "$WORK/ref" && cp "$PLAY"/* "$WORK/ref/"
  local lines
  mapfile -t lines < <(from_rotate "$1")
  (cd "$WORK/ref" && printf '%s\n' "${before_rotate[@]}" "${lines[@]}" | "$HEADLESS" >"$WORK/ref.out" 2>&1) ||
    fail "torix-headless did not finish the reference game: $(tail -3 "$WORK/ref.out")"
}
reference 0
cmp -s "$WORK/drag1.scr" "$WORK/rotated.scr" && fail "reference: the first drag turned nothing"
cmp -s "$WORK/drag2.scr" "$WORK/drag1.scr" && fail "reference: the second drag turned nothing"

drag() {
  xdotool mousemove --window "$WIN" $(window_at $1) mousedown 1
  sleep 0.2
  xdotool mousemove --window "$WIN" $(window_at $2)
  sleep 0.2
  xdotool mouseup 1
}

launch_exe
window_size "$WIN"
[ "$WIN_W x $WIN_H" = "$DEF_W x $DEF_H" ] || fail "the window's client area is $WIN_W x $WIN_H, not $DEF_W x $DEF_H"
shows welcome "the window does not show the welcome box"
xdotool mousemove --window "$WIN" 600 400
for i in $(seq 1 50); do
  [ "$($XWIN cursor)" = 1 ] && break
  sleep 0.1
done
[ "$($XWIN cursor)" = 1 ] || fail "no visible pointer over the window in the welcome box"
click_at 295 181
shows ok "the OK button's corner pixel did not close the welcome box"
[ "$($XWIN grabbed)" = 0 ] || fail "the pointer is grabbed"
# The window carries the program's icon (the .ico of tools/mkico): images
# of the cube in the EGA palette's colours on a clear ground.
if command -v xprop >/dev/null; then
  xprop -id "$WIN" -notype 32c _NET_WM_ICON >"$WORK/icon.txt" || fail "xprop failed"
  python3 - "$WORK/icon.txt" <<'PY' || fail "the window has not the game's icon"
import re, sys
text = open(sys.argv[1]).read()
v = [int(x, 0) for x in re.findall(r"0x[0-9a-fA-F]+|\d+", text.split("=", 1)[1])] if "=" in text else []
ega = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
       0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF}
i, sizes = 0, []
while i + 2 <= len(v):
    w, h = v[i], v[i + 1]
    px = v[i + 2:i + 2 + w * h]
    opaque = [p & 0xFFFFFF for p in px if p >> 24 == 255]
    colours = set(opaque)
    if not opaque or not colours <= ega or len(colours) < 4 or len(opaque) == w * h:
        sys.exit("icon image %d x %d: %d opaque pixels, colours %s" % (w, h, len(opaque), sorted(colours)[:8]))
    sizes.append("%dx%d" % (w, h))
    i += 2 + w * h
print("window icon: " + " ".join(sizes))
sys.exit(0 if sizes else 1)
PY
fi

# An uneven size: the picture letterboxed as the scaler draws it there.
xdotool windowsize --sync "$WIN" 1000 700
wait_size 1000 700
click_at $SETUP
shows setup "Setup did not open its dialog (at 1000 x 700)"
click_at $LEN_UP
shows longer "the dialog's length button did nothing"
click_at $SETUP_OK
shows dims "Setup's OK did not make the cube longer"

# Rotate reads the clock: the window is matched against the headless game
# at every second the scramble may have read, from before the click to after
# the window had changed.
xdotool windowsize --sync "$WIN" 640 480
wait_size 640 480
shows dims "the window was not drawn again at 640 x 480"
t0=$(date +%s)
click_at $ROTATE
for i in $(seq 1 200); do
  $XWIN grab "$WIN" "$WORK/shot.ppm"
  "$OUTPUT_CHECK" --exact "$WORK/dims.scr" "$WORK/shot.ppm" >/dev/null 2>&1 || break
  sleep 0.1
done
# The clock was read before the first change was drawn.
t1=$(date +%s)
for t in $(seq $((t0 - 1)) $((t1 + 1))); do
  reference "$t"
  cp "$WORK/rotated.scr" "$WORK/rotated.$t.scr"
done
# The scramble drawn to its end: the window shows one of them.
found=""
for i in $(seq 1 150); do
  $XWIN grab "$WIN" "$WORK/shot.ppm"
  for t in $(seq $((t0 - 1)) $((t1 + 1))); do
    if "$OUTPUT_CHECK" --exact "$WORK/rotated.$t.scr" "$WORK/shot.ppm" >/dev/null 2>&1; then
      found=$t
      break 2
    fi
  done
  sleep 0.2
done
[ -n "$found" ] || fail "after Rotate the window shows no scramble of the clock's seconds $((t0 - 1))..$((t1 + 1))"
reference "$found"

drag "${DRAG1[0]}" "${DRAG1[1]}"
shows drag1 "the first drag did not turn the ring as in the headless game"
drag "${DRAG2[0]}" "${DRAG2[1]}"
shows drag2 "the second drag did not turn the ring as in the headless game"

# Fullscreen: the whole screen, the picture letterboxed on it.
xdotool key F11
wait_size 1280 1024
shows drag2 "the fullscreen window does not show the page"
click_at $UNDO
shows undo "Undo did not take the drag back (fullscreen)"
xdotool key F11
wait_size 640 480
shows undo "the window back from fullscreen does not show the page"

cp "$PLAY/torix.sav" "$WORK/unsaved.sav"
click_at $SAVE
shows saved "Save changed the screen otherwise than in the headless game"
wait_saved "$WORK/unsaved.sav"
click_at $LOAD
shows loadbox "Load did not ask"
click_at $BOX_OK
shows loaded "Load did not bring the saved cube back"
click_at $QUIT
shows quitbox "Quit did not ask"
click_at $BOX_OK
wait_exit 30
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after Quit; stderr: $(cat "$WORK/err")"
printf 'So long...\n\r' | cmp -s - "$WORK/out" || fail "standard output: $(od -c "$WORK/out" | head -3)"
cmp "$WORK/ref/torix.sav" "$PLAY/torix.sav" || fail "the cube file differs from the headless game's"
echo "ok: a whole game under Wine equal to the headless game's at $DEF_W x $DEF_H, 640 x 480, 1000 x 700 and fullscreen;" \
  "the cube file byte-equal; started in ${STARTUP_MS} ms"
