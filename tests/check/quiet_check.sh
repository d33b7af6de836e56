#!/usr/bin/env bash
# make check's quiet run (scripts/check.sh) on a fixture of three tests: a
# failure makes it exit non-zero and shows the failed test's output in full,
# the skipped test comes with its reason, passing tests and ctest's Start
# lines stay in the log, and the last line names that log, which holds
# every line. Only passing tests: exit 0.
#   bash quiet_check.sh
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/torix-check.XXXXXX")"
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake -S "$here/fixture" -B "$WORK/b" >"$WORK/cmake.log" 2>&1 || fail "the fixture: $(cat "$WORK/cmake.log")"
rc=0
bash "$here/../../scripts/check.sh" "$WORK/b" 2 >"$WORK/out" 2>&1 </dev/null || rc=$?
show() { echo "--- what it printed:"; cat "$WORK/out"; }
[ "$rc" != 0 ] || { show; fail "exit code 0 with a failed test"; }
for line in "first line of the fault" "second, on stderr" "skipped absent (skipped: no such tool here)" \
  "check: 1 passed, 1 failed, 1 skipped"; do
  grep -qxF "$line" "$WORK/out" || { show; fail "no line '$line'"; }
done
grep -q '^FAILED broken ' "$WORK/out" || { show; fail "the failed test is not named"; }
! grep -q -E 'Start +[0-9]+:| Passed ' "$WORK/out" || { show; fail "ctest's Start or Passed lines shown"; }
last=$(tail -1 "$WORK/out")
[ "$last" = "check: every line of the run in $WORK/b/check.log, each test's whole output in $WORK/b/Testing/Temporary/LastTest.log" ] ||
  { show; fail "the last line names no log: $last"; }
for re in 'Start +1: fine' 'Test +#1: fine .* Passed' 'first line of the fault' '% tests passed, 1 tests failed out of 3'; do
  grep -q -E "$re" "$WORK/b/check.log" || fail "the log lacks /$re/"
done

rc=0
bash "$here/../../scripts/check.sh" "$WORK/b" 2 -E broken >"$WORK/out" 2>&1 </dev/null || rc=$?
[ "$rc" = 0 ] || { show; fail "exit code $rc without a failure"; }
grep -qxF "check: 1 passed, 0 failed, 1 skipped" "$WORK/out" || { show; fail "no summary without a failure"; }
echo "ok: failures in full, the skip's reason, the rest in the log, and the exit code"
