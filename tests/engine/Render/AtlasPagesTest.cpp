// Atlas pages made when first drawn from, kept on disk between runs, and grouped by use.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/Core/Log.h"
#include "engine/Render/AtlasCache.h"

namespace {

using rendertest::AddCamera;
using rendertest::AddSprite;
using rendertest::ContentFolder;
using rendertest::Surface;

// Binary mode keeps the bytes as they are on disk, which the damage cases below rely on. A file
// that cannot be opened reads as an empty string.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Replaces whatever the file held. The stream is a temporary, so it is flushed and closed by the
// end of the statement and the next line can already read the file.
void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// A missing surface counts as different, so two failed pages can never pass as equal. Both
// surfaces must have 4 bytes per pixel.
bool SamePixels(SDL_Surface* a, SDL_Surface* b) {
    if (!a || !b || a->w != b->w || a->h != b->h) return false;
    // Compared row by row over the visible width, because the pitch may include padding bytes
    // whose content means nothing.
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch,
                        static_cast<const Uint8*>(b->pixels) + y * b->pitch, static_cast<size_t>(a->w) * 4) != 0)
            return false;
    return true;
}

// The colour at the middle of a sprite in its page.
rendertest::Rgb Middle(SDL_Surface* page, const engine::Sprite& s) {
    return rendertest::PixelAt(page, s.x + s.width / 2, s.y + s.height / 2);
}

// Gives the index into Pages(). The library must have been built and must know the sprite's name.
int PageOf(const engine::SpriteLibrary& lib, const std::string& sprite) { return lib.Get(lib.Find(sprite)).page; }

// The last frame the engine drew, read back from its screenshot.
Surface Shot(engine::Engine& eng, const ContentFolder& content) {
    const auto file = content.Root() / "shot.png";
    if (!eng.renderer().SaveScreenshot(file)) return nullptr;
    return Surface(IMG_Load(file.string().c_str()));
}

// ---------------------------------------------------------------- made when first drawn from

TEST(AtlasPages, APageIsRasterisedOnlyWhenSomethingFirstDrawsFromIt) {
    // With no atlas table the folders a and b become an atlas each, which puts red and blue on two
    // separate pages.
    ContentFolder content;
    content.Sprite("a/red.svg", rendertest::SolidSvg("#ff0000"));
    content.Sprite("b/blue.svg", rendertest::SolidSvg("#0000ff"));
    engine::Engine eng(rendertest::Config(content, 270, 480));
    AddCamera(eng);
    AddSprite(eng, "Red", "red");
    eng.Step(1.f / 60);
    auto& lib = eng.renderer().sprites();
    ASSERT_EQ(lib.Pages().size(), 2u);
    EXPECT_TRUE(lib.Pages()[static_cast<size_t>(PageOf(lib, "red"))].made);
    EXPECT_FALSE(lib.Pages()[static_cast<size_t>(PageOf(lib, "blue"))].made) << "nothing drew from it yet";
    // Laid out all the same: its size and place are known before any pixel is made.
    EXPECT_TRUE(lib.Get(lib.Find("blue")).Drawable());

    AddSprite(eng, "Blue", "blue", {2, 0});
    eng.Step(1.f / 60);
    EXPECT_TRUE(lib.Pages()[static_cast<size_t>(PageOf(lib, "blue"))].made);
    Surface shot = Shot(eng, content);
    ASSERT_TRUE(shot);
    // The camera turns the sprite's world position into a pixel of the screenshot. Blue there
    // proves that the page made late was also drawn from in that same frame.
    const engine::Vec2 p = eng.renderer().MainCamera(eng.world())->WorldToScreenPoint({2, 0});
    EXPECT_TRUE(rendertest::Near(rendertest::PixelAt(shot.get(), static_cast<int>(p.x), static_cast<int>(p.y)),
                                 {0, 0, 255}));
}

