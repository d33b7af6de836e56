#!/usr/bin/env bash
# Builds the Debian package from a copy of the source tree, so that nothing
# the build makes lands in the tree itself, and copies the .deb to OUT.
#   bash scripts/deb.sh OUT [JOBS]
set -euo pipefail
src="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out=$1
jobs=${2:-2}
mkdir -p "$out"
out="$(cd "$out" && pwd)"
for tool in dpkg-buildpackage dh; do
  command -v "$tool" > /dev/null || { echo "deb: $tool is missing (bash scripts/setup.sh deb)" >&2; exit 1; }
done

version=$(dpkg-parsechangelog -l "$src/debian/changelog" -S Version)
work="$out/work"
rm -rf "$work"
mkdir -p "$work/torix-$version"
# Build folders, the git store and node modules stay behind.
tar -C "$src" --exclude=./.git --exclude='./build*' --exclude=./tests/web/node_modules \
  --exclude='./obj-*' -cf - . | tar -C "$work/torix-$version" -xf -
(cd "$work/torix-$version" &&
  DEB_BUILD_OPTIONS="parallel=$jobs ${DEB_BUILD_OPTIONS:-}" dpkg-buildpackage -us -uc -b) \
  > "$work/build.log" 2>&1 || { tail -40 "$work/build.log" >&2; echo "deb: the build failed; log in $work/build.log" >&2; exit 1; }
rm -f "$out"/torix_*.deb
cp "$work"/torix_"$version"_*.deb "$out/"
ls "$out"/torix_*.deb
