// The shipped terrain table and container templates on a small map drawn in Tiled.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <vector>
#include <string>

#include "MapTestSupport.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Render/TilemapRenderer.h"
#include "engine/Tilemap/TiledLoader.h"

namespace {

using engine::Cell;
using engine::Vec2;
using maptest::MapFixture;
using maptest::TestBullet;
using E = GameEntityId;

// Uses the engine and FakeLevel of MapFixture, but the maps come from Tiled files and not from
// MakeMap, and TestConfig plays no part.
class ShippedMapContentTest : public MapFixture {
protected:
    // A map object with the shipped MapConfig and the fixture map under it.
    MapParse* LoadFixtureMap() {
        engine::GameObject* map = eng->world().CreateObject("Map00");
        // mapConfig is left as the component sets it up, which is how the shipped table comes into
        // play.
        MapParse* parse = map->AddComponent<MapParse>();
        // With the origin at the centre, the five columns and five rows run from -2 to 2.
        const engine::TiledLoadResult loaded =
            engine::TiledLoader::Load(maptest::kFixtures / "five_by_five.tmj", {engine::TiledOrigin::Centre});
        EXPECT_TRUE(loaded.ok()) << loaded.ErrorText();
        EXPECT_NE(engine::TiledLoader::Instantiate(loaded, map), nullptr);
        // The tile maps have to be under the map object before this frame, because MapParse sorts
        // what it finds there when it starts.
        Frame();
        EXPECT_TRUE(parse->done);
        return parse;
    }
    std::string Tile(MapParse* parse, E kind, Cell cell) { return parse->GetTilemap(kind)->GetTile(cell); }
};

TEST_F(ShippedMapContentTest, AMapDrawnInTiledIsSortedIntoTheShippedContainers) {
    // Captures from before the load, so errors from reading the file count as well as those from
    // parsing.
    engine::LogCapture log;
    MapParse* parse = LoadFixtureMap();
    for (const auto& line : log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;

    // A full brick may show either of two pictures, so the test accepts both; the damaged one and
    // the metal have a fixed name.
    const std::set<std::string> fullBrick = {"brick", "brick_b"};
    EXPECT_TRUE(fullBrick.count(Tile(parse, E::SoftBlocks, {-2, 2})));
    EXPECT_TRUE(fullBrick.count(Tile(parse, E::SoftBlocks, {-1, 2})));
    EXPECT_TRUE(fullBrick.count(Tile(parse, E::SoftBlocks, {2, -2})));
    EXPECT_EQ(Tile(parse, E::SoftBlocks, {0, 0}), "brick_hp1");
    EXPECT_EQ(Tile(parse, E::HardBlocks, {0, 2}), "metal");
    EXPECT_EQ(Tile(parse, E::HardBlocks, {-2, -2}), "metal");
    EXPECT_EQ(Tile(parse, E::Water, {2, 2}), "water");
    EXPECT_EQ(Tile(parse, E::Water, {2, 1}), "water");
    EXPECT_EQ(Tile(parse, E::Cloud, {-2, 0}), "cover");
    // One shadow for each block: the four soft cells and two metal cells checked above. Water and
    // cover cast none.
    EXPECT_EQ(parse->GetTilemap(E::Shadow)->TileCount(), 6u);

    // The map is centred on its parent: cell (0, 0)'s centre is the world origin.
    EXPECT_EQ(parse->GetAnchorPoint(EAnchorPoint::BottomLeft), (Cell{-2, -2, 0}));
    EXPECT_EQ(parse->GetAnchorPoint(EAnchorPoint::TopRight), (Cell{2, 2, 0}));
    // Here a cell's centre equals its coordinates, because centring an odd sized map shifts it by
    // half a cell. In maps from MakeMap the centre of cell (0, 0) lies at (0.5, 0.5).
    EXPECT_EQ(parse->CellToWorldPoint({0, 0, 0}), (Vec2{0.f, 0.f}));
    // Checked with ASSERT because the lines below index into the list. The big point is at index
    // 2, so these checks also depend on the order in which markers are visited.
    ASSERT_EQ(level.spawns.size(), 4u);
    EXPECT_EQ(level.spawns[0].team, Team::Allies);
    EXPECT_EQ(level.spawns[0].position, (Vec2{-1.f, -2.f}));
    EXPECT_TRUE(level.spawns[2].big);
    ASSERT_EQ(level.uniques.size(), 1u);
    EXPECT_EQ(level.uniques[0].position, (Vec2{0.f, -2.f}));
    // Cover counts as filling its cell although it has no collider, so an empty cell means more
    // than a passable one.
    EXPECT_FALSE(parse->IsEmptyCell({-2, 0, 0})) << "cover";
    EXPECT_TRUE(parse->IsEmptyCell({1, 1, 0}));
}

// Bricks and metal stop tanks and bullets, water stops tanks only, cover stops nothing and is
// drawn above the tanks, the boundary stops everything.
TEST_F(ShippedMapContentTest, TheContainersPhysicsLayersAndDrawOrderFollowTheTerrainRules) {
    MapParse* parse = LoadFixtureMap();
    const engine::PhysicsLayers& layers = eng->physics().layers();
    // A name that is not found gives a negative index, and the assertions stop the test before
    // such an index reaches Collide.
    const int ally = layers.IndexOf("Ally"), enemy = layers.IndexOf("Enemy"), bullet = layers.IndexOf("Bullet");
    ASSERT_GE(ally, 0);
    ASSERT_GE(enemy, 0);
    ASSERT_GE(bullet, 0);

    // For the rows without a collider the last two columns are not tested, since the loop moves on
    // once it has seen that no collider exists.
    const struct {
        E kind;
        const char* layer;
        bool collider, stopsTanks, stopsBullets;
    } rules[] = {
        {E::SoftBlocks, "Bricks", true, true, true}, {E::HardBlocks, "Bricks", true, true, true},
        {E::Water, "Water", true, true, false},      {E::Cloud, "Cover", false, false, false},
        {E::Shadow, "Default", false, false, false},
    };
    for (const auto& r : rules) {
        SCOPED_TRACE(ToName(r.kind));
        engine::GameObject* o = parse->GetTilemap(r.kind)->gameObject();
        EXPECT_EQ(layers.NameOf(o->layer()), r.layer);
        auto* collider = o->GetComponent<engine::TilemapCollider2D>();
        EXPECT_EQ(collider != nullptr, r.collider);
        if (!collider) continue;
        // A collider without shapes would stop nothing whatever the layer table says, so its
        // rectangles are checked too.
        EXPECT_GT(collider->RectangleCount(), 0);
        EXPECT_EQ(layers.Collide(o->layer(), ally), r.stopsTanks);
        EXPECT_EQ(layers.Collide(o->layer(), enemy), r.stopsTanks);
        EXPECT_EQ(layers.Collide(o->layer(), bullet), r.stopsBullets);
    }

    // The boundary is a template of its own and not part of the parsed map. Its four walls are
    // child objects, and each needs the right layer and a box.
    engine::GameObject* bound = eng->templates().Instantiate("MapBound");
    ASSERT_NE(bound, nullptr);
    ASSERT_EQ(bound->childCount(), 4u);
    for (engine::GameObject* wall : bound->children()) {
        EXPECT_EQ(layers.NameOf(wall->layer()), "Bound");
        EXPECT_NE(wall->GetComponent<engine::BoxCollider2D>(), nullptr);
        for (int other : {ally, enemy, bullet})
            EXPECT_TRUE(layers.Collide(wall->layer(), other)) << layers.NameOf(other);
    }

    const engine::SortingLayers& order = eng->renderer().sortingLayers();
    // Gives the place of a container in the drawing order, higher being drawn later, or -1 without
    // a renderer. As tanks is at least 0, a missing cover renderer also fails the comparison that
    // follows.
    auto drawIndex = [&](E kind) {
        auto* renderer = parse->GetTilemap(kind)->gameObject()->GetComponent<engine::TilemapRenderer>();
        EXPECT_NE(renderer, nullptr) << ToName(kind);
        return renderer ? order.IndexOf(renderer->sortingLayer) : -1;
    };
    const int tanks = order.IndexOf("Tanks");
    ASSERT_GE(tanks, 0);
    EXPECT_GT(drawIndex(E::Cloud), tanks) << "cover hides tanks";
    for (E under : {E::SoftBlocks, E::HardBlocks, E::Water, E::Shadow}) {
        const int index = drawIndex(under);
        EXPECT_GE(index, 0) << ToName(under);
        EXPECT_LT(index, tanks) << ToName(under);
    }
    // Being below the tanks is not enough: blocks drawn under their own shadows would still pass
    // the loop above.
    EXPECT_LT(drawIndex(E::Shadow), drawIndex(E::SoftBlocks)) << "shadows under the blocks";
}

TEST_F(ShippedMapContentTest, ShippedMetalNeedsALevelTwoBulletAndShippedBricksTakeFourHits) {
    MapParse* parse = LoadFixtureMap();
    Brick* metal = BrickOf(parse, E::HardBlocks);
    engine::Tilemap* hard = parse->GetTilemap(E::HardBlocks);
    // The cell reaches 0.5 from its centre and the bullet's radius is 0.1, so at 0.6 below the
    // bullet just touches the bottom edge while flying up.
    const Vec2 below = hard->GetCellCenterWorld({-2, -2}) + Vec2{0.f, -0.6f};
    // A level 1 bullet leaves the hit points at 2. Level 2 brings them to the hp1 picture, and
    // level 3 removes the tile, so the level is a minimum and not an exact match.
    Strike(metal, MakeBullet(below, Vec2::Up(), 1));
    EXPECT_EQ(metal->GetCellState({-2, -2})->hp, 2);
    Strike(metal, MakeBullet(below, Vec2::Up(), 2));
    EXPECT_EQ(Tile(parse, E::HardBlocks, {-2, -2}), "metal_hp1");
    Strike(metal, MakeBullet(below, Vec2::Up(), 3));
    EXPECT_FALSE(hard->HasTile({-2, -2}));

    Brick* bricks = BrickOf(parse, E::SoftBlocks);
    engine::Tilemap* soft = parse->GetTilemap(E::SoftBlocks);
    // Same 0.6 distance, this time from the left side with the bullet flying right.
    const Vec2 left = soft->GetCellCenterWorld({2, -2}) + Vec2{-0.6f, 0.f};
    const char* pictures[] = {"brick_hp3", "brick_hp2", "brick_hp1", ""};
    for (const char* picture : pictures) {
        // A fresh bullet for each hit, with the picture checked after every one, so a hit that
        // took two points at once would be noticed.
        Strike(bricks, MakeBullet(left, Vec2::Right(), 1));
        EXPECT_EQ(soft->GetTile({2, -2}), picture);
    }
    // The shadow has to leave with its brick, although it lives in another tile map.
    EXPECT_FALSE(parse->GetTilemap(E::Shadow)->HasTile({2, -2}));
}

// Every battle map drawn for the game parses with the shipped table: no unknown tile, no
// dropped tile, spawn points for both sides and one headquarters place.
TEST_F(ShippedMapContentTest, EveryShippedBattleMapParsesCleanly) {
    std::vector<std::filesystem::path> files;
    // Takes the .tmj files whose name begins with Map; rfind with position 0 is a test for a
    // prefix.
    for (const auto& entry : std::filesystem::directory_iterator(DefaultAssetsDir() / "maps"))
        if (entry.path().extension() == ".tmj" && entry.path().stem().string().rfind("Map", 0) == 0)
            files.push_back(entry.path());
    // Directory order is unspecified, so sorting makes the maps run in the same order everywhere.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        // FakeLevel lives for the whole test, so without clearing, the counts below would include
        // the maps before this one.
        level.spawns.clear();
        level.uniques.clear();
        // Made anew in each round, so a logged line is reported under the file that caused it.
        engine::LogCapture log;
        engine::GameObject* map = eng->world().CreateObject(file.stem().string());
        MapParse* parse = map->AddComponent<MapParse>();
        const engine::TiledLoadResult loaded = engine::TiledLoader::Load(file, {engine::TiledOrigin::Centre});
        // A file that does not load ends the whole test here, and the maps after it are not tried.
        ASSERT_TRUE(loaded.ok()) << loaded.ErrorText();
        engine::TiledLoader::Instantiate(loaded, map);
        Frame();
        EXPECT_TRUE(parse->done);
        // Stricter than the fixture map test: a warning fails here too, not just an error.
        for (const auto& line : log.Lines()) EXPECT_EQ(line.level, engine::LogLevel::Info) << line.text;
        // Counted after parsing, so the painted tile maps must still hold their tiles by then.
        size_t painted = 0;
        for (engine::Tilemap* layer : parse->PaintedTilemaps()) painted += layer->TileCount();
        // A painted cell should end up as a spawn point, a unique place or a tile in one of four
        // containers. Shadows are left out because they are added for the blocks and would count
        // those cells twice.
        size_t sorted = level.spawns.size() + level.uniques.size();
        for (E kind : {E::SoftBlocks, E::HardBlocks, E::Water, E::Cloud})
            sorted += parse->GetTilemap(kind)->TileCount();
        EXPECT_EQ(sorted, painted) << "every painted cell reaches its layer";
        EXPECT_TRUE(std::any_of(level.spawns.begin(), level.spawns.end(),
                                [](const auto& s) { return s.team == Team::Allies; }));
        EXPECT_TRUE(std::any_of(level.spawns.begin(), level.spawns.end(),
                                [](const auto& s) { return s.team == Team::Enemies; }));
        EXPECT_EQ(level.uniques.size(), 1u);
        // The map is removed and a frame run, so the next one is parsed without it in the world.
        eng->world().Destroy(map);
        Frame();
    }
    // With no matching file the loop would pass without having checked anything.
    EXPECT_FALSE(files.empty());
}

}  // namespace
