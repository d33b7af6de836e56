#!/usr/bin/env bash
# Runs fuzz targets for a set time each, starting from the seed corpora in
# fuzz/corpus/.
#   fuzz/run.sh BIN_DIR SECONDS [TARGET...]     (default: all of fuzz/targets.txt)
# Inputs that find new paths are kept in BIN_DIR/corpus/TARGET; an input that
# crashes is written to BIN_DIR/crashes/ and the script fails.
set -euo pipefail

if [ $# -lt 2 ]; then
  echo "usage: fuzz/run.sh BIN_DIR SECONDS [TARGET...]" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
bin=$(cd "$1" 2>/dev/null && pwd) || { echo "fuzz: no fuzz build in $1 (clang++ with libFuzzer is needed)" >&2; exit 1; }
seconds=$2
shift 2
declare -A max_lens
while read -r name len; do
  [[ $name =~ ^[a-z] ]] && max_lens[$name]=$len
done <"$here/targets.txt"
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=($(awk '/^[a-z]/ {print $1}' "$here/targets.txt"))

status=0
for t in "${targets[@]}"; do
  exe=$bin/${t}_fuzz
  max_len=${max_lens[$t]:-}
  [ -n "$max_len" ] || { echo "fuzz: unknown target '$t'" >&2; exit 2; }
  if [ ! -x "$exe" ]; then
    echo "fuzz: $exe is missing (clang++ with libFuzzer is needed)" >&2
    exit 1
  fi
  mkdir -p "$bin/corpus/$t" "$bin/crashes"
  log=$bin/$t.log
  # The targets chdir into a directory of their own: every path is absolute.
  # Standard error of the game (a line per beep) is closed; the fuzzer's and
  # the sanitizers' reports still reach the log.
  if "$exe" -max_total_time="$seconds" -max_len="$max_len" -timeout=20 -print_final_stats=1 \
      -close_fd_mask=2 -artifact_prefix="$bin/crashes/$t-" "$bin/corpus/$t" "$here/corpus/$t" \
      >"$log" 2>&1; then
    execs=$(awk '/stat::number_of_executed_units/ {print $2}' "$log")
    rate=$(awk '/stat::average_exec_per_sec/ {print $2}' "$log")
    kept=$(find "$bin/corpus/$t" -type f | wc -l)
    echo "fuzz: $t: ${execs:-?} executions in $seconds s (${rate:-?}/s), $kept inputs kept, no crash"
  else
    echo "fuzz: $t: FAILED, see $log and $bin/crashes/" >&2
    tail -n 80 "$log" >&2
    status=1
  fi
done
exit $status
