// Pictures laid edge to edge (the floor's row strips, block tiles, water frames) must read
// as one surface at any screen scale: no line of the background may show where two of them
// meet. At a scale that makes a picture a fraction of a pixel wider than a whole number, the
// rasteriser used to leave a half-covered last row or column that the renderer then drew,
// over the background, as a thin line across the battlefield at every row.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/Render/TilemapRenderer.h"
#include "engine/Tilemap/Tilemap.h"

namespace {

using engine::Vec2;
using rendertest::ContentFolder;
using rendertest::PixelAt;
using rendertest::Rgb;
using rendertest::ToString;

constexpr Rgb kKhaki{0xc9, 0xb7, 0x8a};
constexpr const char* kKhakiHex = "#c9b78a";
// Far from khaki in every channel, so any background that shows through is seen.
constexpr engine::Color kBackground{0.f, 0.f, 1.f, 1.f};

// Any difference at all is a seam: the pictures are opaque and of one colour.
bool Same(Rgb a, Rgb b) { return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2; }

enum class Kind { Sprites, Tiles };
enum class Meet { Stacked, SideBySide };

struct SeamCase {
    const char* label;
    Kind kind;
    Meet meet;
    int refWidth, refHeight;  // the picture's size at the reference scale (64 px a unit)
    int columns;              // frames across (tiles draw the first frame)
    float scale;              // screen pixels per reference pixel
    int outWidth, outHeight;
};

void PrintTo(const SeamCase& c, std::ostream* os) { *os << c.label; }

class Seams : public ::testing::TestWithParam<SeamCase> {};

TEST_P(Seams, NoBackgroundShowsWhereTwoPicturesMeet) {
    const SeamCase& c = GetParam();
    ContentFolder content;
    content.Sprite("tiles/flat.svg", rendertest::SolidSvg(kKhakiHex, c.refWidth, c.refHeight));
    if (c.columns > 1)
        content.Write("sprites/tiles/flat.json", fmt::format(R"({{"frames": {{"columns": {}}}}})", c.columns));
    const std::string sprite = c.columns > 1 ? "flat_0" : "flat";

    engine::Engine eng(rendertest::Config(content, c.outWidth, c.outHeight));
    // The camera's view height sets the scale: ppu = output height / (2 * orthographicSize).
    const float ppu = c.scale * engine::SpriteLibrary::kReferencePixelsPerUnit;
    engine::Camera* camera = rendertest::AddCamera(eng, {0, 0}, static_cast<float>(c.outHeight) / (2.f * ppu));
    camera->backgroundColor = kBackground;

    // World size of one picture (one frame of a sheet).
    const Vec2 size{static_cast<float>(c.refWidth) / static_cast<float>(c.columns) / 64.f,
                    static_cast<float>(c.refHeight) / 64.f};
    // Two pictures meeting at the origin's line (y = 0 when stacked, x = 0 side by side),
    // off the pixel grid of the output on purpose.
    const Vec2 step = c.meet == Meet::Stacked ? Vec2{0, size.y} : Vec2{size.x, 0};
    const Vec2 shift{0.13f, 0.07f};
    const Vec2 a = shift - step * 0.5f, b = shift + step * 0.5f;
    if (c.kind == Kind::Sprites) {
        rendertest::AddSprite(eng, "A", sprite, a);
        rendertest::AddSprite(eng, "B", sprite, b);
    } else {
        auto* o = eng.world().CreateObject("Map");
        auto* map = o->AddComponent<engine::Tilemap>();
        map->cellSize = size;
        o->AddComponent<engine::TilemapRenderer>();
        map->SetTile({0, 0}, sprite);
        map->SetTile(c.meet == Meet::Stacked ? engine::Cell{0, 1} : engine::Cell{1, 0}, sprite);
        // The cells' shared side lies on the same off-grid line as the sprites'.
        o->SetPosition(shift - Vec2{c.meet == Meet::Stacked ? size.x * 0.5f : size.x,
                                    c.meet == Meet::Stacked ? size.y : size.y * 0.5f});
    }

    eng.Step(1.f / 60);
    const auto* drawn = eng.renderer().FindSprite(sprite);
    ASSERT_NE(drawn, nullptr);
    ASSERT_TRUE(drawn->Drawable());
    ASSERT_EQ(eng.renderer().Stats().quads, 2);
    auto file = content.Root() / "shot.png";
    ASSERT_TRUE(eng.renderer().SaveScreenshot(file));
    rendertest::Surface shot(IMG_Load(file.string().c_str()));
    ASSERT_TRUE(shot) << IMG_GetError();

    // The band three pixels either side of the shared edge, along the whole of it (less a
    // pixel at its ends, where the pictures' own outer edges fall between pixels).
    const Vec2 edge = camera->WorldToScreenPoint(shift);
    const Vec2 lo =
        camera->WorldToScreenPoint(shift - (c.meet == Meet::Stacked ? Vec2{size.x * 0.5f, 0} : Vec2{0, size.y * 0.5f}));
    const Vec2 hi =
        camera->WorldToScreenPoint(shift + (c.meet == Meet::Stacked ? Vec2{size.x * 0.5f, 0} : Vec2{0, size.y * 0.5f}));
    const int across = static_cast<int>(std::floor(c.meet == Meet::Stacked ? edge.y : edge.x));
    int from = static_cast<int>(
                   std::ceil(std::min(c.meet == Meet::Stacked ? lo.x : lo.y, c.meet == Meet::Stacked ? hi.x : hi.y))) +
               1;
    int to = static_cast<int>(
                 std::floor(std::max(c.meet == Meet::Stacked ? lo.x : lo.y, c.meet == Meet::Stacked ? hi.x : hi.y))) -
             1;
    const int limit = (c.meet == Meet::Stacked ? c.outWidth : c.outHeight) - 1;
    from = std::max(from, 0);
    to = std::min(to, limit);
    ASSERT_LT(from, to);

    int wrong = 0;
    std::string first;
    for (int d = -3; d <= 3; ++d)
        for (int t = from; t <= to; ++t) {
            const int x = c.meet == Meet::Stacked ? t : across + d, y = c.meet == Meet::Stacked ? across + d : t;
            const Rgb got = PixelAt(shot.get(), x, y);
            if (Same(got, kKhaki)) continue;
            if (wrong++ == 0) first = fmt::format("({}, {}) is {}", x, y, ToString(got));
        }
    EXPECT_EQ(wrong, 0) << "pixels off the picture's colour along the shared edge; the first: " << first;
}

// 1.21 is the battlefield's scale on a 1080 x 1920 phone (77.44 px a cell); the others are
// the scales of the other screen shapes the game is checked on.
INSTANTIATE_TEST_SUITE_P(
    Cases, Seams,
    ::testing::Values(SeamCase{"FloorStripsStacked", Kind::Sprites, Meet::Stacked, 832, 64, 1, 1.21f, 600, 300},
                      SeamCase{"FloorStripsStackedSmallScreen", Kind::Sprites, Meet::Stacked, 832, 64, 1, 0.8067f, 400,
                               200},
                      SeamCase{"FloorStripsStackedTablet", Kind::Sprites, Meet::Stacked, 832, 64, 1, 1.5466f, 700, 400},
                      SeamCase{"RimStripsSideBySide", Kind::Sprites, Meet::SideBySide, 64, 832, 1, 1.21f, 300, 600},
                      SeamCase{"WideTilesStacked", Kind::Sprites, Meet::Stacked, 128, 64, 1, 1.21f, 300, 300},
                      SeamCase{"TallTilesSideBySide", Kind::Sprites, Meet::SideBySide, 64, 128, 1, 1.37f, 300, 400},
                      SeamCase{"SquareTilesSideBySide", Kind::Tiles, Meet::SideBySide, 64, 64, 1, 1.21f, 300, 200},
                      SeamCase{"SquareTilesStacked", Kind::Tiles, Meet::Stacked, 64, 64, 1, 1.21f, 200, 300},
                      SeamCase{"SheetFramesStacked", Kind::Tiles, Meet::Stacked, 192, 64, 3, 1.21f, 200, 300},
                      SeamCase{"SheetFramesSideBySide", Kind::Tiles, Meet::SideBySide, 192, 64, 3, 0.8067f, 200, 200}),
    [](const ::testing::TestParamInfo<SeamCase>& info) { return std::string(info.param.label); });

// What the pictures above are drawn from: at scales that make a picture a fraction of a
// pixel over a whole number, every texel of an opaque picture, and the padding repeated
// around it, must be opaque, and the frames of a sheet equal in size.
struct RasterCase {
    int refWidth, refHeight, columns, rows;
    float scale;
};

TEST(SeamRaster, OpaquePicturesFillEveryTexelOfTheirPlaceInThePage) {
    const RasterCase cases[] = {{832, 64, 1, 1, 1.21f},   {64, 832, 1, 1, 1.21f},   {192, 64, 3, 1, 1.21f},
                                {128, 64, 1, 1, 0.8067f}, {832, 64, 1, 1, 1.5466f}, {128, 128, 2, 2, 1.37f},
                                {100, 30, 1, 1, 0.333f},  {64, 64, 1, 1, 1.21f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(fmt::format("{}x{} in {}x{} frames at {}", c.refWidth, c.refHeight, c.columns, c.rows, c.scale));
        ContentFolder content;
        content.Sprite("a/flat.svg", rendertest::SolidSvg(kKhakiHex, c.refWidth, c.refHeight));
        if (c.columns * c.rows > 1)
            content.Write("sprites/a/flat.json",
                          fmt::format(R"({{"frames": {{"columns": {}, "rows": {}}}}})", c.columns, c.rows));
        engine::SpriteLibrary lib;
        lib.SetFolder(content.Root() / "sprites");
        ASSERT_TRUE(lib.Build(c.scale));

        int frameW = -1, frameH = -1;
        for (const auto& s : lib.All()) {
            ASSERT_TRUE(s.Drawable()) << s.name;
            if (frameW < 0) frameW = s.width, frameH = s.height;
            EXPECT_EQ(s.width, frameW) << s.name << ": frames of one sheet differ in size";
            EXPECT_EQ(s.height, frameH) << s.name << ": frames of one sheet differ in size";
            // Whole pixels, and no fewer than the picture needs at this scale.
            EXPECT_GE(s.width, static_cast<int>(std::floor(c.refWidth / c.columns * c.scale)));
            EXPECT_GE(s.height, static_cast<int>(std::floor(c.refHeight / c.rows * c.scale)));

            SDL_Surface* page = lib.PageSurfaces()[static_cast<size_t>(s.page)];
            ASSERT_NE(page, nullptr);
            const int pad = engine::SpriteLibrary::kPadding / 2;
            int clear = 0;
            std::string first;
            SDL_LockSurface(page);
            for (int y = s.y - pad; y < s.y + s.height + pad; ++y)
                for (int x = s.x - pad; x < s.x + s.width + pad; ++x) {
                    const Uint32 p =
                        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(page->pixels) + y * page->pitch)[x];
                    if ((p >> 24) == 0xff) continue;
                    if (clear++ == 0)
                        first = fmt::format("({}, {}) of the picture has alpha {}", x - s.x, y - s.y, p >> 24);
                }
            SDL_UnlockSurface(page);
            EXPECT_EQ(clear, 0) << s.name << ": texels not opaque; the first: " << first;
        }
    }
}

// The size is asked of the picture through its root element, which authors write in many
// ways; each must still come out filling its whole pixels, and keep its world size.
TEST(SeamRaster, EveryFormOfTheRootElementFillsItsPixels) {
    const std::string body = R"(<rect x="0" y="0" width="832" height="64" fill="#c9b78a"/></svg>)";
    const struct {
        const char* label;
        std::string svg;
    } forms[] = {
        {"single quotes",
         "<svg xmlns='http://www.w3.org/2000/svg' width='832' height='64' viewBox='0 0 832 64'>" + body},
        {"no view box", R"(<svg xmlns="http://www.w3.org/2000/svg" width="832" height="64">)" + body},
        {"units and spaces",
         "<svg\n  xmlns = \"http://www.w3.org/2000/svg\"\n  width=\"832px\" height = \"64px\"\n"
         "  viewBox=\"0 0 832 64\" >" +
             body},
        {"own aspect rule", R"(<svg xmlns="http://www.w3.org/2000/svg" preserveAspectRatio="xMidYMid meet" )"
                            R"(width="832" height="64" viewBox="0 0 832 64">)" +
                                body},
        {"prolog and comment",
         "<?xml version=\"1.0\"?>\n<!-- floor: <svgish> -->\n"
         R"(<svg xmlns="http://www.w3.org/2000/svg" width="832" height="64" viewBox="0 0 832 64">)" +
             body},
    };
    for (const auto& f : forms) {
        SCOPED_TRACE(f.label);
        ContentFolder content;
        content.Sprite("a/flat.svg", f.svg);
        engine::SpriteLibrary lib;
        lib.SetFolder(content.Root() / "sprites");
        ASSERT_TRUE(lib.Build(1.21f));
        const engine::Sprite& s = lib.Get(lib.Find("flat"));
        ASSERT_TRUE(s.Drawable());
        EXPECT_EQ(s.width, 1007);
        EXPECT_EQ(s.height, 78);
        EXPECT_FLOAT_EQ(s.worldSize.x, 13.f);
        EXPECT_FLOAT_EQ(s.worldSize.y, 1.f);
        SDL_Surface* page = lib.PageSurfaces()[static_cast<size_t>(s.page)];
        SDL_LockSurface(page);
        auto alpha = [&](int x, int y) {
            return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(page->pixels) +
                                                   (s.y + y) * page->pitch)[s.x + x] >>
                   24;
        };
        EXPECT_EQ(alpha(s.width - 1, s.height - 1), 0xffu);
        EXPECT_EQ(alpha(s.width / 2, s.height - 1), 0xffu);
        EXPECT_EQ(alpha(s.width - 1, s.height / 2), 0xffu);
        SDL_UnlockSurface(page);
    }
}

}  // namespace
