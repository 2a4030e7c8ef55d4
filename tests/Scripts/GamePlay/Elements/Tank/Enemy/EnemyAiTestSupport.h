#pragma once
// Small walled battlefields for the enemy AI tests: a bare enemy tank whose behaviour list,
// collider size and sight are given per test, stationary allied targets, brick boxes, and a
// frame of boundary walls. The seed is fixed, so every run draws the same numbers.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "GamePlay/Elements/Tank/Enemy/EnemyController.h"
#include "GamePlay/Elements/Tank/Enemy/Fire/EnemyFireController.h"
#include "GamePlay/Elements/Tank/Enemy/Move/EnemyMoveController.h"
#include "Scripts/GamePlay/Elements/Tank/TankTestSupport.h"
#include "engine/Physics/PhysicsComponents.h"

namespace enemyaitest {

using engine::Vec2;

constexpr Vec2 kUp = Vec2::Up(), kDown = Vec2::Down(), kLeft = Vec2::Left(), kRight = Vec2::Right();

// What a bare test enemy is made of.
struct TestEnemySetup {
    std::string movements = R"(["Normal"])";
    float radius = 0.35f;
    float randomDelayTime = 5.f;
    float cruiseFindDistance = 1.5f;
    float checkRadius = 0.2f;
    float sight = 4.f;
    // Without the plain movement module the body never gets a velocity: the tank holds still.
    bool drives = true;
};

// A module added after the AI: the tank drives it right after the AI in every physics step, so
// `step` sees each decision, even two in one frame.
class StepWatcher : public engine::Component, public ITankModule {
public:
    std::function<void()> step;
    void SetTankController(TankController*) override {}
    void Begin() override {}
    void End() override {}
    void ProgressFixed() override {
        if (step) step();
    }
};

class EnemyAiFixture : public tanktest::TankFixture {
protected:
    static constexpr uint64_t kSeed = 77031;
    static constexpr float kStep = 0.02f;

    void SetUp() override {
        TankFixture::SetUp();
        eng->random().SetSeed(kSeed);
    }

    // A bare enemy tank at `at`, not yet started.
    EnemyController* TestEnemy(Vec2 at, const TestEnemySetup& setup = {}) {
        const std::string text = std::string(R"({"version": 1, "name": "TestEnemy", "layer": 5, "components": [
            {"type": "Rigidbody2D", "fields": {"bodyType": 0, "fixedRotation": true}},
            {"type": "CircleCollider2D", "fields": {"radius": )") +
                                 std::to_string(setup.radius) + R"(}},
            {"type": "Updater"},
            {"type": "EnemyController", "fields": {"tankId": 100}},)" +
                                 (setup.drives ? R"({"type": "TankMoveBase"},)" : "") +
                                 R"({"type": "EnemyMoveController", "fields": {
                "movements": )" + setup.movements +
                                 R"(, "layerMask": ["Bricks", "Water", "Other", "Bound", "Ally", "Enemy"],
                "defaultDelayNextMove": 0.1, "randomDelayTime": )" +
                                 std::to_string(setup.randomDelayTime) + R"(, "cruiseFindDistance": )" +
                                 std::to_string(setup.cruiseFindDistance) +
                                 R"(, "cruiseLayerMask": ["Bricks", "Other", "Ally", "Enemy"]}},
            {"type": "EnemyFireController", "fields": {"layerMask": ["Bricks", "Other", "Bound", "Ally", "Enemy"],
                "checkRadius": )" +
                                 std::to_string(setup.checkRadius) + R"(, "cruiseFindDistance": )" +
                                 std::to_string(setup.sight) + R"(}}]})";
        eng->templates().AddFromText("TestEnemy", text);
        return Spawn<EnemyController>("TestEnemy", at);
    }

    static EnemyMoveController* Move(TankController* tank) {
        return tank->gameObject()->GetComponent<EnemyMoveController>();
    }
    static EnemyFireController* Fire(TankController* tank) {
        return tank->gameObject()->GetComponent<EnemyFireController>();
    }

    // Hands the steering its tank and builds its behaviours without starting the tank, for
    // tests that drive one behaviour by hand.
    EnemyMoveController* BeginSteering(TankController* tank) {
        EnemyMoveController* move = Move(tank);
        move->SetTankController(tank);
        move->Begin();
        return move;
    }

    // A stationary allied object: a circle on the "Ally" layer tagged "Ally".
    engine::GameObject* AllyTarget(Vec2 at, float radius = 0.35f, const char* tag = "Ally") {
        engine::GameObject* o = eng->world().CreateObject("Target");
        o->SetActive(false);
        o->SetTag(tag);
        o->SetLayer(eng->physics().layers().IndexOf("Ally"));
        o->SetPosition(at);
        o->AddComponent<engine::CircleCollider2D>()->SetRadius(radius);
        o->SetActive(true);
        return o;
    }

    // One brick cell, (x, y) spanning [x, x + 1] x [y, y + 1].
    engine::GameObject* Brick(int x, int y) { return Block({x + 0.5f, y + 0.5f}, {1.f, 1.f}, "Bricks"); }
    // A row or column of brick cells from (x0, y0) to (x1, y1), both included.
    void Bricks(int x0, int y0, int x1, int y1) {
        for (int x = x0; x <= x1; ++x)
            for (int y = y0; y <= y1; ++y) Brick(x, y);
    }

    // Boundary walls around [0, w] x [0, h].
    void Arena(float w, float h) {
        Block({w * 0.5f, -0.5f}, {w + 2.f, 1.f}, "Bound");
        Block({w * 0.5f, h + 0.5f}, {w + 2.f, 1.f}, "Bound");
        Block({-0.5f, h * 0.5f}, {1.f, h + 2.f}, "Bound");
        Block({w + 0.5f, h * 0.5f}, {1.f, h + 2.f}, "Bound");
    }

    // Physics steps (through whole frames) until `done`, checked after every step of the
    // tank's AI, holds; false when it still does not after `limit` frames.
    template <class Condition>
    bool StepUntil(TankController* tank, Condition done, int limit) {
        StepWatcher* watcher = tank->gameObject()->GetComponent<StepWatcher>();
        EXPECT_NE(watcher, nullptr) << "watch the tank before it starts";
        if (!watcher) return false;
        bool met = false;
        watcher->step = [&] { met = met || done(); };
        for (int i = 0; i < limit && !met; ++i) Frame();
        watcher->step = nullptr;
        return met;
    }
    static void Watch(TankController* tank) { tank->gameObject()->AddComponent<StepWatcher>(); }

    // Frames until `done` holds; false when it still does not after `limit` frames.
    template <class Condition>
    bool RunUntil(Condition done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
};

inline bool Near(Vec2 a, Vec2 b, float eps = 1e-4f) { return (a - b).SqrLength() <= eps * eps; }

}  // namespace enemyaitest
