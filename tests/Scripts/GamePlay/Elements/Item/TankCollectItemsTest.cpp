// A tank taking pickups: every item's effect, the limits of the star and the extra life, and
// that a pickup is only taken (and counted) by a tank that accepts it.
#include <gtest/gtest.h>

#include <functional>

#include "ItemTestSupport.h"
#include "GamePlay/Elements/Tank/Module/TankArmor.h"
#include "GamePlay/Elements/Tank/Module/TankColliderBase.h"

namespace itemtest {
namespace {

using TankCollectItemsTest = PickupFixture;

// ---------------------------------------------------------------- effects on the level

struct LevelEffectCase {
    // Serves twice: it picks the item to drop, and ToName turns it into the last part of the
    // test's name.
    Items item;
    // Gets both the level's record and the bus counts, because an item may act through one, the
    // other or both, and each case can also check that the other channel stayed quiet.
    std::function<void(const RecordingLevel&, const std::map<EventId, int>&)> check;
};

class LevelEffectTest : public PickupFixture, public ::testing::WithParamInterface<LevelEffectCase> {};

// Runs the whole path for one item: a ready tank touches the pickup, the pickup goes inactive, and
// the case's check then reads what arrived at the level and on the bus.
TEST_P(LevelEffectTest, ReachesTheLevelOrTheBus) {
    // All three events are listened to in every case, whichever one is expected, so that an event
    // raised by the wrong item shows up in the counts too.
    for (EventId id : {EventId::UpdateUI, EventId::HomeActiveArmor, EventId::HomeRegenHealth}) Listen(id);
    TankController* tank = ReadyTank();
    ASSERT_NE(tank, nullptr);
    // The 7 is the amount that kOneCurrency later expects in the level's record, so a lost or
    // defaulted amount fails the case.
    ItemBase* pickup = Pickup(GetParam().item, {0.f, 0.f}, {7, 0});
    Frames(3);
    EXPECT_FALSE(pickup->gameObject()->activeSelf()) << "taken";
    GetParam().check(*recording, heard);
}

using Cur = RecordingLevel::Currency;
const auto kOneCurrency = [](Items item) {
    // The item is captured by value: the returned check runs long after this call has ended, when
    // a reference to the parameter would dangle.
    return [item](const RecordingLevel& l, const std::map<EventId, int>&) {
        EXPECT_EQ(l.currencies, (std::vector<Cur>{{item, 7}}));
        // The line above proves the right currency with the right amount; a total of one operation
        // proves that nothing else on the level was touched.
        EXPECT_EQ(l.Operations(), 1);
    };
};
const auto kOneEvent = [](EventId id) {
    return [id](const RecordingLevel& l, const std::map<EventId, int>& heard) {
        // Counts before reading, since at() throws for an event that was never raised; a missing
        // event is then reported as 0 instead of 1.
        EXPECT_EQ(heard.count(id) ? heard.at(id) : 0, 1);
        EXPECT_EQ(heard.size(), 1u);
        // The two home items act through the bus alone, so the level must record no operation.
        EXPECT_EQ(l.Operations(), 0);
    };
};

INSTANTIATE_TEST_SUITE_P(
    Items, LevelEffectTest,
    ::testing::Values(LevelEffectCase{Items::Gold, kOneCurrency(Items::Gold)},
                      LevelEffectCase{Items::RedGem, kOneCurrency(Items::RedGem)},
                      LevelEffectCase{Items::BlueGem, kOneCurrency(Items::BlueGem)},
                      LevelEffectCase{Items::Ad, kOneCurrency(Items::Ad)},
                      LevelEffectCase{Items::SpinEquipment, kOneCurrency(Items::SpinEquipment)},
                      LevelEffectCase{Items::SpinPieceOfEquipment, kOneCurrency(Items::SpinPieceOfEquipment)},
                      LevelEffectCase{Items::CollectItem,
                                      [](const RecordingLevel& l, const std::map<EventId, int>& heard) {
                                          // This item does two things at once: it is recorded as a
                                          // mission on the level, and the UI is told to refresh
                                          // over the bus.
                                          EXPECT_EQ(l.missions, std::vector<Items>{Items::CollectItem});
                                          EXPECT_EQ(l.Operations(), 1);
                                          EXPECT_EQ(heard.at(EventId::UpdateUI), 1);
                                      }},
                      LevelEffectCase{Items::ItemShieldHome, kOneEvent(EventId::HomeActiveArmor)},
                      LevelEffectCase{Items::ItemHealthHome, kOneEvent(EventId::HomeRegenHealth)},
                      LevelEffectCase{Items::ItemIce,
                                      [](const RecordingLevel& l, const std::map<EventId, int>&) {
                                          EXPECT_EQ(l.freezes, 1);
                                          EXPECT_EQ(l.Operations(), 1);
                                      }},
                      LevelEffectCase{Items::ItemAttackEnemies,
                                      [](const RecordingLevel& l, const std::map<EventId, int>&) {
                                          EXPECT_EQ(l.attacks, 1);
                                          EXPECT_EQ(l.Operations(), 1);
                                      }}),
    [](const ::testing::TestParamInfo<LevelEffectCase>& info) { return ToName(info.param.item); });

// ---------------------------------------------------------------- effects on the tank

TEST_F(TankCollectItemsTest, ShieldLastsTheScienceValue) {
    TankController* tank = ReadyTank();
    // Let the shield the tank appeared with run out first.
    RunFor(5.5f);
    // A precondition, not the result: if the first shield were still up, the pickup would renew
    // it, which is the next test's case, and no new shield would be made.
    ASSERT_EQ(tank->gameObject()->GetComponent<TankArmor>(), nullptr);

    Pickup(Items::ItemShieldTank, {0.f, 0.f});
    Frames(3);
    auto* armor = tank->gameObject()->GetComponent<TankArmor>();
    ASSERT_NE(armor, nullptr);
    // The tolerance of 0.1 is wider than three frames of 1/60 second (0.05), so it does not matter
    // in which of them the pickup was taken.
    EXPECT_NEAR(armor->Duration(), 8.f, 0.1f);
}

TEST_F(TankCollectItemsTest, ShieldPickupRenewsTheShieldThatIsUp) {
    TankController* tank = ReadyTank();
    auto* appearing = tank->gameObject()->GetComponent<TankArmor>();
    ASSERT_NE(appearing, nullptr);
    // The shield that is up must be clearly below 8 beforehand; otherwise the 8 read at the end
    // would not prove that the pickup changed anything.
    ASSERT_LT(appearing->Duration(), 5.1f);
    Pickup(Items::ItemShieldTank, {0.f, 0.f});
    Frames(3);
    // Renewing must not stack: there is still one component, and the pointer fetched before the
    // pickup is the one that now reads 8.
    EXPECT_EQ(tank->gameObject()->GetComponents<TankArmor>().size(), 1u);
    EXPECT_NEAR(appearing->Duration(), 8.f, 0.1f);
}

TEST_F(TankCollectItemsTest, RepairRestoresFullHealthWithItsEffect) {
    TankController* tank = ReadyTank();
    tank->data.hpLost = 120;
    Pickup(Items::ItemHealthTank, {0.f, 0.f});
    Frames(3);
    EXPECT_EQ(tank->data.hpLost, 0);
    EXPECT_NE(tank->gameObject()->Find("RegenEffect"), nullptr);
}

struct StarCase {
    int32_t level;
    int32_t expectedLevel;
};

TEST_F(TankCollectItemsTest, StarRaisesTheBulletLevelUpToThreeAndAlwaysAddsAShot) {
    // Level 3 is the cap, yet {3, 3} still expects the extra shot, the speed and the effect. {0,
    // 1} shows that a star also works from the lowest level.
    const StarCase cases[] = {{1, 2}, {2, 3}, {3, 3}, {0, 1}};
    TankController* tank = ReadyTank();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        // One tank goes through all the cases, so the three values are set afresh; without that
        // the shot count would grow 3, 4, 5 over the rounds instead of going from 2 to 3 each
        // time.
        tank->data.bulletLevel = c.level;
        tank->data.bulletMaxCount = 2;
        tank->data.bulletSpeed = 7.f;
        // Profile updates and effect children pile up on the shared level and tank, so each round
        // notes where they stand and expects exactly one more.
        const int updates = recording->bulletUpdates;
        const size_t effects = tank->gameObject()->childCount();
        Pickup(Items::ItemStar, tank->gameObject()->position());
        Frames(3);
        EXPECT_EQ(tank->data.bulletLevel, c.expectedLevel);
        EXPECT_EQ(tank->data.bulletMaxCount, 3);
        EXPECT_FLOAT_EQ(tank->data.bulletSpeed, 10.f);
        EXPECT_EQ(tank->gameObject()->childCount(), effects + 1) << "the star effect";
        EXPECT_EQ(recording->bulletUpdates, updates + 1) << "carried into the profile";
    }
}

TEST_F(TankCollectItemsTest, ExtraLifeOnlyUpToFiveLives) {
    struct Case {
        int32_t lives;
        int32_t expected;
        int uiRaised;
    };
    // {4, 5, 1} is the last life that counts. At five nothing is added and the UI is not told, and
    // {6, 6, 0} shows that a number already above the limit is not cut back to five.
    const Case cases[] = {{3, 4, 1}, {4, 5, 1}, {5, 5, 0}, {6, 6, 0}};
    Listen(EventId::UpdateUI);
    TankController* tank = ReadyTank();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lives);
        recording->data.Life = c.lives;
        // Drops the counts of the round before, so that uiRaised describes this pickup alone.
        heard.clear();
        ItemBase* pickup = Pickup(Items::ItemLife, tank->gameObject()->position());
        Frames(3);
        EXPECT_FALSE(pickup->gameObject()->activeSelf()) << "taken even when it does nothing";
        EXPECT_EQ(recording->data.Life, c.expected);
        EXPECT_EQ(BusCount(EventId::UpdateUI), c.uiRaised);
    }
}

