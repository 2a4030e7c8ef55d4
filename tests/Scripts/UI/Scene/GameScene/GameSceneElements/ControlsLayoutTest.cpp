// Where the HUD's controls go: the shipped places for shipped settings, and for every size,
// side and drag on every phone shape of the layout matrix, controls inside the safe area, clear
// of the booster row and the switch, and never on top of each other.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "UI/Scene/GameScene/GameSceneElements/ControlsLayout.h"

using engine::Rect;
using engine::Vec2;
using L = ControlsLayout;

namespace {

// A phone screen in pixels. The insets are distances in from each edge, not a rectangle: the
// notched 720x1600 shape with 80 above and 60 below keeps a safe area of 720 x 1460.
struct Shape {
    const char* name;
    int width, height;
    int left, top, right, bottom;  // safe-area insets in pixels
};
// The layout matrix's phone shapes (tests/CMakeLists.txt, layout_shapes).
constexpr Shape kShapes[] = {
    {"720x1280", 720, 1280, 0, 0, 0, 0},   {"720x1600 notch", 720, 1600, 0, 80, 0, 60},
    {"1080x1920", 1080, 1920, 0, 0, 0, 0}, {"1080x2400", 1080, 2400, 0, 0, 0, 0},
    {"1536x2048", 1536, 2048, 0, 0, 0, 0}, {"2048x1536", 2048, 1536, 0, 0, 0, 0},
};

// The safe area in reference units of the HUD canvas (scaled by the tighter side).
Vec2 SafeArea(const Shape& s) {
    // Pixels per reference unit. Taking the smaller ratio keeps at least 1080 x 1920 units on a
    // screen without insets, with the spare room on the other axis: 2048x1536 gives min(1.896,
    // 0.8) = 0.8, so the area is 2560 x 1920 units. The notched 720x1600 gives 0.667 and an area
    // of 1080 x 2190.
    const float unit = std::min(s.width / 1080.f, s.height / 1920.f);
    return {(s.width - s.left - s.right) / unit, (s.height - s.top - s.bottom) / unit};
}

// Only the area's size is passed, so the rectangle must be measured from the safe area's own
// corner, not the screen's. The small tolerance absorbs float rounding when a control sits exactly
// on an edge.
bool Inside(const Rect& r, Vec2 area) {
    constexpr float e = 0.01f;
    return r.x >= -e && r.y >= -e && r.x + r.width <= area.x + e && r.y + r.height <= area.y + e;
}

// The comparisons are strict, so rectangles that merely share an edge count as apart: one ending
// at 430 does not overlap one starting at 430.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The part of a control that must not cover anything else: its square shrunk around the centre by
// kBody. Overlap checks use this, while the checks against the safe area use the whole Box().
Rect Body(const L::Place& p) {
    const float half = p.size * 0.5f * L::kBody;
    return {p.centre.x - half, p.centre.y - half, half * 2.f, half * 2.f};
}

std::string Describe(const Rect& r) { return fmt::format("({}, {}) {} x {}", r.x, r.y, r.width, r.height); }

}  // namespace

// The expected places are written out as numbers, so a changed constant in the layout fails here
// instead of moving the HUD unnoticed. Both the row and the switch are centred on 540: 260 + 560 /
// 2 and 484 + 112 / 2.
TEST(ControlsLayoutTest, ShippedSettingsGiveTheShippedHud) {
    const L::Result r = L::Compute(ControlSettings{}, {1080.f, 1920.f});
    EXPECT_EQ(r.steer.centre, (Vec2{230.f, 250.f}));
    EXPECT_FLOAT_EQ(r.steer.size, 380.f);
    EXPECT_EQ(r.fire.centre, (Vec2{1080.f - 215.f, 250.f}));
    EXPECT_FLOAT_EQ(r.fire.size, 310.f);
    EXPECT_EQ(r.boosterRow, (Rect{260.f, 430.f, 560.f, 124.f}));
    EXPECT_EQ(r.chooser, (Rect{484.f, 54.f, 112.f, 112.f}));
    EXPECT_FLOAT_EQ(r.bandHeight, 560.f);
    EXPECT_FLOAT_EQ(r.steerAlpha, 1.f);
}

// The offsets are non-zero on purpose: a layout that mirrored the shipped places but not the
// player's drags would pass with zero offsets and fails here. Only the flag changes between the
// two calls, so the same stored offsets serve both sides.
TEST(ControlsLayoutTest, SwappedSidesMirrorTheControlsAndTheirPlaces) {
    ControlSettings s;
    s.steerOffsetX = 40, s.steerOffsetY = 30, s.fireOffsetX = 25;
    const L::Result left = L::Compute(s, {1080.f, 1920.f});
    s.mirrored = true;
    const L::Result right = L::Compute(s, {1080.f, 1920.f});
    EXPECT_FLOAT_EQ(right.steer.centre.x, 1080.f - left.steer.centre.x);
    EXPECT_FLOAT_EQ(right.steer.centre.y, left.steer.centre.y);
    EXPECT_FLOAT_EQ(right.fire.centre.x, 1080.f - left.fire.centre.x);
    EXPECT_GT(right.steer.centre.x, 540.f) << "steering on the right";
    EXPECT_LT(right.fire.centre.x, 540.f) << "fire on the left";
    // The half that catches the steering thumb moves along with the control: from 540 to the right
    // edge, and up to TopLimit.
    EXPECT_EQ(right.steeringHalf, (Rect{540.f, 0.f, 540.f, L::TopLimit({1080.f, 1920.f})}));
}

