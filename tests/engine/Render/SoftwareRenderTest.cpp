// The off-screen software renderer: pictures land where the camera says, in the right
// colours, and come out as PNG files. Pixel checks sample the middle of flat areas with a
// tolerance, so filtering and rounding never decide a result.
#include <gtest/gtest.h>

#include <string>

#include "RenderTestSupport.h"
#include "engine/Core/Log.h"

namespace {

using engine::Vec2;
using rendertest::AddCamera;
using rendertest::AddSprite;
using rendertest::ContentFolder;
using rendertest::Near;
using rendertest::PixelAt;
using rendertest::Rgb;
using rendertest::ToString;

constexpr Rgb kRed{255, 0, 0}, kBlue{0, 0, 255}, kGreen{0, 255, 0}, kYellow{255, 255, 0}, kBlack{0, 0, 0},
    kWhite{255, 255, 255};

// Quarters: top-left red, top-right yellow, bottom-left green, bottom-right white.
std::string QuartersSvg() {
    return R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">)"
           R"(<rect x="0" y="0" width="32" height="32" fill="#ff0000"/><rect x="32" y="0" width="32" height="32" fill="#ffff00"/>)"
           R"(<rect x="0" y="32" width="32" height="32" fill="#00ff00"/><rect x="32" y="32" width="32" height="32" fill="#ffffff"/></svg>)";
}

// Gives each test its own folder, engine and camera. A test adds sprites, calls Shoot for a
// picture, and samples it at world points through At.
class SoftwareRender : public ::testing::Test {
protected:
    void SetUp() override {
        // The pictures are written before the engine is built, so the folder is complete by the
        // time the engine is pointed at it.
        content.Sprite("a/red.svg", rendertest::SolidSvg("#ff0000"));
        content.Sprite("a/white.svg", rendertest::SolidSvg("#ffffff"));
        content.Sprite("a/quarters.svg", QuartersSvg());
        content.PngSprite("b/green_png.png", 64, 64, 0xff00ff00);
        // 200 x 100 px showing 20 x 10 units: 10 px per unit, the origin in the middle.
        eng = std::make_unique<engine::Engine>(rendertest::Config(content, 200, 100));
        camera = AddCamera(*eng, {0, 0}, 5.f);
        // Opaque blue, so a spot that no sprite covers is told apart from the red, green, white
        // and yellow pictures.
        camera->backgroundColor = {0, 0, 1, 1};
    }
    // Renders a frame, writes it as a PNG and reads the file back.
    rendertest::Surface Shoot() {
        // The screenshot holds the last rendered frame, so changes made to the scene since the
        // previous step need this one to show.
        eng->Step(1.f / 60);
        auto file = content.Root() / "shot.png";
        // ASSERT macros cannot be used in a function that returns a value, so failures are only
        // recorded here and each caller stops on an empty surface with ASSERT_TRUE(shot).
        EXPECT_TRUE(eng->renderer().SaveScreenshot(file));
        rendertest::Surface s(IMG_Load(file.string().c_str()));
        EXPECT_TRUE(s) << IMG_GetError();
        return s;
    }
    // Samples the picture where the camera puts a world point now, so the camera must not have
    // moved since the shot. World y points up and picture y down: (1, 1) lands at pixel (110, 40)
    // of the 200 x 100 picture.
    Rgb At(SDL_Surface* s, Vec2 world) {
        Vec2 p = camera->WorldToScreenPoint(world);
        return PixelAt(s, static_cast<int>(p.x), static_cast<int>(p.y));
    }

    // Members are destroyed in reverse order, so the engine goes before the folder it was pointed
    // at is deleted.
    ContentFolder content;
    std::unique_ptr<engine::Engine> eng;
    engine::Camera* camera = nullptr;
};

TEST_F(SoftwareRender, ARedSpriteInTheMiddleOfABlueBackground) {
    auto* r = AddSprite(*eng, "Red", "red");
    // Two units across and centred on the origin, the sprite reaches from -1 to 1 on both axes:
    // 0.7 is well inside it and 1.5 well outside.
    r->size = {2, 2};
    auto shot = Shoot();
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->w, 200);
    EXPECT_EQ(shot->h, 100);
    EXPECT_EQ(eng->renderer().Stats().drawCalls, 1);
    for (Vec2 in : {Vec2{0, 0}, Vec2{0.7f, 0.7f}, Vec2{-0.7f, -0.7f}})
        EXPECT_TRUE(Near(At(shot.get(), in), kRed)) << in.x << "," << in.y << " " << ToString(At(shot.get(), in));
    for (Vec2 out : {Vec2{1.5f, 0}, Vec2{0, -1.5f}, Vec2{-9.5f, 4.5f}, Vec2{9.5f, -4.5f}})
        EXPECT_TRUE(Near(At(shot.get(), out), kBlue)) << out.x << "," << out.y << " " << ToString(At(shot.get(), out));
}

