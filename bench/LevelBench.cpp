// Frames of a busy level: the game booted as the executable boots it, then a level played on the
// first map with a roster of thirty enemies of which six may be out at once (each with its own
// movement and fire AI), the player's tank on a scripted pilot that drives about and fires as
// often as its gun allows, shots fired from every tank's barrel to keep about thirty bullets on
// the field, and everyone shielded so the level never ends while it is measured. Bricks do get
// shot away as in a real level; every run replays the same seeded level, so the figures compare.
//
//   BM_BusyLevel/frame    a whole engine frame: simulation and the null renderer's walk, sort
//                         and batching (what a headless run pays)
//   BM_BusyLevel/sim      the same frame without the render (the frame minus a second render of
//                         the same state, timed right after it)
//   BM_BusyLevel/physics  the floor: the scene's physics steps of one frame and the ray and
//                         circle casts the game asked in a frame (recorded in the frame
//                         before and asked again right after the steps)
// Counters: heap allocations per frame (steady state: after a warm-up of ten game seconds; for
// /sim without those of the render), tanks and bullets on the field (means over the measured
// frames).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <unordered_set>
#include <vector>

#include "GamePlay/Controller/LevelViewController/LevelViewController.h"
#include "GamePlay/Elements/Bullet/BulletBase.h"
#include "GamePlay/Elements/Tank/IFireController.h"
#include "GamePlay/Elements/Tank/IMoveController.h"
#include "GamePlay/Elements/Tank/Module/TankHealthBase.h"
#include "GamePlay/Elements/Tank/TankController.h"
#include "Configs/GamePlayConfigs.h"
#include "GamePlay/Elements/Bullet/IBullet.h"
#include "GamePlay/Elements/Tank/Module/TankFireBase.h"
#include "Manager/Data/ManagerUserData.h"
#include "Manager/LevelData/ManagerGenLevelData.h"
#include "Manager/ManagerPool.h"
#include "bench_support.h"
#include "engine/Physics/Physics.h"
#include "engine/Render/RenderSystem.h"
#include "game_bench_support.h"

namespace {

using Clock = std::chrono::steady_clock;

// Up, right, down, left, a second and a half each, and the trigger held down.
class Pilot : public IMoveController, public IFireController {
public:
    engine::Vec2 MovementDirection() override {
        static const engine::Vec2 kTurns[] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
        return kTurns[(frame_++ / 90) % 4];
    }
    bool Fire() override { return true; }
    void RespondAfterFireABullet() override {}

private:
    long frame_ = 0;
};

class BusyLevel {
public:
    bool Start(std::string& why) {
        if (!game.ok) return why = "the game did not boot", false;
        auto& world = game.eng->world();
        // The boot scene goes straight to the game scene on a first start.
        if (!game.RunUntil([&] {
                if ((level = world.FindObjectOfType<LevelViewController>()) == nullptr) return false;
                bench::BootedGame::CountTutorialsSeen();
                return true;
            }, 600))
            return why = "no level controller after 10 s", false;
        if (!game.RunUntil([&] { return level->levelState() == LevelState::Playing; }, 1200))
            return why = "the first level did not start", false;
        // The next level holds the busy roster: the generator prepares it, the scene restarts.
        ServiceLocator::GetService<ManagerUserData>()->data.gamePlayData.maxTankAtSameTime = 6;
        auto* generator = ServiceLocator::GetService<ManagerGenLevelData>();
        GamePlayConfigs configs = generator->gamePlayConfigs();
        const std::vector<GameEntityId> kinds = {GameEntityId::TankEnemy1, GameEntityId::TankEnemy2,
                                                 GameEntityId::TankEnemy3};
        configs.maxUnitSameTime.clear();
        for (GameEntityId kind : kinds) configs.maxUnitSameTime.push_back({kind, 6});
        generator->SetGamePlayConfigs(configs);
        std::vector<EntityBalance> roster;
        for (GameEntityId kind : kinds) roster.push_back({kind, 10});
        generator->Prepare(roster);
        world.LoadScene("SceneGame");
        game.Frame();
        if (!game.RunUntil([&] { return (level = world.FindObjectOfType<LevelViewController>()) != nullptr; }, 600) ||
            !game.RunUntil([&] { return level->levelState() == LevelState::Playing && level->TankAlly(); }, 1200))
            return why = "the busy level did not start", false;
        // Ten game seconds: the enemies come out, the field fills, the pools are warm.
        for (int i = 0; i < 600; ++i) Frame();
        return true;
    }

