/*
 * Tests built on MapFixture describe a map as layers of cells and tile names, and Parse paints
 * them under an object with a MapParse and runs one frame. In that frame MapParse sorts the tiles
 * by the MapConfig into containers made from the templates registered in SetUp. Spawn markers
 * reach FakeLevel through the service locator, while blocks are hit either by a moving bullet body
 * or directly through Strike. The template names in the config and in the library must therefore
 * match, and the templates must be registered before the frame that parses.
 */
#pragma once
// Small battlefields for the map tests: an engine with the map components and the shipped
// physics layers, container templates made in memory, maps painted in code, a stand-in for the
// level controller and a bullet that carries the bullet contract.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Configs/ConfigRef.h"
#include "Configs/MapConfig.h"
#include "Game/GameComponents.h"
#include "GamePlay/Elements/Bullet/IBullet.h"
#include "GamePlay/Elements/Map/Brick.h"
#include "GamePlay/Elements/Map/ISpawnPositionReceiver.h"
#include "GamePlay/Elements/Map/MapComponents.h"
#include "GamePlay/Elements/Map/MapParse.h"
#include "GamePlay/Elements/Map/Shadow.h"
#include "Manager/ServiceLocator.h"
#include "engine/Engine.h"
#include "engine/Physics/PhysicsComponents.h"
#include "engine/Scene/Template.h"
#include "engine/Scene/World.h"
#include "engine/Tilemap/Tilemap.h"

namespace maptest {

// Built from the path the compiler saw, so the source tree must still be there when the tests run.
inline const std::filesystem::path kFixtures = std::filesystem::path(__FILE__).parent_path() / "fixtures";

// Stands in for the level controller: writes down every marker it is handed.
class FakeLevel : public ISpawnPositionReceiver {
public:
    // Record of the side overload. A marker with its own entity id goes through the other overload
    // and into Unique.
    struct Spawn {
        Team team;
        engine::Vec2 position;
        bool big;
    };
    struct Unique {
        GameEntityId id;
        engine::Vec2 position;
    };
    // Both lists keep call order and drop nothing, so tests can check the order of visits and see
    // repeated calls. A test that parses several maps has to clear them itself.
    std::vector<Spawn> spawns;
    std::vector<Unique> uniques;

    void AddSpawnPosition(Team team, engine::Vec2 position, bool isBigPosition) override {
        spawns.push_back({team, position, isBigPosition});
    }
    void AddSpawnPosition(GameEntityId gameEntityId, engine::Vec2 position) override {
        uniques.push_back({gameEntityId, position});
    }
};

// A bullet: the contract, and (like the real ones) it leaves on its first contact.
class TestBullet : public engine::Component, public IBullet, public engine::ContactHandler {
public:
    // These defaults apply when a test adds the component without calling Initialize; MakeBullet
    // then overwrites level and velocity but leaves damage at 10.
    int32_t level = 1;
    int32_t damage = 10;
    engine::Vec2 velocity{0.f, 1.f};
    int contacts = 0;

    // Keeps damage, level and velocity; the owner, the float and the flag are ignored.
    void Initialize(TankController*, int32_t damageData, float, int32_t bulletLevel, bool,
                    engine::Vec2 velocityData) override {
        damage = damageData;
        level = bulletLevel;
        velocity = velocityData;
    }
    engine::Vec2 GetVelocity() const override { return velocity; }
    int32_t GetDamage() const override { return damage; }
    int32_t GetLevel() const override { return level; }
    void OnContactBegin(const engine::Contact2D&) override {
        ++contacts;
        // The object is switched off, not destroyed, so a test can still read contacts afterwards.
        gameObject()->SetActive(false);
    }
};

// Kinds, templates and damage states of the test battlefield. Bricks take 2 hits, metal 2 hits
// from level-2 bullets.
// The map's layer objects (bricks, metal, cover, water, spawn points) as plain test templates.
inline void AddLayerTemplates(engine::TemplateLibrary& lib) {
    // The ids are the ones TestConfig names in containerPrefab. MapFixture registers the same ids
    // through AddTestTemplates, where the shadow template also gets a position; a change to one
    // set usually belongs in the other.
    lib.AddFromText("TestSoft", R"({"version": 1, "name": "SoftBlocks", "layer": 1, "components": [
        {"type": "Tilemap"}, {"type": "TilemapCollider2D"},
        {"type": "Brick", "fields": {"bricks": "", "layerMask": ["Bricks"]}}]})");
    lib.AddFromText("TestHard", R"({"version": 1, "name": "HardBlocks", "layer": 1, "components": [
        {"type": "Tilemap"}, {"type": "TilemapCollider2D"},
        {"type": "Brick", "fields": {"bricks": "", "layerMask": ["Bricks"]}}]})");
    lib.AddFromText("TestShadow", R"({"version": 1, "name": "Shadow", "components": [{"type": "Tilemap"},
        {"type": "Shadow", "fields": {"tileShadows": "", "shadow": "shadow"}}]})");
    lib.AddFromText("TestWater", R"({"version": 1, "name": "Water", "layer": 2, "components": [
        {"type": "Tilemap"}, {"type": "TilemapCollider2D"}, {"type": "Water"}]})");
    lib.AddFromText("TestSpawns", R"({"version": 1, "name": "SpawnPositions", "components": [
        {"type": "Tilemap"}, {"type": "SpawnPosition"}]})");
}

