#!/usr/bin/env bash
# Measures the game's speed and memory goals in one run and prints the goal table: each
# figure, its goal and the ratio of the two (a ratio of 1 or less meets the goal).
#
#   tools/perf-report.sh [--cpu N] [--build DIR] [--reps N]
#
# Everything runs pinned to one core (taskset -c N, default 2) from a Release build (default
# build-rel, configured and built here with the benchmarks when missing). The machine may be
# shared: timed figures are medians of --reps repetitions (default 5).
#   sim / floor        BM_BusyLevel/sim over BM_BusyLevel/physics (the scene's physics steps
#                      and casts, measured in the same program)
#   frame / sim        BM_BusyLevel/frame (with the null renderer) over BM_BusyLevel/sim
#   allocations        per steady frame: /sim, /frame, and a game frame drawn by the software
#                      renderer (BM_GameFrameSoftware at 1080x1920)
#   cold start         BM_ColdStartToGameScene (headless), BM_ColdStartDrawn (drawn off screen at
#                      1080x1920: /0 an empty atlas cache, /1 a filled one); whole processes on a
#                      fresh profile to the first frame of level 1 ("First frame of SceneGame
#                      shown."), headless and windowed 1080x1920 under Xvfb, the window with an
#                      empty atlas cache (a first start) and with the one a start before filled
#   peak memory        the same processes' maximum resident size
#   draw calls         the most a game frame took, at each screen size of BM_GameFrameSoftware
#   --simulate         game time over wall time of the autopilot on Classic levels 1..10
set -euo pipefail
cd "$(dirname "$0")/.."

CPU=2
BUILD=build-rel
REPS=5
while [ $# -gt 0 ]; do
    case "$1" in
        --cpu) CPU="$2"; shift 2 ;;
        --build) BUILD="$2"; shift 2 ;;
        --reps) REPS="$2"; shift 2 ;;
        *) echo "usage: tools/perf-report.sh [--cpu N] [--build DIR] [--reps N]" >&2; exit 2 ;;
    esac
done

if [ ! -x "$BUILD/bench/ironbrick_bench" ] || [ ! -x "$BUILD/app/ironbrick" ]; then
    cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DIRONBRICK_BENCH=ON >/dev/null
    cmake --build "$BUILD" -j"${JOBS:-4}" --target ironbrick ironbrick_bench >/dev/null
fi
BENCH="$BUILD/bench/ironbrick_bench"
GAME="$BUILD/app/ironbrick"
PIN=(taskset -c "$CPU")
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"; [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null || true' EXIT

echo "Measuring on CPU $CPU ($(nproc) cores, load $(cut -d' ' -f1 /proc/loadavg)); medians of $REPS runs." >&2

"${PIN[@]}" "$BENCH" --benchmark_filter='BM_BusyLevel|BM_ColdStart' --benchmark_repetitions="$REPS" \
    --benchmark_report_aggregates_only=true --benchmark_format=json >"$WORK/level.json" 2>/dev/null
"${PIN[@]}" "$BENCH" --benchmark_filter='BM_GameFrameSoftware' --benchmark_format=json >"$WORK/draw.json" 2>/dev/null

# A whole process on a fresh profile: milliseconds to the first frame of the level, to its
# end, and its peak resident kilobytes (one line per run, the median of REPS runs is taken).
cat >"$WORK/run.py" <<'EOF_RUN'
import os, subprocess, sys, time
out, cmd = sys.argv[1], sys.argv[2:]
start = time.monotonic()
game = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
first = None
for line in game.stdout:
    if first is None and b"First frame of SceneGame shown." in line:
        first = (time.monotonic() - start) * 1000
_, status, usage = os.wait4(game.pid, 0)
total = (time.monotonic() - start) * 1000
if first is not None and status == 0:
    with open(out, "a") as f:
        f.write(f"{first} {total} {usage.ru_maxrss}\n")
EOF_RUN
# process OUT CACHE ARGS...: CACHE "empty" gives every run a new atlas cache folder, "filled"
# one that a start before filled. The graphics driver's own shader cache stays warm (the
# software driver under Xvfb keeps it in the cache folder too): what is measured is the game's.
export MESA_SHADER_CACHE_DIR="$WORK/shaders"
process() {
    local out="$1" cache="$2"; shift 2
    : >"$out"
    rm -rf "$WORK/filled"
    # A start not counted: fills the driver's cache, and the atlas cache "filled" names.
    XDG_CACHE_HOME="$WORK/filled" "$@" --data-dir "$(mktemp -d -p "$WORK")" >/dev/null 2>&1 || true
    for _ in $(seq "$REPS"); do
        local folder="$WORK/filled"
        [ "$cache" = empty ] && folder=$(mktemp -d -p "$WORK")
        XDG_CACHE_HOME="$folder" python3 "$WORK/run.py" "$out" "${PIN[@]}" "$@" --data-dir "$(mktemp -d -p "$WORK")"
    done
}
# The first launch goes straight into level 1.
process "$WORK/headless.txt" empty "$GAME" --headless --frames 3
if command -v Xvfb >/dev/null; then
    Xvfb :97 -screen 0 1080x1920x24 -nolisten tcp >/dev/null 2>&1 &
    XVFB_PID=$!
    sleep 1
    DISPLAY=:97 SDL_VIDEODRIVER=x11 process "$WORK/window-empty.txt" empty "$GAME" --frames 3 --size 1080x1920
    DISPLAY=:97 SDL_VIDEODRIVER=x11 process "$WORK/window-filled.txt" filled "$GAME" --frames 3 --size 1080x1920
