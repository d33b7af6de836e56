# A private Weston for the Wayland tests and the benchmark: its own runtime
# folder and socket, started and stopped here. Source it after
# ../window/common.bash. Weston runs on its X11 backend inside the virtual X
# server: that gives it a seat, so that X events sent to its window with
# xdotool reach the game as Wayland pointer events. (Its headless backend
# has no seat at all; SDL 2.26's Wayland driver cannot run there.)

WESTON_PID=""
stop_weston() {
  if [ -n "$WESTON_PID" ]; then kill "$WESTON_PID" 2>/dev/null || true; wait "$WESTON_PID" 2>/dev/null || true; fi
  WESTON_PID=""
}
trap 'stop_weston; cleanup' EXIT

skip() {
  echo "SKIP: $*"
  exit 77
}

need_weston() {
  local tool
  for tool in weston weston-screenshooter; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (weston)"
  done
}

# start_weston BACKEND SCALE W H: Weston with kiosk-shell (every window
# covers the output) on an output of W x H points at the scale; for the x11
# backend on the virtual X server, whose window it draws the output into
# (sets WESTON_WIN). Exports WAYLAND_DISPLAY and XDG_RUNTIME_DIR.
start_weston() {
  local backend=$1 scale=$2 w=$3 h=$4
  export XDG_RUNTIME_DIR="$WORK/xdg"
  mkdir -p "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
  local extra=()
  [ "$backend" = headless ] && extra=(--use-pixman)
  [ "$backend" = x11 ] && extra=(--use-pixman --output-count=1)
  weston --backend="$backend-backend.so" "${extra[@]}" --width="$w" --height="$h" --scale="$scale" \
    --socket=torix-test --shell=kiosk-shell.so --no-config --idle-time=0 --debug \
    --log="$WORK/weston.log" >"$WORK/weston.out" 2>&1 &
  WESTON_PID=$!
  local i
  for i in $(seq 1 400); do
    [ -S "$XDG_RUNTIME_DIR/torix-test" ] && grep -q "launching\|Output .* enabled" "$WORK/weston.log" 2>/dev/null && break
    kill -0 "$WESTON_PID" 2>/dev/null || fail "weston did not start: $(tail -5 "$WORK/weston.log" "$WORK/weston.out")"
    sleep 0.05
  done
  [ -S "$XDG_RUNTIME_DIR/torix-test" ] || fail "weston made no socket: $(tail -5 "$WORK/weston.log")"
  export WAYLAND_DISPLAY=torix-test
  # Under the sanitizers: leaks of the Wayland, keyboard and GL libraries
  # are not the game's to answer for.
  local lib
  for lib in libdecor libwayland libxkbcommon libEGL libGLESv2 libgallium libglapi swrast_dri; do
    echo "leak:$lib"
  done >>"$WORK/lsan.supp"
  WESTON_WIN=""
  if [ "$backend" = x11 ]; then
    for i in $(seq 1 400); do
      WESTON_WIN=$(xdotool search --class weston 2>/dev/null | head -1) || true
      [ -n "$WESTON_WIN" ] && break
      sleep 0.05
    done
    [ -n "$WESTON_WIN" ] || fail "no X window of weston"
  fi
}

# wayland_client PID: the process holds a connection to the compositor's
# socket (ss: the compositor's end of a connection names the socket, the
# client's end is its peer), so it draws through Wayland, not X11.
wayland_client() {
  local ours theirs
  ours=$(ss -xpH | awk -v p="pid=$1," 'index($0, p) {print $6}' | sort -u)
  theirs=$(ss -xH | awk -v s="$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" '$5 == s {print $8}' | sort -u)
  [ -n "$(comm -12 <(echo "$ours") <(echo "$theirs"))" ]
}

# output_shot FILE: a screenshot of weston's output, at its pixel size.
output_shot() {
  local dir="$WORK/shots"
  rm -rf "$dir"
  mkdir -p "$dir"
  (cd "$dir" && weston-screenshooter >/dev/null 2>&1) || return 1
  local png
  png=$(ls "$dir"/*.png 2>/dev/null | head -1)
  [ -n "$png" ] && mv "$png" "$1"
}

# output_at PX PY: the output pixel at the centre of page pixel (PX, PY)
# for an output of OUT_W x OUT_H pixels; sets WX WY.
output_at() {
  page_rect "$OUT_W" "$OUT_H"
  to_window "$1" "$2"
}

# expect_output SCREEN WHAT: polls until a screenshot of the output equals
# the headless page SCREEN scaled the game's way, but for the pointer's
# sprite around (PTR_X, PTR_Y).
expect_output() {
  local i box=$((64 * SCALE))
  for i in $(seq 1 150); do
    if output_shot "$WORK/shot.png" &&
       "$OUTPUT_CHECK" "$WORK/$1.scr" "$WORK/shot.png" $((PTR_X - box / 2)) $((PTR_Y - box / 2)) "$box" \
         >"$WORK/check.out" 2>&1; then
      return 0
    fi
    sleep 0.1
  done
  fail "$2: $(cat "$WORK/check.out")"
}

# pointer_to PX PY [xdotool actions...]: moves the pointer to the page pixel
# through weston's X window, then does the actions there.
pointer_to() {
  output_at "$1" "$2"
  shift 2
  PTR_X=$WX PTR_Y=$WY
  xdotool mousemove --window "$WESTON_WIN" "$WX" "$WY" "$@"
}