TEST_F(SoftwareRender, TintAndAlphaMultiplyThePicture) {
    auto* tinted = AddSprite(*eng, "Tinted", "white", {-5, 0});
    // White times the tint is the tint itself, so the picture must come out pure green.
    tinted->color = {0, 1, 0, 1};
    auto* glass = AddSprite(*eng, "Glass", "red", {5, 0});
    // Half-transparent red over the blue background blends to 255 * 0.5, about 128, in both red
    // and blue. The tolerance is wider here to leave room for blend rounding.
    glass->color = {1, 1, 1, 0.5f};
    auto shot = Shoot();
    ASSERT_TRUE(shot);
    EXPECT_TRUE(Near(At(shot.get(), {-5, 0}), kGreen)) << ToString(At(shot.get(), {-5, 0}));
    EXPECT_TRUE(Near(At(shot.get(), {5, 0}), Rgb{128, 0, 128}, 32)) << ToString(At(shot.get(), {5, 0}));
}

TEST_F(SoftwareRender, PngSpritesDrawToo) {
    // Placed off centre, so the check also covers the position: the sprite spans x 2 to 4 and y 1
    // to 3.
    auto* r = AddSprite(*eng, "Png", "green_png", {3, 2});
    r->size = {2, 2};
    auto shot = Shoot();
    ASSERT_TRUE(shot);
    EXPECT_TRUE(Near(At(shot.get(), {3, 2}), kGreen)) << ToString(At(shot.get(), {3, 2}));
}

TEST_F(SoftwareRender, LaterLayersCoverEarlierOnes) {
    // The upper sprite is created first, so drawing in order of creation would hide it under the
    // larger red one. Only the sorting order can put white at the centre.
    auto* top = AddSprite(*eng, "Top", "white", {0, 0}, "Default", 1);
    top->size = {2, 2};
    // It reaches 2 units from the centre and the white one only 1, so (1.5, 1.5) shows red alone.
    auto* under = AddSprite(*eng, "Under", "red", {0, 0}, "Default", 0);
    under->size = {4, 4};
    auto shot = Shoot();
    ASSERT_TRUE(shot);
    EXPECT_TRUE(Near(At(shot.get(), {0, 0}), kWhite));
    EXPECT_TRUE(Near(At(shot.get(), {1.5f, 1.5f}), kRed));
}

// One way of flipping or turning the quarters picture, with the colours expected in two opposite
// corners. The label becomes part of the test's name, so it keeps to letters, digits and
// underscores.
struct MirrorCase {
    const char* label;
    bool flipX, flipY;
    float rotation;
    Rgb topLeft;  // what shows in the picture's upper-left quarter on screen
    Rgb bottomRight;
};

// Adds a parameter to the fixture, so the cases share its content, engine and Shoot.
class Mirrors : public SoftwareRender, public ::testing::WithParamInterface<MirrorCase> {};

TEST_P(Mirrors, FlipAndTurnThePicture) {
    auto* r = AddSprite(*eng, "Q", "quarters");
    // Each quarter becomes 2 x 2 units, which puts the sample points (-1, 1) and (1, -1) in the
    // middle of the upper-left and lower-right ones.
    r->size = {4, 4};
    r->flipX = GetParam().flipX;
    r->flipY = GetParam().flipY;
    r->gameObject()->SetRotation(GetParam().rotation);
    auto shot = Shoot();
    ASSERT_TRUE(shot);
    Rgb tl = At(shot.get(), {-1, 1}), br = At(shot.get(), {1, -1});
    EXPECT_TRUE(Near(tl, GetParam().topLeft)) << ToString(tl);
    EXPECT_TRUE(Near(br, GetParam().bottomRight)) << ToString(br);
}

