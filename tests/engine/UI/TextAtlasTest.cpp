// Every text drawn from one shared texture: the same text gives the same pictures, a changed
// text gives new ones and lets the old go, a full page gets another, and what comes out on
// screen is what the text's own picture showed (right-to-left and complex scripts included).
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/Render/RenderBackend.h"
#include "engine/UI/Fonts.h"
#include "engine/UI/TextAtlas.h"
#include "engine/UI/UiTestSupport.h"
#include "engine/UI/UiText.h"

namespace {

using engine::FontFace;
using engine::FontLibrary;
using engine::Vec2;
using namespace uitest;

#define REQUIRE_FONTS(...)                               \
    for (const FontFace& f_ : {__VA_ARGS__})             \
        if (!std::filesystem::exists(f_.path)) GTEST_SKIP() << "font not installed: " << f_.path;

const FontFace kLatin = FontLibrary::DefaultFace("Latn");
const FontFace kArabic = FontLibrary::DefaultFace("Arab");
const FontFace kThai = FontLibrary::DefaultFace("Thai");
const FontFace kHindi = FontLibrary::DefaultFace("Deva");

// The last drawn frame read back as ARGB8888, for the caller to free; nullptr when none.
SDL_Surface* ReadBack(engine::Engine& eng, const std::string& name) {
    auto file = std::filesystem::temp_directory_path() / ("ironbrick_atlas_" + name + ".png");
    if (!eng.renderer().SaveScreenshot(file)) return nullptr;
    SDL_Surface* raw = IMG_Load(file.string().c_str());
    std::filesystem::remove(file);
    if (!raw) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    return argb;
}

struct AtlasFixture : ::testing::Test {
    engine::Engine eng{OffscreenConfig(1080, 1920)};
    engine::GameObject* canvas = MakeCanvas(eng, "Canvas");

    engine::UiText* Label(Vec2 lowerLeft, const std::string& text, int size = 48, float outline = 0.f) {
        auto* rt = MakeBox(eng, canvas, "Label", lowerLeft, {900, 160});
        auto* t = rt->gameObject()->AddComponent<engine::UiText>();
        t->SetText(text);
        t->fontSize = size;
        t->outlineWidth = outline;
        return t;
    }
    // This frame's quads of one label's texture, in draw order.
    std::vector<engine::UiQuad> Quads() { return eng.ui().LastDrawList().Quads(); }
};

bool SameUv(const engine::UiQuad& a, const engine::UiQuad& b) {
    for (int i = 0; i < 4; ++i)
        if (a.v[i].u != b.v[i].u || a.v[i].v != b.v[i].v) return false;
    return a.texture == b.texture;
}

TEST_F(AtlasFixture, TheSameTextIsRasterisedOnceAndSharedByEveryLabelShowingIt) {
    REQUIRE_FONTS(kLatin);
    Label({90, 1500}, "Level 12");
    Label({90, 1200}, "Level 12");
    eng.Step(kFrame);
    auto first = Quads();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_TRUE(SameUv(first[0], first[1])) << "both labels show the same picture";
    EXPECT_NE(first[0].v[0].y, first[1].v[0].y) << "each in its own place";
    const int rasterised = eng.ui().textAtlas().Stats().rasterised;
    EXPECT_EQ(rasterised, 1);

    for (int i = 0; i < 5; ++i) eng.Step(kFrame);
    auto later = Quads();
    ASSERT_EQ(later.size(), 2u);
    for (size_t q = 0; q < 2; ++q) {
        EXPECT_TRUE(SameUv(later[q], first[q]));
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(later[q].v[i].x, first[q].v[i].x);
            EXPECT_EQ(later[q].v[i].y, first[q].v[i].y);
        }
    }
    EXPECT_EQ(eng.ui().textAtlas().Stats().rasterised, rasterised) << "nothing rasterised again";
}

TEST_F(AtlasFixture, EveryTextOfAScreenGoesOutInOneDrawCall) {
    REQUIRE_FONTS(kLatin, kArabic, kThai, kHindi);
    Label({90, 1700}, "Score 1200", 48, 3.f);
    Label({90, 1500}, "مرحبا بالعالم 42")->SetFont(kArabic);
    Label({90, 1300}, "ภาษาไทย สวัสดี")->SetFont(kThai);
    Label({90, 1100}, "नमस्ते दुनिया")->SetFont(kHindi);
    eng.Step(kFrame);
    std::set<int> textures;
    for (const auto& q : Quads()) textures.insert(q.texture);
    EXPECT_EQ(textures.size(), 1u);
    EXPECT_EQ(eng.ui().Stats().drawCalls, 1);
    EXPECT_EQ(eng.ui().textAtlas().Stats().pages, 1);
}

