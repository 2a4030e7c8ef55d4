// The game's own sprites and sorting layers: they load cleanly, and a battlefield drawn
// with them comes out as expected. The picture is kept in the test folder for a person to
// look at (ironbrick_battlefield.png).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <utility>

#include "engine/Render/RenderTestSupport.h"
#include "engine/Core/Log.h"
#include "engine/Render/TilemapRenderer.h"
#include "engine/Tilemap/Tilemap.h"

namespace {

using engine::Vec2;
using rendertest::Near;
using rendertest::Rgb;
using rendertest::ToString;

// Climbs three levels from this source file's folder to the root and then into assets, so moving
// the test to another depth breaks the path.
const std::filesystem::path kAssets = std::filesystem::path(__FILE__).parent_path() / ".." / ".." / ".." / "assets";

// The size is that of the off-screen picture in pixels. It can be tiny, such as 10 x 10, where a
// test reads only settings and looks at no pixels.
engine::EngineConfig GameConfig(int w, int h) {
    engine::EngineConfig c;
    c.headless = true;
    c.assetsDir = kAssets;
    c.offscreenWidth = w;
    c.offscreenHeight = h;
    return c;
}

TEST(GameArt, EverySpriteLoadsAndTheBattleSetIsThere) {
    // Declared before the engine so that errors logged while the engine starts are caught as well;
    // the lookup of "ground" also comes before the log is read, so whatever it reports counts too.
    engine::LogCapture log;
    engine::Engine eng(GameConfig(1080, 1920));
    ASSERT_NE(eng.renderer().FindSprite("ground"), nullptr);
    for (auto& line : log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    for (const char* name :
         {"ground", "brick", "metal", "water_0", "water_1", "water_2", "cover", "tank_player_a", "tank_player_b",
          "tank_player_c", "tank_enemy_a", "tank_enemy_b", "tank_enemy_c", "bullet_player", "bullet_enemy"}) {
        const engine::Sprite* s = eng.renderer().FindSprite(name);
        ASSERT_NE(s, nullptr) << name;
        EXPECT_TRUE(s->Drawable()) << name;
    }
    // A cell is one unit; a tank a bit under one unit across.
    EXPECT_EQ(eng.renderer().FindSprite("brick")->worldSize, (Vec2{1, 1}));
    EXPECT_LE(eng.renderer().FindSprite("tank_player_a")->worldSize.x, 1.f);
    EXPECT_LT(eng.renderer().FindSprite("bullet_player")->worldSize.x, 0.5f);
}

TEST(GameArt, SortingLayersPutCoverAboveTanksAndTanksAboveTheGround) {
    engine::Engine eng(GameConfig(10, 10));
    const auto& layers = eng.renderer().sortingLayers();
    // Names are listed from back to front, and their indices must rise in that order. The check
    // for a negative index is needed besides the sort: a -1 for the first name would still pass as
    // sorted.
    std::vector<int> order;
    for (const char* name :
         {"Background", "Ground", "Shadow", "Blocks", "Items", "Tanks", "Bullets", "Cover", "Effects", "UI"}) {
        order.push_back(layers.IndexOf(name));
        EXPECT_GE(order.back(), 0) << name;
    }
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
}

TEST(GameArt, ABattlefieldLooksRight) {
    engine::Engine eng(GameConfig(540, 960));
    eng.renderer().SetRecordDraws(true);
    auto& world = eng.world();
    auto* camObject = world.CreateObject("Camera");
    camObject->SetPosition({13, 13});
    auto* cam = camObject->AddComponent<engine::Camera>();
    // With a view 26 units wide on 540 x 960 pixels, a cell is about 20.8 pixels and the view
    // about 46 units high. Centred on (13, 13), it shows the 26 x 26 map in full width with empty
    // space above and below, which the background check at y = 27 relies on.
    cam->minViewWidth = 26;

    // Makes one object per map, each with its own renderer and sorting layer, and hands back the
    // Tilemap to be filled below.
    auto map = [&](const char* name, const char* layer) {
        auto* o = world.CreateObject(name);
        auto* t = o->AddComponent<engine::Tilemap>();
        o->AddComponent<engine::TilemapRenderer>()->sortingLayer = layer;
        return t;
    };
    auto* ground = map("Ground", "Ground");
    auto* blocks = map("Blocks", "Blocks");
    auto* cover = map("Cover", "Cover");
    for (int y = 0; y < 26; ++y)
        for (int x = 0; x < 26; ++x) {
            ground->SetTile({x, y}, "ground");
            // Brick columns are two cells wide in each group of four (x = 1, 2, 5, 6 and so on),
            // in rows 4 to 10 and 15 to 21. Rows 11 to 14 stay open for the strip of water, metal
            // and cover.
            bool column = (x % 4 == 1 || x % 4 == 2) && y >= 4 && y <= 21 && (y < 11 || y > 14);
            if (column) blocks->SetTile({x, y}, "brick");
            // Has to come after the bricks: at x = 25, where 25 % 4 = 1, rows 9, 15 and 21 belong
            // to a brick column as well, and the later call makes those cells metal.
            if ((x == 0 || x == 25) && y % 6 == 3) blocks->SetTile({x, y}, "metal");
            // These two rows lie in the gap between the brick columns, so the three patches share
            // no cell with a brick. The pixel checks at (18.7, 12.3) and (12.5, 12.5) fall into
            // the metal and the cover.
            if (y == 12 || y == 13) {
                if (x >= 4 && x <= 7) blocks->SetTile({x, y}, "water");
                if (x >= 18 && x <= 21) blocks->SetTile({x, y}, "metal");
                if (x >= 11 && x <= 14) cover->SetTile({x, y}, "cover");
            }
        }
    auto tank = [&](const char* sprite, Vec2 at, bool flip) {
        auto* o = world.CreateObject("Tank");
        o->SetPosition(at);
        auto* r = o->AddComponent<engine::SpriteRenderer>();
        r->sprite = sprite;
        r->sortingLayer = "Tanks";
        r->flipX = flip;
        return r;
    };
    tank("tank_player_a", {9.5f, 0.5f}, false);
    tank("tank_player_b", {12.4f, 12.5f}, false);  // half under the foliage
    tank("tank_enemy_c", {0.5f, 25.5f}, false);
    tank("tank_enemy_b", {13.5f, 25.5f}, true);
    tank("tank_enemy_c", {25.5f, 25.5f}, false);
    auto* shot = world.CreateObject("Bullet");
    shot->SetPosition({9.5f, 2.f});
    auto* b = shot->AddComponent<engine::SpriteRenderer>();
    b->sprite = "bullet_player";
    b->sortingLayer = "Bullets";
    // This bullet sits two units below the enemy tank at (0.5, 25.5) and is turned by half a
    // circle, so the scene holds a rotated sprite next to the upright ones.
    auto* shot2 = world.CreateObject("Bullet");
    shot2->SetPosition({0.5f, 23.5f});
    shot2->SetRotation(180);
    auto* b2 = shot2->AddComponent<engine::SpriteRenderer>();
    b2->sprite = "bullet_enemy";
    b2->sortingLayer = "Bullets";

    // Started after the scene is set up, so only messages from running the frames are judged here.
    engine::LogCapture log;
    eng.Run(3);
    for (auto& line : log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    // Ground, blocks, tanks, bullets and cover all come from the battle's one page: one call.
    EXPECT_EQ(eng.renderer().Stats().drawCalls, 1);

    auto file = std::filesystem::path(::testing::TempDir()) / "ironbrick_battlefield.png";
    ASSERT_TRUE(eng.renderer().SaveScreenshot(file));
    std::printf("battlefield picture: %s\n", file.c_str());
    // The pixels are read back from the saved file, so the colour checks cover writing the picture
    // as well as drawing it.
    rendertest::Surface pic(IMG_Load(file.string().c_str()));
    ASSERT_TRUE(pic);
    // Maps a world point to a pixel through the same camera that drew the scene and drops the
    // fraction, so the points below can be given in cells.
    auto at = [&](Vec2 w) {
        Vec2 p = cam->WorldToScreenPoint(w);
        return rendertest::PixelAt(pic.get(), static_cast<int>(p.x), static_cast<int>(p.y));
    };
    // Flat areas of each tile (between speckles, bricks' faces, the steel plate).
    EXPECT_TRUE(Near(at({0.35f, 12.35f}), Rgb{0xc9, 0xb7, 0x8a}, 20)) << ToString(at({0.35f, 12.35f}));
    // Cell (1, 5) is brick, since 1 % 4 = 1 and row 5 lies in the lower block of rows.
    EXPECT_TRUE(Near(at({1.3f, 5.3f}), Rgb{0xb5, 0x52, 0x3b}, 30)) << ToString(at({1.3f, 5.3f}));
    EXPECT_TRUE(Near(at({18.7f, 12.3f}), Rgb{0x8a, 0x96, 0xa3}, 30)) << ToString(at({18.7f, 12.3f}));
    // The point is a tenth of a unit from the centre of the tank at (12.4, 12.5) and inside the
    // cover cells 11 to 14. Green well above red means the foliage was drawn last.
    Rgb leaf = at({12.5f, 12.5f});
    EXPECT_GT(leaf.g, leaf.r + 30) << "foliage covers the tank: " << ToString(leaf);
    // Above the battlefield: the camera's navy.
    EXPECT_TRUE(Near(at({13, 27}), Rgb{0x1d, 0x2a, 0x3a}, 4));
}

// Laid out from the files' headers alone (the null renderer), every shipped sprite takes the
// very place and size it takes when the pictures are rasterised.
TEST(GameArt, LayingOutFromHeadersMatchesRasterising) {
    for (float scale : {1.f, 0.5625f, 1.7f}) {
        engine::SpriteLibrary drawn, counted;
        drawn.SetFolder(kAssets / "sprites");
        counted.SetFolder(kAssets / "sprites");
        // Guards against a wrong folder: with no sprites the loop below would compare nothing and
        // pass.
        ASSERT_GT(drawn.Count(), 100u);
        ASSERT_TRUE(drawn.Build(scale, 2048, true));
        ASSERT_TRUE(counted.Build(scale, 2048, false));
        EXPECT_TRUE(counted.PageSurfaces().empty());
        ASSERT_EQ(drawn.Pages().size(), counted.Pages().size()) << scale;
        // Sprites are paired by index, so both libraries must also list the folder in the same
        // order.
        for (size_t i = 0; i < drawn.Count(); ++i) {
            const engine::Sprite &a = drawn.All()[i], &b = counted.All()[i];
            EXPECT_EQ(std::tie(a.page, a.x, a.y, a.width, a.height), std::tie(b.page, b.x, b.y, b.width, b.height))
                << a.name << " at scale " << scale;
            EXPECT_EQ(a.worldSize, b.worldSize) << a.name;
        }
    }
}

// The shipped art grouped by use: at a phone's scale (a 1080 x 1920 screen draws the art at
// 1.21 times its size) a battle's world and its HUD each fit one page, so a battle frame
// draws its pictures from two textures.
TEST(GameArt, ABattleDrawsFromOnePageForTheWorldAndOneForTheHud) {
    for (float scale : {1.f, 1.21f}) {
        engine::SpriteLibrary lib;
        lib.SetFolder(kAssets / "sprites");
        // Only the page numbers matter here, so the pages are laid out without rasterising any
        // picture.
        ASSERT_TRUE(lib.Build(scale, 2048, false));
        for (const char* atlas : {"battle", "overlay"}) {
            std::set<int> pages;
            for (const auto& s : lib.All())
                if (s.atlas == atlas) pages.insert(s.page);
            // Exactly one page: two would mean the group spilled over, and none would mean no
            // sprite carries that atlas name.
            EXPECT_EQ(pages.size(), 1u) << atlas << " at scale " << scale;
        }
        // Spot checks of the grouping itself; a sprite put in the wrong atlas could otherwise
        // leave the page counts above unchanged.
        for (const char* sprite : {"brick", "tank_enemy1_hull_a", "bullet_player_1", "explosion_0", "item_star",
                                   "headquarters"})
            EXPECT_EQ(lib.Get(lib.Find(sprite)).atlas, "battle") << sprite;
        for (const char* sprite : {"hud_fire", "hud_pause", "ui_door_plate", "hub_guide", "icon_tank_enemy1"})
            EXPECT_EQ(lib.Get(lib.Find(sprite)).atlas, "overlay") << sprite;
    }
}

// Width and height decide when both are given as plain numbers or in px, even beside a viewBox:
// 64px by 128px wins over "0 0 8 16". Without them the last two numbers of the viewBox count,
// separated by spaces or commas. Anything else is reported as a failure.
TEST(GameArt, SvgSizeComesFromTheRootElement) {
    struct Case {
        const char* svg;
        bool ok;
        int width, height;
    };
    const Case cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="32"><rect/></svg>)", true, 64, 32},
        {R"(<?xml version="1.0"?><svg width='64px' height='128px' viewBox="0 0 8 16"/>)", true, 64, 128},
        {R"(<svg viewBox="0 0 48 24"><rect/></svg>)", true, 48, 24},
        {R"(<svg viewBox="0,0,48,24"/>)", true, 48, 24},
        {R"(<svg width="10mm" height="10mm"/>)", false, 0, 0},  // other units: the reader converts them
        {R"(<svg width="64"/>)", false, 0, 0},
        {R"(<svg><rect/></svg>)", false, 0, 0},
        {R"(<svgx width="1" height="1"/>)", false, 0, 0},
        {"not a picture", false, 0, 0},
    };
    for (const Case& c : cases) {
        int w = 0, h = 0;
        EXPECT_EQ(engine::SvgNaturalSize(c.svg, w, h), c.ok) << c.svg;
        // The size is compared only on success; what a failed call leaves in w and h is not part
        // of the expectation.
        if (c.ok) {
            EXPECT_EQ(std::make_pair(w, h), std::make_pair(c.width, c.height)) << c.svg;
        }
    }
}

}  // namespace
