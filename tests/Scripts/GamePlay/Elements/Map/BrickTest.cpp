#include "GamePlay/Elements/Map/Brick.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "MapTestSupport.h"

namespace {

using engine::Cell;
using engine::Vec2;
using maptest::MapFixture;
using maptest::TestBullet;
using maptest::TestConfig;
using E = GameEntityId;

class BrickTest : public MapFixture {
protected:
    // A bullet of `bulletLevel` just below cell (0, 0), flying up into it, tells the layer.
    void HitFromBelow(Brick* brick, int32_t bulletLevel = 1, float x = 0.5f, int32_t damage = 10) {
        TestBullet* bullet = MakeBullet({x, -0.1f}, Vec2::Up(), bulletLevel);
        bullet->damage = damage;
        Strike(brick, bullet);
        eng->world().Destroy(bullet->gameObject());
    }
};

// ---------------------------------------------------------------- levels and hit points

TEST_F(BrickTest, ABulletBelowTheCellsLevelLeavesItAndAStrongEnoughOneCostsOneHitPoint) {
    struct Case {
        const char* tile;
        E kind;
        int32_t bulletLevel;
        const char* after;  // the cell's picture after one hit
        int32_t hp;
    };
    const Case cases[] = {
        {"metal", E::HardBlocks, 1, "metal", 2},         {"metal", E::HardBlocks, 2, "metal_hp1", 1},
        {"metal", E::HardBlocks, 3, "metal_hp1", 1},     {"brick", E::SoftBlocks, 1, "brick_hp1", 1},
        {"metal_hp1", E::HardBlocks, 1, "metal_hp1", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.tile << " level " << c.bulletLevel);
        MapParse* parse = Parse(TestConfig(), {{"Blocks", {{{0, 0}, c.tile}}}});
        Brick* brick = BrickOf(parse, c.kind);
        HitFromBelow(brick, c.bulletLevel);
        EXPECT_EQ(TileAt(parse, c.kind, {0, 0}), c.after);
        ASSERT_NE(brick->GetCellState({0, 0}), nullptr);
        EXPECT_EQ(brick->GetCellState({0, 0})->hp, c.hp);
        eng->world().Destroy(parse->gameObject());
        Frame();
    }
}

TEST_F(BrickTest, ATwoHitBrickStepsToItsOneHitPictureThenGoesWithItsShadow) {
    MapParse* parse = Parse(TestConfig(), {{"Blocks", {{{0, 0}, "brick"}, {{0, 1}, "brick"}}}});
    Brick* brick = BrickOf(parse, E::SoftBlocks);
    engine::Tilemap* shadows = parse->GetTilemap(E::Shadow);
    ASSERT_EQ(shadows->GetTile({0, 0}), "shadow");

    HitFromBelow(brick);
    EXPECT_EQ(TileAt(parse, E::SoftBlocks, {0, 0}), "brick_hp1");
    EXPECT_EQ(brick->GetCellState({0, 0})->tile.name(), "brick_hp1");
    EXPECT_EQ(brick->GetCellState({0, 0})->level, 1);
    EXPECT_EQ(shadows->GetTile({0, 0}), "shadow");

    HitFromBelow(brick);
    EXPECT_FALSE(parse->GetTilemap(E::SoftBlocks)->HasTile({0, 0}));
    EXPECT_FALSE(shadows->HasTile({0, 0}));
    // The removed cell keeps its state at 0; the brick above is untouched.
    EXPECT_EQ(brick->GetCellState({0, 0})->hp, 0);
    EXPECT_EQ(brick->GetCellState({0, 1})->hp, 2);
    EXPECT_EQ(shadows->GetTile({0, 1}), "shadow");
    EXPECT_EQ(
        parse->GetTilemap(E::SoftBlocks)->gameObject()->GetComponent<engine::TilemapCollider2D>()->RectangleCount(), 1);
}

TEST_F(BrickTest, TheBulletsDamageDoesNotMatter) {
    MapParse* parse = Parse(TestConfig(), {{"Blocks", {{{0, 0}, "brick"}}}});
    HitFromBelow(BrickOf(parse, E::SoftBlocks), 3, 0.5f, 100000);
    EXPECT_EQ(BrickOf(parse, E::SoftBlocks)->GetCellState({0, 0})->hp, 1);
}

// ---------------------------------------------------------------- which cell is struck

TEST_F(BrickTest, TheStruckCellIsTheFirstProbeThatFindsABlock) {
    struct Case {
        const char* what;
        std::vector<Cell> bricks;
        Vec2 at;
        Vec2 direction;
        Cell struck;
    };
    const Case cases[] = {
        // Exactly on the boundary: the probe one step ahead lands on the edge, which belongs
        // to the cell on the right / above.
        {"between two bricks, flying up", {{0, 0}, {1, 0}}, {1.f, -0.1f}, Vec2::Up(), {1, 0}},
        {"between two bricks, flying right", {{0, 0}, {0, 1}}, {-0.1f, 1.f}, Vec2::Right(), {0, 1}},
        {"between two bricks, flying down", {{0, 0}, {1, 0}}, {1.f, 1.1f}, Vec2::Down(), {1, 0}},
        {"between two bricks, flying left", {{0, 0}, {0, 1}}, {1.1f, 1.f}, Vec2::Left(), {0, 1}},
        // Still short of the face: found from the sweep's hit point.
        {"from the sweep's hit point", {{0, 0}}, {0.5f, -0.35f}, Vec2::Up(), {0, 0}},
        // Grazing a brick on the left while flying past it: found around the hit point.
        {"beside the bullet", {{0, 0}}, {1.15f, 0.5f}, Vec2::Up(), {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MapConfig config = TestConfig();
        std::vector<std::pair<Cell, std::string>> tiles;
        for (Cell cell : c.bricks) tiles.push_back({cell, "brick"});
        MapParse* parse = Parse(config, {{"Blocks", tiles}});
        Brick* brick = BrickOf(parse, E::SoftBlocks);
        TestBullet* bullet = MakeBullet(c.at, c.direction);
        Strike(brick, bullet);
        for (Cell cell : c.bricks)
            EXPECT_EQ(brick->GetCellState(cell)->hp, cell == c.struck ? 1 : 2) << cell.x << "," << cell.y;
        eng->world().Destroy(bullet->gameObject());
        eng->world().Destroy(parse->gameObject());
        Frame();
    }
}

TEST_F(BrickTest, ContactsThatAreNotABulletOrFindNoBlockChangeNothing) {
    MapParse* parse = Parse(TestConfig(), {{"Blocks", {{{0, 0}, "brick"}}}});
    Brick* brick = BrickOf(parse, E::SoftBlocks);

    // A tank (no bullet contract) driving into the wall.
    engine::GameObject* tank = eng->world().CreateObject("Tank");
    tank->SetPosition({0.5f, -0.4f});
    tank->AddComponent<engine::CircleCollider2D>()->SetRadius(0.4f);
    engine::Contact2D c;
    c.otherObject = tank;
    c.otherCollider = tank->GetComponent<engine::CircleCollider2D>();
    brick->OnContactBegin(c);
    EXPECT_EQ(brick->GetCellState({0, 0})->hp, 2);

    // A bullet far from every block: the sweep finds nothing.
    Strike(brick, MakeBullet({5.5f, 5.5f}, Vec2::Up()));
    EXPECT_EQ(brick->GetCellState({0, 0})->hp, 2);

    // A bullet whose sweep only meets the metal next door: no brick cell around it.
    MapParse* mixed = nullptr;
    eng->world().Destroy(parse->gameObject());
    Frame();
    mixed = Parse(TestConfig(), {{"Blocks", {{{0, 0}, "brick"}, {{4, 0}, "metal"}}}});
    Strike(BrickOf(mixed, E::SoftBlocks), MakeBullet({4.5f, -0.1f}, Vec2::Up()));
    EXPECT_EQ(BrickOf(mixed, E::SoftBlocks)->GetCellState({0, 0})->hp, 2);
    EXPECT_EQ(TileAt(mixed, E::HardBlocks, {4, 0}), "metal");
}

// The physics world, the test templates' layers and the layer handler together: a flying
// bullet costs one hit point on its first touch and flies over water.
TEST_F(BrickTest, AFlyingBulletHitsOnceAndPassesOverWater) {
    MapParse* parse = Parse(TestConfig(), {{"Blocks", {{{0, 3}, "brick"}, {{0, 1}, "water"}}}});
    TestBullet* bullet = MakeBullet({0.5f, -1.f}, Vec2::Up(), 1, 0.1f, 10.f);
    for (int i = 0; i < 60 && bullet->gameObject()->activeSelf(); ++i) Frame(0.02f);
    EXPECT_FALSE(bullet->gameObject()->activeSelf());
    EXPECT_EQ(bullet->contacts, 1);
    EXPECT_GT(bullet->gameObject()->position().y, 2.5f) << "stopped at the brick, not the water";
    EXPECT_EQ(BrickOf(parse, E::SoftBlocks)->GetCellState({0, 3})->hp, 1);
    EXPECT_EQ(TileAt(parse, E::SoftBlocks, {0, 3}), "brick_hp1");
}

// ---------------------------------------------------------------- shadows

TEST_F(BrickTest, ShadowsLieUnderEveryBlockCellButNotUnderWater) {
    MapParse* parse = Parse(TestConfig(), {{"Blocks", {{{0, 0}, "brick"}, {{2, 1}, "metal_hp1"}, {{3, 3}, "water"}}}});
    engine::Tilemap* shadows = parse->GetTilemap(E::Shadow);
    EXPECT_EQ(shadows->TileCount(), 2u);
    EXPECT_EQ(shadows->GetTile({0, 0}), "shadow");
    EXPECT_EQ(shadows->GetTile({2, 1}), "shadow");
    EXPECT_FALSE(shadows->HasTile({3, 3}));
}

// The shadow to clear is found from the struck cell's centre: from its corner, which lies on
// the boundary of four shadow cells, the offset or rounding can pick a neighbour's shadow.
TEST_F(BrickTest, DestroyingABlockClearsItsOwnShadowAndNoNeighbours) {
    const struct {
        Vec2 shadowOffset;
        Vec2 mapAt;
        Vec2 mapScale;
    } cases[] = {
        {{0.08f, -0.08f}, {0.f, 0.f}, {1.f, 1.f}},
        {{-0.08f, -0.08f}, {0.f, 0.f}, {1.f, 1.f}},
        {{0.08f, 0.08f}, {0.f, 0.f}, {1.f, 1.f}},
        {{0.f, 0.f}, {0.f, 0.f}, {1.f, 1.f}},
        {{0.3f, -0.7f}, {-3.25f, 2.5f}, {0.5f, 0.5f}},
        {{0.1f, -0.1f}, {1000.3f, -777.7f}, {0.5f, 0.5f}},
        // Far from the origin a float carries few decimals: a point on a cell boundary lands
        // on either side of it.
        {{0.08f, -0.08f}, {12345.67f, -7654.32f}, {1.f, 1.f}},
        {{-0.08f, 0.08f}, {-23456.78f, 34567.89f}, {1.f, 1.f}},
        {{0.08f, 0.08f}, {54321.1f, 4321.9f}, {0.5f, 0.5f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "offset " << c.shadowOffset.x << "," << c.shadowOffset.y << " map at "
                                          << c.mapAt.x << "," << c.mapAt.y);
        AddTestTemplates(c.shadowOffset);
        std::vector<std::pair<Cell, std::string>> tiles;
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x) tiles.push_back({{x, y}, "brick_hp1"});
        MapParse* parse = MakeMap(TestConfig(), {{"Blocks", tiles}});
        parse->gameObject()->SetPosition(c.mapAt);
        parse->gameObject()->SetLocalScale(c.mapScale);
        Frame();
        engine::Tilemap* blocks = parse->GetTilemap(E::SoftBlocks);
        TestBullet* bullet = MakeBullet(blocks->GetCellCenterWorld({1, 1}), Vec2::Up(), 1, 0.05f);
        Strike(BrickOf(parse, E::SoftBlocks), bullet);

        ASSERT_FALSE(blocks->HasTile({1, 1}));
        engine::Tilemap* shadows = parse->GetTilemap(E::Shadow);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(shadows->HasTile({x, y}), !(x == 1 && y == 1)) << "shadow " << x << "," << y;
        eng->world().Destroy(bullet->gameObject());
        eng->world().Destroy(parse->gameObject());
        Frame();
    }
}

// ---------------------------------------------------------------- random looks

TEST_F(BrickTest, TheRandomPassOnlyShowsLooksBeforeTheLastAndOnlyOnFullStrengthCells) {
    auto t = [](const char* n) { return engine::TileId::Intern(n); };
    struct Case {
        const char* what;
        std::vector<const char*> fullLooks;  // states of 2 hp, in config order
        const char* painted;
        std::set<std::string> allowed;  // what a painted cell may show afterwards
        bool someChange;                // over all seeds, some cell shows another look
    };
    const Case cases[] = {
        {"one look", {"brick"}, "brick", {"brick"}, false},
        {"two looks, first painted", {"brick", "brick_b"}, "brick", {"brick"}, false},
        {"two looks, second painted", {"brick", "brick_b"}, "brick_b", {"brick", "brick_b"}, true},
        {"three looks, third painted",
         {"brick", "brick_b", "brick_c"},
         "brick_c",
         {"brick", "brick_b", "brick_c"},
         true},
        {"three looks, first painted", {"brick", "brick_b", "brick_c"}, "brick", {"brick", "brick_b"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MapConfig config = TestConfig();
        config.brickDatas.erase(config.brickDatas.begin());  // the 2-hp "brick"
        for (const char* look : c.fullLooks) {
            if (std::string(look) != "brick") config.tileDefines.push_back({E::SoftBlocks, t(look)});
            config.brickDatas.push_back({E::SoftBlocks, t(look), 1, 2});
        }
        // Two looks of the 1-hp state too: a weakened cell is never given another look.
        config.tileDefines.push_back({E::SoftBlocks, t("brick_hp1_b")});
        config.brickDatas.push_back({E::SoftBlocks, t("brick_hp1_b"), 1, 1});

        std::set<std::string> shown;
        bool changed = false;
        for (uint64_t seed = 1; seed <= 8; ++seed) {
            eng->random().SetSeed(seed);
            std::vector<std::pair<Cell, std::string>> tiles;
            for (int x = 0; x < 12; ++x) tiles.push_back({{x, 0}, c.painted});
            tiles.push_back({{0, 2}, "brick_hp1_b"});
            MapParse* parse = Parse(config, {{"Blocks", tiles}});
            Brick* brick = BrickOf(parse, E::SoftBlocks);
            EXPECT_EQ(brick->GetMaxHp(), 2);
            for (int x = 0; x < 12; ++x) {
                const std::string tile = TileAt(parse, E::SoftBlocks, {x, 0});
                shown.insert(tile);
                if (tile != c.painted) changed = true;
                // Only the picture changes: the state stays the painted one.
                EXPECT_EQ(brick->GetCellState({x, 0})->tile.name(), c.painted);
            }
            EXPECT_EQ(TileAt(parse, E::SoftBlocks, {0, 2}), "brick_hp1_b");
            eng->world().Destroy(parse->gameObject());
            Frame();
        }
        for (const auto& tile : shown) EXPECT_TRUE(c.allowed.count(tile)) << tile;
        EXPECT_EQ(changed, c.someChange);
    }
}

TEST_F(BrickTest, TheSameSeedGivesTheSameLooks) {
    MapConfig config = TestConfig();
    for (const char* look : {"brick_b", "brick_c"}) {
        config.tileDefines.push_back({E::SoftBlocks, engine::TileId::Intern(look)});
        config.brickDatas.push_back({E::SoftBlocks, engine::TileId::Intern(look), 1, 2});
    }
    std::vector<std::pair<Cell, std::string>> tiles;
    for (int x = 0; x < 16; ++x) tiles.push_back({{x, 0}, "brick_c"});
    std::vector<std::string> runs[2];
    for (auto& run : runs) {
        eng->random().SetSeed(42);
        MapParse* parse = Parse(config, {{"Blocks", tiles}});
        for (int x = 0; x < 16; ++x) run.push_back(TileAt(parse, E::SoftBlocks, {x, 0}));
        eng->world().Destroy(parse->gameObject());
        Frame();
    }
    EXPECT_EQ(runs[0], runs[1]);
}

TEST_F(BrickTest, MaxHpIsZeroWithoutBlocksAndTheStrongestPaintedStateOtherwise) {
    MapParse* parse = Parse(TestConfig(), {{"Blocks", {{{0, 0}, "brick_hp1"}, {{1, 0}, "metal"}}}});
    EXPECT_EQ(BrickOf(parse, E::SoftBlocks)->GetMaxHp(), 1);
    EXPECT_EQ(BrickOf(parse, E::HardBlocks)->GetMaxHp(), 2);
    eng->world().Destroy(parse->gameObject());
    Frame();
    parse = Parse(TestConfig(), {{"Blocks", {{{0, 0}, "water"}}}});
    EXPECT_EQ(BrickOf(parse, E::SoftBlocks)->GetMaxHp(), 0);
}

}  // namespace
