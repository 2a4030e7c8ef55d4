#pragma once
// A real level controller on small maps painted in code: the services it fetches (profile,
// science with round numbers, level generation, sound, adverts, bus, pool), stand-ins for the
// result screens and the camera, a scripted player on the controls, inert enemy templates for
// the cases that need a still field, and fake headquarters / ambulance units that behave as
// the real ones towards the level (their checks, their revive entries).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "Configs/PrefabConfigs.h"
#include "Configs/ScienceConfigs.h"
#include "Game/GameComponents.h"
#include "GamePlay/Controller/ILevelScreens.h"
#include "GamePlay/Controller/LevelViewController/LevelViewController.h"
#include "GamePlay/Controller/LevelViewController/SpawnDetech.h"
#include "GamePlay/Controller/Updater.h"
#include "GamePlay/Elements/ICameraShake.h"
#include "GamePlay/Elements/Map/MapParse.h"
#include "GamePlay/Elements/Tank/IFireController.h"
#include "GamePlay/Elements/Tank/IMoveController.h"
#include "GamePlay/Elements/Tank/TankController.h"
#include "Manager/AdMulti/ManagerAdMulti.h"
#include "Manager/Data/ManagerUserData.h"
#include "Manager/LevelData/ManagerGenLevelData.h"
#include "Manager/ManagerEvents.h"
#include "Manager/ManagerPool.h"
#include "Manager/ManagerSound.h"
#include "Manager/Science/ManagerScience.h"
#include "Manager/ServiceLocator.h"
#include "engine/Audio/Audio.h"
#include "engine/Engine.h"
#include "engine/Physics/Physics.h"
#include "engine/Scene/Template.h"
#include "engine/Scene/World.h"
#include "engine/Tilemap/Tilemap.h"
#include "engine/Time/Time.h"

namespace leveltest {

// Paints the rows of `layout` on its own tile map when created, top row first, centred on the
// object: '.' nothing, '#' brick, 'M' metal, '~' water, 'A' player spawn, 'E' enemy spawn,
// 'B' big enemy spawn, 'H' the headquarters' place.
class PaintedTestMap : public engine::Component {
public:
    std::vector<std::string> layout;
    static void Describe(engine::TypeBuilder<PaintedTestMap>& t) { t.Field("layout", &PaintedTestMap::layout); }

protected:
    void Awake() override {
        auto* map = gameObject()->GetComponent<engine::Tilemap>();
        if (!map) map = gameObject()->AddComponent<engine::Tilemap>();
        const int rows = static_cast<int>(layout.size());
        for (int r = 0; r < rows; ++r) {
            const int cols = static_cast<int>(layout[static_cast<size_t>(r)].size());
            for (int c = 0; c < cols; ++c) {
                const char* tile = nullptr;
                switch (layout[static_cast<size_t>(r)][static_cast<size_t>(c)]) {
                    case '#':
                        tile = "brick";
                        break;
                    case 'M':
                        tile = "metal";
                        break;
                    case '~':
                        tile = "water";
                        break;
                    case 'A':
                        tile = "ally_position";
                        break;
                    case 'E':
                        tile = "enemy_position";
                        break;
                    case 'B':
                        tile = "boss_position";
                        break;
                    case 'H':
                        tile = "polium_main";
                        break;
                    default:
                        break;
                }
                if (tile) map->SetTile(engine::Cell{c - cols / 2, rows - 1 - r - rows / 2, 0}, tile);
            }
        }
    }
};

// A headquarters or ambulance as the level sees it: started once through the ally updater,
// listed once, a life check (and for the ambulance its arrival mission), a revive entry when
// it falls. `Kill()` stands for its hit points reaching 0.
class FakeSpecialUnit : public TankController {
public:
    GameEntityId unitId = GameEntityId::Headquarters;
    bool live = true;
    bool arrived = false;
    int begins = 0;
    int progresses = 0;
    static void Describe(engine::TypeBuilder<FakeSpecialUnit>& t) { t.Field("unitId", &FakeSpecialUnit::unitId); }
    static std::vector<FakeSpecialUnit*>& All() {
        static std::vector<FakeSpecialUnit*> all;
        return all;
    }