// Links tile names to kinds, kinds to container templates, and block tiles to their strength.
// Cloud has a tile but no container template here, unlike the other kinds in tileDefines.
inline MapConfig TestConfig() {
    using E = GameEntityId;
    auto t = [](const char* name) { return engine::TileId::Intern(name); };
    MapConfig c;
    c.containerPrefab = {{E::SoftBlocks, "TestSoft"},
                         {E::HardBlocks, "TestHard"},
                         {E::Shadow, "TestShadow"},
                         {E::Water, "TestWater"},
                         {E::SpawnDetech, "TestSpawns"}};
    // Several tiles may share a kind. The entry flag_marker counts as a spawn tile without
    // standing for a known marker, which is what the test of unknown markers needs.
    c.tileDefines = {{E::SoftBlocks, t("brick")},
                     {E::SoftBlocks, t("brick_hp1")},
                     {E::HardBlocks, t("metal")},
                     {E::HardBlocks, t("metal_hp1")},
                     {E::Water, t("water")},
                     {E::Cloud, t("cover")},
                     {E::SpawnDetech, t("ally_position")},
                     {E::SpawnDetech, t("enemy_position")},
                     {E::SpawnDetech, t("boss_position")},
                     {E::SpawnDetech, t("polium_main")},
                     {E::SpawnDetech, t("flag_marker")}};
    // After kind and tile come the bullet level needed and the hits left. Metal starts at {2, 2}:
    // a level 2 bullet turns it into metal_hp1 at {2, 1}, and a second one removes it.
    c.brickDatas = {{E::SoftBlocks, t("brick"), 1, 2},
                    {E::SoftBlocks, t("brick_hp1"), 1, 1},
                    {E::HardBlocks, t("metal"), 2, 2},
                    {E::HardBlocks, t("metal_hp1"), 2, 1}};
    return c;
}

// Every test gets its own engine, session and FakeLevel, because gtest builds a new fixture object
// for each one.
class MapFixture : public ::testing::Test {
protected:
    void SetUp() override {
        SessionState::BeginNew();
        engine::EngineConfig config;
        config.assetsDir = DefaultAssetsDir();
        eng = std::make_unique<engine::Engine>(config);
        RegisterMapComponents(eng->components());
        // A failed assertion leaves SetUp at once, and gtest then skips the test body but still
        // runs TearDown.
        ASSERT_TRUE(eng->physics().LoadLayers(DefaultAssetsDir() / "physics" / "layers.json"));
        AddTestTemplates();
        // The locator is given the address of a member, so the registration must not be used
        // beyond the life of this fixture.
        ServiceLocator::AddService<ISpawnPositionReceiver>(&level);
    }
    void TearDown() override {
        // The world is torn down first, while the session its components were started in is still
        // the current one.
        eng.reset();
        SessionState::BeginNew();
    }