TEST_F(AtlasFixture, ALabelChangingItsTextShowsTheNewTextAndLetsTheOldGo) {
    REQUIRE_FONTS(kLatin);
    engine::UiText* score = Label({90, 1500}, "100", 60, 3.f);
    score->color = {1.f, 0.8f, 0.2f, 1.f};
    eng.Step(kFrame);
    auto before = Quads();
    // The rim under the text: the outline's run first, in the outline's colour, then the
    // text's own in the label's.
    ASSERT_EQ(before.size(), 2u);
    EXPECT_EQ(before[0].v[0].r, 13);  // the default outline colour, 0.05 of 255
    EXPECT_EQ(before[1].v[0].g, 204);
    EXPECT_EQ(eng.ui().textAtlas().Stats().liveSlots, 2);

    score->SetText("250");
    eng.Step(kFrame);
    auto after = Quads();
    ASSERT_EQ(after.size(), 2u);
    EXPECT_FALSE(SameUv(after[1], before[1])) << "the new text's picture";
    EXPECT_EQ(eng.ui().textAtlas().Stats().liveSlots, 2) << "the old pictures are held by nobody";
    EXPECT_EQ(eng.ui().textAtlas().Stats().rasterised, 4);

    // Back to a text seen before: its pictures are still there.
    score->SetText("100");
    eng.Step(kFrame);
    EXPECT_TRUE(SameUv(Quads()[1], before[1]));
    EXPECT_EQ(eng.ui().textAtlas().Stats().rasterised, 4);

    // A colour change only tints.
    score->color = {0.2f, 1.f, 0.2f, 1.f};
    eng.Step(kFrame);
    EXPECT_TRUE(SameUv(Quads()[1], before[1]));
    EXPECT_EQ(Quads()[1].v[0].g, 255);
    EXPECT_EQ(eng.ui().textAtlas().Stats().rasterised, 4);

    // A destroyed label lets its pictures go.
    eng.world().Destroy(score->gameObject());
    eng.Step(kFrame);
    EXPECT_EQ(eng.ui().textAtlas().Stats().liveSlots, 0);
}

TEST(TextAtlas, AFullPageGetsAnotherAndMostlyDeadPagesArePackedAgain) {
    REQUIRE_FONTS(kLatin);
    auto backend = engine::RenderBackend::MakeOffscreen(64, 64);
    ASSERT_NE(backend, nullptr);
    FontLibrary fonts;
    engine::TextAtlas atlas(128);
    std::vector<engine::TextLayout> layouts;
    std::vector<int> slots;
    std::vector<engine::RunImage> images;
    for (int i = 0; i < 40; ++i) {
        layouts.push_back(engine::ShapeText(fonts, kLatin, "Wave " + std::to_string(i), {24, 0.f, 1.f}));
    }
    atlas.BeginFrame(*backend, {});
    for (const auto& l : layouts) {
        engine::PlaceRuns(fonts, l, 0.f, 0, images);
        ASSERT_EQ(images.size(), 1u);
        slots.push_back(atlas.Acquire(*backend, images[0], l.pixelSize));
        ASSERT_GE(slots.back(), 0);
    }
    atlas.Upload(*backend);
    const engine::TextAtlasStats grown = atlas.Stats();
    EXPECT_GT(grown.pages, 1) << "forty runs do not fit one page of 128 x 128";
    EXPECT_EQ(grown.slots, 40);
    // Every run lies inside its page, and no two overlap.
    for (size_t a = 0; a < slots.size(); ++a) {
        const auto& s = atlas.Get(slots[a]);
        const Vec2 page = atlas.PageSize(s.page);
        EXPECT_GE(s.x, 0);
        EXPECT_GE(s.y, 0);
        EXPECT_LE(static_cast<float>(s.x + s.w), page.x);
        EXPECT_LE(static_cast<float>(s.y + s.h), page.y);
        EXPECT_GT(atlas.PageTexture(s.page), 0);
        for (size_t b = a + 1; b < slots.size(); ++b) {
            const auto& t = atlas.Get(slots[b]);
            if (t.page != s.page) continue;
            const bool apart = s.x + s.w <= t.x || t.x + t.w <= s.x || s.y + s.h <= t.y || t.y + t.h <= s.y;
            EXPECT_TRUE(apart) << a << " and " << b;
        }
    }
    // The same run again is the same slot.
    engine::PlaceRuns(fonts, layouts[7], 0.f, 0, images);
    EXPECT_EQ(atlas.Acquire(*backend, images[0], layouts[7].pixelSize), slots[7]);
    atlas.Release(slots[7], atlas.Generation());

    // Nearly everything let go: the next frame packs what is held into one page again.
    const unsigned generation = atlas.Generation();
    for (size_t i = 1; i < slots.size(); ++i) atlas.Release(slots[i], generation);
    atlas.BeginFrame(*backend, {});
    EXPECT_EQ(atlas.Stats().pages, 1);
    EXPECT_EQ(atlas.Stats().slots, 0);
    EXPECT_NE(atlas.Generation(), generation) << "holders ask for their runs again";
    EXPECT_EQ(atlas.Stats().repacks, 1);
    // A release of an older generation is ignored.
    atlas.Release(slots[0], generation);
    engine::PlaceRuns(fonts, layouts[0], 0.f, 0, images);
    EXPECT_GE(atlas.Acquire(*backend, images[0], layouts[0].pixelSize), 0);
    EXPECT_EQ(atlas.Stats().liveSlots, 1);
}

