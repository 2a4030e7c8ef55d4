#include "GamePlay/Elements/HeadQuarters/HeadQuarterController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "GamePlay/Elements/Tank/Module/HeadQuarterHealth.h"
#include "Scripts/GamePlay/Elements/SpecialUnitTestSupport.h"

namespace {

class HeadQuarterControllerTest : public specialtest::SpecialFixture {
protected:
    HeadQuarterController* Headquarters(engine::Vec2 position = {2.f, -5.f}) {
        hq = Spawn<HeadQuarterController>("Headquarters", position);
        // The level starts it itself; it joins the allied updater on its own.
        hq->Begin();
        health = hq->gameObject()->GetComponent<HeadQuarterHealth>();
        EXPECT_NE(health, nullptr);
        return hq;
    }

    HeadQuarterController* hq = nullptr;
    HeadQuarterHealth* health = nullptr;
};

// No appearing window: it is ready at once with the science hit points, driven by the allied
// updater (once), and has registered its life check.
TEST_F(HeadQuarterControllerTest, StartsReadyAtOnceWithTheScienceHitPoints) {
    Headquarters();
    EXPECT_TRUE(hq->data.ready);
    EXPECT_EQ(hq->tankId, GameEntityId::Headquarters);
    EXPECT_EQ(hq->data.originHP, 3);
    EXPECT_EQ(hq->data.hp(), 3);
    EXPECT_FALSE(hq->data.moveEnable);
    EXPECT_FALSE(hq->data.fireEnable);
    EXPECT_EQ(hq->data.destroyScore, 0);
    const auto& live = level->updater->Data().Elements;
    EXPECT_EQ(std::count(live.begin(), live.end(), static_cast<IElement*>(hq)), 1);
    EXPECT_EQ(level->gameModes.size(), 1u);
    EXPECT_TRUE(level->missions.empty());
    EXPECT_EQ(health->MaxHealth(), 3) << "its modules started with the hit points already set";
}

// A survived hit shields it for 7 seconds and warns (sound and animation). While shielded a hit
// does nothing but the shield's metal sound: no warning, no new shield.
TEST_F(HeadQuarterControllerTest, AHitWhileShieldedOnlyPlaysTheMetalSound) {
    Headquarters();
    Frame();
    health->TakeDamage(500);
    EXPECT_EQ(hq->data.hpLost, 1);
    ASSERT_NE(Shield(hq), nullptr);
    EXPECT_FLOAT_EQ(Shield(hq)->Duration(), 7.f);
    EXPECT_EQ(Plays(AudioClipId::Warning), 1);
    EXPECT_EQ(Plays(AudioClipId::HitMetal), 1);
    Frame();
    EXPECT_TRUE(hq->animator->IsInState("Warning"));

    RunFor(0.5f);
    const float left = Shield(hq)->Duration();
    health->TakeDamage(500);
    health->TakeDamage(500);
    EXPECT_EQ(hq->data.hpLost, 1);
    EXPECT_FLOAT_EQ(Shield(hq)->Duration(), left) << "no new shield";
    EXPECT_EQ(Plays(AudioClipId::Warning), 1) << "no second warning";
    EXPECT_EQ(Plays(AudioClipId::HitMetal), 3);
}

// The last hit destroys it without a warning; the loss is reported once, with where to
// re-create it, and every later check stays quiet.
TEST_F(HeadQuarterControllerTest, TheLossIsReportedOnce) {
    Headquarters({2.f, -5.f});
    ASSERT_EQ(level->gameModes.size(), 1u);
    const auto& check = level->gameModes.front();
    EXPECT_EQ(check(), LevelResult::NotSet);
    hq->data.hpLost = 2;
    EXPECT_EQ(check(), LevelResult::NotSet);

    health->TakeDamage(1);
    EXPECT_EQ(hq->data.hp(), 0);
    EXPECT_EQ(Plays(AudioClipId::Warning), 0);
    ASSERT_EQ(level->destroyed.size(), 1u);
    EXPECT_FALSE(hq->gameObject()->activeSelf());

    const std::vector<LevelResult> results = {check(), check(), check(), check()};
    EXPECT_EQ(results, (std::vector<LevelResult>{LevelResult::Lose, LevelResult::NotSet, LevelResult::NotSet,
                                                 LevelResult::NotSet}));
    ASSERT_EQ(level->spawnOnRevive.size(), 1u);
    EXPECT_EQ(level->spawnOnRevive[0].first, GameEntityId::Headquarters);
    EXPECT_FLOAT_EQ(level->spawnOnRevive[0].second.x, 2.f);
    EXPECT_FLOAT_EQ(level->spawnOnRevive[0].second.y, -5.f);
}

// Its blast shakes the camera hard, then again after a pause, besides the ordinary shake.
TEST_F(HeadQuarterControllerTest, DestroyShakesTheCameraTwiceBeforeTheBaseShake) {
    Headquarters();
    hq->Destroy();
    using Call = specialtest::RecordingCamera::Call;
    EXPECT_EQ(shakes.shakes,
              (std::vector<Call>{{0.f, 1.5f, 0.15f, 0.f}, {1.55f, 0.5f, 0.45f, 0.2f}, {0.f, 0.25f, 0.3f, 0.25f}}));
    EXPECT_EQ(level->destroyed, std::vector<TankController*>{hq});
}

// The bus: repair restores full health, the shield pickup shields for the science time, the
// won level counts the protected home, and a hit anywhere on the player's side is its hit.
TEST_F(HeadQuarterControllerTest, ReactsToTheHomeEvents) {
    Headquarters();
    hq->data.hpLost = 2;
    bus.DispatcherListener(EventId::HomeRegenHealth);
    EXPECT_EQ(hq->data.hpLost, 0);

    bus.DispatcherListener(EventId::HomeActiveArmor);
    ASSERT_NE(Shield(hq), nullptr);
    EXPECT_FLOAT_EQ(Shield(hq)->Duration(), kHomeArmor);

    bus.DispatcherListener(EventId::LevelComplete);
    EXPECT_EQ(quests.tracked, std::vector<QuestEnum>{QuestEnum::ProtectHome});

    bus.DispatcherListener(EventId::HomeTakeDamage);
    EXPECT_FLOAT_EQ(Shield(hq)->Duration(), HeadQuarterController::kHitShieldDuration);
    EXPECT_EQ(Plays(AudioClipId::Warning), 1);
}

// Once the level's updater ends it, it hears nothing more.
TEST_F(HeadQuarterControllerTest, EndDropsItsBusSubscriptions) {
    Headquarters();
    for (EventId id :
         {EventId::HomeRegenHealth, EventId::HomeActiveArmor, EventId::HomeTakeDamage, EventId::LevelComplete})
        EXPECT_EQ(bus.ListenerCount(id), 1u) << ToName(id);
    level->updater->End(hq);
    Frame();
    for (EventId id :
         {EventId::HomeRegenHealth, EventId::HomeActiveArmor, EventId::HomeTakeDamage, EventId::LevelComplete})
        EXPECT_EQ(bus.ListenerCount(id), 0u) << ToName(id);
    bus.DispatcherListener(EventId::LevelComplete);
    EXPECT_TRUE(quests.tracked.empty());
}

}  // namespace
