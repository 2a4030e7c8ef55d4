// Cold start: from nothing to the first frame of the game scene, as a first start of the game
// goes (the boot scene, the services with the profile loaded and repaired, then the game scene
// with its map, HUD and level controller). Headless, so no window or sound card is opened; the
// content is read from disk each time (the operating system's file cache is warm after the
// first iteration, as on a phone that starts the game again).
#include <benchmark/benchmark.h>

#include <memory>

#include "GamePlay/Controller/LevelViewController/LevelViewController.h"
#include "game_bench_support.h"

namespace {

void BM_ColdStartToGameScene(benchmark::State& state) {
    long frames = 0;
    for (auto _ : state) {
        auto booted = std::make_unique<bench::BootedGame>();
        bench::BootedGame& game = *booted;
        if (!game.ok) {
            state.SkipWithError("the game did not boot");
            return;
        }
        auto& world = game.eng->world();
        int n = 0;
        while (world.ActiveScene().name() != "SceneGame" && n < 600) {
            game.Frame();
            ++n;
        }
        // The game scene's first frame: its objects awake, updated and drawn once.
        game.Frame();
        frames += n + 1;
        if (!world.FindObjectOfType<LevelViewController>()) {
            state.SkipWithError("no game scene after 10 s of frames");
            return;
        }
        // Tearing down is not part of a start.
        state.PauseTiming();
        booted.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ColdStartToGameScene)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
