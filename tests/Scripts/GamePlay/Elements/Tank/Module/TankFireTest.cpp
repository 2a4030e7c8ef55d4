/*
 * Checks when a tank's gun may fire, what it fires and when a shot stops counting against the
 * limit. Most tests build a tank, set fire.want and step the tank alone with Progress, so bullets
 * stay in flight until a test deactivates them. Results are read from the fixture's shared fire
 * responses, sound plays and flying bullets, and from the tank's bulletCount. Numbers and fire
 * points have to be in place before the tank starts. The last test does the same with a real
 * player tank that takes its bullet values from the profile.
 */
#include "GamePlay/Elements/Tank/Module/TankFireBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CombatTestSupport.h"
#include "GamePlay/Elements/Tank/Ally/AllyController.h"
#include "GamePlay/Elements/Tank/IMoveController.h"
#include "GamePlay/Elements/Tank/Module/TankArmor.h"
#include "Manager/Science/ManagerScience.h"
#include "engine/Core/Log.h"

using engine::Vec2;

namespace {

// Holds the current tank for tests that may build several in turn; those destroy the old tank and
// let a frame pass before the next case.
class TankFireTest : public combattest::CombatFixture {
protected:
    // A started tank with a gun, facing up.
    TankFireBase* ArmedTank(combattest::TankNumbers numbers,
                            const std::vector<std::string>& bullets = {"BulletEnemy1"}) {
        tank = MakeTank({0.f, 0.f});
        // The numbers and the gun come before Start, because the gun gets ready there and fills
        // the bullet pool for its shots.
        tank->numbers = numbers;
        TankFireBase* gun = AddGun(tank, bullets);
        Start(tank);
        return gun;
    }
    // One frame with fire held (or not).
    void Frame(bool hold, float dt) {
        // The wish must be set before Progress, which is where the gun acts on it. World frames
        // are not run here, so bullets neither fly on nor hit anything in between.
        fire.want = hold;
        tank->Progress(dt);
    }

    combattest::TestTank* tank = nullptr;
};

// Fields not set here keep the TankNumbers defaults; tests that need a speed, damage or level
// change them on the returned copy.
combattest::TankNumbers Numbers(int32_t maxCount, float cooldown = 0.5f) {
    combattest::TankNumbers n;
    n.bulletMaxCount = maxCount;
    n.fireCooldown = cooldown;
    return n;
}

// ---------------------------------------------------------------- cooldown and limit

// The first shot leaves at once; each next one on the first frame after the timer has run down
// to 0 or below.
TEST_F(TankFireTest, HoldingFireSpacesShotsByTheCooldown) {
    struct Case {
        float dt;
        float cooldown;
        int frames;
        std::vector<int> shotFrames;
    };
    // The gun looks at the timer before that frame's time is taken off. With dt 0.125 the shot on
    // frame 0 sets 0.5, frames 1 to 4 bring it to 0, and frame 5 fires. With dt 0.3 it goes 0.2,
    // then -0.1, and frame 3 fires.
    const Case cases[] = {
        {0.125f, 0.5f, 12, {0, 5, 10}},  // the timer reaches exactly 0 on frame 4
        {0.3f, 0.5f, 7, {0, 3, 6}},      // ... and overshoots below 0 on frame 2
        {0.25f, 0.f, 4, {0, 1, 2, 3}},   // no cooldown: every frame
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "dt " << c.dt << " cooldown " << c.cooldown);
        // A limit of 100 is far above the shots of any case, so the cooldown alone decides the
        // spacing.
        ArmedTank(Numbers(100, c.cooldown));
        const int playsBefore = Plays(kShot);
        // The fire controller is shared by the cases, so its count restarts here, while the sound
        // plays are compared with playsBefore.
        fire.responses = 0;
        std::vector<int> shots;
        for (int f = 0; f < c.frames; ++f) {
            const int before = fire.responses;
            Frame(true, c.dt);
            if (fire.responses > before) shots.push_back(f);
        }
        EXPECT_EQ(shots, c.shotFrames);
        // No bullet has gone in the meantime, so the shots in flight equal the shots fired.
        EXPECT_EQ(tank->data.bulletCount, static_cast<int32_t>(c.shotFrames.size()));
        EXPECT_EQ(Plays(kShot) - playsBefore, static_cast<int>(c.shotFrames.size()));
        EXPECT_EQ(Plays(kFail), 0);
        eng->world().Destroy(tank->gameObject());
        Frames(1);
    }
}