TEST(AtlasPages, TheNullRendererRasterisesNothing) {
    ContentFolder content;
    content.Sprite("a/red.svg", rendertest::SolidSvg("#ff0000"));
    engine::Engine eng(rendertest::Config(content));
    AddCamera(eng);
    AddSprite(eng, "Red", "red");
    eng.Step(1.f / 60);
    // The quad is still counted, so the sprite did go through the draw path and merely no page was
    // made for it.
    EXPECT_EQ(eng.renderer().Stats().quads, 1);
    for (const auto& page : eng.renderer().sprites().Pages()) EXPECT_FALSE(page.made);
}

TEST(AtlasPages, AResizedOutputMakesItsPagesAgainAsTheyAreDrawnFrom) {
    ContentFolder content;
    content.Sprite("a/red.svg", rendertest::SolidSvg("#ff0000"));
    engine::Engine eng(rendertest::Config(content, 270, 480));
    auto* cam = AddCamera(eng);
    AddSprite(eng, "Red", "red");
    eng.Step(1.f / 60);
    // A small step in size keeps the layout; the new output still needs its own textures.
    ASSERT_TRUE(eng.renderer().Resize(280, 490));
    eng.Step(1.f / 60);
    Surface shot = Shot(eng, content);
    ASSERT_TRUE(shot);
    // Asked for after the resize, so that the point is in pixels of the new 280 x 490 output.
    engine::Vec2 p = cam->WorldToScreenPoint({0, 0});
    EXPECT_TRUE(rendertest::Near(rendertest::PixelAt(shot.get(), static_cast<int>(p.x), static_cast<int>(p.y)),
                                 {255, 0, 0}))
        << rendertest::ToString(rendertest::PixelAt(shot.get(), static_cast<int>(p.x), static_cast<int>(p.y)));
}

TEST(AtlasPages, APictureThatCannotBeRasterisedIsLoggedAndLeftOutOfItsPage) {
    // The broken picture is built with an explicit length of 24, because its text holds zero bytes
    // and a plain C string would end at the first of them.
    ContentFolder content;
    // Its header gives a size, so it is laid out; its body is no picture the reader takes.
    auto broken = content.Sprite("a/broken.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10\0\0\0\x10", 24));
    content.Sprite("a/red.svg", rendertest::SolidSvg("#ff0000"));
    // The library is used without an engine here, so nothing is rasterised until MakePage is
    // called by hand.
    engine::SpriteLibrary lib;
    lib.SetFolder(content.Root() / "sprites");
    ASSERT_TRUE(lib.Build(1.f, 2048, false));
    ASSERT_TRUE(lib.Get(lib.Find("broken")).Drawable());
    // Capturing starts after the build, so the error found below must come from MakePage.
    engine::LogCapture log;
    Surface page(lib.MakePage(PageOf(lib, "red")));
    ASSERT_TRUE(page);
    EXPECT_TRUE(rendertest::Logged(log, engine::LogLevel::Error, broken.string())) << rendertest::AllLines(log);
    // Making the page takes back what the layout promised: the sprite was drawable a moment ago
    // and is not any more, while its neighbour on the page keeps its pixels.
    EXPECT_FALSE(lib.Get(lib.Find("broken")).Drawable());
    // Both pictures lie in the folder a, so index 0 is the page that was just made.
    EXPECT_FALSE(lib.Pages()[0].complete);
    EXPECT_TRUE(rendertest::Near(Middle(page.get(), lib.Get(lib.Find("red"))), {255, 0, 0}));
}

// ---------------------------------------------------------------- the cache on disk