TEST_F(TankCollectItemsTest, AnItemThatCannotBeAPickupRaisesAndStays) {
    TankController* tank = ReadyTank();
    auto* collect = tank->gameObject()->GetComponent<TankCollectItems>();
    // Far from the tank, so only the direct call reaches it.
    for (Items item : {Items::Tank2, Items::Spin, Items::ItemEndIndexForRandom, Items::PieceTankCommon}) {
        ItemBase* pickup = Pickup(item, {20.f, 20.f});
        try {
            // Calls the listener by hand, so the exception arrives here and can be caught, instead
            // of being thrown in the middle of a frame.
            collect->TriggerEnter2DListener(pickup->gameObject()->GetComponent<engine::Collider2D>());
            // Reached only when nothing was thrown. It records the failure without leaving the
            // loop, so the remaining items are still tried.
            ADD_FAILURE() << ToName(item) << " was applied";
        } catch (const engine::ArgumentOutOfRangeError& e) {
            EXPECT_EQ(e.ParamName(), "item");
        }
        // The refusal must come before the pickup is switched off: an item that raises stays in
        // the world.
        EXPECT_TRUE(pickup->gameObject()->activeSelf()) << ToName(item);
    }
    EXPECT_EQ(recording->Operations(), 0);
}

TEST_F(TankCollectItemsTest, ACollidingObjectThatIsNoPickupIsLeftToOtherListeners) {
    TankController* tank = ReadyTank();
    auto* collect = tank->gameObject()->GetComponent<TankCollectItems>();
    engine::GameObject* block = Block({20.f, 20.f}, {1.f, 1.f});
    // Returning false means "not mine". It has to hold both for a collider whose object carries no
    // pickup and for no collider at all.
    EXPECT_FALSE(collect->TriggerEnter2DListener(block->GetComponent<engine::Collider2D>()));
    EXPECT_FALSE(collect->TriggerEnter2DListener(nullptr));
}