fi

SIM_START=$(date +%s.%N)
"${PIN[@]}" "$GAME" --simulate --region Classic --levels 1..10 --json >"$WORK/sim.json" 2>/dev/null || true
SIM_END=$(date +%s.%N)

python3 - "$WORK" "$SIM_START" "$SIM_END" <<'EOF'
import json, os, statistics, sys
work, sim_start, sim_end = sys.argv[1], float(sys.argv[2]), float(sys.argv[3])

def bench(file):
    out = {}
    for b in json.load(open(os.path.join(work, file)))["benchmarks"]:
        name = b.get("run_name", b["name"])
        if b.get("aggregate_name", "median") == "median":
            out[name] = b
    return out

level = bench("level.json")
def find(prefix):
    for name, b in level.items():
        if name.startswith(prefix):
            return b
    raise SystemExit(f"no result for {prefix}")
sim, frame, floor = find("BM_BusyLevel/sim"), find("BM_BusyLevel/frame"), find("BM_BusyLevel/physics")
cold = find("BM_ColdStartToGameScene")
drawn_empty, drawn_filled = find("BM_ColdStartDrawn/0"), find("BM_ColdStartDrawn/1")
draw = bench("draw.json")

def process(file):
    path = os.path.join(work, file)
    if not os.path.exists(path):
        return None
    rows = [line.split() for line in open(path) if len(line.split()) == 3]
    if not rows:
        return None
    return tuple(statistics.median(float(r[i]) for r in rows) for i in range(3))

rows = []
def row(figure, value, unit, goal, ratio):
    rows.append((figure, f"{value:.3g} {unit}".strip(), goal, "-" if ratio is None else f"{ratio:.2f}"))

row("BM_BusyLevel/physics (floor)", floor["real_time"], "us", "", None)
row("BM_BusyLevel/sim", sim["real_time"], "us", "<= 1.25 x floor", sim["real_time"] / floor["real_time"] / 1.25)
row("BM_BusyLevel/frame (null renderer)", frame["real_time"], "us", "<= 1.5 x sim", frame["real_time"] / sim["real_time"] / 1.5)
def allocs(figure, value):
    rows.append((figure, f"{value:.3g}", "0", "met" if value < 0.005 else "not met"))
allocs("allocations per frame, /sim", sim.get("allocs_per_frame", float("nan")))
allocs("allocations per frame, /frame", frame.get("allocs_per_frame", float("nan")))
software = next((b for n, b in draw.items() if n.startswith("BM_GameFrameSoftware/1080/1920")), None)
if software:
    allocs("allocations per frame, software 1080x1920", software["allocs_per_frame"])
row("cold start, benchmark (headless)", cold["real_time"], "ms", "<= 100 ms", cold["real_time"] / 100)
row("cold start, benchmark (drawn, empty atlas cache)", drawn_empty["real_time"], "ms", "", None)
row("cold start, benchmark (drawn, atlas cached)", drawn_filled["real_time"], "ms", "", None)
headless = process("headless.txt")
window_empty, window = process("window-empty.txt"), process("window-filled.txt")
if headless:
    row("cold start, process (headless)", headless[0], "ms", "<= 100 ms", headless[0] / 100)
if window:
    row("cold start, process (window 1080x1920)", window[0], "ms", "<= 300 ms", window[0] / 300)
if window_empty:
    row("cold start, process (window, empty atlas cache)", window_empty[0], "ms", "<= 300 ms", window_empty[0] / 300)
if window:
    row("whole process, 3 frames (window 1080x1920)", window[1], "ms", "", None)
if headless:
    row("peak memory (headless)", headless[2] / 1024, "MB", "<= 60 MB", headless[2] / 1024 / 60)
if window:
    row("peak memory (window 1080x1920)", window[2] / 1024, "MB", "<= 150 MB", window[2] / 1024 / 150)
if window_empty:
    row("peak memory (window, empty atlas cache)", window_empty[2] / 1024, "MB", "<= 150 MB",
        window_empty[2] / 1024 / 150)
for name, b in sorted(draw.items(), key=lambda x: x[0]):
    if name.startswith("BM_GameFrameSoftware/"):
        size = "x".join(name.split("/")[1:3])
        row(f"draw calls per game frame, {size}", b["draw_calls"], "", "<= 10", b["draw_calls"] / 10)
try:
    report = json.load(open(os.path.join(work, "sim.json")))
    # Game seconds of play only (the boot and the result screens add frames not counted here).
    game_seconds = sum(o["seconds"] for o in report["outcomes"])
    speed = game_seconds / (sim_end - sim_start)
    row("--simulate Classic 1..10, one core", speed, "x real time", ">= 400 x", 400 / speed)
except (OSError, ValueError, KeyError, ZeroDivisionError):
    rows.append(("--simulate Classic 1..10, one core", "failed", ">= 400 x", "-"))

widths = [max(len(r[i]) for r in rows + [("figure", "value", "goal", "ratio")]) for i in range(4)]
line = lambda r: "| " + " | ".join(c.ljust(widths[i]) for i, c in enumerate(r)) + " |"
print(line(("figure", "value", "goal", "ratio")))
print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
for r in rows:
    print(line(r))
EOF