// A round trip: the drag functions write into the settings, and Compute must turn those settings
// back into the very point that was dropped on.
TEST(ControlsLayoutTest, ADragPutsTheControlWhereItWasDroppedOnEitherSide) {
    for (bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored ? "mirrored" : "shipped sides");
        ControlSettings s;
        // The side is set before the drags, because the settings they receive must already say
        // which side each control is on.
        s.mirrored = mirrored;
        // The tall area and modest heights keep the drop points within the layout's limits; a
        // point that had to be clamped would not come back exactly.
        const Vec2 area{1080.f, 2400.f};
        L::DragSteerTo(s, area, {mirrored ? 700.f : 380.f, 400.f});
        L::DragFireTo(s, area, {mirrored ? 250.f : 850.f, 480.f});
        const L::Result r = L::Compute(s, area);
        EXPECT_EQ(r.steer.centre, (Vec2{mirrored ? 700.f : 380.f, 400.f}));
        EXPECT_EQ(r.fire.centre, (Vec2{mirrored ? 250.f : 850.f, 480.f}));
    }
}

TEST(ControlsLayoutTest, ADragTooHighStopsWhereTheBoosterRowCanStillStepOver) {
    ControlSettings s;
    s.steerSize = 150;
    // Heights count up from the bottom, so 1500 of 1920 is far up the screen. Together with the
    // largest size it forces the layout to stop the control early.
    L::DragSteerTo(s, {1080.f, 1920.f}, {230.f, 1500.f});
    const L::Result r = L::Compute(s, {1080.f, 1920.f});
    EXPECT_LT(r.steer.centre.y, 1500.f);
    // The row's y is its lower edge, so this compares it with the upper edge of the control's
    // body.
    EXPECT_GE(r.boosterRow.y, r.steer.centre.y + r.steer.size * 0.5f * L::kBody) << "the row above it";
    // The band is measured from the row's real top, so it grows when the row is lifted over a high
    // control.
    EXPECT_FLOAT_EQ(r.bandHeight, r.boosterRow.y + r.boosterRow.height + L::kBoosterRowTopGap);
}

// Six shapes, eight settings and two sides make 96 layouts, and the trace names the one that
// failed. The checks are rules rather than fixed places, so they hold whatever the layout does to
// resolve a clash.
TEST(ControlsLayoutTest, ControlsStayInsideTheSafeAreaAndApartAtEverySizeOfTheMatrix) {
    struct Settings {
        const char* name;
        int32_t steerSize, fireSize;
        // Offsets of 4000 exceed the width and height of every area in the matrix, the largest
        // side being 2560 units, so those rows can pass only if the layout clamps.
        int32_t steerX, steerY, fireX, fireY;  // offsets
    };
    const Settings settings[] = {
        {"shipped", 0, 0, 0, 0, 0, 0},
        {"smallest", 70, 70, 0, 0, 0, 0},
        {"largest", 150, 150, 0, 0, 0, 0},
        {"largest, pushed off the edges", 150, 150, -4000, -4000, -4000, -4000},
        {"largest, pushed to the middle and up", 150, 150, 4000, 4000, 4000, 4000},
        {"largest, dragged into the booster row", 150, 150, 250, 330, 250, 330},
        {"on top of each other", 120, 120, 400, 0, 400, 0},
        {"small into the switch", 70, 70, 300, -200, 300, -200},
    };
    for (const Shape& shape : kShapes)
        for (const Settings& set : settings)
            for (bool mirrored : {false, true}) {
                SCOPED_TRACE(fmt::format("{}, {}, {}", shape.name, set.name, mirrored ? "mirrored" : "shipped sides"));
                ControlSettings s;
                s.mirrored = mirrored;
                s.steerSize = set.steerSize, s.fireSize = set.fireSize;
                s.steerOffsetX = set.steerX, s.steerOffsetY = set.steerY;
                s.fireOffsetX = set.fireX, s.fireOffsetY = set.fireY;
                const Vec2 area = SafeArea(shape);
                const L::Result r = L::Compute(s, area);
                for (const L::Place* p : {&r.steer, &r.fire})
                    EXPECT_TRUE(Inside(p->Box(), area)) << Describe(p->Box()) << " in " << area.x << " x " << area.y;
                EXPECT_TRUE(Inside(r.boosterRow, area)) << Describe(r.boosterRow);
                EXPECT_TRUE(Inside(r.chooser, area)) << Describe(r.chooser);
                for (const L::Place* p : {&r.steer, &r.fire}) {
                    EXPECT_FALSE(Overlap(Body(*p), r.boosterRow)) << Describe(Body(*p)) << " on the boosters";
                    EXPECT_FALSE(Overlap(Body(*p), r.chooser)) << Describe(Body(*p)) << " on the switch";
                }
                EXPECT_FALSE(Overlap(Body(r.steer), Body(r.fire))) << "the fire button on the steering control";
                // A ceiling on how far lifted controls may raise the band, whatever the player's
                // sizes and drags.
                EXPECT_LE(r.bandHeight, L::kBandHeight + L::kMaxLift + L::kBoosterRowTopGap);
            }
}