class AtlasCacheFiles : public ::testing::Test {
protected:
    // Red and green share the folder a, and blue is alone in b, so a change to green touches red's
    // page but not blue's. The cache folder is only named here and not created, which leaves that
    // to the code under test.
    void SetUp() override {
        content.Sprite("a/red.svg", rendertest::SolidSvg("#ff0000", 64, 32));
        content.Sprite("a/green.svg", rendertest::SolidSvg("#00ff00"));
        content.Sprite("b/blue.svg", rendertest::SolidSvg("#0000ff", 48, 48));
        cacheDir = content.Root() / "cache";
    }
    // A fresh library on the content, as a new run of the game makes it.
    std::unique_ptr<engine::SpriteLibrary> Library(float scale = 1.5f) {
        auto lib = std::make_unique<engine::SpriteLibrary>();
        lib->SetFolder(content.Root() / "sprites");
        lib->SetCacheFolder(cacheDir);
        // The page keys can be read as soon as this returns, before any page is made. The tests
        // use that to find a page's file and to compare two runs.
        EXPECT_TRUE(lib->Build(scale, 2048, false));
        return lib;
    }
    // A page's file is found from its key alone, so a second cache object on the same folder names
    // the same file as the one inside the library.
    std::filesystem::path FileOf(const engine::SpriteLibrary& lib, int page) const {
        return engine::AtlasCache(cacheDir).FileFor(lib.Pages()[static_cast<size_t>(page)].key);
    }

    ContentFolder content;
    std::filesystem::path cacheDir;
};

TEST_F(AtlasCacheFiles, AMissRasterisesAndStoresAHitReadsTheSamePixels) {
    auto first = Library();
    const int page = PageOf(*first, "red");
    Surface made(first->MakePage(page));
    ASSERT_TRUE(made);
    EXPECT_FALSE(first->Pages()[static_cast<size_t>(page)].fromCache);
    ASSERT_TRUE(std::filesystem::exists(FileOf(*first, page)));
    // Runs of equal pixels are stored as runs: far below the page's own bytes.
    EXPECT_LT(std::filesystem::file_size(FileOf(*first, page)), static_cast<uintmax_t>(made->w * made->h) * 4 / 4);

    auto second = Library();
    // Equal keys are what lets the second run find the first run's file; the index is reused
    // because the same content is laid out in the same order.
    ASSERT_EQ(second->Pages()[static_cast<size_t>(page)].key, first->Pages()[static_cast<size_t>(page)].key);
    engine::LogCapture log;
    Surface read(second->MakePage(page));
    EXPECT_TRUE(second->Pages()[static_cast<size_t>(page)].fromCache);
    EXPECT_TRUE(SamePixels(made.get(), read.get()));
    EXPECT_FALSE(rendertest::Logged(log, engine::LogLevel::Warning, "cache")) << rendertest::AllLines(log);
}

TEST_F(AtlasCacheFiles, TheKeyFollowsEverythingThePixelsDependOn) {
    auto base = Library();
    const uint64_t key = base->Pages()[static_cast<size_t>(PageOf(*base, "red"))].key;
    const uint64_t otherAtlas = base->Pages()[static_cast<size_t>(PageOf(*base, "blue"))].key;
    EXPECT_NE(key, otherAtlas);
    EXPECT_NE(Library(2.f)->Pages()[static_cast<size_t>(PageOf(*base, "red"))].key, key) << "another scale";
    // One step in a single colour channel of the neighbour picture. The size stays the same, so
    // the layout gives no hint and the key has to follow the file's content.
    content.Sprite("a/green.svg", rendertest::SolidSvg("#00ff01"));
    auto edited = Library();
    EXPECT_NE(edited->Pages()[static_cast<size_t>(PageOf(*edited, "red"))].key, key) << "a picture's bytes";
    EXPECT_EQ(edited->Pages()[static_cast<size_t>(PageOf(*edited, "blue"))].key, otherAtlas) << "untouched atlas";
}

