// The two ordinary kinds of tank: where their numbers and their controls come from.
#include <gtest/gtest.h>

#include <string>

#include "GamePlay/Elements/Tank/Ally/AllyController.h"
#include "GamePlay/Elements/Tank/Enemy/EnemyController.h"
#include "GamePlay/Elements/Tank/Module/TankArmor.h"
#include "TankTestSupport.h"
#include "engine/Core/Log.h"

namespace {

using engine::Vec2;
using tanktest::FakeAi;
using tanktest::FakeControls;
using tanktest::TankFixture;

// ---------------------------------------------------------------- the player's tank

class AllyControllerTest : public TankFixture {};

// Level and bullet count are each raised to at least 1, independently: a profile of (-2, 2) gives
// level 1 with 2 bullets. Bullet speed follows the corrected level, 7 at level 1 and 10 at levels
// 2 and 3.
TEST_F(AllyControllerTest, TheStartBulletLevelAndSpeedComeFromTheCarriedOverProfile) {
    struct Case {
        int32_t profileLevel, profileCount;
        int32_t level, count;
        float bulletSpeed;
    };
    const Case cases[] = {
        {0, 0, 1, 1, 7.f},  // a broken record still gives a usable tank
        {1, 1, 1, 1, 7.f}, {2, 1, 2, 1, 10.f}, {3, 4, 3, 4, 10.f}, {-2, 2, 1, 2, 7.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "profile level " << c.profileLevel << " count " << c.profileCount);
        // The profile has to be filled before the tank becomes ready, because that is when the
        // tank takes its numbers from it.
        profile->data.bulletData.bulletLevel = c.profileLevel;
        profile->data.bulletData.bulletMaxCount = c.profileCount;
        auto* tank = Spawn<AllyController>("TankAlly1");
        StartReady(tank);
        EXPECT_EQ(tank->data.bulletLevel, c.level);
        EXPECT_EQ(tank->data.bulletMaxCount, c.count);
        EXPECT_EQ(tank->data.bulletSpeed, c.bulletSpeed);
        EXPECT_EQ(tank->data.moveSpeed, 100.f);
        EXPECT_EQ(tank->data.doubleDamagePercent, 0.f);
        // Ending the ally also takes it off the shared event bus, so a tank from an earlier case
        // does not linger there while the next one runs.
        level->updater->End(tank);
        eng->world().Destroy(tank->gameObject());
        Frame();
    }
}

TEST_F(AllyControllerTest, DamageAndHitPointsAreTheScienceValuesTruncated) {
    science->config = ConfigRef<ScienceConfigs>::Of(tanktest::TestScience(52.9f, 300.7f));
    // The capture must exist before StartReady, since the expected lines are written while the
    // tank becomes ready.
    engine::LogCapture log;
    auto* tank = Spawn<AllyController>("TankAlly1");
    StartReady(tank);
    // The fraction is dropped, not rounded: 52.9 becomes 52 and 300.7 becomes 300.
    EXPECT_EQ(tank->data.damage, 52);
    EXPECT_EQ(tank->data.originHP, 300);
    EXPECT_EQ(tank->data.hp(), 300);
    EXPECT_TRUE(log.Contains("ally hp 300 damage 52 double 0"));
    EXPECT_TRUE(log.Contains("set controller"));
}

TEST_F(AllyControllerTest, ItFollowsTheControlsThatRegisteredLastWhenThePlayerSwitches) {
    auto* tank = Spawn<AllyController>("TankAlly1");
    StartReady(tank);
    EXPECT_EQ(tank->moveController(), &controls);
    EXPECT_EQ(tank->fireController(), &controls);

    FakeControls joystick;
    joystick.direction = Vec2::Left();
    // Registering a service again replaces the earlier one for that interface. Movement and fire
    // are looked up separately, so both have to be registered for the joystick to take over fully.
    ServiceLocator::AddService<IMoveController>(&joystick);
    ServiceLocator::AddService<IFireController>(&joystick);
    Frame();
    EXPECT_EQ(tank->moveController(), &controls) << "switching is announced, not polled";
    // The tank keeps the controllers it found earlier and looks them up again only in reply to
    // this event, within the dispatch itself.
    bus.DispatcherListener(EventId::ChangeController);
    EXPECT_EQ(tank->moveController(), &joystick);
    EXPECT_EQ(tank->fireController(), &joystick);
    Frame();
    EXPECT_EQ(tank->data.viewDirection, ObjectDirection::Left);

    // Once the tank has left, the announcement no longer reaches it.
    level->updater->End(tank);
    Frame();
    EXPECT_EQ(bus.ListenerCount(EventId::ChangeController), 0u);
    // The fixture's controls are registered again and announced, but the ended tank has no
    // listener left and keeps pointing at the joystick.
    ServiceLocator::AddService<IMoveController>(&controls);
    bus.DispatcherListener(EventId::ChangeController);
    EXPECT_EQ(tank->moveController(), &joystick);
}

TEST_F(AllyControllerTest, ItAppearsWithAFiveSecondShieldThatCountsDownOnlyOnceReady) {
    auto* tank = Spawn<AllyController>("TankAlly1");
    Start(tank);
    // The shield is already attached at the start with its full time, although modules are not
    // driven until the tank is ready.
    auto* shield = tank->gameObject()->GetComponent<TankArmor>();
    ASSERT_NE(shield, nullptr);
    EXPECT_FLOAT_EQ(shield->Duration(), 5.f);
    RunFor(2.4f);
    EXPECT_FLOAT_EQ(shield->Duration(), 5.f) << "not driven while appearing";
    // 2.4 + 0.15 = 2.55 seconds, just past the 2.5 second wait, so at most a few frames have been
    // taken off the shield by now.
    RunFor(0.15f);
    ASSERT_TRUE(tank->data.ready);
    RunFor(1.f);
    // One second of driving leaves about 4 of the 5 seconds. The tolerance covers the short
    // stretch between readiness and the start of this run.
    EXPECT_NEAR(shield->Duration(), 4.f, 0.1f);
    EXPECT_EQ(tank->gameObject()->GetComponents<TankArmor>().size(), 1u);
    // Together with the second above this makes at least 5.2 seconds of driving, enough to use up
    // the shield, which then removes its own component.
    RunFor(4.2f);
    EXPECT_EQ(tank->gameObject()->GetComponent<TankArmor>(), nullptr) << "gone after its five seconds";
}

TEST_F(AllyControllerTest, TheOnScreenControlsMustBeThere) {
    // A new session drops the services registered by the fixture. The managers, the event bus and
    // the level are put back, while the move and fire controllers are left out, so the error below
    // comes from them.
    SessionState::BeginNew();
    ServiceLocator::AddService<ManagerUserData>(profile);
    ServiceLocator::AddService<ManagerScience>(science);
    ServiceLocator::AddService<ManagerSound>(sound);
    ServiceLocator::AddService<ManagerEvents>(&bus);
    ServiceLocator::AddService<ILevelController>(level);
    auto* tank = Spawn<AllyController>("TankAlly1");
    Start(tank);
    // Ready() is called directly instead of waiting out the delay, so the exception rises inside
    // this statement where it can be caught.
    EXPECT_THROW(tank->Ready(), engine::NullReferenceError);
}

// ---------------------------------------------------------------- enemy tanks

class EnemyControllerTest : public TankFixture {
protected:
    // The star GetStar gives TankEnemy1 for a fresh profile once this many grades are due.
    void SetStar(int32_t star) {
        // TankEnemy1 is graded every 6 levels after an offset of 5; below grade 2 it is 1.
        profile->data.levelCalculateEnemyStar = profile->levelTotal() - (6 * star + 5);
        // Confirms the formula above against the real grading. For star 2 it leaves 6 x 2 + 5 = 17
        // levels, and (17 - 5) / 6 = 2. A failed assertion leaves only this helper, and the
        // calling test goes on.
        ASSERT_EQ(levels->GetStar(GameEntityId::TankEnemy1), star);
    }
    EnemyController* Enemy() {
        auto* tank = Spawn<EnemyController>("TankEnemy1");
        WithFakeAi(tank);
        return tank;
    }
};

// Hit points are the smaller of star x hpConfig and the player's whole damage x maxHitToDie.
// Damage is star x damageConfig, but at least 50. For star 3 with 50.9 player damage and one hit,
// that is min(300, 50) = 50 hit points and 300 damage.
TEST_F(EnemyControllerTest, HitPointsAreCappedByThePlayersDamageAndDamageHasAFloor) {
    struct Case {
        int32_t star;
        int32_t hpConfig, maxHitToDie, damageConfig;
        float playerDamage;
        int32_t originHP, damage;
    };
    const Case cases[] = {
        {2, 100, 3, 100, 50.f, 150, 200},  // 2 x 100 is more than three of the player's hits
        {1, 100, 3, 100, 50.f, 100, 100}, {3, 100, 1, 100, 50.9f, 50, 300},  // the player's damage is truncated first
        {1, 100, 3, 50, 50.f, 100, 50},                                      // exactly 50 stays 50
        {1, 100, 3, 0, 50.f, 100, 50},                                       // nothing becomes the floor
        {2, 100, 3, 25, 50.f, 150, 50},   {1, 100, 3, 51, 50.f, 100, 51},
        {1, 100, 3, 100, 0.f, 0, 100},  // a player without damage: no hit points at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "star " << c.star << " hp " << c.hpConfig << " hits " << c.maxHitToDie
                                          << " damage " << c.damageConfig << " player " << c.playerDamage);
        SetStar(c.star);
        science->config = ConfigRef<ScienceConfigs>::Of(tanktest::TestScience(c.playerDamage));
        auto* tank = Enemy();
        // The settings are changed between spawning and StartReady, because the tank turns them
        // into its working data when it becomes ready. Later changes would not reach these checks.
        tank->hpConfig = c.hpConfig;
        tank->maxHitToDie = c.maxHitToDie;
        tank->damageConfig = c.damageConfig;
        engine::LogCapture log;
        StartReady(tank);
        EXPECT_EQ(tank->data.originHP, c.originHP);
        EXPECT_EQ(tank->data.damage, c.damage);
        EXPECT_TRUE(log.Contains(fmt::format("TankEnemy1 Star {0} HP {1} Damage {2}", c.star, c.originHP, c.damage)));
        level->updater->End(tank);
        eng->world().Destroy(tank->gameObject());
        Frame();
    }
}