TEST_F(TankFireTest, AtTheLimitTheTankClicksEveryCooldownUntilItsBulletIsGone) {
    ArmedTank(Numbers(1));
    std::vector<int> shots, clicks;
    for (int f = 0; f < 16; ++f) {
        // Freed between two clicks, to show that a free slot does not cut the running cooldown
        // short.
        if (f == 12) {
            ASSERT_EQ(FlyingBullets().size(), 1u);
            FlyingBullets()[0]->gameObject()->SetActive(false);
            EXPECT_EQ(tank->data.bulletCount, 0);
        }
        const int shotsBefore = fire.responses, clicksBefore = Plays(kFail);
        Frame(true, 0.125f);
        if (fire.responses > shotsBefore) shots.push_back(f);
        if (Plays(kFail) > clicksBefore) clicks.push_back(f);
    }
    // The click on frame 10 restarted the 0.5 s timer, which reaches 0 on frame 14. The second
    // shot therefore leaves on frame 15, although the slot was free from frame 12.
    EXPECT_EQ(shots, (std::vector<int>{0, 15}));
    // A refused shot costs a cooldown too; without that, the tank would click on every frame from
    // 5 on.
    EXPECT_EQ(clicks, (std::vector<int>{5, 10}));
    EXPECT_EQ(tank->data.bulletCount, 1);
    // The pitch may differ from click to click, so the test checks its range and not a value.
    for (float pitch : Pitches(kFail)) {
        EXPECT_GE(pitch, TankFireBase::kMinPitch);
        EXPECT_LE(pitch, TankFireBase::kMaxPitch);
    }
}

// Letting go clears the cooldown, so every press fires while the shots in flight stay below the
// limit; the press after that clicks.
TEST_F(TankFireTest, TappingFasterThanTheCooldownFiresOnEveryPress) {
    ArmedTank(Numbers(3));
    for (int press = 0; press < 4; ++press) {
        Frame(true, 0.125f);
        Frame(false, 0.125f);
        // Letting go sets the timer to exactly 0; merely counting down would leave 0.25 s after
        // these two frames.
        EXPECT_EQ(tank->data.fireRemainingDuration, 0.f);
    }
    // Presses 1 to 3 fill the limit of 3, and the fourth gives the one click.
    EXPECT_EQ(fire.responses, 3);
    EXPECT_EQ(Plays(kShot), 3);
    EXPECT_EQ(Plays(kFail), 1);
    EXPECT_EQ(FlyingBullets().size(), 3u);
}

TEST_F(TankFireTest, SoundsThatAreNotSetStaySilent) {
    TankFireBase* gun = ArmedTank(Numbers(1));
    gun->fireAudioClipId = AudioClipId::NotSet;
    gun->fireFailedAudioClipId = AudioClipId::NotSet;
    // Six frames cover both sounds: the shot on frame 0 and the refused one on frame 5, when the
    // 0.5 s cooldown is over.
    for (int f = 0; f < 6; ++f) Frame(true, 0.125f);
    EXPECT_EQ(fire.responses, 1);
    for (const auto& source : sound->AudioSources()) EXPECT_FALSE(source->isPlaying());
}

// ---------------------------------------------------------------- shots of several bullets