    void Begin() override {
        ++begins;
        TankController::Begin();
        tankId = unitId;
        _levelViewController->AllyUpdater().Add(this);
        data = TankData{};
        data.ready = true;
        All().push_back(this);
        engine::Ref<FakeSpecialUnit> self(this);
        _levelViewController->AddGameMode([self] {
            FakeSpecialUnit* unit = self.Get();
            if (!unit || !unit->live) return LevelResult::NotSet;
            if (unit->gameObject()->activeSelf()) return LevelResult::NotSet;
            unit->live = false;
            unit->_levelViewController->AddSpawnOnRevive(unit->unitId, unit->gameObject()->position());
            return LevelResult::Lose;
        });
        if (unitId == GameEntityId::Ambulance)
            _levelViewController->AddMission([self] {
                FakeSpecialUnit* unit = self.Get();
                return unit && unit->arrived ? LevelResult::Win : LevelResult::NotSet;
            });
    }
    void Progress(float) override { ++progresses; }
    void InitControl() override {}
    void Kill() {
        _levelViewController->EntityDestroy(this);
        gameObject()->SetActive(false);
    }
};

class FakeScreens : public ILevelScreens {
public:
    int revives = 0, wins = 0, loses = 0;
    std::function<void()> revive, timeout;
    // When set, the offer is answered at once (true: revive, false: decline).
    std::optional<bool> autoAnswer;
    void ShowRevive(std::function<void()> reviveCallback, std::function<void()> timeoutCallback) override {
        ++revives;
        revive = std::move(reviveCallback);
        timeout = std::move(timeoutCallback);
        if (autoAnswer) (*autoAnswer ? revive : timeout)();
    }
    void ShowWin() override { ++wins; }
    void ShowLose() override { ++loses; }
};

class FakeCamera : public ICameraShake {
public:
    void Shake(float, float, float) override {}
    void ShakeWithDelay(float, float, float, float) override {}
};

// The player's thumbs: a direction and the fire button, or a script asked every frame.
class ScriptedPlayer : public IMoveController, public IFireController {
public:
    engine::Vec2 direction;
    bool fire = false;
    std::function<void(ScriptedPlayer&)> script;
    engine::Vec2 MovementDirection() override {
        if (script) script(*this);
        return direction;
    }
    bool Fire() override { return fire; }
    void RespondAfterFireABullet() override {}
};

inline ScienceConfigs TestScience() {
    ScienceConfigs t;
    t.data = {
        {EScienceID::Damage, 100.f, 0.f, Items::Gold, 100, 0},  {EScienceID::Armor, 300.f, 0.f, Items::Gold, 100, 0},
        {EScienceID::Bullet, 1.f, 0.f, Items::Gold, 100, 0},    {EScienceID::Life, 7.f, 0.f, Items::Gold, 100, 0},
        {EScienceID::Ice, 5.f, 0.f, Items::Gold, 100, 0},       {EScienceID::HomeHP, 500.f, 0.f, Items::Gold, 100, 0},
        {EScienceID::HomeArmor, 5.f, 0.f, Items::Gold, 100, 0}, {EScienceID::TankArmor, 5.f, 0.f, Items::Gold, 100, 0}};
    return t;
}

// An open 9 x 9 field: the player at the bottom, two enemy gates and one big gate at the top,
// the headquarters' place beside the player.
inline const std::vector<std::string> kOpenField = {
    "E...B...E", ".........", ".........", ".........", ".........", ".........", ".........", ".........", "...HA....",
};

class LevelFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.f / 60.f;

