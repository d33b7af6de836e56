#!/usr/bin/env bash
# Pointer motion with no button held costs the game about two reads of the X
# connection per event (one that takes the event, one that finds nothing
# more), as it costs a raw Xlib client: plain motion is taken from Xlib's
# queue without SDL's pump, each round of which reads the connection about
# seven times. The game runs under strace; motion events sent one at a time
# are counted against the reads it made meanwhile, and its trace of input
# taken (TORIX_TRACE) shows that they reached it.
#   bash motion_reads.sh TORIX_BIN HEADLESS_BIN DATA_DIR
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"
TORIX="$(realpath "$1")" DATA="$(realpath "$3")"
command -v strace >/dev/null || { echo "SKIP: strace is not installed (scripts/setup.sh window)"; exit 77; }
strace -f -qq -o /dev/null true 2>/dev/null || { echo "SKIP: strace cannot trace here"; exit 77; }

start_xvfb 1280x1024x24
make_play "$DATA"
# The leak check of a sanitizer build cannot run under ptrace, and would
# end the game with exit 1 at its close.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export TORIX_TRACE="$WORK/trace"
: >"$TORIX_TRACE"
cat >"$WORK/traced" <<EOF
#!/bin/sh
exec strace -f -qq -ttt -e trace=read,readv,recv,recvfrom,recvmsg -o "$WORK/strace" "$TORIX"
EOF
chmod +x "$WORK/traced"
launch_game "$WORK/traced"
window_size "$WIN"
page_rect "$WIN_W" "$WIN_H"
click_page "$WIN" 324 188   # the welcome box's OK
to_window 90 150
A="$WX $WY"
to_window 135 150
B="$WX $WY"
xdotool mousemove --window "$WIN" $A
sleep 1

# Two squares of the top row in turns, each move once the game has had
# time to take the one before.
N=60
inputs_before=$(grep -c ' input$' "$TORIX_TRACE" || true)
t0=$(date +%s.%N)
for i in $(seq 1 $((N / 2))); do
  xdotool mousemove --window "$WIN" $B
  sleep 0.03
  xdotool mousemove --window "$WIN" $A
  sleep 0.03
done
sleep 1
t1=$(date +%s.%N)
inputs=$(($(grep -c ' input$' "$TORIX_TRACE" || true) - inputs_before))

$XWIN close "$WIN"
wait_exit 20
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after the close button; stderr: $(cat "$WORK/err")"

# strace -f writes "PID SECONDS.MICROS call(...)"; only the calls between the
# two moments count.
reads=$(awk -v a="$t0" -v b="$t1" '{t = $1 ~ /\./ ? $1 : $2} t > a && t < b' "$WORK/strace" | wc -l)
[ "$inputs" -ge $((N / 2)) ] || fail "only $inputs of $N motion events reached the game"
awk -v r="$reads" -v n="$N" 'BEGIN {exit !(r <= 3.5 * n)}' ||
  fail "$reads reads of the X connection for $N motion events (at most $((N * 7 / 2)) expected)"
echo "ok: $reads reads for $N motion events, $inputs inputs taken"