// The picture on screen against the label's own picture (each run drawn and put together in
// one surface, the way texts were drawn before they shared a texture), over the background.
struct Scripted {
    const char* name;
    FontFace face;
    const char* text;
    float outline;
};

void PrintTo(const Scripted& c, std::ostream* os) { *os << c.name; }

class AtlasPixels : public ::testing::TestWithParam<Scripted> {};

TEST_P(AtlasPixels, ShowsWhatTheLabelsOwnPictureShows) {
    const Scripted& c = GetParam();
    REQUIRE_FONTS(kLatin, c.face);
    engine::Engine eng(OffscreenConfig(1080, 1920));
    auto* rt = MakeBox(eng, MakeCanvas(eng, "Canvas"), "Label", {60, 1400}, {960, 300});
    auto* t = rt->gameObject()->AddComponent<engine::UiText>();
    t->SetFont(c.face);
    t->SetText(c.text);
    t->fontSize = 64;
    t->outlineWidth = c.outline;
    t->color = {1.f, 0.85f, 0.3f, 1.f};
    eng.Step(kFrame);

    SDL_Surface* shot = ReadBack(eng, c.name);
    ASSERT_NE(shot, nullptr);

    const int outline = c.outline > 0.f ? static_cast<int>(std::lround(c.outline)) : 0;
    SDL_Surface* own = engine::RenderTextLayout(eng.fonts(), t->Layout(), t->color, 0.5f, outline, t->outlineColor);
    ASSERT_NE(own, nullptr);
    const Vec2 o = t->LayoutOrigin();
    const int x0 = static_cast<int>(o.x) - outline, y0 = static_cast<int>(o.y) - outline;
    // Straight alpha over the background the screenshot has outside the text.
    auto at = [](SDL_Surface* s, int x, int y) {
        return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch)[x];
    };
    const uint32_t background = at(shot, 2, 2);
    int ink = 0, off = 0;
    for (int y = 0; y < own->h; ++y)
        for (int x = 0; x < own->w; ++x) {
            const uint32_t p = at(own, x, y);
            const float a = static_cast<float>(p >> 24) / 255.f;
            if (a > 0.5f) ++ink;
            const uint32_t s = at(shot, x0 + x, y0 + y);
            int worst = 0;
            for (int shift : {16, 8, 0}) {
                const float want = static_cast<float>((p >> shift) & 0xff) * a +
                                   static_cast<float>((background >> shift) & 0xff) * (1.f - a);
                worst = std::max(worst, static_cast<int>(std::abs(want - static_cast<float>((s >> shift) & 0xff))));
            }
            if (worst > 24) ++off;
        }
    SDL_FreeSurface(own);
    SDL_FreeSurface(shot);
    EXPECT_GT(ink, 500) << "the text has letters";
    EXPECT_LE(off, ink / 100) << "pixels that differ from the label's own picture, of " << ink << " inked";
}

INSTANTIATE_TEST_SUITE_P(Scripts, AtlasPixels,
                         ::testing::Values(Scripted{"latin", kLatin, "Destroy 12 tanks!", 3.f},
                                           Scripted{"arabic", kArabic, "دمّر ١٢ دبابة قبل المقر 12", 3.f},
                                           Scripted{"thai", kThai, "ทำลายรถถังศัตรูทั้งหมด", 0.f},
                                           Scripted{"hindi", kHindi, "सभी दुश्मन टैंक नष्ट करें", 2.f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
