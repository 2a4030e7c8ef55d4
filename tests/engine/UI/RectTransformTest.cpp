/*
 * Checks how anchors, pivot, position and size turn into rectangles, both in canvas units with y
 * up and in screen pixels with y down. The layout tests build an engine, a canvas and elements
 * through the shared helpers, then read the rectangles back and compare them with literal numbers.
 * A table crosses three elements with two screens and two match values; the tests after it cover
 * nesting, point mapping, local scale, resizing, the scale formula and the safe area.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UiTestSupport.h"

namespace {

using engine::Rect;
using engine::Vec2;
using namespace uitest;

// The expected rectangle comes first. The checks are non-fatal, so one failure still reports the
// other fields, and the tolerance absorbs float rounding from fractional scales.
void ExpectRect(const Rect& want, const Rect& got, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 0.01f) << what;
    EXPECT_NEAR(got.y, want.y, 0.01f) << what;
    EXPECT_NEAR(got.width, want.width, 0.01f) << what;
    EXPECT_NEAR(got.height, want.height, 0.01f) << what;
}

struct Element {
    const char* name;
    // Where the two anchors of an axis coincide, size is the length itself; where they differ, it
    // is added to the span between them, so a negative value leaves margins.
    Vec2 anchorMin, anchorMax, pivot, position, size;
};
// A corner badge, a panel with margins, a strip along the bottom.
const Element kTopRight{"top-right badge", {1, 1}, {1, 1}, {1, 1}, {-20, -30}, {200, 100}};
// On a canvas 1080 wide the anchors span 1080, and 1080 - 40 = 1040; the centred pivot splits the
// 40 into 20 on each side.
const Element kMargins{"panel with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -60}};
// Mixes both kinds of axis: stretched in x (1080 - 100 = 980, starting at 50), fixed in y with the
// bottom edge 50 up and a height of 120.
const Element kBottomStrip{"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 50}, {-100, 120}};

// canvasRect is in canvas units and screenRect in pixels. For the badge on 1080 x 2400 at match 1
// the scale is 1.25, so the canvas is 864 x 1920: x = 864 - 20 - 200 = 644 and y = 1920 - 30 - 100
// = 1790. On screen that is 644 * 1.25 = 805 across and (1920 - 1890) * 1.25 = 37.5 down.
struct RectCase {
    Element element;
    int screenW, screenH;
    float match;
    Rect canvasRect;  // lower-left corner, y up
    Rect screenRect;  // top-left corner, y down
};

// Reference 1080 x 1920. A tall phone (1080 x 2400) keeps scale 1 when matching the width and
// 1.25 when matching the height; a wide screen (2160 x 1920) gets 2 and 1.
const RectCase kRectCases[] = {
    {kTopRight, 1080, 2400, 0.f, {860, 2270, 200, 100}, {860, 30, 200, 100}},
    {kTopRight, 1080, 2400, 1.f, {644, 1790, 200, 100}, {805, 37.5f, 250, 125}},
    {kTopRight, 2160, 1920, 0.f, {860, 830, 200, 100}, {1720, 60, 400, 200}},
    {kTopRight, 2160, 1920, 1.f, {1940, 1790, 200, 100}, {1940, 30, 200, 100}},
    {kMargins, 1080, 2400, 0.f, {20, 30, 1040, 2340}, {20, 30, 1040, 2340}},
    {kMargins, 1080, 2400, 1.f, {20, 30, 824, 1860}, {25, 37.5f, 1030, 2325}},
    {kMargins, 2160, 1920, 0.f, {20, 30, 1040, 900}, {40, 60, 2080, 1800}},
    {kMargins, 2160, 1920, 1.f, {20, 30, 2120, 1860}, {20, 30, 2120, 1860}},
    {kBottomStrip, 1080, 2400, 0.f, {50, 50, 980, 120}, {50, 2230, 980, 120}},
    {kBottomStrip, 1080, 2400, 1.f, {50, 50, 764, 120}, {62.5f, 2187.5f, 955, 150}},
    {kBottomStrip, 2160, 1920, 0.f, {50, 50, 980, 120}, {100, 1580, 1960, 240}},
    {kBottomStrip, 2160, 1920, 1.f, {50, 50, 2060, 120}, {50, 1750, 2060, 120}},
};

TEST(RectTransform, AnchorsPivotAndSizeGiveTheRectangleUnderEachScreenAndMatch) {
    for (const RectCase& c : kRectCases) {
        // A new engine for each case keeps the screen size and canvas of one row from reaching the
        // next.
        engine::Engine eng;
        ASSERT_TRUE(eng.renderer().Resize(c.screenW, c.screenH));
        auto* canvas = MakeCanvas(eng, "Canvas", 0, {1080, 1920}, c.match);
        const Element& e = c.element;
        auto* rt = MakeRect(eng, canvas, e.name, e.anchorMin, e.anchorMax, e.pivot, e.position, e.size);
        std::string what = std::string(e.name) + " on " + std::to_string(c.screenW) + "x" + std::to_string(c.screenH) +
                           " match " + std::to_string(c.match);
        ExpectRect(c.canvasRect, rt->GetRect(), what + " (canvas)");
        ExpectRect(c.screenRect, rt->GetScreenRect(), what + " (screen)");
    }
}

TEST(RectTransform, ChildLaysOutInsideItsParentsRectangle) {
    engine::Engine eng;
    ASSERT_TRUE(eng.renderer().Resize(1080, 2400));
    auto* canvas = MakeCanvas(eng, "Canvas");
    auto* panel = MakeRect(eng, canvas, "Panel", kMargins.anchorMin, kMargins.anchorMax, kMargins.pivot,
                           kMargins.position, kMargins.size);
    auto* child = MakeRect(eng, panel->gameObject(), "Child", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10}, {50, 50});
    // The panel is {20, 30, 1040, 2340}; half its size (520, 1170) leads to its centre, the
    // child's anchor, and the child's pivot at its own lower-left corner adds just the offset of
    // 10.
    ExpectRect({20 + 520 + 10, 30 + 1170 + 10, 50, 50}, child->GetRect(), "child");
    // Moving the parent moves the child.
    panel->anchoredPosition = {5, -5};
    ExpectRect({555, 1205, 50, 50}, child->GetRect(), "child of a moved parent");
}

// At scale 1.25 pixels are divided by 1.25 and y is flipped: the pivot lies at (1055, 37.5), so
// pixel (930, 100) gives (-125 / 1.25, -62.5 / 1.25) = (-100, -50).
TEST(RectTransform, ScreenPointToLocalPointIsRelativeToThePivot) {
    engine::Engine eng;
    ASSERT_TRUE(eng.renderer().Resize(1080, 2400));
    auto* canvas = MakeCanvas(eng, "Canvas", 0, {1080, 1920}, 1.f);
    const Element& e = kTopRight;
    auto* rt = MakeRect(eng, canvas, "Badge", e.anchorMin, e.anchorMax, e.pivot, e.position, e.size);
    struct Probe {
        Vec2 screen, local;
    } probes[] = {
        {{805 + 250, 37.5f}, {0, 0}},                  // the pivot: the top-right corner
        {{805 + 125, 37.5f + 62.5f}, {-100, -50}},     // the middle
        {{805, 37.5f + 125}, {-200, -100}},            // the lower-left corner
        {{805 + 250 + 125, 37.5f - 125}, {100, 100}},  // outside maps too
    };
    for (const Probe& p : probes) {
        Vec2 local;
        ASSERT_TRUE(engine::RectTransform::ScreenPointToLocalPointInRectangle(*rt, p.screen, local));
        EXPECT_NEAR(local.x, p.local.x, 0.01f);
        EXPECT_NEAR(local.y, p.local.y, 0.01f);
    }
    // Outside any canvas there is nothing to map to.
    auto* loose = eng.world().CreateObject("Loose")->AddComponent<engine::RectTransform>();
    Vec2 local;
    EXPECT_FALSE(engine::RectTransform::ScreenPointToLocalPointInRectangle(*loose, {0, 0}, local));
}

TEST(RectTransform, LocalScaleShrinksWhatIsDrawnAboutThePivotButNotTheLayout) {
    engine::Engine eng;
    auto* canvas = MakeCanvas(eng, "Canvas");
    auto* button = MakeRect(eng, canvas, "Button", {0, 0}, {0, 0}, {0.5f, 0.5f}, {200, 300}, {100, 60});
    auto* label = MakeRect(eng, button->gameObject(), "Label", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    button->gameObject()->SetLocalScale({0.5f, 0.5f});
    ExpectRect({150, 270, 100, 60}, button->GetRect(), "layout");
    // Centre (200, 300) in canvas units is (200, 1620) on screen; half the size around it.
    ExpectRect({175, 1605, 50, 30}, button->GetScreenRect(), "drawn");
    // The label stretches over the whole button, so it must come out with the same drawn rectangle
    // although its own scale was never set.
    ExpectRect({175, 1605, 50, 30}, label->GetScreenRect(), "a child scales with it");
}

TEST(RectTransform, SetSizeKeepsTheAnchors) {
    engine::Engine eng;
    auto* canvas = MakeCanvas(eng, "Canvas");
    auto* strip = MakeRect(eng, canvas, "Strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 10});
    strip->SetSize({500, 80});
    // The anchors still span the 1080 wide canvas, so a width of 500 needs a size offset of 500 -
    // 1080 = -580. The centred pivot then puts the left edge at 540 - 250 = 290.
    ExpectRect({290, 0, 500, 80}, strip->GetRect(), "stretched axis");
    EXPECT_EQ(strip->anchorMax, Vec2(1, 0));
}

// The blend runs on the logarithms of the two ratios. With ratios 2 and 1 at match 0.5 the result
// is 2^0.5, about 1.414, where a plain average would give 1.5.
TEST(CanvasScaler, ScaleFactorBlendsWidthAndHeightInLogSpace) {
    struct Case {
        Vec2 screen, reference;
        float match, scale;
    } cases[] = {
        {{1080, 1920}, {1080, 1920}, 0.3f, 1.f}, {{2160, 1920}, {1080, 1920}, 0.f, 2.f},
        {{2160, 1920}, {1080, 1920}, 1.f, 1.f},  {{2160, 1920}, {1080, 1920}, 0.5f, std::sqrt(2.f)},
        {{540, 960}, {1080, 1920}, 0.5f, 0.5f},  {{1080, 2400}, {1080, 1920}, 1.f, 1.25f},
        {{2160, 1920}, {1080, 1920}, 7.f, 1.f},  // clamped to 1
        {{2160, 1920}, {0, 1920}, 0.f, 1.f},     // no reference: no scaling
    };
    for (const Case& c : cases)
        EXPECT_NEAR(engine::CanvasScaler::ScaleFactor(c.screen, c.reference, c.match), c.scale, 1e-4f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
}

TEST(Canvas, WithoutAScalerOneUnitIsOnePixelAndNestedCanvasesShareTheRootScale) {
    engine::Engine eng;
    ASSERT_TRUE(eng.renderer().Resize(720, 1280));
    auto* plain = eng.world().CreateObject("Plain");
    auto* c = plain->AddComponent<engine::Canvas>();
    EXPECT_FLOAT_EQ(c->scaleFactor(), 1.f);
    EXPECT_EQ(c->size(), Vec2(720, 1280));

    auto* scaled = MakeCanvas(eng, "Scaled");
    auto* popup = MakeRect(eng, scaled, "Popup", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    auto* nested = popup->gameObject()->AddComponent<engine::Canvas>();
    EXPECT_FALSE(nested->isRootCanvas());
    // 720 / 1080 and 1280 / 1920 are the same ratio, so the expected scale holds for whatever
    // match value the canvas has.
    EXPECT_NEAR(nested->scaleFactor(), 720.f / 1080.f, 1e-5f);
    // Full stretch gives the root canvas's size in its own units, 720 / (2/3) = 1080 by 1280 /
    // (2/3) = 1920, not the pixel size.
    ExpectRect({0, 0, 1080, 1920}, popup->GetRect(), "a nested canvas lays out like an element");
}

TEST(SafeArea, FollowsTheDevicesSafeArea) {
    engine::Engine eng;
    eng.device().SetScreenSize(1080, 1920);
    // The second value is the top inset and the fourth the bottom one, as the expected rectangles
    // show: 48 units free below and 96 above.
    eng.device().SetSafeAreaInsets({0, 96, 0, 48});
    auto* canvas = MakeCanvas(eng, "Canvas");
    auto* safe = MakeRect(eng, canvas, "Safe", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    safe->gameObject()->AddComponent<engine::SafeArea>();
    auto* header = MakeRect(eng, safe->gameObject(), "Header", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100});
    // The insets are set and the component added before this frame runs; the rectangles are read
    // after it.
    eng.Step(kFrame);
    // With y up the rectangle starts at the bottom inset and is 1920 - 96 - 48 = 1776 high. The
    // header hangs from its top edge, which in screen pixels is 96 down.
    ExpectRect({0, 48, 1080, 1920 - 96 - 48}, safe->GetRect(), "safe area");
    ExpectRect({0, 96, 1080, 100}, header->GetScreenRect(), "a header sits below the notch");
}

}  // namespace