// ---------------------------------------------------------------- flying in at the end

TEST_F(TankCollectItemsTest, PickupsSentFlyingIntoADrivingTankAreTaken) {
    TankController* tank = ReadyTank();
    ItemBase* near = Pickup(Items::Gold, {3.f, 0.f}, {2, 0});
    ItemBase* far = Pickup(Items::BlueGem, {-4.f, 2.f}, {1, 0});
    near->MoveToCharacter(tank->gameObject(), 0.f);
    // Starts about 4.5 units away (the root of 16 + 4) against 3 for the gold, and gets 0.3 where
    // the gold gets 0. The record below therefore expects the gold first.
    far->MoveToCharacter(tank->gameObject(), 0.3f);
    // The tank drives down at 2 units per second while they fly.
    for (int i = 0; i < 60; ++i) {
        // Sixty steps of 2/60 move the tank 2 units down in one second, so a flight aimed at the
        // place where the tank stood at the start would miss it.
        tank->gameObject()->SetPosition(tank->gameObject()->position() + engine::Vec2{0.f, -2.f / 60.f});
        Frame();
    }
    EXPECT_FALSE(near->gameObject()->activeSelf());
    EXPECT_FALSE(far->gameObject()->activeSelf());
    EXPECT_EQ(recording->currencies, (std::vector<Cur>{{Items::Gold, 2}, {Items::BlueGem, 1}}));
    // Quests count pickups, not amounts: the gold worth 2 is tracked once.
    EXPECT_EQ(quests.tracked, (std::vector<QuestEnum>{QuestEnum::CollectGold, QuestEnum::CollectBlueGem}));
}

// ---------------------------------------------------------------- only an accepting tank takes

