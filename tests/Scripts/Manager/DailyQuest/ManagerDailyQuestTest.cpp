// The daily quests against the settable clock: the first set, its rewards by position and its
// targets, progress and claims, a new set at 24 hours, stored sets that are broken, and clocks
// that jump.
#include "Scripts/UI/Popup/RewardsTestSupport.h"
#include "engine/Storage/KeyValueStore.h"

namespace {
using rewardstest::RewardsTest;

// Works on the clock, store and services that RewardsTest provides. StartServices plays the part
// of a restart: what quests holds afterwards was read back from the store or newly drawn.
class ManagerDailyQuestTest : public RewardsTest {
protected:
    // A set of these types (the shipped templates), targets as given, nothing done.
    void UseSet(std::vector<std::pair<QuestEnum, int32_t>> quests) {
        // This is the manager's own list, so the quests take effect at once, though nothing here
        // writes them to the store. The parameter hides the member of the same name, which is why
        // this-> is needed.
        auto& list = this->quests->GetDailyQuests();
        list.clear();
        for (auto [type, target] : quests) {
            // The type has to be among the templates, since the result is used without a check.
            // The copy keeps the target and reward set below out of the shared configuration.
            Quest q = this->quests->dailyQuestConfig->GetQuestData(type)->DeepCopy();
            q.requestAmount = target;
            q.reward = {Items::Gold, 500};
            list.push_back(q);
        }
    }
    std::string Stored() { return eng->store().GetString(ManagerDailyQuest::KeyData, ""); }
};

TEST_F(ManagerDailyQuestTest, TheFirstFrameDrawsAFullSetWithTheRewardsOfItsPositions) {
    const auto& list = quests->GetDailyQuests();
    const DailyQuestConfig& config = *quests->dailyQuestConfig;
    ASSERT_EQ(static_cast<int32_t>(list.size()), config.count);
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].reward, config.RewardAt(i).reward) << i;
        EXPECT_EQ(list[i].canClaimX2, config.RewardAt(i).canClaimX2) << i;
        const Quest* source = config.GetQuestData(list[i].quest);
        ASSERT_NE(source, nullptr);
        EXPECT_GE(list[i].requestAmount, source->requestMin);
        // The upper bound is exclusive. Where requestMax is not above requestMin, the bound
        // becomes requestMin + 1, which leaves requestMin as the one possible target: 3 and 3 give
        // a bound of 4 and so the target 3.
        EXPECT_LT(list[i].requestAmount, std::max(source->requestMax, source->requestMin + 1));
        for (size_t j = 0; j < i; ++j) EXPECT_NE(list[j].quest, list[i].quest) << "a type twice";
    }
    EXPECT_EQ(config.RewardAt(0).reward, (ItemBalance{Items::SpinEquipment, 1}));
    EXPECT_EQ(config.RewardAt(2).reward, (ItemBalance{Items::BlueGem, 10}));
    EXPECT_EQ(config.RewardAt(4).reward, (ItemBalance{Items::Gold, 500}));
    EXPECT_TRUE(config.RewardAt(5).canClaimX2);
    EXPECT_EQ(eng->store().GetString(ManagerDailyQuest::KeyTimer, ""), RewardsTest::kStart);
    EXPECT_FALSE(Stored().empty());
    // A full day of 24 * 3600 = 86400 seconds, with one second of room for the time the frames
    // take.
    EXPECT_NEAR(quests->timeLeft(), 86400.0, 1.0);
}

TEST_F(ManagerDailyQuestTest, TargetsAreDrawnBelowTheirUpperBound) {
    DailyQuestConfig table;
    table.count = 1;
    Quest q;
    q.quest = QuestEnum::Win, q.requestMin = 3, q.requestMax = 6, q.questIcon = "quest_icon_win";
    table.quests = {q};
    table.rewardsByPosition = {{{Items::Gold, 1}, false}};
    quests->dailyQuestConfig = ConfigRef<DailyQuestConfig>::Of(table);
    std::set<int32_t> seen;
    // The range 3 to 6 allows 3, 4 and 5. If the draws are even, the chance that 200 of them miss
    // one of the three values is about 3 * (2/3)^200, far too small to make this test fail now and
    // then.
    for (int i = 0; i < 200; ++i) seen.insert(quests->GetARandomDailyQuest().requestAmount);
    EXPECT_EQ(seen, (std::set<int32_t>{3, 4, 5}));
}

TEST_F(ManagerDailyQuestTest, TrackAdvancesTheFirstIncompleteQuestOfItsTypeAndStopsAtTheTarget) {
    UseSet({{QuestEnum::DestroyEnemy, 40}, {QuestEnum::Win, 2}, {QuestEnum::Win, 3}});
    // Ten events more than the target of 40; the surplus is dropped and the amount stays at 40.
    for (int i = 0; i < 50; ++i) quests->Track(QuestEnum::DestroyEnemy);
    EXPECT_EQ(quests->GetDailyQuests()[0].curAmount, 40);
    // Each event moves one quest, not every quest of its type. The first two fill the quest with
    // target 2, the other two go to the next one, which then stands at 2 of 3.
    for (int i = 0; i < 4; ++i) quests->Track(QuestEnum::Win);
    EXPECT_EQ(quests->GetDailyQuests()[1].curAmount, 2);
    EXPECT_EQ(quests->GetDailyQuests()[2].curAmount, 2);
    // The completed quest reached the store at once.
    EXPECT_NE(Stored().find("\"curAmount\":40"), std::string::npos);
    EXPECT_TRUE(quests->HasCompletedQuest());
}

