#!/usr/bin/env bash
# Builds everything with AddressSanitizer + UndefinedBehaviorSanitizer and runs every test.
# Installs what is missing first. Works without a display or a sound card.
source "$(dirname "$0")/common.sh"
BUILD="${IRONBRICK_TEST_BUILD:-build-test}"
# CI treats warnings as errors; a local run reports them and goes on.
WERROR=OFF
[ "${CI:-}" = "true" ] && WERROR=ON
# Line tables (-g1) are all a sanitizer report needs; full debug info costs a seventh of the
# build and gigabytes of disk.
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Debug -DIRONBRICK_SANITIZE=ON -DIRONBRICK_BENCH=ON -DIRONBRICK_WERROR="$WERROR" \
  -DCMAKE_CXX_FLAGS_DEBUG=-g1 >/dev/null
cmake --build "$BUILD" -j"$JOBS"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
# The layout matrix is slow under the sanitizers; CI runs it in the clang build below instead.
QUICK_EXCLUDE=soak
[ "${CI:-}" = "true" ] && QUICK_EXCLUDE='soak|layout'
ctest --test-dir "$BUILD" --output-on-failure -j"$JOBS" -LE "$QUICK_EXCLUDE"
# CI also runs the autopilot soak: 23 levels of each of the 9 regions, a test a region
# (IRONBRICK_SOAK_LEVELS sets the count per region).
if [ "${CI:-}" = "true" ]; then ctest --test-dir "$BUILD" --output-on-failure -j"$JOBS" -L soak; fi
# CI also builds everything with the second compiler (clang, no sanitizers) and runs
# the quick tests (and the layout matrix) again with it: what one compiler lets through, the
# other often does not.
if [ "${CI:-}" = "true" ]; then
  CLANG_BUILD="${IRONBRICK_CLANG_BUILD:-build-clang}"
  # No debug info: this pass is there for what clang warns about and for the tests' verdicts.
  CC=clang CXX=clang++ cmake -S . -B "$CLANG_BUILD" -DCMAKE_BUILD_TYPE=Debug -DIRONBRICK_WERROR=ON \
    -DIRONBRICK_BENCH=OFF -DCMAKE_CXX_FLAGS_DEBUG=-g0 >/dev/null
  cmake --build "$CLANG_BUILD" -j"$JOBS"
  ctest --test-dir "$CLANG_BUILD" --output-on-failure -j"$JOBS" -LE soak
fi
# CI also gives every fuzz target a short run (its own clang build in build-fuzz).
if [ "${CI:-}" = "true" ]; then tools/fuzz.sh; fi
# CI also builds the browser build and plays it in headless Chromium, when the libraries it
# links are already in the cache (tools/web.sh builds them once, about five minutes on 2 cores:
# too long to repeat in every CI run).
if [ "${CI:-}" = "true" ]; then
  if command -v emcc >/dev/null 2>&1 && [ -f "$(tools/web/deps.sh --path)/.complete" ]; then
    tools/web.sh --test
  else
    echo "test: browser build skipped, its libraries are not built yet (run tools/web.sh once)"
  fi
fi
