// The framework's shipped content: its templates build, the popup table lists its popups, and
// a booted game changes scene through the doors into the menu.
#include <gtest/gtest.h>

#include <string>

#include "Configs/ConfigRef.h"
#include "Configs/PrefabConfigs.h"
#include "Manager/ManagerUi.h"
#include "UI/Popup/PopupTransitionDoorClose.h"
#include "UI/Scene/CanvasPopup.h"
#include "UI/SceneTransition.h"
#include "engine/Core/Log.h"
#include "engine/Scene/Template.h"
#include "support/GameFixture.h"

namespace {

using ShippedFrameworkContentTest = GameFixture;

// Each name gets its own LogCapture, so a line logged while one template loads is reported against
// that name and cannot spill over to the next.
TEST_F(ShippedFrameworkContentTest, EveryFrameworkTemplateBuildsAndThePopupsAreListed) {
    engine::Engine& eng = Boot();
    const char* popups[] = {"PopupLockUI", "PopupWaiting", "PopupTransitionDoorClose", "PopupTransitionDoorOpen"};
    for (const char* name : popups) {
        engine::LogCapture log;
        const engine::Template* t = ConfigRef<PrefabConfigs>()->GetPopup(name);
        ASSERT_NE(t, nullptr) << name;
        EXPECT_EQ(t->root().name, name);
        // The active flag is optional and a missing one counts as true, so only an explicit false
        // in the template fails here.
        EXPECT_NE(t->root().active.value_or(true), false) << name << " must be authored active";
        EXPECT_TRUE(log.Lines().empty()) << name << ": " << (log.Lines().empty() ? "" : log.Texts().front());
    }
    for (const char* name : {"CanvasPopup", "UiFrameworkDemo"}) {
        engine::LogCapture log;
        EXPECT_NE(eng.templates().TryLoad(name), nullptr) << name;
        EXPECT_TRUE(log.Lines().empty()) << name;
    }
}

TEST_F(ShippedFrameworkContentTest, ABootedGameGoesThroughTheDoorsIntoTheMenu) {
    engine::Engine& eng = Boot();
    // Waits at most 600 frames and stops as soon as the boot scene is left. The assertion below
    // turns running out of frames into a failure.
    for (int i = 0; i < 600 && eng.world().ActiveScene().name() == "SceneBoot"; ++i) Frames(1);
    ASSERT_NE(eng.world().ActiveScene().name(), "SceneBoot");
    // A second canvas is avoided by asking the service locator first.
    if (!ServiceLocator::ServiceAvailable<CanvasPopup>()) eng.templates().Instantiate("CanvasPopup");

    SceneTransition::LoadScene("SceneMenu");
    // Stepping one frame at a time ends the loop in the very frame the menu becomes the active
    // scene, which is the frame the door check below is about.
    for (int i = 0; i < 60 && eng.world().ActiveScene().name() != "SceneMenu"; ++i) Frames(1);
    ASSERT_EQ(eng.world().ActiveScene().name(), "SceneMenu");
    // The menu's own canvas, covered in the frame it arrived.
    EXPECT_TRUE(PopupTransitionDoorClose::IsShowing());
    auto* ui = ServiceLocator::GetService<ManagerUi>();
    // A lower bound, so any further popup open at that moment does not fail the test.
    EXPECT_GE(ui->GetCount(UiCategory::Popup), 1);
}

}  // namespace
