#pragma once
// Small battlefields for the combat tests: an engine with the shipped physics layers and
// templates, the services a tank talks to (pool, events, sound with clips made in code, a
// stand-in level controller), and tanks assembled in code from a test controller plus the
// modules a case needs. Tanks are started by hand (Begin, then Ready at once) and driven either
// by hand or, when physics matters, by a driver component that plays the level's updater.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Game/GameComponents.h"
#include "GamePlay/Controller/ILevelController.h"
#include "GamePlay/Controller/Updater.h"
#include "GamePlay/Elements/Bullet/BulletBase.h"
#include "GamePlay/Elements/ICameraShake.h"
#include "GamePlay/Elements/Tank/CombatComponentsRegistry.h"
#include "GamePlay/Elements/Tank/IFireController.h"
#include "GamePlay/Elements/Tank/Module/SkillActiveShieldWhenHit.h"
#include "GamePlay/Elements/Tank/Module/TankColliderBase.h"
#include "GamePlay/Elements/Tank/Module/TankFireBase.h"
#include "GamePlay/Elements/Tank/Module/TankHealthBase.h"
#include "GamePlay/Elements/Tank/TankController.h"
#include "Manager/Data/ManagerUserData.h"
#include "Manager/ManagerEvents.h"
#include "Manager/ManagerPool.h"
#include "Manager/ManagerSound.h"
#include "Manager/ServiceLocator.h"
#include "engine/Audio/Audio.h"
#include "engine/Core/Errors.h"
#include "engine/Engine.h"
#include "engine/Physics/Collider2D.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/Rigidbody2D.h"
#include "engine/Scene/Template.h"
#include "engine/Scene/World.h"

namespace combattest {

// Stands in for the level controller: containers, a template table, a playing flag, and a
// record of the tanks reported destroyed.
class FakeLevel : public ILevelController {
public:
    bool playing = true;
    std::vector<TankController*> destroyed;
    LevelData data;
    engine::GameObject* tanks = nullptr;
    engine::GameObject* bullets = nullptr;
    engine::GameObject* rewards = nullptr;
    engine::GameObject* others = nullptr;
    std::map<GameEntityId, const engine::Template*> prefabs;

    bool IsPlaying() const override { return playing; }
    void EntityDestroy(TankController* tankController) override { destroyed.push_back(tankController); }
    LevelData& Data() override { return data; }
    engine::GameObject* TankContainer() const override { return tanks; }
    engine::GameObject* BulletContainer() const override { return bullets; }
    engine::GameObject* RewardContainer() const override { return rewards; }
    engine::GameObject* OtherObjContainer() const override { return others; }
    const engine::Template& GetPrefab(GameEntityId gameEntityId) const override {
        auto it = prefabs.find(gameEntityId);
        if (it == prefabs.end()) throw engine::KeyNotFoundError("no template for " + ToName(gameEntityId));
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
    Updater* allyUpdater = nullptr;
    Updater& AllyUpdater() override { return *allyUpdater; }
};

// A trigger that says what the test tells it to, and counts the shots it is told about.
class FakeFire : public IFireController {
public:
    bool want = false;
    int responses = 0;
    bool Fire() override { return want; }
    void RespondAfterFireABullet() override { ++responses; }
};

// The numbers a test tank gets when it becomes ready.
struct TankNumbers {
    int32_t originHP = 100;
    int32_t damage = 35;
    int32_t bulletLevel = 1;
    int32_t bulletMaxCount = 1;
    float bulletSpeed = 7.f;
    float fireCooldown = 0.5f;
    float doubleDamagePercent = 0.f;
};

// A tank that never moves, fires when its FakeFire says so, and takes its numbers from the test.
class TestTank : public TankController {
public:
    FakeFire* fire = nullptr;
    TankNumbers numbers;

