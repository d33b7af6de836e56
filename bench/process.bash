# Shared by the whole-process benchmarks: the virtual screen they run on,
# the exec stamp for the start-up figure, and the game's CPU time, wake-ups
# and idle cost read from /proc. Source it after tests/window/common.bash;
# it uses GAME_PID, TORIX_TRACE, FULL and IDLE_S as the scripts set them.

# The screen of a run: 1280 x 1024 for the default window, or with FULL=1
# 1920 x 1080 with a window manager for F11. SDL_RENDER_DRIVER, which
# start_xvfb clears, is kept for comparisons of SDL's renderers.
open_screen() {
  local asked="${SDL_RENDER_DRIVER:-}"
  if [ "$FULL" = 1 ]; then
    start_xvfb 1920x1080x24
    start_wm
  else
    start_xvfb 1280x1024x24
  fi
  [ -n "$asked" ] && export SDL_RENDER_DRIVER="$asked"
  return 0
}

# With FULL=1: F11 and the wait for the window to cover the screen.
go_fullscreen() {
  [ "$FULL" = 1 ] || return 0
  xdotool mousemove --window "$WIN" 20 20 key F11
  wait_size 1920 1080
}

# python3 -c "$STAMP" TRACE CMD ARG...: writes the moment of exec into the
# trace, then becomes CMD, so that the game's own start counts.
STAMP='import os, sys, time
with open(sys.argv[1], "a") as f:
    f.write("%d exec\n" % time.monotonic_ns())
os.execv(sys.argv[2], sys.argv[2:])'

# The first trace line of a kind, in nanoseconds.
first_ns() { awk -v w="$1" '$2 == w {print $1; exit}' "$TORIX_TRACE"; }
# CPU time of all threads in nanoseconds (the scheduler's own account).
cpu_ns() { cat /proc/"$GAME_PID"/task/*/schedstat | awk '{n += $1} END {printf "%d", n}'; }
switches() {
  local t s=0
  for t in /proc/"$GAME_PID"/task/*/status; do
    s=$((s + $(awk '/^(non)?voluntary_ctxt_switches/ {n += $2} END {print n}' "$t")))
  done
  echo "$s"
}
# idle NAME: CPU and wake-ups over IDLE_S seconds.
idle() {
  sleep 1  # the window settles (map, expose)
  local c0 s0 t0 c1 s1 t1
  c0=$(cpu_ns); s0=$(switches); t0=$(date +%s%N)
  sleep "$IDLE_S"
  c1=$(cpu_ns); s1=$(switches); t1=$(date +%s%N)
  awk -v c="$((c1 - c0))" -v ns="$((t1 - t0))" -v sw="$((s1 - s0))" -v n="$1" 'BEGIN {
    printf "idle CPU %s: %.4f %%\n", n, 100 * c / ns
    printf "wake-ups %s: %.2f /s\n", n, sw / (ns / 1e9)
  }'
}

# drag_path: the root coordinates of the two squares of play.bash's drag
# (SQ_A, SQ_B) in the game's window: sets AX AY BX BY, and RX RY (the
# window's place), WIN_W WIN_H.
drag_path() {
  window_size "$WIN"
  read -r _ _ RX RY < <($XWIN geometry "$WIN")
  page_rect "$WIN_W" "$WIN_H"
  to_window $SQ_A
  AX=$((RX + WX)) AY=$((RY + WY))
  to_window $SQ_B
  BX=$((RX + WX)) BY=$((RY + WY))
}
