/*
 * Checks the language service on the fixture's small tables: text look-up and its fall-back to
 * English, the choice of fonts, the list of languages, the handling of bad or doubled entries and
 * the registration as a service. A test builds the service with MakeLanguage, picks the language
 * by writing it into the profile, and reads back through Get or GetFont. Log lines are part of
 * what is checked, so the place where a LogCapture is opened matters: after MakeLanguage when
 * lines are counted, before it when the loading itself must report.
 */
#include "Manager/Language/ManagerLanguage.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Manager/ServiceUtils.h"
#include "engine/Core/Log.h"
#include "Scripts/Manager/Language/LanguageTestSupport.h"
#include "support/GameFixture.h"

namespace {

// Counts instead of asking whether the text is there, so that a warning written once can be told
// from one repeated at each look-up. The match is by substring, and a line of another level with
// the same text counts as nothing.
size_t WarningsContaining(const engine::LogCapture& log, const std::string& text) {
    size_t n = 0;
    for (const auto& line : log.Lines())
        if (line.level == engine::LogLevel::Warning && line.text.find(text) != std::string::npos) ++n;
    return n;
}

using ManagerLanguageTest = LanguageFixture;

struct LookupCase {
    const char* language;
    const char* key;
    const char* expected;
    const char* warning;  // the one warning the look-up writes, or null for none
};

// All rows share one service. The key only_en is warned about for vi and again for ar, so this
// report is not held back once the key has been named, unlike the one for a key that no language
// has.
TEST_F(ManagerLanguageTest, LookUpFollowsTheLanguageAndFallsBackToEnglish) {
    const LookupCase cases[] = {
        {"en", "gold", "Gold", nullptr},
        {"vi", "gold", "Vàng", nullptr},
        {"vi", "", "", nullptr},
        {"en", "", "", nullptr},
        // an empty text and a missing text both fall back, with the language and key named
        {"vi", "only_en", "Play", "Đa ngôn ngữ chưa có langcode : vi key: only_en"},
        {"fr", "gold", "Gold", "Đa ngôn ngữ chưa có langcode : fr key: gold"},
        // the English fallback of an Arabic look-up reads as English does
        {"ar", "only_en", "Play", "Đa ngôn ngữ chưa có langcode : ar key: only_en"},
        // the service was never given a language: it reads English
        {"", "gold", "Gold", nullptr},
    };
    ManagerLanguage* language = MakeLanguage();
    for (const auto& c : cases) {
        SCOPED_TRACE(fmt::format("{} / {}", c.language, c.key));
        userData->data.language = c.language;
        // A new capture for each row keeps the warnings of earlier rows out of the count.
        engine::LogCapture log;
        EXPECT_EQ(language->Get(c.key), c.expected);
        // All warnings are counted, not just the expected one, so a row without a warning proves
        // silence: an empty key must return an empty text and write none.
        size_t warnings = 0;
        for (const auto& line : log.Lines()) warnings += line.level == engine::LogLevel::Warning;
        EXPECT_EQ(warnings, c.warning ? 1u : 0u);
        if (c.warning) {
            EXPECT_EQ(WarningsContaining(log, c.warning), 1u);
        }
    }
}

// The text must come back in the order the table has it. Were it reversed for display, "{0}" would
// become "}0{", which fmt rejects as a format string.
TEST_F(ManagerLanguageTest, ArabicStaysInReadingOrderAndItsPlaceholderFormats) {
    ManagerLanguage* language = MakeLanguage();
    userData->data.language = "ar";
    const std::string text = language->Get("level_n");
    EXPECT_EQ(text, "المرحلة {0}");
    // fmt::runtime is needed because the format string comes from the table and cannot be checked
    // at compile time.
    EXPECT_EQ(fmt::format(fmt::runtime(text), 7), "المرحلة 7");
    EXPECT_EQ(language->Get("gold"), "ذهب");
}

// Six look-ups in three languages give one warning, so the report is remembered by key and not by
// language and key.
TEST_F(ManagerLanguageTest, AKeyMissingEverywhereShowsItselfAndIsReportedOnce) {
    ManagerLanguage* language = MakeLanguage();
    // Opened after MakeLanguage, because loading the language list writes a line for each entry
    // and would upset the total at the end.
    engine::LogCapture log;
    for (const char* lang : {"en", "vi", "ar"}) {
        userData->data.language = lang;
        EXPECT_EQ(language->Get("no_such_key"), "no_such_key");
        EXPECT_EQ(language->Get("no_such_key"), "no_such_key");
    }
    EXPECT_EQ(WarningsContaining(log, "no_such_key"), 1u);
    EXPECT_EQ(language->Get("another_missing"), "another_missing");
    EXPECT_EQ(WarningsContaining(log, "another_missing"), 1u);
    // Two missing keys, two lines in all: the vi and ar look-ups add no separate fall-back
    // warning.
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST_F(ManagerLanguageTest, FontsFollowTheLanguageAndAnUnmappedCodeGetsTheDefault) {
    ManagerLanguage* language = MakeLanguage();
    EXPECT_EQ(language->GetFont("vi").path, FontPath("latin.ttf"));
    const engine::FontFace& arabic = language->GetFont("ar");
    EXPECT_EQ(arabic.path, FontPath("arabic.ttf"));
    EXPECT_EQ(arabic.script, "Arab");
    EXPECT_TRUE(arabic.rightToLeft);

    userData->data.language = "ar";
    // Without an argument GetFont takes the language of the profile. The whole face is compared,
    // script and direction included.
    EXPECT_EQ(language->GetFont(), arabic);

    engine::LogCapture log;
    EXPECT_EQ(language->GetFont("th").path, FontPath("default.ttf"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Đa ngôn ngữ chưa có font : th"));
    EXPECT_EQ(log.Lines().size(), 1u);
}

// Only the doubled code is refused: "fr" stays with latin.ttf, while "ru" from the same second
// entry still gets arabic.ttf.
TEST_F(ManagerLanguageTest, ACodeListedForTwoFontsIsReportedAndTheFirstIsKept) {
    constexpr const char* fonts = R"({
      "defaultFont": { "path": "default.ttf" },
      "fonts": [
        { "font": { "path": "latin.ttf" }, "languagesCode": ["en", "fr"] },
        { "font": { "path": "arabic.ttf" }, "languagesCode": ["ru", "fr"] }
      ]
    })";
    // Opened before MakeLanguage, which already builds the map once, so the error is caught from
    // either build.
    engine::LogCapture log;
    ManagerLanguage* language = MakeLanguage(kSmallTable, kSmallLanguages, fonts);
    // Built a second time to see the result, which MakeLanguage does not pass on.
    EXPECT_FALSE(language->BuildFontMap());
    EXPECT_EQ(language->GetFont("fr").path, FontPath("latin.ttf"));
    EXPECT_EQ(language->GetFont("ru").path, FontPath("arabic.ttf"));
    bool reported = false;
    for (const auto& line : log.Lines())
        reported |= line.level == engine::LogLevel::Error && line.text.find("\"fr\"") != std::string::npos &&
                    line.text.find("two fonts") != std::string::npos;
    EXPECT_TRUE(reported);
}

// The face keeps the path it would have under the search folder instead of an empty one, and a
// single error line must hold the file, the language code and the fonts-noto hint.
TEST_F(ManagerLanguageTest, AMissingFontFileIsAClearErrorNamingItsLanguages) {
    constexpr const char* fonts = R"({
      "fonts": [ { "font": { "path": "truetype/none/Nothing.ttf" }, "languagesCode": ["th"] } ]
    })";
    engine::LogCapture log;
    ManagerLanguage* language = MakeLanguage(kSmallTable, kSmallLanguages, fonts);
    EXPECT_EQ(language->GetFont("th").path, (fontsDir.path() / "truetype/none/Nothing.ttf").string());
    bool reported = false;
    for (const auto& line : log.Lines())
        reported |= line.level == engine::LogLevel::Error && line.text.find("Nothing.ttf") != std::string::npos &&
                    line.text.find("\"th\"") != std::string::npos && line.text.find("fonts-noto") != std::string::npos;
    EXPECT_TRUE(reported);
}

