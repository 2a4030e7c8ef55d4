// The game's own sprites and sorting layers: they load cleanly, and a battlefield drawn
// with them comes out as expected. The picture is kept in the test folder for a person to
// look at (ironbrick_battlefield.png).
#include <gtest/gtest.h>

#include <string>

#include "engine/Render/RenderTestSupport.h"
#include "engine/Core/Log.h"
#include "engine/Render/TilemapRenderer.h"
#include "engine/Tilemap/Tilemap.h"

namespace {

using engine::Vec2;
using rendertest::Near;
using rendertest::Rgb;
using rendertest::ToString;

const std::filesystem::path kAssets = std::filesystem::path(__FILE__).parent_path() / ".." / ".." / ".." / "assets";

engine::EngineConfig GameConfig(int w, int h) {
    engine::EngineConfig c;
    c.headless = true;
    c.assetsDir = kAssets;
    c.offscreenWidth = w;
    c.offscreenHeight = h;
    return c;
}

TEST(GameArt, EverySpriteLoadsAndTheBattleSetIsThere) {
    engine::LogCapture log;
    engine::Engine eng(GameConfig(1080, 1920));
    ASSERT_NE(eng.renderer().FindSprite("ground"), nullptr);
    for (auto& line : log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    for (const char* name : {"ground", "brick", "metal", "water_0", "water_1", "water_2", "cover", "tank_player_a",
                             "tank_player_b", "tank_player_c", "tank_enemy_a", "tank_enemy_b", "tank_enemy_c",
                             "bullet_player", "bullet_enemy"}) {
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
    std::vector<int> order;
    for (const char* name : {"Background", "Ground", "Shadow", "Blocks", "Items", "Tanks", "Bullets", "Cover",
                             "Effects", "UI"}) {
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
    cam->minViewWidth = 26;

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
            bool column = (x % 4 == 1 || x % 4 == 2) && y >= 4 && y <= 21 && (y < 11 || y > 14);
            if (column) blocks->SetTile({x, y}, "brick");
            if ((x == 0 || x == 25) && y % 6 == 3) blocks->SetTile({x, y}, "metal");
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
    auto* shot2 = world.CreateObject("Bullet");
    shot2->SetPosition({0.5f, 23.5f});
    shot2->SetRotation(180);
    auto* b2 = shot2->AddComponent<engine::SpriteRenderer>();
    b2->sprite = "bullet_enemy";
    b2->sortingLayer = "Bullets";

    engine::LogCapture log;
    eng.Run(3);
    for (auto& line : log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    // Ground and blocks (one atlas, one after the other), tanks, bullets, cover.
    EXPECT_EQ(eng.renderer().Stats().drawCalls, 4);

    auto file = std::filesystem::path(::testing::TempDir()) / "ironbrick_battlefield.png";
    ASSERT_TRUE(eng.renderer().SaveScreenshot(file));
    std::printf("battlefield picture: %s\n", file.c_str());
    rendertest::Surface pic(IMG_Load(file.string().c_str()));
    ASSERT_TRUE(pic);
    auto at = [&](Vec2 w) {
        Vec2 p = cam->WorldToScreenPoint(w);
        return rendertest::PixelAt(pic.get(), static_cast<int>(p.x), static_cast<int>(p.y));
    };
    // Flat areas of each tile (between speckles, bricks' faces, the steel plate).
    EXPECT_TRUE(Near(at({0.35f, 12.35f}), Rgb{0xc9, 0xb7, 0x8a}, 20)) << ToString(at({0.35f, 12.35f}));
    EXPECT_TRUE(Near(at({1.3f, 5.3f}), Rgb{0xb5, 0x52, 0x3b}, 30)) << ToString(at({1.3f, 5.3f}));
    EXPECT_TRUE(Near(at({18.7f, 12.3f}), Rgb{0x8a, 0x96, 0xa3}, 30)) << ToString(at({18.7f, 12.3f}));
    Rgb leaf = at({12.5f, 12.5f});
    EXPECT_GT(leaf.g, leaf.r + 30) << "foliage covers the tank: " << ToString(leaf);
    // Above the battlefield: the camera's navy.
    EXPECT_TRUE(Near(at({13, 27}), Rgb{0x1d, 0x2a, 0x3a}, 4));
}

}  // namespace
