/*
 * Runs the map checks on the shipped maps, on single fixture maps and on a small assets folder
 * with its own level list. The single maps go straight to CheckBattleMap, while the other cases
 * run CheckMaps through a ConfigValidator, which collects the issues in a ConfigReport. Issues are
 * compared as whole lists, so severity, wording and order all count, and a change to a message has
 * to be made here too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "Configs/ConfigValidator.h"
#include "Configs/MapCheck.h"
#include "Configs/MapConfig.h"
#include "Game/GameComponents.h"
#include "support/GameFixture.h"

namespace {

namespace fs = std::filesystem;

// Found from the path of this source file as the compiler was given it, so the source tree must be
// present when the tests run.
const fs::path kMaps = fs::path(__FILE__).parent_path() / "fixtures" / "maps";

// A reading error is recorded against the calling test but does not stop it; the caller goes on
// with whatever was loaded.
MapConfig ShippedMapConfig() {
    std::vector<std::string> errors;
    MapConfig config = MapConfig::LoadFile(DefaultAssetsDir() / MapConfig::kDefaultFile, errors);
    EXPECT_TRUE(errors.empty());
    return config;
}

ConfigIssue Err(std::string text) { return {ConfigSeverity::Error, std::move(text)}; }
ConfigIssue Warn(std::string text) { return {ConfigSeverity::Warning, std::move(text)}; }

TEST(MapCheckTest, TheShippedMapsPassWithoutAWord) {
    ConfigValidator v(DefaultAssetsDir());
    v.AddCheck("Maps", CheckMaps);
    const ConfigReport report = v.Run();
    // Warnings are issues too, so a shipped map that no level uses would fail this as well.
    EXPECT_TRUE(report.Issues().empty()) << report.ToString();
}

// The test above registers CheckMaps itself and would not notice if AddShippedConfigChecks left it
// out. This one looks for the name in the list that function builds.
TEST(MapCheckTest, TheShippedChecksIncludeTheMaps) {
    ConfigValidator v(DefaultAssetsDir());
    AddShippedConfigChecks(v);
    const auto names = v.CheckNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "Maps"), names.end());
}

// ---------------------------------------------------------------- one map at a time

struct MapCase {
    const char* fixture;              // tests/Scripts/Configs/fixtures/maps/<fixture>.tmj
    std::vector<ConfigIssue> issues;  // exactly these, in this order
    bool withTable = true;            // the shipped MapConfig, else none
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of MapCase.
// It makes a failing case print its fixture's name instead of the raw bytes of the struct.
void PrintTo(const MapCase& c, std::ostream* out) { *out << c.fixture; }

class MapCheckFixtureTest : public ::testing::TestWithParam<MapCase> {};

TEST_P(MapCheckFixtureTest, ReportsExactlyTheFaultOfTheMap) {
    const MapCase& c = GetParam();
    const MapConfig config = ShippedMapConfig();
    ConfigReport report;
    const std::string file = std::string(c.fixture) + ".tmj";
    // The file is opened by its real path but named in messages by the second argument, which
    // keeps the expected texts the same wherever the source tree lies. A null table turns off the
    // judging of tiles.
    CheckBattleMap(kMaps / file, "maps/" + file, c.withTable ? &config : nullptr, report);
    EXPECT_EQ(report.Issues(), c.issues) << report.ToString();
}

// Cells count from the middle of the 13 x 13 map with y upwards, Tiled from the top left corner
// with rows downwards. So column = x + 6 and row = 6 - y: cell (0, -6) is column 6, row 12.
const std::string kHqCell = "layer \"Spawns\", cell (0, -6) (Tiled column 6, row 12)";
const std::string kBossCell = "layer \"Spawns\", cell (0, 6) (Tiled column 6, row 0)";
// A marker that is absent has no cell to point at, so those messages name the layers that were
// searched.
const std::string kAllLayers = "tile layers \"Terrain\", \"Spawns\"";

// Severity depends on what is left to play with. When all spawns of the allies or of the ordinary
// enemies are cut off, one Error lists their cells. When only some are, as in one_spawn_boxed, the
// one without a way through gets a Warning of its own, and so does a boss spawn.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, MapCheckFixtureTest,
    ::testing::Values(
        MapCase{"ok", {}},
        MapCase{"no_enemy",
                // A boss spawn is not where the ordinary enemies come from.
                {Err("maps/no_enemy.tmj: " + kAllLayers +
                     ": no enemy spawn marker 'enemy_position'; enemy tanks have nowhere to appear")}},
        MapCase{"no_hq",
                {Warn("maps/no_hq.tmj: " + kAllLayers +
                      ": no headquarters marker 'polium_main'; missions that need one cannot use this map")}},
        MapCase{"undefined_tile",
                {Err("maps/undefined_tile.tmj: layer \"Terrain\", cell (-6, 2) (Tiled column 0, row 4): tile 'lava' "
                     "has no definition in configs/MapConfig.json (2 cells, the first here); the level leaves it out "
                     "of the battlefield")}},
        // Without the table no tile can be judged; the markers still are (here they are fine).
        MapCase{"undefined_tile", {}, false},
        MapCase{"two_hq",
                {Err("maps/two_hq.tmj: " + kHqCell +
                     ": one of 2 headquarters markers 'polium_main'; a map holds at most one (the level puts the "
                     "headquarters at cell (0, -2) of layer \"Spawns\" and ignores this one)")}},
        MapCase{
            "hq_ringed",
            {Err("maps/hq_ringed.tmj: " + kHqCell +
                 ": metal or water cut the headquarters off from every ally spawn (ally_position at cells (-2, -6), "
                 "(2, -6)); no ally tank can get there, even with every brick shot away"),
             Err("maps/hq_ringed.tmj: " + kHqCell +
                 ": metal or water cut the headquarters off from every enemy spawn (enemy_position at cells (-6, "
                 "6), (6, 6)); no enemy tank can get there, even with every brick shot away"),
             Warn("maps/hq_ringed.tmj: " + kBossCell +
                  ": this boss_position cannot reach the headquarters at cell (0, -6), even with every brick shot "
                  "away (metal or water in the way)")}},
        // Bricks and cover round the base do not wall it in; a band of metal and water across
        // the map cuts the enemies' half off.
        MapCase{"hq_cut_from_enemies",
                {Err("maps/hq_cut_from_enemies.tmj: " + kHqCell +
                     ": metal or water cut the headquarters off from every enemy spawn (enemy_position at cells (-6, "
                     "6), (6, 6)); no enemy tank can get there, even with every brick shot away"),
                 Warn("maps/hq_cut_from_enemies.tmj: " + kBossCell +
                      ": this boss_position cannot reach the headquarters at cell (0, -6), even with every brick shot "
                      "away (metal or water in the way)")}},
        // The other enemy spawn still gets through: the level is playable.
        MapCase{"one_spawn_boxed",
                {Warn("maps/one_spawn_boxed.tmj: layer \"Spawns\", cell (-6, 6) (Tiled column 0, row 0): this "
                      "enemy_position cannot reach the headquarters at cell (0, -6), even with every brick shot away "
                      "(metal or water in the way)")}},
        MapCase{"small", {Err("maps/small.tmj: map: 5 x 5 cells; a battle map is 13 x 13 (cells -6..6 both ways)")}},
        MapCase{"broken", {Err("maps/broken.tmj: not valid JSON (a Tiled map saved as JSON, .tmj, was expected)")}},
        MapCase{"missing_tileset",
                {Err("maps/missing_tileset.tmj: tilesets[0]: external tileset \"no_such.tsj\" not found (looked for "
                     "maps/no_such.tsj)")}},
        MapCase{"no_such_map", {Err("maps/no_such_map.tmj: cannot be read (missing file?)")}}),
    [](const ::testing::TestParamInfo<MapCase>& info) {
        // Test names must be unique within the suite and hold only letters, digits and
        // underscores. undefined_tile is used twice, so the run without a table needs the suffix.
        return std::string(info.param.fixture) + (info.param.withTable ? "" : "_without_table");
    });

// ---------------------------------------------------------------- the level list

TEST(MapCheckTest, EveryListedMapIsCheckedOnceThroughItsTemplateAndUnusedMapsAreNamed) {
    // fixtures/maps/levels holds the list and the templates; the maps are copied in beside them.
    TempDir dir;
    fs::copy(kMaps / "levels", dir.path(), fs::copy_options::recursive);
    // copy_file creates no folders, so the level tree is copied in first.
    fs::copy_file(DefaultAssetsDir() / MapConfig::kDefaultFile, dir.path() / MapConfig::kDefaultFile);
    fs::create_directories(dir.path() / "maps");
    // Map00 and Map02 have the same content, so only the level list can explain why one is
    // reported as unused. Map09 is left out on purpose, for the level that asks for it. Spelling
    // out the first pair fixes the type that the bare ones convert to.
    for (const auto& [from, to] : {std::pair{"ok", "Map00"}, {"hq_ringed", "Map01"}, {"ok", "Map02"}, {"ok", "ok"}})
        fs::copy_file(kMaps / (std::string(from) + ".tmj"), dir.path() / "maps" / (std::string(to) + ".tmj"));
    // An external tileset is looked for beside its map, as the missing_tileset case shows, so it
    // is copied into the same folder.
    fs::copy_file(kMaps / "tiles.tsj", dir.path() / "maps" / "tiles.tsj");

    ConfigValidator v(dir.path());
    v.AddCheck("Maps", CheckMaps);
    const ConfigReport report = v.Run();
    const std::string hq = "maps/Map01.tmj: " + kHqCell;
    // Issues follow the order of the level list, and the map no level uses comes last, after all
    // levels have been gone through.
    const std::vector<ConfigIssue> expected = {
        // LevelOpen: maps/Map00.tmj is sound. LevelRinged loads its map through a nested template.
        Err(hq + ": metal or water cut the headquarters off from every ally spawn (ally_position at cells (-2, -6), "
                 "(2, -6)); no ally tank can get there, even with every brick shot away"),
        Err(hq + ": metal or water cut the headquarters off from every enemy spawn (enemy_position at cells (-6, 6), "
                 "(6, 6)); no enemy tank can get there, even with every brick shot away"),
        Warn("maps/Map01.tmj: " + kBossCell +
             ": this boss_position cannot reach the headquarters at cell (0, -6), even with every brick shot away "
             "(metal or water in the way)"),
        Err("configs/PrefabConfigs.json: maps[2] (LevelNoSource): template 'LevelNoSource' has no TiledMapSource "
            "with a file; the level would have no battlefield"),
        Err("maps/Map09.tmj: (file): missing; template 'LevelMissingFile' (maps[3] of configs/PrefabConfigs.json) "
            "loads it"),
        // LevelOpenAgain loads maps/./Map00.tmj: the same file, not checked twice. LevelNotMadeYet
        // has no template yet, which the PrefabConfigs check reports. maps/ok.tmj is no level map.
        Warn("maps/Map02.tmj: (file): not used by any level (no map template of configs/PrefabConfigs.json loads "
             "it)"),
    };
    // What is absent counts as much as what is listed: a second check of Map00 or a remark about
    // ok.tmj would make the lists differ.
    EXPECT_EQ(report.Issues(), expected) << report.ToString();
}

}  // namespace