// A shot counts once however many barrels fire it, and frees its count only when its last
// bullet is gone. Giving a count back per bullet would leave a two-barrelled tank at -1 after
// its first shot, and without a limit from then on.
TEST_F(TankFireTest, AShotOfTwoBulletsCountsOnceUntilItsLastBulletIsGone) {
    // Built by hand instead of with ArmedTank, because the two fire points must be set before
    // Start. The cooldown of 0 leaves the limit as the one thing that can hold a shot back.
    tank = MakeTank({0.f, 0.f});
    tank->numbers = Numbers(1, 0.f);
    TankFireBase* gun = AddGun(tank);
    gun->fireUp = {Point(tank, {-0.2f, 0.5f}), Point(tank, {0.2f, 0.5f})};
    Start(tank);

    Frame(true, 0.02f);
    std::vector<BulletBase*> shot = FlyingBullets();
    ASSERT_EQ(shot.size(), 2u);
    EXPECT_EQ(tank->data.bulletCount, 1);
    EXPECT_EQ(fire.responses, 1) << "one shot, one Fire event";

    shot[0]->gameObject()->SetActive(false);
    EXPECT_EQ(tank->data.bulletCount, 1) << "the shot still has a bullet flying";
    // Fire is held with no cooldown left to wait for, so a count given back too early would show
    // as a second shot.
    Frame(true, 0.02f);
    EXPECT_EQ(fire.responses, 1) << "still at the limit";

    shot[1]->gameObject()->SetActive(false);
    EXPECT_EQ(tank->data.bulletCount, 0);
    // The gun's own record of the shot must go as well, not just the tank's count.
    EXPECT_EQ(gun->ShotsInFlight(), 0u);

    // The limit still holds after many shots.
    for (int round = 0; round < 3; ++round) {
        Frame(true, 0.02f);
        // The second frame is refused by the limit, which is why two bullets are flying below and
        // not four.
        Frame(true, 0.02f);
        EXPECT_EQ(tank->data.bulletCount, 1);
        EXPECT_EQ(FlyingBullets().size(), 2u);
        for (BulletBase* b : FlyingBullets()) b->gameObject()->SetActive(false);
        EXPECT_EQ(tank->data.bulletCount, 0);
    }
    // The first shot plus one for each of the three rounds.
    EXPECT_EQ(fire.responses, 4);
}

TEST_F(TankFireTest, BulletsOfAnEarlierLifeGiveNothingBackAndTheCountNeverGoesNegative) {
    ArmedTank(Numbers(1, 0.f));
    TankFireBase* gun = tank->gameObject()->GetComponent<TankFireBase>();
    Frame(true, 0.02f);
    // Kept aside so that it can end later, after the gun has begun again.
    BulletBase* old = FlyingBullets().at(0);

    // The tank becomes ready again: its count starts over and its gun begins again.
    tank->data.bulletCount = 0;
    // Begin drops the gun's record of earlier shots. If the old bullet still counted, its end
    // would free the slot of the new shot, and the tank could have two in flight with a limit of
    // 1.
    gun->Begin();
    Frame(true, 0.02f);
    EXPECT_EQ(tank->data.bulletCount, 1);

    old->gameObject()->SetActive(false);
    EXPECT_EQ(tank->data.bulletCount, 1) << "the old shot is not this life's";
    for (BulletBase* b : FlyingBullets()) b->gameObject()->SetActive(false);
    EXPECT_EQ(tank->data.bulletCount, 0);
    // A bullet fired by something other than a gun frees one count per bullet, never below 0.
    BulletBase* loose = Shoot("BulletEnemy1", {5.f, 5.f}, Vec2::Up(), 0.f, tank);
    // The count is already 0 here, so giving one back has to stop there; at -1 the tank would get
    // one shot more than its limit.
    loose->gameObject()->SetActive(false);
    EXPECT_EQ(tank->data.bulletCount, 0);
}

// ---------------------------------------------------------------- what a shot is

