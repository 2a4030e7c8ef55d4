// The level's rewards and what pickups ask of the level: currency collected, destroyed tanks
// counted against the targets, the claims at the end (and the bonus claim), the ice, the bomb
// and the star's bullet record.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "GamePlay/Elements/Tank/Enemy/EnemyController.h"
#include "RewardsTestSupport.h"

namespace {

using namespace rewardstest;

class LevelRewardsTest : public RewardsFixture {
protected:
    void SetUp() override {
        RewardsFixture::SetUp();
        EnemyRewardConfigs rewards;
        rewards.configs = {{GameEntityId::TankEnemy1, {Items::Gold, 10}},
                           {GameEntityId::TankEnemy2, {Items::RedGem, 2}},
                           {GameEntityId::TankEnemy1Big, {Items::BlueGem, 5}}};
        controller->enemyRewardConfigs = ConfigRef<EnemyRewardConfigs>::Of(rewards);
    }

    // An enemy in the controller's list, started; ready after its appearing time when asked.
    EnemyController* Enemy(Vec2 at, bool ready) {
        auto* enemy = Spawn<EnemyController>("TankEnemy1", at);
        enemy->gameObject()->AddComponent<tanktest::FakeAi>();
        LevelRewardsProbe::Enemies(*controller).emplace_back(enemy);
        if (ready)
            StartReady(enemy);
        else
            Start(enemy);
        return enemy;
    }
};

TEST_F(LevelRewardsTest, AWinWith120GoldAndFiveEnemiesCredits200AndTheBonusAThreefold600) {
    const int32_t goldBefore = profile->GetBalance(Items::Gold);
    controller->AddCurrency(Items::Gold, 100);
    controller->AddCurrency(Items::Gold, 20);
    for (int i = 0; i < 5; ++i) controller->AddDestroyedTank(GameEntityId::TankEnemy1);
    EXPECT_EQ(controller->Data().CollectedItems.at(Items::Gold), 120);
    EXPECT_EQ(controller->Data().DestroyedTanks.at(Items::Enemy1), 5);

    // The level's end adds the win reward and claims once.
    controller->AddCurrency(Items::Gold, 30);
    controller->ClaimReward(1);
    controller->ClaimRewardForDestroyedTank(1);
    EXPECT_EQ(profile->GetBalance(Items::Gold), goldBefore + 200);
    EXPECT_EQ(controller->Data().EarnedItems, (std::map<Items, int32_t>{{Items::Gold, 200}}));

    // The bonus advert: three times everything again, and the popup shows only that.
    controller->ClaimX2Reward(3);
    EXPECT_EQ(profile->GetBalance(Items::Gold), goldBefore + 200 + 600);
    EXPECT_EQ(controller->Data().EarnedItems, (std::map<Items, int32_t>{{Items::Gold, 600}}));
}

TEST_F(LevelRewardsTest, AnItemLandingAfterTheLevelPaidIsPaidAsItLandsAndCountedByTheBonus) {
    const int32_t goldBefore = profile->GetBalance(Items::Gold);
    controller->AddCurrency(Items::Gold, 100);
    for (int i = 0; i < 2; ++i) controller->AddDestroyedTank(GameEntityId::TankEnemy1);
    LevelRewardsProbe::PayLevelRewards(*controller, 30);
    EXPECT_EQ(profile->GetBalance(Items::Gold), goldBefore + 150);
    // A coin still on its way to the tank when the win was forced.
    controller->AddCurrency(Items::Gold, 7);
    EXPECT_EQ(profile->GetBalance(Items::Gold), goldBefore + 157);
    // A second end (a race of win and loss) pays nothing more.
    LevelRewardsProbe::PayLevelRewards(*controller, 30);
    EXPECT_EQ(profile->GetBalance(Items::Gold), goldBefore + 157);
    // The bonus pays three times everything the plain claim paid, the late coin included.
    controller->ClaimX2Reward(3);
    EXPECT_EQ(profile->GetBalance(Items::Gold), goldBefore + 4 * 157);
}

TEST_F(LevelRewardsTest, TheGoldAndGemSciencesRaiseTheLevelsGoldAndGemsByTheirShownPercentOnce) {
    ScienceConfigs table = tanktest::TestScience();
    table.data.push_back({EScienceID::Gold, 0.05f, 0.01f, Items::BlueGem, 20, 10});
    table.data.push_back({EScienceID::Gem, 0.10f, 0.01f, Items::BlueGem, 30, 15});
    science->config = ConfigRef<ScienceConfigs>::Of(table);
    const int32_t gold = profile->GetBalance(Items::Gold), blue = profile->GetBalance(Items::BlueGem),
                  star = profile->GetBalance(Items::ItemStar);
    controller->AddCurrency(Items::Gold, 120);
    controller->AddCurrency(Items::BlueGem, 50);
    controller->AddCurrency(Items::ItemStar, 1);
    for (int i = 0; i < 5; ++i) controller->AddDestroyedTank(GameEntityId::TankEnemy1);

    // 120 + 50 gold: 5 % more, rounded down; 50 gems: 10 % more; other items as they are.
    controller->ClaimReward(1);
    controller->ClaimRewardForDestroyedTank(1);
    EXPECT_EQ(profile->GetBalance(Items::Gold), gold + 126 + 52);
    EXPECT_EQ(profile->GetBalance(Items::BlueGem), blue + 55);
    EXPECT_EQ(profile->GetBalance(Items::ItemStar), star + 1);
    EXPECT_EQ(controller->Data().EarnedItems.at(Items::Gold), 126 + 52);

    // The bonus claim pays three times the level's plain rewards, raised once (not the raised
    // amount raised again).
    controller->ClaimX2Reward(3);
    EXPECT_EQ(controller->Data().EarnedItems.at(Items::Gold), 378 + 157);
    EXPECT_EQ(controller->Data().EarnedItems.at(Items::BlueGem), 165);

    // A level of the Gold science later: 6 %.
    science->GetScienceData(EScienceID::Gold).level = 2;
    EXPECT_EQ(science->RewardWithScienceBonus(Items::Gold, 100), 106);
    EXPECT_EQ(science->RewardWithScienceBonus(Items::RedGem, 100), 110);
    EXPECT_EQ(science->RewardWithScienceBonus(Items::Gold, 0), 0);
}

TEST_F(LevelRewardsTest, EachCollectedItemAndEachDestroyedTypeIsCreditedUnderItsOwnItem) {
    const int32_t red = profile->GetBalance(Items::RedGem), blue = profile->GetBalance(Items::BlueGem),
                  spins = profile->GetBalance(Items::SpinEquipment);
    controller->AddCurrency(Items::SpinEquipment, 1);
    controller->AddCurrency(Items::BlueGem, 12);
    controller->AddDestroyedTank(GameEntityId::TankEnemy2);
    controller->AddDestroyedTank(GameEntityId::TankEnemy2);
    controller->AddDestroyedTank(GameEntityId::TankEnemy1Big);
    controller->ClaimReward(2);
    controller->ClaimRewardForDestroyedTank(2);
    EXPECT_EQ(profile->GetBalance(Items::SpinEquipment), spins + 2);
    EXPECT_EQ(profile->GetBalance(Items::RedGem), red + 2 * 2 * 2);
    EXPECT_EQ(profile->GetBalance(Items::BlueGem), blue + 24 + 10);
    EXPECT_EQ(controller->Data().EarnedItems,
              (std::map<Items, int32_t>{{Items::RedGem, 8}, {Items::BlueGem, 34}, {Items::SpinEquipment, 2}}));
}

TEST_F(LevelRewardsTest, AnEnemyTypeWithoutARewardRowIsAnAuthoringFault) {
    EXPECT_EQ(controller->GetTankDestroyReward(GameEntityId::TankEnemy2), (ItemBalance{Items::RedGem, 2}));
    EXPECT_THROW(controller->GetTankDestroyReward(GameEntityId::TankEnemy5), engine::KeyNotFoundError);
    controller->AddDestroyedTank(GameEntityId::TankEnemy5);
    EXPECT_THROW(controller->ClaimRewardForDestroyedTank(1), engine::KeyNotFoundError);
}

TEST_F(LevelRewardsTest, ADestroyedTankLowersTheFirstOpenTargetOfItsTypeAndNeverBelowZero) {
    using E = GameEntityId;
    controller->Data().Targets = {{E::TankEnemy1, 1}, {E::TankEnemy2, 1}, {E::TankEnemy1, 2}};
    struct Step {
        E killed;
        std::vector<int32_t> balances;
    };
    const Step steps[] = {
        {E::TankEnemy1, {0, 1, 2}}, {E::TankEnemy1, {0, 1, 1}},  // the first is met: the second of the type counts
        {E::TankEnemy3, {0, 1, 1}},                              // no target of that type
        {E::TankEnemy1, {0, 1, 0}}, {E::TankEnemy1, {0, 1, 0}},  // all met: nothing goes below zero
        {E::TankEnemy2, {0, 0, 0}}, {E::TankEnemy2, {0, 0, 0}}};
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        controller->AddDestroyedTank(steps[i].killed);
        std::vector<int32_t> balances;
        for (const EntityBalance& t : controller->Data().Targets) balances.push_back(t.balance);
        EXPECT_EQ(balances, steps[i].balances);
    }
    EXPECT_EQ(controller->Data().DestroyedTanks,
              (std::map<Items, int32_t>{{Items::Enemy1, 4}, {Items::Enemy2, 2}, {Items::Enemy3, 1}}));
}