TEST_F(AtlasCacheFiles, AStalePageIsNeverShownAfterThePictureChanges) {
    auto before = Library();
    // Made for its side effect: it leaves a page with the old red in the cache, which the next
    // library must not pick up.
    Surface old(before->MakePage(PageOf(*before, "red")));
    // The same 64 x 32 size as before, so that nothing but the colour tells the two versions
    // apart.
    content.Sprite("a/red.svg", rendertest::SolidSvg("#ffff00", 64, 32));
    auto after = Library();
    const int page = PageOf(*after, "red");
    Surface now(after->MakePage(page));
    EXPECT_FALSE(after->Pages()[static_cast<size_t>(page)].fromCache);
    EXPECT_TRUE(rendertest::Near(Middle(now.get(), after->Get(after->Find("red"))), {255, 255, 0}))
        << rendertest::ToString(Middle(now.get(), after->Get(after->Find("red"))));
    // The new page is kept too, and a later run reads it.
    auto later = Library();
    Surface again(later->MakePage(page));
    EXPECT_TRUE(later->Pages()[static_cast<size_t>(page)].fromCache);
    EXPECT_TRUE(SamePixels(now.get(), again.get()));
}

// One way to spoil a stored page, with the reason the cache should give for refusing it. The
// functions capture nothing, so plain function pointers can hold them.
struct Damage {
    const char* label;
    // Changes the bytes of a stored page; `other` is another page's file.
    std::string (*apply)(const std::string& bytes, const std::string& other);
    // Text to look for in a warning. The cases are shaped to reach different checks: 64 letters
    // are longer than the 48-byte header, so they get past the length test and fail on what they
    // say. A whole file of the blue page under the red page's name is sound in itself and can be
    // refused only by comparing it with the page that was asked for.
    const char* reason;
};

// Takes the content and helpers of the cache fixture and adds the parameter, so the damage cases
// start from the same three pictures.
class DamagedCacheFiles : public AtlasCacheFiles, public ::testing::WithParamInterface<Damage> {};

// Runs through three libraries on one folder: the first stores the page, the second meets the
// damaged file and must rebuild it, and the third must read what the second wrote back.
TEST_P(DamagedCacheFiles, AreReportedRebuiltAndRewritten) {
    auto first = Library();
    const int page = PageOf(*first, "red");
    Surface made(first->MakePage(page));
    // Made so that the blue page has a file too, since the damage function is handed its bytes.
    Surface other(first->MakePage(PageOf(*first, "blue")));
    const auto file = FileOf(*first, page);
    // Both files are read in full before the target is opened for writing, because arguments are
    // evaluated before the call; otherwise truncation would empty the input.
    WriteFile(file, GetParam().apply(ReadFile(file), ReadFile(FileOf(*first, PageOf(*first, "blue")))));

    auto second = Library();
    engine::LogCapture log;
    Surface rebuilt(second->MakePage(page));
    EXPECT_FALSE(second->Pages()[static_cast<size_t>(page)].fromCache);
    EXPECT_TRUE(rendertest::Logged(log, engine::LogLevel::Warning, file.string())) << rendertest::AllLines(log);
    EXPECT_TRUE(rendertest::Logged(log, engine::LogLevel::Warning, GetParam().reason)) << rendertest::AllLines(log);
    // The damage may cost time but not pixels: the rebuilt page equals the one made before the
    // file was spoiled.
    EXPECT_TRUE(SamePixels(made.get(), rebuilt.get()));

    // Written again whole: the next run reads it without a word.
    auto third = Library();
    // A fresh capture, so that the warnings the second library has just caused are not counted
    // against the third.
    engine::LogCapture quiet;
    Surface read(third->MakePage(page));
    EXPECT_TRUE(third->Pages()[static_cast<size_t>(page)].fromCache);
    EXPECT_TRUE(SamePixels(made.get(), read.get()));
    EXPECT_FALSE(rendertest::Logged(quiet, engine::LogLevel::Warning, "cache")) << rendertest::AllLines(quiet);
}