    // The offset becomes the position of the shadow container itself, so it shifts the whole
    // shadow layer against the blocks and not single tiles.
    void AddTestTemplates(engine::Vec2 shadowOffset = {0.08f, -0.08f}) {
        auto& lib = eng->templates();
        lib.AddFromText("TestSoft", R"({"version": 1, "name": "SoftBlocks", "layer": 1, "components": [
            {"type": "Tilemap"}, {"type": "TilemapCollider2D"},
            {"type": "Brick", "fields": {"bricks": "", "layerMask": ["Bricks"]}}]})");
        lib.AddFromText("TestHard", R"({"version": 1, "name": "HardBlocks", "layer": 1, "components": [
            {"type": "Tilemap"}, {"type": "TilemapCollider2D"},
            {"type": "Brick", "fields": {"bricks": "", "layerMask": ["Bricks"]}}]})");
        // This text goes through fmt, so literal braces are doubled and the two single pairs take
        // the offset; the default gives [0.08, -0.08]. The other templates are plain strings and
        // keep single braces.
        lib.AddFromText("TestShadow", fmt::format(R"({{"version": 1, "name": "Shadow", "position": [{}, {}],
            "components": [{{"type": "Tilemap"}}, {{"type": "Shadow", "fields": {{"tileShadows": "", "shadow": "shadow"}}}}]}})",
                                                  shadowOffset.x, shadowOffset.y));
        lib.AddFromText("TestWater", R"({"version": 1, "name": "Water", "layer": 2, "components": [
            {"type": "Tilemap"}, {"type": "TilemapCollider2D"}, {"type": "Water"}]})");
        lib.AddFromText("TestSpawns", R"({"version": 1, "name": "SpawnPositions", "components": [
            {"type": "Tilemap"}, {"type": "SpawnPosition"}]})");
    }

    // One painted tile map: the name of its object and its tiles, set in the order listed.
    struct Layer {
        std::string name;
        std::vector<std::pair<engine::Cell, std::string>> tiles;
    };

    // A map object named `name` with one child tile map per layer, painted; nothing runs
    // until the next frame.
    MapParse* MakeMap(const MapConfig& config, const std::vector<Layer>& layers, const std::string& name = "Map07") {
        engine::GameObject* map = eng->world().CreateObject(name);
        auto* parse = map->AddComponent<MapParse>();
        // The config is set before the first frame, since MapParse reads it when it starts.
        parse->mapConfig = ConfigRef<MapConfig>::Of(config);
        for (const Layer& layer : layers) {
            engine::GameObject* o = eng->world().CreateObject(layer.name, map);
            auto* tm = o->AddComponent<engine::Tilemap>();
            for (const auto& [cell, tile] : layer.tiles) tm->SetTile(cell, tile);
        }
        return parse;
    }
    // The check is an EXPECT because ASSERT cannot be used in a function that returns a value; a
    // caller gets the pointer even when parsing did not finish.
    MapParse* Parse(const MapConfig& config, const std::vector<Layer>& layers, const std::string& name = "Map07") {
        MapParse* parse = MakeMap(config, layers, name);
        Frame();
        EXPECT_TRUE(parse->done);
        return parse;
    }

    void Frame(float dt = 1.f / 60.f) { eng->Step(dt); }

    // The kind must have a live container: GetTilemap is dereferenced without a check, and it
    // returns null for the marker layer once that has removed itself.
    Brick* BrickOf(MapParse* parse, GameEntityId kind) {
        return parse->GetTilemap(kind)->gameObject()->GetComponent<Brick>();
    }
    std::string TileAt(MapParse* parse, GameEntityId kind, engine::Cell cell) {
        return parse->GetTilemap(kind)->GetTile(cell);
    }

    // A bullet body at `at`, flying along `direction`; the physics does not move it unless
    // `speed` is given.
    TestBullet* MakeBullet(engine::Vec2 at, engine::Vec2 direction, int32_t bulletLevel = 1, float radius = 0.1f,
                           float speed = 0.f) {
        engine::GameObject* o = eng->world().CreateObject("Bullet");
        // The index is looked up by name in the layers loaded by SetUp, so the bullet meets the
        // same collision rules as in the game.
        o->SetLayer(eng->physics().layers().IndexOf("Bullet"));
        o->SetPosition(at);
        auto* rb = o->AddComponent<engine::Rigidbody2D>();
        // With no speed the body is kinematic and has no velocity, so it stays where it was put
        // and contacts come from Strike. With a speed it is dynamic and can run into blocks by
        // itself.
        rb->SetBodyType(speed > 0.f ? engine::BodyType::Dynamic : engine::BodyType::Kinematic);
        // Continuous collision keeps a small, fast circle from passing through a block between two
        // steps.
        rb->SetContinuous(true);
        auto* circle = o->AddComponent<engine::CircleCollider2D>();
        circle->SetRadius(radius);
        auto* bullet = o->AddComponent<TestBullet>();
        bullet->level = bulletLevel;
        // This is the direction the bullet reports through GetVelocity. The velocity of the body
        // is separate and is set below only when there is a speed.
        bullet->velocity = direction;
        if (speed > 0.f) rb->SetLinearVelocity(direction * speed);
        return bullet;
    }

    // Tells a block layer that `bullet` started touching it, the way the physics world does.
    static void Strike(Brick* brick, engine::Component* bullet) {
        // Fills in the two objects' parts and calls the brick directly, without a physics step.
        // The bullet's own OnContactBegin is not called here, so Strike itself neither counts a
        // contact nor switches the bullet off.
        engine::Contact2D c;
        c.otherObject = bullet->gameObject();
        c.otherCollider = bullet->gameObject()->GetComponent<engine::CircleCollider2D>();
        c.otherRigidbody = bullet->gameObject()->GetComponent<engine::Rigidbody2D>();
        c.collider = brick->gameObject()->GetComponent<engine::TilemapCollider2D>();
        brick->OnContactBegin(c);
    }

    // Declared before eng and so destroyed after it, which keeps the registered receiver alive for
    // as long as the engine.
    FakeLevel level;
    std::unique_ptr<engine::Engine> eng;
};

}  // namespace maptest
