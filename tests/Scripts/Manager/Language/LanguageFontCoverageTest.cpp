// Each language's texts can be drawn: every character has a glyph in the font the label gets
// for that language (or, for a character of another script, in that script's fallback face,
// as the text layout does it), and a shaped label has a size.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <fmt/format.h>

#include <map>
#include <memory>
#include <string>

#include "Manager/Language/ManagerLanguage.h"
#include "Manager/Language/MultiLanguage.h"
#include "Scripts/Manager/Language/LanguageTestSupport.h"
#include "engine/UI/Fonts.h"
#include "engine/UI/UiText.h"

namespace {

std::u32string Decode(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const int n = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : 4;
        char32_t c = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
        for (int k = 1; k < n && i + k < s.size(); ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out += c;
        i += n;
    }
    return out;
}

class LanguageFontCoverageTest : public LanguageFixture {
protected:
    void SetUp() override {
        LanguageFixture::SetUp();
        if (TTF_WasInit() == 0) {
            ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
            ownsTtf = true;
        }
        language = eng->world().CreateObject("Language")->AddComponent<ManagerLanguage>();
    }
    void TearDown() override {
        for (auto& [key, font] : opened) TTF_CloseFont(font);
        opened.clear();
        if (ownsTtf) TTF_Quit();
        LanguageFixture::TearDown();
    }
    TTF_Font* Open(const engine::FontFace& face) {
        const std::string id = face.path + "#" + std::to_string(face.faceIndex);
        auto it = opened.find(id);
        if (it != opened.end()) return it->second;
        TTF_Font* font = TTF_OpenFontIndex(face.path.c_str(), 24, face.faceIndex);
        opened[id] = font;
        return font;
    }

    ManagerLanguage* language = nullptr;
    std::map<std::string, TTF_Font*> opened;
    bool ownsTtf = false;
};

TEST_F(LanguageFontCoverageTest, EveryTextHasGlyphsInItsLanguagesFont) {
    for (const auto& code : ManagerLanguage::LanguageCodes()) {
        const engine::FontFace face = language->GetFont(code);
        TTF_Font* font = Open(face);
        ASSERT_NE(font, nullptr) << code << ": " << face.path << ": " << TTF_GetError();
        // code point -> the first key that shows it without a glyph
        std::map<char32_t, std::string> missing;
        for (const auto& [key, texts] : language->data()) {
            auto it = texts.find(code);
            if (it == texts.end()) continue;
            // Labels may show the text in capitals.
            for (const std::string& text : {it->second, MultiLanguage::ToUpper(it->second)}) {
                for (char32_t c : Decode(text)) {
                    if (c == U'\n' || c == U' ') continue;
                    const std::string script(engine::ScriptOf(c));
                    TTF_Font* drawnWith = font;
                    // Digits and punctuation belong to no script; the layout draws the ones
                    // a face lacks (Thai has no ASCII digits) with the Latin face.
                    if (script != face.script && !TTF_GlyphIsProvided32(font, c))
                        drawnWith = Open(engine::FontLibrary::DefaultFace(script.empty() ? "Latn" : script));
                    if (!drawnWith || !TTF_GlyphIsProvided32(drawnWith, c)) missing.emplace(c, key);
                }
            }
        }
        std::string report;
        for (const auto& [c, key] : missing) report += fmt::format(" U+{:04X} (\"{}\")", static_cast<uint32_t>(c), key);
        EXPECT_TRUE(missing.empty()) << code << ": no glyph in " << face.path << " for" << report;
    }
}

TEST_F(LanguageFontCoverageTest, ALabelInEachLanguageShapesToAVisibleLine) {
    engine::FontLibrary fonts;
    ASSERT_TRUE(fonts.Available());
    for (const auto& code : ManagerLanguage::LanguageCodes()) {
        SCOPED_TRACE(code);
        userData->data.language = code;
        const std::string text = language->Get("level") + " 7";
        const engine::TextLayout layout = engine::ShapeText(language->GetFont(), 32, text, 0.f, 1.f, &fonts);
        ASSERT_EQ(layout.lines.size(), 1u);
        EXPECT_GT(layout.width, 16.f);
        EXPECT_GT(layout.height, 16.f);
    }
}

}  // namespace
