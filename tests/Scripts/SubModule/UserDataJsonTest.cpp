/*
 * Checks how a player profile is turned into JSON text and back, and how the records inside it
 * behave once loaded. Writing is compared byte for byte with fixed texts, so key order, spacing
 * and number format all count. Reading is exercised with complete, sparse, mistyped and broken
 * input: a missing or unusable field of the profile costs only that field, while text that is not
 * a JSON object is refused as a whole. Most tests go through Read, which turns a refusal into a
 * test failure. The later tests call the record methods directly, some on profiles read from short
 * texts, because several of them change state that must survive the next save.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "SubModule/UserData.h"
#include "SubModule/UserDataJson.h"
#include "engine/Core/Errors.h"

namespace {

// A constructed profile: the constructor defaults, keys in declaration order, no white space.
constexpr const char* kFreshJson =
    R"({"_debug":false,"currencyData":[],"level":1,"levelCalculateEnemyStar":-1,"session":0,"bossIndex":0,)"
    R"("virbrate":true,"useDPadController":true,"language":"","tankSelecting":1,"tankPreviewing":1,)"
    R"("gamePlayData":{"maxTankAtSameTime":0,"point":0,"difficult":0},"tankInfos":[],"offerAndGift":[],)"
    R"("showedUI":[],"showedContent":[],"showedTutorial":[],"giftConfigs":[],"giftClaimData":[],"scienceData":[],)"
    R"("userDataByGameTypes":[],"bulletData":{"bulletLevel":1,"cachedBulletLevel":1,"bulletMaxCount":1,)"
    R"("cachedBulletMaxCount":1,"bulletMaxCountDefault":1},"towerData":[],"cityUnlocked":[],"equipmentId":0,"bag":[],)"
    R"("sidePalette":0})";

// What "{}" reads as: zero everywhere, not the constructor defaults above.
constexpr const char* kZeroJson =
    R"({"_debug":false,"currencyData":[],"level":0,"levelCalculateEnemyStar":0,"session":0,"bossIndex":0,)"
    R"("virbrate":false,"useDPadController":false,"language":"","tankSelecting":0,"tankPreviewing":0,)"
    R"("gamePlayData":{"maxTankAtSameTime":0,"point":0,"difficult":0},"tankInfos":[],"offerAndGift":[],)"
    R"("showedUI":[],"showedContent":[],"showedTutorial":[],"giftConfigs":[],"giftClaimData":[],"scienceData":[],)"
    R"("userDataByGameTypes":[],"bulletData":{"bulletLevel":0,"cachedBulletLevel":0,"bulletMaxCount":0,)"
    R"("cachedBulletMaxCount":0,"bulletMaxCountDefault":0},"towerData":[],"cityUnlocked":[],"equipmentId":0,"bag":[],)"
    R"("sidePalette":0})";

// Every stored record kind with values that differ from both zero and the defaults: negative
// numbers, enumeration numbers without a name (tankPreviewing 77, showedUI 29), escapes and
// non-ASCII text, fractional floats. Written by our own writer, so it must round-trip byte for byte.
constexpr const char* kFullJson =
    R"({"_debug":true,"currencyData":[{"item":2,"balance":-5},{"item":701,"balance":3}],"level":12,)"
    R"("levelCalculateEnemyStar":7,"session":4,"bossIndex":2,"virbrate":false,"useDPadController":false,)"
    R"("language":"vi","tankSelecting":3,"tankPreviewing":77,)"
    R"("gamePlayData":{"maxTankAtSameTime":4,"point":-1,"difficult":9},"tankInfos":[{"tankId":1},{"tankId":4}],)"
    R"("offerAndGift":[0],"showedUI":[12,29],"showedContent":["first_show_AlienNamMy","say \"hi\"\n","Đà Nẵng"],)"
    R"("showedTutorial":["move"],"giftConfigs":[{"titleKey":"DAILY_GIFT","giftName":"gift_daily","resetGiftType":1,)"
    R"("resetDuration":{"timeType":3,"value":31},"normalRewards":[{"id":"gift_daily_1_normal","needPremium":false,)"
    R"("unlockDuration":{"timeType":3,"value":0},"rewards":[{"item":0,"balance":100}]}],)"
    R"("premiumRewards":[{"id":"gift_daily_1_premium","needPremium":true,"unlockDuration":{"timeType":2,"value":5},)"
    R"("rewards":[]}]}],"giftClaimData":[{"giftName":"gift_daily","claimed":["gift_daily_1_normal"]}],)"
    R"("scienceData":[{"scienceID":3,"level":6}],"userDataByGameTypes":[{"GameType":0,"level":11},{"GameType":8,"level":2}],)"
    R"("bulletData":{"bulletLevel":3,"cachedBulletLevel":2,"bulletMaxCount":2,"cachedBulletMaxCount":1,)"
    R"("bulletMaxCountDefault":2},"towerData":[{"eTowerId":203,"level":2,"activeCost":{"item":0,"balance":500},)"
    R"("upgradeCost":{"item":2,"balance":20},"reward":{"item":105,"balance":1},"claimDuration":2.5,)"
    R"("towerPositionIndex":1}],"cityUnlocked":[0,2],"equipmentId":42,"bag":[{"id":41,"holeIndex":-1,"_level":10,)"
    R"("properties":[{"property":2,"baseStats":0.1,"addStatsPerLevel":0.025,"level":10},)"
    R"({"property":4,"baseStats":120.0,"addStatsPerLevel":-3.5,"level":10}]}],"sidePalette":1})";

// Reads text that is expected to be accepted. On a refusal it records the failure with the
// reader's message and returns a default profile, so the caller goes on without touching an empty
// optional. EXPECT is needed here because the fatal ASSERT macros only work in functions that
// return void.
UserData Read(const std::string& text) {
    std::string error;
    auto data = UserDataFromJson(text, &error);
    EXPECT_TRUE(data.has_value()) << text << ": " << error;
    return data.value_or(UserData{});
}

}  // namespace

TEST(UserDataJson, FreshProfileIsCompactInDeclarationOrder) {
    // The whole text is compared, so a new, renamed or moved key in the default output shows up
    // here and the constant must be changed deliberately.
    EXPECT_EQ(UserDataToJson(UserData{}), kFreshJson);
    // Reading it back gives the defaults, which is what a first start relies on.
    EXPECT_EQ(Read(kFreshJson), UserData{});
}

TEST(UserDataJson, EmptyObjectReadsAsZeroNotDefaults) {
    // A key that is absent does not fall back to what the constructor sets: level becomes 0 and
    // not 1, virbrate false and not true. Code that starts a new player must therefore build a
    // UserData and not read an empty object.
    const UserData data = Read("{}");
    EXPECT_EQ(UserDataToJson(data), kZeroJson);
    EXPECT_EQ(data.tankSelecting, GameEntityId::NotSet);
    EXPECT_EQ(data.bulletData, (PlayerBulletData{0, 0, 0, 0, 0}));
}

TEST(UserDataJson, EveryRecordRoundTripsByteForByte) {
    const UserData data = Read(kFullJson);
    // Besides the keys and their order, this fixes how floats are written: 0.1 must not come out
    // as a longer expansion of its binary value, and 120.0 keeps its fraction.
    EXPECT_EQ(UserDataToJson(data), kFullJson);

    // The reading side, spot-checked where a wrong mapping would still round-trip.
    EXPECT_TRUE(data._debug);
    EXPECT_EQ(data.currencyData[0], (ItemBalance{Items::BlueGem, -5}));
    // A number that has no name in the enumeration is kept as it is, neither rejected nor reset,
    // so loading and saving does not destroy it.
    EXPECT_EQ(data.tankPreviewing, static_cast<GameEntityId>(77));
    EXPECT_EQ(data.showedUI, (std::vector<UiName>{UiName::PopupRate, static_cast<UiName>(29)}));
    EXPECT_EQ(data.showedContent[1], "say \"hi\"\n");
    EXPECT_EQ(data.showedContent[2], "Đà Nẵng");
    EXPECT_EQ(data.giftConfigs[0].premiumRewards[0].unlockDuration, (DurationDetail{ETimeType::Hours, 5}));
    // The stored 8 in the second entry is the number of AlienNamCuc. Had reader and writer both
    // mixed up GameType and level, the text would still match, and only a look at the field shows
    // the mistake.
    EXPECT_EQ(data.userDataByGameTypes[1].GameType, EGameType::AlienNamCuc);
    EXPECT_EQ(data.towerData[0].claimDuration, 2.5f);
    EXPECT_EQ(data.towerData[0].reward, (ItemBalance{Items::ItemIce, 1}));
    ASSERT_EQ(data.bag.size(), 1u);
    EXPECT_EQ(data.bag[0].level(), 10);
    EXPECT_EQ(data.bag[0].holeIndex, -1);
    // Exact comparison works because the decimal text must be read as the float nearest to 0.1,
    // which is also what the literal 0.1f is.
    EXPECT_EQ(data.bag[0].properties[0].baseStats, 0.1f);
    EXPECT_EQ(data.bag[0].properties[0].addStatsPerLevel, 0.025f);
    EXPECT_EQ(data.bag[0].properties[1].property, EEquipmentProperty::HPIncrease);
    // uniqueEquipmentId advances the counter in the profile, so it is called on a copy that can be
    // modified. It hands out the stored 42 itself and not 43.
    UserData copy = data;
    EXPECT_EQ(copy.uniqueEquipmentId(), 42);
}

// The zero rule holds at each depth tested here: a record that is present but incomplete gets
// zeros and empty lists for the rest, not its own constructor's values.
TEST(UserDataJson, MissingKeysOfNestedRecordsAreZero) {
    const UserData data = Read(R"({"bag":[{"id":3}],"scienceData":[{"scienceID":2}],)"
                               R"("giftConfigs":[{"giftName":"gift_daily"}],"towerData":[{}],)"
                               R"("giftClaimData":[{"giftName":"gift_online"}]})");
    ASSERT_EQ(data.bag.size(), 1u);
    EXPECT_EQ(data.bag[0].id, 3);
    EXPECT_EQ(data.bag[0].holeIndex, 0);  // not the constructor's -1
    EXPECT_EQ(data.bag[0].level(), 0);    // not 1
    EXPECT_TRUE(data.bag[0].properties.empty());
    // The entry names only its scienceID, so its level is 0, although a ScienceData built in code
    // starts at level 1.
    EXPECT_EQ(data.scienceData, (std::vector<ScienceData>{{EScienceID::Armor, 0}}));
    ASSERT_EQ(data.giftConfigs.size(), 1u);
    EXPECT_EQ(data.giftConfigs[0].titleKey, "");
    EXPECT_EQ(data.giftConfigs[0].resetGiftType, EResetGiftType::DoNotReset);
    EXPECT_EQ(data.giftConfigs[0].resetDuration, DurationDetail{});
    EXPECT_TRUE(data.giftConfigs[0].normalRewards.empty());
    // An empty object still counts as an element of the list, so one all-default tower results and
    // not an empty list.
    EXPECT_EQ(data.towerData, std::vector<TowerData>{TowerData{}});
    EXPECT_EQ(data.giftClaimData[0].claimed, std::vector<std::string>{});
}

// Keys the reader does not know appear at the top level, inside a nested record and inside a list
// element, along with extra white space. None of them disturbs its neighbours.
TEST(UserDataJson, UnknownKeysAreIgnoredAndNotWrittenBack) {
    const UserData data = Read(R"({ "session" : 5, "premium":true, "coins":[1,2],)"
                               R"( "bulletData":{"bulletLevel":3,"turbo":{"x":1}},)"
                               R"( "bag":[{"id":2,"shiny":true,"_level":4}] })");
    EXPECT_EQ(data.session, 5);
    EXPECT_EQ(data.bulletData.bulletLevel, 3);
    // A partly filled bulletData does not get the constructor's 1 for the key it lacks.
    EXPECT_EQ(data.bulletData.bulletMaxCount, 0);
    ASSERT_EQ(data.bag.size(), 1u);
    EXPECT_EQ(data.bag[0].level(), 4);
    // Unknown content is not carried along, so the first save after loading such a profile drops
    // it for good.
    const std::string written = UserDataToJson(data);
    for (const char* key : {"premium", "coins", "turbo", "shiny"})
        EXPECT_EQ(written.find(key), std::string::npos) << key;
}

// Each case puts one bad member between two good ones and checks what remains. The bad value is
// treated as if the key were absent, with no conversion from text, from a fraction or from a
// number to a boolean.
TEST(UserDataJson, WrongTypedValueCountsAsMissingAndSparesTheRest) {
    struct Case {
        const char* member;
        std::function<void(const UserData&)> check;
    };
    // The integer cases mark the 32-bit limits. 3000000000 is above 2147483647 and reads as 0,
    // neither wrapped nor clamped, while -2147483648 is the smallest value that fits and is kept.
    const std::vector<Case> cases = {
        {R"("level":"7")", [](const UserData& d) { EXPECT_EQ(d.level, 0); }},
        {R"("level":7.5)", [](const UserData& d) { EXPECT_EQ(d.level, 0); }},
        {R"("level":3000000000)", [](const UserData& d) { EXPECT_EQ(d.level, 0); }},
        {R"("level":-3000000000)", [](const UserData& d) { EXPECT_EQ(d.level, 0); }},
        {R"("level":-2147483648)", [](const UserData& d) { EXPECT_EQ(d.level, INT32_MIN); }},
        {R"("level":null)", [](const UserData& d) { EXPECT_EQ(d.level, 0); }},
        {R"("_debug":"true")", [](const UserData& d) { EXPECT_FALSE(d._debug); }},
        {R"("virbrate":1)", [](const UserData& d) { EXPECT_FALSE(d.virbrate); }},
        {R"("language":5)", [](const UserData& d) { EXPECT_EQ(d.language, ""); }},
        {R"("tankSelecting":"TankAlly2")", [](const UserData& d) { EXPECT_EQ(d.tankSelecting, GameEntityId::NotSet); }},
        {R"("currencyData":{"item":0,"balance":5})", [](const UserData& d) { EXPECT_TRUE(d.currencyData.empty()); }},
        {R"("currencyData":[{"item":0,"balance":"9"},7,null,{"item":2,"balance":4}])",
         [](const UserData& d) {
             // Two different rules meet in one list. The first element is an object with a bad
             // balance, so it stays with balance 0; 7 and null are no objects, so they are
             // dropped. Four elements become two.
             EXPECT_EQ(d.currencyData, (std::vector<ItemBalance>{{Items::Gold, 0}, {Items::BlueGem, 4}}));
         }},
        {R"("bulletData":[1,2])",
         [](const UserData& d) {
             EXPECT_EQ(d.bulletData, (PlayerBulletData{0, 0, 0, 0, 0}));
         }},
        {R"("gamePlayData":3)", [](const UserData& d) { EXPECT_EQ(d.gamePlayData, GamePlayData{}); }},
        {R"("cityUnlocked":[1,"2",3.5,true,4])",
         [](const UserData& d) {
             // In a list of plain numbers a bad element is left out and not replaced by 0, so
             // later ones move up: 4 was fifth in the text and is now second.
             EXPECT_EQ(d.cityUnlocked, (std::vector<int32_t>{1, 4}));
         }},
        {R"("showedContent":["a",1,null,"b"])",
         [](const UserData& d) {
             EXPECT_EQ(d.showedContent, (std::vector<std::string>{"a", "b"}));
         }},
        {R"("bag":[{"id":1,"_level":"x","properties":{"property":1}}])",
         [](const UserData& d) {
             ASSERT_EQ(d.bag.size(), 1u);
             EXPECT_EQ(d.bag[0].id, 1);
             EXPECT_EQ(d.bag[0].level(), 0);
             // The properties value is a single object where a list is expected. It is not wrapped
             // into a list of one; the list stays empty, and the piece itself keeps its id.
             EXPECT_TRUE(d.bag[0].properties.empty());
         }},
        {R"("bag":[{"id":1,"properties":[{"property":1,"baseStats":"0.5","addStatsPerLevel":2}]}])",
         [](const UserData& d) {
             ASSERT_EQ(d.bag.at(0).properties.size(), 1u);
             // Text that looks like a number is not parsed, so "0.5" counts as missing.
             EXPECT_EQ(d.bag[0].properties[0].baseStats, 0.f);
             EXPECT_EQ(d.bag[0].properties[0].addStatsPerLevel, 2.f);  // an integer is a fine float
         }},
        {R"("towerData":[{"claimDuration":1e300,"level":2}])",
         [](const UserData& d) {
             // The largest float is about 3.4e38. 1e300 is a valid JSON number but would become
             // infinity when narrowed, so it reads as 0 while the level beside it is kept.
             EXPECT_EQ(d.towerData.at(0).claimDuration, 0.f);  // beyond float range
             EXPECT_EQ(d.towerData[0].level, 2);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.member);
        // The member under test stands in the middle so that both neighbours prove something:
        // session shows that earlier values are not undone, and bossIndex that reading goes on
        // after the bad one.
        const UserData data = Read(std::string(R"({"session":5,)") + c.member + R"(,"bossIndex":8})");
        c.check(data);
        EXPECT_EQ(data.session, 5);
        EXPECT_EQ(data.bossIndex, 8);
    }
}

TEST(UserDataJson, TextThatIsNotAnObjectIsRefused) {
    // The inputs cover empty and blank text, truncated objects, valid JSON whose top level is not
    // an object, trailing text and bytes that are not JSON. Nothing is salvaged from a truncated
    // object, even when a complete member came first.
    for (const char* text : {"", "   ", "not json", "{", R"({"level":1)", "[]", "null", "42", R"("data")",
                             R"({"level":1} trailing)", "{'level':1}", "\xff\xfe{}"}) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(UserDataFromJson(text, &error).has_value());
        // A refusal must come with a message as well, since the empty optional alone does not tell
        // the caller the reason.
        EXPECT_FALSE(error.empty());
    }
}

TEST(UserDataJson, InvalidUtf8InTextIsReplacedNotFatal) {
    UserData data;
    // The byte 0xFF never occurs in valid UTF-8. In C++ a hex escape takes in all hex digits that
    // follow; here it ends at the letter i, which is not one.
    data.language = "v\xffi";
    std::string written;
    // The assignment stands inside the macro so that the text produced is still available
    // afterwards. A failed save because of one bad byte would cost the player the whole profile.
    ASSERT_NO_THROW(written = UserDataToJson(data));
    EXPECT_EQ(Read(written).language, "v\xEF\xBF\xBDi");  // U+FFFD
}

// ---- records

TEST(ProfileRecords, BulletPowerThroughLossReviveAndDefeat) {
    PlayerBulletData bullets;
    EXPECT_EQ(bullets, (PlayerBulletData{1, 1, 1, 1, 1}));
    // Set to 2 so that a reset to the default count can be told apart from a reset to 1.
    bullets.bulletMaxCountDefault = 2;
    // Changes only the active level and count; the expected values show both cached fields still
    // at 1.
    bullets.SetData(4, 3);
    EXPECT_EQ(bullets, (PlayerBulletData{4, 1, 3, 1, 2}));
    // The active 4 and 3 move into the cached fields, then the level drops to 1 and the count to
    // bulletMaxCountDefault, which is 2.
    bullets.Cache();  // last life lost
    EXPECT_EQ(bullets, (PlayerBulletData{1, 4, 2, 3, 2}));
    // Copies the cached pair back into the active one and leaves the cache filled.
    bullets.DeCache();  // revived
    EXPECT_EQ(bullets, (PlayerBulletData{4, 4, 3, 3, 2}));
    // Resets both pairs, but not alike: the active count returns to the default of 2, while the
    // cached count returns to 1.
    bullets.Default();  // finally lost
    EXPECT_EQ(bullets, (PlayerBulletData{1, 1, 2, 1, 2}));
}

// The method returns the current counter and then raises it. Two calls give 0 and 1 and leave 2 in
// the profile.
TEST(ProfileRecords, UniqueEquipmentIdsAreConsecutiveAndStored) {
    UserData data;
    const int32_t first = data.uniqueEquipmentId();
    const int32_t second = data.uniqueEquipmentId();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, first + 1);
    // The comma belongs to the search text, so that a value such as 20 would not match.
    EXPECT_NE(UserDataToJson(data).find(R"("equipmentId":2,)"), std::string::npos);
    // The counter has to survive a save and a load; otherwise new equipment would get ids that
    // pieces in the bag already have.
    EXPECT_EQ(Read(UserDataToJson(data)).uniqueEquipmentId(), 2);
}

TEST(ProfileRecords, ClassicEntryIsSeededOnceFromTheCampaignLevel) {
    UserData data = Read(R"({"level":25,"userDataByGameTypes":[{"GameType":3,"level":6}]})");
    // The list holds only type 3, AlienChauPhi, so asking for Classic creates its entry. The seed
    // is the old field minus one: 25 becomes 24.
    EXPECT_EQ(data.GetUserDataByGameType(EGameType::Classic).level, 24);
    data.level = 40;  // later changes of the campaign-era field have no effect
    EXPECT_EQ(data.GetUserDataByGameType(EGameType::Classic).level, 24);
    EXPECT_EQ(data.GetUserDataByGameType(EGameType::AlienChauPhi).level, 6);
    EXPECT_EQ(data.GetUserDataByGameType(EGameType::AlienChauUc).level, 0);  // other regions start at 0
    // The method returns a reference into the profile, so assigning through it changes the stored
    // entry. The next line reads the value back through a second call.
    data.GetUserDataByGameType(EGameType::AlienChauUc).level = 3;
    EXPECT_EQ(data.GetUserDataByGameType(EGameType::AlienChauUc).level, 3);
    // One entry came from the text, and two were added by asking for Classic and AlienChauUc. The
    // repeated calls added none.
    EXPECT_EQ(data.userDataByGameTypes.size(), 3u);

    // A profile without the campaign-era field must not start Classic at -1.
    for (int32_t stored : {0, INT32_MIN}) {
        data.level = stored;
        // Without this the Classic entry made earlier would be found and the seeding would not run
        // again. Subtracting one from 0 would give -1, and from INT32_MIN it would overflow, so
        // both have to end at 0.
        data.userDataByGameTypes.clear();
        EXPECT_EQ(data.GetUserDataByGameType(EGameType::Classic).level, 0) << stored;
    }
}

// Only the two lists of balances and offers are emptied. Progress such as the session count and
// the screens already shown stays, so this call is not a way to obtain a fresh profile.
TEST(ProfileRecords, InitializeForgetsBalancesAndOffersOnly) {
    UserData data = Read(R"({"currencyData":[{"item":0,"balance":5}],"offerAndGift":[0],"showedUI":[12],"session":3})");
    data.Initialize();
    EXPECT_TRUE(data.currencyData.empty());
    EXPECT_TRUE(data.offerAndGift.empty());
    EXPECT_EQ(data.showedUI.size(), 1u);
    EXPECT_EQ(data.session, 3);
}

// The profile used here contains a gift that needs premium, and still neither question is answered
// with true.
TEST(ProfileRecords, NobodyHasPremiumOrNoAds) {
    const UserData data = Read(kFullJson);
    EXPECT_FALSE(data.premium());
    EXPECT_FALSE(data.NoAds());
}

TEST(ProfileRecords, EquipmentPieceLevelsAndDebugText) {
    EquipmentDetail piece(7);
    EXPECT_EQ(piece.holeIndex, -1);
    EXPECT_EQ(piece.level(), 1);
    EXPECT_EQ(piece.GetQuality(), 0);
    // A new piece has no properties, and the main property is the first of them. The call throws
    // when there is none, so callers need to know that the piece has properties.
    EXPECT_THROW(piece.GetMainProperty(), engine::ArgumentOutOfRangeError);

    piece.properties.push_back({EEquipmentProperty::DamageIncreaseByPercent, 0.1f, 0.025f, 1});
    piece.properties.push_back({EEquipmentProperty::HPIncrease, 100.f, 10.f, 1});
    // Sets the level on the piece and on each property it has at that moment, which keeps the two
    // from drifting apart.
    piece.SetLevel(3);
    EXPECT_EQ(piece.level(), 3);
    for (const auto& property : piece.properties) EXPECT_EQ(property.level, 3);
    // The base value plus the gain for each level: 100 + 3 * 10 = 130. The first level already
    // counts as one step.
    EXPECT_FLOAT_EQ(piece.properties[1].GetStats(), 130.f);

    // Replaces the first property and does not insert another: DamageIncreaseByPercent is gone
    // from the debug text below, and the quality is still 2 for two properties.
    piece.SetMainProperty({EEquipmentProperty::DamageIncrease, 5.f, 1.5f, 3});
    EXPECT_EQ(piece.GetMainProperty().property, EEquipmentProperty::DamageIncrease);
    EXPECT_EQ(piece.GetQuality(), 2);
    EXPECT_EQ(piece.GetDebugLog(),
              "id= 7\nhole = -1\nlevel = 3"
              "property = DamageIncrease   base stats = 5   add stats per level = 1.5   level = 3\n"
              "property = HPIncrease   base stats = 100   add stats per level = 10   level = 3\n");

    EquipmentDetail copy = piece.Clone();
    // Setting the level reaches into the properties, so if the copy shared them with the original,
    // the 9 would appear there too.
    copy.SetLevel(9);
    EXPECT_EQ(piece.properties[0].level, 3);  // deep: the original's properties stay
}

TEST(ProfileRecords, ConstructionDefaults) {
    // Building the record in code gives level 1, while reading one without a level gives 0. The
    // two starting points differ and must not be used for each other.
    EXPECT_EQ(ScienceData{}.level, 1);
    const TemporaryUserData tmp;
    EXPECT_EQ(tmp.gameType, EGameType::Classic);
    EXPECT_EQ(tmp.costRevive, 9999);
    EXPECT_EQ(tmp.loseReward, 99);
    EXPECT_EQ(tmp.playTime, 0);
    EXPECT_FALSE(tmp.ready);
    EXPECT_EQ(tmp.winReward, 99);
    EXPECT_EQ(tmp.countEnemyDestroyed, 0);
    EXPECT_TRUE(tmp.adOn);
}
