/*
 * Tests the map configuration in three stages: reading rows from JSON, validating a finished
 * table, and checking a configuration folder together with the templates its containers name.
 * Reading drops a broken row, records an error and goes on, so the good rows can still be
 * compared. ValidateMapConfig needs only a MapConfig and returns key and message pairs; its faults
 * are made by small changes to the table from Sound(). CheckMapConfig runs inside a
 * ConfigValidator and looks at the templates too. The shipped assets go through all three stages,
 * while the broken templates are written to a temporary folder.
 */
#include "Configs/MapConfig.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <string>
#include <vector>

#include "Configs/ConfigValidator.h"
#include "Game/GameComponents.h"
#include "engine/Content/JsonReader.h"

namespace {

using E = GameEntityId;

engine::TileId T(const char* name) { return engine::TileId::Intern(name); }

// The text is parsed here, so a JSON syntax error throws out of the helper instead of landing in
// `errors`. Whatever `errors` held before is replaced, once Read has gathered its complaints.
MapConfig ReadText(const std::string& text, std::vector<std::string>& errors) {
    engine::JsonReader reader("configs/MapConfig.json", nlohmann::json::parse(text));
    MapConfig config = MapConfig::Read(reader);
    errors = reader.Errors();
    return config;
}

// A table without problems. The cases below change it by position, so row order matters:
// brickDatas[2] is the metal state, the last container is Shadow, and a row pushed onto
// tileDefines or brickDatas gets index 3. The SoftBlocks states run 2, 1 without a gap.
MapConfig Sound() {
    MapConfig c;
    c.containerPrefab = {{E::SoftBlocks, "S"}, {E::HardBlocks, "H"}, {E::Shadow, "Sh"}};
    c.tileDefines = {{E::SoftBlocks, T("brick")}, {E::SoftBlocks, T("brick_hp1")}, {E::HardBlocks, T("metal")}};
    c.brickDatas = {
        {E::SoftBlocks, T("brick"), 1, 2}, {E::SoftBlocks, T("brick_hp1"), 1, 1}, {E::HardBlocks, T("metal"), 2, 1}};
    return c;
}

// Of the seven rows three survive, one in each table, and the other four add one error each. The
// number 204 and the name "HardBlocks" stand for the same kind. A row with 0 hp is refused, and so
// is one without a level, which gets no default.
TEST(MapConfigTest, ReadsKindsByNameOrNumberAndLeavesOutBrokenRows) {
    std::vector<std::string> errors;
    MapConfig c = ReadText(R"({
        "containerPrefab": [{"gameEntityId": "SoftBlocks", "prefab": "MapSoftBlocks"}, {"gameEntityId": 205, "prefab": ""}],
        "tileDefines": [{"gameEntityId": "HardBlocks", "tile": "metal"}, {"gameEntityId": "Wall", "tile": "x"}],
        "brickDatas": [{"gameEntityId": 204, "tile": "metal", "level": 2, "hp": 3},
                       {"gameEntityId": "SoftBlocks", "tile": "brick", "level": 1, "hp": 0},
                       {"gameEntityId": "SoftBlocks", "tile": "brick", "hp": 1}]})",
                           errors);
    // ASSERT ends the test on a wrong size, because reading element 0 of an empty vector would be
    // undefined behaviour.
    ASSERT_EQ(c.containerPrefab.size(), 1u);
    EXPECT_EQ(c.containerPrefab[0], (EnityAndPrefab{E::SoftBlocks, "MapSoftBlocks"}));
    ASSERT_EQ(c.tileDefines.size(), 1u);
    EXPECT_EQ(c.tileDefines[0], (TileDefine{E::HardBlocks, T("metal")}));
    ASSERT_EQ(c.brickDatas.size(), 1u);
    EXPECT_EQ(c.brickDatas[0], (BrickData{E::HardBlocks, T("metal"), 2, 3}));
    EXPECT_EQ(errors.size(), 4u) << ::testing::PrintToString(errors);
}