// FindFontFile is called without a service. Folders are tried for the wanted name, then for the
// alternatives; an empty string means that none was found, and a full path needs no folder.
TEST_F(ManagerLanguageTest, FontFilesAreFoundUnderTheSearchFoldersOrTheirAlternatives) {
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "b");
    { std::ofstream(dir.path() / "b" / "Regular.ttf") << "x"; }
    // Folder "a" is not created, so the search must pass over a missing folder and go on to "b".
    const std::vector<std::string> folders{(dir.path() / "a").string(), (dir.path() / "b").string()};
    EXPECT_EQ(ManagerLanguage::FindFontFile("Regular.ttf", {}, folders), (dir.path() / "b" / "Regular.ttf").string());
    EXPECT_EQ(ManagerLanguage::FindFontFile("Bold.ttf", {"Regular.ttf"}, folders),
              (dir.path() / "b" / "Regular.ttf").string());
    EXPECT_EQ(ManagerLanguage::FindFontFile("Bold.ttf", {"Other.ttf"}, folders), "");
    EXPECT_EQ(ManagerLanguage::FindFontFile((dir.path() / "b" / "Regular.ttf").string(), {}, {}),
              (dir.path() / "b" / "Regular.ttf").string());
}

// The expected order is en, vi, ar as written in the file; a container sorted by code would give
// ar, en, vi.
TEST_F(ManagerLanguageTest, TheLanguageListKeepsFileOrderAndLogsEachEntry) {
    engine::LogCapture log;
    ManagerLanguage* language = MakeLanguage();
    ASSERT_EQ(language->languages().size(), 3u);
    EXPECT_EQ(language->languages()[0], (std::pair<std::string, std::string>{"en", "English"}));
    EXPECT_EQ(language->languages()[1], (std::pair<std::string, std::string>{"vi", "Tiếng Việt"}));
    EXPECT_EQ(language->languages()[2], (std::pair<std::string, std::string>{"ar", "العربية"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "vi Tiếng Việt"));
}

// A load that fails as a whole leaves the table empty, not with the texts it had before. A load
// that fails in part also returns false, yet keeps the good entries: a.en is readable although
// a.fr and b are refused.
TEST_F(ManagerLanguageTest, UnreadableTablesAreReportedWithTheirSourceAndLeaveWhatIsSound) {
    ManagerLanguage* language = MakeLanguage();
    engine::LogCapture log;
    EXPECT_FALSE(language->LoadData("{ not json", "broken.json"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "broken.json: not a JSON text."));
    EXPECT_TRUE(language->data().empty());

    log.Clear();
    EXPECT_FALSE(language->LoadData(R"({"a": {"en": "A", "fr": 3}, "b": "B"})", "mixed.json"));
    EXPECT_EQ(language->Get("a"), "A");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "mixed.json: a.fr: expected a text."));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "mixed.json: b: expected an object of language code -> text."));
}

