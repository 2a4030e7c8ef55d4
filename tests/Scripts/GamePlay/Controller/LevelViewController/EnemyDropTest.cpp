// What a destroyed enemy leaves behind: the spin every hundredth kill, the mission item and the
// star by their pity counters, the weighted table, the boss's gem shower; and the item cache
// that the end of a won level sends to the tank.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "RewardsTestSupport.h"

namespace {

using namespace rewardstest;

// The tests push the private counters of the controller to chosen values through
// LevelRewardsProbe, destroy enemies, and count what lies on the map. Setting a counter to 1000
// makes its rule certain to drop, which takes chance out of the tests about order and limits.
class EnemyDropTest : public RewardsFixture {
protected:
    void SetUp() override {
        // The base fixture has to be set up first, because the map and the player are placed into
        // what it builds.
        RewardsFixture::SetUp();
        BuildMap();
        player = PlacePlayer({0, 0});
    }

    void UseTable(std::vector<DropData> rows) {
        DropItemConfigs table;
        table.data = std::move(rows);
        controller->dropItemConfigs = ConfigRef<DropItemConfigs>::Of(table);
        // Swapping the configuration is not enough: the controller draws from a table prepared
        // here, filtered by the current game mode. Set the mode before calling UseTable.
        controller->InitDropData();
    }

    // One ordinary enemy destroyed at `at`; what it left, after which every pickup is taken.
    // The kill counter is held below a spin unless `keepKillCount`.
    std::map<Items, int> Kill(Vec2 at = {2.5f, 2.5f}, bool keepKillCount = false) {
        // Without this reset a long series of kills would reach the hundredth and drop a spin in
        // place of the item under test.
        if (!keepKillCount) profile->tmpData.countEnemyDestroyed = 0;
        controller->DropItemsForDestroyedTank(GameEntityId::TankEnemy1, at);
        // Counted before the pickups are taken, since taken ones no longer lie on the map.
        std::map<Items, int> left = CountLying();
        TakeAll();
        return left;
    }
    static int Total(const std::map<Items, int>& m) {
        int n = 0;
        for (const auto& [item, count] : m) n += count;
        return n;
    }