    void SetUp() override {
        SessionState::BeginNew();
        FakeSpecialUnit::All().clear();
        engine::EngineConfig config;
        config.assetsDir = DefaultAssetsDir();
        config.seed = 7;
        eng = std::make_unique<engine::Engine>(config);
        RegisterGameComponents(eng->components());
        eng->components().Register<PaintedTestMap>("PaintedTestMap");
        eng->components().Register<FakeSpecialUnit>("FakeSpecialUnit");
        eng->templates().SetFolder(DefaultAssetsDir() / "templates");
        ASSERT_TRUE(eng->physics().LoadLayers(DefaultAssetsDir() / "physics" / "layers.json"));

        engine::GameObject* service = eng->world().CreateObject("Service");
        profile = service->AddComponent<ManagerUserData>();
        profile->tmpData.ready = true;
        ServiceLocator::AddService<ManagerUserData>(profile);
        ad = service->AddComponent<ManagerAdMulti>();
        ServiceLocator::AddService<ManagerAdMulti>(ad);
        science = service->AddComponent<ManagerScience>();
        science->config = ConfigRef<ScienceConfigs>::Of(TestScience());
        levels = service->AddComponent<ManagerGenLevelData>();
        engine::GameObject* soundObject = eng->world().CreateObject("Sound");
        soundObject->SetActive(false);
        sound = soundObject->AddComponent<ManagerSound>();
        sound->audioConfigs = std::make_shared<AudioConfigs>();
        soundObject->SetActive(true);
        ServiceLocator::AddService<ManagerEvents>(&bus);
        ServiceLocator::AddService<ManagerPool>(&pool);
        ServiceLocator::AddService<ICameraShake>(&camera);
        ServiceLocator::AddService<IMoveController>(&player);
        ServiceLocator::AddService<IFireController>(&player);
        ServiceLocator::AddService<ILevelScreens>(&screens);

        std::vector<std::string> errors;
        prefabs = PrefabConfigs::LoadFile(DefaultAssetsDir() / "configs" / "PrefabConfigs.json", errors);
        AddInertEnemies();
        SetMaps({kOpenField});
        Frame();  // the services start
        profile->data.gamePlayData.maxTankAtSameTime = 4;
    }
    void TearDown() override {
        eng.reset();
        SessionState::BeginNew();
        FakeSpecialUnit::All().clear();
    }

