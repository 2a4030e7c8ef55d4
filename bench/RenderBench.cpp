// One battle frame drawn: a 26 x 26 map (ground, blocks, water, cover) and 50 moving
// sprites, through the null backend (walk, sort, batch: what a headless run pays) and the
// off-screen software renderer (the same plus the pixels). Counters: draw calls and
// pictures per frame, and heap allocations per frame (a steady frame should make none).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_support.h"
#include "engine/Engine.h"
#include "engine/Render/Camera.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Render/TilemapRenderer.h"
#include "engine/Tilemap/Tilemap.h"

namespace {

struct Battle {
    std::vector<engine::GameObject*> movers;
    std::vector<engine::Vec2> homes;
};

Battle BuildBattle(engine::Engine& eng) {
    auto& world = eng.world();
    auto* camObject = world.CreateObject("Camera");
    camObject->SetPosition({13, 13});
    camObject->AddComponent<engine::Camera>()->minViewWidth = 26;
    auto map = [&](const char* name, const char* layer) {
        auto* o = world.CreateObject(name);
        auto* t = o->AddComponent<engine::Tilemap>();
        o->AddComponent<engine::TilemapRenderer>()->sortingLayer = layer;
        return t;
    };
    auto* ground = map("Ground", "Ground");
    auto* blocks = map("Blocks", "Blocks");
    auto* cover = map("Cover", "Cover");
    for (int y = 0; y < 26; ++y)
        for (int x = 0; x < 26; ++x) {
            ground->SetTile({x, y}, "ground");
            int k = (x * 7 + y * 13) % 10;
            if (k < 3)
                blocks->SetTile({x, y}, "brick");
            else if (k == 3)
                blocks->SetTile({x, y}, (x + y) % 2 ? "metal" : "water");
            else if (k == 4 && y % 3 == 0)
                cover->SetTile({x, y}, "cover");
        }
    Battle b;
    const char* kinds[] = {"tank_player_a", "tank_enemy_b", "tank_enemy_c", "bullet_player", "bullet_enemy"};
    const char* layers[] = {"Tanks", "Tanks", "Tanks", "Bullets", "Bullets"};
    for (int i = 0; i < 50; ++i) {
        auto* o = world.CreateObject("Mover");
        o->SetPosition({0.5f + static_cast<float>(i % 25), 2.5f + static_cast<float>(i / 25) * 20});
        auto* r = o->AddComponent<engine::SpriteRenderer>();
        r->sprite = kinds[i % 5];
        r->sortingLayer = layers[i % 5];
        r->flipX = i % 2 == 0;
        b.movers.push_back(o);
        b.homes.push_back(o->localPosition());
    }
    return b;
}

void RunFrames(benchmark::State& state, engine::EngineConfig config) {
    config.headless = true;
    config.assetsDir = IRONBRICK_ASSETS_DIR;
    engine::Engine eng(config);
    Battle battle = BuildBattle(eng);
    auto& renderer = eng.renderer();
    // Warm up: sprites rasterised, buffers grown.
    for (int i = 0; i < 3; ++i) renderer.Render(eng.world());
    long long before = bench::Allocations();
    long long frame = 0;
    for (auto _ : state) {
        // Back and forth over a cell, so that however many frames run everything stays in view.
        float offset = static_cast<float>(frame++ % 60) / 60.f;
        for (size_t i = 0; i < battle.movers.size(); ++i)
            battle.movers[i]->SetLocalPosition(battle.homes[i] + engine::Vec2{0, (i % 2) ? offset : -offset});
        renderer.Render(eng.world());
    }
    long long allocs = bench::Allocations() - before;
    state.counters["draw_calls"] = renderer.Stats().drawCalls;
    state.counters["quads"] = renderer.Stats().quads;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocs) / static_cast<double>(state.iterations()));
}

void BM_RenderBattleNull(benchmark::State& state) { RunFrames(state, {}); }
BENCHMARK(BM_RenderBattleNull)->Unit(benchmark::kMicrosecond);

void BM_RenderBattleSoftware(benchmark::State& state) {
    engine::EngineConfig config;
    config.offscreenWidth = static_cast<int>(state.range(0));
    config.offscreenHeight = static_cast<int>(state.range(1));
    RunFrames(state, config);
}
BENCHMARK(BM_RenderBattleSoftware)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

}  // namespace
