/*
 * Paints spawn markers into small maps, parses them with MapFixture and compares what FakeLevel
 * was handed. Side markers arrive as spawns and the headquarters marker as a unique place, in two
 * separate lists. The order of calls matters because a later headquarters call replaces an earlier
 * one, so the tests fix the order in which cells are visited as well as the results.
 */
#include "GamePlay/Elements/Map/SpawnPosition.h"

#include <gtest/gtest.h>

#include "MapTestSupport.h"
#include "engine/Core/Log.h"

namespace {

using engine::Cell;
using maptest::MapFixture;
using maptest::TestConfig;
using E = GameEntityId;

class SpawnPositionTest : public MapFixture {};

TEST_F(SpawnPositionTest, EachMarkerBecomesASpawnPointOfItsSideAtItsCellCentre) {
    // The brick layer has to leave the spawn lists untouched, while the last marker goes to the
    // other list and is not among the three spawns.
    Parse(TestConfig(), {{"Blocks", {{{0, 0}, "brick"}}},
                         {"Spawns",
                          {{{-6, -6}, "ally_position"},
                           {{-1, 6}, "enemy_position"},
                           {{3, 6}, "boss_position"},
                           {{0, -6}, "polium_main"}}}});
    ASSERT_EQ(level.spawns.size(), 3u);
    // Cell order: x fastest, then y.
    EXPECT_EQ(level.spawns[0].team, Team::Allies);
    // A cell centre is its coordinates plus one half, so cell (-6, -6) gives (-5.5, -5.5).
    EXPECT_EQ(level.spawns[0].position, (engine::Vec2{-5.5f, -5.5f}));
    EXPECT_FALSE(level.spawns[0].big);
    EXPECT_EQ(level.spawns[1].team, Team::Enemies);
    EXPECT_EQ(level.spawns[1].position, (engine::Vec2{-0.5f, 6.5f}));
    EXPECT_FALSE(level.spawns[1].big);
    EXPECT_EQ(level.spawns[2].team, Team::Enemies);
    EXPECT_TRUE(level.spawns[2].big);
    ASSERT_EQ(level.uniques.size(), 1u);
    EXPECT_EQ(level.uniques[0].id, E::Headquarters);
    EXPECT_EQ(level.uniques[0].position, (engine::Vec2{0.5f, -5.5f}));
}

// A boss marker alone is enough: no ordinary enemy marker is needed beside it.
TEST_F(SpawnPositionTest, BossMarkersOnlyMakeBigEnemyPoints) {
    Parse(TestConfig(), {{"Spawns", {{{0, 0}, "boss_position"}, {{4, 2}, "boss_position"}}}});
    ASSERT_EQ(level.spawns.size(), 2u);
    for (const auto& s : level.spawns) {
        EXPECT_EQ(s.team, Team::Enemies);
        EXPECT_TRUE(s.big);
    }
    EXPECT_TRUE(level.uniques.empty());
}

TEST_F(SpawnPositionTest, WithTwoHeadquartersMarkersTheOneVisitedLastIsKept) {
    // In the first case cell a has the larger x but the lower y, so b at (-3, 2) comes last and
    // its centre (-2.5, 2.5) is expected.
    const struct {
        Cell a, b;
        engine::Vec2 last;
    } cases[] = {
        {{5, 1}, {-3, 2}, {-2.5f, 2.5f}},  // higher y
        {{1, 4}, {3, 4}, {3.5f, 4.5f}},    // same y, higher x
    };
    for (const auto& c : cases) {
        // FakeLevel keeps both calls of each round, so they are cleared for the count of two to
        // hold again.
        level.uniques.clear();
        MapParse* parse = Parse(TestConfig(), {{"Spawns", {{c.a, "polium_main"}, {c.b, "polium_main"}}}});
        ASSERT_EQ(level.uniques.size(), 2u);
        // The level controller replaces the place on every call, so the last call is what stays.
        EXPECT_EQ(level.uniques.back().position, c.last);
        eng->world().Destroy(parse->gameObject());
        Frame();
    }
}

TEST_F(SpawnPositionTest, AnUnknownMarkerIsReportedAndSkipped) {
    engine::LogCapture log;
    Parse(TestConfig(), {{"Spawns", {{{0, 0}, "flag_marker"}, {{1, 0}, "enemy_position"}}}});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "A spawn position holds a tile of no known kind."));
    // The bad marker at (0, 0) is visited first, so this also shows that the cells after it are
    // still handled: (1, 0) gives (1.5, 0.5).
    ASSERT_EQ(level.spawns.size(), 1u);
    EXPECT_EQ(level.spawns[0].position, (engine::Vec2{1.5f, 0.5f}));
}

TEST_F(SpawnPositionTest, TheMarkerLayerRemovesItselfInTheFrameTheMapStarts) {
    MapParse* parse = Parse(TestConfig(), {{"Spawns", {{{0, 0}, "ally_position"}}}});
    EXPECT_EQ(level.spawns.size(), 1u);
    // The container is still on record after its tile map is gone, so HasContainer does not
    // promise that GetTilemap returns something for this kind.
    EXPECT_TRUE(parse->HasContainer(E::SpawnDetech));
    EXPECT_EQ(parse->GetTilemap(E::SpawnDetech), nullptr);
    EXPECT_EQ(parse->gameObject()->Find("SpawnPositions"), nullptr);
}

}  // namespace
