// The cost of the physics a battle runs every fixed step: a 26×26 map of half-unit brick
// cells (40 % solid, in 2×2 blocks), its boundary, 20 tanks steered along the grid and 30
// bullets that vanish on their first contact and are fired again at once. Also the probes the
// game runs per frame (rays, circle casts) and a brick cell shot away and painted back.
//
// Counters per step: operator-new allocations (allocs_per_step) and every malloc, Box2D's own
// included (mallocs_per_step); both must be 0 in the steady state.
#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "bench_support.h"
#include "engine/Core/Random.h"
#include "engine/Engine.h"
#include "engine/Physics/PhysicsComponents.h"
#include "engine/Scene/World.h"
#include "engine/Tilemap/Tilemap.h"

// Box2D allocates with malloc, which the operator-new counter cannot see: count malloc itself.
// Sanitizer builds bring their own malloc, so there the counter stays at 0.
#if !defined(__SANITIZE_ADDRESS__)
namespace {
std::atomic<long long> g_mallocs{0};
}
extern "C" void* __libc_malloc(size_t size);
extern "C" void* malloc(size_t size) {
    g_mallocs.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
static long long Mallocs() { return g_mallocs.load(std::memory_order_relaxed); }
#else
static long long Mallocs() { return 0; }
#endif

namespace {

using namespace engine;

constexpr float kStep = 0.02f;
constexpr int kCells = 26;
constexpr float kCell = 0.5f;
constexpr float kHalf = kCells * kCell * 0.5f;  // the map spans -6.5 .. 6.5
constexpr int kTanks = 20;
constexpr int kBullets = 30;
constexpr float kTankSpeed = 3.f;
constexpr float kBulletSpeed = 10.f;

constexpr std::array<Vec2, 4> kDirections = {Vec2{0, 1}, Vec2{0, -1}, Vec2{-1, 0}, Vec2{1, 0}};

// Vanishes on its first contact, like the game's bullets.
class BenchBullet : public Component, public ContactHandler {
public:
    void OnContactBegin(const Contact2D&) override { gameObject()->SetActive(false); }
};

struct Battle {
    Engine eng;
    Random rng{20240601};
    Tilemap* map = nullptr;
    std::vector<GameObject*> tanks;
    std::vector<Rigidbody2D*> tankBodies;
    std::vector<Vec2> tankDirs;
    std::vector<GameObject*> bullets;
    std::vector<Rigidbody2D*> bulletBodies;
    std::vector<Cell> solidCells;
    std::vector<Vec2> openSpots;  // centres of unpainted 2×2 blocks
    int step = 0;

    explicit Battle(bool merged, bool continuousBullets = true) {
        auto& physics = eng.physics();
        physics.SetContinuousPhysics(continuousBullets);
        physics.LoadLayers(IRONBRICK_ASSETS_DIR "/physics/layers.json");
        const auto& layers = physics.layers();
        auto& w = eng.world();

        // Blocks of 2×2 cells, 40 % of them painted; the blocks where tanks start stay free.
        std::array<std::array<bool, kCells / 2>, kCells / 2> block{};
        for (auto& row : block)
            for (auto& b : row) b = rng.Range(0.f, 1.f) < 0.4f;
        std::vector<std::pair<int, int>> starts;
        for (int i = 0; i < kTanks; ++i) {
            int bx = (i * 5) % (kCells / 2), by = (i * 3 + i / 4) % (kCells / 2);
            block[static_cast<size_t>(by)][static_cast<size_t>(bx)] = false;
            starts.emplace_back(bx, by);
        }

        for (int by = 0; by < kCells / 2; ++by)
            for (int bx = 0; bx < kCells / 2; ++bx)
                if (!block[static_cast<size_t>(by)][static_cast<size_t>(bx)])
                    openSpots.push_back({-kHalf + (bx * 2 + 1) * kCell, -kHalf + (by * 2 + 1) * kCell});

        GameObject* mapObject = w.CreateObject("SoftBlocks");
        mapObject->SetLayer(layers.IndexOf("Bricks"));
        mapObject->SetPosition({-kHalf, -kHalf});
        map = mapObject->AddComponent<Tilemap>();
        map->cellSize = {kCell, kCell};
        for (int by = 0; by < kCells / 2; ++by)
            for (int bx = 0; bx < kCells / 2; ++bx)
                if (block[static_cast<size_t>(by)][static_cast<size_t>(bx)])
                    for (int k = 0; k < 4; ++k) {
                        Cell c{bx * 2 + k % 2, by * 2 + k / 2, 0};
                        map->SetTile(c, "brick");
                        solidCells.push_back(c);
                    }
        if (merged) {
            mapObject->AddComponent<TilemapCollider2D>();
        } else {
            // One box per cell, for comparison.
            for (const Cell& c : solidCells) {
                GameObject* o = w.CreateObject("cell", mapObject);
                o->SetLayer(mapObject->layer());
                o->SetLocalPosition(map->GetCellCenterLocal(c));
                o->AddComponent<BoxCollider2D>()->SetSize({kCell, kCell});
            }
        }

        const int bound = layers.IndexOf("Bound");
        for (Vec2 side : kDirections) {
            GameObject* o = w.CreateObject("Bound");
            o->SetLayer(bound);
            o->SetPosition(side * (kHalf + 0.5f));
            o->AddComponent<BoxCollider2D>()->SetSize(side.x != 0.f ? Vec2{1, 2 * kHalf + 2} : Vec2{2 * kHalf + 2, 1});
        }

        for (int i = 0; i < kTanks; ++i) {
            GameObject* t = w.CreateObject("Tank");
            t->SetLayer(layers.IndexOf(i == 0 ? "Ally" : "Enemy"));
            auto [bx, by] = starts[static_cast<size_t>(i)];
            t->SetPosition({-kHalf + (bx * 2 + 1) * kCell, -kHalf + (by * 2 + 1) * kCell});
            auto* rb = t->AddComponent<Rigidbody2D>();
            rb->SetLinearDamping(0.f);
            t->AddComponent<CircleCollider2D>()->SetRadius(0.45f);
            tanks.push_back(t);
            tankBodies.push_back(rb);
            tankDirs.push_back(kDirections[static_cast<size_t>(i % 4)]);
        }
        for (int i = 0; i < kBullets; ++i) {
            GameObject* b = w.CreateObject("Bullet");
            b->SetLayer(layers.IndexOf("Bullet"));
            auto* rb = b->AddComponent<Rigidbody2D>();
            rb->SetContinuous(continuousBullets);
            b->AddComponent<CircleCollider2D>()->SetRadius(0.1f);
            b->AddComponent<BenchBullet>();
            b->SetActive(false);
            bullets.push_back(b);
            bulletBodies.push_back(rb);
        }
    }

    // What the game does around one physics step: steer the tanks, step, fire the bullets that
    // went out again, from an open spot of the map in one of the four directions (so they fly
    // some way, as aimed shots do, instead of all spawning into the wall a tank is stuck at).
    void Step() {
        ++step;
        for (size_t i = 0; i < tanks.size(); ++i) {
            if ((step + static_cast<int>(i) * 7) % 40 == 0)
                tankDirs[i] = kDirections[static_cast<size_t>(rng.Range(0, 4))];
            tankBodies[i]->SetLinearVelocity(tankDirs[i] * kTankSpeed);
        }
        eng.physics().Step(kStep);
        for (size_t i = 0; i < bullets.size(); ++i) {
            GameObject* b = bullets[i];
            if (b->activeSelf()) continue;
            Vec2 at = openSpots[static_cast<size_t>(rng.Range(0, static_cast<int32_t>(openSpots.size())))];
            Vec2 dir = kDirections[static_cast<size_t>(rng.Range(0, 4))];
            b->SetPosition(at);
            b->SetActive(true);
            bulletBodies[i]->SetLinearVelocity(dir * kBulletSpeed);
        }
    }

    void WarmUp(int steps = 500) {
        for (int i = 0; i < steps; ++i) Step();
    }
};

void Report(benchmark::State& state, long long allocs, long long mallocs, double perIteration = 1.0) {
    double n = static_cast<double>(state.iterations()) * perIteration;
    state.counters["allocs_per_step"] = benchmark::Counter(static_cast<double>(allocs) / n);
    state.counters["mallocs_per_step"] = benchmark::Counter(static_cast<double>(mallocs) / n);
}

// Args: merged tile colliders (1, what the game uses; 0: one box per cell, for comparison),
// continuous collision (1: the world's time-of-impact sub-steps on and bullets marked
// continuous; 0: both off).
void BM_PhysicsStep(benchmark::State& state) {
    Battle battle(state.range(0) != 0, state.range(1) != 0);
    battle.WarmUp();
    auto begins = battle.eng.physics().GetStats().beginsDelivered;
    long long a0 = bench::Allocations(), m0 = Mallocs();
    for (auto _ : state) battle.Step();
    Report(state, bench::Allocations() - a0, Mallocs() - m0);
    auto stats = battle.eng.physics().GetStats();
    state.counters["fixtures"] = stats.fixtures;
    state.counters["begins_per_step"] = benchmark::Counter(static_cast<double>(stats.beginsDelivered - begins) /
                                                           static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PhysicsStep)
    ->ArgNames({"merged", "continuous"})
    ->Args({1, 1})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({0, 0})
    ->Unit(benchmark::kMicrosecond);

// The player's corner probes: four rays of 10 hits each from the tank's shoulders.
void BM_RayCast(benchmark::State& state) {
    Battle battle(true);
    battle.WarmUp();
    const LayerMask mask = battle.eng.physics().layers().GetMask({"Bricks", "Water", "Other"});
    std::array<RaycastHit, 10> hits{};
    int found = 0;
    size_t t = 0;
    long long a0 = bench::Allocations(), m0 = Mallocs();
    for (auto _ : state) {
        Vec2 p = battle.tanks[t]->position();
        Vec2 d = battle.tankDirs[t];
        found += battle.eng.physics().RayCast(p + Vec2{d.y, d.x} * 0.45f, d, 0.5f, mask, hits);
        t = (t + 1) % battle.tanks.size();
    }
    benchmark::DoNotOptimize(found);
    Report(state, bench::Allocations() - a0, Mallocs() - m0);
    state.counters["hits_per_cast"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RayCast);

// Long rays across the map (line of sight), nearest 10 kept.
void BM_RayCastAcross(benchmark::State& state) {
    Battle battle(true);
    battle.WarmUp();
    std::array<RaycastHit, 10> hits{};
    int found = 0;
    size_t t = 0;
    long long a0 = bench::Allocations(), m0 = Mallocs();
    for (auto _ : state) {
        found += battle.eng.physics().RayCast(battle.tanks[t]->position(), battle.tankDirs[t], 2 * kHalf,
                                              LayerMask::All(), hits);
        t = (t + 1) % battle.tanks.size();
    }
    benchmark::DoNotOptimize(found);
    Report(state, bench::Allocations() - a0, Mallocs() - m0);
    state.counters["hits_per_cast"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RayCastAcross);

// Arg 0: the block layer's sweep (radius 0.2 over 1 unit from a bullet); 1: the enemy probe
// (a tank-sized circle over 0.1 unit).
void BM_CircleCast(benchmark::State& state) {
    Battle battle(true);
    battle.WarmUp();
    const bool probe = state.range(0) != 0;
    const LayerMask mask = probe ? battle.eng.physics().layers().GetMask({"Ally", "Bound", "Bricks", "Other", "Enemy"})
                                 : battle.eng.physics().layers().GetMask({"Bricks"});
    std::array<RaycastHit, 10> hits{};
    int found = 0;
    size_t t = 0;
    long long a0 = bench::Allocations(), m0 = Mallocs();
    for (auto _ : state) {
        Vec2 p = battle.tanks[t]->position();
        Vec2 d = battle.tankDirs[t];
        found += probe ? battle.eng.physics().CircleCast(p, 0.45f, d, 0.1f, mask, hits)
                       : battle.eng.physics().CircleCast(p + d * 0.6f, 0.2f, d, 1.f, mask, hits);
        t = (t + 1) % battle.tanks.size();
    }
    benchmark::DoNotOptimize(found);
    Report(state, bench::Allocations() - a0, Mallocs() - m0);
    state.counters["hits_per_cast"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CircleCast)->Arg(0)->Arg(1);

// A brick cell shot away: one local rebuild of the merged colliders, timed alone. A physics
// step follows each clear, untimed, as in a battle: Box2D's broad phase only settles the
// proxies made and destroyed by a rebuild at the next step, and gets slower to change until
// then. Cells are cleared in a shuffled order; when the map is empty it is painted again and
// rebuilt whole (untimed).
void BM_TileCellClear(benchmark::State& state) {
    Battle battle(true);
    auto* col = battle.map->gameObject()->GetComponent<TilemapCollider2D>();
    battle.WarmUp(50);
    std::vector<Cell> order = battle.solidCells;
    for (size_t k = order.size(); k > 1; --k)
        std::swap(order[k - 1], order[static_cast<size_t>(battle.rng.Range(0, static_cast<int32_t>(k)))]);
    const TileId brick = TileId::Intern("brick");
    size_t i = 0;
    long long allocs = 0, mallocs = 0;
    int64_t built = 0;
    col->ResetStats();
    for (auto _ : state) {
        long long a0 = bench::Allocations(), m0 = Mallocs();
        auto t0 = std::chrono::steady_clock::now();
        battle.map->ClearTile(order[i]);
        auto t1 = std::chrono::steady_clock::now();
        allocs += bench::Allocations() - a0;
        mallocs += Mallocs() - m0;
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        battle.Step();
        if (++i == order.size()) {
            built += col->stats().rectanglesBuilt;
            for (const Cell& c : order) battle.map->SetTile(c, brick);
            col->Refresh();
            col->ResetStats();
            i = 0;
        }
    }
    built += col->stats().rectanglesBuilt;
    Report(state, allocs, mallocs);
    state.counters["rects_built_per_clear"] = static_cast<double>(built) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TileCellClear)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