    void InitControl() override {
        _fireController = fire;
        _moveController = nullptr;
    }
    void ConfigData() override {
        data.moveEnable = false;
        data.originHP = numbers.originHP;
        data.damage = numbers.damage;
        data.bulletLevel = numbers.bulletLevel;
        data.bulletMaxCount = numbers.bulletMaxCount;
        data.bulletSpeed = numbers.bulletSpeed;
        data.fireCooldown = numbers.fireCooldown;
        data.doubleDamagePercent = numbers.doubleDamagePercent;
    }
};

// Plays the level's updater for one tank: its Progress every frame, ProgressFixed every step.
class TankDriver : public engine::Component {
public:
    TankController* tank = nullptr;

protected:
    void Update(float deltaTime) override {
        if (tank) tank->Progress(deltaTime);
    }
    void FixedUpdate() override {
        if (tank) tank->ProgressFixed();
    }
};

inline engine::TemplateRef RefTo(const engine::Template& t) { return engine::TemplateRef{t.name(), &t}; }

class CombatFixture : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;

    void SetUp() override {
        SessionState::BeginNew();
        TankArmorTrialReset();
        engine::EngineConfig config;
        config.assetsDir = DefaultAssetsDir();
        eng = std::make_unique<engine::Engine>(config);
        RegisterCombatComponents(eng->components());
        eng->components().Register<Updater>("Updater");
        eng->templates().SetFolder(DefaultAssetsDir() / "templates");

        ServiceLocator::AddService<ManagerPool>(&pool);
        ServiceLocator::AddService<ManagerEvents>(&events);
        ServiceLocator::AddService<ILevelController>(&level);
        // No camera in these tests: a tank that blows up shakes nothing.
        ServiceLocator::AddService<ICameraShake>(nullptr);
        engine::GameObject* service = eng->world().CreateObject("Service");
        profile = service->AddComponent<ManagerUserData>();
        ServiceLocator::AddService<ManagerUserData>(profile);
        MakeSound();

        auto& world = eng->world();
        level.tanks = world.CreateObject("TankContainer");
        level.bullets = world.CreateObject("BulletContainer");
        level.rewards = world.CreateObject("RewardContainer");
        level.others = world.CreateObject("OtherObjContainer");
        level.prefabs[GameEntityId::TankArmor] = &eng->templates().Load("ShieldTank");
        level.prefabs[GameEntityId::ParticleRegenHealth] = &RegenTemplate();
    }
    void TearDown() override {
        eng.reset();
        SessionState::BeginNew();
    }

    // Every test starts with the once-per-run shield trial still to come.
    static void TankArmorTrialReset() { SessionState::Current().shieldWhenHitTrialed = false; }

    // --- sound: every clip lasts long enough that each play keeps its own channel
    static constexpr AudioClipId kShot = AudioClipId::ShootShort;
    static constexpr AudioClipId kFail = AudioClipId::BulletLoading;
    static constexpr AudioClipId kMetal = AudioClipId::HitMetal;
    static constexpr AudioClipId kWall = AudioClipId::HitBrick;

    void MakeSound() {
        auto table = std::make_shared<AudioConfigs>();
        for (AudioClipId id : {kShot, kFail, kMetal, kWall}) {
            const std::string name = "sfx/" + ToName(id);
            std::vector<float> samples(8000 * 30, 0.1f);
            eng->audio().CreateClip(name, samples, 8000);
            AudioData row;
            row.audioClipId = id;
            row.AudioClip = name;
            table->audioData.push_back(row);
        }
        engine::GameObject* o = eng->world().CreateObject("Sound");
        o->SetActive(false);
        sound = o->AddComponent<ManagerSound>();
        sound->audioConfigs = table;
        o->SetActive(true);
    }
    // How many times `id` was played (each play holds a channel while it lasts).
    int Plays(AudioClipId id) const {
        const engine::AudioClip* clip = eng->audio().FindClip("sfx/" + ToName(id));
        int n = 0;
        for (const auto& ref : sound->AudioSources())
            if (ref && ref->playingClip() == clip) ++n;
        return n;
    }
    std::vector<float> Pitches(AudioClipId id) const {
        const engine::AudioClip* clip = eng->audio().FindClip("sfx/" + ToName(id));
        std::vector<float> out;
        for (const auto& ref : sound->AudioSources())
            if (ref && ref->playingClip() == clip) out.push_back(ref->pitch());
        return out;
    }

    // --- tanks
    int Layer(const char* name) const { return eng->physics().layers().IndexOf(name); }

