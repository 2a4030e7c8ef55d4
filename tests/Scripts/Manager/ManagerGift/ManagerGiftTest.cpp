// The gift calendars against the settable clock: unlocks at the cycle's boundaries, the online
// calendar's minutes, premium rows, new cycles, and claims that are never paid twice.
#include "Scripts/UI/Popup/RewardsTestSupport.h"
#include "UI/Popup/Gift/GiftPackage.h"

namespace {
using rewardstest::RewardsTest;

constexpr const char* kDaily = "gift_daily";
constexpr const char* kOnline = "gift_online";

// Adds nothing to RewardsTest beyond a suite name of its own, so gifts, userData, dateTime, eng
// and the clock helpers used below are all inherited.
class ManagerGiftTest : public RewardsTest {};

TEST_F(ManagerGiftTest, AFirstStartDrawsBothCalendarsAndTheirFirstGiftsCanBeClaimedAtOnce) {
    ASSERT_TRUE(gifts->started());
    const GiftConfigs* daily = gifts->GetGiftConfigs(kDaily);
    const GiftConfigs* online = gifts->GetGiftConfigs(kOnline);
    ASSERT_NE(daily, nullptr);
    ASSERT_NE(online, nullptr);
    EXPECT_EQ(daily->normalRewards.size(), 30u);
    EXPECT_EQ(daily->premiumRewards.size(), 30u);
    EXPECT_EQ(online->normalRewards.size(), 8u);
    // The daily cycle is longer than its 30 gifts need: gift 30 unlocks after 29 days, so it can
    // still be claimed for two days before the reset at day 31.
    EXPECT_EQ(daily->resetDuration, (DurationDetail{ETimeType::Day, 31}));
    EXPECT_EQ(online->resetDuration, (DurationDetail{ETimeType::Hours, 23}));
    // Rows count from zero and ids from one, so index 6 is gift 7.
    EXPECT_EQ(daily->normalRewards[6].id, "gift_daily_7_normal");
    EXPECT_EQ(daily->premiumRewards[6].id, "gift_daily_7_premium");
    EXPECT_TRUE(daily->premiumRewards[6].needPremium);
    // The stored value is the start of the cycle. Unlock times are measured from it, and a start
    // of now opens only the gifts whose wait is zero.
    EXPECT_EQ(dateTime->Get(kDaily, {}), Now());
    EXPECT_TRUE(gifts->CanClaim("gift_daily_1_normal"));
    EXPECT_TRUE(gifts->CanClaim("gift_online_1_normal"));
    EXPECT_FALSE(gifts->CanClaim("gift_daily_2_normal"));
    EXPECT_TRUE(gifts->HasGift(kDaily));
    // Drawing the calendars must not record a claim. The test for an empty list comes first, so
    // that element 0 is read only when there is one.
    EXPECT_TRUE(userData->data.giftClaimData.empty() || userData->data.giftClaimData[0].claimed.empty());
}

TEST_F(ManagerGiftTest, TheShippedTablePaysWhatTheCalendarsPromise) {
    const GiftConfigs* daily = gifts->GetGiftConfigs(kDaily);
    // Day 7: type 1, the second block of five days.
    EXPECT_EQ(daily->normalRewards[6].rewards,
              (std::vector<ItemBalance>{{Items::SpinEquipment, 1}, {Items::Gold, 1000}}));
    // On this day the premium row pays five times the normal one: 5 spins against 1, and 5000 gold
    // against 1000.
    EXPECT_EQ(daily->premiumRewards[6].rewards,
              (std::vector<ItemBalance>{{Items::SpinEquipment, 5}, {Items::Gold, 5000}}));
    // Gift n opens n - 1 days into the cycle, so the last row, gift 30, waits 29 days.
    EXPECT_EQ(daily->normalRewards[29].unlockDuration, (DurationDetail{ETimeType::Day, 29}));
    const GiftConfigs* online = gifts->GetGiftConfigs(kOnline);
    const struct {
        size_t gift;
        int32_t minutes;
        std::vector<ItemBalance> rewards;  // empty: boosters, drawn
    } rows[] = {{0, 0, {{Items::ItemAttackEnemies, 1}, {Items::Gold, 100}}},
                {1, 2, {{Items::SpinEquipment, 1}, {Items::Gold, 200}}},
                {2, 5, {{Items::SpinEquipment, 1}, {Items::BlueGem, 20}}},
                {3, 10, {}},
                {4, 15, {{Items::BlueGem, 30}, {Items::Gold, 500}}},
                {5, 20, {}},
                {6, 25, {{Items::ItemAttackEnemies, 1}, {Items::Gold, 700}}},
                {7, 30, {{Items::SpinEquipment, 1}, {Items::Gold, 800}}}};
    for (const auto& r : rows) {
        const GiftData& gift = online->normalRewards[r.gift];
        EXPECT_EQ(gift.unlockDuration, (DurationDetail{ETimeType::Minutes, r.minutes})) << r.gift;
        // Drawn rows have no fixed contents to compare, so they skip this check but still have to
        // hold two rewards with positive amounts.
        if (!r.rewards.empty()) {
            EXPECT_EQ(gift.rewards, r.rewards) << r.gift;
        }
        ASSERT_EQ(gift.rewards.size(), 2u);
        for (const ItemBalance& b : gift.rewards) EXPECT_GT(b.balance, 0);
    }
    // Gift 4 pays a bomb and a booster; gift 6 two boosters.
    EXPECT_EQ(online->normalRewards[3].rewards[0], (ItemBalance{Items::ItemAttackEnemies, 1}));
    // The draw may give different boosters on each run of the table, so the test accepts a range
    // of item numbers, both ends included.
    for (const ItemBalance& b : online->normalRewards[5].rewards)
        EXPECT_TRUE(ToInt(b.item) >= 100 && ToInt(b.item) <= 107) << ToName(b.item);
}

TEST_F(ManagerGiftTest, OnlineGiftsUnlockOnTheirMinuteAndProgressCountsTheUnbrokenRun) {
    EXPECT_FALSE(gifts->Unlocked("gift_online_2_normal"));
    // Gift 2 opens after 2 minutes, or 120 seconds, so 119 is the last second at which it must
    // still be shut.
    MoveClock(119);
    EXPECT_FALSE(gifts->CanClaim("gift_online_2_normal"));
    MoveClock(1);
    EXPECT_TRUE(gifts->CanClaim("gift_online_2_normal"));
    // Clock moves add up: 119 + 1 + 180 = 300 seconds.
    MoveClock(180);  // 5 minutes after the start
    EXPECT_TRUE(gifts->Unlocked("gift_online_3_normal"));
    EXPECT_FALSE(gifts->Unlocked("gift_online_4_normal"));
    // Gifts 1 to 3 are open, which gives 3 of 8. Nothing was claimed here, so progress depends on
    // unlocking and not on claiming.
    EXPECT_FLOAT_EQ(gifts->GetProgress(kOnline), 3.f / 8.f);
    // Gift 4 opens at 10 minutes: 600 - 300 leaves 300 seconds.
    EXPECT_EQ(gifts->SecondsUntilUnlocked("gift_online_4_normal"), 300);
}

TEST_F(ManagerGiftTest, ADayUnlocksExactlyAtItsBoundary) {
    MoveClock(86400 - 1);
    EXPECT_FALSE(gifts->Unlocked("gift_daily_2_normal"));
    MoveClock(1);
    EXPECT_TRUE(gifts->Unlocked("gift_daily_2_normal"));
    EXPECT_FALSE(gifts->Unlocked("gift_daily_3_normal"));
    // Gift 1 has been open since the start and gift 2 has just joined it, hence 2 of 30.
    EXPECT_FLOAT_EQ(gifts->GetProgress(kDaily), 2.f / 30.f);
}

TEST_F(ManagerGiftTest, APremiumGiftOfAnUnlockedDayNeedsThePremiumStatus) {
    ASSERT_FALSE(userData->data.premium());
    // Unlocked looks at the time alone, while CanClaim also asks for the premium status. The two
    // must stay apart for a row to be open yet not claimable.
    EXPECT_TRUE(gifts->Unlocked("gift_daily_1_premium"));
    EXPECT_FALSE(gifts->CanClaim("gift_daily_1_premium"));
    const int32_t gold = Balance(Items::Gold);
    // Claim makes the check itself, so a caller that did not ask CanClaim first is refused as well
    // and no gold is added.
    EXPECT_FALSE(gifts->Claim("gift_daily_1_premium"));
    EXPECT_EQ(Balance(Items::Gold), gold);
}

TEST_F(ManagerGiftTest, AClaimPaysOnceWhateverHappensBetweenTheTaps) {
    // Copied rather than kept as a pointer, because the services are restarted below and the id
    // and amounts are needed after that.
    const GiftData gift = *gifts->GetGift("gift_daily_1_normal");
    CountCurrencyUpdates();
    const int32_t spins = Balance(Items::SpinEquipment), gold = Balance(Items::Gold);
    EXPECT_TRUE(gifts->Claim(gift.id));
    EXPECT_TRUE(userData->SaveRequested());
    // The gift holds two rewards, but they are announced together in a single update.
    EXPECT_EQ(CurrencyUpdates(), 1);
    // The cases run in order on the same state, so each adds to what the earlier ones did. The
    // clock cases in particular depend on this order.
    const struct {
        const char* what;
        std::function<void()> between;
    } cases[] = {{"a second tap", [] {}},
                 {"the game loses and regains focus",
                  [this] {
                      eng->SetFocus(false);
                      eng->SetFocus(true);
                  }},
                 {"a restart", [this] { StartServices(); }},
                 {"the clock put back a day",
                  [this] {
                      MoveClock(-86400);
                      StartServices();
                  }},
                 {"the clock back where it was and on by a day", [this] {
                      // The clock stands one day behind here, so two days forward puts it one day
                      // past the original time, well inside the 31 day cycle.
                      MoveClock(2 * 86400);
                      eng->SetFocus(true);
                  }}};
    for (const auto& c : cases) {
        c.between();
        EXPECT_FALSE(gifts->Claim(gift.id)) << c.what;
        EXPECT_TRUE(gifts->IsClaimed(gift.id)) << c.what;
    }
    // Compared with the balances from before the first claim, so one payment and five refusals
    // must add up to exactly one set of rewards.
    EXPECT_EQ(Balance(Items::SpinEquipment), spins + gift.rewards[0].balance);
    EXPECT_EQ(Balance(Items::Gold), gold + gift.rewards[1].balance);
}

TEST_F(ManagerGiftTest, ANewCycleStartsAfterThirtyOneDaysAndNotAMinuteBefore) {
    ASSERT_TRUE(gifts->Claim("gift_daily_1_normal"));
    // 30 days and 23 hours is one hour short of the 31 day reset, so the restart has to keep both
    // the claim and the stored start.
    MoveClock(30 * 86400 + 23 * 3600);
    StartServices();
    EXPECT_TRUE(gifts->IsClaimed("gift_daily_1_normal"));
    EXPECT_EQ(dateTime->Get(kDaily, {}), rewardstest::At(RewardsTest::kStart));
    // The missing hour brings the total to exactly 31 days, so the boundary itself already belongs
    // to the new cycle.
    MoveClock(3600);
    StartServices();
    EXPECT_FALSE(gifts->IsClaimed("gift_daily_1_normal"));
    EXPECT_EQ(dateTime->Get(kDaily, {}), Now());
    EXPECT_TRUE(gifts->CanClaim("gift_daily_1_normal"));
    // Unlocks are counted from the new start: gift 2 was open in the old cycle and is shut again.
    EXPECT_FALSE(gifts->CanClaim("gift_daily_2_normal"));
}

TEST_F(ManagerGiftTest, CyclesAreRenewedWhenTheGameComesBackToTheFront) {
    ASSERT_TRUE(gifts->Claim("gift_online_1_normal"));
    const uint64_t generation = gifts->generation();
    // 23 hours is the whole online cycle, so a renewal is now due.
    MoveClock(23 * 3600);
    eng->SetFocus(false);
    // Neither the passing of time nor the loss of focus renews anything. The old claim stands
    // until focus returns.
    EXPECT_TRUE(gifts->IsClaimed("gift_online_1_normal"));
    eng->SetFocus(true);
    // A higher generation tells holders of older calendar data that it has changed.
    EXPECT_GT(gifts->generation(), generation);
    EXPECT_TRUE(gifts->CanClaim("gift_online_1_normal"));
}

TEST_F(ManagerGiftTest, AClockMovedBackNeverGivesANegativeWaitAndCountsTheCycleFromNow) {
    ASSERT_TRUE(gifts->Claim("gift_daily_1_normal"));
    // No restart yet, so the stored start lies ten days in the future. Without a limit, gift 2
    // would report 11 days, or 950400 seconds, instead of at most one day.
    MoveClock(-10 * 86400);
    EXPECT_GE(gifts->SecondsUntilUnlocked("gift_daily_2_normal"), 0);
    EXPECT_LE(gifts->SecondsUntilUnlocked("gift_daily_2_normal"), 86400);
    EXPECT_GE(gifts->SecondsUntilNextCycle(kDaily), 0);
    StartServices();
    EXPECT_EQ(dateTime->Get(kDaily, {}), Now());
    // Moving the start to now must not drop the claims, or setting the clock back would pay the
    // same gift again.
    EXPECT_TRUE(gifts->IsClaimed("gift_daily_1_normal"));
    EXPECT_FALSE(gifts->Claim("gift_daily_1_normal"));
}

TEST_F(ManagerGiftTest, ACalendarWhoseRowsWereLostWithinItsCycleIsDrawnAgain) {
    ASSERT_TRUE(gifts->Claim("gift_daily_1_normal"));
    // Only the rows are emptied; the calendar's entry, its stored start and the claims remain. The
    // comma keeps both clears under the one condition.
    for (GiftConfigs& c : userData->data.giftConfigs)
        if (c.giftName == kDaily) c.normalRewards.clear(), c.premiumRewards.clear();
    StartServices();
    EXPECT_EQ(gifts->GetGiftConfigs(kDaily)->normalRewards.size(), 30u);
    // The cycle and its claims go on.
    EXPECT_EQ(dateTime->Get(kDaily, {}), rewardstest::At(RewardsTest::kStart));
    EXPECT_TRUE(gifts->IsClaimed("gift_daily_1_normal"));
}

TEST_F(ManagerGiftTest, OldSpinRewardsReadAsEquipmentSpins) {
    // Puts the older item into the saved rows of both calendars. The restart has to convert it and
    // keep the amount of 1.
    for (GiftConfigs& c : userData->data.giftConfigs)
        for (GiftData& g : c.normalRewards) g.rewards = {{Items::SpinPieceOfEquipment, 1}};
    StartServices();
    for (const GiftData& g : gifts->GetGiftConfigs(kDaily)->normalRewards)
        EXPECT_EQ(g.rewards, (std::vector<ItemBalance>{{Items::SpinEquipment, 1}}));
}

TEST_F(ManagerGiftTest, AnAdvertIsNeverAskedForAGiftThatCannotBePaid) {
    Seconds(1.5f);  // the rewarded advert loads
    engine::GameObject* o = eng->world().CreateObject("Package");
    GiftPackage* package = o->AddComponent<GiftPackage>();
    package->Initialize(*gifts->GetGift("gift_daily_1_premium"));
    // Gift 1's premium row is unlocked but the player has no premium status, so the press must
    // neither show an advert nor use up a skip item.
    const int32_t skips = Balance(Items::SkipAd);
    package->OnButtonClaimByAdsPressed();
    Frames(3);
    EXPECT_TRUE(cards.shown.empty());
    EXPECT_EQ(Balance(Items::SkipAd), skips);
    // A claimable one asks, and pays once even if the advert reports its reward twice.
    package->Initialize(*gifts->GetGift("gift_daily_1_normal"));
    // Empties the skip items, so the press below has to go through an advert card.
    userData->SetBalance(Items::SkipAd, -Balance(Items::SkipAd));
    const int32_t gold = Balance(Items::Gold);
    package->OnButtonClaimByAdsPressed();
    Frames(3);
    ASSERT_EQ(cards.shown.size(), 1u);
    cards.Close(true);
    Frames(3);
    // This call stands for the second report of the reward. The gift was already paid when the
    // card closed, so it is refused.
    EXPECT_TRUE(package->Claim() == false);
    EXPECT_EQ(Balance(Items::Gold), gold + gifts->GetGift("gift_daily_1_normal")->rewards[1].balance);
}

}  // namespace