TEST_F(EnemyControllerTest, SpeedsScaleWithTheDifficultyAndTheOtherSettingsCarryOver) {
    const int32_t maxDifficult = levels->gamePlayConfigs().maxDifficult;
    // The difficulty is divided by this maximum, so it must be above zero for the factors below to
    // make sense.
    ASSERT_GT(maxDifficult, 0);
    struct Case {
        int32_t difficult;
        float factor;
    };
    // The factor is 0.75 + 0.25 x difficult / maxDifficult. At difficulty 0 a speed of 80 becomes
    // 60 and a bullet speed of 6 becomes 4.5, and at the maximum both stay whole. The middle case
    // halves in integers first, so a maximum of 5 would give 2 and a factor of 0.85.
    for (const Case c : {Case{0, 0.75f}, Case{maxDifficult, 1.f},
                         Case{maxDifficult / 2, 0.75f + 0.25f * (maxDifficult / 2) / float(maxDifficult)}}) {
        SCOPED_TRACE(c.difficult);
        profile->data.gamePlayData.difficult = c.difficult;
        auto* tank = Enemy();
        tank->speedConfig = 80.f;
        tank->bulletSpeedConfig = 6.f;
        tank->bulletLevelConfig = 2;
        tank->bulletMaxCountConfig = 3;
        StartReady(tank);
        EXPECT_FLOAT_EQ(tank->data.moveSpeed, 80.f * c.factor);
        EXPECT_FLOAT_EQ(tank->data.bulletSpeed, 6.f * c.factor);
        // Bullet level and bullet count are copied as configured. Difficulty scales the two speeds
        // only.
        EXPECT_EQ(tank->data.bulletLevel, 2);
        EXPECT_EQ(tank->data.bulletMaxCount, 3);
        EXPECT_EQ(tank->data.doubleDamagePercent, 0.f);
        // Left at their defaults.
        EXPECT_EQ(tank->data.fireCooldown, 0.5f);
        EXPECT_EQ(tank->data.destroyScore, 10);
        level->updater->End(tank);
        eng->world().Destroy(tank->gameObject());
        Frame();
    }
}