TEST_F(TankFireTest, BulletsLeaveFromTheFirePointsOfTheFacingAlongIt) {
    struct Case {
        ObjectDirection facing;
        Vec2 direction;
        Vec2 point;  // the facing's fire point, from the tank
        // Degrees relative to a picture that points up, counter-clockwise positive: Left is 90,
        // Right is -90.
        float pictureRotation;
    };
    const Case cases[] = {
        {ObjectDirection::Up, {0.f, 1.f}, {0.f, 0.5f}, 0.f},
        {ObjectDirection::Down, {0.f, -1.f}, {0.f, -0.5f}, 180.f},
        {ObjectDirection::Left, {-1.f, 0.f}, {-0.5f, 0.f}, 90.f},
        {ObjectDirection::Right, {1.f, 0.f}, {0.5f, 0.f}, -90.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToName(c.facing));
        combattest::TankNumbers n = Numbers(1);
        n.bulletSpeed = 6.f;
        n.damage = 42;
        n.bulletLevel = 2;
        TankFireBase* gun = ArmedTank(n, {"BulletEnemy1", "BulletEnemy2"});
        // Moved after Start, so the fire points must follow the tank: facing Up, the bullet starts
        // at (3, -2) + (0, 0.5) = (3, -1.5).
        tank->gameObject()->SetPosition({3.f, -2.f});
        tank->data.viewDirection = c.facing;
        // Despite its name this is a direction of length 1; the speed of 6 is applied to the rigid
        // body, as checked further down.
        EXPECT_EQ(gun->GetBulletVelocity(), c.direction);
        EXPECT_EQ(gun->GetBulletPosition(), Vec2(3.f, -2.f) + c.point);

        Frame(true, 0.02f);
        ASSERT_EQ(FlyingBullets().size(), 1u);
        BulletBase* bullet = FlyingBullets()[0];
        // Levels count from 1, so level 2 takes the second template of the list.
        EXPECT_EQ(bullet->gameObject()->name(), "BulletEnemy2");
        // The bullet hangs under the level's bullets and not under the tank, so it does not move
        // along with its shooter.
        EXPECT_EQ(bullet->gameObject()->parent(), level.bullets);
        EXPECT_EQ(bullet->gameObject()->position(), Vec2(3.f, -2.f) + c.point);
        EXPECT_EQ(bullet->gameObject()->rotation(), 0.f) << "the bullet itself is never turned";
        EXPECT_FLOAT_EQ(bullet->bulletSprite->gameObject()->localRotation(), c.pictureRotation);
        EXPECT_EQ(bullet->GetVelocity(), c.direction);
        EXPECT_EQ(bullet->rigid2d->linearVelocity(), c.direction * 6.f);
        EXPECT_EQ(bullet->GetLevel(), 2);
        EXPECT_EQ(bullet->GetDamage(), 42);
        // The bullet remembers its shooter.
        EXPECT_EQ(bullet->tankController(), tank);
        bullet->gameObject()->SetActive(false);
        eng->world().Destroy(tank->gameObject());
        Frames(1);
    }
}

