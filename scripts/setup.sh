#!/usr/bin/env bash
# Installs the system packages that TORIX needs, for one of four uses:
#   setup.sh play   building and playing the desktop game (make play)
#   setup.sh deb    that, and making the Debian package (make deb)
#   setup.sh windows  that, and the Windows build with its tests under Wine
#                   (make windows)
#   setup.sh all    everything: tests, benchmarks, browser build, fuzzing,
#                   the package, and npm ci for the browser tests (default)
# Debian and Ubuntu only (apt-get); uses sudo when not run as root.
set -euo pipefail

use=${1:-all}
play=(cmake make g++ pkg-config libsdl2-dev libpng-dev)
deb=(debhelper dpkg-dev lintian fakeroot)
# The Windows build: the cross compiler, GoogleTest's sources for its unit
# tests, zip, and Wine in a virtual X server to test it.
windows=(g++-mingw-w64-x86-64 googletest zip wine wine64 xvfb xauth xdotool python3)
tests=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool evilwm xfonts-base appstream
  desktop-file-utils emscripten chromium python3
  # A private sound server, a Wayland compositor and xprop for the window tests.
  pulseaudio pulseaudio-utils weston x11-utils)
optional=()
case "$use" in
  play) packages=("${play[@]}") ;;
  deb) packages=("${play[@]}" "${deb[@]}") ;;
  windows) packages=("${play[@]}" "${windows[@]}") ;;
  all)
    packages=("${play[@]}" "${deb[@]}" "${tests[@]}" "${windows[@]}")
    # node and npm for the browser tests, unless a node of another origin is there.
    command -v npm >/dev/null 2>&1 || packages+=(nodejs npm)
    # clang's libFuzzer for the fuzz targets; taken where the distribution has
    # these names (the fuzz tests are skipped without it).
    optional=(clang libclang-rt-dev) ;;
  *) echo "usage: setup.sh [play | deb | windows | all]" >&2; exit 2 ;;
esac

if ! command -v apt-get >/dev/null 2>&1 || ! command -v dpkg-query >/dev/null 2>&1; then
  echo "setup: this script knows only Debian and Ubuntu (apt-get)." >&2
  echo "setup: install these packages by hand: ${packages[*]}" >&2
  exit 1
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
for p in ${optional[@]+"${optional[@]}"}; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' &&
     apt-cache show "$p" >/dev/null 2>&1; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null 2>&1 || { echo "setup: not root and no sudo; install: ${missing[*]}" >&2; exit 1; }
    sudo=(sudo)
  fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq
  "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
fi

[ "$use" = all ] || exit 0
# playwright-core for the browser tests, as package-lock.json pins it; it
# drives Debian's Chromium and downloads no browser of its own. This is the
# one step that contacts the npm registry.
web_tests="$(dirname "${BASH_SOURCE[0]}")/../tests/web"
if [ ! -d "$web_tests/node_modules/playwright-core" ]; then
  echo "setup: npm ci in tests/web: playwright-core from the npm registry, for the browser tests"
  (cd "$web_tests" && npm ci --no-audit --no-fund --loglevel=error) ||
    echo "setup: npm ci failed in tests/web; the browser tests will be skipped" >&2
fi
