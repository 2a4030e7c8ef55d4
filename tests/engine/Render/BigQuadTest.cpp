// Pictures that SDL 2.26's software renderer (screenshots, windows without a GPU) used to get
// wrong: big ones whose texels lie deep in their atlas page lost their texture coordinates
// (a crash, or streaks of the page's other pictures), and ones turned by exactly a quarter
// came out unturned. The picture under test is packed behind a large filler so that its
// texels lie past 1024, and every case compares the frame, pixel by pixel on a fine grid,
// with where each texel of the picture should land: a pixel passes when the picture shows its
// colour within a small reach of it, so that rounding never decides a result.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/Render/TilemapRenderer.h"
#include "engine/Tilemap/Tilemap.h"

namespace {

using engine::Vec2;
using rendertest::Near;
using rendertest::PixelAt;
using rendertest::Rgb;
using rendertest::ToString;

constexpr Rgb kBlue{0, 0, 255};
// 1000 x 1000 px showing 10 x 10 units: 100 px per unit, the origin in the middle.
constexpr int kOutput = 1000;
constexpr float kPixelsPerUnit = 100.f;
// The picture: 64 x 64 texels in quarters (red top-left, yellow top-right, green
// bottom-left, white bottom-right), each a checker of 4-texel squares at full and half
// strength. A texel lost or doubled anywhere moves the squares after it.
constexpr int kTexels = 64;
constexpr int kSquare = 4;

Rgb PictureTexel(int x, int y) {  // y down
    const bool top = y < kTexels / 2, left = x < kTexels / 2;
    Rgb c = top ? (left ? Rgb{255, 0, 0} : Rgb{255, 255, 0}) : (left ? Rgb{0, 255, 0} : Rgb{255, 255, 255});
    if ((x / kSquare + y / kSquare) % 2) c = {c.r / 2, c.g / 2, c.b / 2};
    return c;
}

// Written as a PNG so that it keeps its texels whatever the screen scale.
void WritePicture(const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    rendertest::Surface s(SDL_CreateRGBSurfaceWithFormat(0, kTexels, kTexels, 32, SDL_PIXELFORMAT_ARGB8888));
    for (int y = 0; y < kTexels; ++y)
        for (int x = 0; x < kTexels; ++x) {
            Rgb c = PictureTexel(x, y);
            SDL_Rect r{x, y, 1, 1};
            SDL_FillRect(s.get(), &r, SDL_MapRGB(s->format, c.r, c.g, c.b));
        }
    ASSERT_EQ(IMG_SavePNG(s.get(), file.string().c_str()), 0) << IMG_GetError();
}

enum class Kind { Sprite, Tile };

struct BigCase {
    const char* label;
    Kind kind;
    float size;  // world units across (square)
    Vec2 position;
    float rotation;
    uint8_t flip;  // engine::QuadFlip bits
    // How far, in texels, a texel may land from its place. Drawn in one piece, SDL's filler
    // spreads a picture's texels one short of its far side.
    float slack = 0.1f;
};

// What the picture shows at a world point (the background outside it).
Rgb Expected(const BigCase& c, Vec2 world, bool* inside = nullptr) {
    Vec2 local = engine::Rotate(world - c.position, -c.rotation);
    // In texels of the box: x to the right, y down.
    float qx = (local.x / c.size + 0.5f) * kTexels, qy = (0.5f - local.y / c.size) * kTexels;
    bool in = qx >= 0 && qx < kTexels && qy >= 0 && qy < kTexels;
    if (inside) *inside = in;
    if (!in) return kBlue;
    if (c.flip & engine::QuadFlipY) qy = kTexels - qy;
    if (c.flip & engine::QuadFlipX) qx = kTexels - qx;
    if (c.flip & engine::QuadFlipDiagonal) std::swap(qx, qy);
    return PictureTexel(std::min(static_cast<int>(qx), kTexels - 1), std::min(static_cast<int>(qy), kTexels - 1));
}

class BigQuad : public ::testing::Test {
protected:
    void SetUp() override {
        // Tallest first: the filler takes the top-left of the page, the picture lands to its right.
        content.PngSprite("a/filler.png", 1100, 1100, 0xffff00ff);
        WritePicture(content.Root() / "sprites" / "a" / "picture.png");
        eng = std::make_unique<engine::Engine>(rendertest::Config(content, kOutput, kOutput));
        camera = rendertest::AddCamera(*eng, {0, 0}, 0.5f * kOutput / kPixelsPerUnit);
        camera->backgroundColor = {0, 0, 1, 1};
        const engine::Sprite* picture = eng->renderer().FindSprite("picture");
        ASSERT_NE(picture, nullptr);
        ASSERT_EQ(picture->width, kTexels);
        // Where the software filler went wrong; a packing change must not hide that.
        ASSERT_GE(picture->x, 1024) << "the picture no longer sits deep in its page";
    }