TEST_F(TankCollectItemsTest, AnAppearingTankLeavesThePickupAndTakesItOnceReady) {
    // Spawned and started by hand, because ReadyTank would skip the appearing phase that this test
    // is about.
    TankController* tank = Spawn("PickupTank", {0.f, 0.f});
    Start(tank);
    RunFor(0.5f);
    // A paid booster lands on the tank while it is still appearing.
    ItemBase* booster = Pickup(Items::Gold, {0.2f, 0.f}, {9, 0});
    RunFor(1.5f);
    // Two seconds have passed (0.5 + 1.5) and the tank must still be appearing, or the checks
    // below would say nothing about a tank that is not ready.
    ASSERT_FALSE(tank->data.ready);
    EXPECT_TRUE(booster->gameObject()->activeSelf()) << "not lost";
    EXPECT_TRUE(recording->currencies.empty());
    EXPECT_TRUE(quests.tracked.empty()) << "not counted";

    // Brings the total to 2.6 seconds. Neither tank nor booster has moved, so the pickup must be
    // taken although the overlap began long before the tank became ready.
    RunFor(0.6f);
    ASSERT_TRUE(tank->data.ready);
    EXPECT_FALSE(booster->gameObject()->activeSelf());
    EXPECT_EQ(recording->currencies, (std::vector<Cur>{{Items::Gold, 9}}));
    EXPECT_EQ(quests.tracked, std::vector<QuestEnum>{QuestEnum::CollectGold});

    // Still taken once.
    Frames(10);
    // The tank still stands on the spot, so ten more frames would show a pickup being applied
    // again.
    EXPECT_EQ(recording->currencies.size(), 1u);
    EXPECT_EQ(quests.tracked.size(), 1u);
}

TEST_F(TankCollectItemsTest, AReadyTankTakesOnlyWhatItOverlaps) {
    TankController* tank = Spawn("PickupTank", {0.f, 0.f});
    // Both pickups lie there before the tank is ready. The one 0.3 away overlaps it, the one 1.5
    // away does not, so becoming ready must not sweep up whatever is near.
    ItemBase* under = Pickup(Items::Gold, {0.3f, 0.f}, {1, 0});
    ItemBase* beside = Pickup(Items::Gold, {1.5f, 0.f}, {1, 0});
    StartReady(tank);
    Frames(2);
    EXPECT_FALSE(under->gameObject()->activeSelf());
    EXPECT_TRUE(beside->gameObject()->activeSelf());
    EXPECT_EQ(recording->currencies.size(), 1u);
}

TEST_F(TankCollectItemsTest, ATankWithoutAPickupModuleLeavesThePickup) {
    TankController* tank = ReadyTank({0.f, 0.f}, "PlainTank");
    ASSERT_NE(tank, nullptr);
    ItemBase* pickup = Pickup(Items::Gold, {0.f, 0.f}, {4, 0});
    Frames(5);
    EXPECT_TRUE(pickup->gameObject()->activeSelf());
    EXPECT_TRUE(quests.tracked.empty());
    // Neither the level nor the quests may hear of it: counting depends on a tank accepting the
    // pickup, not on the contact.
    EXPECT_EQ(recording->Operations(), 0);
}

TEST_F(TankCollectItemsTest, OnePickupUnderTwoTanksIsTakenOnce) {
    TankController* first = ReadyTank({0.f, 0.f});
    TankController* second = ReadyTank({0.95f, 0.f});
    ASSERT_TRUE(first && second);
    // Halfway between the tanks at 0 and 0.95, so both touch it in the same frames and the first
    // to accept must shut the other out.
    ItemBase* pickup = Pickup(Items::Gold, {0.475f, 0.f}, {6, 0});
    Frames(3);
    EXPECT_FALSE(pickup->gameObject()->activeSelf());
    EXPECT_EQ(recording->currencies, (std::vector<Cur>{{Items::Gold, 6}}));
    EXPECT_EQ(quests.tracked.size(), 1u);
}

TEST_F(TankCollectItemsTest, EnablingTheModuleAgainListensOnce) {
    TankController* tank = ReadyTank();
    auto* collect = tank->gameObject()->GetComponent<TankCollectItems>();
    auto* collider = tank->gameObject()->GetComponent<TankColliderBase>();
    const size_t listeners = collider->ListenerCount();
    // Repeats the set-up that the ready tank has already been through. The listener count must not
    // grow, or one contact would be handed to the module twice.
    collect->SetTankController(tank);
    EXPECT_EQ(collider->ListenerCount(), listeners);
    Pickup(Items::Gold, {0.f, 0.f}, {3, 0});
    Frames(3);
    EXPECT_EQ(recording->currencies.size(), 1u);
}

}  // namespace
}  // namespace itemtest