TEST_F(TankFireTest, TheBulletLevelPicksTheTemplateAndALevelBeyondTheListFiresTheLast) {
    struct Case {
        int32_t level;
        const char* fired;
        bool error;
    };
    const Case cases[] = {
        {1, "BulletPlayer1", false},
        {2, "BulletPlayer2", false},
        {3, "BulletPlayer3", false},
        {4, "BulletPlayer3", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // A new capture for every case, so an error from one level cannot satisfy the check of
        // another.
        engine::LogCapture log;
        combattest::TankNumbers n = Numbers(1);
        n.bulletLevel = c.level;
        ArmedTank(n, {"BulletPlayer1", "BulletPlayer2", "BulletPlayer3"});
        Frame(true, 0.02f);
        ASSERT_EQ(FlyingBullets().size(), 1u);
        EXPECT_EQ(FlyingBullets()[0]->gameObject()->name(), c.fired);
        // The fallback changes the template alone: at level 4 the third template is fired, but the
        // bullet still reports level 4.
        EXPECT_EQ(FlyingBullets()[0]->GetLevel(), c.level);
        // The result is compared with c.error, so levels 1 to 3 must also stay free of this
        // message.
        EXPECT_EQ(log.Contains(engine::LogLevel::Error,
                               "'Tank' fires bullet level 4 but has 3 bullet templates; it fires its last one"),
                  c.error);
        FlyingBullets()[0]->gameObject()->SetActive(false);
        eng->world().Destroy(tank->gameObject());
        Frames(1);
    }
}

TEST_F(TankFireTest, ADoubleDamageShotDealsTwiceTheDamageWithATwiceAsLargePicture) {
    struct Case {
        float percent;
        int32_t damage;
        int32_t dealt;
        Vec2 pictureScale;
    };
    // 100 % and 0 % take the luck out of the roll: 35 becomes 70 or stays 35. The damage of 1
    // shows doubling on the smallest number.
    const Case cases[] = {{100.f, 35, 70, {2.f, 2.f}}, {0.f, 35, 35, {1.f, 1.f}}, {100.f, 1, 2, {2.f, 2.f}}};
    // Measured in the first case alone and kept, so that the check after the loop can tell whether
    // later tanks or shots made more instances.
    size_t filled = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.percent << "% of " << c.damage);
        combattest::TankNumbers n = Numbers(1);
        n.doubleDamagePercent = c.percent;
        n.damage = c.damage;
        ArmedTank(n);
        // The gun filled the pool for its shots when it got ready (both barrels' worth).
        if (filled == 0) filled = pool.CountInstances(eng->templates().Load("BulletEnemy1"));
        EXPECT_EQ(filled, 2u);
        Frame(true, 0.02f);
        BulletBase* bullet = FlyingBullets().at(0);
        EXPECT_EQ(bullet->GetDamage(), c.dealt);
        EXPECT_EQ(bullet->bulletSprite->gameObject()->localScale(), c.pictureScale);
        // Deactivated so that the instance can serve a later shot, still carrying the double size
        // that the next arming has to undo.
        bullet->gameObject()->SetActive(false);
        eng->world().Destroy(tank->gameObject());
        Frames(1);
    }
    // A reused bullet armed without double damage is back to its own size.
    BulletBase* reused = Shoot("BulletEnemy1", {}, Vec2::Up(), 0.f);
    EXPECT_EQ(reused->bulletSprite->gameObject()->localScale(), Vec2::One());
    EXPECT_EQ(pool.CountInstances(eng->templates().Load("BulletEnemy1")), filled)
        << "the filled instances, reused: none made per shot";
}

TEST_F(TankFireTest, AFacingOutsideTheFourFiresFromTheOriginWithNoVelocityAndSaysSo) {
    TankFireBase* gun = ArmedTank(Numbers(1));
    // 0 is none of the four facings, as the logged errors below show.
    tank->data.viewDirection = static_cast<ObjectDirection>(0);
    engine::LogCapture log;
    EXPECT_EQ(gun->GetBulletVelocity(), Vec2::Zero());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Wrong current direction 0"));
    // Cleared so that the next check proves GetBulletPosition reports the error itself.
    log.Clear();
    EXPECT_EQ(gun->GetBulletPosition(), Vec2::Zero());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Wrong current direction 0"));
    // The list still has one entry, at the origin, so a caller going through it gets a point and
    // not an empty list.
    EXPECT_EQ(gun->GetBulletsPosition(), (std::vector<Vec2>{Vec2::Zero()}));
}

