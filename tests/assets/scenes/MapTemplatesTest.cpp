// Every battle map as the game will create it: its template, its painted Tiled map, the parser
// sorting the tiles into containers and handing the spawn markers over.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "Configs/PrefabConfigs.h"
#include "GamePlay/Elements/Map/MapParse.h"
#include "Manager/ServiceLocator.h"
#include "Game/Debug/MapPreview.h"
#include "engine/Core/Log.h"
#include "engine/Scene/Template.h"
#include "support/GameFixture.h"

namespace {

// Adds nothing of its own; it gives these tests a suite name on top of the shared game fixture.
class MapTemplatesTest : public GameFixture {};

TEST_F(MapTemplatesTest, EveryListedMapParsesWithMarkersForBothSidesAndAHeadquarters) {
    engine::EngineConfig config;
    config.assetsDir = DefaultAssetsDir();
    std::vector<std::string> errors;
    PrefabConfigs prefabs = PrefabConfigs::LoadFile(DefaultAssetsDir() / PrefabConfigs::kDefaultFile, errors);
    // Stops on any config error, as the map list might then be incomplete.
    ASSERT_TRUE(errors.empty());
    ASSERT_GE(prefabs.maps.size(), 11u);
    for (size_t i = 0; i < prefabs.maps.size(); ++i) {
        // The template name comes from the position in the list, padded to two digits: Map00, then
        // Map10 for the eleventh.
        const std::string name = fmt::format("Map{:02}", i);
        SCOPED_TRACE(name);
        // The old engine must go first. Assigning the new one directly would build it while the
        // old one was still alive.
        engine_.reset();
        SessionState::BeginNew();
        engine_ = std::make_unique<engine::Engine>(config);
        ASSERT_TRUE(StartGame(*engine_, DefaultAssetsDir(), "SceneMapPreview"));
        // Started after the scene is up, so the check covers the map's own messages.
        engine::LogCapture log;
        engine::GameObject* map = engine_->templates().Instantiate(name);
        ASSERT_NE(map, nullptr);
        // The parser gets three frames to finish before its result is read.
        Frames(3);
        auto* parse = map->GetComponent<MapParse>();
        ASSERT_NE(parse, nullptr);
        EXPECT_TRUE(parse->done);
        auto* preview = engine_->world().FindObjectOfType<MapPreview>();
        ASSERT_NE(preview, nullptr);
        EXPECT_GE(preview->spawnPoints, 2);
        // Exactly one, so a duplicate marker fails as well as a missing one.
        EXPECT_EQ(preview->uniquePositions, 1) << "one headquarters marker";
        for (const auto& line : log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    }
}

}  // namespace
