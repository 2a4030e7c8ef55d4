/*
 * Checks how a camera maps world units to pixels and back, which camera counts as the main one,
 * and how a camera tracks the size of the render output. The parameterised suite sets the pixel
 * size by hand and runs no frame, so it tests the arithmetic alone. The later tests build a
 * headless engine with a chosen output size and read the size back from the camera, before and
 * after a resize.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/Render/Camera.h"
#include "engine/Render/RenderSystem.h"

namespace {

using engine::Vec2;

// The expected scale is the smaller of height / (2 * orthographicSize) and, when minViewWidth is
// above 0, width / minViewWidth. For 1080 x 1920 with size 5 and floor 26 that is min(192, 41.54),
// so the width decides.
struct ViewCase {
    const char* label;
    int width, height;
    float orthographicSize;
    float minViewWidth;
    Vec2 cameraAt;
    float expectedPixelsPerUnit;
};

class CameraViews : public ::testing::TestWithParam<ViewCase> {};

TEST_P(CameraViews, WorldAndScreenRoundTrip) {
    const ViewCase& c = GetParam();
    engine::Engine eng;
    auto* o = eng.world().CreateObject("Camera");
    o->SetPosition(c.cameraAt);
    auto* cam = o->AddComponent<engine::Camera>();
    cam->orthographicSize = c.orthographicSize;
    cam->minViewWidth = c.minViewWidth;
    cam->SetPixelSize(c.width, c.height);

    EXPECT_NEAR(cam->PixelsPerUnit(), c.expectedPixelsPerUnit, 1e-3f);
    // The camera's position is the middle of the screen.
    Vec2 mid = cam->WorldToScreenPoint(c.cameraAt);
    EXPECT_NEAR(mid.x, c.width / 2.f, 1e-3f);
    EXPECT_NEAR(mid.y, c.height / 2.f, 1e-3f);
    // The screen's top-left corner is the view's upper-left world corner (world y goes up).
    engine::Rect view = cam->ViewRect();
    Vec2 topLeft = cam->ScreenToWorldPoint({0, 0});
    EXPECT_NEAR(topLeft.x, view.x, 1e-3f);
    EXPECT_NEAR(topLeft.y, view.y + view.height, 1e-3f);
    EXPECT_NEAR(view.width / view.height, static_cast<float>(c.width) / c.height, 1e-4f);
    // A minViewWidth of 0 means no floor, so there is nothing to check.
    if (c.minViewWidth > 0) {
        EXPECT_GE(view.width, c.minViewWidth - 1e-3f);
    }
    // The width floor may only enlarge the view. In portrait_fit_width the height grows from 10 to
    // about 46.2 units.
    EXPECT_GE(view.height, 2 * c.orthographicSize - 1e-3f);

    // Some points lie outside the view, since the mapping must not clamp: the reference view is
    // only about 16.9 units wide, yet x = -40 has to survive.
    for (Vec2 w : {Vec2{0, 0}, Vec2{12.5f, -3.25f}, Vec2{-40, 25}, c.cameraAt + Vec2{0.1f, 0.2f}}) {
        Vec2 back = cam->ScreenToWorldPoint(cam->WorldToScreenPoint(w));
        EXPECT_NEAR(back.x, w.x, 1e-3f) << "world " << w.x << "," << w.y;
        EXPECT_NEAR(back.y, w.y, 1e-3f) << "world " << w.x << "," << w.y;
    }
    // A world-space rounding error is multiplied by the pixels per unit on the way back, so pixels
    // get a wider tolerance than world units.
    for (Vec2 s : {Vec2{0, 0}, Vec2{static_cast<float>(c.width), static_cast<float>(c.height)}, Vec2{17, 3}}) {
        Vec2 back = cam->WorldToScreenPoint(cam->ScreenToWorldPoint(s));
        EXPECT_NEAR(back.x, s.x, 1e-2f);
        EXPECT_NEAR(back.y, s.y, 1e-2f);
    }
    // One world unit up is ppu pixels towards the top of the screen.
    Vec2 up = cam->WorldToScreenPoint(c.cameraAt + Vec2{0, 1});
    EXPECT_NEAR(mid.y - up.y, c.expectedPixelsPerUnit, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(AspectRatios, CameraViews,
                         ::testing::Values(
                             // The reference resolution: 64 px per unit at the default size.
                             ViewCase{"reference_portrait", 1080, 1920, 15, 0, {0, 0}, 64},
                             ViewCase{"landscape", 1920, 1080, 15, 0, {3, -2}, 36},
                             ViewCase{"square", 800, 800, 5, 0, {13, 13}, 80},
                             ViewCase{"ultrawide", 3440, 1440, 8, 0, {-7.5f, 2}, 90},
                             ViewCase{"tall_phone", 1080, 2400, 15, 0, {0, 0}, 80},
                             ViewCase{"tiny_screenshot", 270, 480, 15, 0, {13, 13}, 16},
                             // A 26-cell battlefield kept whole on a portrait screen: width decides.
                             ViewCase{"portrait_fit_width", 1080, 1920, 5, 26, {13, 13}, 1080.f / 26.f},
                             // Wide enough already: the width floor changes nothing.
                             ViewCase{"landscape_fit_width_noop", 1920, 1080, 15, 26, {0, 0}, 36}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(Camera, PicksUpTheRenderOutputWhenCreated) {
    // No Step runs before the checks, so the size must be in place as soon as AddComponent
    // returns.
    engine::EngineConfig config;
    config.headless = true;
    config.offscreenWidth = 300;
    config.offscreenHeight = 200;
    engine::Engine eng(config);
    auto* cam = eng.world().CreateObject("Camera")->AddComponent<engine::Camera>();
    EXPECT_EQ(cam->pixelWidth(), 300);
    EXPECT_EQ(cam->pixelHeight(), 200);
}

TEST(Camera, TheFlaggedCameraIsMainElseTheFirst) {
    engine::Engine eng;
    auto* first = eng.world().CreateObject("A")->AddComponent<engine::Camera>();
    auto* second = eng.world().CreateObject("B")->AddComponent<engine::Camera>();
    EXPECT_EQ(engine::Camera::Main(), first);
    // The flag outranks creation order, but only while its camera is enabled. With the flagged one
    // disabled the choice falls back to the first, and with that object inactive too the result is
    // null, which callers must expect.
    second->isMain = true;
    EXPECT_EQ(engine::Camera::Main(), second);
    second->SetEnabled(false);
    EXPECT_EQ(engine::Camera::Main(), first);
    first->gameObject()->SetActive(false);
    EXPECT_EQ(engine::Camera::Main(), nullptr);
}

TEST(Camera, FollowsTheOutputWhenItIsResized) {
    engine::EngineConfig config;
    config.headless = true;
    config.offscreenWidth = 200;
    config.offscreenHeight = 400;
    engine::Engine eng(config);
    auto* cam = eng.world().CreateObject("Camera")->AddComponent<engine::Camera>();
    eng.Step(1.f / 60);
    // The default size of 15 shows 30 units of height: 400 / 30 is 13.33 pixels per unit, and 300
    // / 30 is 10 after the resize.
    EXPECT_NEAR(cam->PixelsPerUnit(), 400.f / 30.f, 1e-3f);
    ASSERT_TRUE(eng.renderer().Resize(900, 300));
    eng.Step(1.f / 60);
    EXPECT_EQ(cam->pixelWidth(), 900);
    EXPECT_EQ(cam->pixelHeight(), 300);
    EXPECT_NEAR(cam->PixelsPerUnit(), 10.f, 1e-3f);
    Vec2 s = cam->WorldToScreenPoint({0, 0});
    EXPECT_NEAR(s.x, 450.f, 1e-3f);
    EXPECT_NEAR(s.y, 150.f, 1e-3f);
}

}  // namespace
