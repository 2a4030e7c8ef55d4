/*
 * Builds the WidgetDemo template in an engine that draws off screen and uses it as a person would:
 * one frame is stepped, then simulated touches press a button, flip a toggle and drag a list.
 * Everything shares one engine and runs in order, so each touch meets the screen as the touches
 * before it left it. The play counter set up for the button also tells whether the later drag
 * pressed it by mistake.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Core/Log.h"
#include "engine/Render/Camera.h"
#include "engine/Scene/Template.h"
#include "engine/UI/UiButton.h"
#include "engine/UI/UiScrollView.h"
#include "engine/UI/UiText.h"
#include "engine/UI/UiToggle.h"
#include "engine/UI/UiTestSupport.h"

namespace {

using engine::Vec2;
using namespace uitest;

const std::filesystem::path kAssets = std::filesystem::path(__FILE__).parent_path() / ".." / ".." / ".." / "assets";

Vec2 Centre(engine::GameObject* o) {
    engine::Rect r = o->GetComponent<engine::RectTransform>()->GetScreenRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
}

// The shipped widget demo, drawn off screen at half the reference size and played with.
TEST(WidgetDemo, TheShippedDemoLaysOutDrawsAndAnswersTouches) {
    engine::EngineConfig config;
    config.assetsDir = kAssets;
    config.offscreenWidth = 540;
    config.offscreenHeight = 960;
    engine::Engine eng(config);
    // Capture begins after the engine is built, so the error check covers creating the camera,
    // instantiating the template and stepping the first frame.
    engine::LogCapture log;
    engine::GameObject* camera = eng.world().CreateObject("Camera");
    camera->AddComponent<engine::Camera>()->isMain = true;
    engine::GameObject* demo = eng.templates().Instantiate("WidgetDemo");
    ASSERT_NE(demo, nullptr);
    eng.Step(kFrame);
    for (const auto& line : log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;

    // Every text has its glyphs: each lays out to at least one line that fits its box.
    for (engine::UiText* t : demo->GetComponentsInChildren<engine::UiText>()) {
        const auto& l = t->Layout();
        ASSERT_FALSE(l.lines.empty()) << t->gameObject()->name();
        EXPECT_LE(l.width, t->rectTransform()->GetScreenRect().width + 0.5f) << t->gameObject()->name();
    }
    EXPECT_GT(eng.ui().Stats().quads, 40);

    int plays = 0;
    auto* play = demo->Find("Safe/Panel/Buttons/Play");
    play->GetComponent<engine::UiButton>()->OnClick().AddListener([&] { ++plays; });
    Tap(eng, Centre(play));
    EXPECT_EQ(plays, 1);

    auto* toggle = demo->Find("Safe/Panel/ToggleRow/Toggle")->GetComponent<engine::UiToggle>();
    ASSERT_TRUE(toggle->isOn);
    Tap(eng, Centre(toggle->gameObject()));
    EXPECT_FALSE(toggle->isOn);
    EXPECT_FALSE(demo->Find("Safe/Panel/ToggleRow/Toggle/Check")->activeSelf());

    auto* list = demo->Find("Safe/Panel/List")->GetComponent<engine::UiScrollView>();
    ASSERT_FLOAT_EQ(list->verticalNormalizedPosition(), 1.f);
    Vec2 from = Centre(list->gameObject());
    Down(eng, from);
    // Eight moves of 15 carry the touch 120 away from the list's centre in stages, and it stays
    // down so that the scrolled state can be checked and pictured.
    for (int i = 1; i <= 8; ++i) MoveTo(eng, from - Vec2{0, 15.f * static_cast<float>(i)});
    // Held on a row while the list is up: the screenshot shows a scrolled, clipped list.
    EXPECT_LT(list->verticalNormalizedPosition(), 1.f);
    auto shot = std::filesystem::temp_directory_path() / "ironbrick_widget_demo.png";
    EXPECT_TRUE(eng.renderer().SaveScreenshot(shot));
    std::printf("widget demo picture: %s\n", shot.string().c_str());
    // Released where the last move ended, 8 x 15 = 120, so letting go adds no travel of its own.
    Up(eng, from - Vec2{0, 120});
    EXPECT_EQ(plays, 1);
}

}  // namespace