    // A tank body with its controller, updater and contact module; add modules, then Start.
    TestTank* MakeTank(engine::Vec2 at, const char* layer = "Enemy") {
        engine::GameObject* o = eng->world().CreateObject("Tank", level.tanks);
        o->SetLayer(Layer(layer));
        o->SetPosition(at);
        auto* body = o->AddComponent<engine::Rigidbody2D>();
        body->SetLinearDamping(1950.f);
        o->AddComponent<engine::CircleCollider2D>()->SetRadius(0.45f);
        o->AddComponent<Updater>();
        auto* tank = o->AddComponent<TestTank>();
        tank->fire = &fire;
        o->AddComponent<TankColliderBase>();
        return tank;
    }
    // A fire point object on `tank` at `local`.
    engine::Ref<engine::GameObject> Point(TankController* tank, engine::Vec2 local, const std::string& name = "Point") {
        engine::GameObject* p = eng->world().CreateObject(name, tank->gameObject());
        p->SetLocalPosition(local);
        return p;
    }
    // A gun with one fire point per facing, half a unit ahead, firing `bullets` per level.
    TankFireBase* AddGun(TestTank* tank, const std::vector<std::string>& bullets = {"BulletEnemy1"}) {
        auto* gun = tank->gameObject()->AddComponent<TankFireBase>();
        gun->up = Point(tank, {0.f, 0.5f}, "Up");
        gun->down = Point(tank, {0.f, -0.5f}, "Down");
        gun->left = Point(tank, {-0.5f, 0.f}, "Left");
        gun->right = Point(tank, {0.5f, 0.f}, "Right");
        gun->FixFirePositionEditor();
        for (const std::string& name : bullets) gun->bulletPrefabs.push_back(RefTo(eng->templates().Load(name)));
        gun->fireAudioClipId = kShot;
        gun->fireFailedAudioClipId = kFail;
        return gun;
    }
    // A health module with a bar one unit wide, hidden until the first change.
    template <class Health = TankHealthBase>
    Health* AddHealth(TankController* tank) {
        auto* health = tank->gameObject()->AddComponent<Health>();
        engine::GameObject* bar = eng->world().CreateObject("HealthBar", tank->gameObject());
        engine::GameObject* fill = eng->world().CreateObject("Fill", bar);
        auto* sprite = fill->AddComponent<engine::SpriteRenderer>();
        sprite->size = {1.f, 0.1f};
        bar->SetActive(false);
        health->healthBar = sprite;
        health->container = bar;
        return health;
    }
    // As the level's updater and the ready timer would: Begin, then Ready at once.
    void Start(TankController* tank) {
        tank->Begin();
        tank->Ready();
    }
    // Drives `tank` from now on through the engine's frames.
    void Drive(TankController* tank) { tank->gameObject()->AddComponent<TankDriver>()->tank = tank; }

    // Live bullets (active objects under the bullet container).
    std::vector<BulletBase*> FlyingBullets() const {
        std::vector<BulletBase*> out;
        for (engine::GameObject* o : level.bullets->children())
            if (o->activeSelf())
                if (auto* b = o->GetComponent<BulletBase>()) out.push_back(b);
        return out;
    }
    // Active effects under the level's effect container.
    int ActiveEffects(const std::string& name) const {
        int n = 0;
        for (engine::GameObject* o : level.others->children())
            if (o->activeSelf() && o->name() == name) ++n;
        return n;
    }

    // A real bullet from its template, armed and flying.
    BulletBase* Shoot(const std::string& templateName, engine::Vec2 at, engine::Vec2 direction, float speed,
                      TankController* owner = nullptr, int32_t damage = 10, int32_t bulletLevel = 1) {
        engine::GameObject* o = pool.Spawn(eng->templates().Load(templateName), at, 0.f);
        o->SetParent(level.bullets);
        auto* bullet = o->GetComponent<BulletBase>();
        bullet->Initialize(owner, damage, speed, bulletLevel, false, direction);
        return bullet;
    }

    void Frames(int n, float dt = kStep) {
        for (int i = 0; i < n; ++i) eng->Step(dt);
    }

    const engine::Template& RegenTemplate() {
        eng->templates().AddFromText("TestRegen", R"({"version": 1, "name": "Regen", "components": []})");
        return eng->templates().Load("TestRegen");
    }

    std::unique_ptr<engine::Engine> eng;
    ManagerPool pool;
    ManagerEvents events;
    FakeLevel level;
    FakeFire fire;
    ManagerUserData* profile = nullptr;
    ManagerSound* sound = nullptr;
};

}  // namespace combattest
