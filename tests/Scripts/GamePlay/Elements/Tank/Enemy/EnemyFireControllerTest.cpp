// The enemy trigger: how often it decides, how often it fires with and without an ally ahead,
// that it does not see through bricks, and that a decision to fire waits for the shot to leave.
#include <gtest/gtest.h>

#include <string>

#include "EnemyAiTestSupport.h"
#include "GamePlay/Elements/Tank/Module/TankFireBase.h"
#include "Manager/ManagerEvents.h"

namespace {

using namespace enemyaitest;

class EnemyFireTest : public EnemyAiFixture {
protected:
    struct Tally {
        int decisions = 0;
        int fired = 0;
        float shortest = 1e9f;
        float longest = 0.f;
        float firePercent = 0.f;
    };

    // Drives the trigger by hand, frame by frame, until it has decided `decisions` times. After
    // every decision to fire the shot "leaves" at once, so each decision is counted on its own.
    Tally Decide(EnemyFireController& fire, int decisions) {
        Tally t;
        for (int frame = 0; t.decisions < decisions && frame < decisions * 60; ++frame) {
            const float before = fire.data.RemainingDuration;
            fire.Progress(kFrame);
            if (fire.data.RemainingDuration <= before) continue;
            ++t.decisions;
            t.shortest = std::min(t.shortest, fire.data.RemainingDuration);
            t.longest = std::max(t.longest, fire.data.RemainingDuration);
            t.firePercent = fire.data.firePercent;
            if (fire.Fire()) ++t.fired;
            fire.RespondAfterFireABullet();
        }
        return t;
    }
};

TEST_F(EnemyFireTest, GettingItsTankArmsTheTriggerAndEndingDisarmsIt) {
    auto* tank = TestEnemy({5.f, 5.f});
    EnemyFireController* fire = Fire(tank);
    EXPECT_FALSE(fire->data.Ready);
    fire->Progress(1.f);
    EXPECT_EQ(fire->data.RemainingDuration, 0.f) << "an unarmed trigger does not tick";

    fire->SetTankController(tank);
    EXPECT_TRUE(fire->data.Ready);
    EXPECT_FLOAT_EQ(fire->data.Cooldown, 0.5f);
    EXPECT_EQ(fire->tankController(), tank);

    fire->data.Fire = true;
    fire->End();
    EXPECT_FALSE(fire->data.Ready);
    EXPECT_FALSE(fire->Fire());
    const float remaining = fire->data.RemainingDuration;
    fire->Progress(1.f);
    EXPECT_EQ(fire->data.RemainingDuration, remaining);
    EXPECT_FALSE(fire->Fire());
}

TEST_F(EnemyFireTest, FiresAtEveryDecisionWithAnAllyAheadAndAtAboutHalfOtherwise) {
    struct Case {
        const char* name;
        Vec2 ally;   // offset of an allied target; (0, 0) for none
        Vec2 brick;  // offset of a brick; (0, 0) for none
        const char* tag;
        bool always;
    };
    const Case cases[] = {
        {"nothing ahead", {}, {}, "Ally", false},
        {"an ally straight ahead", {0.f, 3.f}, {}, "Ally", true},
        {"an ally just off the line but within the probe's width", {0.4f, 3.f}, {}, "Ally", true},
        {"an ally beyond reach", {0.f, 4.8f}, {}, "Ally", false},
        {"an ally behind a brick wall", {0.f, 3.f}, {0.f, 1.5f}, "Ally", false},
        {"a brick ahead", {}, {0.f, 1.f}, "Ally", false},
        {"an ally beside, not ahead", {3.f, 0.f}, {}, "Ally", false},
        {"an untagged object ahead", {0.f, 3.f}, {}, "Untagged", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vec2 at{10.f, 5.f};
        // Facing up (its facing from the start), sight 4 units, probe radius 0.2.
        auto* tank = TestEnemy(at, {.checkRadius = 0.2f, .sight = 4.f, .drives = false});
        engine::GameObject* ally = c.ally == Vec2() ? nullptr : AllyTarget(at + c.ally, 0.35f, c.tag);
        engine::GameObject* brick = c.brick == Vec2() ? nullptr : Block(at + c.brick, {3.f, 0.5f}, "Bricks");
        Frame();
        EnemyFireController* fire = Fire(tank);
        fire->SetTankController(tank);
        ASSERT_EQ(tank->data.viewDirection, ObjectDirection::Up);

        const Tally t = Decide(*fire, 400);
        ASSERT_EQ(t.decisions, 400);
        EXPECT_GE(t.shortest, 0.4f - 1e-5f);
        EXPECT_LE(t.longest, 0.75f + 1e-5f);
        EXPECT_LT(t.shortest, 0.45f) << "the whole interval range is used";
        EXPECT_GT(t.longest, 0.7f);
        if (c.always) {
            EXPECT_EQ(t.fired, t.decisions);
            EXPECT_EQ(t.firePercent, 100.f);
        } else {
            EXPECT_NEAR(t.fired / double(t.decisions), 0.5, 0.08);
            EXPECT_EQ(t.firePercent, 50.f);
        }

        eng->world().Destroy(tank->gameObject());
        if (ally) eng->world().Destroy(ally);
        if (brick) eng->world().Destroy(brick);
        Frame();
    }
}

TEST_F(EnemyFireTest, ALosingDrawLeavesAnEarlierDecisionToFireStanding) {
    auto* tank = TestEnemy({5.f, 5.f}, {.drives = false});
    Frame();
    EnemyFireController* fire = Fire(tank);
    fire->SetTankController(tank);
    // Decide over and over without a shot ever leaving: once Fire is set nothing clears it.
    bool seen = false;
    for (int frame = 0; frame < 600; ++frame) {
        fire->Progress(kFrame);
        if (seen) {
            ASSERT_TRUE(fire->Fire()) << frame;
        }
        seen = seen || fire->Fire();
    }
    EXPECT_TRUE(seen);
}

TEST_F(EnemyFireTest, TheDecisionToFireWaitsWhileItsOnlyShotIsInFlight) {
    // A wide field: the enemy's one bullet flies a good while before it meets the boundary.
    Arena(24.f, 24.f);
    auto* tank = Spawn<EnemyController>("TankEnemy1", {12.f, 12.f});
    ASSERT_NE(tank, nullptr);
    StartReady(tank);
    EnemyFireController* fire = Fire(tank);
    ASSERT_NE(fire, nullptr);
    ASSERT_EQ(tank->fireController(), static_cast<IFireController*>(fire));
    ASSERT_EQ(tank->data.bulletMaxCount, 1);
    int shots = 0;
    tank->AddListener(TankEventId::Fire, EventAction::Make([&] { ++shots; }));

    // The first shot leaves soon after the first decision to fire.
    ASSERT_TRUE(RunUntil([&] { return shots == 1; }, 180));
    ASSERT_EQ(tank->data.bulletCount, 1);

    // While it flies, and while the cooldown runs after it is gone, the next decision to fire
    // is held ...
    ASSERT_TRUE(RunUntil([&] { return fire->Fire() || tank->data.bulletCount == 0; }, 600));
    ASSERT_EQ(tank->data.bulletCount, 1) << "the bullet disappeared before any decision to fire";
    int held = 0;
    int goneAt = -1;
    for (; shots == 1 && held < 600; ++held) {
        ASSERT_TRUE(fire->Fire()) << "held for " << held << " frames";
        if (goneAt < 0 && tank->data.bulletCount == 0) goneAt = held;
        Frame();
    }
    EXPECT_GT(held, 1);
    // ... and the next shot leaves as soon as the bullet is gone and the cooldown allows.
    ASSERT_EQ(shots, 2);
    const int waited = goneAt < 0 ? 0 : held - goneAt;
    EXPECT_LE(waited, int(tank->data.fireCooldown * 60) + 3);
    EXPECT_EQ(tank->data.bulletCount, 1);
}

}  // namespace