// The stored header is 48 bytes, the pixel data follows.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedCacheFiles,
    ::testing::Values(
        Damage{"empty", [](const std::string&, const std::string&) { return std::string(); }, "shorter than its header"},
        Damage{"header_only_half", [](const std::string& b, const std::string&) { return b.substr(0, 20); },
               "shorter than its header"},
        Damage{"truncated", [](const std::string& b, const std::string&) { return b.substr(0, b.size() - 5); },
               "size does not match"},
        Damage{"longer", [](const std::string& b, const std::string&) { return b + "more"; }, "size does not match"},
        Damage{"text", [](const std::string&, const std::string&) { return std::string(64, 'x'); },
               "not an atlas page"},
        Damage{"pixel_flipped",
               [](const std::string& b, const std::string&) {
                   std::string d = b;
                   // Flips a single bit near the end and leaves the length alone, so the size
                   // check passes and only a check of the content can notice.
                   d[d.size() - 3] = static_cast<char>(d[d.size() - 3] ^ 0x40);
                   return d;
               },
               "damaged"},
        Damage{"other_version",
               [](const std::string& b, const std::string&) {
                   std::string d = b;
                   // Changes one byte of the header. The length and the pixel data stay as they
                   // were, so the version is what must be refused.
                   d[8] = static_cast<char>(d[8] + 1);
                   return d;
               },
               "another version"},
        Damage{"another_page", [](const std::string&, const std::string& other) { return other; },
               "holds another page"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(AtlasCacheFiles, AFolderThatCannotBeWrittenWarnsOnceAndThePagesStillDraw) {
    // A file where the folder should be: nothing can be made inside it.
    WriteFile(cacheDir, "in the way");
    // The build must succeed even though the cache folder is unusable, and the warning is expected
    // later, when the first page is to be stored.
    auto lib = Library();
    engine::LogCapture log;
    Surface a(lib->MakePage(0));
    Surface b(lib->MakePage(1));
    ASSERT_TRUE(a && b);
    // Takes page 0 to be the one with red on it, as the folder a is laid out before b.
    EXPECT_TRUE(rendertest::Near(Middle(a.get(), lib->Get(lib->Find("red"))), {255, 0, 0}));
    int warnings = 0;
    // Both pages fail to be stored, so a warning for each failure would give 2 here.
    for (const auto& line : log.Lines())
        if (line.level == engine::LogLevel::Warning && line.text.find("cannot be kept") != std::string::npos)
            ++warnings;
    EXPECT_EQ(warnings, 1) << rendertest::AllLines(log);
}

// The limit is 40 KiB. Two pages of 16 KiB make 32 and fit, a third makes 48, and dropping the
// oldest brings the folder back to 32.
TEST(AtlasCacheFolder, IsTrimmedToItsLimitLeastRecentlyUsedFirst) {
    ContentFolder content;
    const auto folder = content.Root() / "cache";
    // Room for about two pages of 64 x 64 noise (which stores as it is, 16 KiB each).
    engine::AtlasCache cache(folder, 40 * 1024);
    // The same seed gives the same pixels. The values hardly ever repeat side by side, so storing
    // runs saves nothing and the file sizes stay predictable.
    auto noise = [](uint32_t seed) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        auto* px = static_cast<uint32_t*>(s->pixels);
        // The new value is both stored and carried into the next step; unsigned overflow wraps,
        // which the generator relies on. Running straight through the pixels works because a row
        // of 64 four-byte pixels has no padding.
        for (int i = 0; i < 64 * 64; ++i) px[i] = seed = seed * 1664525u + 1013904223u;
        return Surface(s);
    };
    std::string problem;
    for (uint64_t key : {1u, 2u}) ASSERT_TRUE(cache.Store(key, noise(static_cast<uint32_t>(key)).get(), problem));
    // Page 1 is used again: page 2 is now the oldest.
    std::filesystem::last_write_time(cache.FileFor(2),
                                     std::filesystem::file_time_type::clock::now() - std::chrono::minutes(5));
    // The caller states the size it expects along with the key. Without this use, page 1 would
    // merely be the first one stored.
    Surface used(cache.Load(1, 64, 64, problem));
    ASSERT_TRUE(used) << problem;
    // This store goes over the limit, so the trimming has to happen here; the page being stored
    // must survive it.
    ASSERT_TRUE(cache.Store(3, noise(3).get(), problem)) << problem;
    EXPECT_TRUE(std::filesystem::exists(cache.FileFor(1)));
    EXPECT_FALSE(std::filesystem::exists(cache.FileFor(2)));
    EXPECT_TRUE(std::filesystem::exists(cache.FileFor(3)));
    // A miss is no problem to report.
    EXPECT_EQ(cache.Load(2, 64, 64, problem), nullptr);
    // A null result alone does not tell a miss from a failure, so callers have to look at the
    // text: it is empty after a miss.
    EXPECT_TRUE(problem.empty()) << problem;
}

// ---------------------------------------------------------------- atlases by use

TEST(AtlasTable, GathersFoldersIntoAtlasesByTheLongestFolderThatHoldsAPicture) {
    // The names are picked to trip a plain text comparison. ui/hud/fire matches both "ui" and
    // "ui/hud/", and the longer one wins, so it goes to battle. ui/hub2/banner begins with the
    // letters of "ui/hub" but is not inside that folder, so it falls back to menu. fx/spark
    // matches no entry and gets an atlas named after its own folder.
    ContentFolder content;
    content.Sprite("tiles/brick.svg", rendertest::SolidSvg("#ff0000"));
    content.Sprite("units/heavy/hull.svg", rendertest::SolidSvg("#ff0000"));
    content.Sprite("ui/hud/fire.svg", rendertest::SolidSvg("#ff0000"));
    content.Sprite("ui/hub/logo.svg", rendertest::SolidSvg("#ff0000"));
    content.Sprite("ui/hub2/banner.svg", rendertest::SolidSvg("#ff0000"));
    content.Sprite("fx/spark.svg", rendertest::SolidSvg("#ff0000"));
    content.Write("sprites/atlases.json", R"({"version": 1, "atlases": [
        {"name": "battle", "folders": ["tiles", "units", "ui/hud/"]},
        {"name": "menu", "folders": ["ui"]},
        {"name": "hub", "folders": ["ui/hub"]}]})");
    // Started before SetFolder, because that is the call that reads the table and reports on it;
    // the table must therefore be on disk by then.
    engine::LogCapture log;
    engine::SpriteLibrary lib;
    lib.SetFolder(content.Root() / "sprites");
    EXPECT_TRUE(log.Lines().empty()) << rendertest::AllLines(log);
    ASSERT_TRUE(lib.Build(1.f, 2048, false));
    const std::pair<const char*, const char*> expected[] = {{"brick", "battle"}, {"hull", "battle"},
                                                            {"fire", "battle"},  {"logo", "hub"},
                                                            {"banner", "menu"},  {"spark", "fx"}};
    for (auto [sprite, atlas] : expected) EXPECT_EQ(lib.Get(lib.Find(sprite)).atlas, atlas) << sprite;
    // One page per atlas: the battle's pictures share one texture.
    EXPECT_EQ(lib.Pages().size(), 4u);
    // The two come from different folders, tiles and ui/hud, and share a page only because the
    // table joins them.
    EXPECT_EQ(PageOf(lib, "brick"), PageOf(lib, "fire"));
}