TEST_F(EnemyControllerTest, ItsControlsAreItsOwnModulesNotTheOnScreenOnes) {
    auto* tank = Spawn<EnemyController>("TankEnemy1");
    auto* ai = WithFakeAi(tank);
    tank->gameObject()->AddComponent<FakeAi>();  // only the first one counts
    StartReady(tank);
    // FakeAi serves as both controllers, and the casts turn it into each interface so that the
    // pointers can be compared.
    EXPECT_EQ(tank->moveController(), static_cast<IMoveController*>(ai));
    EXPECT_EQ(tank->fireController(), static_cast<IFireController*>(ai));
    Frame();
    // The fixture's on-screen controls are registered all the while, yet the enemy does not ask
    // them even once.
    EXPECT_EQ(controls.moveAsked, 0);
}

// ---------------------------------------------------------------- templates

TEST_F(TankFixture, TheShippedTankTemplatesBuildWorkingTanks) {
    struct Case {
        const char* name;
        GameEntityId id;
        const char* layer;
    };
    for (const Case& c :
         {Case{"TankAlly1", GameEntityId::TankAlly1, "Ally"}, Case{"TankEnemy1", GameEntityId::TankEnemy1, "Enemy"}}) {
        SCOPED_TRACE(c.name);
        auto* tank = Spawn(c.name);
        ASSERT_NE(tank, nullptr);
        EXPECT_EQ(tank->tankId, c.id);
        // The layer is compared through its name, because the index depends on how the physics
        // layers are set up.
        EXPECT_EQ(tank->gameObject()->layer(), eng->physics().layers().IndexOf(c.layer));
        // Starting is enough here: the references in data2 are filled before the tank becomes
        // ready.
        Start(tank);
        EXPECT_NE(tank->data2.updater.Get(), nullptr);
        EXPECT_NE(tank->data2.rigidbody2D.Get(), nullptr);
        EXPECT_NE(tank->data2.tankMoveBase.Get(), nullptr);
        EXPECT_NE(tank->data2.tankColliderBase.Get(), nullptr);
        ASSERT_NE(tank->data2.circleCollider2D.Get(), nullptr);
        // Fits a one-cell corridor with room to spare.
        EXPECT_LT(tank->data2.circleCollider2D->radius() * 2.f, 1.f);
        // With the check above, the radius must lie between 0.4 and 0.5. A radius of 0.45, for
        // example, gives a width of 0.9.
        EXPECT_GT(tank->data2.circleCollider2D->radius() * 2.f, 0.8f);
    }
}

