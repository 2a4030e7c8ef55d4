// The battlefield fits between the HUD's top bar and its controls on phones and tablets.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "UI/Scene/GameScene/GameSceneElements/BattlefieldFraming.h"

// On every shape, a notch's safe area included, the map lies between the top bar and the
// controls, right under the top bar, and is as large as that band allows: it fills the band's
// height or the screen's width (its frame's outer half may run off the sides).
TEST(BattlefieldFraming, MapFitsTheFreeBandOnEveryScreen) {
    struct Case {
        engine::Vec2 screen;
        engine::Rect safe;
    } cases[] = {{{1080, 1920}, {}},
                 {{1536, 2048}, {}},
                 {{1080, 2400}, {}},
                 {{720, 1280}, {}},
                 {{1920, 1080}, {}},
                 {{2048, 1536}, {}},
                 {{720, 1600}, {0, 80, 720, 1460}}};
    BattlefieldFraming framing;
    for (const Case& c : cases) {
        const engine::Vec2 screen = c.screen;
        const auto f = framing.Frame(screen, c.safe);
        ASSERT_GT(f.orthographicSize, 0.f);
        const float ppu = screen.y / (2.f * f.orthographicSize);
        const float unit = std::min(screen.x / framing.referenceWidth, screen.y / framing.referenceHeight);
        const float insetTop = c.safe.height > 0.f ? c.safe.y : 0.f;
        const float insetBottom = c.safe.height > 0.f ? screen.y - c.safe.y - c.safe.height : 0.f;
        // Screen y of the map's top and bottom edges (y down).
        const float centreY = screen.y * 0.5f - (framing.mapCenter.y - f.position.y) * ppu;
        const float top = centreY - framing.mapSize.y * 0.5f * ppu;
        const float bottom = centreY + framing.mapSize.y * 0.5f * ppu;
        const std::string what = std::to_string(screen.x) + "x" + std::to_string(screen.y);
        const float bandTop = insetTop + framing.topReserved * unit;
        const float bandBottom = screen.y - insetBottom - framing.bottomReserved * unit;
        EXPECT_GE(top, bandTop - 0.5f) << what;
        EXPECT_LE(bottom, bandBottom + 0.5f) << what;
        // Every column a tank can reach (the map is 13 wide inside its frame) and half of the
        // frame stay on screen; only the frame's outer half may run off the sides.
        EXPECT_LE(13.f * ppu, screen.x + 0.5f) << what;
        EXPECT_LE(framing.visibleWidth * ppu, screen.x + 0.5f) << what;
        const bool fillsWidth = framing.visibleWidth * ppu > screen.x - 1.f;
        const bool fillsHeight = bottom - top > bandBottom - bandTop - 1.f;
        EXPECT_TRUE(fillsWidth || fillsHeight) << what << ": the map could be larger";
        // No dead band under the targets row: the spare height of a tall screen lies above the
        // controls.
        EXPECT_NEAR(top, bandTop, 1.f) << what << ": hangs from the band's top";
        EXPECT_FLOAT_EQ(f.position.x, framing.mapCenter.x) << what;
    }
}
