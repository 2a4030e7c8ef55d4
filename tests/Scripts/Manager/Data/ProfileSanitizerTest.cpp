/*
 * Runs stored profile texts through the game's own reader and then through the sanitiser, and
 * checks both the repaired data and the report of what was repaired. Sanitize works in place on
 * the UserData it is given and returns one text line for each repair, so every check pairs the
 * state of the data with those lines. The main test is driven by a table of cases, and it
 * sanitises each profile twice to prove that the first pass leaves nothing to repair. Two further
 * tests start from a UserData built in code: a default one, which must pass through untouched, and
 * one with an overlong list.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "Manager/Data/ProfileSanitizer.h"
#include "SubModule/UserDataJson.h"

namespace {

// The profile the stored text gives, through the reader the game uses.
UserData Read(const std::string& json) {
    // A text that does not parse fails the test with the JSON shown, but the case goes on with a
    // default UserData. An ASSERT is not possible here, because it returns without a value and
    // this function has to return one.
    auto data = UserDataFromJson(json);
    EXPECT_TRUE(data.has_value()) << json;
    return data.value_or(UserData{});
}

// This is a substring search, so an empty text would match the first line there is. Callers must
// treat "no change expected" separately.
bool AnyChangeMentions(const std::vector<std::string>& changes, const std::string& text) {
    for (const auto& change : changes)
        if (change.find(text) != std::string::npos) return true;
    return false;
}

// An empty `logged` means that the sanitiser must report nothing at all for this profile, not that
// the report is left unchecked.
struct Case {
    const char* what;
    std::string stored;                          // a stored profile text
    std::function<bool(const UserData&)> holds;  // what the sanitised profile must hold
    std::string logged;                          // a part of the change line, with the field's path
};

TEST(ProfileSanitizerTest, EveryStoredValueIsBroughtIntoTheRangeTheRulesUse) {
    using S = ProfileSanitizer;
    // The two cases with an empty `logged` also store valid tank ids, since a change line from any
    // other field would fail them. In the case cut inside a character, 255 bytes of 'a' and a
    // two-byte character make 257 bytes. A cut at 256 would leave half a character, so the whole
    // character has to go and 255 bytes stay.
    const std::vector<Case> cases = {
        {"a negative region level", R"({"userDataByGameTypes":[{"GameType":0,"level":-3}]})",
         [](const UserData& d) { return d.userDataByGameTypes.at(0).level == 0; },
         "userDataByGameTypes[0].level: -3 -> 0"},
        {"a region level past the maximum", R"({"userDataByGameTypes":[{"GameType":1,"level":2147483647}]})",
         [](const UserData& d) { return d.userDataByGameTypes.at(0).level == S::kMaxLevel; },
         "userDataByGameTypes[0].level"},
        {"a campaign level at the 32-bit minimum", R"({"level":-2147483648})",
         [](const UserData& d) { return d.level == 0; }, "level: -2147483648 -> 0"},
        {"a region that does not exist",
         R"({"userDataByGameTypes":[{"GameType":77,"level":4},{"GameType":0,"level":2}]})",
         [](const UserData& d) { return d.userDataByGameTypes.size() == 1 && d.userDataByGameTypes[0].level == 2; },
         "userDataByGameTypes[0]: names something the game does not have"},
        {"a second entry for one region",
         R"({"userDataByGameTypes":[{"GameType":0,"level":4},{"GameType":0,"level":9}]})",
         [](const UserData& d) { return d.userDataByGameTypes.size() == 1 && d.userDataByGameTypes[0].level == 4; },
         "userDataByGameTypes[1]: a second entry for Classic"},
        {"an unknown selected tank", R"({"tankSelecting":999})",
         [](const UserData& d) { return d.tankSelecting == GameEntityId::TankAlly1; },
         "tankSelecting: 999 names nothing"},
        {"an enemy as the selected tank", R"({"tankSelecting":100,"tankPreviewing":3})",
         [](const UserData& d) {
             // Only the selected tank is wrong here. The previewed tank 3 is valid and must
             // survive, so one bad field may not reset its neighbour.
             return d.tankSelecting == GameEntityId::TankAlly1 && d.tankPreviewing == GameEntityId::TankAlly3;
         },
         "tankSelecting:"},
        {"a side palette this build does not have", R"({"sidePalette":5})",
         [](const UserData& d) { return d.sidePalette == ESidePalette::Standard; }, "sidePalette: 5 names nothing"},
        {"a negative balance", R"({"currencyData":[{"item":0,"balance":-50}]})",
         [](const UserData& d) { return d.currencyData.at(0).balance == 0; }, "currencyData[0].balance: -50 -> 0"},
        {"a balance at the 32-bit maximum stays",
         R"({"session":2,"tankSelecting":1,"tankPreviewing":1,"currencyData":[{"item":0,"balance":2147483647}]})",
         [](const UserData& d) { return d.currencyData.at(0).balance == INT32_MAX; }, ""},
        {"a balance of an item that does not exist",
         R"({"currencyData":[{"item":4242,"balance":5},{"item":2,"balance":7}]})",
         [](const UserData& d) { return d.currencyData.size() == 1 && d.currencyData[0].item == Items::BlueGem; },
         "currencyData[0]: names something"},
        {"a science level at the 32-bit maximum", R"({"scienceData":[{"scienceID":2,"level":2147483647}]})",
         [](const UserData& d) { return d.scienceData.at(0).level == S::kMaxScienceLevel; }, "scienceData[0].level"},
        {"bullet power past its limit", R"({"bulletData":{"bulletLevel":5000,"cachedBulletLevel":-1}})",
         [](const UserData& d) {
             // Both ends of the range in one profile: 5000 comes down to the maximum and -1 comes
             // up to 0. The expected line spells the maximum out as 999, so a new limit needs a
             // new text here too.
             return d.bulletData.bulletLevel == S::kMaxBulletValue && d.bulletData.cachedBulletLevel == 0;
         },
         "bulletData.bulletLevel: 5000 -> 999"},
        {"a huge text", R"({"showedContent":[")" + std::string(5000, 'x') + R"("]})",
         [](const UserData& d) { return d.showedContent.at(0).size() == S::kMaxTextBytes; },
         "showedContent[0]: a text of 5000 bytes, cut to 256"},
        {"a text cut inside a character", R"({"showedTutorial":[")" + std::string(255, 'a') + "\xC3\xA9" + R"("]})",
         [](const UserData& d) { return d.showedTutorial.at(0) == std::string(255, 'a'); }, "showedTutorial[0]"},
        {"a language the game does not have", R"({"language":"xx-klingon"})",
         [](const UserData& d) { return d.language.empty(); }, "language: \"xx-klingon\""},
        {"a once-only popup that does not exist", R"({"showedUI":[9999]})",
         [](const UserData& d) { return d.showedUI.empty(); }, "showedUI[0]"},
        {"a lost session count in a played profile",
         R"({"session":0,"userDataByGameTypes":[{"GameType":0,"level":3}]})",
         [](const UserData& d) { return d.session == 1; }, "session: 0 in a profile that has been played"},
        {"a fresh profile keeps its session count", R"({"session":0,"tankSelecting":1,"tankPreviewing":1})",
         [](const UserData& d) { return d.session == 0; }, ""},
        {"towers the city does not have", R"({"towerData":[{"eTowerId":0,"level":1}]})",
         [](const UserData& d) { return d.towerData.empty(); }, "towerData"},
        {"a piece of equipment without properties", R"({"bag":[{"id":1,"holeIndex":0,"_level":2,"properties":[]}]})",
         [](const UserData& d) { return d.bag.empty(); }, "bag[0]: a piece without properties"},
        {"a piece whose properties lag its level",
         R"({"bag":[{"id":1,"holeIndex":99,"_level":3,"properties":[{"property":1,"baseStats":1,"addStatsPerLevel":1,"level":0}]}]})",
         [](const UserData& d) {
             // The piece is at level 3 while its property is still at 0, and the property is
             // raised to match. The hole is clamped in the same pass, from 99 to 15.
             return d.bag.at(0).properties.at(0).level == 3 && d.bag[0].holeIndex == S::kMaxEquipmentHole;
         },
         "bag[0].holeIndex: 99 -> 15"},
    };
    for (const auto& c : cases) {
        // Puts the case's description into each failure message below, as all cases share the same
        // lines of code.
        SCOPED_TRACE(c.what);
        UserData data = Read(c.stored);
        const auto changes = ProfileSanitizer::Sanitize(data);
        EXPECT_TRUE(c.holds(data)) << UserDataToJson(data);
        if (c.logged.empty()) {
            // The streamed message is evaluated only when the check fails, so front() is never
            // called on an empty list.
            EXPECT_TRUE(changes.empty()) << changes.front();
        } else {
            EXPECT_TRUE(AnyChangeMentions(changes, c.logged)) << "no change line mentions " << c.logged;
        }
        // Sanitising is settled in one pass: a second finds nothing.
        EXPECT_EQ(ProfileSanitizer::Sanitize(data), std::vector<std::string>{});
    }
}

TEST(ProfileSanitizerTest, AFirstStartProfileNeedsNoChange) {
    UserData fresh;
    EXPECT_EQ(ProfileSanitizer::Sanitize(fresh), std::vector<std::string>{});
    // Comparing the data as well catches a change that was made without a line to report it.
    EXPECT_EQ(fresh, UserData{});
}

TEST(ProfileSanitizerTest, LongListsAreCutToTheirLimit) {
    UserData data;
    // Ten entries over the limit. The line expected below gives the total as 1034, which ties this
    // test to a limit of 1024 entries.
    data.showedContent.assign(ProfileSanitizer::kMaxListEntries + 10, "seen");
    const auto changes = ProfileSanitizer::Sanitize(data);
    EXPECT_EQ(data.showedContent.size(), ProfileSanitizer::kMaxListEntries);
    EXPECT_TRUE(AnyChangeMentions(changes, "showedContent: 1034 entries, the last 10 dropped"));
}

}  // namespace
