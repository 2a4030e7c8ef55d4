// Draw order, batching and the errors of the render front end, checked on the null backend:
// it walks, sorts and batches exactly like a drawing backend.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/Core/Log.h"
#include "engine/Scene/Template.h"

namespace {

using engine::Vec2;
using rendertest::AddCamera;
using rendertest::AddSprite;
using rendertest::ContentFolder;

// Two atlases ("a" and "b") of two sprites each, and three sorting layers.
class DrawOrder : public ::testing::Test {
protected:
    // The files must be written before the engine is built from their folder, and recording must
    // be on before the first Step, or Draws() would have nothing to compare.
    void SetUp() override {
        content.Sprite("a/red.svg", rendertest::SolidSvg("#ff0000"));
        content.Sprite("a/green.svg", rendertest::SolidSvg("#00ff00"));
        content.Sprite("b/blue.svg", rendertest::SolidSvg("#0000ff"));
        content.Sprite("b/white.svg", rendertest::SolidSvg("#ffffff"));
        content.Layers(R"("Back", "Default", "Front")");
        eng = std::make_unique<engine::Engine>(rendertest::Config(content));
        eng->renderer().SetRecordDraws(true);
        AddCamera(*eng);
    }
    // Reads each name through the recorded renderer pointer, so the objects must still be alive.
    // After Run(3) the tests expect each name once, so the record stands for the last frame and
    // not for all three.
    std::vector<std::string> DrawnNames() {
        std::vector<std::string> names;
        for (auto& d : eng->renderer().Draws()) names.push_back(d.renderer->gameObject()->name());
        return names;
    }

    // Declared before the engine because members are destroyed in reverse order: the engine goes
    // first and the folder object outlives it.
    ContentFolder content;
    std::unique_ptr<engine::Engine> eng;
};

// One sprite to create. The entries are made in list order, which is also the order of siblings in
// the hierarchy and so settles ties.
struct SpriteSpec {
    std::string name;
    std::string sprite;
    std::string layer;
    int order;
    int parent;  // index of an earlier entry, or -1 for a root
};

// The expected names run from the first drawn to the last, so the last one ends up on top.
struct OrderCase {
    const char* label;
    std::vector<SpriteSpec> sprites;
    std::vector<std::string> expected;
};

// Takes the parameter through WithParamInterface rather than TestWithParam, because DrawOrder
// already brings in the ::testing::Test base and a second one would be ambiguous.
class DrawOrderCases : public DrawOrder, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(DrawOrderCases, SortsByLayerThenOrderThenHierarchy) {
    // Kept parallel to the list of specs, so that a parent index finds its renderer. An index that
    // points at a later entry would read past the end.
    std::vector<engine::SpriteRenderer*> made;
    for (auto& s : GetParam().sprites) {
        engine::GameObject* parent = s.parent >= 0 ? made[static_cast<size_t>(s.parent)]->gameObject() : nullptr;
        made.push_back(AddSprite(*eng, s.name, s.sprite, {}, s.layer, s.order, parent));
    }
    eng->Step(1.f / 60);
    EXPECT_EQ(DrawnNames(), GetParam().expected);
}

// In layer_beats_order, A has the order -5 but still comes last because Front is the last layer,
// while B with 100 comes first in Back. In children_sort_by_their_own_layer, C is a child of B,
// yet its own layer Back puts it ahead of its parent.
INSTANTIATE_TEST_SUITE_P(
    Cases, DrawOrderCases,
    ::testing::Values(
        OrderCase{"layer_beats_order",
                  {{"A", "red", "Front", -5, -1}, {"B", "red", "Back", 100, -1}, {"C", "red", "Default", 0, -1}},
                  {"B", "C", "A"}},
        OrderCase{"order_within_layer",
                  {{"A", "red", "Default", 3, -1}, {"B", "blue", "Default", -1, -1}, {"C", "red", "Default", 0, -1}},
                  {"B", "C", "A"}},
        // Depth first: a child comes right after its parent, before the parent's next sibling.
        OrderCase{"ties_in_hierarchy_order",
                  {{"A", "red", "Default", 0, -1},
                   {"B", "blue", "Default", 0, -1},
                   {"C", "green", "Default", 0, 0},
                   {"D", "white", "Default", 0, 2}},
                  {"A", "C", "D", "B"}},
        OrderCase{"children_sort_by_their_own_layer",
                  {{"A", "red", "Back", 0, -1}, {"B", "blue", "Front", 0, -1}, {"C", "red", "Back", 0, 1}},
                  {"A", "C", "B"}},
        OrderCase{"extreme_orders_still_sort",
                  {{"A", "red", "Default", 1000000, -1},
                   {"B", "red", "Default", -1000000, -1},
                   {"C", "red", "Default", 0, -1}},
                  {"B", "C", "A"}}),
    [](const auto& info) { return std::string(info.param.label); });

// The sprites are created in the order Front, Lost, Back, so the expected result can't come from
// creation order. Lost has to land between the two others, where the Default layer sits.
TEST_F(DrawOrder, AnUnknownLayerIsLoggedOnceAndDrawsInDefault) {
    engine::LogCapture log;
    AddSprite(*eng, "Front", "red", {}, "Front");
    AddSprite(*eng, "Lost", "red", {}, "Nowhere");
    AddSprite(*eng, "Back", "red", {}, "Back");
    // Three frames rather than one: an error raised again on each frame would be counted three
    // times below.
    eng->Run(3);
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"Back", "Lost", "Front"}));
    int errors = 0;
    for (auto& l : log.Lines())
        if (l.level == engine::LogLevel::Error && l.text.find("'Nowhere'") != std::string::npos) ++errors;
    EXPECT_EQ(errors, 1);
    // The message must name the object as well as the layer, so that the author of the content can
    // find it.
    EXPECT_TRUE(rendertest::Logged(log, engine::LogLevel::Error, "SpriteRenderer on 'Lost'"));
}