// A faulty atlas table and a piece of the error it must cause; the label becomes part of the
// test's name.
struct BadTable {
    const char* label;
    const char* json;
    const char* message;
};

class BadAtlasTables : public ::testing::TestWithParam<BadTable> {};

TEST_P(BadAtlasTables, AreErrorsNamingTheFileAndGroupNothing) {
    ContentFolder content;
    content.Sprite("tiles/brick.svg", rendertest::SolidSvg("#ff0000"));
    auto file = content.Write("sprites/atlases.json", GetParam().json);
    engine::LogCapture log;
    engine::SpriteLibrary lib;
    // No build follows: both the errors and the atlas names checked below are settled by this
    // call.
    lib.SetFolder(content.Root() / "sprites");
    EXPECT_TRUE(rendertest::Logged(log, engine::LogLevel::Error, file.string())) << rendertest::AllLines(log);
    EXPECT_TRUE(rendertest::Logged(log, engine::LogLevel::Error, GetParam().message)) << rendertest::AllLines(log);
    ASSERT_EQ(lib.Count(), 1u);
    // A faulty table is dropped as a whole. In the case "twice" the first entry is valid by
    // itself, yet the picture ends up in the atlas of its folder and not in 'a'.
    EXPECT_EQ(lib.Get(0).atlas, "tiles");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadAtlasTables,
    ::testing::Values(BadTable{"not_json", "{ atlases: [", "not valid JSON"},
                      BadTable{"twice", R"({"atlases": [{"name": "a", "folders": ["tiles"]},
                                                         {"name": "b", "folders": ["tiles"]}]})",
                               "already in the atlas 'a'"},
                      BadTable{"outside", R"({"atlases": [{"name": "a", "folders": ["../tiles"]}]})",
                               "below the sprites folder"},
                      BadTable{"absolute", R"({"atlases": [{"name": "a", "folders": ["/tiles"]}]})",
                               "below the sprites folder"},
                      BadTable{"not_text", R"({"atlases": [{"name": "a", "folders": [3]}]})",
                               "below the sprites folder"},
                      BadTable{"no_name", R"({"atlases": [{"folders": ["tiles"]}]})", "name"}),
    [](const auto& info) { return std::string(info.param.label); });

