// A contact sheet of every tank kind: each template in its three views (up, the side view
// drawn facing right, down) side by side, three kinds a row, drawn off screen and saved
// as ironbrick_tank_sheet.png in the test folder for a person to judge.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Game/GameComponents.h"
#include "Manager/ServiceLocator.h"
#include "engine/Animation/AnimationPlayer.h"
#include "engine/Core/Log.h"
#include "engine/Engine.h"
#include "engine/Render/Camera.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Scene/Template.h"
#include "engine/Scene/World.h"

namespace {

// The order here is the order on the sheet, filled row by row. Each name must be that of a
// template, and it also picks the branch in the loop: a name starting with "Alien" is posed by
// skin, "Headquarters" is not posed, and the rest must have the idle_a, idle_b and idle_c
// animations.
const std::vector<std::string> kKinds = {"TankAlly1",
                                         "TankAlly2",
                                         "TankAlly3",
                                         "TankBooster",
                                         "TankEnemy1",
                                         "TankEnemy2",
                                         "TankEnemy3",
                                         "TankEnemy4",
                                         "TankEnemy5",
                                         "TankEnemy6",
                                         "TankEnemySupportUnit",
                                         "TankEnemy1Big",
                                         "TankEnemy2Big",
                                         "TankEnemy3Big",
                                         "TankEnemy4Big",
                                         "Alien1",
                                         "Alien2",
                                         "Alien3",
                                         "Alien4",
                                         "Alien5",
                                         "Alien6",
                                         "Alien7",
                                         "Alien8",
                                         "Alien9",
                                         "Alien10",
                                         "Headquarters",
                                         "Ambulance"};

TEST(TankSheet, EveryKindDrawsItsViewsWithoutErrors) {
    SessionState::BeginNew();
    // Created before the engine, so errors from start-up and template loading are also among the
    // lines checked at the end.
    engine::LogCapture log;
    engine::EngineConfig config;
    config.headless = true;
    config.assetsDir = DefaultAssetsDir();
    // Three kinds per row pair, three views each: a sheet of 9 x 9 slots of 2.5 units.
    constexpr int kColumns = 3;
    constexpr float kSlot = 2.5f;
    // The view is 22.5 units square, so 1080 pixels give 48 pixels a unit. More rows would need a
    // taller picture.
    config.offscreenWidth = 1080;
    config.offscreenHeight = 1080;
    engine::Engine eng(config);
    RegisterGameComponents(eng.components());
    eng.templates().SetFolder(DefaultAssetsDir() / "templates");

    // Rounds up so that a part-filled row still counts: 27 kinds give 29 / 3 = 9 rows, and 28
    // would give 10.
    const int rows = (static_cast<int>(kKinds.size()) + kColumns - 1) / kColumns;
    auto* cam = eng.world().CreateObject("Camera");
    const float width = kColumns * 3 * kSlot;
    // Objects stand at slot centres, the first at 0 and the last at 20, so the middle is 22.5 / 2
    // - 1.25 = 10. Rows run downwards, which makes y -10 for nine rows.
    cam->SetPosition({width / 2.f - kSlot / 2.f, -(rows * kSlot) / 2.f + kSlot / 2.f});
    cam->AddComponent<engine::Camera>()->minViewWidth = width;

    for (size_t k = 0; k < kKinds.size(); ++k) {
        const std::string& name = kKinds[k];
        // True only when the name begins with "Alien".
        const bool alien = name.rfind("Alien", 0) == 0;
        const bool structure = name == "Headquarters";
        const int column = static_cast<int>(k) % kColumns, row = static_cast<int>(k) / kColumns;
        struct View {
            const char* tank;
            const char* alien;
            float mirror;
        };
        const View views[] = {{"idle_a", "Back", 1.f}, {"idle_b", "Side", 1.f}, {"idle_c", "Front", 1.f}};
        for (int v = 0; v < 3; ++v) {
            SCOPED_TRACE(name);
            // Kind 7 is in column 1 and row 2, so its third view stands at x = (3 + 2) x 2.5 =
            // 12.5 and y = -5.
            engine::Vec2 at{(column * 3 + v) * kSlot, -row * kSlot};
            engine::GameObject* o = eng.templates().Instantiate(name, nullptr, at);
            ASSERT_NE(o, nullptr);
            auto* player = o->Find("Rig")->GetComponent<engine::AnimationPlayer>();
            ASSERT_NE(player, nullptr);
            // The skip comes after Instantiate, so the headquarters still fills its three slots,
            // each time in its template's own look.
            if (structure) continue;
            if (alien) {
                // Aliens need a skin and an animation for each view. For Alien1 seen from the side
                // these are "Alien1_Side" and "Side_Idle".
                EXPECT_TRUE(player->SetSkin(name + "_" + views[v].alien));
                EXPECT_TRUE(player->SetAnimation(std::string(views[v].alien) + "_Idle", true));
            } else {
                EXPECT_TRUE(player->SetAnimation(views[v].tank, true));
            }
        }
    }
    // One step runs after all poses are chosen and before the picture is saved.
    eng.Step(1.f / 60.f);
    auto file = std::filesystem::path(::testing::TempDir()) / "ironbrick_tank_sheet.png";
    ASSERT_TRUE(eng.renderer().SaveScreenshot(file));
    // Warnings may appear. Only lines at Error level fail the test, and each prints its own text.
    for (const auto& line : log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    SessionState::BeginNew();
}

}  // namespace