// One sprite of a batching case. The position matters for culling; the atlas follows from the
// sprite name, with red and green in "a", blue and white in "b".
struct BatchSpec {
    std::string sprite;
    std::string layer;
    int order;
    Vec2 position;
};

// Quads counts only what is drawn, so quads and culled add up to the number of sprites. The
// off-screen case has three sprites: 2 quads and 1 culled.
struct BatchCase {
    const char* label;
    std::vector<BatchSpec> sprites;
    int drawCalls;
    int quads;
    int culled;
};

class Batching : public DrawOrder, public ::testing::WithParamInterface<BatchCase> {};

// Checks the totals first, then walks the recorded draws to see that each new call was forced by a
// change of page.
TEST_P(Batching, OneCallPerRunOfOneAtlasPage) {
    int i = 0;
    for (auto& s : GetParam().sprites)
        AddSprite(*eng, "S" + std::to_string(i++), s.sprite, s.position, s.layer, s.order);
    eng->Step(1.f / 60);
    const auto& stats = eng->renderer().Stats();
    EXPECT_EQ(stats.drawCalls, GetParam().drawCalls);
    EXPECT_EQ(stats.quads, GetParam().quads);
    EXPECT_EQ(stats.culled, GetParam().culled);
    // Every draw call switches atlas page: none is split without need.
    const auto& draws = eng->renderer().Draws();
    // Compares each draw with the one before it, so a frame with no draws or a single one passes
    // without a comparison.
    for (size_t k = 1; k < draws.size(); ++k) {
        if (draws[k].drawCall != draws[k - 1].drawCall) {
            EXPECT_NE(draws[k].page, draws[k - 1].page);
        }
    }
}

