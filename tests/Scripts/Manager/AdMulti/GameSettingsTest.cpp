/*
 * Checks how GameSettings is read from JSON, from the shipped file and from short inline texts.
 * Inline texts go through ReadText, which hands back both the settings and the reader's error
 * list, so a test can tell a refused value from an accepted one. Bad input must leave one error
 * and untouched defaults, while good input must reach its fields without any error. The web
 * address check and the mode texts are tested directly, as they need no file.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Configs/GameSettings.h"
#include "engine/Content/JsonReader.h"

namespace {

// Replaces whatever errors held before. The file name given to the reader is only a label, no file
// is opened; the wrong-value test looks for it in the messages. Text that is not valid JSON throws
// in parse, before any setting is read.
GameSettings ReadText(const std::string& text, std::vector<std::string>& errors) {
    engine::JsonReader reader("GameSettings.json", nlohmann::json::parse(text));
    GameSettings s = GameSettings::Read(reader);
    errors = reader.Errors();
    return s;
}

TEST(GameSettingsTest, TheShippedFileReadsWithoutProblemsAndHasEverythingTheGameNeeds) {
    std::vector<std::string> errors;
    GameSettings s = GameSettings::LoadFile(GameSettings::ShippedFile(), errors);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_FALSE(s.units.rewarded.empty());
    EXPECT_FALSE(s.units.interstitial.empty());
    EXPECT_NE(s.units.rewarded, s.units.interstitial);
    EXPECT_FALSE(s.adPlatform.empty());
    EXPECT_FALSE(s.testDeviceKey.empty());
    EXPECT_TRUE(GameSettings::IsWebAddress(s.gameStorePage)) << s.gameStorePage;
    EXPECT_TRUE(GameSettings::IsWebAddress(s.makerStorePage)) << s.makerStorePage;
    EXPECT_EQ(s.house.failureMode, HouseAdMode::Ok);
    EXPECT_GT(s.house.countdownSeconds, 0.f);
    EXPECT_LT(s.house.loadDelaySeconds, s.house.slowLoadDelaySeconds);
    // The debug code must be reachable: it is checked right after an opening appends its mark.
    ASSERT_FALSE(s.debugCode.code.empty());
    // Both ends of the code must be the opening mark. With the values used further down, code
    // "AXA" and openChar "A", the first and the last letter are both "A".
    EXPECT_EQ(s.debugCode.code.back(), s.debugCode.openChar.front());
    EXPECT_EQ(s.debugCode.code.front(), s.debugCode.openChar.front());
}

// Each text leaves most keys out, so exactly one error also shows that an absent key is not a
// problem in itself.
TEST(GameSettingsTest, WrongValuesAreReportedAndKeepTheDefaults) {
    const GameSettings defaults;
    struct Case {
        const char* name;
        const char* json;
        const char* errorPart;
    } cases[] = {
        {"unknown mode", R"({"ads": {"house": {"failureMode": "sometimes"}}})", "failureMode"},
        {"negative delay", R"({"ads": {"house": {"loadDelaySeconds": -1}}})", "loadDelaySeconds"},
        {"script address", R"({"store": {"gamePage": "javascript:void"}})", "gamePage"},
        {"file address", R"({"store": {"makerPage": "file:///etc/passwd"}})", "makerPage"},
        {"blank in address", R"({"store": {"gamePage": "https://a.example/x y"}})", "gamePage"},
        {"two-letter mark", R"({"debugCode": {"musicChar": "MM"}})", "musicChar"},
        {"empty code", R"({"debugCode": {"code": ""}})", "code"},
        {"later version", R"({"version": 2, "ads": {"ad_platform": "x"}})", "version"},
        {"wrong type", R"({"ads": {"units": {"rewarded": 5}}})", "rewarded"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> errors;
        GameSettings s = ReadText(c.json, errors);
        // Has to be an ASSERT because errors[0] is read next. It leaves the whole test, so later
        // rows do not run after a failure here.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.errorPart), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("GameSettings.json"), std::string::npos) << errors[0];
        // Compares the whole struct, not just the faulty field. In the "later version" row
        // ad_platform is a good value, yet it must not be taken over once the version is refused.
        EXPECT_EQ(s, defaults);
    }
}

TEST(GameSettingsTest, GoodValuesAreRead) {
    std::vector<std::string> errors;
    GameSettings s = ReadText(R"({"version": 1,
        "ads": {"ad_platform": "p", "units": {"rewarded": "r", "interstitial": "i"},
                "testDevice": {"key": "k", "value": "v"},
                "house": {"loadDelaySeconds": 0, "slowLoadDelaySeconds": 9, "countdownSeconds": 3,
                          "failureMode": "fail-show"}},
        "store": {"gamePage": "http://a.example/g", "makerPage": "https://a.example/m?x=1&y=2"},
        "debugCode": {"code": "AXA", "openChar": "A"}})",
                              errors);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(s.adPlatform, "p");
    EXPECT_EQ(s.units.rewarded, "r");
    EXPECT_EQ(s.units.interstitial, "i");
    EXPECT_EQ(s.testDeviceKey, "k");
    EXPECT_EQ(s.testDeviceValue, "v");
    // A load delay of 0 is accepted here while -1 is refused above, so zero is the lowest allowed
    // value.
    EXPECT_EQ(s.house, (HouseAdSettings{0.f, 9.f, 3.f, HouseAdMode::FailShow}));
    EXPECT_EQ(s.gameStorePage, "http://a.example/g");
    EXPECT_EQ(s.makerStorePage, "https://a.example/m?x=1&y=2");
    EXPECT_EQ(s.debugCode.code, "AXA");
}

TEST(GameSettingsTest, OnlyPlainWebAddressesPass) {
    struct Case {
        const char* url;
        bool ok;
    } cases[] = {{"https://store.example.com/apps/x", true},
                 {"http://a.example", true},
                 {"https://a.example/$(touch${IFS}x);y", true},  // never reaches a shell, so harmless
                 {"https://", false},
                 {"https:///path", false},
                 {"ftp://a.example", false},
                 {"HTTPS://a.example", false},
                 {" https://a.example", false},
                 {"https://a.example/\n--flag", false},
                 {"-https://a.example", false},
                 {"", false}};
    // The rows fix the rule: a lower-case http or https scheme at the very start, a host that is
    // not empty, and no blank or line break anywhere.
    for (const auto& c : cases) EXPECT_EQ(GameSettings::IsWebAddress(c.url), c.ok) << c.url;
}

TEST(GameSettingsTest, ModeTextsGoBothWays) {
    // The round trip only proves that the two functions agree with each other, so a spelling
    // changed in both would still pass.
    for (auto mode : {HouseAdMode::Ok, HouseAdMode::FailLoad, HouseAdMode::FailShow, HouseAdMode::Slow})
        EXPECT_EQ(ParseHouseAdMode(HouseAdModeText(mode)), mode);
    // The texts use a hyphen, as in "fail-show" above. An unknown text gives nullopt instead of
    // falling back to Ok, which lets the caller report it.
    EXPECT_EQ(ParseHouseAdMode("fail_load"), std::nullopt);
    EXPECT_EQ(ParseHouseAdMode(""), std::nullopt);
}

}  // namespace
