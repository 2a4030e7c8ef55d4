/*
 * Checks the label component that writes a translated text and its font into a text widget.
 * MakeLabel puts both on one object and runs a frame to start the label; a test then changes the
 * key, the extra text or the profile's language and reads the widget. Writing the language into
 * the profile does not refresh a label: that takes UpdateText or the LanguageChanged event. The
 * last test covers the upper-casing alone, without a service or a scene.
 */
#include "Manager/Language/MultiLanguage.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>

#include "Scripts/Manager/Language/LanguageTestSupport.h"
#include "engine/UI/UiText.h"

namespace {

class MultiLanguageTest : public LanguageFixture {
protected:
    void SetUp() override {
        // The base must go first: MakeLanguage needs the engine, the registered profile and the
        // font files that it sets up.
        LanguageFixture::SetUp();
        language = MakeLanguage();
    }
    // A label on a text widget, started as a scene would start it.
    MultiLanguage* MakeLabel(const std::string& key, bool upper = false, bool start = true) {
        engine::GameObject* o = eng->world().CreateObject("Label");
        // Switched off while the parts are added, so the label goes live with key and upper
        // already set.
        o->SetActive(false);
        text = o->AddComponent<engine::UiText>();
        auto* label = o->AddComponent<MultiLanguage>();
        label->key = key;
        label->upper = upper;
        o->SetActive(true);
        if (start) Frame();
        return label;
    }
    ManagerLanguage* language = nullptr;
    // Points at the widget of the label made last; a further MakeLabel replaces it.
    engine::UiText* text = nullptr;
};

// The extra text is kept by the label: it is set once and still follows the word after two changes
// of language.
TEST_F(MultiLanguageTest, UpperCaseLabelWithExtraText) {
    MultiLanguage* label = MakeLabel("gold", true);
    label->SetExtText(" 100");
    EXPECT_EQ(text->text(), "GOLD 100");

    userData->data.language = "vi";
    label->UpdateText();
    EXPECT_EQ(text->text(), "VÀNG 100");
    userData->data.language = "ru";
    label->UpdateText();
    EXPECT_EQ(text->text(), "ЗОЛОТО 100");
}

// Extra text given before the start is stored, not shown. The first frame then replaces the
// authored text with both parts.
TEST_F(MultiLanguageTest, NothingIsShownBeforeTheLabelStarts) {
    MultiLanguage* label = MakeLabel("gold", false, false);
    text->SetText("authored");
    label->SetExtText(" 7");
    EXPECT_FALSE(label->ready());
    EXPECT_EQ(text->text(), "authored");
    Frame();
    EXPECT_EQ(text->text(), "Gold 7");
}

// With no key there is no translation to show, so the authored font stays too. Setting a key
// brings in the language's font and puts the kept extra text behind the word without a blank.
TEST_F(MultiLanguageTest, AnEmptyKeyShowsTheExtraTextAloneAndKeepsTheFont) {
    MultiLanguage* label = MakeLabel("");
    const engine::FontFace authored{.path = "/fonts/authored.ttf"};
    text->SetFont(authored);
    label->UpdateText();
    EXPECT_EQ(text->text(), "");
    label->SetExtText("x5");
    EXPECT_EQ(text->text(), "x5");
    EXPECT_EQ(text->font(), authored);

    label->SetKey("gold");
    EXPECT_EQ(text->text(), "Goldx5");
    EXPECT_EQ(text->font().path, FontPath("latin.ttf"));
}

// No UpdateText here: the event alone must refresh text and font. The placeholder stays, as the
// label does not format.
TEST_F(MultiLanguageTest, ALanguageChangeRefreshesLiveLabelsWithTheirFont) {
    MakeLabel("level_n");
    EXPECT_EQ(text->text(), "Level {0}");
    userData->data.language = "ar";
    events.DispatcherListener(EventId::LanguageChanged);
    EXPECT_EQ(text->text(), "المرحلة {0}");
    EXPECT_EQ(text->font().path, FontPath("arabic.ttf"));
    EXPECT_TRUE(text->font().rightToLeft);
}

TEST_F(MultiLanguageTest, DestroyingTheObjectDropsTheSubscription) {
    MultiLanguage* label = MakeLabel("gold");
    // One label gives one listener, so the language service itself does not subscribe.
    EXPECT_EQ(events.ListenerCount(EventId::LanguageChanged), 1u);
    eng->world().Destroy(label->gameObject());
    Frame();
    EXPECT_EQ(events.ListenerCount(EventId::LanguageChanged), 0u);
    // Sent with no listener left; a subscription that outlived its label would be called here on a
    // destroyed object.
    events.DispatcherListener(EventId::LanguageChanged);
}

struct UpperCase {
    const char* in;
    const char* out;
};

// Upper-casing works on code points: "ς" and "σ" both give "Σ", and "ÿ" becomes "Ÿ", which lies in
// another Unicode block. The literal with raw bytes is split because "\xFFb" would read the b as a
// further hex digit; it ends in a lead byte with nothing after it.
TEST(MultiLanguageUpper, UpperCasesTheScriptsThatHaveCase) {
    const UpperCase cases[] = {
        {"gold", "GOLD"},
        {"Pièces d'équipement", "PIÈCES D'ÉQUIPEMENT"},
        {"Tiếng Việt: đạn, ơ, ư, ỹ, ậ", "TIẾNG VIỆT: ĐẠN, Ơ, Ư, Ỹ, Ậ"},
        // decomposed Vietnamese: the letter changes, its combining marks stay
        {"a\xCC\x81", "A\xCC\x81"},
        {"Золото, ёж, їжак", "ЗОЛОТО, ЁЖ, ЇЖАК"},
        {"Español: niño, ¡sí!", "ESPAÑOL: NIÑO, ¡SÍ!"},
        {"Português: ação, ç", "PORTUGUÊS: AÇÃO, Ç"},
        {"ÿ ı ł ž ǎ", "Ÿ I Ł Ž Ǎ"},
        {"ς σ ά", "Σ Σ Ά"},
        // no case: kept as they are
        {"ذهب", "ذهب"},
        {"ทอง", "ทอง"},
        {"सोना", "सोना"},
        {"金币", "金币"},
        {"x{0} 100%", "X{0} 100%"},
        // bytes that are not UTF-8 pass through
        {"a\xFF"
         "b\xC3",
         "A\xFF"
         "B\xC3"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(MultiLanguage::ToUpper(c.in), c.out);
    }
}

}  // namespace