// Sorting comes first and batching only joins neighbours. In layers_gather_each_atlas the sprites
// alternate between atlases as created, but sort into red, green, then blue, white, which makes 2
// calls. In atlases_alternating_in_one_place layer and order are equal, so the hierarchy order
// stands and costs 4 calls: regrouping by atlas would change which picture covers which.
INSTANTIATE_TEST_SUITE_P(
    Cases, Batching,
    ::testing::Values(
        BatchCase{"empty_frame", {}, 0, 0, 0},
        BatchCase{"one_atlas_one_call",
                  {{"red", "Default", 0, {}},
                   {"green", "Default", 0, {}},
                   {"red", "Default", 0, {}},
                   {"green", "Default", 0, {}}},
                  1,
                  4,
                  0},
        BatchCase{"atlases_alternating_in_one_place",
                  {{"red", "Default", 0, {}},
                   {"blue", "Default", 0, {}},
                   {"red", "Default", 0, {}},
                   {"blue", "Default", 0, {}}},
                  4,
                  4,
                  0},
        BatchCase{
            "layers_gather_each_atlas",
            {{"red", "Back", 0, {}}, {"blue", "Front", 0, {}}, {"green", "Back", 0, {}}, {"white", "Front", 0, {}}},
            2,
            4,
            0},
        BatchCase{"orders_gather_each_atlas",
                  {{"red", "Default", 0, {}},
                   {"blue", "Default", 1, {}},
                   {"green", "Default", 0, {}},
                   {"white", "Default", 1, {}}},
                  2,
                  4,
                  0},
        BatchCase{"a_layer_between_splits_an_atlas",
                  {{"red", "Back", 0, {}}, {"blue", "Default", 0, {}}, {"green", "Front", 0, {}}},
                  3,
                  3,
                  0},
        // Culled pictures neither draw nor split a batch.
        BatchCase{"off_screen_costs_nothing",
                  {{"red", "Default", 0, {}}, {"blue", "Default", 0, {500, 0}}, {"green", "Default", 0, {}}},
                  1,
                  2,
                  1}),
    [](const auto& info) { return std::string(info.param.label); });

// One way to hide a sprite. The lambdas below capture nothing, which is what lets them convert to
// a plain function pointer.
struct HiddenCase {
    const char* label;
    void (*hide)(engine::SpriteRenderer&);
};

class Hidden : public DrawOrder, public ::testing::WithParamInterface<HiddenCase> {};

// The sprite is hidden before the first Step, so it must not appear even for one frame. The
// fixture's camera is active, so a count of zero comes from the hiding and not from a missing
// view.
TEST_P(Hidden, DrawsNothing) {
    auto* r = AddSprite(*eng, "S", "red");
    GetParam().hide(*r);
    eng->Step(1.f / 60);
    EXPECT_EQ(eng->renderer().Stats().quads, 0);
    EXPECT_EQ(eng->renderer().Stats().drawCalls, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Hidden,
    ::testing::Values(HiddenCase{"invisible", [](engine::SpriteRenderer& r) { r.visible = false; }},
                      HiddenCase{"disabled", [](engine::SpriteRenderer& r) { r.SetEnabled(false); }},
                      HiddenCase{"inactive_object",
                                 [](engine::SpriteRenderer& r) { r.gameObject()->SetActive(false); }},
                      HiddenCase{"inactive_parent",
                                 [](engine::SpriteRenderer& r) {
                                     // The function receives only the renderer, so it reaches the
                                     // world through the current engine.
                                     auto* p = engine::Engine::Get().world().CreateObject("P");
                                     r.gameObject()->SetParent(p);
                                     // Only the parent is switched off. The sprite's own object is
                                     // left as it was, so the test shows that inactivity passes
                                     // down the hierarchy.
                                     p->SetActive(false);
                                 }},
                      HiddenCase{"no_sprite_name", [](engine::SpriteRenderer& r) { r.sprite.clear(); }}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(DrawOrder, WithoutACameraNothingIsDrawn) {
    // Switches off the camera that SetUp added, found by its object name.
    engine::Engine::Get().world().Find("Camera")->SetActive(false);
    AddSprite(*eng, "S", "red");
    eng->Step(1.f / 60);
    EXPECT_EQ(eng->renderer().Stats().cameras, 0);
    EXPECT_EQ(eng->renderer().Stats().quads, 0);
}

// The sprite with a valid name shows that one bad name doesn't stop the rest of the frame, and the
// three frames show that the error isn't repeated.
TEST_F(DrawOrder, AMissingSpriteIsLoggedOnceAndDrawsNothing) {
    engine::LogCapture log;
    AddSprite(*eng, "Tank", "no_such_sprite");
    AddSprite(*eng, "Fine", "red");
    eng->Run(3);
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"Fine"}));
    int errors = 0;
    for (auto& l : log.Lines())
        if (l.level == engine::LogLevel::Error &&
            l.text.find("no sprite named 'no_such_sprite'") != std::string::npos) {
            ++errors;
            // The one message has to carry both the missing sprite name and the object that asked
            // for it.
            EXPECT_NE(l.text.find("'Tank'"), std::string::npos) << l.text;
        }
    EXPECT_EQ(errors, 1);
}

