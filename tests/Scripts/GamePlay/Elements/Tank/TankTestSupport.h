#pragma once
// Small battlefields for the tank tests: an engine on the shipped content, the services a tank
// looks up (profile, science with a table of round numbers, level generation, sound, bus,
// pool), stand-ins for the level controller, the camera and the player's controls, and a few
// helpers to place tanks and blocks.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "Configs/ScienceConfigs.h"
#include "Game/GameComponents.h"
#include "GamePlay/Controller/ILevelController.h"
#include "GamePlay/Controller/Updater.h"
#include "GamePlay/Elements/ICameraShake.h"
#include "GamePlay/Elements/Tank/IFireController.h"
#include "GamePlay/Elements/Tank/IMoveController.h"
#include "GamePlay/Elements/Tank/ITankModule.h"
#include "GamePlay/Elements/Tank/TankComponentsRegistry.h"
#include "GamePlay/Elements/Tank/TankController.h"
#include "Manager/Data/ManagerUserData.h"
#include "Manager/LevelData/ManagerGenLevelData.h"
#include "Manager/ManagerEvents.h"
#include "Manager/ManagerPool.h"
#include "Manager/ManagerSound.h"
#include "GamePlay/Elements/Tank/Enemy/Fire/EnemyFireController.h"
#include "GamePlay/Elements/Tank/Enemy/Move/EnemyMoveController.h"
#include "Manager/Science/ManagerScience.h"
#include "Manager/ServiceLocator.h"
#include "engine/Audio/Audio.h"
#include "engine/Core/Errors.h"
#include "engine/Engine.h"
#include "engine/Physics/PhysicsComponents.h"
#include "engine/Scene/Template.h"
#include "engine/Scene/World.h"

namespace tanktest {

// Stands in for the level controller: drives one updater from its own frame and physics
// step, as the real one drives its two, and writes down what the tanks report.
class FakeLevel : public engine::Component, public ILevelController {
public:
    Updater* updater = nullptr;
    bool playing = true;
    LevelData data;
    std::vector<TankController*> destroyed;
    engine::GameObject* tankContainer = nullptr;
    engine::GameObject* bulletContainer = nullptr;
    engine::GameObject* rewardContainer = nullptr;
    engine::GameObject* otherObjContainer = nullptr;
    std::map<GameEntityId, const engine::Template*> prefabs;