// Flipping both axes and turning by 180 degrees give the same picture, which is why those two
// cases expect the same colours.
INSTANTIATE_TEST_SUITE_P(Cases, Mirrors,
                         ::testing::Values(MirrorCase{"as_drawn", false, false, 0, kRed, kWhite},
                                           MirrorCase{"flip_x", true, false, 0, kYellow, kGreen},
                                           MirrorCase{"flip_y", false, true, 0, kGreen, kYellow},
                                           MirrorCase{"flip_both", true, true, 0, kWhite, kRed},
                                           // A quarter turn counter-clockwise brings the top-right up-left.
                                           MirrorCase{"turn_90", false, false, 90, kYellow, kGreen},
                                           MirrorCase{"turn_180", false, false, 180, kWhite, kRed}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(SoftwareRender, FlippingTurnsAboutThePivot) {
    // Pivot at the left edge: mirrored, the picture swings to the left of the object.
    auto* r = AddSprite(*eng, "Q", "white", {0, 0});
    r->size = {4, 2};
    // The pivot is a fraction of the picture and is the point that sits on the object. Unflipped,
    // this sprite would cover x from 0 to 4; flipped about the pivot it covers -4 to 0, so white
    // is expected at -2 and background at 2.
    r->pivot = {0, 0.5f};
    r->flipX = true;
    auto shot = Shoot();
    ASSERT_TRUE(shot);
    EXPECT_TRUE(Near(At(shot.get(), {-2, 0}), kWhite));
    EXPECT_TRUE(Near(At(shot.get(), {2, 0}), kBlue));
}

TEST_F(SoftwareRender, WithoutACameraTheFrameIsTheNavyOfThePanels) {
    // With its only camera inactive the scene is not drawn at all. The red sprite would otherwise
    // cover the centre pixel sampled below, so navy there shows that sprites are left out too.
    camera->gameObject()->SetActive(false);
    AddSprite(*eng, "Red", "red");
    auto shot = Shoot();
    ASSERT_TRUE(shot);
    EXPECT_TRUE(Near(PixelAt(shot.get(), 100, 50), Rgb{0x1d, 0x2a, 0x3a}, 4));
}

TEST_F(SoftwareRender, ABackgroundColourFillsEveryWindowShape) {
    for (auto size : {std::pair{50, 300}, std::pair{300, 50}, std::pair{64, 64}}) {
        // The same engine and camera carry on at the new size, so each round checks that the next
        // frame follows it. The view height stays 10 units: at 300 x 50 a unit is 5 px and the red
        // square is 5 px wide in the middle.
        ASSERT_TRUE(eng->renderer().Resize(size.first, size.second));
        camera->backgroundColor = {0, 0, 0, 1};
        auto* r = AddSprite(*eng, "Red", "red");
        r->size = {1, 1};
        auto shot = Shoot();
        ASSERT_TRUE(shot);
        EXPECT_EQ(shot->w, size.first);
        EXPECT_EQ(shot->h, size.second);
        EXPECT_TRUE(Near(PixelAt(shot.get(), size.first / 2, size.second / 2), kRed));
        EXPECT_TRUE(Near(PixelAt(shot.get(), 0, 0), kBlack));
        // Without this, the sprites of earlier rounds would still be in the scene for the next
        // size.
        eng->world().Destroy(r->gameObject());
    }
}

TEST(Screenshots, TheNullRendererHasNoPictureToSave) {
    engine::Engine eng;
    engine::LogCapture log;
    auto file = std::filesystem::temp_directory_path() / "ironbrick-null-shot.png";
    // A file left from an earlier run would make the last check fail although nothing was written
    // this time.
    std::filesystem::remove(file);
    EXPECT_FALSE(eng.renderer().SaveScreenshot(file));
    EXPECT_TRUE(rendertest::Logged(log, engine::LogLevel::Error, "null renderer draws nothing"));
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(Screenshots, AnUnwritablePathIsAnErrorNamingIt) {
    ContentFolder content;
    engine::Engine eng(rendertest::Config(content, 20, 20));
    // A frame is rendered first, so the path is the only reason left for the save to fail.
    eng.Step(1.f / 60);
    engine::LogCapture log;
    // None of these folders exist. The save is expected to fail, not to create them, and to log
    // the full path.
    auto file = content.Root() / "no" / "such" / "folder" / "shot.png";
    EXPECT_FALSE(eng.renderer().SaveScreenshot(file));
    EXPECT_TRUE(rendertest::Logged(log, engine::LogLevel::Error, file.string()));
}

TEST(Backends, HeadlessDrawsNothingUnlessAPictureIsWanted) {
    {
        // The inner scope destroys this engine before the second one is built, so the two do not
        // exist together.
        engine::Engine eng;
        EXPECT_TRUE(eng.renderer().IsNull());
        EXPECT_STREQ(eng.renderer().BackendName(), "null");
    }
    engine::EngineConfig config;
    config.headless = true;
    // Still headless, but an output size is given, and that is what selects the software backend
    // over the null one.
    config.offscreenWidth = 64;
    config.offscreenHeight = 32;
    engine::Engine eng(config);
    EXPECT_EQ(eng.renderer().Kind(), engine::RenderBackendKind::Offscreen);
    EXPECT_STREQ(eng.renderer().BackendName(), "software");
    EXPECT_EQ(eng.renderer().OutputSize(), (engine::PixelSize{64, 32}));
}

}  // namespace
