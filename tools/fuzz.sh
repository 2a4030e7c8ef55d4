#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer + UndefinedBehaviorSanitizer, coverage on
# the engine and game libraries) in build-fuzz and runs each one for a short while (ten targets:
# about two minutes in all), seeded from the shipped content and fuzz/corpus/<target>. A crash, a
# leak, a sanitizer report or a broken promise fails the run, the input saved in build-fuzz/findings/.
#   tools/fuzz.sh                 every target, FUZZ_SECONDS (default 10) each
#   FUZZ_SECONDS=5400 tools/fuzz.sh   the long run: an hour and a half a target takes every parser
#                                 past a million executions, except the profile target, which plays
#                                 a level with each profile it reads (about 10 a second): run it on
#                                 many cores with libFuzzer's -jobs (see README)
#   tools/fuzz.sh fuzz_tiled      only the named targets
#   FUZZ_SECONDS=3600 tools/fuzz.sh fuzz_profile    a long run of one
#   FUZZ_SEED=0 tools/fuzz.sh     a new random seed each run (default 1: a short run walks the same
#                                 inputs every time, so what CI finds a local run of the same length finds too)
source "$(dirname "$0")/common.sh"
BUILD="${IRONBRICK_FUZZ_BUILD:-build-fuzz}"
SECONDS_EACH="${FUZZ_SECONDS:-10}"
SEED="${FUZZ_SEED:-1}"
TARGETS=("$@")
[ ${#TARGETS[@]} -gt 0 ] || TARGETS=(fuzz_profile fuzz_store fuzz_tiled fuzz_template fuzz_configs fuzz_language
                                     fuzz_layers fuzz_scene fuzz_tileset fuzz_replay)

CC=clang CXX=clang++ cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DIRONBRICK_FUZZ=ON \
  -DIRONBRICK_SANITIZE=ON -DIRONBRICK_TESTS=OFF -DIRONBRICK_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" >/dev/null
cmake --build "$BUILD" -j"$JOBS" --target "${TARGETS[@]}"

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

# The largest input worth trying: the biggest shipped file of its kind, with room to grow.
max_len() {
  case "$1" in
    fuzz_template) echo 262144 ;;
    *) echo 65536 ;;
  esac
}

# The shipped content each target starts from, beside its own seeds.
seeds() {
  case "$1" in
    fuzz_profile) echo "fuzz/corpus/profile" ;;
    fuzz_store) echo "fuzz/corpus/store" ;;
    fuzz_tiled) echo "fuzz/corpus/tiled assets/maps" ;;
    fuzz_template) echo "fuzz/corpus/template assets/templates assets/scenes" ;;
    fuzz_configs) echo "fuzz/corpus/configs assets/configs assets/settings" ;;
    fuzz_language) echo "fuzz/corpus/language assets/language" ;;
    fuzz_layers) echo "fuzz/corpus/layers assets/physics assets/render" ;;
    fuzz_scene) echo "fuzz/corpus/scene assets/scenes" ;;
    fuzz_tileset) echo "fuzz/corpus/tileset assets/maps/tilesets" ;;
    fuzz_replay) echo "fuzz/corpus/replay tests/fixtures/replays" ;;
  esac
}

mkdir -p "$BUILD/findings"
status=0
for t in "${TARGETS[@]}"; do
  work="$BUILD/corpus/$t"
  mkdir -p "$work"
  echo "fuzz: $t for ${SECONDS_EACH}s"
  # The first folder collects what the run finds new; the others are only read.
  # shellcheck disable=SC2046
  if ! "$BUILD/fuzz/$t" -max_total_time="$SECONDS_EACH" -seed="$SEED" -max_len="$(max_len "$t")" -rss_limit_mb=2048 -timeout=10 \
       -dict=fuzz/json.dict -print_final_stats=1 -artifact_prefix="$BUILD/findings/$t-" \
       "$work" $(seeds "$t") >"$BUILD/findings/$t.log" 2>&1; then
    echo "fuzz: $t FAILED; the last lines of $BUILD/findings/$t.log:" >&2
    tail -n 60 "$BUILD/findings/$t.log" >&2
    status=1
  else
    grep -E "^stat::number_of_executed_units|^stat::new_units_added" "$BUILD/findings/$t.log" | sed "s/^/fuzz: $t /"
  fi
done
exit $status