TEST_F(ManagerDailyQuestTest, AClaimPaysTheRowsOwnQuestOnceAndOnlyWhenComplete) {
    UseSet({{QuestEnum::Win, 2}, {QuestEnum::Win, 1}});
    quests->GetDailyQuests()[0].reward = {Items::BlueGem, 10};
    // Noted before any claim, so that the sums at the end show what was paid over the whole test.
    const int32_t gems = Balance(Items::BlueGem), gold = Balance(Items::Gold);
    EXPECT_FALSE(quests->Claim(0).has_value());
    // There are two rows, so 7 is out of range and gives an empty result, just like a quest that
    // is not complete.
    EXPECT_FALSE(quests->Claim(7).has_value());
    quests->Track(QuestEnum::Win);  // the first, still 1 of 2
    EXPECT_FALSE(quests->Claim(0).has_value());
    // By type: the complete one is the second.
    quests->Track(QuestEnum::Win);
    // Three events in all: the first two bring row 0 to 2 of 2, the third brings row 1 to 1 of 1.
    // Both rows are now complete and of the same type, so the claims below show that the row
    // decides which reward is paid.
    quests->Track(QuestEnum::Win);
    EXPECT_EQ(quests->Claim(1), (ItemBalance{Items::Gold, 500}));
    EXPECT_EQ(quests->Claim(0), (ItemBalance{Items::BlueGem, 10}));
    EXPECT_FALSE(quests->Claim(0).has_value());
    // Claiming by type reports an amount of 0 when nothing is left to claim, where claiming by row
    // gives an empty result. The gold total below confirms that it paid nothing.
    EXPECT_EQ(quests->Claim(QuestEnum::Win), (ItemBalance{Items::Gold, 0}));
    EXPECT_EQ(Balance(Items::BlueGem), gems + 10);
    EXPECT_EQ(Balance(Items::Gold), gold + 500);
    // Claims are committed with the profile that received them.
    EXPECT_FALSE(eng->store().HasUnsavedChanges());
    StartServices();
    EXPECT_TRUE(quests->GetDailyQuests()[0].claimed);
    EXPECT_FALSE(quests->Claim(0).has_value());
}

TEST_F(ManagerDailyQuestTest, ASetLivesTwentyFourHoursAcrossRestartsAndClockJumps) {
    const uint64_t first = quests->generation();
    const std::string set = Stored();
    // One hour short of the set's end, so the restart has to bring back the same set with 24 - 23
    // = 1 hour left.
    MoveClock(23 * 3600);
    StartServices();
    EXPECT_EQ(Stored(), set);
    EXPECT_NEAR(quests->timeLeft(), 3600.0, 1.0);
    MoveClock(2 * 3600);  // 25 hours after the set's start
    StartServices();
    EXPECT_EQ(quests->GetDailyQuests().size(), static_cast<size_t>(quests->dailyQuestConfig->count));
    // The new set counts from the moment it was drawn, not from the end of the old one. That is
    // why a full 86400 seconds remain and not the 23 hours an unbroken daily rhythm would leave.
    EXPECT_EQ(eng->store().GetString(ManagerDailyQuest::KeyTimer, ""), Now().ToString());
    EXPECT_NEAR(quests->timeLeft(), 86400.0, 1.0);
    // While running, too: exactly one new set however far the clock jumps.
    const uint64_t before = quests->generation();
    // Ten days have passed but the generation rises by one: missed days are not made up for. The
    // second frame shows that the new set is not replaced again straight away.
    MoveClock(10 * 86400);
    Frames(2);
    EXPECT_EQ(quests->generation(), before + 1);
    (void)first;
}

TEST_F(ManagerDailyQuestTest, AClockPutBackCountsTheSetsDayFromNowAndNeverGoesNegative) {
    UseSet({{QuestEnum::Win, 1}});
    quests->Track(QuestEnum::Win);
    ASSERT_TRUE(quests->Claim(0).has_value());
    const uint64_t generation = quests->generation();
    // Measured from the old start, the time left would now be 1 + 5 = 6 days. The set keeps its
    // generation and its day is counted from the new time, which holds timeLeft within 0 to 86400
    // seconds.
    MoveClock(-5 * 86400);
    Frames(1);
    EXPECT_EQ(quests->generation(), generation);
    EXPECT_GE(quests->timeLeft(), 0.0);
    EXPECT_LE(quests->timeLeft(), 86400.0);
    // The claimed mark survives the change of clock, so putting the time back does not pay a
    // reward twice.
    EXPECT_FALSE(quests->Claim(0).has_value());
    MoveClock(5 * 86400);  // back to the right time: the set still has its day from the put-back
    Frames(1);
    EXPECT_EQ(quests->generation(), generation + 1);
}