// An empty name draws nothing, and that result must not stick: the name is assigned between two
// frames and has to be resolved again in the second.
TEST_F(DrawOrder, ASpriteNamedLaterIsFoundThen) {
    auto* r = AddSprite(*eng, "S", "");
    eng->Step(1.f / 60);
    EXPECT_EQ(eng->renderer().Stats().quads, 0);
    r->sprite = "blue";
    eng->Step(1.f / 60);
    // Asserted rather than expected, because the next line indexes the first draw.
    ASSERT_EQ(eng->renderer().Draws().size(), 1u);
    EXPECT_EQ(eng->renderer().Draws()[0].sprite, eng->renderer().sprites().Find("blue"));
}

TEST(SpriteFiles, ABrokenSvgIsAnErrorNamingTheFileAndTheOthersStillDraw) {
    ContentFolder content;
    auto broken = content.Sprite("tiles/broken.svg", "<svg this is not a picture");
    content.Sprite("tiles/red.svg", rendertest::SolidSvg("#ff0000"));
    engine::Engine eng(rendertest::Config(content));
    AddCamera(eng);
    AddSprite(eng, "Broken", "broken");
    AddSprite(eng, "Red", "red");
    // Capturing starts only after the engine and the sprites exist, so the error has to be logged
    // during Step, not while the engine is being built.
    engine::LogCapture log;
    eng.Step(1.f / 60);
    EXPECT_TRUE(rendertest::Logged(log, engine::LogLevel::Error, broken.string())) << rendertest::AllLines(log);
    EXPECT_EQ(eng.renderer().Stats().quads, 1);
    // A picture that can't be read still keeps its name in the library. Code that finds a sprite
    // must therefore check Drawable() as well as the pointer.
    const engine::Sprite* s = eng.renderer().FindSprite("broken");
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->Drawable());
}

// The name is the file name without its extension, and the atlas is the first folder below
// sprites, however deep the file lies: tanks/heavy/tank_heavy_a.svg belongs to "tanks". A file
// directly in sprites goes to "default".
TEST(SpriteFiles, NamesComeFromStemsAtAnyDepthAndAtlasesFromTheFirstFolder) {
    ContentFolder content;
    content.Sprite("loose.svg", rendertest::SolidSvg("#ff0000"));
    content.Sprite("tanks/heavy/tank_heavy_a.svg", rendertest::SolidSvg("#00ff00", 96, 64));
    content.Sprite("tiles/brick.svg", rendertest::SolidSvg("#0000ff", 32, 32));
    content.Write("sprites/tiles/notes.txt", "not a sprite");
    engine::SpriteLibrary lib;
    lib.SetFolder(content.Root() / "sprites");
    // The count is known after SetFolder, before any picture is rasterised, and the text file
    // isn't part of it.
    ASSERT_EQ(lib.Count(), 3u);
    ASSERT_TRUE(lib.Build(1.f));
    struct Expect {
        const char* name;
        const char* atlas;
        Vec2 worldSize;
    };
    // World sizes use 64 pixels per unit: 96 x 64 gives 1.5 x 1, and 32 x 32 gives 0.5 x 0.5.
    for (auto e : {Expect{"loose", "default", {1, 1}}, Expect{"tank_heavy_a", "tanks", {1.5f, 1}},
                   Expect{"brick", "tiles", {0.5f, 0.5f}}}) {
        int id = lib.Find(e.name);
        // Find returns -1 for an unknown name, so the id is checked before Get uses it.
        ASSERT_GE(id, 0) << e.name;
        EXPECT_EQ(lib.Get(id).atlas, e.atlas) << e.name;
        EXPECT_FLOAT_EQ(lib.Get(id).worldSize.x, e.worldSize.x) << e.name;
        EXPECT_FLOAT_EQ(lib.Get(id).worldSize.y, e.worldSize.y) << e.name;
    }
    // Atlases don't share pages: three small pictures in three atlases take three pages.
    EXPECT_EQ(lib.Pages().size(), 3u);
    EXPECT_EQ(lib.Find("notes"), -1);
}

