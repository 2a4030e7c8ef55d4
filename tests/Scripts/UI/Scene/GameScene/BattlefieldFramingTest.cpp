// The battlefield fits between the HUD's top bar and its controls on phones and tablets.
#include <gtest/gtest.h>

#include "UI/Scene/GameScene/GameSceneElements/BattlefieldFraming.h"

TEST(BattlefieldFraming, MapFitsTheFreeBandOnEveryScreen) {
    const engine::Vec2 screens[] = {{1080, 1920}, {1536, 2048}, {1080, 2400}, {720, 1280}, {1920, 1080}};
    BattlefieldFraming framing;
    for (engine::Vec2 screen : screens) {
        const auto f = framing.Frame(screen);
        ASSERT_GT(f.orthographicSize, 0.f);
        const float ppu = screen.y / (2.f * f.orthographicSize);
        const float unit = screen.y / framing.referenceHeight;
        // Screen y of the map's top and bottom edges (y down).
        const float centreY = screen.y * 0.5f - (framing.mapCenter.y - f.position.y) * ppu;
        const float top = centreY - framing.mapSize.y * 0.5f * ppu;
        const float bottom = centreY + framing.mapSize.y * 0.5f * ppu;
        const std::string what = std::to_string(screen.x) + "x" + std::to_string(screen.y);
        EXPECT_GE(top, framing.topReserved * unit - 0.5f) << what;
        EXPECT_LE(bottom, screen.y - framing.bottomReserved * unit + 0.5f) << what;
        EXPECT_LE(framing.mapSize.x * ppu, screen.x + 0.5f) << what;
        EXPECT_FLOAT_EQ(f.position.x, framing.mapCenter.x) << what;
    }
}
