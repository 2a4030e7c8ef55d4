/*
 * Checks how the player profile service loads, repairs, changes and saves its data, by running it
 * over an engine's key-value store and comparing both its memory and the stored text. A test puts
 * JSON under "data", creates and initialises the service, changes it through its methods, then
 * triggers a save by a focus loss, a quit, a direct Save or a request served at the end of a
 * frame. Two further keys take part: "data_previous" holds the text before the last save and
 * "data_corrupt" a text that could not be read. A restart is played by destroying the service and
 * starting another over the same store, so the order of save, destroy and start matters.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "Manager/Data/ManagerUserData.h"
#include "Manager/ServiceLocator.h"
#include "Manager/Shop/ManagerShop.h"
#include "SubModule/UserDataJson.h"
#include "engine/Core/Log.h"
#include "engine/Engine.h"
#include "engine/Storage/KeyValueStore.h"

namespace {

// The profile a first start on an English device writes at the first loss of focus.
constexpr const char* kFirstStartJson =
    R"({"_debug":false,"currencyData":[{"item":3,"balance":99999},{"item":0,"balance":0},{"item":4,"balance":1}],)"
    R"("level":1,"levelCalculateEnemyStar":0,"session":1,"bossIndex":0,"virbrate":true,"useDPadController":true,)"
    R"("language":"en","tankSelecting":1,"tankPreviewing":1,"gamePlayData":{"maxTankAtSameTime":0,"point":0,)"
    R"("difficult":0},"tankInfos":[{"tankId":1},{"tankId":2},{"tankId":3},{"tankId":4}],"offerAndGift":[],)"
    R"("showedUI":[],"showedContent":[],"showedTutorial":[],"giftConfigs":[{"titleKey":"DAILY_GIFT",)"
    R"("giftName":"gift_daily","resetGiftType":1,"resetDuration":{"timeType":0,"value":0},"normalRewards":[],)"
    R"("premiumRewards":[]},{"titleKey":"ONLINE_GIFT","giftName":"gift_online","resetGiftType":2,)"
    R"("resetDuration":{"timeType":0,"value":0},"normalRewards":[],"premiumRewards":[]}],"giftClaimData":[],)"
    R"("scienceData":[],"userDataByGameTypes":[],"bulletData":{"bulletLevel":1,"cachedBulletLevel":1,)"
    R"("bulletMaxCount":1,"cachedBulletMaxCount":1,"bulletMaxCountDefault":1},"towerData":[],"cityUnlocked":[],)"
    R"("equipmentId":0,"bag":[],"sidePalette":0})";

// Written by a build from before bullet power was carried between levels.
constexpr const char* kProfileWithoutBulletData =
    R"({"_debug":false,"currencyData":[{"item":3,"balance":99990},{"item":0,"balance":1500},{"item":4,"balance":1}],)"
    R"("level":8,"levelCalculateEnemyStar":5,"session":6,"virbrate":true,"useDPadController":true,"language":"fr",)"
    R"("tankSelecting":2,"tankPreviewing":1,"tankInfos":[{"tankId":1},{"tankId":2},{"tankId":3},{"tankId":4}],)"
    R"("userDataByGameTypes":[{"GameType":0,"level":7}]})";

// Written by the single-campaign build: one level counter, no regions, no calendars, no tanks.
constexpr const char* kSingleCampaignProfile =
    R"({"currencyData":[{"item":3,"balance":99999},{"item":0,"balance":300},{"item":4,"balance":1}],)"
    R"("level":25,"session":3,"virbrate":true,"useDPadController":false,"language":"en","tankSelecting":1})";

// Gives a test its own engine and therefore its own store. Session state is reached through a
// static call and is not part of that engine, so it is reset separately in TearDown; otherwise one
// test's session could carry over into the next.
class ManagerUserDataTest : public ::testing::Test {
protected:
    void TearDown() override { SessionState::BeginNew(); }

    // Adds the component without initialising it, which leaves tmpData.ready false. Tests of the
    // time before loading use this directly; the others go through Start.
    ManagerUserData* Create(const char* name = "svc") {
        return eng.world().CreateObject(name)->AddComponent<ManagerUserData>();
    }

    // A process start: the profile service created and initialised over what the store holds.
    ManagerUserData* Start(std::optional<std::string> stored = std::nullopt,
                           engine::SystemLanguage device = engine::SystemLanguage::English) {
        // Without a stored text the store is left as it is, so a later Start in the same test
        // continues from whatever the previous service saved. A given text replaces "data". Both
        // the text and the device language have to be in place before Initialize, which reads
        // them.
        if (stored) eng.store().SetString("data", *stored);
        eng.device().systemLanguage = device;
        auto* service = Create();
        const auto task = service->Initialize();
        // Initialize hands back a task, but the tests go on without stepping the engine, so they
        // depend on it being complete on return.
        EXPECT_TRUE(task.IsCompleted());
        EXPECT_TRUE(task.Result());
        return service;
    }

    std::string Stored() { return eng.store().GetString("data"); }
    // Text that cannot be parsed turns into a default UserData here, so compare a field whose
    // expected value differs from the default, or a failed save may look like a good one.
    UserData StoredProfile() { return UserDataFromJson(Stored()).value_or(UserData{}); }

    engine::Engine eng;
};

// Runs after the profile service in LateUpdate: records what the store held at that point, then
// overwrites it, so a later save would be seen.
class StoreProbe : public engine::Component {
public:
    std::string seen;

protected:
    void LateUpdate(float) override {
        auto& store = engine::Engine::Get().store();
        seen = store.GetString("data", "<none>");
        store.SetString("data", "probe");
    }
};

}  // namespace

// ---- start sequence

TEST_F(ManagerUserDataTest, FirstStart) {
    // The capture has to exist before Initialize runs, since the language line checked further
    // down is logged during it.
    engine::LogCapture log;
    auto* service = Create();
    EXPECT_FALSE(service->tmpData.ready);
    eng.device().systemLanguage = engine::SystemLanguage::English;
    const auto task = service->Initialize();
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_TRUE(task.Result());

    const UserData& d = service->data;
    EXPECT_TRUE(service->tmpData.ready);
    EXPECT_EQ(d.session, 1);
    // The comparison covers order as well as amounts. Other tests rely on this order when they
    // read Gold as currencyData[1] after a first start.
    EXPECT_EQ(d.currencyData, (std::vector<ItemBalance>{{Items::Ad, 99999}, {Items::Gold, 0}, {Items::Tank1, 1}}));
    EXPECT_EQ(d.tankInfos, (std::vector<TankInfo>{{GameEntityId::TankAlly1},
                                                  {GameEntityId::TankAlly2},
                                                  {GameEntityId::TankAlly3},
                                                  {GameEntityId::TankBooster}}));
    ASSERT_EQ(d.giftConfigs.size(), 2u);
    EXPECT_EQ(d.giftConfigs[0].giftName, "gift_daily");
    EXPECT_EQ(d.giftConfigs[1].giftName, "gift_online");
    EXPECT_EQ(d.levelCalculateEnemyStar, 0);
    EXPECT_EQ(d.bulletData, (PlayerBulletData{1, 1, 1, 1, 1}));
    EXPECT_EQ(d.language, "en");
    // Asking for the total adds no region entry, unlike levelByGameType, which creates one for a
    // region it does not find. Calling that here would put an entry into userDataByGameTypes and
    // break the exact text comparison below.
    EXPECT_TRUE(d.userDataByGameTypes.empty());
    EXPECT_EQ(service->levelTotal(), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Language = English code = en"));

    // Nothing is written until the application loses focus; then exactly this text, committed.
    EXPECT_FALSE(eng.store().HasKey("data"));
    // Losing focus saves within the call, with no frame stepped, and also commits the store, which
    // is why no unsaved changes are left.
    eng.SetFocus(false);
    EXPECT_EQ(Stored(), kFirstStartJson);
    EXPECT_FALSE(eng.store().HasUnsavedChanges());
}

// The amounts are changes, not new values: 99999 - 1 gives 99998 and 0 + 250 gives 250. Had the
// second start granted the first-start balances again, Ad would be back at 99999 or higher.
TEST_F(ManagerUserDataTest, SecondStartAddsNoFirstStartBalances) {
    auto* first = Start();
    first->SetBalance(Items::Ad, -1);
    first->SetBalance(Items::Gold, 250);
    eng.SetFocus(false);
    // Destroy takes effect at the flush. Both come before the next Start so that a single profile
    // service is left in the world, as after a real restart.
    eng.world().Destroy(first->gameObject());
    eng.world().FlushDestroyed();

    auto* second = Start();
    EXPECT_EQ(second->data.session, 2);
    EXPECT_EQ(second->data.currencyData,
              (std::vector<ItemBalance>{{Items::Ad, 99998}, {Items::Gold, 250}, {Items::Tank1, 1}}));
    // The four tanks and two calendars are already stored, so the step that appends missing ones
    // must find nothing to add on the second start.
    EXPECT_EQ(second->data.tankInfos.size(), 4u);
    EXPECT_EQ(second->data.giftConfigs.size(), 2u);
}

// Two processes one after the other over the same store file (no fixture: one engine at a time).
TEST(ManagerUserDataStoreFile, ProfileSurvivesAReopen) {
    const auto dir = std::filesystem::path(::testing::TempDir()) / "ironbrick_profile_reopen";
    // A folder left by an interrupted run would already hold a profile, and the session expected
    // below would then be higher than 2.
    std::filesystem::remove_all(dir);
    {
        engine::EngineConfig config;
        config.dataDir = dir;
        engine::Engine process(config);
        auto* service = process.world().CreateObject("svc")->AddComponent<ManagerUserData>();
        service->Initialize();
        service->SetBalance(Items::Gold, 70);
        // The save has to happen before the block ends, because the closing brace destroys this
        // engine and lets the next one open the same folder.
        process.SetFocus(false);
    }
    {
        engine::EngineConfig config;
        config.dataDir = dir;
        engine::Engine process(config);
        auto* service = process.world().CreateObject("svc")->AddComponent<ManagerUserData>();
        service->Initialize();
        // Session 2 shows that the profile was found and counted up; a lost file would give a
        // first start with session 1 and no gold.
        EXPECT_EQ(service->data.session, 2);
        EXPECT_EQ(service->GetBalance(Items::Gold), 70);
    }
    std::filesystem::remove_all(dir);
}

// A missing bulletData loads as zeros. The level and the maximum count are raised to 1, while the
// two cached values and the default stay at 0, giving {1, 0, 1, 0, 0}.
TEST_F(ManagerUserDataTest, ProfileWithoutBulletDataGetsUsableBulletsOnly) {
    auto* service = Start(kProfileWithoutBulletData);
    // Only the two live values are repaired; science sets the default when it starts.
    EXPECT_EQ(service->data.bulletData, (PlayerBulletData{1, 0, 1, 0, 0}));
    EXPECT_EQ(service->data.session, 7);
    EXPECT_EQ(service->GetBalance(Items::Gold), 1500);
    EXPECT_EQ(service->data.tankSelecting, GameEntityId::TankAlly2);
    // The stored scale is positive, so it is kept at 5 although the region levels add up to 7.
    EXPECT_EQ(service->data.levelCalculateEnemyStar, 5);
    EXPECT_EQ(service->data.language, "fr");
}

TEST_F(ManagerUserDataTest, SidePaletteSurvivesARestartAndOlderProfilesGetTheStandardColours) {
    struct Case {
        const char* what;
        std::string stored;
        ESidePalette expected;
    };
    // An absent, unknown or wrongly typed palette falls back to Standard without rejecting the
    // profile around it. A palette added to the enum later needs the unknown value 9 to remain
    // unknown for the third row to keep its meaning.
    const Case cases[] = {
        {"a profile from before the choice", kProfileWithoutBulletData, ESidePalette::Standard},
        {"the colour-blind palette chosen", R"({"session":3,"sidePalette":1})", ESidePalette::ColourBlind},
        {"a palette this build does not have", R"({"session":3,"sidePalette":9})", ESidePalette::Standard},
        {"a value of the wrong type", R"({"session":3,"sidePalette":"blue"})", ESidePalette::Standard},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* service = Start(c.stored);
        EXPECT_EQ(service->data.sidePalette, c.expected);
        // The service of this round is removed so that the focus loss after the loop is not also
        // answered by leftover services, which could write their own profile over the one being
        // checked.
        eng.world().Destroy(service->gameObject());
        eng.world().FlushDestroyed();
    }

    auto* service = Start(kProfileWithoutBulletData);
    service->data.sidePalette = ESidePalette::ColourBlind;
    eng.SetFocus(false);
    EXPECT_EQ(StoredProfile().sidePalette, ESidePalette::ColourBlind);
    eng.world().Destroy(service->gameObject());
    eng.world().FlushDestroyed();
    // Started without a text, so it reads what the focus loss just saved and not the older profile
    // again.
    auto* next = Start();
    EXPECT_EQ(next->data.sidePalette, ESidePalette::ColourBlind);
    // Everything else of the older profile came through the save untouched.
    EXPECT_EQ(next->GetBalance(Items::Gold), 1500);
    EXPECT_EQ(next->data.language, "fr");
}

// The old build kept one level counter. The first lookup of Classic turns it into a region entry
// one below the counter, 25 becoming 24, and from then on the entry is what counts.
TEST_F(ManagerUserDataTest, SingleCampaignProfileSeedsClassicOnce) {
    auto* service = Start(kSingleCampaignProfile);
    EXPECT_EQ(service->data.session, 4);
    EXPECT_EQ(service->data.tankInfos.size(), 4u);
    EXPECT_EQ(service->data.giftConfigs.size(), 2u);
    EXPECT_FALSE(service->data.useDPadController);
    // No region existed during the start sequence, so the star scale waits for the next start.
    EXPECT_EQ(service->data.levelCalculateEnemyStar, 0);

    EXPECT_EQ(service->levelByGameType(EGameType::Classic), 24);
    // Changing the old counter after the entry exists must have no effect. If the entry were
    // derived again at each lookup, the next line would give 39.
    service->data.level = 40;
    EXPECT_EQ(service->levelByGameType(EGameType::Classic), 24);
    EXPECT_EQ(service->levelTotal(), 24);

    // This saves the Classic entry made by the lookup above. The next start therefore sees a total
    // of 24 while it loads and can set the star scale that was still 0 this time.
    eng.SetFocus(false);
    eng.world().Destroy(service->gameObject());
    eng.world().FlushDestroyed();
    auto* next = Start();
    EXPECT_EQ(next->data.levelCalculateEnemyStar, 24);
    EXPECT_EQ(next->levelByGameType(EGameType::Classic), 24);
}

// The stored regions add up to 10 + 3 = 13. A missing, negative or zero scale is replaced by that
// total, while a positive one such as 5 is fixed and does not follow the levels any more.
TEST_F(ManagerUserDataTest, EnemyStarScaleIsSetFromTheTotalOnlyWhenNotPositive) {
    struct Case {
        const char* storedMember;  // "" leaves the key out
        int32_t expected;
    };
    const std::vector<Case> cases = {{"", 13},
                                     {R"("levelCalculateEnemyStar":-1,)", 13},
                                     {R"("levelCalculateEnemyStar":0,)", 13},
                                     {R"("levelCalculateEnemyStar":5,)", 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.storedMember);
        // The member is spliced in front of userDataByGameTypes and brings its own trailing comma,
        // so the text stays valid JSON with or without it. Earlier services stay in the world
        // during this loop; each Start replaces the stored text first and nothing here triggers a
        // save.
        auto* service = Start(std::string(R"({"session":2,)") + c.storedMember +
                              R"("userDataByGameTypes":[{"GameType":0,"level":10},{"GameType":1,"level":3}]})");
        EXPECT_EQ(service->data.levelCalculateEnemyStar, c.expected);
    }
}

TEST_F(ManagerUserDataTest, BulletValuesAreClampedIntoOneTo999) {
    struct Case {
        int32_t level, count, expectedLevel, expectedCount;
    };
    // Both limits are tried on both values: -4 and INT32_MIN rise to 1, 1000 and INT32_MAX drop to
    // 999, and 1 and 999 themselves pass unchanged.
    const std::vector<Case> cases = {{0, 0, 1, 1},     {-4, 1000, 1, 999},          {5, 7, 5, 7},
                                     {999, 1, 999, 1}, {1000, INT32_MAX, 999, 999}, {INT32_MIN, 2, 1, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << " " << c.count);
        // The cached values and the default carry the distinct numbers 7, 8 and 9, so the check
        // below shows that clamping leaves them alone and that no two fields are swapped. Doubled
        // braces are literal braces to the formatter.
        auto* service = Start(
            fmt::format(R"({{"session":2,"bulletData":{{"bulletLevel":{},"cachedBulletLevel":7,"bulletMaxCount":{},)"
                        R"("cachedBulletMaxCount":8,"bulletMaxCountDefault":9}}}})",
                        c.level, c.count));
        EXPECT_EQ(service->data.bulletData, (PlayerBulletData{c.expectedLevel, 7, c.expectedCount, 8, 9}));
    }
}

// Stored entries keep their place and missing ones go behind them. From the stored ids 3 and 9 the
// list becomes 3, 1, 2, 4: 9 is dropped, then the absent tanks follow in their usual order.
TEST_F(ManagerUserDataTest, MissingTanksAndCalendarsAreAppendedAfterStoredOnes) {
    auto* service = Start(
        R"({"session":2,"tankInfos":[{"tankId":3},{"tankId":9}],"giftConfigs":[{"titleKey":"ONLINE_GIFT",)"
        R"("giftName":"gift_online","resetGiftType":2,"resetDuration":{"timeType":2,"value":23},)"
        R"("normalRewards":[{"id":"gift_online_1_normal","needPremium":false,"unlockDuration":{"timeType":1,"value":5},)"
        R"("rewards":[{"item":0,"balance":50}]}],"premiumRewards":[]}]})");
    std::vector<GameEntityId> ids;
    for (const auto& info : service->data.tankInfos) ids.push_back(info.tankId);
    // Id 9 names no tank: the sanitising step drops it before the missing ones are added.
    EXPECT_EQ(ids, (std::vector<GameEntityId>{GameEntityId::TankAlly3, GameEntityId::TankAlly1, GameEntityId::TankAlly2,
                                              GameEntityId::TankBooster}));
    const auto& configs = service->data.giftConfigs;
    // Asserted rather than expected, because the lines below index into the list and must not run
    // when an entry is missing.
    ASSERT_EQ(configs.size(), 2u);
    EXPECT_EQ(configs[0].giftName, "gift_online");
    ASSERT_EQ(configs[0].normalRewards.size(), 1u);  // the stored calendar keeps its rows
    EXPECT_EQ(configs[0].resetDuration, (DurationDetail{ETimeType::Hours, 23}));
    // The daily calendar was absent, so it is appended with no reward rows, behind the online one.
    // On a first start the order is the other way round, so code must not look up a calendar by
    // position.
    EXPECT_EQ(configs[1].titleKey, "DAILY_GIFT");
    EXPECT_EQ(configs[1].giftName, "gift_daily");
    EXPECT_EQ(configs[1].resetGiftType, EResetGiftType::DailyGift);
    EXPECT_TRUE(configs[1].normalRewards.empty());
}

// Bad values cost no more than their own field or entry. The balance "100" is text and loads as 0
// with its item kept, the entry "junk" vanishes, and the fractional level 4.5 becomes 0 while its
// neighbour keeps 2.
TEST_F(ManagerUserDataTest, UnknownKeysAndWrongTypesStillLoadTheProfile) {
    auto* service = Start(
        R"({"session":4,"vipLevel":3,"currencyData":[{"item":0,"balance":"100"},{"item":2,"balance":7,"bonus":1},"junk"],)"
        R"("level":"25","language":3,"bulletData":"full",)"
        R"("userDataByGameTypes":[{"GameType":0,"level":4.5},{"GameType":1,"level":2}],"showedUI":[12,"PopupRate"]})",
        engine::SystemLanguage::Thai);
    const UserData& d = service->data;
    EXPECT_EQ(d.session, 5);  // not taken for a first start
    EXPECT_EQ(d.currencyData, (std::vector<ItemBalance>{{Items::Gold, 0}, {Items::BlueGem, 7}}));
    EXPECT_EQ(d.level, 0);
    EXPECT_EQ(d.language, "th");  // no usable stored choice: the device decides
    EXPECT_EQ(d.bulletData, (PlayerBulletData{1, 0, 1, 0, 0}));
    EXPECT_EQ(service->levelByGameType(EGameType::Classic), 0);
    EXPECT_EQ(service->levelByGameType(EGameType::AlienNamMy), 2);
    // The total is taken after the bad level was read as 0, so 0 + 2 gives 2.
    EXPECT_EQ(d.levelCalculateEnemyStar, 2);
    EXPECT_TRUE(service->IsShowedUI(UiName::PopupRate));

    // A save writes the known members alone, so keys this build does not know are lost from the
    // stored text after the first save.
    eng.SetFocus(false);
    EXPECT_EQ(Stored().find("vipLevel"), std::string::npos);
    EXPECT_EQ(Stored().find("bonus"), std::string::npos);
}

TEST_F(ManagerUserDataTest, LanguageCodeFromTheDeviceOnFirstStart) {
    using L = engine::SystemLanguage;
    struct Case {
        L language;
        const char* name;
        const char* code;
    };
    // The name is checked in the log line, the code in the profile. Languages without a code of
    // their own end up as "en", and that includes Chinese and ChineseTraditional; only
    // ChineseSimplified gives "zh-cn".
    const std::vector<Case> cases = {
        {L::Arabic, "Arabic", "ar"},
        {L::French, "French", "fr"},
        {L::Indonesian, "Indonesian", "id"},
        {L::Portuguese, "Portuguese", "pt"},
        {L::Russian, "Russian", "ru"},
        {L::Spanish, "Spanish", "es"},
        {L::Thai, "Thai", "th"},
        {L::Vietnamese, "Vietnamese", "vi"},
        {L::ChineseSimplified, "ChineseSimplified", "zh-cn"},
        {L::Hindi, "Hindi", "hi"},
        {L::English, "English", "en"},
        {L::ChineseTraditional, "ChineseTraditional", "en"},
        {L::Chinese, "Chinese", "en"},
        {L::German, "German", "en"},
        {L::Unknown, "Unknown", "en"},
    };
    for (const auto& c : cases) {
        const std::string name = c.name;
        SCOPED_TRACE(name);
        // Without a stored profile each round is a first start, so no stored language can take
        // precedence over the device.
        eng.store().DeleteKey("data");
        // A new capture per round, so a line logged for an earlier language cannot satisfy the
        // check for this one.
        engine::LogCapture log;
        auto* service = Start(std::nullopt, c.language);
        EXPECT_EQ(service->data.language, c.code);
        EXPECT_EQ(ManagerUserData::LanguageCode(c.language), std::string(c.code));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Language = " + name + " code = " + c.code))
            << testing::PrintToString(log.Texts());
    }
}

TEST_F(ManagerUserDataTest, StoredLanguageWinsOverTheDevice) {
    engine::LogCapture log;
    auto* service = Start(R"({"session":2,"language":"vi"})", engine::SystemLanguage::French);
    EXPECT_EQ(service->data.language, "vi");
    // The line is logged when the device decides the language, so its absence shows that the
    // device was not consulted for a stored choice.
    for (const auto& text : log.Texts()) EXPECT_EQ(text.find("Language ="), std::string::npos) << text;
}

// ---- unreadable stored profile

TEST_F(ManagerUserDataTest, UnreadableProfileIsKeptAsideAndPlayerStartsOver) {
    // Some of these are broken JSON, such as the missing or surplus closing brace. Others, "[]",
    // "null" and a bare string, are valid JSON but no object, and they are refused in the same
    // way.
    for (const char* bad : {"", "not json", R"({"session":3)", "[]", "null", R"("data")", R"({"session":3}})"}) {
        SCOPED_TRACE(bad);
        engine::LogCapture log;
        auto* service = Start(std::string(bad));
        EXPECT_TRUE(service->tmpData.ready);
        // Nothing is rescued from the bad text: the rows that mention session 3 also restart at 1.
        // It holds in later rounds too, because a save after a bad text does not leave that text,
        // or a usable one, under "data_previous" for the next start to go on from.
        EXPECT_EQ(service->data.session, 1);  // a first start, with its balances
        EXPECT_EQ(service->GetBalance(Items::Ad), 99999);
        EXPECT_EQ(eng.store().GetString("data_corrupt", "<none>"), bad);
        // Level and text must match on the same log line, so a warning about something else
        // together with an ordinary mention of the key does not pass.
        bool warned = false;
        for (const auto& line : log.Lines())
            warned |= line.level == engine::LogLevel::Warning && line.text.find("data_corrupt") != std::string::npos;
        EXPECT_TRUE(warned) << testing::PrintToString(log.Texts());

        eng.SetFocus(false);
        EXPECT_EQ(Stored(), kFirstStartJson);
        EXPECT_EQ(eng.store().GetString("data_corrupt", "<none>"), bad);  // committed with it
        EXPECT_FALSE(eng.store().HasUnsavedChanges());
        eng.world().Destroy(service->gameObject());
        eng.world().FlushDestroyed();
    }
}

// A successful load neither clears nor replaces the text kept aside, which therefore outlives
// later good starts.
TEST_F(ManagerUserDataTest, ReadableProfileLeavesAKeptBadOneAlone) {
    eng.store().SetString("data_corrupt", "old junk");
    Start(R"({"session":2})");
    EXPECT_EQ(eng.store().GetString("data_corrupt"), "old junk");
}

// ---- saving

TEST_F(ManagerUserDataTest, EachSaveKeepsTheTextBeforeItAsThePreviousGeneration) {
    auto* service = Start(kProfileWithoutBulletData);
    const std::string loaded = Stored();
    service->SetLevel(1, EGameType::Classic);
    ASSERT_TRUE(service->Save());
    const std::string first = Stored();
    EXPECT_EQ(eng.store().GetString("data_previous"), loaded);
    service->SetLevel(1, EGameType::Classic);
    ASSERT_TRUE(service->Save());
    EXPECT_EQ(eng.store().GetString("data_previous"), first);
    // Nothing changed: nothing moves.
    ASSERT_TRUE(service->Save());
    EXPECT_EQ(eng.store().GetString("data_previous"), first);
}

TEST_F(ManagerUserDataTest, AnUnreadableCurrentTextFallsBackToThePreviousOne) {
    struct Case {
        const char* what;
        std::optional<std::string> current;
        std::optional<std::string> previous;
        int32_t classicLevel;  // what the player goes on from
        const char* warning;
    };
    const std::string played = kProfileWithoutBulletData;  // Classic level 7
    // The first row replaces a single character and the second cuts the text in half; both must
    // continue from the previous text at Classic level 7. With no current text at all the previous
    // one is used as well, and when neither can be read a new profile starts at level 0.
    const std::vector<Case> cases = {
        {"a flipped first byte", "#" + played.substr(1), played, 7, "went on from the previous save"},
        {"a truncated text", played.substr(0, played.size() / 2), played, 7, "went on from the previous save"},
        {"only the previous one", std::nullopt, played, 7, ""},
        {"both unreadable", "#", "[", 0, "started a new profile"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Session state and all three keys are reset, since a "data_previous" left by an earlier
        // row would serve as a fallback in the next and hide a failure.
        SessionState::BeginNew();
        eng.store().DeleteAll();
        if (c.current) eng.store().SetString("data", *c.current);
        if (c.previous) eng.store().SetString("data_previous", *c.previous);
        engine::LogCapture log;
        auto* service = Start();
        EXPECT_EQ(service->levelByGameType(EGameType::Classic), c.classicLevel);
        // Looks at the first character, so a row with an empty warning skips the log check. It
        // does not assert that nothing was logged.
        if (*c.warning) {
            bool warned = false;
            for (const auto& line : log.Lines())
                warned |= line.level == engine::LogLevel::Warning && line.text.find(c.warning) != std::string::npos;
            EXPECT_TRUE(warned) << c.warning;
        }
        if (c.current) {
            EXPECT_EQ(eng.store().GetString("data_corrupt"), *c.current);
        }
        // The next save keeps the text that was read as its previous generation, never the bad one.
        ASSERT_TRUE(service->Save());
        // The level condition leaves out the row whose previous text is unreadable too, as that
        // text was never loaded and need not be preserved.
        if (c.previous && c.classicLevel > 0) {
            EXPECT_EQ(eng.store().GetString("data_previous"), *c.previous);
        }
    }
}

TEST_F(ManagerUserDataTest, AStoreThatCannotWriteFailsTheSaveAndKeepsItPending) {
    // A data folder that is a file: the store opens in memory and every save fails.
    const auto dir = std::filesystem::temp_directory_path() / ("ironbrick-profile-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto blocker = dir / "blocker";
    { std::ofstream(blocker) << "x"; }
    // The path treats an ordinary file as a folder, so the database cannot be created there.
    EXPECT_FALSE(eng.store().Open(blocker / "profile.db"));
    auto* service = Start(kProfileWithoutBulletData);
    service->SetLevel(1, EGameType::Classic);
    // A failed write is reported by the return value and by SavedToDisk, and the change stays
    // pending in the store. The level in memory has still moved from 7 to 8.
    EXPECT_FALSE(service->Save());
    EXPECT_FALSE(service->SavedToDisk());
    EXPECT_TRUE(eng.store().HasUnsavedChanges());
    EXPECT_EQ(service->levelByGameType(EGameType::Classic), 8) << "play goes on from memory";
    std::filesystem::remove_all(dir);
}

// Until the profile is loaded, the service holds an empty one. A save at that point would replace
// the player's progress, so focus loss, quitting and a served request must all do nothing.
TEST_F(ManagerUserDataTest, FocusLostBeforeReadyWritesNothing) {
    auto* service = Create();
    eng.SetFocus(false);
    eng.Quit();
    EXPECT_FALSE(eng.store().HasKey("data"));

    // Nor does it overwrite a good stored profile with the unloaded one.
    eng.store().SetString("data", kProfileWithoutBulletData);
    service->RequestSave();
    eng.SetFocus(false);
    eng.Step(1.f / 60.f);
    EXPECT_EQ(Stored(), kProfileWithoutBulletData);
}

// Changing a balance does not save by itself, and neither does gaining focus or finishing a frame.
// The Gold entry is read at index 1, its place after a first start.
TEST_F(ManagerUserDataTest, OnlyLosingFocusOrQuittingSavesWithoutARequest) {
    auto* service = Start();
    service->SetBalance(Items::Gold, 10);
    eng.SetFocus(true);
    eng.Step(1.f / 60.f);
    EXPECT_FALSE(eng.store().HasKey("data"));

    eng.SetFocus(false);
    EXPECT_EQ(StoredProfile().currencyData[1], (ItemBalance{Items::Gold, 10}));

    service->SetBalance(Items::Gold, 5);
    eng.Quit();
    // 10 saved at the focus loss plus 5 more gives 15, and quitting writes it without a further
    // frame.
    EXPECT_EQ(StoredProfile().currencyData[1], (ItemBalance{Items::Gold, 15}));
    EXPECT_FALSE(eng.store().HasUnsavedChanges());
}

TEST_F(ManagerUserDataTest, RequestSaveWritesOnceAtTheEndOfTheFrame) {
    auto* service = Start();
    // Added after the service on the same object so that its LateUpdate comes later in the frame
    // and sees what the service has just written.
    auto* probe = service->gameObject()->AddComponent<StoreProbe>();

    eng.Step(1.f / 60.f);
    EXPECT_EQ(probe->seen, "<none>");  // no request: no save

    service->SetBalance(Items::Gold, 40);
    service->RequestSave();
    // This change comes after the first request and is saved all the same: the text is made from
    // the state at the end of the frame, so 40 + 2 = 42 is expected and not 40.
    service->SetBalance(Items::Gold, 2);
    service->RequestSave();
    service->RequestSave();
    EXPECT_TRUE(service->SaveRequested());
    EXPECT_EQ(Stored(), "probe");  // not at the call: at the end of the frame
    eng.Step(1.f / 60.f);
    // Asserted first, because the next line dereferences the parsed profile.
    ASSERT_TRUE(UserDataFromJson(probe->seen).has_value()) << probe->seen;
    EXPECT_EQ(UserDataFromJson(probe->seen)->currencyData[1], (ItemBalance{Items::Gold, 42}));
    EXPECT_FALSE(service->SaveRequested());

    eng.Step(1.f / 60.f);
    EXPECT_EQ(probe->seen, "probe");  // three requests, one save
}

// An early request is held back, not dropped. The first frame leaves the text alone, and after
// Initialize the same request is served without a second call, with the session raised from 2 to
// 3.
TEST_F(ManagerUserDataTest, RequestBeforeReadyWaitsForTheLoadedProfile) {
    eng.store().SetString("data", R"({"session":2,"language":"en"})");
    auto* service = Create();
    service->RequestSave();
    eng.Step(1.f / 60.f);
    EXPECT_EQ(Stored(), R"({"session":2,"language":"en"})");

    service->Initialize();
    eng.Step(1.f / 60.f);
    EXPECT_EQ(StoredProfile().session, 3);
}

TEST_F(ManagerUserDataTest, FocusSaveClearsAPendingRequest) {
    auto* service = Start();
    auto* probe = service->gameObject()->AddComponent<StoreProbe>();
    service->RequestSave();
    eng.SetFocus(false);
    EXPECT_FALSE(service->SaveRequested());
    // Put in place after the focus save. A request still pending would overwrite it in LateUpdate
    // before the probe looks, so finding it unchanged proves that the focus save settled the
    // request.
    eng.store().SetString("data", "marker");
    eng.Step(1.f / 60.f);
    EXPECT_EQ(probe->seen, "marker");
}

// ---- once-only flags and lookups

TEST_F(ManagerUserDataTest, OnceOnlyListsHoldEachValueOnce) {
    auto* service = Start();
    EXPECT_FALSE(service->IsShowedUI(UiName::PopupRate));
    service->ShowUI(UiName::PopupRate);
    service->ShowUI(UiName::PopupRate);
    service->ShowUI(UiName::PopupDifficult);
    EXPECT_TRUE(service->IsShowedUI(UiName::PopupRate));
    EXPECT_EQ(service->data.showedUI, (std::vector<UiName>{UiName::PopupRate, UiName::PopupDifficult}));

    service->ShowContent("first_show_AlienNamMy");
    service->ShowContent("first_show_AlienNamMy");
    EXPECT_TRUE(service->IsShowedContent("first_show_AlienNamMy"));
    EXPECT_FALSE(service->IsShowedContent("First_show_AlienNamMy"));
    EXPECT_FALSE(service->IsShowedContent("first_show_"));
    EXPECT_EQ(service->data.showedContent.size(), 1u);

    EXPECT_FALSE(service->IsOfferGiftClaimed(OfferAndGift::OfferStarterKit));
    service->ClaimOfferGift(OfferAndGift::OfferStarterKit);
    service->ClaimOfferGift(OfferAndGift::OfferStarterKit);
    EXPECT_TRUE(service->IsOfferGiftClaimed(OfferAndGift::OfferStarterKit));
    EXPECT_EQ(service->data.offerAndGift.size(), 1u);
}

TEST_F(ManagerUserDataTest, TankInfoLookup) {
    auto* service = Start();
    const auto info = service->GetTankAllyInfo(GameEntityId::TankAlly3);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->tankId, GameEntityId::TankAlly3);
    // A tank without an entry yields an empty optional, so callers have to test the result before
    // using it.
    EXPECT_FALSE(service->GetTankAllyInfo(GameEntityId::TankAllyEnd).has_value());
    EXPECT_FALSE(service->GetTankAllyInfo(GameEntityId::NotSet).has_value());
}

// ---- region levels

TEST_F(ManagerUserDataTest, ResetRegionThenWin) {
    auto* service = Start(R"({"session":2,"userDataByGameTypes":[{"GameType":3,"level":12}]})");
    // SetLevel adds its argument to the level rather than assigning it. 12 - 9999 would be -9987,
    // and the floor of 0 turns that into a reset.
    service->SetLevel(-9999, EGameType::AlienChauPhi);
    EXPECT_EQ(service->levelByGameType(EGameType::AlienChauPhi), 0);
    service->SetGameType(EGameType::AlienChauPhi);
    EXPECT_EQ(service->tmpData.gameType, EGameType::AlienChauPhi);
    // Without a region argument, SetLevel and level() work on tmpData.gameType, so SetGameType has
    // to come first.
    service->SetLevel(1);
    EXPECT_EQ(service->level(), 1);
    EXPECT_EQ(service->levelByGameType(EGameType::Classic), 0);  // only the played region moved
}

TEST_F(ManagerUserDataTest, LevelTotalCountsOnlyRegionsWithAnEntry) {
    auto* service =
        Start(R"({"session":2,"userDataByGameTypes":[{"GameType":0,"level":10},{"GameType":1,"level":3}]})");
    EXPECT_EQ(service->levelTotal(), 13);
    // Looking up a region without an entry returns 0 and appends one, which is why the size goes
    // from 2 to 3. The new entry has level 0 and leaves the total at 13.
    EXPECT_EQ(service->levelByGameType(EGameType::AlienChauUc), 0);
    EXPECT_EQ(service->data.userDataByGameTypes.size(), 3u);
    EXPECT_EQ(service->levelTotal(), 13);
}

TEST_F(ManagerUserDataTest, LevelsSaturateInsteadOfWrapping) {
    // Stored levels are capped when loaded; these come from play in memory.
    auto* service = Start(R"({"session":2})");
    service->data.userDataByGameTypes = {{EGameType::Classic, 2147483646}, {EGameType::AlienNamMy, 2147483647}};
    // The two levels together exceed 32 bits, so the total stops at INT32_MAX instead of turning
    // negative.
    EXPECT_EQ(service->levelTotal(), INT32_MAX);
    service->SetLevel(5, EGameType::Classic);
    EXPECT_EQ(service->levelByGameType(EGameType::Classic), INT32_MAX);
    // INT32_MAX + INT32_MIN is -1, which the floor raises to 0.
    service->SetLevel(INT32_MIN, EGameType::Classic);
    EXPECT_EQ(service->levelByGameType(EGameType::Classic), 0);
}

// ---- balances

TEST_F(ManagerUserDataTest, ZeroChangeCreatesTheEntryAtTheEnd) {
    auto* service = Start(R"({"session":2,"currencyData":[{"item":2,"balance":5}]})");
    EXPECT_EQ(service->GetBalance(Items::Gold), 0);
    EXPECT_EQ(service->data.currencyData.size(), 1u);  // reading creates nothing
    EXPECT_TRUE(service->SetBalance(Items::Gold, 0));
    EXPECT_EQ(service->data.currencyData, (std::vector<ItemBalance>{{Items::BlueGem, 5}, {Items::Gold, 0}}));
}

TEST_F(ManagerUserDataTest, SpendingAndAddingWithinThirtyTwoBits) {
    struct Case {
        int32_t start, delta;
        bool ok;
        int32_t after;
    };
    // A change that would take the balance below zero is refused and leaves it untouched, so 500 -
    // 501 stays at 500 while 500 - 500 is allowed. Additions stop at the upper limit and still
    // count as successful. The last row spends the largest amount that can be negated within 32
    // bits.
    const std::vector<Case> cases = {
        {500, -500, true, 0},
        {500, -501, false, 500},
        {0, 0, true, 0},
        {0, 7, true, 7},
        {INT32_MAX - 10, 100, true, INT32_MAX},  // saturates instead of wrapping negative
        {INT32_MAX, INT32_MAX, true, INT32_MAX},
        {INT32_MAX, INT32_MIN, false, INT32_MAX},  // -INT32_MIN does not fit: must not wrap
        {5, INT32_MIN, false, 5},
        {INT32_MAX, -INT32_MAX, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " + " << c.delta);
        auto* service = Start(fmt::format(R"({{"session":2,"currencyData":[{{"item":0,"balance":{}}}]}})", c.start));
        EXPECT_EQ(service->SetBalance(Items::Gold, c.delta), c.ok);
        EXPECT_EQ(service->GetBalance(Items::Gold), c.after);
    }
}

// OnSetBalance makes no check that the amount can be paid: 10 - 25 becomes -15. It is held at both
// ends of the 32-bit range, so -5 + INT32_MIN stops at INT32_MIN.
TEST_F(ManagerUserDataTest, ForcedChangeSaturatesBothWays) {
    struct Case {
        int32_t start, delta, after;
    };
    const std::vector<Case> cases = {{INT32_MIN + 5, -100, INT32_MIN},
                                     {-5, INT32_MIN, INT32_MIN},
                                     {INT32_MAX, INT32_MAX, INT32_MAX},
                                     {10, -25, -15}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " + " << c.delta);
        // Stored balances are never negative once loaded; in memory a forced change may make one.
        auto* service = Start(R"({"session":2})");
        service->data.currencyData = {{Items::BlueGem, c.start}};
        service->OnSetBalance(Items::BlueGem, c.delta);
        EXPECT_EQ(service->GetBalance(Items::BlueGem), c.after);
    }
}

TEST_F(ManagerUserDataTest, ListChangeSkipsWhatCannotBePaid) {
    auto* service = Start(R"({"session":2,"currencyData":[{"item":0,"balance":50}]})");
    // The list is not all or nothing. The 100 gold cannot be taken from 50 and is passed over, yet
    // the 5 gems that follow are still added, so a price and its reward must not be put in one
    // list without checking the price first.
    service->SetBalance(std::vector<ItemBalance>{{Items::Gold, -100}, {Items::BlueGem, 5}});
    EXPECT_EQ(service->GetBalance(Items::Gold), 50);
    EXPECT_EQ(service->GetBalance(Items::BlueGem), 5);
}

TEST_F(ManagerUserDataTest, TankOwnershipThroughEnough) {
    auto* service = Start();
    EXPECT_FALSE(service->Enough(Items::Tank2, 1));
    // An item without an entry counts as a balance of 0, which covers a need of 0 but not of 1.
    // Owning a tank is simply a balance of at least 1 for its item.
    EXPECT_TRUE(service->Enough(Items::Tank2, 0));
    EXPECT_TRUE(service->SetBalance(Items::Tank2, 1));
    EXPECT_TRUE(service->Enough(Items::Tank2, 1));
    EXPECT_TRUE(service->Enough(Items::Tank1, 1));  // granted at the first start
}

// Adding an item already in the bag raises its entry, 3 + 4 = 7, instead of appending a second
// one.
TEST_F(ManagerUserDataTest, RewardBagMergesOneEntryPerItem) {
    MultipleItemBalance bag;
    bag.Add(ItemBalance{Items::PieceEquipmentHPIncrease, 3});
    bag.Add(ItemBalance{Items::PieceEquipmentHPIncrease, 4});
    EXPECT_EQ(bag.data, (std::vector<ItemBalance>{{Items::PieceEquipmentHPIncrease, 7}}));
}

TEST_F(ManagerUserDataTest, ShopPurchaseThePlayerCannotPayGrantsNothing) {
    auto* service = Start(R"({"session":2,"currencyData":[{"item":0,"balance":50}]})");
    // The shop is given no service by argument and finds it through the locator, so the
    // registration has to come before Buy.
    ServiceLocator::AddService<ManagerUserData>(service);
    ManagerShop shop;
    int succeeded = 0, failed = 0;
    // The price is given as a positive amount, unlike a spending SetBalance. The counters are
    // checked straight after the call, so one of the callbacks must have run by the time Buy
    // returns.
    shop.Buy(
        ItemBalance{Items::Gold, 100}, {ItemBalance{Items::Tank2, 1}}, [&] { ++succeeded; }, [&] { ++failed; });
    EXPECT_EQ(succeeded, 0);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(service->GetBalance(Items::Gold), 50);
    EXPECT_EQ(service->data.currencyData.size(), 1u);  // not even a Tank2 entry
}