TEST(SpriteFiles, TwoFilesOfOneNameKeepTheFirst) {
    ContentFolder content;
    content.Sprite("a/dup.svg", rendertest::SolidSvg("#ff0000"));
    content.Sprite("b/dup.svg", rendertest::SolidSvg("#00ff00"));
    // Created before SetFolder because the clash is found while the folder is scanned. No Build is
    // needed for the error or for the choice of the first file.
    engine::LogCapture log;
    engine::SpriteLibrary lib;
    lib.SetFolder(content.Root() / "sprites");
    EXPECT_TRUE(rendertest::Logged(log, engine::LogLevel::Error, "Sprite 'dup' is defined by both"));
    ASSERT_EQ(lib.Count(), 1u);
    EXPECT_EQ(lib.Get(lib.Find("dup")).atlas, "a");
}

// Resolution and size are separate. The output is 480 pixels high against a reference of 1920, so
// the scale is 0.25 and the 64 x 32 picture is rasterised at 16 x 8. Its world size still comes
// from the unscaled picture: 64 / 64 = 1 by 32 / 64 = 0.5.
TEST(SpriteFiles, RasterisedForTheScreenScaleButSizedInWorldUnits) {
    ContentFolder content;
    content.Sprite("a/red.svg", rendertest::SolidSvg("#ff0000", 64, 32));
    content.PngSprite("a/photo.png", 40, 20, 0xff00ff00);
    // A quarter of the reference height: 16 px per unit.
    engine::Engine eng(rendertest::Config(content, 270, 480));
    AddCamera(eng);
    AddSprite(eng, "S", "red");
    eng.Step(1.f / 60);
    const engine::Sprite* s = eng.renderer().FindSprite("red");
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(eng.renderer().sprites().Scale(), 0.25f);
    EXPECT_EQ(s->width, 16);
    EXPECT_EQ(s->height, 8);
    EXPECT_FLOAT_EQ(s->worldSize.x, 1.f);
    EXPECT_FLOAT_EQ(s->worldSize.y, 0.5f);
    // A PNG keeps its pixels; its size is pixels over pixelsPerUnit.
    const engine::Sprite* p = eng.renderer().FindSprite("photo");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->width, 40);
    EXPECT_FLOAT_EQ(p->worldSize.x, 40.f / 64.f);
}

// Rasterising again is costly, so small changes keep the existing pictures and the quads are
// merely stretched a little.
TEST(SpriteFiles, RasterisedAgainOnlyWhenTheScreenScaleMovesALot) {
    ContentFolder content;
    content.Sprite("a/red.svg", rendertest::SolidSvg("#ff0000"));
    engine::Engine eng(rendertest::Config(content));  // null output, 1080 x 1920
    AddCamera(eng);
    AddSprite(eng, "S", "red");
    struct Step {
        int width, height;
        float scale;
    };
    // The steps build on each other, as each height is judged against the scale in use. 2000 /
    // 1920 is about 1.04 and keeps 1; 2500 / 1920 is about 1.30 and replaces it; 960 gives 0.5;
    // 900 gives about 0.47 and keeps 0.5. Changing the order would change the expected values.
    for (auto step : {Step{1080, 1920, 1.f}, Step{1100, 2000, 1.f}, Step{1400, 2500, 2500.f / 1920.f},
                      Step{540, 960, 0.5f}, Step{500, 900, 0.5f}}) {
        ASSERT_TRUE(eng.renderer().Resize(step.width, step.height));
        eng.Step(1.f / 60);
        EXPECT_NEAR(eng.renderer().sprites().Scale(), step.scale, 1e-4f) << step.width << "x" << step.height;
        EXPECT_EQ(eng.renderer().Stats().quads, 1);
    }
}