TEST_F(TankFixture, AnEnemyTemplateSetsEverySetting) {
    // The template has no body or collider, which is enough because the tank is only spawned and
    // not started.
    eng->templates().AddFromText("TestEnemyAuthored", R"({"version": 1, "name": "E", "components": [
        {"type": "Updater"},
        {"type": "EnemyController", "fields": {"tankId": 103, "explosionAudioClipId": 0, "showAudioClipId": 124,
          "speedConfig": 90, "bulletSpeedConfig": 6.5, "bulletLevelConfig": 2, "bulletMaxCountConfig": 4,
          "hpConfig": 250, "damageConfig": 120, "maxHitToDie": 4}}]})");
    auto* tank = Spawn<EnemyController>("TestEnemyAuthored");
    ASSERT_NE(tank, nullptr);
    // The template stores the id as a plain number, and 103 is read back as TankEnemy4.
    EXPECT_EQ(tank->tankId, GameEntityId::TankEnemy4);
    // The settings are read from the component itself, since its working data is filled only when
    // a tank becomes ready.
    EXPECT_EQ(tank->speedConfig, 90.f);
    EXPECT_EQ(tank->bulletSpeedConfig, 6.5f);
    EXPECT_EQ(tank->bulletLevelConfig, 2);
    EXPECT_EQ(tank->bulletMaxCountConfig, 4);
    EXPECT_EQ(tank->hpConfig, 250);
    EXPECT_EQ(tank->damageConfig, 120);
    EXPECT_EQ(tank->maxHitToDie, 4);
}

}  // namespace
