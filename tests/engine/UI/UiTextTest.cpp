/*
 * Follows text from a string to pixels: splitting it into directional runs, shaping those into
 * wrapped lines, rasterising them, and showing them through a UiText on a canvas. The first tests
 * call the text functions directly, the fixture tests ask a component for its layout, and the last
 * ones step an off-screen engine and read back its quads or its screenshot. Tests that need real
 * glyphs skip themselves when a font file is absent. Sizes are mostly checked against the layout
 * or the box, since exact glyph widths depend on the installed font.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Core/Log.h"
#include "engine/UI/Fonts.h"
#include "engine/UI/UiText.h"
#include "engine/UI/UiTestSupport.h"

namespace {

using engine::FontFace;
using engine::FontLibrary;
using engine::Vec2;
using namespace uitest;

bool HaveFont(const FontFace& f) { return std::filesystem::exists(f.path); }

// GTEST_SKIP returns from the function it expands in, so this belongs at the top of the test body
// itself; inside a helper it would leave only the helper and the test would run on.
#define REQUIRE_FONTS(...)                   \
    for (const FontFace& f_ : {__VA_ARGS__}) \
        if (!HaveFont(f_)) GTEST_SKIP() << "font not installed: " << f_.path;

// These are filled during static initialisation, before main runs, so DefaultFace cannot rely on
// anything that main or a fixture sets up. The tags are ISO 15924 script codes.
const FontFace kLatin = FontLibrary::DefaultFace("Latn");
const FontFace kArabic = FontLibrary::DefaultFace("Arab");
const FontFace kThai = FontLibrary::DefaultFace("Thai");
const FontFace kHindi = FontLibrary::DefaultFace("Deva");
const FontFace kChinese = FontLibrary::DefaultFace("Hani");

struct ExpectedRun {
    std::string text;
    // The Unicode embedding level: even runs read left to right, odd ones right to left. English
    // inside Arabic is therefore 2, not 0.
    int level;
};

TEST(Bidi, SplitsRunsByLevelAndScriptInLogicalOrderAndOrdersThemVisually) {
    struct Case {
        const char* name;
        std::string text;
        // False leaves the base direction to the text: a string that begins with Arabic still gets
        // level 1 for the Arabic and 2 for the English. True forces right to left even when the
        // first letter is English.
        bool rtlBase;
        std::vector<ExpectedRun> logical;
        std::vector<std::string> visual;
    } cases[] = {
        {"plain English", "Fire!", false, {{"Fire!", 0}}, {"Fire!"}},
        {"plain Arabic", "سلام", false, {{"سلام", 1}}, {"سلام"}},
        {"Arabic inside English",
         "abc سلام def",
         false,
         {{"abc ", 0}, {"سلام", 1}, {" def", 0}},
         {"abc ", "سلام", " def"}},
        {"English inside Arabic keeps left to right", "سلام abc", false, {{"سلام ", 1}, {"abc", 2}}, {"abc", "سلام "}},
        {"an Arabic face reads right to left even from English",
         "abc سلام",
         true,
         {{"abc", 2}, {" سلام", 1}},
         {" سلام", "abc"}},
        {"two English words inside Arabic keep their order",
         "أ one two ب",
         false,
         {{"أ ", 1}, {"one two", 2}, {" ب", 1}},
         {" ب", "one two", "أ "}},
    };
    for (const Case& c : cases) {
        auto runs = engine::SplitBidiRuns(c.text, c.rtlBase);
        // The sizes must agree before the loop indexes the expected runs; a mismatch ends the
        // whole test, including the cases after it.
        ASSERT_EQ(runs.size(), c.logical.size()) << c.name;
        for (size_t i = 0; i < runs.size(); ++i) {
            // Begin and end are byte offsets into the UTF-8 string, not character counts, so
            // substr can cut with them directly.
            EXPECT_EQ(c.text.substr(runs[i].begin, runs[i].end - runs[i].begin), c.logical[i].text) << c.name;
            EXPECT_EQ(runs[i].level, c.logical[i].level) << c.name << " run " << i;
        }
        // Reordering moves whole runs and leaves the text inside them in logical order. Levels 1,
        // 2, 1 around "one two" come out as the third run, the second, then the first, while the
        // two English words keep their places.
        auto visual = engine::VisualOrder(runs);
        std::vector<std::string> texts;
        for (auto& r : visual) texts.push_back(c.text.substr(r.begin, r.end - r.begin));
        EXPECT_EQ(texts, c.visual) << c.name;
    }
}

// An empty script means the character does not decide a script by itself. That holds for digits,
// spaces and punctuation, and also for U+0E34, a Thai vowel sign that combines with the letter
// before it.
TEST(Bidi, ScriptsOfLettersAndNeutrals) {
    struct Case {
        char32_t cp;
        std::string_view script;
    } cases[] = {{U'a', "Latn"}, {U'ệ', "Latn"},  {U'س', "Arab"}, {U'ท', "Thai"}, {U'\u0E34', ""},
                 {U'न', "Deva"}, {U'坦', "Hani"}, {U'7', ""},     {U' ', ""},     {U'!', ""}};
    for (const Case& c : cases) EXPECT_EQ(engine::ScriptOf(c.cp), c.script) << static_cast<uint32_t>(c.cp);
}

// The x of the column with the tallest ink in [x0, x1) of a rendered text, and the middle.
struct Ink {
    // Stays -1 when no column in the range has ink more than one pixel tall.
    int tallestColumn = -1;
    // The distance from the top inked row to the bottom one, so one less than the rows covered:
    // ink from row 10 to row 50 gives 40.
    int tallest = 0;
};
// Expects 32-bit pixels with alpha in the top byte. Gaps within a column are ignored, so a dot
// above a stem counts as part of its height, and of equally tall columns the leftmost wins. The
// range is clipped to the surface, so callers may pass bounds beyond it.
Ink TallestColumn(SDL_Surface* s, int x0, int x1) {
    Ink ink;
    SDL_LockSurface(s);
    for (int x = std::max(0, x0); x < std::min(s->w, x1); ++x) {
        int top = -1, bottom = -1;
        for (int y = 0; y < s->h; ++y) {
            // The row is found in bytes through the pitch, because SDL may pad rows beyond width *
            // 4; only then is x counted in whole pixels.
            uint32_t px = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch)[x];
            // Pixels at half opacity or less are soft edges and do not count as ink.
            if ((px >> 24) > 128) {
                if (top < 0) top = y;
                bottom = y;
            }
        }
        if (top >= 0 && bottom - top > ink.tallest) {
            ink.tallest = bottom - top;
            ink.tallestColumn = x;
        }
    }
    SDL_UnlockSurface(s);
    return ink;
}

TEST(TextShaping, ArabicInLogicalOrderComesOutRightToLeft) {
    REQUIRE_FONTS(kArabic);
    FontLibrary fonts;
    // Beh then alef, as typed. Read right to left, the tall alef ends the word on the left.
    engine::TextLayout l = engine::ShapeText(kArabic, 64, "با", 0.f, 1.f, &fonts);
    ASSERT_EQ(l.lines.size(), 1u);
    ASSERT_EQ(l.lines[0].runs.size(), 1u);
    EXPECT_TRUE(l.lines[0].runs[0].rightToLeft());
    EXPECT_EQ(l.lines[0].runs[0].text, "با") << "the shaper gets the logical order, nothing reversed by hand";
    // The caller owns the returned surface. The checks after the null test are EXPECTs, which
    // carry on after a failure, so the free at the end is still reached.
    SDL_Surface* s = engine::RenderTextLayout(fonts, l, engine::Color::White());
    ASSERT_NE(s, nullptr);
    Ink ink = TallestColumn(s, 0, s->w);
    // The alef is the one stroke of about the height of a capital.
    EXPECT_GT(ink.tallest, 64 * 6 / 10) << "no alef found";
    // Had the letters been laid out left to right, the alef, typed second, would stand in the
    // right half.
    EXPECT_LT(ink.tallestColumn, s->w / 2) << "alef drawn at x " << ink.tallestColumn << " of " << s->w;
    SDL_FreeSurface(s);
}

TEST(TextShaping, MixedArabicAndEnglishKeepsTheEnglishRunLeftToRight) {
    REQUIRE_FONTS(kArabic);
    FontLibrary fonts;
    engine::TextLayout l = engine::ShapeText(kArabic, 64, "با lo", 0.f, 1.f, &fonts);
    ASSERT_EQ(l.lines.size(), 1u);
    const auto& runs = l.lines[0].runs;
    // The space between the words belongs to the Arabic run, which is why the English run is
    // exactly "lo".
    ASSERT_EQ(runs.size(), 2u);
    // Visual order: the English word on the left of the Arabic one, itself unreversed.
    EXPECT_EQ(runs[0].text, "lo");
    EXPECT_FALSE(runs[0].rightToLeft());
    EXPECT_EQ(runs[0].x, 0.f);
    EXPECT_TRUE(runs[1].rightToLeft());
    // Runs abut without a gap: the second starts where the first one's width ends, and the space
    // is part of the Arabic run's own width.
    EXPECT_FLOAT_EQ(runs[1].x, runs[0].width);
    SDL_Surface* s = engine::RenderTextLayout(fonts, l, engine::Color::White());
    ASSERT_NE(s, nullptr);
    // Inside the English run the tall 'l' comes first.
    Ink ink = TallestColumn(s, 0, static_cast<int>(runs[0].width));
    EXPECT_LT(ink.tallestColumn, static_cast<int>(runs[0].width / 2));
    SDL_FreeSurface(s);
}

TEST(TextShaping, LettersAFaceLacksAreSetInTheirScriptsFace) {
    REQUIRE_FONTS(kLatin, kThai);
    FontLibrary fonts;
    struct Case {
        const char* name;
        // The face asked for; a run's own face may differ when this one lacks its letters.
        FontFace face;
        std::string text;
        std::vector<std::pair<std::string, FontFace>> runs;  // visual order
    } cases[] = {
        {"Thai inside English", kLatin, "Level ด่าน 5", {{"Level ", kLatin}, {"ด่าน", kThai}, {" 5", kLatin}}},
        // The Thai face has no Latin digits or punctuation.
        {"digits inside Thai", kThai, "ด่าน 12!", {{"ด่าน ", kThai}, {"12!", kLatin}}},
    };
    for (const Case& c : cases) {
        // With a width of 0 the text is not wrapped, so all runs stay on one line and can be
        // compared by index.
        engine::TextLayout l = engine::ShapeText(c.face, 32, c.text, 0.f, 1.f, &fonts);
        ASSERT_EQ(l.lines.size(), 1u);
        ASSERT_EQ(l.lines[0].runs.size(), c.runs.size()) << c.name;
        for (size_t i = 0; i < c.runs.size(); ++i) {
            EXPECT_EQ(l.lines[0].runs[i].text, c.runs[i].first) << c.name;
            EXPECT_EQ(l.lines[0].runs[i].face.path, c.runs[i].second.path) << c.name << " run " << i;
        }
    }
}

bool IsMarkStart(std::string_view s) {
    // Thai above/below vowels and tone marks, Devanagari vowel signs and virama.
    static const char* kMarks[] = {"\u0E31", "\u0E34", "\u0E35", "\u0E36", "\u0E37", "\u0E38", "\u0E39",
                                   "\u0E47", "\u0E48", "\u0E49", "\u0E4A", "\u0E4B", "\u0E4C", "\u093E",
                                   "\u093F", "\u0940", "\u0947", "\u0948", "\u094B", "\u094C", "\u094D",
                                   "\u0902", "\u0901", "\u0903", "\u0941", "\u0942"};
    // The length is in bytes, three for each of these marks in UTF-8. A shorter or empty line is
    // simply compared as it is and gives false.
    for (const char* m : kMarks)
        if (s.substr(0, std::char_traits<char>::length(m)) == m) return true;
    return false;
}

// A space at a line break may fall outside both lines, so texts are compared without spaces. Going
// byte by byte is fine here: in UTF-8 a space byte cannot occur inside a longer character.
std::string WithoutSpaces(std::string_view s) {
    std::string out;
    for (char c : s)
        if (c != ' ') out += c;
    return out;
}

// Covers scripts that break at spaces, scripts that don't use them between words, and a single
// word that has to be split. Joining the lines again shows both lost and repeated letters.
TEST(TextShaping, WrappingKeepsEveryLineInsideTheWidthAndLosesNothing) {
    REQUIRE_FONTS(kLatin, kArabic, kThai, kHindi, kChinese);
    struct Case {
        const char* name;
        FontFace face;
        std::string text;
        float width;
    } cases[] = {
        {"English", kLatin, "Destroy every enemy tank before they reach the headquarters", 300},
        {"Vietnamese", kLatin, "Tiêu diệt tất cả xe tăng địch trước khi chúng đến căn cứ", 300},
        {"Arabic", kArabic, "دمر كل دبابات العدو قبل أن تصل إلى المقر الرئيسي", 260},
        {"Thai without spaces", kThai, "ทำลายรถถังศัตรูทั้งหมดก่อนที่จะถึงกองบัญชาการ", 200},
        {"Hindi", kHindi, "मुख्यालय तक पहुंचने से पहले सभी दुश्मन टैंकों को नष्ट करें", 240},
        {"Chinese", kChinese, "在敌方坦克到达总部之前摧毁所有敌方坦克", 200},
        {"one word too long", kLatin, "Supercalifragilisticexpialidocious", 150},
    };
    FontLibrary fonts;
    for (const Case& c : cases) {
        engine::TextLayout l = engine::ShapeText(c.face, 32, c.text, c.width, 1.f, &fonts);
        // A text that fitted on one line would say nothing about wrapping, so the widths are
        // chosen to force at least two.
        EXPECT_GT(l.lines.size(), 1u) << c.name;
        std::string joined;
        for (const auto& line : l.lines) {
            EXPECT_LE(line.width, c.width) << c.name;
            // Line bounds are byte offsets into the original string, so this also checks that they
            // fall where the next line carries on.
            std::string_view lineText = std::string_view(c.text).substr(line.begin, line.end - line.begin);
            EXPECT_FALSE(IsMarkStart(lineText)) << c.name << ": a line starts with a combining mark";
            joined += lineText;
        }
        EXPECT_EQ(WithoutSpaces(joined), WithoutSpaces(c.text)) << c.name;
        EXPECT_LE(l.width, c.width) << c.name;
    }
}

TEST(TextShaping, TheOutlineSurroundsTheLettersEvenly) {
    REQUIRE_FONTS(kLatin);
    FontLibrary fonts;
    struct Case {
        int size, outline;
    } cases[] = {{40, 2}, {64, 4}, {32, 1}};
    for (const Case& c : cases) {
        engine::TextLayout l = engine::ShapeText(kLatin, c.size, "I", 0.f, 1.f, &fonts);
        SDL_Surface* s = engine::RenderTextLayout(fonts, l, engine::Color::White(), 0.f, c.outline, {0, 0, 0, 1});
        ASSERT_NE(s, nullptr);
        // Ink boxes of the white letter and of everything (letter and dark outline).
        int t[4] = {1 << 20, 1 << 20, -1, -1}, a[4] = {1 << 20, 1 << 20, -1, -1};
        // Box a takes in all ink and box t only the white letter; each holds left, top, right,
        // bottom. The minimums start at 1 << 20, far beyond the picture, and the maximums at -1,
        // so the first inked pixel replaces them all.
        SDL_LockSurface(s);
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                uint32_t px =
                    reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch)[x];
                if ((px >> 24) <= 128) continue;
                // White pixels go into both boxes. The black outline has little red, so it widens
                // only a, and the null entry stands for "not the letter".
                for (int* box : {a, ((px >> 16) & 0xff) > 200 ? t : nullptr})
                    if (box) {
                        box[0] = std::min(box[0], x), box[1] = std::min(box[1], y);
                        box[2] = std::max(box[2], x), box[3] = std::max(box[3], y);
                    }
            }
        SDL_UnlockSurface(s);
        SDL_FreeSurface(s);
        std::string what = std::to_string(c.size) + " px, outline " + std::to_string(c.outline);
        // With outline 4, a letter starting at x = 9 should have its outline start at x = 5; one
        // pixel of tolerance allows for the soft edges dropped above.
        EXPECT_NEAR(t[0] - a[0], c.outline, 1) << what << " left";
        EXPECT_NEAR(a[2] - t[2], c.outline, 1) << what << " right";
        EXPECT_NEAR(t[1] - a[1], c.outline, 1) << what << " top";
        EXPECT_NEAR(a[3] - t[3], c.outline, 1) << what << " bottom";
    }
}

TEST(TextShaping, HardLineBreaksStartNewLines) {
    REQUIRE_FONTS(kLatin);
    FontLibrary fonts;
    engine::TextLayout l = engine::ShapeText(kLatin, 32, "one\ntwo\n\nfour", 0.f, 1.f, &fonts);
    ASSERT_EQ(l.lines.size(), 4u);
    EXPECT_EQ(l.lines[2].runs.size(), 0u);
    // The empty third line still takes up its height. Three steps of lineHeight lead to the fourth
    // line, which adds only the font's own height: with 40 and 37 that would be 157.
    EXPECT_NEAR(l.height, l.lineHeight * 3 + static_cast<float>(TTF_FontHeight(fonts.Get(kLatin, 32))), 0.01f);
}

TEST(TextShaping, AMissingFontGivesAnEmptyLayoutAndOneLogLine) {
    // The capture has to exist before the first ShapeText call, or the one expected line would be
    // missed. Both calls share one FontLibrary, and the second must not log again.
    engine::LogCapture log;
    FontLibrary fonts;
    FontFace missing{"/no/such/font.ttf", 0, "Latn", false};
    EXPECT_TRUE(engine::ShapeText(missing, 32, "hello", 0.f, 1.f, &fonts).lines.empty());
    EXPECT_TRUE(engine::ShapeText(missing, 32, "again", 0.f, 1.f, &fonts).lines.empty());
    int lines = 0;
    for (auto& t : log.Texts())
        if (t.find("/no/such/font.ttf") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
}

struct TextFixture : ::testing::Test {
    engine::Engine eng;
    // Declared after eng because members are initialised in order and the canvas is created in
    // that engine's world.
    engine::GameObject* canvas = MakeCanvas(eng, "Canvas");
    engine::UiText* MakeText(Vec2 size, std::string text) {
        auto* rt = MakeBox(eng, canvas, "Text", {100, 100}, size);
        auto* t = rt->gameObject()->AddComponent<engine::UiText>();
        t->SetText(text);
        return t;
    }
};

TEST_F(TextFixture, WrappedTextStaysInsideItsBox) {
    REQUIRE_FONTS(kLatin);
    engine::UiText* t = MakeText({400, 400}, "Destroy every enemy tank before they reach the headquarters");
    t->fontSize = 40;
    const auto& l = t->Layout();
    EXPECT_GT(l.lines.size(), 1u);
    EXPECT_LE(l.width, 400.f);
    EXPECT_LE(l.height, 400.f);
    // Aligned in the middle of the box.
    Vec2 o = t->LayoutOrigin();
    engine::Rect r = t->rectTransform()->GetScreenRect();
    // The origin is rounded to whole pixels. In a box at x = 100 and 400 wide, a text 371 wide
    // would start at 114.5, so at 115.
    EXPECT_NEAR(o.x, std::round(r.x + (r.width - l.width) / 2), 0.01f);
    EXPECT_NEAR(o.y, std::round(r.y + (r.height - l.height) / 2), 0.01f);
}

TEST_F(TextFixture, AlignmentPlacesTheTextInsideItsBox) {
    REQUIRE_FONTS(kLatin);
    using H = engine::UiHorizontalAlign;
    using V = engine::UiVerticalAlign;
    engine::UiText* t = MakeText({600, 300}, "Ready");
    const auto& l = t->Layout();
    // Canvas y counts up but this rectangle counts down from the top, so its y is 1920 - 100 - 300
    // = 1520.
    engine::Rect r = t->rectTransform()->GetScreenRect();  // (100, 1520, 600, 300)
    struct Case {
        H h;
        V v;
        float x, y;  // of the text's top-left corner, before rounding
    } cases[] = {
        {H::Left, V::Top, r.x, r.y},
        {H::Center, V::Middle, r.x + (r.width - l.width) / 2, r.y + (r.height - l.height) / 2},
        {H::Right, V::Bottom, r.x + r.width - l.width, r.y + r.height - l.height},
        {H::Right, V::Top, r.x + r.width - l.width, r.y},
    };
    for (const Case& c : cases) {
        t->horizontalAlign = c.h;
        t->verticalAlign = c.v;
        Vec2 o = t->LayoutOrigin();
        // Rounding to a whole pixel moves the origin by up to 0.5; the last hundredth covers float
        // error.
        EXPECT_NEAR(o.x, c.x, 0.51f) << static_cast<int>(c.h) << "/" << static_cast<int>(c.v);
        EXPECT_NEAR(o.y, c.y, 0.51f) << static_cast<int>(c.h) << "/" << static_cast<int>(c.v);
    }
}

TEST_F(TextFixture, BestFitShrinksUntilTheTextFits) {
    REQUIRE_FONTS(kLatin);
    struct Case {
        Vec2 box;
        bool wrap;
    } cases[] = {{{300, 60}, false}, {{300, 200}, true}, {{900, 120}, false}};
    int previous = 0;
    for (const Case& c : cases) {
        engine::UiText* t = MakeText(c.box, "Destroy all enemy tanks");
        t->bestFit = true;
        t->wrap = c.wrap;
        t->minSize = 8;
        t->maxSize = 80;
        int size = t->resolvedFontSize();
        const auto& l = t->Layout();
        // The size must have shrunk below maxSize, otherwise trying one size up would prove
        // nothing about the fit.
        EXPECT_LT(size, 80) << c.box.x << "x" << c.box.y;
        EXPECT_LE(l.width, c.box.x);
        EXPECT_LE(l.height, c.box.y);
        // One size up would not fit.
        t->minSize = t->maxSize = size + 1;
        const auto& bigger = t->Layout();
        EXPECT_TRUE(bigger.width > c.box.x || bigger.height > c.box.y) << c.box.x << "x" << c.box.y;
        // Only the unwrapped boxes are compared with each other. They come in growing order, 300 x
        // 60 and then 900 x 120, so the size has to rise.
        if (!c.wrap) {
            EXPECT_GT(size, previous);
            previous = size;
        }
        // The text goes before the next case makes its own; t and the layouts read from it must
        // not be used after this.
        eng.world().Destroy(t->gameObject());
        eng.world().FlushDestroyed();
    }
    engine::UiText* tiny = MakeText({20, 5}, "Destroy all enemy tanks");
    tiny->bestFit = true;
    // A size of 12 cannot fit a box 5 high, so here the lower bound wins over the fit.
    tiny->minSize = 12;
    EXPECT_EQ(tiny->resolvedFontSize(), 12) << "never below minSize";
}

TEST_F(TextFixture, TheNullRendererStillLaysTextOut) {
    REQUIRE_FONTS(kLatin);
    engine::UiText* t = MakeText({400, 100}, "Ready");
    eng.Step(kFrame);
    EXPECT_FALSE(t->Layout().lines.empty());
    // This engine was given no off-screen size, so nothing is drawn, yet the layout is still there
    // for code that measures text.
    EXPECT_EQ(eng.ui().Stats().quads, 0);
}

TEST(UiRendering, TextIsDrawnInAnOffscreenScreenshot) {
    REQUIRE_FONTS(kLatin);
    engine::EngineConfig config;
    config.offscreenWidth = 540;
    config.offscreenHeight = 960;
    engine::Engine eng(config);
    auto* canvas = MakeCanvas(eng, "Canvas");  // 1080 x 1920 reference: half scale
    auto* rt = MakeBox(eng, canvas, "Title", {100, 1500}, {880, 200});
    auto* t = rt->gameObject()->AddComponent<engine::UiText>();
    t->SetText("IRONBRICK");
    t->fontSize = 120;
    eng.Step(kFrame);
    // The nine letters are drawn as one picture on one quad, not as a quad per letter.
    EXPECT_EQ(eng.ui().Stats().quads, 1);

    auto file = std::filesystem::temp_directory_path() / "ironbrick_ui_text_test.png";
    ASSERT_TRUE(eng.renderer().SaveScreenshot(file));
    SDL_Surface* raw = IMG_Load(file.string().c_str());
    ASSERT_NE(raw, nullptr);
    // The loaded PNG may have another pixel layout. Converting to ARGB8888 makes the shifts by 16,
    // 8 and 0 below read red, green and blue.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    std::filesystem::remove(file);
    // At half scale x is 100 / 2 = 50 and y is (1920 - 1500 - 200) / 2 = 110.
    engine::Rect box = rt->GetScreenRect();  // (50, 110, 440, 100)
    int inside = 0, outside = 0;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            uint32_t px = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch)[x];
            bool white = ((px >> 16) & 0xff) > 200 && ((px >> 8) & 0xff) > 200 && (px & 0xff) > 200;
            if (!white) continue;
            bool in = x >= box.x && x < box.x + box.width && y >= box.y && y < box.y + box.height;
            (in ? inside : outside)++;
        }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    // The box holds 440 * 100 = 44000 pixels, so this asks for a little over one percent of them
    // to be white.
    EXPECT_GT(inside, 500);
    EXPECT_EQ(outside, 0);
}

TEST(UiRendering, AScaledLabelStretchesItsPictureInsteadOfRasterisingAgain) {
    REQUIRE_FONTS(kLatin);
    engine::EngineConfig config;
    config.offscreenWidth = 540;
    config.offscreenHeight = 960;
    engine::Engine eng(config);
    auto* canvas = MakeCanvas(eng, "Canvas");
    auto* button = MakeBox(eng, canvas, "Button", {200, 800}, {400, 200});
    // Anchors at opposite corners with no extra size make the label fill its button, so it follows
    // the button's moves and scale.
    auto* label = MakeRect(eng, button->gameObject(), "Label", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    label->gameObject()->AddComponent<engine::UiText>()->SetText("Play");
    eng.Step(kFrame);
    // The button has no image, so the label's quad is the only one and index 0 is certain to be
    // it.
    ASSERT_EQ(eng.ui().LastDrawList().Quads().size(), 1u);
    // Copied, not referenced, since the next steps produce new draw lists.
    engine::UiQuad before = eng.ui().LastDrawList().Quads()[0];

    // Moves the pivot to the centre without moving the button: the centre of a 400 x 200 box at
    // (200, 800) is (400, 900). Scaling then shrinks it around its middle.
    button->pivot = {0.5f, 0.5f};
    button->anchoredPosition = {400, 900};
    eng.Step(kFrame);
    engine::UiQuad moved = eng.ui().LastDrawList().Quads()[0];
    button->gameObject()->SetLocalScale({0.5f, 0.5f});
    eng.Step(kFrame);
    engine::UiQuad scaled = eng.ui().LastDrawList().Quads()[0];
    EXPECT_EQ(scaled.texture, before.texture) << "the same picture, not a new one";
    // Corners run around the quad: 0 to 1 is the width and 1 to 2 the height.
    float w = moved.v[1].x - moved.v[0].x, h = moved.v[2].y - moved.v[1].y;
    EXPECT_NEAR(scaled.v[1].x - scaled.v[0].x, w / 2, 1.f);
    EXPECT_NEAR(scaled.v[2].y - scaled.v[1].y, h / 2, 1.f);
    // Still centred on the button's pivot.
    EXPECT_NEAR((scaled.v[0].x + scaled.v[1].x) / 2, (moved.v[0].x + moved.v[1].x) / 2, 1.f);
}

}  // namespace