    void Frame() {
        KeepBusy();
        game.Frame();
    }

    // Tanks and bullets on the field now.
    int Tanks() const {
        int n = level->TankAlly() ? 1 : 0;
        for (const auto& ref : level->TankEnemy())
            if (TankController* t = ref.Get(); t && t->gameObject()->activeSelf()) ++n;
        return n;
    }
    int Bullets() const {
        int n = 0;
        for (engine::GameObject* child : level->BulletContainer()->children())
            if (BulletBase* b = child->GetComponent<BulletBase>(); b && child->activeSelf() && b->InFlight()) ++n;
        return n;
    }

    bench::BootedGame game;
    LevelViewController* level = nullptr;

    // The pilot takes the controls, the gun fires often, and nothing on the field can die.
    void KeepBusy() {
        TankController* ally = level->TankAlly();
        if (ally && ally != pilotedTank_) {
            ServiceLocator::AddService<IMoveController>(&pilot_);
            ServiceLocator::AddService<IFireController>(&pilot_);
            ally->InitControl();
            pilotedTank_ = ally;
        }
        if (ally) {
            ally->data.bulletMaxCount = 24;
            ally->data.fireCooldown = std::min(ally->data.fireCooldown, 0.1f);
            Shield(ally);
        }
        for (const auto& ref : level->TankEnemy())
            if (TankController* t = ref.Get()) Shield(t);
        TopUpBullets();
    }
    // One more shot a frame from the next tank's barrel while fewer than thirty fly.
    void TopUpBullets() {
        if (++topUpFrame_ % 2 != 0) return;
        if (Bullets() >= 30) return;
        tanks_.clear();
        if (TankController* ally = level->TankAlly()) tanks_.push_back(ally);
        for (const auto& ref : level->TankEnemy())
            if (TankController* t = ref.Get(); t && t->data.ready && t->gameObject()->activeSelf()) tanks_.push_back(t);
        if (tanks_.empty()) return;
        TankController* shooter = tanks_[static_cast<size_t>(topUpFrame_ / 2) % tanks_.size()];
        TankFireBase* gun = shooter->data2.tankFireBase.Get();
        if (!gun || gun->bulletPrefabs.empty() || !gun->bulletPrefabs.front().target) return;
        const engine::Vec2 facing = Facing(shooter->data.viewDirection);
        engine::GameObject* shot = ObjectPoolExtention::Spawn(*gun->bulletPrefabs.front().target,
                                                              shooter->gameObject()->position() + facing * 0.9f, 0.f);
        if (!shot) return;
        shot->SetParent(level->BulletContainer());
        if (IBullet* bullet = shot->GetComponent<IBullet>())
            bullet->Initialize(shooter, shooter->data.damage, std::max(shooter->data.bulletSpeed, 8.f), 1, false,
                               facing);
    }
    static engine::Vec2 Facing(ObjectDirection d) {
        switch (d) {
            case ObjectDirection::Up:
                return {0, 1};
            case ObjectDirection::Down:
                return {0, -1};
            case ObjectDirection::Left:
                return {-1, 0};
            default:
                return {1, 0};
        }
    }

private:
    void Shield(TankController* tank) {
        if (!shielded_.insert(tank).second) return;
        // The extra shots below come from the game's own pools: those get room for them here,
        // as a tank's gun makes room for its own shots when it gets ready.
        if (TankFireBase* gun = tank->data2.tankFireBase.Get())
            for (const auto& ref : gun->bulletPrefabs)
                if (ref.target)
                    if (engine::GameObject* shot = ServiceLocator::GetService<ManagerPool>()->Prefill(*ref.target, 40))
                        if (BulletBase* b = shot->GetComponent<BulletBase>(); b && b->explosionEffect.target)
                            ServiceLocator::GetService<ManagerPool>()->Prefill(*b->explosionEffect.target, 40);
        if (TankHealthBase* health = tank->data2.tankHealthBase.Get())
            health->AddListener(DamageFilter::Make([](int32_t) { return 0; }));
    }