    // Ordinary enemies that never move nor fire, so a case controls the field itself.
    void AddInertEnemies() {
        for (auto& row : prefabs.tankPrefabs) {
            const int id = ToInt(row.tankId);
            if (id < 100 || id >= 154) continue;
            const std::string name = "Inert" + row.prefab;
            eng->templates().AddFromText(name, fmt::format(R"({{"version": 1, "name": "{0}", "layer": 5, "components": [
                {{"type": "Rigidbody2D", "fields": {{"bodyType": 0, "fixedRotation": true}}}},
                {{"type": "CircleCollider2D", "fields": {{"radius": 0.45}}}}, {{"type": "Updater"}},
                {{"type": "EnemyController", "fields": {{"tankId": {1}}}}}]}})",
                                                           row.prefab, id));
            inertPrefabs.push_back({row.tankId, name});
        }
    }
    // The shipped enemy templates (with whatever AI they carry) instead of the inert ones.
    void UseShippedEnemies() { useInert = false; }
    // The shipped science table instead of the round test numbers (the headquarters' and the
    // ambulance's hits, the lives).
    void UseShippedScience() {
        std::vector<std::string> errors;
        science->config = ConfigRef<ScienceConfigs>::Of(
            ScienceConfigs::LoadFile(DefaultAssetsDir() / ScienceConfigs::kDefaultFile, errors));
        ASSERT_EQ(errors, std::vector<std::string>{});
    }
    // Fake special units instead of the shipped ones.
    void UseFakeSpecialUnits() {
        eng->templates().AddFromText("TestHeadquarters",
                                     R"({"version": 1, "name": "Headquarters", "layer": 4, "components": [
            {"type": "Rigidbody2D", "fields": {"bodyType": 2}}, {"type": "Updater"},
            {"type": "FakeSpecialUnit", "fields": {"unitId": 200}}]})");
        eng->templates().AddFromText("TestAmbulance", R"({"version": 1, "name": "Ambulance", "layer": 4, "components": [
            {"type": "Rigidbody2D", "fields": {"bodyType": 2}}, {"type": "Updater"},
            {"type": "FakeSpecialUnit", "fields": {"unitId": 201}}]})");
        for (auto& row : prefabs.otherPrefabs) {
            if (row.gameEntityId == GameEntityId::Headquarters) row.prefab = "TestHeadquarters";
            if (row.gameEntityId == GameEntityId::Ambulance) row.prefab = "TestAmbulance";
        }
    }

    // Twelve map templates, "TestMap00" to "TestMap11", painted with the layouts in turn (so
    // any level number finds a map).
    void SetMaps(const std::vector<std::vector<std::string>>& layouts) {
        prefabs.maps.clear();
        for (size_t i = 0; i < 12; ++i) {
            const std::string name = fmt::format("TestMap{:02}", i);
            nlohmann::json rows = layouts[i % layouts.size()];
            eng->templates().AddFromText(
                name, fmt::format(R"({{"version": 1, "name": "{0}", "components": [{{"type": "MapParse"}}],
                "children": [{{"name": "Painted", "components": [{{"type": "Tilemap"}}, {{"type": "PaintedTestMap", "fields": {{"layout": {1}}}}}]}}]}})",
                                  name, rows.dump()));
            prefabs.maps.push_back(name);
        }
    }

    // The level's roster, mode and targets, as the generator prepares them from a roster list.
    void Prepare(const std::vector<EntityBalance>& roster) { levels->Prepare(roster); }
    void SetPerTypeCap(GameEntityId id, int32_t cap) {
        GamePlayConfigs configs = levels->gamePlayConfigs();
        bool found = false;
        for (auto& entry : configs.maxUnitSameTime)
            if (entry.gameEntity == id) entry.balance = cap, found = true;
        if (!found) configs.maxUnitSameTime.push_back({id, cap});
        levels->SetGamePlayConfigs(configs);
    }
    void SetCompletedLevels(int32_t classic, int32_t alien = 0) {
        profile->data.userDataByGameTypes = {{EGameType::Classic, classic}};
        if (alien > 0) profile->data.userDataByGameTypes.push_back({EGameType::AlienNamMy, alien});
    }

    // Creates the level's scene object; it starts with the next frame.
    LevelViewController* MakeLevel() {
        PrefabConfigs table = prefabs;
        if (useInert)
            for (auto& row : table.tankPrefabs)
                for (auto& [id, name] : inertPrefabs)
                    if (row.tankId == id) row.prefab = name;
        engine::GameObject* o = eng->world().CreateObject("LevelViewController");
        o->SetActive(false);
        level = o->AddComponent<LevelViewController>();
        level->prefabConfigs = ConfigRef<PrefabConfigs>::Of(table);
        level->tankContainer = eng->world().CreateObject("TankContainer", o);
        level->bulletContainer = eng->world().CreateObject("BulletContainer", o);
        level->rewardContainer = eng->world().CreateObject("RewardContainer", o);
        level->otherObjContainer = eng->world().CreateObject("OtherObjContainer", o);
        level->allyUpdater = eng->world().CreateObject("AllyUpdater", o)->AddComponent<Updater>();
        level->enemyUpdater = eng->world().CreateObject("EnemyUpdater", o)->AddComponent<Updater>();
        o->SetActive(true);
        return level;
    }
    // Makes the level and runs until it plays.
    LevelViewController* StartLevel() {
        MakeLevel();
        for (int i = 0; i < 120 && level->levelState() == LevelState::Initializing; ++i) Frame();
        EXPECT_EQ(level->levelState(), LevelState::Playing);
        return level;
    }

    void Frame() { eng->Step(kFrame); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void RunFor(float seconds) {
        const double until = eng->scheduler().ScaledNow() + seconds;
        while (eng->scheduler().ScaledNow() < until - 1e-6) Frame();
    }
    // Runs frames until `done` holds or `seconds` of game time pass; whether it held.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        const double until = eng->scheduler().ScaledNow() + seconds;
        while (!done()) {
            if (eng->scheduler().ScaledNow() >= until) return false;
            Frame();
        }
        return true;
    }

    std::vector<TankController*> LiveEnemies() const {
        std::vector<TankController*> out;
        for (const auto& ref : level->TankEnemy())
            if (TankController* t = ref.Get(); t && t->gameObject()->activeSelf()) out.push_back(t);
        return out;
    }
    // Destroys every enemy on the field the way a lethal hit does.
    void KillAllEnemies() {
        for (TankController* t : LiveEnemies()) t->Destroy();
    }
    std::vector<SpawnDetech*> SpawnPoints() const {
        return level->OtherObjContainer()->GetComponentsInChildren<SpawnDetech>(true);
    }
    FakeSpecialUnit* LastUnit() const {
        return FakeSpecialUnit::All().empty() ? nullptr : FakeSpecialUnit::All().back();
    }

    // Declared before the engine, so the engine (and every object that listens) goes first.
    ManagerEvents bus;
    ManagerPool pool;
    FakeCamera camera;
    ScriptedPlayer player;
    FakeScreens screens;
    std::unique_ptr<engine::Engine> eng;
    ManagerUserData* profile = nullptr;
    ManagerAdMulti* ad = nullptr;
    ManagerScience* science = nullptr;
    ManagerGenLevelData* levels = nullptr;
    ManagerSound* sound = nullptr;
    LevelViewController* level = nullptr;
    PrefabConfigs prefabs;
    std::vector<std::pair<GameEntityId, std::string>> inertPrefabs;
    bool useInert = true;
};

}  // namespace leveltest
