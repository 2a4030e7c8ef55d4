// The game's own frames drawn by the off-screen software renderer at the sizes of real
// screens: the first level playing with its HUD over the battlefield. Counters: draw calls
// per frame (the world's and the UI's together, the most any measured frame took) and heap
// allocations per frame in the steady state (after ten game seconds of warm-up).
#include <benchmark/benchmark.h>

#include <algorithm>

#include "GamePlay/Controller/LevelViewController/LevelViewController.h"
#include "bench_support.h"
#include "engine/Render/RenderSystem.h"
#include "engine/UI/UiSystem.h"
#include "game_bench_support.h"

namespace {

void BM_GameFrameSoftware(benchmark::State& state) {
    bench::BootedGame game({}, 1, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!game.ok) {
        state.SkipWithError("the game did not boot");
        return;
    }
    auto& world = game.eng->world();
    LevelViewController* level = nullptr;
    if (!game.RunUntil([&] {
                if ((level = world.FindObjectOfType<LevelViewController>()) == nullptr) return false;
                bench::BootedGame::CountTutorialsSeen();
                return true;
            }, 600) ||
        !game.RunUntil([&] { return level->levelState() == LevelState::Playing; }, 1200)) {
        state.SkipWithError("the first level did not start");
        return;
    }
    for (int i = 0; i < 600; ++i) game.Frame();
    int drawCalls = 0, worldCalls = 0, uiCalls = 0;
    const long long before = bench::Allocations();
    for (auto _ : state) {
        game.Frame();
        const int w = game.eng->renderer().Stats().drawCalls, u = game.eng->ui().Stats().drawCalls;
        if (w + u > drawCalls) {
            drawCalls = w + u;
            worldCalls = w;
            uiCalls = u;
        }
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(bench::Allocations() - before) / frames;
    state.counters["draw_calls"] = drawCalls;
    state.counters["world_calls"] = worldCalls;
    state.counters["ui_calls"] = uiCalls;
}
// Phones upright (small, the reference, a tall one), a tablet and a desktop window.
BENCHMARK(BM_GameFrameSoftware)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Args({1080, 2400})
    ->Args({1536, 2048})
    ->Args({1920, 1080})
    ->Iterations(60)
    ->Unit(benchmark::kMillisecond);

}  // namespace