TEST_F(ManagerDailyQuestTest, AStoredSetIsCheckedQuestByQuest) {
    const DailyQuestConfig& config = *quests->dailyQuestConfig;
    // A text that is no set at all is refused as a whole, while a bad quest inside a set is
    // dropped by itself. Type 99 goes and its neighbour of type 3 stays, leaving 1; 0 means a
    // valid set in which no quest was usable.
    const struct {
        const char* text;
        size_t kept;  // quests left; npos: not a set at all
    } cases[] = {
        {"{not json", std::string::npos},
        {"[1, 2]", std::string::npos},
        {R"({"listDailyQuest": 3})", std::string::npos},
        {R"({"listDailyQuest": [{"quest": 2, "requestAmount": 3, "curAmount": 9, "reward": {"item": 0, "balance": 5}}]})",
         1},
        {R"({"listDailyQuest": [{"quest": 99, "reward": {"item": 0, "balance": 5}}, {"quest": 3, "reward": {"item": 0, "balance": 5}}]})",
         1},
        {R"({"listDailyQuest": [{"quest": 0, "reward": {"item": 0, "balance": 5}}]})", 0},
        {R"({"listDailyQuest": [{"quest": 2, "reward": {"item": 12345, "balance": 5}}]})", 0},
        {R"({"listDailyQuest": [{"quest": 2, "curAmount": "x", "reward": {"item": 0, "balance": 5}}]})", 0},
        {R"({"listDailyQuest": [{"quest": 2}]})", 0},
    };
    for (const auto& c : cases) {
        std::vector<std::string> problems;
        auto data = ManagerDailyQuest::FromJson(c.text, config, problems);
        if (c.kept == std::string::npos) {
            EXPECT_FALSE(data.has_value()) << c.text;
            continue;
        }
        ASSERT_TRUE(data.has_value()) << c.text;
        EXPECT_EQ(data->listDailyQuest.size(), c.kept) << c.text;
        // The first quest in the table is stored with 9 done of 3. It is kept, but its progress
        // has to be cut to the target.
        for (const Quest& q : data->listDailyQuest) EXPECT_LE(q.curAmount, q.requestAmount) << c.text;
    }
    // In the store: a broken set starts a fresh one at once, with an icon from its template.
    eng->store().SetString(ManagerDailyQuest::KeyData, "{broken");
    StartServices();
    ASSERT_EQ(quests->GetDailyQuests().size(), static_cast<size_t>(config.count));
    EXPECT_FALSE(quests->GetDailyQuests()[0].questIcon.empty());
}

TEST_F(ManagerDailyQuestTest, OldSpinRewardsReadAsEquipmentSpinsAndIconsComeFromTheTemplates) {
    eng->store().SetString(
        ManagerDailyQuest::KeyData,
        R"({"listDailyQuest":[{"quest":2,"requestAmount":2,"questIcon":"whatever","reward":{"item":701,"balance":1}}]})");
    // The start time is stored along with the set so that its day is still running at the restart.
    // The size of 1 checked below shows that the stored set was kept and not replaced by a full
    // new one.
    eng->store().SetString(ManagerDailyQuest::KeyTimer, Now().ToString());
    StartServices();
    ASSERT_EQ(quests->GetDailyQuests().size(), 1u);
    EXPECT_EQ(quests->GetDailyQuests()[0].reward, (ItemBalance{Items::SpinEquipment, 1}));
    EXPECT_EQ(quests->GetDailyQuests()[0].questIcon, "quest_icon_win");
}

TEST_F(ManagerDailyQuestTest, ProgressIsKeptWhenTheGameQuitsOrLosesFocus) {
    UseSet({{QuestEnum::DestroyEnemy, 40}});
    quests->Track(QuestEnum::DestroyEnemy);
    // At 1 of 40 the quest is not complete, so the write that follows a completion cannot account
    // for the stored amount.
    eng->SetFocus(false);
    EXPECT_NE(Stored().find("\"curAmount\":1"), std::string::npos);
    quests->Track(QuestEnum::DestroyEnemy);
    eng->Quit();
    EXPECT_NE(Stored().find("\"curAmount\":2"), std::string::npos);
}

TEST_F(ManagerDailyQuestTest, TheShippedTemplatesCanAllBeCompletedInPlay) {
    // A type that nothing in play tracks could still be drawn, and its quest would then stay at 0
    // until the set ends.
    for (const Quest& q : quests->dailyQuestConfig->quests) EXPECT_TRUE(IsTrackedInPlay(q.quest)) << ToName(q.quest);
    EXPECT_TRUE(ValidateDailyQuestConfig(*quests->dailyQuestConfig, "DailyQuestConfig").empty());
}

}  // namespace