    AllyController* player = nullptr;
};

TEST_F(EnemyDropTest, TheHundredthKillDropsOnlyASpin) {
    // With a table that adds up to 100, gold would show up whenever neither the spin nor the star
    // came first.
    UseTable({{100.f, Items::Gold, 1}});
    controller->AddDropRuleStar();
    LevelRewardsProbe::StarCounter(*controller) = 1000;  // a star would certainly drop
    // The first kill below raises the count to 99, and the second reaches 100 and resets it.
    profile->tmpData.countEnemyDestroyed = 98;

    EXPECT_EQ(Kill({}, true), (std::map<Items, int>{{Items::ItemStar, 1}})) << "the 99th";
    EXPECT_EQ(Kill({}, true), (std::map<Items, int>{{Items::SpinEquipment, 1}})) << "the 100th";
    EXPECT_EQ(profile->tmpData.countEnemyDestroyed, 0);
    EXPECT_EQ(LevelRewardsProbe::StarsDropped(*controller), 1) << "the star rule was not even tried";
    // The star from the 99th kill restarted the counter, so it has to be raised again to make the
    // next star certain.
    LevelRewardsProbe::StarCounter(*controller) = 1000;
    EXPECT_EQ(Kill({}, true), (std::map<Items, int>{{Items::ItemStar, 1}})) << "the count starts over";
    EXPECT_EQ(profile->tmpData.countEnemyDestroyed, 1);
}

TEST_F(EnemyDropTest, ATableSummingToSixtyLeavesFortyPercentOfKillsEmptyHanded) {
    // The weights are percentages and are not scaled up to 100: 20 + 40 leaves 40 for nothing.
    UseTable({{20.f, Items::Gold, 2}, {40.f, Items::RedGem, 1}});
    constexpr int kKills = 3000;
    std::map<Items, int> items;
    int nothing = 0;
    for (int i = 0; i < kKills; ++i) {
        const std::map<Items, int> left = Kill();
        if (left.empty()) ++nothing;
        for (const auto& [item, count] : left) items[item] += count;
    }
    // For 3000 kills the standard deviation of this share is about 0.009, so 0.03 allows a little
    // over three of them.
    EXPECT_NEAR(nothing / double(kKills), 0.40, 0.03);
    // Gold falls two at a time, for a fifth of the kills; a red gem for two fifths.
    EXPECT_NEAR(items[Items::Gold] / 2.0 / kKills, 0.20, 0.03);
    EXPECT_NEAR(items[Items::RedGem] / double(kKills), 0.40, 0.03);
    // The two lookups above have already created both entries, so a size of 2 shows that no third
    // item ever dropped.
    EXPECT_EQ(items.size(), 2u);
}

TEST_F(EnemyDropTest, ModesWithoutAHomeNeverDropTheHomeItems) {
    // The home items stand between the others, so the comparison also shows that filtering keeps
    // the order of the remaining rows.
    const std::vector<DropData> table = {{30.f, Items::ItemShieldHome, 1},
                                         {10.f, Items::Gold, 1},
                                         {30.f, Items::ItemHealthHome, 1},
                                         {30.f, Items::BlueGem, 1}};
    struct Case {
        EGameMode mode;
        bool hasHome;
    };
    const Case cases[] = {{EGameMode::DestroyEnemy, false},         {EGameMode::DestroyBoss, false},
                          {EGameMode::HuntEnemySupportUnit, false}, {EGameMode::CollectItems, false},
                          {EGameMode::ProtectHeadQuarter, true},    {EGameMode::CoverAlly, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(ToName(c.mode));
        // The mode comes first because UseTable filters by it.
        controller->Data().GameMode = c.mode;
        UseTable(table);
        // The remaining weights stay 10 and 30. They are not raised to fill the gap, so more kills
        // leave nothing in these modes.
        const std::vector<DropData> expected =
            c.hasHome ? table : std::vector<DropData>{{10.f, Items::Gold, 1}, {30.f, Items::BlueGem, 1}};
        EXPECT_EQ(LevelRewardsProbe::DropTable(*controller), expected);
    }

    // The loop ended on a mode with a home, so the mode and the table are set again before the
    // kills.
    controller->Data().GameMode = EGameMode::DestroyEnemy;
    UseTable(table);
    for (int i = 0; i < 300; ++i) {
        const std::map<Items, int> left = Kill();
        ASSERT_EQ(left.count(Items::ItemShieldHome) + left.count(Items::ItemHealthHome), 0u);
    }
}

TEST_F(EnemyDropTest, TheStarChanceStartsAt31PercentGrowsBy15AndRestartsAt16) {
    controller->AddDropRuleStar();
    profile->SetLevel(20);  // one star per level from here; the limit is reset below
    constexpr int kTrials = 4000;
    // Counter before the kill -> the chance of a star.
    const std::pair<int32_t, double> chances[] = {{30, 0.31}, {45, 0.46}, {60, 0.61}, {15, 0.16}};
    for (auto [counter, chance] : chances) {
        SCOPED_TRACE(counter);
        int stars = 0;
        for (int i = 0; i < kTrials; ++i) {
            // Both values are put back before every kill. Otherwise the counter would drift with
            // each result, and the limit of one star would block every trial after the first star.
            LevelRewardsProbe::StarCounter(*controller) = counter;
            LevelRewardsProbe::StarsDropped(*controller) = 0;
            const std::map<Items, int> left = Kill();
            const int32_t after = LevelRewardsProbe::StarCounter(*controller);
            if (left.count(Items::ItemStar)) {
                ++stars;
                ASSERT_EQ(after, 15) << "a star restarts the counter";
                ASSERT_EQ(LevelRewardsProbe::StarsDropped(*controller), 1);
            } else {
                ASSERT_EQ(after, counter + 15) << "a miss raises it";
            }
        }
        // At 4000 trials the standard deviation is at most 0.008, so the tolerance is about three
        // of them.
        EXPECT_NEAR(stars / double(kTrials), chance, 0.025);
    }
}

TEST_F(EnemyDropTest, StarsStopAtThreeForBeginnersAndAtOneLater) {
    controller->AddDropRuleStar();
    // 9 and 10 completed levels sit on either side of the boundary where the limit falls from
    // three stars to one.
    const std::pair<int32_t, int> limits[] = {{0, 3}, {9, 3}, {10, 1}};
    for (auto [completed, limit] : limits) {
        SCOPED_TRACE(completed);
        // SetLevel adds to the total instead of replacing it, so the difference is passed: from 9
        // completed levels to 10 it is 1. The assertion below confirms the result.
        profile->SetLevel(completed - profile->levelTotal());
        ASSERT_EQ(profile->levelTotal(), completed);
        LevelRewardsProbe::StarsDropped(*controller) = 0;
        int stars = 0;
        // Six kills are more than the highest limit, so the limit and not the number of tries ends
        // the stars.
        for (int i = 0; i < 6; ++i) {
            LevelRewardsProbe::StarCounter(*controller) = 1000;
            // Indexing the returned map gives 0 when no star was left.
            stars += Kill()[Items::ItemStar];
        }
        EXPECT_EQ(stars, limit);
    }
}

TEST_F(EnemyDropTest, TheMissionItemChanceStartsAt16PercentAndGrowsBy5) {
    controller->Data().GameMode = EGameMode::CollectItems;
    controller->Data().Targets = {{GameEntityId::CollectItem, 5}};
    controller->AddDropRuleCollectMission();
    constexpr int kTrials = 4000;
    // The same rule as for the star, counter plus one in percent, but a miss adds 5 instead of 15.
    const std::pair<int32_t, double> chances[] = {{15, 0.16}, {20, 0.21}, {25, 0.26}};
    for (auto [counter, chance] : chances) {
        SCOPED_TRACE(counter);
        int drops = 0;
        for (int i = 0; i < kTrials; ++i) {
            LevelRewardsProbe::CollectMissionCounter(*controller) = counter;
            // A mission item from the previous trial would still be in the cache and hold back the
            // next one, even though it has been taken.
            LevelRewardsProbe::Cache(*controller).clear();
            const std::map<Items, int> left = Kill();
            const int32_t after = LevelRewardsProbe::CollectMissionCounter(*controller);
            if (left.count(Items::CollectItem)) {
                ++drops;
                ASSERT_EQ(after, 15);
            } else {
                ASSERT_EQ(after, counter + 5);
            }
        }
        EXPECT_NEAR(drops / double(kTrials), chance, 0.025);
    }
}

TEST_F(EnemyDropTest, OneMissionItemAtATimeAndNoneOnceTheTargetsAreMet) {
    controller->Data().GameMode = EGameMode::CollectItems;
    controller->Data().Targets = {{GameEntityId::CollectItem, 2}};
    controller->AddDropRuleCollectMission();
    UseTable({{100.f, Items::Gold, 1}});

    LevelRewardsProbe::CollectMissionCounter(*controller) = 1000;
    // Called directly instead of through Kill, which would take the pickup away; here it has to
    // stay on the map.
    controller->DropItemsForDestroyedTank(GameEntityId::TankEnemy1, {1.f, 1.f});
    ASSERT_EQ(CountLying(), (std::map<Items, int>{{Items::CollectItem, 1}}));

    // Still lying: the next kill falls through to the table and the counter is left alone.
    LevelRewardsProbe::CollectMissionCounter(*controller) = 1000;
    controller->DropItemsForDestroyedTank(GameEntityId::TankEnemy1, {1.f, 1.f});
    EXPECT_EQ(CountLying(), (std::map<Items, int>{{Items::CollectItem, 1}, {Items::Gold, 1}}));
    EXPECT_EQ(LevelRewardsProbe::CollectMissionCounter(*controller), 1000);

    // Picked up since the last drop: still one at a time.
    TakeAll();
    // The counter is still at 1000, so only the taken item left in the cache can hold the rule
    // back. This gold drop clears it out, and the next kill gives the mission item.
    EXPECT_EQ(Kill(), (std::map<Items, int>{{Items::Gold, 1}}));
    // The next drop has forgotten it: the mission item can come again.
    EXPECT_EQ(Kill(), (std::map<Items, int>{{Items::CollectItem, 1}}));

    // Targets met: never again.
    controller->Data().Targets = {{GameEntityId::CollectItem, 0}};
    // One kill would prove little, because the item just dropped could still be in the cache. The
    // later passes can only fail to drop it because the targets are met.
    for (int i = 0; i < 3; ++i) {
        LevelRewardsProbe::CollectMissionCounter(*controller) = 1000;
        EXPECT_EQ(Kill(), (std::map<Items, int>{{Items::Gold, 1}}));
    }
}

TEST_F(EnemyDropTest, TheMissionItemRuleIsTriedBeforeTheStar) {
    controller->Data().GameMode = EGameMode::CollectItems;
    controller->Data().Targets = {{GameEntityId::CollectItem, 3}};
    controller->AddDropRuleStar();
    controller->AddDropRuleCollectMission();  // added later, tried first
    LevelRewardsProbe::CollectMissionCounter(*controller) = 1000;
    LevelRewardsProbe::StarCounter(*controller) = 1000;
    EXPECT_EQ(Kill(), (std::map<Items, int>{{Items::CollectItem, 1}}));
    // A rule that drops something ends the search: a star rule that was tried would have changed
    // this counter either way.
    EXPECT_EQ(LevelRewardsProbe::StarCounter(*controller), 1000) << "the star rule was not tried";
}

TEST_F(EnemyDropTest, DropItemPlacesEveryPickupUnderTheRewardContainerAndCachesEachOnce) {
    const Vec2 at{1.25f, -2.5f};
    controller->DropItem(Items::Gold, 3, at);
    ASSERT_EQ(Lying().size(), 3u);
    for (ItemBase* item : Lying()) {
        EXPECT_EQ(item->gameObject()->parent(), controller->rewardContainer.Get());
        EXPECT_EQ(item->gameObject()->position(), at);
    }
    EXPECT_EQ(LevelRewardsProbe::Cache(*controller).size(), 3u);
    EXPECT_FALSE(controller->NoItemLying());

    // Two taken: the pool hands them out again, and the cache holds each instance once.
    Lying()[0]->gameObject()->SetActive(false);
    Lying()[0]->gameObject()->SetActive(false);
    EXPECT_EQ(Lying().size(), 1u);
    controller->DropItem(Items::Gold, 2, at);
    EXPECT_EQ(Lying().size(), 3u);
    // Three children and not five: the two new drops reuse the two instances taken above.
    EXPECT_EQ(controller->rewardContainer->childCount(), 3u) << "pooled instances reused";
    EXPECT_EQ(LevelRewardsProbe::Cache(*controller).size(), 3u);

    TakeAll();
    EXPECT_TRUE(controller->NoItemLying());
}

TEST_F(EnemyDropTest, ABossLeavesAGemAtOnceThenAShowerOfTenToFourteenAndASpin) {
    const Vec2 at{-1.5f, 0.5f};
    std::map<int, int> showerSizes;
    for (int boss = 0; boss < 6; ++boss) {
        SCOPED_TRACE(boss);
        const double start = eng->scheduler().ScaledNow();
        controller->DropItemsForDestroyedTank(GameEntityId::TankEnemy2Big, at);
        EXPECT_EQ(CountLying(), (std::map<Items, int>{{Items::BlueGem, 1}}));
        EXPECT_TRUE(controller->IsBossShowerRunning());
        EXPECT_EQ(profile->tmpData.countEnemyDestroyed, 0) << "bosses do not count towards a spin";

        std::vector<double> gemTimes;
        // The gem dropped at once is already on the map, so the shower is counted from index 1.
        // This relies on Lying listing new pickups at the end.
        size_t seen = 1;
        while (controller->IsBossShowerRunning()) {
            eng->Step(0.01f);
            const std::vector<ItemBase*> now = Lying();
            for (size_t i = seen; i < now.size(); ++i) {
                const Vec2 p = now[i]->gameObject()->position();
                if (now[i]->item == Items::BlueGem) {
                    gemTimes.push_back(eng->scheduler().ScaledNow() - start);
                    EXPECT_LE(std::fabs(p.x - at.x), 1.f);
                    EXPECT_LE(std::fabs(p.y - at.y), 1.f);
                } else {
                    EXPECT_EQ(now[i]->item, Items::SpinEquipment);
                    EXPECT_EQ(p, at);
                    EXPECT_EQ(i + 1, now.size()) << "the spin comes last";
                }
            }
            seen = now.size();
            // The longest shower places its 14th gem at 1.0 + 0.25 * 13 = 4.25 seconds. The limit
            // of 6 stops the loop if the shower never ends.
            ASSERT_LT(eng->scheduler().ScaledNow() - start, 6.0);
        }
        const int n = static_cast<int>(gemTimes.size());
        EXPECT_GE(n, 10);
        EXPECT_LE(n, 14);
        showerSizes[n] += 1;
        // The first gem falls after one second and the rest a quarter second apart, so the fifth
        // is due at 2.0. The tolerance is just over one step of 0.01.
        for (int i = 0; i < n; ++i) EXPECT_NEAR(gemTimes[i], 1.0 + 0.25 * i, 0.011) << i;
        EXPECT_EQ(CountLying()[Items::SpinEquipment], 1);
        // The next boss expects a single gem on the map, so everything from this shower has to go.
        TakeAll();
    }
    EXPECT_GT(showerSizes.size(), 1u) << "the shower's size is drawn";
}

TEST_F(EnemyDropTest, AfterAWinNewDropsFlyStraightToTheTank) {
    controller->DropItem(Items::Gold, 1, {3.5f, 3.5f});
    EXPECT_FALSE(Lying()[0]->FlySequence().IsActive()) << "while playing, a pickup waits";
    TakeAll();

    LevelRewardsProbe::Result(*controller) = LevelResult::Win;
    controller->DropItemsForDestroyedTank(GameEntityId::TankEnemy1Big, {3.5f, 3.5f});
    // Long enough for the longest shower, whose last gem falls after 4.25 seconds.
    RunFor(5.f);
    ASSERT_FALSE(controller->IsBossShowerRunning());
    const std::vector<ItemBase*> lying = Lying();
    // At least the first gem, ten from the shower and the spin.
    ASSERT_GE(lying.size(), 12u);
    // Early pickups have already arrived while late ones may still be on their way, so either
    // state is accepted.
    for (ItemBase* item : lying)
        EXPECT_TRUE(item->FlySequence().IsActive() ||
                    engine::Vec2::Distance(item->gameObject()->position(), player->gameObject()->position()) < 1e-3f)
            << ToName(item->item);
}

TEST_F(EnemyDropTest, CollectAllItemsSendsEveryLyingPickupToTheTankOneAfterAnother) {
    // Five units from the tank: each flight takes half a second.
    const Vec2 tankAt = player->gameObject()->position();
    controller->DropItem(Items::Gold, 1, tankAt + Vec2{5.f, 0.f});
    controller->DropItem(Items::RedGem, 1, tankAt + Vec2{0.f, 5.f});
    controller->DropItem(Items::BlueGem, 1, tankAt + Vec2{-5.f, 0.f});
    std::vector<ItemBase*> items = Lying();
    ASSERT_EQ(items.size(), 3u);
    // The one in the middle is taken, so the test also shows that it uses up no place in the
    // queue: the third then leaves at 0.2 seconds, not at 0.3.
    items[1]->gameObject()->SetActive(false);  // taken already
    const Vec2 first = items[0]->gameObject()->position(), third = items[2]->gameObject()->position();

    controller->CollectAllItems();
    EXPECT_FALSE(items[1]->FlySequence().IsActive()) << "a taken pickup stays in the pool";
    RunFor(0.15f);
    EXPECT_NE(items[0]->gameObject()->position(), first) << "the first leaves after 0.1 s";
    EXPECT_EQ(items[2]->gameObject()->position(), third) << "the next waits 0.1 s more";
    // Now at 0.25 seconds, past the third pickup's start at 0.2.
    RunFor(0.1f);
    EXPECT_NE(items[2]->gameObject()->position(), third);
    // Now at 0.85 seconds; the last flight started at 0.2 and ended at 0.7.
    RunFor(0.6f);
    EXPECT_LT(engine::Vec2::Distance(items[0]->gameObject()->position(), tankAt), 1e-3f);
    EXPECT_LT(engine::Vec2::Distance(items[2]->gameObject()->position(), tankAt), 1e-3f);
}

}  // namespace
