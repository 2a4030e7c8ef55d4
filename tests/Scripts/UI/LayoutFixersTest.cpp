// The two layout fixers: canvases scale by their tighter side, safe-area panels follow the
// device's safe rectangle.
#include <gtest/gtest.h>

#include "UI/FixCanvasForIpad.h"
#include "UI/UiSafeArea.h"
#include "UiFrameworkTestSupport.h"

namespace {

struct ScreenCase {
    const char* name;
    int width, height;
    float expectedMatch;  // authored 0.7, reference 1080 x 1920
};

class FixCanvasForIpadTest : public UiFrameworkTest, public ::testing::WithParamInterface<ScreenCase> {};

// The canvas scales by its tighter side, so the 1080 x 1920 layout is whole on every screen:
// by width on phones taller than 16:9, by height on 16:9 and on anything squarer.
TEST_P(FixCanvasForIpadTest, TheCanvasScalesByItsTighterSide) {
    const ScreenCase& c = GetParam();
    eng->device().SetScreenSize(c.width, c.height);
    engine::GameObject* o = eng->world().CreateObject("Canvas");
    o->SetActive(false);
    auto* scaler = o->AddComponent<engine::CanvasScaler>();
    scaler->matchWidthOrHeight = 0.7f;
    o->AddComponent<FixCanvasForIpad>();
    o->SetActive(true);
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, c.expectedMatch);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, FixCanvasForIpadTest,
    ::testing::Values(ScreenCase{"Tablet4by3", 1536, 2048, 1.f}, ScreenCase{"TabletLandscape", 2048, 1536, 1.f},
                      ScreenCase{"Phone16by9", 1080, 1920, 1.f}, ScreenCase{"SmallPhone16by9", 720, 1280, 1.f},
                      ScreenCase{"TallPhone", 1080, 2400, 0.f}, ScreenCase{"NotchedPhone", 720, 1600, 0.f}),
    [](const auto& info) { return std::string(info.param.name); });

class UiSafeAreaTest : public UiFrameworkTest {
protected:
    UiSafeArea* MakePanel() {
        engine::GameObject* o = eng->world().CreateObject("Panel", canvas);
        o->SetActive(false);
        rect = o->AddComponent<engine::RectTransform>();
        auto* panel = o->AddComponent<UiSafeArea>();
        o->SetActive(true);
        return panel;
    }
    engine::RectTransform* rect = nullptr;
};

TEST_F(UiSafeAreaTest, ThePanelTakesTheSafeAreaAsAnchorsWhenCreated) {
    eng->device().SetScreenSize(1080, 1920);
    eng->device().SetSafeAreaInsets({30, 100, 20, 60});  // a notch at the top, a home bar below
    UiSafeArea* panel = MakePanel();
    // Anchors count up from the bottom: the home bar lifts the lower edge.
    EXPECT_FLOAT_EQ(rect->anchorMin.x, 30.f / 1080.f);
    EXPECT_FLOAT_EQ(rect->anchorMin.y, 60.f / 1920.f);
    EXPECT_FLOAT_EQ(rect->anchorMax.x, 1060.f / 1080.f);
    EXPECT_FLOAT_EQ(rect->anchorMax.y, 1820.f / 1920.f);
    EXPECT_EQ(panel->lastSafeArea, (engine::Rect{30, 100, 1030, 1760}));
}

TEST_F(UiSafeAreaTest, TheAnchorsFollowAChangeAndAreLeftAloneOtherwise) {
    eng->device().SetScreenSize(1080, 1920);
    MakePanel();
    EXPECT_EQ(rect->anchorMin, engine::Vec2(0.f, 0.f));
    EXPECT_EQ(rect->anchorMax, engine::Vec2(1.f, 1.f));
    // Nothing changed: someone else's anchors stay.
    rect->anchorMin = {0.25f, 0.25f};
    Frames(2);
    EXPECT_EQ(rect->anchorMin, engine::Vec2(0.25f, 0.25f));
    eng->device().SetSafeAreaInsets({0, 0, 0, 192});
    Frames(1);
    EXPECT_EQ(rect->anchorMin, engine::Vec2(0.f, 0.1f));
    EXPECT_EQ(rect->anchorMax, engine::Vec2(1.f, 1.f));
}

TEST_F(UiSafeAreaTest, AZeroSizedScreenLeavesTheAnchorsAsTheyAre) {
    UiSafeArea* panel = MakePanel();
    rect->anchorMin = {0.1f, 0.2f};
    panel->ApplySafeArea({0, 0, 0, 0}, 0.f, 0.f);
    EXPECT_EQ(rect->anchorMin, engine::Vec2(0.1f, 0.2f));
}

}  // namespace