// LoadData starts the table anew and AddData joins to it. A doubled key makes AddData return
// false, and the text from the earlier file remains.
TEST_F(ManagerLanguageTest, TextsOfSeveralFilesJoinAndAKeyDefinedTwiceKeepsTheFirst) {
    ManagerLanguage* language = MakeLanguage();
    engine::LogCapture log;
    ASSERT_TRUE(language->LoadData(R"({"play": {"en": "Play"}})", "texts.json"));
    EXPECT_TRUE(language->AddData(R"({"bag": {"en": "Bag"}})", "texts/bag.json"));
    EXPECT_FALSE(language->AddData(R"({"play": {"en": "Go"}})", "texts/other.json"));
    EXPECT_EQ(language->Get("bag"), "Bag");
    EXPECT_EQ(language->Get("play"), "Play");
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error,
                     "texts/other.json: play: the key is defined in another texts file too; the first is kept."));
}

// The second service stays out of the locator, so destroying it must not remove the first one's
// registration. Once the first is gone as well, Localize hands back the key itself.
TEST_F(ManagerLanguageTest, TheFirstServiceRegistersItselfAndTranslatesForTheUtilities) {
    ManagerLanguage* first = MakeLanguage();
    ManagerLanguage* second = MakeLanguage();
    EXPECT_EQ(ServiceLocator::GetService<ManagerLanguage>(), first);
    userData->data.language = "vi";
    EXPECT_EQ(ServiceUtils::ToString(Items::Gold), "Vàng");

    eng->world().Destroy(second->gameObject());
    Frame();
    EXPECT_EQ(ServiceLocator::GetService<ManagerLanguage>(), first);
    eng->world().Destroy(first->gameObject());
    Frame();
    EXPECT_FALSE(ServiceLocator::ServiceAvailable<ManagerLanguage>());
    EXPECT_EQ(ServiceUtils::Localize("gold"), "gold");
}

}  // namespace
