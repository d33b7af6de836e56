#!/usr/bin/env bash
# The displays the window tests may take (TORIX_TEST_DISPLAYS=FIRST-LAST):
# with one of the range taken by another server, the next free one is used
# and answers; with all of it taken, the test fails saying so (after
# DISPLAY_WAIT seconds); a range that is not FIRST-LAST is refused.
#   bash display_range.sh TORIX_BIN HEADLESS_BIN DATA_DIR OUTPUT_CHECK
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"

# The taken display: a server on the first display this test may have.
start_xvfb 640x480x24
taken=${DISPLAY#:} TAKEN_PID=$XVFB_PID
XVFB_PID=""
trap 'kill "$TAKEN_PID" 2>/dev/null || true; wait "$TAKEN_PID" 2>/dev/null || true; cleanup' EXIT
last=$((taken + 20))
if [ -n "${TORIX_TEST_DISPLAYS:-}" ]; then last=${TORIX_TEST_DISPLAYS#*-}; fi
[ "$last" -gt "$taken" ] || { echo "skipped: TORIX_TEST_DISPLAYS=$TORIX_TEST_DISPLAYS leaves one display only"; exit 77; }

# in_range RANGE: start_xvfb with that range, in a subshell; prints the
# display's number and its size as a client sees it, or why it failed.
in_range() {
  (trap '[ -z "$XVFB_PID" ] || kill "$XVFB_PID" 2>/dev/null || true' EXIT
   TORIX_TEST_DISPLAYS="$1" DISPLAY_WAIT=1
   start_xvfb 320x240x24
   echo "display ${DISPLAY#:}, $(xdotool getdisplaygeometry)") 2>&1
}

got=$(in_range "$taken-$last") || fail "range $taken-$last with :$taken taken: $got"
n=$(sed -n 's/^display \([0-9]*\), 320 240$/\1/p' <<<"$got")
[ -n "$n" ] && [ "$n" -gt "$taken" ] && [ "$n" -le "$last" ] ||
  fail "range $taken-$last with :$taken taken gave: $got"

for case in "$taken-$taken|no free display in TORIX_TEST_DISPLAYS=$taken-$taken" \
  "$taken|TORIX_TEST_DISPLAYS=$taken is not FIRST-LAST" "$last-$taken|is not FIRST-LAST"; do
  range=${case%%|*} want=${case#*|}
  if got=$(in_range "$range"); then fail "range $range gave a server: $got"; fi
  grep -qF "$want" <<<"$got" || fail "range $range: '$got', not '$want'"
done
echo "ok: display :$n of $taken-$last with :$taken taken; a taken or malformed range refused"
