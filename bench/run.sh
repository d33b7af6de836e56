#!/usr/bin/env bash
# make bench: the in-process benchmarks, then the desktop game's
# whole-process figures (bench/idle_cpu.sh) and a real drag at 250 motion
# events a second (bench/drag_cpu.sh), RUNS runs each in the default window
# and in fullscreen at 1920 x 1080, as medians; and where the browser build
# and its test tools are there, the same drag in the browser
# (tests/web/drag_bench.mjs), once per run of the window's.
#
#   bench/run.sh BUILD_DIR [RUNS] [IDLE_SECONDS]        (default 3 runs, 10 s)
set -euo pipefail
BUILD="$(realpath "${1:?usage: $0 BUILD_DIR [RUNS] [IDLE_SECONDS]}")"
RUNS="${2:-3}"
IDLE_S="${3:-10}"
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

"$BUILD/bench/torix_bench"

[ -x "$BUILD/torix" ] || { echo "bench: no $BUILD/torix (built without SDL): no window figures"; exit 0; }
OUT="$(mktemp -d "${TMPDIR:-/tmp}/torix-bench.XXXXXX")"
trap 'rm -rf "$OUT"' EXIT
for mode in window fullscreen; do
  flag=()
  [ "$mode" = fullscreen ] && flag=(--fullscreen)
  for run in $(seq 1 "$RUNS"); do
    echo "bench: $mode, run $run of $RUNS" >&2
    bash "$HERE/idle_cpu.sh" "${flag[@]}" "$BUILD/torix" "$BUILD/data" "$IDLE_S" >"$OUT/$mode.$run"
    echo "bench: $mode, drag, run $run of $RUNS" >&2
    bash "$HERE/drag_cpu.sh" "${flag[@]}" "$BUILD/torix" "$BUILD/data" 10 250 >"$OUT/drag-$mode.$run"
    if [ "$mode" = window ] && [ -f "$BUILD/web/torix.js" ] &&
      [ -d "$HERE/../tests/web/node_modules/playwright-core" ]; then
      echo "bench: browser, drag, run $run of $RUNS" >&2
      node "$HERE/../tests/web/drag_bench.mjs" "$BUILD/web" 10 250 >"$OUT/drag-browser.$run" ||
        rm -f "$OUT/drag-browser.$run"
    fi
  done
done

# The median of the runs for every figure that has a number.
median() {
  local mode=$1 name=$2
  cat "$OUT/$mode".* | awk -F': ' -v n="$name" '$1 == n {print $2 + 0}' | sort -g |
    awk '{v[NR] = $1} END {if (NR) printf "%g", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'
}
echo
echo "Whole process, median of $RUNS runs ($(awk -F': ' '$1 == "renderer" {print $2; exit}' "$OUT/window.1")):"
printf '%-34s %14s %14s\n' "" "$(awk -F': ' '$1 == "window" {print $2}' "$OUT/window.1")" \
  "$(awk -F': ' '$1 == "window" {print $2}' "$OUT/fullscreen.1")"
for f in "start-up:ms" "idle CPU in the welcome box:%" "idle CPU in the main loop:%" \
  "wake-ups in the main loop:/s" "input to screen:ms" "input to screen, largest:ms" \
  "peak RSS:MB" "threads:"; do
  name=${f%%:*} unit=${f#*:}
  printf '%-34s %14s %14s\n' "$name" "$(median window "$name") $unit" "$(median fullscreen "$name") $unit"
done
for f in "drag, CPU per crossing:ms" "drag, CPU per motion event:us" \
  "no button, CPU per motion event:us"; do
  name=${f%%:*} unit=${f#*:}
  printf '%-34s %14s %14s\n' "$name" "$(median drag-window "$name") $unit" \
    "$(median drag-fullscreen "$name") $unit"
done
if ls "$OUT"/drag-browser.* >/dev/null 2>&1; then
  echo
  echo "The same drag in the browser (Chromium's processes, headless), median of its runs:"
  for f in "drag, CPU per crossing:ms" "drag, CPU per motion event:us" \
    "no button, CPU per motion event:us" "blank page, CPU per crossing:ms" \
    "drag against blank page:" "floor page, CPU per crossing:ms" "floor page against blank page:" \
    "drag against floor page:" "drag against floor page, median of rounds:" "main thread, drag, CPU per crossing:ms"; do
    name=${f%%:*} unit=${f#*:}
    printf '%-38s %14s\n' "$name" "$(median drag-browser "$name") $unit"
  done
fi
