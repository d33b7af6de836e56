#!/usr/bin/env bash
# The solver's figures for docs/solver.md: for every cuboid, 100 random
# 200-move scrambles, each solved once on one core, each solution checked
# by the game's moves and solved test; the median and largest number of
# moves and time per solve, and the published bound. Then one whole
# torix-solve run on a 5 x 5 x 5 cube saved after a 200-rotation Rotate.
#   bash bench/solve.sh [BUILD] [CPU]     (default: build, CPU 13)
set -euo pipefail
build=${1:-build}
cpu=${2:-13}
taskset -c "$cpu" "$build/bench/solve_figures" 100
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$build"/data/torix.fnt "$build"/data/torix.pcy "$work/"
printf '\005\000\005\000\005\000\310\000' > "$work/torix.sav"
# OK in the welcome box, Rotate, Save, Quit and its OK.
printf 'press 324 188\nrelease\ntime 1000\npress 388 91\nrelease\npress 564 63\nrelease\npress 564 91\nrelease\npress 268 189\nrelease\nwait 1\n' |
  (cd "$work" && "$OLDPWD/$build/torix-headless" > /dev/null)
(cd "$work" && /usr/bin/time -v taskset -c "$cpu" "$OLDPWD/$build/torix-solve" torix.sav 2>&1 > /dev/null |
  grep -E 'torix-solve:|Elapsed|Maximum resident')
