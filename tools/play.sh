#!/usr/bin/env bash
# Builds the game (Release) and runs it. Installs what is missing first.
# Any arguments go to the game, e.g. tools/play.sh --headless --frames 600
source "$(dirname "$0")/common.sh"
BUILD="${IRONBRICK_BUILD:-build}"
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DIRONBRICK_TESTS=OFF -DIRONBRICK_BENCH=OFF >/dev/null
cmake --build "$BUILD" -j"$JOBS" --target ironbrick
exec "$BUILD/app/ironbrick" "$@"