TEST(MapConfigTest, ValidationNamesEveryFaultTheParserWouldTripOver) {
    // `change` is a plain function pointer, so the lambdas in the table cannot capture anything.
    // `problems` is the complete expected list, in order.
    struct Case {
        const char* what;
        void (*change)(MapConfig&);
        std::vector<MapConfigProblem> problems;
    };
    const Case cases[] = {
        {"sound", [](MapConfig&) {}, {}},
        {"tile defined twice",
         [](MapConfig& c) {
             // The first definition keeps brick in SoftBlocks, so its SoftBlocks state still fits
             // and no kind mismatch is reported on top.
             c.tileDefines.push_back({E::HardBlocks, T("brick")});
         },
         {{"tileDefines[brick]", "tile 'brick' is defined twice (tileDefines[0] and [3]); the first is used"}}},
        {"state twice",
         [](MapConfig& c) {
             // The state with 5 hp is ignored, so the hit points still count as 2 and 1 and no gap
             // at 4 or 3 is reported.
             c.brickDatas.push_back({E::SoftBlocks, T("brick"), 1, 5});
         },
         {{"brickDatas[brick]", "tile 'brick' has two damage states (brickDatas[0] and [3]); the first is used"}}},
        {"two containers of a kind",
         [](MapConfig& c) {
             c.containerPrefab.push_back({E::Shadow, "Other"});
         },
         {{"containerPrefab[3]", "Shadow has a container already (containerPrefab[2]); only the first is made"}}},
        {"no shadow container",
         [](MapConfig& c) { c.containerPrefab.pop_back(); },
         {{"containerPrefab", "no container for Shadow; the block layers and their shadows need it"}}},
        {"a kind without container",
         [](MapConfig& c) {
             // Water is not a block kind, so the new tile needs no damage state and only the
             // container is missed.
             c.tileDefines.push_back({E::Water, T("water")});
         },
         {{"tileDefines[water]", "kind Water has no container; painted 'water' cells would be left out"}}},
        {"a gap in the hit points",
         [](MapConfig& c) { c.brickDatas[0].hp = 3; },
         {{"brickDatas", "SoftBlocks has no state with 2 hp (between 3 and 1); a hit would find none"}}},
        {"a block tile without state",
         [](MapConfig& c) { c.brickDatas.pop_back(); },
         {{"tileDefines[metal]", "block tile 'metal' has no damage state in brickDatas"}}},
        {"a state of a tile nobody can paint",
         [](MapConfig& c) { c.tileDefines.erase(c.tileDefines.begin() + 1); },
         {{"brickDatas[brick_hp1]",
           "tile 'brick_hp1' is not in tileDefines, so a damaged cell showing it could not be painted"}}},
        {"a state of another kind's tile",
         [](MapConfig& c) { c.brickDatas[2].gameEntityId = E::SoftBlocks; },
         {{"brickDatas[metal]", "tile 'metal' is a SoftBlocks state but tileDefines puts it in HardBlocks"}}},
        {"a state that is not a block",
         [](MapConfig& c) { c.brickDatas[2].gameEntityId = E::Water; },
         {{"brickDatas[metal]", "Water is not a block kind (SoftBlocks or HardBlocks)"}}},
        {"level 0",
         [](MapConfig& c) { c.brickDatas[2].level = 0; },
         {{"brickDatas[metal]", "level 0: no bullet is below level 1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MapConfig config = Sound();
        c.change(config);
        // Comparing whole lists also catches unwanted follow-up messages. Turning the metal state
        // into a Water one, for example, must give the block kind message alone, without a second
        // one about tileDefines putting metal in HardBlocks.
        EXPECT_EQ(ValidateMapConfig(config), c.problems);
    }
}

TEST(MapConfigTest, TheShippedTableAndItsTemplatesPass) {
    std::vector<std::string> errors;
    MapConfig shipped = MapConfig::LoadFile(DefaultAssetsDir() / MapConfig::kDefaultFile, errors);
    EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
    EXPECT_TRUE(ValidateMapConfig(shipped).empty());

    ConfigValidator v(DefaultAssetsDir());
    v.AddCheck("MapConfig", CheckMapConfig);
    const ConfigReport report = v.Run();
    EXPECT_TRUE(report.Ok()) << report.ToString();
    // Warnings do not fail the report, so they are looked at one by one: only those about
    // something that does not exist yet are accepted.
    for (const auto& w : report.Warnings()) EXPECT_NE(w.find("does not exist yet"), std::string::npos) << w;
}

TEST(MapConfigTest, TheContentCheckReportsBrokenContainerTemplates) {
    // A template folder of its own: one container without Tilemap, one without element.
    const auto dir = std::filesystem::temp_directory_path() / ("ironbrick-mapconfig-" + std::to_string(::getpid()));
    // The process id in the name keeps test processes that run side by side apart. A folder left
    // behind under the same id is cleared first.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "configs");
    std::filesystem::create_directories(dir / "templates");
    // The temporary stream closes at the end of the statement, so each file is complete before the
    // validator reads it. A stream creates no folders, hence the two create_directories calls
    // above.
    auto write = [&dir](const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; };
    write("configs/MapConfig.json", R"({
        "containerPrefab": [{"gameEntityId": "SoftBlocks", "prefab": "A"}, {"gameEntityId": "HardBlocks", "prefab": "B"},
                            {"gameEntityId": "Shadow", "prefab": "C"}, {"gameEntityId": "Water", "prefab": "Gone"}],
        "tileDefines": [], "brickDatas": []})");
    write("templates/A.json", R"({"version": 1, "name": "A", "components": [{"type": "Brick"}]})");
    write("templates/B.json", R"({"version": 1, "name": "B", "components": [{"type": "Tilemap"}]})");
    write("templates/C.json", R"({"version": 1, "name": "C", "components": [{"type": "Tilemap"}, {"type": "Water"}]})");
    ConfigValidator v(dir);
    v.AddCheck("MapConfig", CheckMapConfig);
    const ConfigReport report = v.Run();
    // Errors come in containerPrefab order, one for each row. The Water element in C does count as
    // a terrain element, but a Shadow row asks for the Shadow element itself.
    EXPECT_EQ(report.Errors(),
              (std::vector<std::string>{
                  "configs/MapConfig.json: containerPrefab[SoftBlocks]: template 'A' has no Tilemap",
                  "configs/MapConfig.json: containerPrefab[HardBlocks]: template 'B' has no terrain element (Brick, "
                  "Shadow, Water, Cloud, SpawnPosition)",
                  "configs/MapConfig.json: containerPrefab[Shadow]: template 'C' must carry the Shadow element",
                  "configs/MapConfig.json: containerPrefab[Water]: template 'Gone' does not exist"}))
        << report.ToString();
    // EXPECT_EQ does not leave the test, so the folder is removed after a mismatch too.
    std::filesystem::remove_all(dir);
}

}  // namespace