    Pilot pilot_;
    TankController* pilotedTank_ = nullptr;
    std::unordered_set<TankController*> shielded_;
    long topUpFrame_ = 0;
    std::vector<TankController*> tanks_;
};

enum Mode { kFrame = 0, kSim = 1, kPhysics = 2 };

void BM_BusyLevel(benchmark::State& state, Mode mode) {
    BusyLevel busy;
    std::string why;
    if (!busy.Start(why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    engine::Engine& eng = *busy.game.eng;
    const float fixed = eng.time().fixedDeltaTime;
    const int stepsPerFrame = std::max(1, static_cast<int>(std::lround(bench::kFrame / fixed)));
    long long tanks = 0, bullets = 0, samples = 0;
    const long long allocationsBefore = bench::Allocations();
    long long allocationsUntimed = 0;
    long frame = 0;
    std::vector<engine::Physics::QueryRecord> queries, nextQueries;
    std::vector<engine::RaycastHit> hits(256);
    long long queriesAsked = 0;
    queries.reserve(1024);
    nextQueries.reserve(1024);
    for (auto _ : state) {
        double seconds = 0;
        if (mode == kPhysics) {
            // The floor: the physics of one frame on this very scene and the casts of a frame,
            // then the game's own frame (not timed, its casts recorded) so the field keeps
            // moving as in play.
            const auto t0 = Clock::now();
            for (int i = 0; i < stepsPerFrame; ++i) eng.physics().Step(fixed);
            for (const auto& q : queries) eng.physics().Replay(q, hits);
            seconds = std::chrono::duration<double>(Clock::now() - t0).count();
            queriesAsked += static_cast<long long>(queries.size());
            const long long a = bench::Allocations();
            nextQueries.clear();
            eng.physics().recordQueries = &nextQueries;
            busy.Frame();
            eng.physics().recordQueries = nullptr;
            queries.swap(nextQueries);
            allocationsUntimed += bench::Allocations() - a;
        } else {
            // The stage hands (pilot, shields, extra shots) are not the game's cost.
            const long long k = bench::Allocations();
            busy.KeepBusy();
            allocationsUntimed += bench::Allocations() - k;
            const auto t0 = Clock::now();
            busy.game.Frame();
            const auto t1 = Clock::now();
            seconds = std::chrono::duration<double>(t1 - t0).count();
            if (mode == kSim) {
                const long long a = bench::Allocations();
                const auto r0 = Clock::now();
                eng.renderer().Render(eng.world());
                seconds -= std::chrono::duration<double>(Clock::now() - r0).count();
                // Twice: this render's own, and (the same again) the one inside the frame.
                allocationsUntimed += 2 * (bench::Allocations() - a);
            }
        }
        state.SetIterationTime(std::max(seconds, 0.0));
        if (++frame % 30 == 0) {
            const long long a = bench::Allocations();
            tanks += busy.Tanks();
            bullets += busy.Bullets();
            ++samples;
            allocationsUntimed += bench::Allocations() - a;
        }
    }
    const double frames = static_cast<double>(state.iterations());
    const long long measured = bench::Allocations() - allocationsBefore - allocationsUntimed;
    if (mode != kPhysics)
        state.counters["allocs_per_frame"] = static_cast<double>(measured) / frames;
    else
        state.counters["casts_per_frame"] = static_cast<double>(queriesAsked) / frames;
    state.counters["tanks"] = samples ? static_cast<double>(tanks) / static_cast<double>(samples) : 0;
    state.counters["bullets"] = samples ? static_cast<double>(bullets) / static_cast<double>(samples) : 0;
    state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
}
// A fixed number of frames: the same 50 game seconds of the same level in every run.
BENCHMARK_CAPTURE(BM_BusyLevel, frame, kFrame)->UseManualTime()->Iterations(3000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BusyLevel, sim, kSim)->UseManualTime()->Iterations(3000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BusyLevel, physics, kPhysics)->UseManualTime()->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
