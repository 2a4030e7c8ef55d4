#include "GamePlay/Elements/Ambulance/AmbulanceController.h"

#include <gtest/gtest.h>

#include <vector>

#include "Scripts/GamePlay/Elements/SpecialUnitTestSupport.h"
#include "engine/Physics/Rigidbody2D.h"

namespace {

class AmbulanceControllerTest : public specialtest::SpecialFixture {
protected:
    AmbulanceController* Ambulance(engine::Vec2 position = {0.f, -6.f}) {
        ambulance = Spawn<AmbulanceController>("Ambulance", position);
        // The level starts it itself; it joins the allied updater on its own.
        ambulance->Begin();
        body = ambulance->gameObject()->GetComponent<engine::Rigidbody2D>();
        EXPECT_NE(body, nullptr);
        return ambulance;
    }
    bool Driving() const { return body->linearVelocity().y > 0.f; }

    AmbulanceController* ambulance = nullptr;
    engine::Rigidbody2D* body = nullptr;
};

TEST_F(AmbulanceControllerTest, StartsReadyAndDrivesUpThreeSecondsLater) {
    Ambulance();
    EXPECT_TRUE(ambulance->data.ready);
    EXPECT_EQ(ambulance->tankId, GameEntityId::Ambulance);
    EXPECT_EQ(ambulance->data.originHP, 3);
    EXPECT_FALSE(ambulance->data.moveEnable);
    EXPECT_EQ(level->gameModes.size(), 1u);
    EXPECT_EQ(level->missions.size(), 1u);

    RunFor(2.9f);
    EXPECT_FALSE(Driving());
    RunFor(0.15f);
    ASSERT_TRUE(Driving());
    EXPECT_FLOAT_EQ(body->linearVelocity().x, 0.f);
    EXPECT_FLOAT_EQ(body->linearVelocity().y, ambulance->speed);
    const float y = ambulance->gameObject()->position().y;
    RunFor(1.f);
    EXPECT_NEAR(ambulance->gameObject()->position().y - y, ambulance->speed, 0.1f) << "a second of driving";
}

// Every hit on the player's side stops it for 4.5 seconds; a second hit during the pause
// starts the pause again.
TEST_F(AmbulanceControllerTest, PausesFourAndAHalfSecondsAfterAHit) {
    Ambulance();
    RunFor(3.1f);
    ASSERT_TRUE(Driving());

    bus.DispatcherListener(EventId::HomeTakeDamage);
    EXPECT_FALSE(Driving());
    ASSERT_NE(Shield(ambulance), nullptr);
    EXPECT_FLOAT_EQ(Shield(ambulance)->Duration(), AmbulanceController::kHitShieldDuration);
    EXPECT_EQ(Plays(AudioClipId::Warning), 1);
    RunFor(4.4f);
    EXPECT_FALSE(Driving());
    RunFor(0.15f);
    EXPECT_TRUE(Driving());

    bus.DispatcherListener(EventId::HomeTakeDamage);
    RunFor(3.f);
    bus.DispatcherListener(EventId::HomeTakeDamage);
    RunFor(4.f);
    EXPECT_FALSE(Driving()) << "the second hit restarted the pause";
    RunFor(0.6f);
    EXPECT_TRUE(Driving());
}

// A real hit on the shipped template goes through its health module: one hit counted whatever
// the damage, the stop, the shield and the warning, exactly as the bus event does.
TEST_F(AmbulanceControllerTest, ABulletHitCountsOneAndStopsAndShieldsIt) {
    Ambulance();
    RunFor(3.1f);
    ASSERT_TRUE(Driving());
    ambulance->data2.tankHealthBase->TakeDamage(500);
    EXPECT_EQ(ambulance->data.hpLost, 1);
    EXPECT_FALSE(Driving());
    ASSERT_NE(Shield(ambulance), nullptr);
    EXPECT_FLOAT_EQ(Shield(ambulance)->Duration(), AmbulanceController::kHitShieldDuration);
    EXPECT_EQ(Plays(AudioClipId::Warning), 1);
    ambulance->data2.tankHealthBase->TakeDamage(500);
    EXPECT_EQ(ambulance->data.hpLost, 1) << "shielded";
    RunFor(4.6f);
    EXPECT_TRUE(Driving());
}

// While the level is being lost it stands, even when a pause runs out meanwhile; a revive
// sends it on.
TEST_F(AmbulanceControllerTest, StopsOnLosingAndDrivesOnAfterARevive) {
    Ambulance();
    RunFor(3.1f);
    bus.DispatcherListener(EventId::HomeTakeDamage);
    RunFor(1.f);
    bus.DispatcherListener(EventId::Losing);
    RunFor(5.f);
    EXPECT_FALSE(Driving());
    bus.DispatcherListener(EventId::Revive);
    EXPECT_TRUE(Driving());
}

// Arrival is strictly above y 6, announced once however often the level asks.
TEST_F(AmbulanceControllerTest, ArrivesAboveSixAndAnnouncesItOnce) {
    Ambulance();
    ASSERT_EQ(level->missions.size(), 1u);
    const auto& mission = level->missions.front();
    struct Case {
        float y;
        LevelResult result;
    };
    for (const Case& c : {Case{5.f, LevelResult::NotSet}, Case{6.f, LevelResult::NotSet}}) {
        ambulance->gameObject()->SetPosition({0.f, c.y});
        EXPECT_EQ(mission(), c.result) << c.y;
    }
    EXPECT_FALSE(ambulance->MissionComplete());
    EXPECT_EQ(level->dontSpawnMoreEnemy, 0);

    ambulance->gameObject()->SetPosition({0.f, 6.01f});
    for (int i = 0; i < 5; ++i) EXPECT_EQ(mission(), LevelResult::Win);
    EXPECT_TRUE(ambulance->MissionComplete());
    EXPECT_EQ(Plays(AudioClipId::RobotTaking), 1);
    EXPECT_EQ(level->dontSpawnMoreEnemy, 1);
}

// At its goal it stops for good and stays on the field as a target: neither the end of a
// hit's pause nor a revive drives it on off the map.
TEST_F(AmbulanceControllerTest, StaysAtItsGoalOnceArrived) {
    Ambulance({0.f, 5.9f});
    const auto& mission = level->missions.front();
    RunFor(3.1f);
    ASSERT_TRUE(Driving());
    while (mission() != LevelResult::Win) RunFor(1.f / 60);
    EXPECT_FALSE(Driving());
    const float y = ambulance->gameObject()->position().y;
    EXPECT_LT(y, 6.1f);

    bus.DispatcherListener(EventId::HomeTakeDamage);
    RunFor(5.f);
    EXPECT_FALSE(Driving()) << "after a hit's pause";
    bus.DispatcherListener(EventId::Losing);
    bus.DispatcherListener(EventId::Revive);
    RunFor(1.f);
    EXPECT_FALSE(Driving()) << "after a revive";
    EXPECT_FLOAT_EQ(ambulance->gameObject()->position().y, y);
    EXPECT_EQ(mission(), LevelResult::Win);
}

TEST_F(AmbulanceControllerTest, TheLossIsReportedOnceWithWhereToRecreateIt) {
    Ambulance({1.f, -4.f});
    const auto& check = level->gameModes.front();
    EXPECT_EQ(check(), LevelResult::NotSet);
    // Hits are counted, whatever a bullet's damage: the third of three destroys it.
    ambulance->data.hpLost = 2;
    ambulance->data2.tankHealthBase->TakeDamage(50);
    EXPECT_EQ(level->destroyed, std::vector<TankController*>{ambulance});
    using Call = specialtest::RecordingCamera::Call;
    ASSERT_GE(shakes.shakes.size(), 2u);
    EXPECT_EQ(shakes.shakes[0], (Call{0.f, 1.5f, 0.15f, 0.f}));
    EXPECT_EQ(shakes.shakes[1], (Call{1.55f, 0.5f, 0.45f, 0.2f}));

    EXPECT_EQ(check(), LevelResult::Lose);
    EXPECT_EQ(check(), LevelResult::NotSet);
    EXPECT_EQ(check(), LevelResult::NotSet);
    ASSERT_EQ(level->spawnOnRevive.size(), 1u);
    EXPECT_EQ(level->spawnOnRevive[0].first, GameEntityId::Ambulance);
    EXPECT_FLOAT_EQ(level->spawnOnRevive[0].second.x, 1.f);
    EXPECT_FLOAT_EQ(level->spawnOnRevive[0].second.y, -4.f);
}

// Repair and shield pickups act on it as on the headquarters; a won level counts nothing for it.
TEST_F(AmbulanceControllerTest, ReactsToTheHomeEventsButTracksNoQuest) {
    Ambulance();
    ambulance->data.hpLost = 2;
    bus.DispatcherListener(EventId::HomeRegenHealth);
    EXPECT_EQ(ambulance->data.hpLost, 0);
    bus.DispatcherListener(EventId::HomeActiveArmor);
    ASSERT_NE(Shield(ambulance), nullptr);
    EXPECT_FLOAT_EQ(Shield(ambulance)->Duration(), kHomeArmor);
    bus.DispatcherListener(EventId::LevelComplete);
    EXPECT_TRUE(quests.tracked.empty());

    level->updater->End(ambulance);
    Frame();
    for (EventId id : {EventId::HomeTakeDamage, EventId::Losing, EventId::Revive})
        EXPECT_EQ(bus.ListenerCount(id), 0u) << ToName(id);
}

}  // namespace
