#!/usr/bin/env bash
# Runs the tests of a build folder quietly: progress, each failure's output
# in full as it comes, the skipped tests with their reason and a summary.
# Every line of ctest's run goes into BUILD/check.log, which the last line
# names. Exits with ctest's exit code.
#   bash check.sh BUILD JOBS [CTEST_OPTION...]
set -uo pipefail
build="$1" jobs="$2"
shift 2
log="$build/check.log"
# On a terminal a counter rewritten in place; elsewhere (a CI log) a line at
# each tenth of the tests.
tty=0
[ -t 1 ] && tty=1

(cd "$build" && exec ctest --output-on-failure -j "$jobs" "$@") 2>&1 | tee "$log" | awk -v tty="$tty" -v tests="$build/Testing/Temporary/LastTest.log" '
  function clear() { if (shown) { printf "\r\033[K"; shown = 0 } }
  function progress() {
    if (tty) { printf "\rcheck: %d/%d, %d failed  %s\033[K", done, total, failed, name; shown = 1 }
    else if (int(10 * done / total) > tenth) {
      tenth = int(10 * done / total)
      printf "check: %d/%d done, %d failed\n", done, total, failed
    }
    fflush()
  }
  # A result: "  3/327 Test  #12: unit.name ......   Passed    0.05 sec".
  /^ *[0-9]+\/[0-9]+ +Test +#[0-9]+: / {
    split($1, n, "/"); total = n[2]; done++; name = $4; out = 0
    if ($0 ~ /\*\*\*Skipped /) skip[++skipped] = name
    else if ($0 ~ / Passed +[0-9.]+ sec$/) passed++
    else { failed++; clear(); print "FAILED " substr($0, index($0, $4)); fflush(); out = 1; next }
    progress(); next
  }
  /^ *Start +[0-9]+: / { out = 0; next }
  # The summary, less the time of each label and the list of skipped
  # tests, which come with their reasons below.
  /^[0-9]+% tests passed/ { out = 0; summary = 1; clear() }
  summary {
    if ($0 ~ /^Label Time Summary:|^The following tests did not run:/) left_out = 1
    else if (left_out && $0 == "") left_out = 0
    else if (!left_out) print
    next
  }
  # The output of a failed test, up to the next result.
  out { print; fflush(); next }
  # Why each skipped test skipped: the last line of its output in ctest'"'"'s
  # file of every output, complete once ctest has ended.
  END {
    clear()
    for (i = 1; i <= skipped; i++) why[skip[i]] = ""
    while (skipped && (getline line < tests) > 0) {
      if (line ~ /^[0-9]+\/[0-9]+ Test: /) { split(line, w, " "); this = (w[3] in why) ? w[3] : "" }
      else if (this != "" && line ~ /^<end of output>/) { why[this] = last; this = "" }
      else if (this != "" && line ~ /[^ -]/) last = line
    }
    for (i = 1; i <= skipped; i++) print "skipped " skip[i] " (" why[skip[i]] ")"
    printf "check: %d passed, %d failed, %d skipped\n", passed, failed, skipped
  }
'
rc=${PIPESTATUS[0]}
echo "check: every line of the run in $log, each test's whole output in $build/Testing/Temporary/LastTest.log"
exit "$rc"
