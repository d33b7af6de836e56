#!/usr/bin/env bash
# Installs the system packages that TORIX needs for one use:
#   setup.sh play     building and playing the desktop game (make play, make install)
#   setup.sh test     that, and GoogleTest for the quick tests (make test)
#   setup.sh web      that, and Emscripten for the browser build (make web)
#   setup.sh deb      that, and the Debian packaging tools (make deb)
#   setup.sh windows  that, and the MinGW cross compiler, Wine and zip (make windows)
#   setup.sh bench    that, and Google Benchmark and the virtual X tools (make bench)
#   setup.sh fuzz     that, and clang's libFuzzer (make fuzz)
#   setup.sh all      everything (make check): all of the above, the window,
#                     Wayland, sound and browser tests' tools, and npm ci for
#                     the browser tests (the default)
# Debian and Ubuntu only (apt-get); uses sudo when not run as root.
set -euo pipefail

use=${1:-all}
play=(cmake make g++ pkg-config libsdl2-dev libpng-dev)
test=(libgtest-dev libgmock-dev)
web=(emscripten python3)
# build-essential: dpkg-buildpackage checks for it.
deb=(build-essential debhelper dpkg-dev lintian fakeroot)
# googletest: its sources, built for Windows for the file layer's unit tests.
windows=(g++-mingw-w64-x86-64 googletest wine wine64 zip xvfb xauth xdotool x11-utils python3)
bench=(libbenchmark-dev time xvfb xauth xdotool evilwm python3)
# The real-window tests, the desktop files' checks, the browser tests, a
# private sound server, a Wayland compositor, xprop, and strace to count
# the reads of the X connection.
window=(xvfb xauth xdotool evilwm xfonts-base appstream desktop-file-utils python3 chromium
  pulseaudio pulseaudio-utils weston x11-utils strace)
# clang's libFuzzer, taken where the distribution has these names.
fuzz=(clang libclang-rt-dev)
optional=()
case "$use" in
  play) packages=("${play[@]}") ;;
  test) packages=("${play[@]}" "${test[@]}") ;;
  web) packages=("${play[@]}" "${web[@]}") ;;
  deb) packages=("${play[@]}" "${deb[@]}") ;;
  windows) packages=("${play[@]}" "${windows[@]}") ;;
  bench) packages=("${play[@]}" "${bench[@]}") ;;
  fuzz) packages=("${play[@]}") optional=("${fuzz[@]}") ;;
  all)
    packages=("${play[@]}" "${test[@]}" "${web[@]}" "${deb[@]}" "${windows[@]}" "${bench[@]}"
      "${window[@]}")
    # node and npm for the browser tests, unless a node of another origin is there.
    command -v npm >/dev/null 2>&1 || packages+=(nodejs npm)
    optional=("${fuzz[@]}") ;;
  *) echo "usage: setup.sh [play | test | web | deb | windows | bench | fuzz | all]" >&2; exit 2 ;;
esac

if ! command -v apt-get >/dev/null 2>&1 || ! command -v dpkg-query >/dev/null 2>&1; then
  echo "setup: this script knows only Debian and Ubuntu (apt-get)." >&2
  echo "setup: install these packages by hand: ${packages[*]}" >&2
  exit 1
fi

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
missing=()
for p in "${packages[@]}"; do
  installed "$p" || [[ " ${missing[*]} " == *" $p "* ]] || missing+=("$p")
done
for p in ${optional[@]+"${optional[@]}"}; do
  if ! installed "$p" && apt-cache show "$p" >/dev/null 2>&1; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null 2>&1 || { echo "setup: not root and no sudo; install: ${missing[*]}" >&2; exit 1; }
    sudo=(sudo)
  fi
  export DEBIAN_FRONTEND=noninteractive
  # apt-get's and dpkg's lines (thousands on a bare machine) go to a log,
  # shown whole if they fail.
  log=$(mktemp "${TMPDIR:-/tmp}/torix-setup.XXXXXX")
  echo "setup: installing ${missing[*]} (apt-get's lines in $log)"
  if ! { "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq &&
    "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"; } \
    >"$log" 2>&1; then
    cat "$log" >&2
    echo "setup: apt-get failed (its lines above and in $log)" >&2
    exit 1
  fi
fi

[ "$use" = all ] || exit 0
# playwright-core for the browser tests, as package-lock.json pins it; it
# drives Debian's Chromium and downloads no browser of its own. This is the
# one step that contacts the npm registry.
web_tests="$(dirname "${BASH_SOURCE[0]}")/../tests/web"
want=$(sed -n 's/.*"playwright-core": "\([^"]*\)".*/\1/p' "$web_tests/package.json")
have=
installed_json="$web_tests/node_modules/playwright-core/package.json"
[ -f "$installed_json" ] && have=$(sed -n 's/^ *"version": "\([^"]*\)".*/\1/p' "$installed_json" | head -1)
if [ "$have" != "$want" ]; then
  echo "setup: npm ci in tests/web: playwright-core $want from the npm registry, for the browser tests"
  (cd "$web_tests" && npm ci --no-audit --no-fund --loglevel=error) ||
    { echo "setup: npm ci failed in tests/web; the browser tests need it" >&2; exit 1; }
fi
