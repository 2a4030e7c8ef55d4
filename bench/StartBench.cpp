// Cold start: from nothing to the first frame of the game scene, as a first start of the game
// goes (the boot scene, the services with the profile loaded and repaired, then the game scene
// with its map, HUD and level controller). Headless, so no window or sound card is opened; the
// content is read from disk each time (the operating system's file cache is warm after the
// first iteration, as on a phone that starts the game again).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "GamePlay/Controller/LevelViewController/LevelViewController.h"
#include "engine/Render/RenderSystem.h"
#include "game_bench_support.h"

namespace {

// Frames until the game scene has drawn its first frame; the frames it took, or -1.
int ToFirstGameFrame(bench::BootedGame& game) {
    auto& world = game.eng->world();
    int n = 0;
    while (world.ActiveScene().name() != "SceneGame" && n < 600) {
        game.Frame();
        ++n;
    }
    // The game scene's first frame: its objects awake, updated and drawn once.
    game.Frame();
    return world.FindObjectOfType<LevelViewController>() ? n + 1 : -1;
}

void BM_ColdStartToGameScene(benchmark::State& state) {
    long frames = 0;
    for (auto _ : state) {
        auto booted = std::make_unique<bench::BootedGame>();
        if (!booted->ok) {
            state.SkipWithError("the game did not boot");
            return;
        }
        const int n = ToFirstGameFrame(*booted);
        if (n < 0) {
            state.SkipWithError("no game scene after 10 s of frames");
            return;
        }
        frames += n;
        // Tearing down is not part of a start.
        state.PauseTiming();
        booted.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ColdStartToGameScene)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same start drawn: every frame drawn off screen at 1080x1920 by the software renderer,
// so the atlas pages the first frames draw from are made. /0 with an empty cache folder (the
// first start after an install or an update of the art: the pages are rasterised), /1 with
// the folder a start before filled (every later start: the pages are read). Counter: the
// pages made.
void BM_ColdStartDrawn(benchmark::State& state) {
    const bool cached = state.range(0) != 0;
    const auto folder = std::filesystem::temp_directory_path() /
                        ("ironbrick-bench-atlas-" + std::to_string(::getpid()));
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    if (cached) {
        bench::BootedGame warm({}, 1, 1080, 1920, folder);
        if (!warm.ok || ToFirstGameFrame(warm) < 0) {
            state.SkipWithError("the game did not reach its game scene");
            return;
        }
    }
    double pages = 0;
    for (auto _ : state) {
        if (!cached) {
            state.PauseTiming();
            std::filesystem::remove_all(folder, ec);
            state.ResumeTiming();
        }
        auto booted = std::make_unique<bench::BootedGame>(std::filesystem::path{}, 1, 1080, 1920, folder);
        if (!booted->ok || ToFirstGameFrame(*booted) < 0) {
            state.SkipWithError("the game did not reach its game scene");
            break;
        }
        state.PauseTiming();
        pages = 0;
        for (const auto& page : booted->eng->renderer().sprites().Pages()) pages += page.made ? 1 : 0;
        booted.reset();
        state.ResumeTiming();
    }
    state.counters["pages"] = pages;
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_ColdStartDrawn)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