// The JSON file with the same stem as the picture describes the grid. Blast is 192 x 128 in 3
// columns and 2 rows, so each frame is 64 x 64. Flag leaves out the rows and gets one, so its two
// frames are 64 x 64 as well.
TEST(SpriteSheets, ACompanionFileCutsTheGridIntoNamedFrames) {
    ContentFolder content;
    content.Sprite("fx/blast.svg", rendertest::SolidSvg("#ff8800", 192, 128));
    content.Write("sprites/fx/blast.json", R"({"pixelsPerUnit": 32, "frames": {"columns": 3, "rows": 2}})");
    content.Sprite("fx/flag.svg", rendertest::SolidSvg("#ffffff", 128, 64));
    content.Write("sprites/fx/flag.json", R"({"frames": {"columns": 2, "names": ["flag_up", "flag_down"]}})");
    engine::SpriteLibrary lib;
    lib.SetFolder(content.Root() / "sprites");
    ASSERT_TRUE(lib.Build(0.5f));
    // Once a picture is cut into frames, its own name no longer stands for a sprite; only the
    // frames can be found.
    EXPECT_EQ(lib.Find("blast"), -1);
    EXPECT_EQ(lib.Find("flag"), -1);
    // Frames without given names take the stem and a number counted from 0, so 3 x 2 gives blast_0
    // to blast_5.
    for (int i = 0; i < 6; ++i) {
        int id = lib.Find("blast_" + std::to_string(i));
        ASSERT_GE(id, 0) << i;
        const auto& s = lib.Get(id);
        EXPECT_FLOAT_EQ(s.worldSize.x, 2.f);  // 64 px at 32 px per unit
        EXPECT_FLOAT_EQ(s.worldSize.y, 2.f);
        // The build scale of 0.5 halves the pixels, 64 to 32, and leaves the world size of 2
        // alone.
        EXPECT_EQ(s.width, 32);
        EXPECT_EQ(s.height, 32);
    }
    ASSERT_GE(lib.Find("flag_down"), 0);
    // With no pixelsPerUnit in its file, the sheet uses 64: a frame 64 pixels wide is 1 unit.
    EXPECT_FLOAT_EQ(lib.Get(lib.Find("flag_down")).worldSize.x, 1.f);
}

// The message is a fragment of the expected error, enough to tell the causes apart without fixing
// the full wording.
struct BadSheet {
    const char* label;
    const char* json;
    const char* message;
};

class BadSheets : public ::testing::TestWithParam<BadSheet> {};

TEST_P(BadSheets, AreErrorsNamingTheCompanionFile) {
    ContentFolder content;
    content.Sprite("fx/blast.svg", rendertest::SolidSvg("#ff8800", 128, 64));
    auto file = content.Write("sprites/fx/blast.json", GetParam().json);
    // The companion file is read and checked in SetFolder, so the capture must already be running
    // then.
    engine::LogCapture log;
    engine::SpriteLibrary lib;
    lib.SetFolder(content.Root() / "sprites");
    EXPECT_TRUE(rendertest::Logged(log, engine::LogLevel::Error, file.string())) << rendertest::AllLines(log);
    EXPECT_TRUE(rendertest::Logged(log, engine::LogLevel::Error, GetParam().message)) << rendertest::AllLines(log);
    // A bad companion file drops the whole picture. It doesn't fall back to being one uncut
    // sprite, which would hide the mistake.
    EXPECT_EQ(lib.Count(), 0u);
}

// In names_do_not_match, 2 columns and the default single row need 2 names, but one is given. A
// pixelsPerUnit of 0 is refused because world sizes are divided by it.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadSheets,
    ::testing::Values(BadSheet{"not_json", "{ frames: 2", "not valid JSON"},
                      BadSheet{"zero_columns", R"({"frames": {"columns": 0}})", "at least one column"},
                      BadSheet{"names_do_not_match", R"({"frames": {"columns": 2, "names": ["only_one"]}})",
                               "expected 2 names"},
                      BadSheet{"name_not_text", R"({"frames": {"columns": 1, "names": [3]}})", "name of a frame"},
                      BadSheet{"bad_pixels_per_unit", R"({"pixelsPerUnit": 0})", "above 0"}),
    [](const auto& info) { return std::string(info.param.label); });

