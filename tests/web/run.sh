#!/usr/bin/env bash
# Runs the browser tests; exits 77 (skipped) where the browser build or the
# tools to drive it are missing.
#   bash run.sh WEB_DIR TORIX_HEADLESS [TEST]   (TEST: play, mobile, offline, record, exact, storage, ports, mute, tone or solve)
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
web="$1" headless="$2" name="${3:-play}"
skip() { echo "skipped: $*"; exit 77; }

if [ ! -f "$web/torix.js" ]; then
  command -v em++ >/dev/null 2>&1 && { echo "em++ is there but $web/torix.js is not: build the 'web' target"; exit 1; }
  skip "no em++ (Debian package emscripten), so no browser build"
fi
command -v node >/dev/null 2>&1 || skip "no node"
command -v chromium >/dev/null 2>&1 || command -v chromium-browser >/dev/null 2>&1 || skip "no chromium on PATH"
[ -d "$here/node_modules/playwright-core" ] || skip "no playwright-core: run 'npm ci' in tests/web (scripts/setup.sh does)"
# A node too old for playwright-core is a failure to fix, not a reason to skip.
need=$(sed -n 's/.*"node": ">=\([0-9]*\).*/\1/p' "$here/node_modules/playwright-core/package.json")
have=$(node -p 'process.versions.node.split(".")[0]')
if [ -n "$need" ] && [ "$have" -lt "$need" ]; then
  echo "FAIL: node $(node --version) is too old: playwright-core needs Node.js $need or newer"
  exit 1
fi
exec node --test-reporter=spec "$here/$name.test.mjs" "$web" "$headless"
