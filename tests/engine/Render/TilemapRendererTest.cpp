/*
 * Checks how tilemaps turn into draws: which tiles appear, in what order and in how few calls,
 * with which sprite, flip and animation frame, and how changes to the map or the camera show in
 * the next frame. SetUp only writes the content; a test calls Start to build the engine, so it can
 * add pictures first and choose an output size. It then fills maps made by AddMap, steps the
 * engine, and reads the statistics, the recorded draws or a saved picture. Without an output size
 * no picture can be saved, but quads and draws are still counted.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/Core/Log.h"
#include "engine/Render/TilemapRenderer.h"
#include "engine/Tilemap/Tilemap.h"

namespace {

using engine::Cell;
using engine::Vec2;
using rendertest::AddCamera;
using rendertest::AddSprite;
using rendertest::ContentFolder;
using rendertest::Near;
using rendertest::Rgb;
using rendertest::ToString;

// The two components of one map object. The world owns them, so these pointers are good only until
// the object or the component is destroyed.
struct Map {
    engine::Tilemap* tiles;
    engine::TilemapRenderer* renderer;
};

// The order goes to the renderer. The tilemap has a sortingOrder of its own, left untouched here,
// and the two are added when drawing.
Map AddMap(engine::Engine& eng, const std::string& name, const std::string& layer = "Default", int order = 0) {
    auto* o = eng.world().CreateObject(name);
    auto* tiles = o->AddComponent<engine::Tilemap>();
    auto* r = o->AddComponent<engine::TilemapRenderer>();
    r->sortingLayer = layer;
    r->sortingOrder = order;
    return {tiles, r};
}

// Holds the content, the engine and the camera. Nothing but content may be used before Start,
// because the engine and camera do not exist until then.
class TilemapRender : public ::testing::Test {
protected:
    void SetUp() override {
        content.Sprite("tiles/ground.svg", rendertest::SolidSvg("#c9b78a"));
        content.Sprite("tiles/brick.svg", rendertest::SolidSvg("#b5523b"));
        content.Sprite("tiles/cover.svg", rendertest::SolidSvg("#2e6b2e"));
        // The counterpart of "brick" for the prefix "alt_". There is deliberately no "alt_ground"
        // beside it.
        content.Sprite("tiles/alt_brick.svg", rendertest::SolidSvg("#ffffff"));
        content.Sprite("tiles/water.svg", rendertest::SolidSvg("#2f7fc1", 192, 64));
        // Cuts the 192 px strip into three frames of 64 px, which become the sprites water_0,
        // water_1 and water_2.
        content.Write("sprites/tiles/water.json", R"({"frames": {"columns": 3}})");
        content.Sprite("tanks/tank.svg", rendertest::SolidSvg("#5b7a2e"));
        // The list runs from back to front: ground first, cover over everything else.
        content.Layers(R"("Ground", "Blocks", "Default", "Tanks", "Cover")");
    }
    void Start(int w = 0, int h = 0) {
        eng = std::make_unique<engine::Engine>(rendertest::Config(content, w, h));
        // SpritesDrawn reads the recorded draws, so recording has to be on before the first step.
        eng->renderer().SetRecordDraws(true);
        // Centred on (13, 13) with half a height of 13, the view spans 0 to 26, exactly a 26 x 26
        // map with its corner at the origin.
        camera = AddCamera(*eng, {13, 13}, 13.f);
        camera->minViewWidth = 26.f;  // the whole battlefield, also on the portrait null output
    }
    // Names the sprites of the last frame in drawing order, one entry for each quad, so a name can
    // occur many times.
    std::vector<std::string> SpritesDrawn() {
        std::vector<std::string> names;
        for (auto& d : eng->renderer().Draws()) names.push_back(eng->renderer().sprites().Get(d.sprite).name);
        return names;
    }

    // The last frame, saved and read back.
    rendertest::Surface Shot() {
        auto file = content.Root() / "frame.png";
        // An empty surface stands for a failed save, and the caller's ASSERT_TRUE(shot) stops the
        // test there.
        if (!eng->renderer().SaveScreenshot(file)) return rendertest::Surface(nullptr);
        return rendertest::Surface(IMG_Load(file.string().c_str()));
    }
    // The colour a world point shows in a picture of the camera.
    Rgb At(const rendertest::Surface& shot, Vec2 world) {
        // Uses the camera as it stands now, so sample a shot before moving the camera again.
        Vec2 p = camera->WorldToScreenPoint(world);
        return rendertest::PixelAt(shot.get(), static_cast<int>(p.x), static_cast<int>(p.y));
    }

    // Declared before the engine and therefore destroyed after it, so the files outlast the
    // engine.
    ContentFolder content;
    std::unique_ptr<engine::Engine> eng;
    engine::Camera* camera = nullptr;
};

TEST_F(TilemapRender, DrawsEveryTileThatHasASprite) {
    Start();
    auto map = AddMap(*eng, "Ground", "Ground");
    for (int y = 0; y < 26; ++y)
        for (int x = 0; x < 26; ++x) map.tiles->SetTile({x, y}, "ground");
    // The third number of a cell is its z. This brick shares x and y with a ground tile and must
    // be drawn after it.
    map.tiles->SetTile({3, 4, 1}, "brick");
    // Two tiles share a name that has no sprite, and several frames are run. The error is still
    // expected just once, so it is reported per name and not per tile or frame.
    map.tiles->SetTile({5, 5, 1}, "no_such_tile");
    map.tiles->SetTile({6, 5, 1}, "no_such_tile");
    engine::LogCapture log;
    eng->Run(3);
    // 676 ground tiles and one brick make 677 quads; the two tiles without a sprite add none.
    EXPECT_EQ(eng->renderer().Stats().quads, 26 * 26 + 1);
    EXPECT_EQ(eng->renderer().Stats().drawCalls, 1);
    // Lower z first, then row by row.
    EXPECT_EQ(SpritesDrawn().back(), "brick");
    int errors = 0;
    for (auto& l : log.Lines())
        if (l.level == engine::LogLevel::Error && l.text.find("tile 'no_such_tile'") != std::string::npos) ++errors;
    EXPECT_EQ(errors, 1) << rendertest::AllLines(log);
}

// A way to keep a map from being drawn. The action is a plain function pointer, so the lambdas
// given to it cannot capture anything.
struct ShownCase {
    const char* label;
    void (*hide)(Map&);
};

class TilemapShown : public TilemapRender, public ::testing::WithParamInterface<ShownCase> {};

TEST_P(TilemapShown, HiddenMapsDrawNothing) {
    Start();
    auto map = AddMap(*eng, "Map");
    map.tiles->SetTile({1, 1}, "brick");
    // Applied before the first step, so the map must be left out from its very first frame.
    GetParam().hide(map);
    eng->Step(1.f / 60);
    EXPECT_EQ(eng->renderer().Stats().quads, 0);
}

// Each case breaks a different link: the tilemap's visibility or enabled state, the renderer's own
// flag, the object, the tilemap component or the tile itself. The case that destroys the tilemap
// reaches the world through Engine::Get() because its lambda cannot capture the engine, and
// m.tiles must not be used after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, TilemapShown,
    ::testing::Values(ShownCase{"tilemap_hidden", [](Map& m) { m.tiles->SetVisible(false); }},
                      ShownCase{"tilemap_disabled", [](Map& m) { m.tiles->SetEnabled(false); }},
                      ShownCase{"renderer_hidden", [](Map& m) { m.renderer->visible = false; }},
                      ShownCase{"object_inactive", [](Map& m) { m.tiles->gameObject()->SetActive(false); }},
                      ShownCase{"no_tilemap", [](Map& m) { engine::Engine::Get().world().Destroy(m.tiles); }},
                      ShownCase{"tile_cleared",
                                [](Map& m) {
                                    // This is the map's only tile, so what remains is an empty map
                                    // that is still shown.
                                    m.tiles->ClearTile({1, 1});
                                }}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(TilemapRender, ABattleFrameIsAFewDrawCalls) {
    Start();
    auto ground = AddMap(*eng, "Ground", "Ground");
    auto blocks = AddMap(*eng, "Blocks", "Blocks");
    auto cover = AddMap(*eng, "Cover", "Cover");
    for (int y = 0; y < 26; ++y)
        for (int x = 0; x < 26; ++x) {
            ground.tiles->SetTile({x, y}, "ground");
            // Fills two cells in every five of a row and mixes two sprites among them: (0, 0)
            // gives 0 and holds water, (1, 1) gives 10 % 5 = 0 and holds brick, (1, 0) gives 2 and
            // stays empty. Mixing sprites of one atlas must not split the draw call.
            if ((x * 7 + y * 3) % 5 < 2) blocks.tiles->SetTile({x, y}, (x + y) % 3 ? "brick" : "water");
            if ((x * 5 + y) % 11 == 0) cover.tiles->SetTile({x, y}, "cover");
        }
    // The division is on whole numbers, so the first 25 tanks stand at y = 3.5 and the other 25 at
    // y = 13.5, with x from 0.5 to 24.5. All are in view.
    for (int i = 0; i < 50; ++i) AddSprite(*eng, "Tank", "tank", {0.5f + i % 25, 3.5f + i / 25 * 10}, "Tanks");
    eng->Step(1.f / 60);
    // Ground and blocks share the tiles' atlas and follow each other: one call; then the
    // tanks (their own atlas) and the cover.
    EXPECT_EQ(eng->renderer().Stats().drawCalls, 3);
    // Everything lies inside the camera's view, so each tile and tank counts and nothing is
    // culled.
    EXPECT_EQ(eng->renderer().Stats().quads,
              static_cast<int>(ground.tiles->TileCount() + blocks.tiles->TileCount() + cover.tiles->TileCount() + 50));
}

TEST_F(TilemapRender, OrderInLayerAddsTheTilemapsOwnOrder) {
    Start();
    auto high = AddMap(*eng, "High", "Default", 0);
    // Renderer 0 plus tilemap 5 makes 5, above the sprite's 3 and the other map's 2. If the
    // tilemap's own order were ignored, this brick would be drawn first instead of last.
    high.tiles->sortingOrder = 5;
    high.tiles->SetTile({0, 0}, "brick");
    auto low = AddMap(*eng, "Low", "Default", 2);
    low.tiles->SetTile({0, 0}, "ground");
    AddSprite(*eng, "Between", "tank", {0.5f, 0.5f}, "Default", 3);
    eng->Step(1.f / 60);
    EXPECT_EQ(SpritesDrawn(), (std::vector<std::string>{"ground", "tank", "brick"}));
}

TEST_F(TilemapRender, TilesMapToSpritesByPrefixOrByChoice) {
    Start();
    auto map = AddMap(*eng, "Map");
    map.tiles->SetTile({0, 0}, "brick");
    map.tiles->SetTile({1, 0}, "ground");
    // A sprite chosen for a tile name wins over the sprite of the same name, so the ground tile
    // draws "cover".
    map.renderer->SetTileSprite("ground", "cover");
    eng->Step(1.f / 60);
    EXPECT_EQ(SpritesDrawn(), (std::vector<std::string>{"brick", "cover"}));
    // The prefix goes in front of the tile's name to find its sprite: "brick" now looks for
    // "alt_brick".
    map.renderer->spritePrefix = "alt_";
    map.renderer->SetTileSprite("ground", "");
    eng->Step(1.f / 60);
    // "alt_ground" does not exist: only the brick draws.
    EXPECT_EQ(SpritesDrawn(), (std::vector<std::string>{"alt_brick"}));
}

TEST_F(TilemapRender, TilesWithFramesAnimate) {
    Start();
    auto map = AddMap(*eng, "Water");
    map.tiles->SetTile({0, 0}, "water");
    map.renderer->frameRate = 10.f;
    std::vector<std::string> seen;
    // Thirty steps of 1/30 s make one second, and at ten frames a second the picture changes about
    // every third step.
    for (int i = 0; i < 30; ++i) {
        eng->Step(1.f / 30);
        ASSERT_EQ(SpritesDrawn().size(), 1u);
        // Only changes are kept, so a frame shown for three steps in a row is listed once.
        if (seen.empty() || seen.back() != SpritesDrawn()[0]) seen.push_back(SpritesDrawn()[0]);
    }
    // One second at ten frames a second through three frames: they come round in order.
    ASSERT_GE(seen.size(), 9u);
    // The starting frame is left open: its number is read from the last character of the first
    // name and counted on from there. If the first is water_1, entry 4 must be water_2, since (4 +
    // 1) % 3 = 2.
    for (size_t i = 0; i < seen.size(); ++i)
        EXPECT_EQ(seen[i], "water_" + std::to_string((i + seen[0].back() - '0') % 3));
}

// A combination of flip bits and the colour it must bring to the upper-left quarter.
struct FlipCase {
    const char* label;
    uint8_t flip;
    Rgb topLeft;
};

class TileFlips : public TilemapRender, public ::testing::WithParamInterface<FlipCase> {};

TEST_P(TileFlips, FollowTiledsMeaning) {
    content.Sprite(
        "tiles/quarters.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">)"
        R"(<rect x="0" y="0" width="32" height="32" fill="#ff0000"/><rect x="32" y="0" width="32" height="32" fill="#ffff00"/>)"
        R"(<rect x="0" y="32" width="32" height="32" fill="#00ff00"/><rect x="32" y="32" width="32" height="32" fill="#ffffff"/></svg>)");
    // Started after the extra picture is written, so the engine finds it in the folder.
    Start(100, 100);
    camera->gameObject()->SetPosition({1, 1});
    camera->orthographicSize = 1.f;  // the cell (0, 0) of size 2 fills the picture
    // Start asks for at least 26 units of width, which would zoom far out from this one cell.
    camera->minViewWidth = 0.f;
    auto map = AddMap(*eng, "Map");
    map.tiles->cellSize = {2, 2};
    // The picture is one unit wide at 64 px a unit, so it has to be stretched to fill the cell of
    // 2 x 2.
    map.renderer->fitToCell = true;
    map.tiles->SetTile({0, 0}, "quarters", GetParam().flip);
    eng->Step(1.f / 60);
    auto file = content.Root() / "tile.png";
    ASSERT_TRUE(eng->renderer().SaveScreenshot(file));
    rendertest::Surface shot(IMG_Load(file.string().c_str()));
    ASSERT_TRUE(shot);
    // The cell covers all 100 x 100 pixels, so (25, 25) is the middle of its upper-left quarter.
    Rgb tl = rendertest::PixelAt(shot.get(), 25, 25);
    EXPECT_TRUE(Near(tl, GetParam().topLeft)) << ToString(tl);
}

// The diagonal flip mirrors about the line from upper left to lower right, so alone it keeps red
// in place and swaps yellow with green. It is applied before the others: a horizontal flip then
// brings green, now at the upper right, to the upper left, and a vertical one brings up yellow
// from the lower left.
INSTANTIATE_TEST_SUITE_P(
    Cases, TileFlips,
    ::testing::Values(
        FlipCase{"none", engine::TileFlipNone, {255, 0, 0}},
        FlipCase{"horizontal", engine::TileFlipHorizontal, {255, 255, 0}},
        FlipCase{"vertical", engine::TileFlipVertical, {0, 255, 0}},
        FlipCase{"diagonal", engine::TileFlipDiagonal, {255, 0, 0}},
        // Tiled's quarter turn clockwise: the lower-left comes up to the top-left.
        FlipCase{"turn_clockwise", engine::TileFlipDiagonal | engine::TileFlipHorizontal, {0, 255, 0}},
        FlipCase{"turn_counter_clockwise", engine::TileFlipDiagonal | engine::TileFlipVertical, {255, 255, 0}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(TilemapRender, TheMapMovesWithItsObjectAndTilesSitOnTheirCells) {
    Start(260, 260);  // 10 px per unit, the map's 26 x 26 units fill the picture
    camera->backgroundColor = {0, 0, 0, 1};
    auto map = AddMap(*eng, "Map");
    map.tiles->SetTile({2, 3}, "brick");
    eng->Step(1.f / 60);
    auto file = content.Root() / "map.png";
    ASSERT_TRUE(eng->renderer().SaveScreenshot(file));
    rendertest::Surface shot(IMG_Load(file.string().c_str()));
    ASSERT_TRUE(shot);
    // The shot is captured by reference, so after the reset further down the same lambda reads the
    // new picture.
    auto at = [&](Vec2 w) {
        Vec2 p = camera->WorldToScreenPoint(w);
        return rendertest::PixelAt(shot.get(), static_cast<int>(p.x), static_cast<int>(p.y));
    };
    EXPECT_TRUE(Near(at({2.5f, 3.5f}), Rgb{0xb5, 0x52, 0x3b})) << ToString(at({2.5f, 3.5f}));
    // The cell to the left is empty, which shows that the brick does not spill over its cell.
    EXPECT_TRUE(Near(at({1.5f, 3.5f}), Rgb{0, 0, 0}));

    // Moving the object by 10 units carries the centre of cell (2, 3) from x = 2.5 to 12.5, and
    // its old place must turn black.
    map.tiles->gameObject()->SetPosition({10, 0});
    eng->Step(1.f / 60);
    ASSERT_TRUE(eng->renderer().SaveScreenshot(file));
    shot.reset(IMG_Load(file.string().c_str()));
    ASSERT_TRUE(shot);
    EXPECT_TRUE(Near(at({12.5f, 3.5f}), Rgb{0xb5, 0x52, 0x3b})) << ToString(at({12.5f, 3.5f}));
    EXPECT_TRUE(Near(at({2.5f, 3.5f}), Rgb{0, 0, 0}));
}

TEST_F(TilemapRender, ABrickShotAwayIsNoLongerDrawnAndAStillMapIsNotMadeAgain) {
    Start(260, 260);
    camera->backgroundColor = {0, 0, 0, 1};
    auto map = AddMap(*eng, "Map");
    for (int x = 0; x < 4; ++x) map.tiles->SetTile({x, 3}, "brick");
    eng->Step(1.f / 60);
    ASSERT_EQ(eng->renderer().Stats().quads, 4);
    // The revision tells whether the tiles have changed. It must stay the same over a step that
    // only draws and differ after ClearTile.
    const uint64_t revision = map.tiles->Revision();
    eng->Step(1.f / 60);
    EXPECT_EQ(eng->renderer().Stats().quads, 4);
    EXPECT_EQ(map.tiles->Revision(), revision) << "drawing changes nothing";

    // The brick at (1, 3) is destroyed: the next frame draws the three left, and the picture
    // shows the ground where it stood.
    map.tiles->ClearTile({1, 3});
    EXPECT_NE(map.tiles->Revision(), revision);
    eng->Step(1.f / 60);
    EXPECT_EQ(eng->renderer().Stats().quads, 3);
    rendertest::Surface shot = Shot();
    ASSERT_TRUE(shot);
    EXPECT_TRUE(Near(At(shot, {1.5f, 3.5f}), Rgb{0, 0, 0})) << ToString(At(shot, {1.5f, 3.5f}));
    // The neighbours on both sides must remain, so only the cleared cell has gone.
    EXPECT_TRUE(Near(At(shot, {0.5f, 3.5f}), Rgb{0xb5, 0x52, 0x3b}));
    EXPECT_TRUE(Near(At(shot, {2.5f, 3.5f}), Rgb{0xb5, 0x52, 0x3b}));

    // Another sprite for a tile name, and a tile put back, show at once too.
    map.renderer->SetTileSprite("brick", "alt_brick");
    map.tiles->SetTile({1, 3}, "brick");
    eng->Step(1.f / 60);
    EXPECT_EQ(eng->renderer().Stats().quads, 4);
    // Three of the four bricks were not set again, so the new sprite choice has to reach tiles
    // that were already there.
    for (const std::string& name : SpritesDrawn()) EXPECT_EQ(name, "alt_brick");
}

TEST_F(TilemapRender, ACameraThatMovesShiftsTheKeptTilesWithIt) {
    Start(260, 260);
    camera->backgroundColor = {0, 0, 0, 1};
    auto map = AddMap(*eng, "Map");
    map.tiles->SetTile({2, 3}, "brick");
    // Drawn once with the camera in its first place, so the later frames have to shift tiles that
    // were already prepared.
    eng->Step(1.f / 60);
    // A shake: the camera one unit (10 px) to the right puts the brick 10 px further left.
    camera->gameObject()->SetPosition({14, 13});
    eng->Step(1.f / 60);
    rendertest::Surface shot = Shot();
    ASSERT_TRUE(shot);
    // At follows the moved camera: with the view now starting at x = 1, the brick's centre is at
    // pixel 15 instead of 25. World x = 3.5 now falls on pixel 25, where the brick used to be, and
    // must be black.
    EXPECT_TRUE(Near(At(shot, {2.5f, 3.5f}), Rgb{0xb5, 0x52, 0x3b})) << ToString(At(shot, {2.5f, 3.5f}));
    EXPECT_TRUE(Near(At(shot, {3.5f, 3.5f}), Rgb{0, 0, 0}));
    // Far enough that the map leaves the picture: the tiles outside are culled.
    camera->gameObject()->SetPosition({40, 13});
    // The view now spans x from 27 to 53 while the brick ends at 3, so its tile counts as culled
    // and not as a quad.
    eng->Step(1.f / 60);
    EXPECT_EQ(eng->renderer().Stats().quads, 0);
    EXPECT_EQ(eng->renderer().Stats().culled, 1);
}

}  // namespace