// Mixes widths of 48, 56 and 64 with heights from 40 to 64, so the packer meets uneven rows, and
// limits the pages to 256 pixels so that one page is not enough.
TEST(SpriteAtlas, PacksWithoutOverlapAndSpillsOntoMorePages) {
    ContentFolder content;
    for (int i = 0; i < 20; ++i)
        content.Sprite(fmt::format("tiles/t{}.svg", i),
                       rendertest::SolidSvg("#336699", 48 + (i % 3) * 8, 64 - (i % 4) * 8));
    engine::SpriteLibrary lib;
    lib.SetFolder(content.Root() / "sprites");
    ASSERT_TRUE(lib.Build(1.f, 256));
    EXPECT_GT(lib.Pages().size(), 1u);
    const int pad = engine::SpriteLibrary::kPadding;
    for (size_t i = 0; i < lib.Count(); ++i) {
        const auto& a = lib.Get(static_cast<int>(i));
        // Must hold before the page index is used to look up a page.
        ASSERT_TRUE(a.Drawable());
        const auto& page = lib.Pages()[static_cast<size_t>(a.page)];
        EXPECT_GE(a.x, pad);
        EXPECT_GE(a.y, pad);
        // Each picture keeps its own padding on every side, so the margin to the page edge is one
        // padding, whereas two neighbours are two paddings apart.
        EXPECT_LE(a.x + a.width + pad, page.width);
        EXPECT_LE(a.y + a.height + pad, page.height);
        // Starting at i + 1 tests each pair once and never compares a picture with itself.
        for (size_t j = i + 1; j < lib.Count(); ++j) {
            const auto& b = lib.Get(static_cast<int>(j));
            // Pictures on different pages may have the same coordinates.
            if (a.page != b.page) continue;
            // A gap along one axis is enough to keep two rectangles apart, hence the four
            // alternatives.
            bool apart = a.x + a.width + 2 * pad <= b.x || b.x + b.width + 2 * pad <= a.x ||
                         a.y + a.height + 2 * pad <= b.y || b.y + b.height + 2 * pad <= a.y;
            EXPECT_TRUE(apart) << a.name << " and " << b.name;
        }
    }
}

// One layer file and the names it should give.
struct LayersCase {
    const char* label;
    const char* json;
    std::vector<std::string> expected;  // empty: an error, and the layers stay as they were
};

class LayerFiles : public ::testing::TestWithParam<LayersCase> {};

TEST_P(LayerFiles, LoadOrKeepTheLayersAndSayWhy) {
    ContentFolder content;
    auto file = content.Write("render/sorting_layers.json", GetParam().json);
    engine::LogCapture log;
    engine::SortingLayers layers;
    // Starts from a recognisable list, so that layers left alone by a failed load can be told from
    // layers reset to some default.
    layers.Set({"Keep", "Default"});
    bool ok = layers.Load(file);
    if (GetParam().expected.empty()) {
        EXPECT_FALSE(ok);
        EXPECT_TRUE(rendertest::Logged(log, engine::LogLevel::Error, file.string()));
        EXPECT_EQ(layers.Names(), (std::vector<std::string>{"Keep", "Default"}));
    } else {
        EXPECT_TRUE(ok) << rendertest::AllLines(log);
        EXPECT_EQ(layers.Names(), GetParam().expected);
        // Default may stand anywhere in the list, so its index has to follow it: 1 in the in_order
        // case, 0 where it was added in front.
        EXPECT_EQ(layers.Names()[static_cast<size_t>(layers.DefaultIndex())], "Default");
    }
}