    bool IsPlaying() const override { return playing; }
    void EntityDestroy(TankController* tankController) override {
        destroyed.push_back(tankController);
        updater->End(tankController);
    }
    LevelData& Data() override { return data; }
    engine::GameObject* TankContainer() const override { return tankContainer; }
    engine::GameObject* BulletContainer() const override { return bulletContainer; }
    engine::GameObject* RewardContainer() const override { return rewardContainer; }
    engine::GameObject* OtherObjContainer() const override { return otherObjContainer; }
    const engine::Template& GetPrefab(GameEntityId id) const override {
        auto it = prefabs.find(id);
        if (it == prefabs.end()) throw engine::KeyNotFoundError(fmt::format("no template for {0}", id));
        return *it->second;
    }
    void AddCurrency(Items, int32_t) override {}
    void CollectItemMission(Items) override {}
    void FreezeAllEnemy() override {}
    void AttackAllEnemy() override {}
    void UpdateBulletData() override {}
    std::vector<Progress> gameModes;
    std::vector<Progress> missions;
    std::vector<std::pair<GameEntityId, engine::Vec2>> spawnOnRevive;
    int dontSpawnMoreEnemy = 0;
    int destroyEnemySupport = 0;
    void AddGameMode(Progress progress) override { gameModes.push_back(std::move(progress)); }
    void AddMission(Progress mission) override { missions.push_back(std::move(mission)); }
    void AddSpawnOnRevive(GameEntityId id, engine::Vec2 position) override { spawnOnRevive.emplace_back(id, position); }
    void DontSpawnMoreEnemy() override { ++dontSpawnMoreEnemy; }
    void DestroyEnemySupport() override { ++destroyEnemySupport; }
    Updater& AllyUpdater() override { return *updater; }

protected:
    void Update(float deltaTime) override { updater->Progress(deltaTime); }
    void FixedUpdate() override { updater->ProgressFixed(); }
};

class FakeCamera : public ICameraShake {
public:
    struct Call {
        float duration, magnitude, vibration;
    };
    std::vector<Call> shakes;
    void Shake(float duration, float magnitude, float vibration) override {
        shakes.push_back({duration, magnitude, vibration});
    }
    void ShakeWithDelay(float, float duration, float magnitude, float vibration) override {
        shakes.push_back({duration, magnitude, vibration});
    }
};

// The player's on-screen controls: registered in the registry, as the pad and joystick do.
class FakeControls : public IMoveController, public IFireController {
public:
    engine::Vec2 direction;
    bool fire = false;
    int moveAsked = 0;
    int fireAsked = 0;
    int responded = 0;
    engine::Vec2 MovementDirection() override {
        ++moveAsked;
        return direction;
    }
    bool Fire() override {
        ++fireAsked;
        return fire;
    }
    void RespondAfterFireABullet() override { ++responded; }
};

// An enemy's AI: steering and trigger on the tank's own object.
class FakeAi : public engine::Component, public FakeControls {};
// A steering module only, without a trigger.
class FakeSteering : public engine::Component, public IMoveController {
public:
    engine::Vec2 direction;
    engine::Vec2 MovementDirection() override { return direction; }
};

// A module that writes down what its tank does to it.
class ProbeModule : public engine::Component, public ITankModule {
public:
    TankController* tank = nullptr;
    int setTank = 0;
    int begins = 0;
    int ends = 0;
    int progresses = 0;
    int fixedSteps = 0;
    // A setting a caller renews after AddModule, like a shield's duration.
    float duration = 0.f;
    void SetTankController(TankController* tankController) override {
        tank = tankController;
        ++setTank;
    }
    void Begin() override { ++begins; }
    void End() override { ++ends; }
    void Progress(float) override { ++progresses; }
    void ProgressFixed() override { ++fixedSteps; }
};

// Round numbers: the player's damage 50 (P), armour 300, one shot in flight.
inline ScienceConfigs TestScience(float damage = 50.f, float armor = 300.f) {
    ScienceConfigs t;
    t.data = {{EScienceID::Damage, damage, 0.f, Items::Gold, 100, 0},
              {EScienceID::Armor, armor, 0.f, Items::Gold, 100, 0},
              {EScienceID::Bullet, 1.f, 0.f, Items::Gold, 100, 0}};
    return t;
}

class TankFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.f / 60.f;

    void SetUp() override {
        SessionState::BeginNew();
        engine::EngineConfig config;
        config.assetsDir = DefaultAssetsDir();
        eng = std::make_unique<engine::Engine>(config);
        RegisterGameComponents(eng->components());
        RegisterTankComponents(eng->components());

        engine::GameObject* service = eng->world().CreateObject("Service");
        profile = service->AddComponent<ManagerUserData>();
        ServiceLocator::AddService<ManagerUserData>(profile);
        science = service->AddComponent<ManagerScience>();
        science->config = ConfigRef<ScienceConfigs>::Of(TestScience());
        levels = service->AddComponent<ManagerGenLevelData>();
        MakeClip("sfx/boom");
        MakeClip("sfx/show");
        engine::GameObject* soundObject = eng->world().CreateObject("Sound");
        soundObject->SetActive(false);
        sound = soundObject->AddComponent<ManagerSound>();
        auto table = std::make_shared<AudioConfigs>();
        table->audioData = {{AudioClipId::TankExplosion, "sfx/boom"}, {AudioClipId::TankShow, "sfx/show"}};
        sound->audioConfigs = table;
        soundObject->SetActive(true);
        ServiceLocator::AddService<ManagerEvents>(&bus);
        ServiceLocator::AddService<ManagerPool>(&pool);

        engine::GameObject* levelObject = eng->world().CreateObject("Level");
        level = levelObject->AddComponent<FakeLevel>();
        level->updater = levelObject->AddComponent<Updater>();
        level->tankContainer = eng->world().CreateObject("Tanks", levelObject);
        level->bulletContainer = eng->world().CreateObject("Bullets", levelObject);
        level->rewardContainer = eng->world().CreateObject("Rewards", levelObject);
        level->otherObjContainer = eng->world().CreateObject("Others", levelObject);
        ServiceLocator::AddService<ILevelController>(level);
        // The bubble the player's tank appears with.
        eng->templates().AddFromText("TestShieldBubble", R"({"version": 1, "name": "ShieldBubble"})");
        level->prefabs[GameEntityId::TankArmor] = &eng->templates().Load("TestShieldBubble");
        ServiceLocator::AddService<ICameraShake>(&camera);
        ServiceLocator::AddService<IMoveController>(&controls);
        ServiceLocator::AddService<IFireController>(&controls);
        Frame();  // the services start
    }
    void TearDown() override {
        eng.reset();
        SessionState::BeginNew();
    }