// A tall strip beside many small tiles: each shelf of a shelf packer would be as tall as the
// strip, and the tiles would spill onto more pages.
TEST(AtlasPacking, ATallStripBesideSmallTilesStillFillsOnePage) {
    // The pictures cover about 57% of a 1024 x 1024 page: the strip and the band take 32000 pixels
    // and the 180 tiles, 52 wide on average and 60 high, take 561600. One page is enough if the
    // space beside the strip is used.
    ContentFolder content;
    content.Sprite("a/strip.svg", rendertest::SolidSvg("#ff0000", 16, 1000));
    content.Sprite("a/band.svg", rendertest::SolidSvg("#00ff00", 1000, 16));
    for (int i = 0; i < 180; ++i)
        content.Sprite(fmt::format("a/tile{}.svg", i), rendertest::SolidSvg("#0000ff", 60 - (i % 5) * 4, 60));
    engine::SpriteLibrary lib;
    lib.SetFolder(content.Root() / "sprites");
    ASSERT_TRUE(lib.Build(1.f, 1024, false));
    EXPECT_EQ(lib.Pages().size(), 1u);
    const int pad = engine::SpriteLibrary::kPadding;
    // Takes each pair once. Coordinates can be compared directly because there is a single page;
    // on separate pages equal places would be no overlap.
    for (size_t i = 0; i < lib.Count(); ++i)
        for (size_t j = i + 1; j < lib.Count(); ++j) {
            const auto &a = lib.Get(static_cast<int>(i)), &b = lib.Get(static_cast<int>(j));
            // Padding surrounds a picture on both sides, so neighbours need twice that much
            // between them. A gap along one axis is enough: a tile at x = 0 that is 60 wide lets
            // the next start at 60 + 2 * pad, whatever their heights.
            bool apart = a.x + a.width + 2 * pad <= b.x || b.x + b.width + 2 * pad <= a.x ||
                         a.y + a.height + 2 * pad <= b.y || b.y + b.height + 2 * pad <= a.y;
            ASSERT_TRUE(apart) << a.name << " and " << b.name;
        }
}

}  // namespace