// A file is taken whole or not at all: ["A", 2] is rejected and A isn't kept either. A repeated
// name, on the other hand, is no error: A, B, A loads as A, B with Default put in front.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayerFiles,
    ::testing::Values(
        LayersCase{"in_order", R"({"layers": ["Ground", "Default", "Top"]})", {"Ground", "Default", "Top"}},
        LayersCase{"default_goes_first_when_absent", R"({"layers": ["Ground", "Top"]})", {"Default", "Ground", "Top"}},
        LayersCase{"a_duplicate_keeps_its_first_place", R"({"layers": ["A", "B", "A"]})", {"Default", "A", "B"}},
        LayersCase{"not_json", "[1, 2", {}}, LayersCase{"no_layers", R"({"version": 1})", {}},
        LayersCase{"empty_list", R"({"layers": []})", {}}, LayersCase{"a_number", R"({"layers": ["A", 2]})", {}},
        LayersCase{"an_empty_name", R"({"layers": ["A", ""]})", {}}),
    [](const auto& info) { return std::string(info.param.label); });

// Sets fields of both components from JSON and reads them back, which ties the field names in
// templates to the members. Renaming a field would break authored content in the same way as it
// breaks this test.
TEST(RenderTemplates, RenderersAndCamerasAreAuthoredInTemplates) {
    ContentFolder content;
    content.Sprite("a/red.svg", rendertest::SolidSvg("#ff0000"));
    content.Layers(R"("Ground", "Default", "Tanks")");
    engine::Engine eng(rendertest::Config(content));
    eng.templates().AddFromText("Scene", R"({
        "version": 1, "name": "Root",
        "children": [
          { "name": "Cam", "position": [1, 2],
            "components": [ { "type": "Camera", "fields": { "orthographicSize": 4, "minViewWidth": 10,
                                                             "backgroundColor": "#102030", "isMain": true } } ] },
          { "name": "Tank",
            "components": [ { "type": "SpriteRenderer", "fields": {
                "sprite": "red", "sortingLayer": "Tanks", "sortingOrder": 7, "visible": true,
                "color": [1, 0.5, 0.25, 0.75], "flipX": true, "flipY": false, "size": [2, 3], "pivot": [0.5, 0] } } ] }
        ] })");
    auto* root = eng.templates().Instantiate("Scene");
    ASSERT_NE(root, nullptr);
    auto* cam = root->Find("Cam")->GetComponent<engine::Camera>();
    auto* tank = root->Find("Tank")->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(cam, nullptr);
    ASSERT_NE(tank, nullptr);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 4.f);
    EXPECT_FLOAT_EQ(cam->minViewWidth, 10.f);
    EXPECT_TRUE(cam->isMain);
    // The middle pair of hex digits is green: 0x20 is 32, so 32 / 255 is about 0.125.
    EXPECT_NEAR(cam->backgroundColor.g, 0x20 / 255.f, 1e-4f);
    EXPECT_EQ(tank->sprite, "red");
    EXPECT_EQ(tank->sortingLayer, "Tanks");
    EXPECT_EQ(tank->sortingOrder, 7);
    EXPECT_TRUE(tank->flipX);
    EXPECT_EQ(tank->size, (Vec2{2, 3}));
    EXPECT_EQ(tank->pivot, (Vec2{0.5f, 0}));
    EXPECT_FLOAT_EQ(tank->color.a, 0.75f);
    // Also draws the result. The camera at (1, 2) sees at least 10 x 8 units, so a tank left at
    // the origin is in view, and its layer is one that the content defines.
    eng.Step(1.f / 60);
    EXPECT_EQ(eng.renderer().Stats().quads, 1);
}

}  // namespace

namespace {

TEST(SpriteFiles, WithoutASpritesFolderMissingNamesAreNotErrors) {
    engine::Engine eng;  // no content at all, as in tests of game logic
    AddCamera(eng);
    AddSprite(eng, "Tank", "tank_player_a");
    engine::LogCapture log;
    eng.Run(2);
    EXPECT_FALSE(rendertest::Logged(log, engine::LogLevel::Error, "no sprite named"));
    EXPECT_EQ(eng.renderer().Stats().quads, 0);
    // The renderer is still counted although it draws nothing, which shows that it was visited and
    // that the silence isn't due to a skipped frame.
    EXPECT_EQ(eng.renderer().Stats().renderers, 1);
}

}  // namespace