    void MakeClip(const std::string& name) {
        std::vector<float> samples(8000, 0.1f);
        eng->audio().CreateClip(name, samples, 8000);
    }

    void Frame() { eng->Step(kFrame); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Runs frames until `seconds` of game time have passed since the call.
    void RunFor(float seconds) {
        const double until = eng->scheduler().ScaledNow() + seconds;
        while (eng->scheduler().ScaledNow() < until - 1e-6) Frame();
    }

    // A tank from a shipped template under the level's tank container, not yet started.
    template <class T = TankController>
    T* Spawn(const std::string& templateName, engine::Vec2 position = {}) {
        engine::GameObject* o = eng->templates().Instantiate(templateName, level->tankContainer, position);
        EXPECT_NE(o, nullptr) << templateName;
        if (!o) return nullptr;
        T* tank = o->GetComponent<T>();
        EXPECT_NE(tank, nullptr) << templateName;
        return tank;
    }
    // Starts the tank on the level's updater, as spawning does.
    // Swaps an enemy template's own steering and trigger for a FakeAi the test drives: the
    // tank takes the first controls on its object, and the template's AI comes first.
    FakeAi* WithFakeAi(TankController* tank) {
        WithoutOwnAi(tank);
        return tank->gameObject()->AddComponent<FakeAi>();
    }
    void WithoutOwnAi(TankController* tank) {
        auto* object = tank->gameObject();
        if (auto* move = object->GetComponent<EnemyMoveController>()) eng->world().Destroy(move);
        if (auto* fire = object->GetComponent<EnemyFireController>()) eng->world().Destroy(fire);
        Frame();  // destruction is deferred to the end of the frame
    }
    void Start(TankController* tank) { level->updater->Begin(tank); }
    // Starts it and lets the appearing window run out.
    void StartReady(TankController* tank) {
        Start(tank);
        RunFor(2.55f);
        ASSERT_TRUE(tank->data.ready);
    }

    // A static box collider on a named physics layer, `size` wide, centred at `center`.
    engine::GameObject* Block(engine::Vec2 center, engine::Vec2 size, const char* layer = "Bricks") {
        engine::GameObject* o = eng->world().CreateObject("Block");
        o->SetActive(false);
        o->SetLayer(eng->physics().layers().IndexOf(layer));
        o->SetPosition(center);
        o->AddComponent<engine::BoxCollider2D>()->SetSize(size);
        o->SetActive(true);
        return o;
    }

    // Declared before the engine, so the engine (and every object that listens) goes first.
    ManagerEvents bus;
    ManagerPool pool;
    FakeCamera camera;
    FakeControls controls;
    std::unique_ptr<engine::Engine> eng;
    ManagerUserData* profile = nullptr;
    ManagerScience* science = nullptr;
    ManagerGenLevelData* levels = nullptr;
    ManagerSound* sound = nullptr;
    FakeLevel* level = nullptr;
};

}  // namespace tanktest