    void Add(const BigCase& c, int order = 0) {
        if (c.kind == Kind::Sprite) {
            auto* r = rendertest::AddSprite(*eng, c.label, "picture", c.position, "Default", order);
            r->size = {c.size, c.size};
            r->flipX = c.flip & engine::QuadFlipX;
            r->flipY = c.flip & engine::QuadFlipY;
            r->gameObject()->SetRotation(c.rotation);
            return;
        }
        // One cell of the picture's size, its centre at the case's position.
        auto* o = eng->world().CreateObject(c.label);
        o->SetRotation(c.rotation);
        o->SetPosition(c.position - engine::Rotate({0.5f * c.size, 0.5f * c.size}, c.rotation));
        auto* map = o->AddComponent<engine::Tilemap>();
        map->cellSize = {c.size, c.size};
        auto* r = o->AddComponent<engine::TilemapRenderer>();
        r->fitToCell = true;
        map->SetTile({0, 0}, "picture", c.flip);
    }

    rendertest::Surface Shoot() {
        eng->Step(1.f / 60);
        auto file = content.Root() / "shot.png";
        EXPECT_TRUE(eng->renderer().SaveScreenshot(file));
        rendertest::Surface s(IMG_Load(file.string().c_str()));
        EXPECT_TRUE(s) << IMG_GetError();
        return s;
    }

    // How far from its place a pixel's colour may come: the case's slack, and the rounding of
    // corners to whole pixels.
    float Reach(const BigCase& c) const { return c.slack * c.size * kPixelsPerUnit / kTexels + 3.f; }

    // True when the pixel shows what the picture shows within `reach` of it.
    bool Matches(SDL_Surface* shot, const BigCase& c, int x, int y, float reach, std::string& why) const {
        Rgb got = PixelAt(shot, x, y);
        for (float dy : {0.f, -reach, reach})
            for (float dx : {0.f, -reach, reach})
                if (Near(got, Expected(c, camera->ScreenToWorldPoint({x + 0.5f + dx, y + 0.5f + dy})))) return true;
        why = fmt::format(" ({}, {}): {} instead of {};", x, y, ToString(got),
                          ToString(Expected(c, camera->ScreenToWorldPoint({x + 0.5f, y + 0.5f}))));
        return false;
    }

    // Compares every other pixel of `box` (all the output by default) with the case's picture,
    // except near `skip` points; returns how many inside the picture were checked.
    int Compare(SDL_Surface* shot, const BigCase& c, const std::vector<Vec2>& skip = {}, SDL_Rect box = {}) {
        if (box.w == 0) box = {0, 0, shot->w, shot->h};
        const float reach = Reach(c);
        int inside = 0, wrong = 0, checked = 0;
        std::string firstWrong, why;
        for (int y = std::max(0, box.y); y < std::min(shot->h, box.y + box.h); y += 2)
            for (int x = std::max(0, box.x); x < std::min(shot->w, box.x + box.w); x += 2) {
                Vec2 world = camera->ScreenToWorldPoint({x + 0.5f, y + 0.5f});
                bool covered = false;
                for (Vec2 p : skip) covered = covered || Vec2::Distance(p, world) < 1.5f;
                if (covered) continue;
                bool in = false;
                Expected(c, world, &in);
                ++checked;
                inside += in;
                if (!Matches(shot, c, x, y, reach, why) && wrong++ < 5) firstWrong += why;
            }
        EXPECT_EQ(wrong, 0) << wrong << " of " << checked << " pixels wrong:" << firstWrong;
        return inside;
    }

