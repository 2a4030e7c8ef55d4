// The shipped tables: every key has a text in every language with the placeholders of its
// English text, the language list names every language, and each language has a font.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <set>
#include <string>
#include <vector>

#include "Manager/Language/ManagerLanguage.h"
#include "Scripts/Manager/Language/LanguageTestSupport.h"
#include "engine/Core/Log.h"

namespace {

// Shipped() creates a new object with its own service on every call, so each test calls it once
// and keeps the pointer. The component belongs to its game object, and the tests do not delete it.
class LanguageContentTest : public LanguageFixture {
protected:
    // The language service as the boot object makes it, reading the game's files.
    ManagerLanguage* Shipped() {
        engine::GameObject* o = eng->world().CreateObject("Language");
        return o->AddComponent<ManagerLanguage>();
    }
};

TEST_F(LanguageContentTest, TheShippedFilesLoadWithoutErrors) {
    // The capture has to exist before the service is made, or errors logged while the files load
    // would be missed.
    engine::LogCapture log;
    ManagerLanguage* language = Shipped();
    for (const auto& line : log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    // Guards against a load that reports no error and yet leaves the table empty or nearly so.
    EXPECT_GT(language->data().size(), 100u);
}

TEST_F(LanguageContentTest, EveryKeyHasATextInEveryLanguageWithTheSamePlaceholders) {
    ManagerLanguage* language = Shipped();
    const auto problems = ManagerLanguage::CheckTable(language->data(), ManagerLanguage::LanguageCodes());
    // Each problem becomes a failure of its own, so one run lists all the texts that need work.
    for (const auto& p : problems) ADD_FAILURE() << p;
}

TEST_F(LanguageContentTest, EveryTextFormatsWithItsPlaceholders) {
    ManagerLanguage* language = Shipped();
    for (const auto& [key, texts] : language->data()) {
        for (const auto& [code, text] : texts) {
            SCOPED_TRACE(key + " / " + code);
            // The text is known only at run time, so fmt::runtime is needed to get past the
            // compile-time check. Surplus arguments are ignored by fmt, so a text may use fewer
            // than three. One that asks for {3} or has an unclosed brace throws.
            EXPECT_NO_THROW((void)fmt::format(fmt::runtime(text), 1, 2, 3));
        }
    }
}

TEST_F(LanguageContentTest, TheLanguageListOffersTheShippedLanguagesEachWithItsOwnFont) {
    ManagerLanguage* language = Shipped();
    std::vector<std::string> listed;
    for (const auto& [code, name] : language->languages()) {
        EXPECT_FALSE(name.empty()) << code;
        listed.push_back(code);
    }
    // Comparing the lists as they are also fixes the order in which the languages are offered.
    EXPECT_EQ(listed, ManagerLanguage::LanguageCodes());
    // Started only after the service has loaded, so that the lines counted below come from the
    // font lookups alone.
    engine::LogCapture log;
    for (const auto& code : ManagerLanguage::LanguageCodes()) {
        const engine::FontFace& face = language->GetFont(code);
        EXPECT_FALSE(face.path.empty()) << code;
    }
    EXPECT_TRUE(log.Lines().empty()) << "a shipped language has no font of its own";
    EXPECT_TRUE(language->GetFont("ar").rightToLeft);
    // One font file can hold several faces, so the path alone does not settle which one is used;
    // the index has to be right as well.
    EXPECT_EQ(language->GetFont("zh-cn").faceIndex, 2);
}

// The keys the screens and services name; a renamed or dropped key would show as its name.
TEST_F(LanguageContentTest, TheKeysTheGameNamesAreThere) {
    // Keys are compared exactly, including capitals and spaces: "Claim" and "Claimed" are two
    // keys, and "YOUR ITEMS" is not "Your items".
    const char* keys[] = {"purchase_not_enough",
                          "gold",
                          "ruby",
                          "diamond",
                          "equip_damage",
                          "equip_damagebypercent",
                          "equip_criitical",
                          "equip_hp",
                          "equip_hpbypercent",
                          "equip_shieldwhenhit",
                          "equip_avoid",
                          "equip_reduce",
                          "science_life",
                          "science_armor",
                          "science_bullet",
                          "science_damage",
                          "science_ice",
                          "science_tankarmor",
                          "science_homearmor",
                          "science_homehp",
                          "science_gold",
                          "science_gem",
                          "science_not_set",
                          "quest_collect_stars",
                          "quest_win",
                          "quest_destroy_enemy",
                          "quest_destroy_boss",
                          "quest_protect_home",
                          "quest_cover_ally",
                          "quest_collect_gold",
                          "quest_collect_diamond",
                          "Destroy enemies",
                          "Destroy boss",
                          "Protect headquarters",
                          "Support allies",
                          "Destroy support",
                          "Collect items",
                          "DAILY_GIFT",
                          "ONLINE_GIFT",
                          "Claim",
                          "Claimed",
                          "active_premium",
                          "ufo",
                          "ads_on",
                          "ads_off",
                          "tank_1",
                          "tank_2",
                          "tank_3",
                          "YOUR ITEMS",
                          "ad_not_ready",
                          "no_internet",
                          "ok",
                          "unlock_at_level",
                          "not_enough_ticket",
                          "level"};
    ManagerLanguage* language = Shipped();
    for (const char* key : keys) EXPECT_EQ(language->data().count(key), 1u) << key;
}

// Each key is named after what is wrong with its texts, with English as the reference. "lost"
// drops {1}, "renamed" has {1} where English has {0}, and "stray" has a text for a language that
// was not asked for.
TEST(LanguageTableCheck, FindsMissingEmptyAndMismatchedTexts) {
    const ManagerLanguage::TextTable table{
        {"ok", {{"en", "Level {0}"}, {"fr", "Niveau {0}"}}},
        {"empty", {{"en", "A"}, {"fr", ""}}},
        {"missing", {{"en", "A"}}},
        {"lost", {{"en", "{0}/{1}"}, {"fr", "{0}"}}},
        {"renamed", {{"en", "{0}"}, {"fr", "{1}"}}},
        {"stray", {{"en", "A"}, {"fr", "A"}, {"xx", "A"}}},
    };
    const auto problems = ManagerLanguage::CheckTable(table, {"en", "fr"});
    auto mentions = [&problems](const std::string& key) {
        size_t n = 0;
        // rfind with position 0 tests whether the line starts with the quoted key. The closing
        // quote keeps a key from matching a longer one that begins the same way, and each match
        // adds 1 to the count.
        for (const auto& p : problems) n += p.rfind("\"" + key + "\"", 0) == 0;
        return n;
    };
    EXPECT_EQ(mentions("ok"), 0u);
    EXPECT_EQ(mentions("empty"), 1u);
    EXPECT_EQ(mentions("missing"), 1u);
    EXPECT_EQ(mentions("lost"), 1u);
    EXPECT_EQ(mentions("renamed"), 1u);
    EXPECT_EQ(mentions("stray"), 1u);
    // Five faulty keys and five lines in total, so one fault is not reported twice. The empty
    // French text, for instance, gives a single line.
    EXPECT_EQ(problems.size(), 5u);
    // The result is sorted and not in text order: {1} comes first in the text and last in the
    // list. Translations may therefore move their placeholders around. The format part counts, so
    // {0:D2} and {0} are two entries.
    EXPECT_EQ(ManagerLanguage::Placeholders("{1} of {0:D2} and {0}"),
              (std::vector<std::string>{"{0:D2}", "{0}", "{1}"}));
}

}  // namespace