TEST_F(LevelRewardsTest, TheIceFreezesEnemiesForTheScienceValueReplacingARunningFreeze) {
    ScienceConfigs table = tanktest::TestScience();
    table.data.push_back({EScienceID::Ice, 6.f, 0.f, Items::Gold, 100, 0});
    science->config = ConfigRef<ScienceConfigs>::Of(table);
    controller->FreezeAllEnemy();
    EXPECT_FLOAT_EQ(controller->Data().EnemyFreeze, 6.f);
    controller->Data().EnemyFreeze = 2.5f;
    controller->FreezeAllEnemy();
    EXPECT_FLOAT_EQ(controller->Data().EnemyFreeze, 6.f) << "replaced, not added";
}

TEST_F(LevelRewardsTest, TheBombDestroysEveryReadyEnemyAndSparesOnesStillAppearing) {
    EnemyController* ready1 = Enemy({2.5f, 2.5f}, true);
    EnemyController* ready2 = Enemy({-2.5f, 2.5f}, true);
    EnemyController* appearing = Enemy({2.5f, -2.5f}, false);
    ASSERT_TRUE(ready1->data.ready && ready2->data.ready);
    ASSERT_FALSE(appearing->data.ready);

    controller->AttackAllEnemy();
    EXPECT_EQ(level->destroyed, (std::vector<TankController*>{ready1, ready2}));
    EXPECT_EQ(appearing->data.hpLost, 0);
    EXPECT_TRUE(appearing->gameObject()->activeSelf());
}

TEST_F(LevelRewardsTest, TheBombWithNoReadyEnemyDoesNothing) {
    EnemyController* appearing = Enemy({2.5f, -2.5f}, false);
    controller->AttackAllEnemy();
    EXPECT_TRUE(level->destroyed.empty());
    EXPECT_EQ(appearing->data.hpLost, 0);
}

TEST_F(LevelRewardsTest, TheStarStoresThePlayersBulletPowerInTheProfile) {
    BuildMap();
    AllyController* player = PlacePlayer({0, 0});
    player->data.bulletLevel = 3;
    player->data.bulletMaxCount = 2;
    controller->UpdateBulletData();
    EXPECT_EQ(profile->data.bulletData.bulletLevel, 3);
    EXPECT_EQ(profile->data.bulletData.bulletMaxCount, 2);
}

}  // namespace