    rendertest::ContentFolder content;
    std::unique_ptr<engine::Engine> eng;
    engine::Camera* camera = nullptr;
};

class BigQuadCases : public BigQuad, public ::testing::WithParamInterface<BigCase> {};

TEST_P(BigQuadCases, DrawsEveryTexelWhereItBelongs) {
    const BigCase& c = GetParam();
    Add(c);
    auto shot = Shoot();
    ASSERT_TRUE(shot);
    // However it is cut up for drawing, it is one picture in one draw call.
    EXPECT_EQ(eng->renderer().Stats().drawCalls, 1);
    EXPECT_EQ(eng->renderer().Stats().quads, 1);
    EXPECT_GT(Compare(shot.get(), c), 500);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BigQuadCases,
    ::testing::Values(
        // 1500 px square, upright: the whole output is inside it.
        BigCase{"upright", Kind::Sprite, 15, {0, 0}, 0, engine::QuadFlipNone},
        BigCase{"mirrored", Kind::Sprite, 15, {0, 0}, 0, engine::QuadFlipX | engine::QuadFlipY},
        BigCase{"turned", Kind::Sprite, 15, {0.5f, -0.5f}, 30, engine::QuadFlipNone},
        // 800 px, turned, half of it past the right edge; then past the bottom-left corner.
        BigCase{"turned_across_right_edge", Kind::Sprite, 8, {4, 0.5f}, 20, engine::QuadFlipNone},
        BigCase{"turned_across_bottom_left", Kind::Sprite, 9, {-4, -3}, -35, engine::QuadFlipY},
        // A float quarter turn leaves the corners upright to the last bit away from the origin.
        BigCase{"quarter_turn", Kind::Sprite, 12, {0.3f, 0.2f}, 90, engine::QuadFlipX},
        // Small enough to go in one piece.
        BigCase{"small_quarter_turn", Kind::Sprite, 2.5f, {3.3f, 2.7f}, 90, engine::QuadFlipNone, 1.f},
        BigCase{"small_three_quarter_turn", Kind::Sprite, 2.5f, {-3.3f, 2.7f}, 270, engine::QuadFlipNone, 1.f},
        // A texel is wider than a piece: the view sees where four squares meet.
        BigCase{"far_larger_than_the_view", Kind::Sprite, 400, {60.84f, 86.88f}, 10, engine::QuadFlipNone, 0.02f},
        // Tiles reach the same path; the diagonal flip swaps the picture's axes.
        BigCase{"tile_diagonal", Kind::Tile, 14, {0, 0}, 0, engine::QuadFlipDiagonal},
        BigCase{"tile_diagonal_turned", Kind::Tile, 11, {1, 0}, 15, engine::QuadFlipDiagonal | engine::QuadFlipX}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(BigQuad, ABigPictureStaysInTheBatchOfItsPage) {
    const BigCase big{"Big", Kind::Sprite, 15, {0, 0}, 25, engine::QuadFlipNone};
    Add(big);
    // Small copies drawn over it, in the middle of each quarter of the output.
    const std::vector<Vec2> spots = {{-2.5f, 2.5f}, {2.5f, 2.5f}, {-2.5f, -2.5f}, {2.5f, -2.5f}};
    std::vector<BigCase> smalls;
    for (Vec2 p : spots) smalls.push_back({"Small", Kind::Sprite, 2, p, 0, engine::QuadFlipNone, 1.f});
    for (const auto& s : smalls) Add(s, 1);
    auto shot = Shoot();
    ASSERT_TRUE(shot);
    EXPECT_EQ(eng->renderer().Stats().drawCalls, 1);
    EXPECT_EQ(eng->renderer().Stats().quads, 5);
    EXPECT_GT(Compare(shot.get(), big, spots), 1000);
    // Each copy in its own box (outside it the big picture shows, not the background).
    for (const auto& small : smalls) {
        Vec2 topLeft = camera->WorldToScreenPoint(small.position + Vec2{-1, 1});
        SDL_Rect box{static_cast<int>(topLeft.x) + 4, static_cast<int>(topLeft.y) + 4, 192, 192};
        EXPECT_GT(Compare(shot.get(), small, {}, box), 5000) << small.position.x << "," << small.position.y;
    }
}

TEST_F(BigQuad, EveryFrameDrawsTheSamePicture) {
    // The buffers the pieces are cut in are reused from frame to frame.
    const BigCase c{"Big", Kind::Sprite, 15, {0, 0}, 30, engine::QuadFlipNone};
    Add(c);
    for (int frame = 0; frame < 3; ++frame) {
        auto shot = Shoot();
        ASSERT_TRUE(shot);
        EXPECT_GT(Compare(shot.get(), c), 1000) << "frame " << frame;
    }
}

}  // namespace
