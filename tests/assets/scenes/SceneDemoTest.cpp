// The demo scene puts the engine's pieces together: a Tiled map with colliders, SVG sprites and
// bodies that drive into walls. It stays as a scenario test of that meeting point.
#include <gtest/gtest.h>

#include "engine/Core/Log.h"
#include "engine/Physics/ContactLog.h"
#include "engine/Physics/TilemapCollider2D.h"
#include "engine/Render/TilemapRenderer.h"
#include "engine/Tilemap/TiledMapSource.h"
#include "engine/Tilemap/Tilemap.h"
#include "support/GameFixture.h"

namespace {

class SceneDemoTest : public GameFixture {};

TEST_F(SceneDemoTest, BodiesStopAtTheMapsWallsAndReportTheirContacts) {
    engine::LogCapture log;
    engine::EngineConfig config;
    config.assetsDir = DefaultAssetsDir();
    engine_ = std::make_unique<engine::Engine>(config);
    ASSERT_TRUE(StartGame(*engine_, DefaultAssetsDir(), "SceneDemo"));
    auto& world = engine_->world();

    auto* source = world.Find("Map")->GetComponent<engine::TiledMapSource>();
    ASSERT_NE(source->MapRoot(), nullptr);
    auto* blocks = source->MapRoot()->Find("Blocks");
    ASSERT_NE(blocks, nullptr);
    EXPECT_NE(blocks->GetComponent<engine::TilemapCollider2D>(), nullptr);
    EXPECT_NE(blocks->GetComponent<engine::TilemapRenderer>(), nullptr);
    EXPECT_EQ(source->MapRoot()->Find("Ground")->GetComponent<engine::TilemapCollider2D>(), nullptr)
        << "only layers marked as colliders stop anything";

    Frames(180);  // three seconds: every body has long reached its wall
    struct Case {
        const char* name;
        float stopY;  // the face of the first solid cell on its way, less the body's radius
        bool movingUp;
    } cases[] = {
        {"Climber", -4.5f - 0.4f, true},  // brick row at y = -4
        {"Diver", -1.5f + 0.4f, false},   // brick at (0, -2)
        {"Scout", 1.5f + 0.4f, false},    // metal at (-6, 1)
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* body = world.Find(c.name);
        ASSERT_NE(body, nullptr);
        EXPECT_NEAR(body->position().y, c.stopY, 0.05f);
        auto* contacts = body->GetComponent<engine::ContactLog>();
        EXPECT_EQ(contacts->contacts, 1) << "one start of touch, however long it keeps pressing";
        EXPECT_TRUE(log.Contains(std::string("Contact: ") + c.name + " touched Blocks"));
    }
    for (const auto& line : log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

}  // namespace