TEST_F(TankFireTest, AFacingWithoutAListFiresFromItsSinglePoint) {
    tank = MakeTank({1.f, 1.f});
    tank->numbers = Numbers(1);
    TankFireBase* gun = AddGun(tank);
    // With the list for Left empty, the gun falls back to the single left point: (1, 1) + (-0.5,
    // 0) = (0.5, 1).
    gun->fireLeft.clear();
    Start(tank);
    tank->data.viewDirection = ObjectDirection::Left;
    EXPECT_EQ(gun->GetBulletsPosition(), (std::vector<Vec2>{{0.5f, 1.f}}));
}

// ---------------------------------------------------------------- the player's tank

class StillControls : public IMoveController {
public:
    // No movement wanted, so the player's tank stays put and goes on facing up while it fires.
    Vec2 MovementDirection() override { return Vec2::Zero(); }
};

// The player's tank takes its bullet power from the profile when it becomes ready.
TEST_F(TankFireTest, ThePlayersTankFiresWithTheBulletPowerCarriedInTheProfile) {
    StillControls pad;
    // The controllers and the science manager are in place before the player begins.
    ServiceLocator::AddService<IMoveController>(&pad);
    ServiceLocator::AddService<IFireController>(&fire);
    eng->world().CreateObject("Science")->AddComponent<ManagerScience>();
    // Written to the profile before Ready, because that is when the tank copies these values into
    // its own data.
    profile->data.bulletData.bulletLevel = 3;
    profile->data.bulletData.bulletMaxCount = 2;

    // Assembled part by part, since MakeTank gives a TestTank and this test needs the real
    // AllyController.
    engine::GameObject* o = eng->world().CreateObject("Player", level.tanks);
    o->SetLayer(Layer("Ally"));
    o->AddComponent<engine::Rigidbody2D>();
    o->AddComponent<engine::CircleCollider2D>()->SetRadius(0.45f);
    o->AddComponent<Updater>();
    auto* player = o->AddComponent<AllyController>();
    o->AddComponent<TankColliderBase>();
    o->AddComponent<TankHealthBase>();
    auto* gun = o->AddComponent<TankFireBase>();
    // One fire point is enough, because the tank does not turn away from Up in this test.
    gun->up = eng->world().CreateObject("Up", o);
    gun->up->SetLocalPosition({0.f, 0.5f});
    gun->FixFirePositionEditor();
    for (const char* name : {"BulletPlayer1", "BulletPlayer2", "BulletPlayer3"})
        gun->bulletPrefabs.push_back(combattest::RefTo(eng->templates().Load(name)));

    // Begin comes first, then Ready, which brings in the profile's values and starts the shield's
    // time.
    player->Begin();
    player->Ready();
    EXPECT_EQ(player->data.bulletLevel, 3);
    EXPECT_EQ(player->data.bulletMaxCount, 2);

    fire.want = true;
    // 60 frames of 0.02 s are 1.2 s, enough for two shots and for the limit of 2 to hold back a
    // third.
    for (int f = 0; f < 60; ++f) player->Progress(0.02f);
    const std::vector<BulletBase*> flying = FlyingBullets();
    ASSERT_EQ(flying.size(), 2u) << "two shots in flight, then the limit";
    for (BulletBase* b : flying) {
        EXPECT_EQ(b->gameObject()->name(), "BulletPlayer3");
        EXPECT_EQ(b->GetLevel(), 3);
        EXPECT_EQ(b->rigid2d->linearVelocity(), Vec2(0.f, 10.f));
        EXPECT_EQ(b->gameObject()->layer(), Layer("AllyBullet"));
    }
    // It appeared shielded, and the shield counts from Ready.
    TankArmor* shield = o->GetComponent<TankArmor>();
    ASSERT_NE(shield, nullptr);
    // The shield starts at 5 s and loses the 1.2 s driven above, so 3.8 s are left; the tolerance
    // absorbs the rounding of 60 subtractions.
    EXPECT_NEAR(shield->Duration(), 5.f - 60 * 0.02f, 1e-4f);
}

}  // namespace
