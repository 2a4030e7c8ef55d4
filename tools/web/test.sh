#!/usr/bin/env bash
# Plays the browser build (build-web/, from tools/web.sh) in headless Chromium with a phone's
# touch screen: tests/web/play.mjs. Exits 77 (CTest's "skipped") when there is no browser
# build or nothing to drive it with.
#
#   tools/web/test.sh             run the test (screenshots go to build-web/screenshots/)
#   tools/web/test.sh --install   only install the test's driver (playwright-core, from npm)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
SITE="${IRONBRICK_WEB_BUILD:-build-web}"

# The driver lives in the cache, outside the tree, one folder per lock file.
lock_hash="$(sha256sum tests/web/package-lock.json | cut -c1-16)"
MODULES="${XDG_CACHE_HOME:-$HOME/.cache}/ironbrick/web-test/$lock_hash"
if [ ! -d "$MODULES/node_modules/playwright-core" ]; then
  if [ "${1:-}" != "--install" ]; then
    echo "web test: skipped, the driver is not installed (tools/web.sh or tools/web/test.sh --install)"; exit 77
  fi
  mkdir -p "$MODULES"
  cp tests/web/package.json tests/web/package-lock.json "$MODULES/"
  (cd "$MODULES" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
fi
[ "${1:-}" = "--install" ] && exit 0

if [ ! -f "$SITE/index.html" ] || [ ! -f "$SITE/index.wasm" ]; then
  echo "web test: skipped, no browser build in $SITE/ (run tools/web.sh)"; exit 77
fi
CHROMIUM="${IRONBRICK_CHROMIUM:-$(command -v chromium || command -v chromium-browser || true)}"
if [ -z "$CHROMIUM" ]; then echo "web test: skipped, no chromium on PATH (or IRONBRICK_CHROMIUM)"; exit 77; fi
export IRONBRICK_CHROMIUM="$CHROMIUM"
NODE_PATH="$MODULES/node_modules" exec node tests/web/play.mjs "$SITE"
