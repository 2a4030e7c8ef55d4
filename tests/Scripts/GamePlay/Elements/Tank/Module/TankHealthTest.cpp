/*
 * Drives a tank's health module through TakeDamage, RegenHealth and its collider listener, then
 * reads the outcome from hpLost, the bar, the level's list of destroyed tanks and the sound
 * counts. A hit first runs through the damage filters; what is left is added to hpLost, which
 * either destroys the tank or shows the bar with a metal sound, and the after-damage listeners
 * hear of both. The level and the sound counts outlive a single tank, so the table tests compare
 * counts before and after a hit and destroy their tank at the end of each pass.
 */
#include "GamePlay/Elements/Tank/Module/TankHealthBase.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CombatTestSupport.h"
#include "GamePlay/Elements/Tank/Module/SkillAvoidDamage.h"
#include "GamePlay/Elements/Tank/Module/TankArmor.h"

using engine::Vec2;

namespace {

// Holds only the tank of the latest Target call, so a test must be done with one tank before it
// asks for the next.
class TankHealthTest : public combattest::CombatFixture {
protected:
    // A started tank of `hp` hit points with a health module.
    TankHealthBase* Target(int32_t hp = 100) {
        // The hit points go in before the module is added and the tank started, so whatever is
        // read at set-up is the case's value and not a default.
        tank = MakeTank({0.f, 0.f});
        tank->numbers.originHP = hp;
        TankHealthBase* health = AddHealth(tank);
        Start(tank);
        return health;
    }
    // A full bar is 1 wide, so the width reads as the share of hit points left: 50 lost of 200
    // gives 0.75.
    float BarWidth(TankHealthBase* health) const { return health->healthBar->size.x; }
    bool BarShown(TankHealthBase* health) const { return health->container->activeSelf(); }

    combattest::TestTank* tank = nullptr;
};

// ---------------------------------------------------------------- taking damage

TEST_F(TankHealthTest, DamageLowersTheHitPointsAndTheLastHitDestroysTheTank) {
    struct Case {
        int32_t hp;
        std::vector<int32_t> hits;
        // Not capped at hp: a single hit of 150 on 100 hit points counts as 150.
        int32_t hpLost;
        bool destroyed;
        int metalSounds;
        int afterDamage;  // calls of an after-damage listener
        // The width left by the last hit that did not destroy the tank. With 60 and then 40 on 100
        // hit points it stays at 0.4.
        float barWidth;
    };
    const Case cases[] = {
        {100, {30}, 30, false, 1, 1, 0.7f},     {100, {30, 20}, 50, false, 2, 2, 0.5f},
        {100, {150}, 150, true, 0, 1, 1.f},      // destroyed: no bar, no sound, the listeners still hear it
        {100, {60, 40}, 100, true, 1, 2, 0.4f},  // exactly 0 is destroyed too
        {100, {0}, 0, false, 0, 0, 1.f},         // nothing at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.hits.size() << " hits, first " << c.hits[0]);
        TankHealthBase* health = Target(c.hp);
        int heard = 0;
        health->AddListener(EventAction::Make([&] { ++heard; }));
        // The level is shared by the cases, so a tank destroyed in an earlier one must not be
        // found here.
        level.destroyed.clear();
        const int metalBefore = Plays(kMetal);

        for (int32_t hit : c.hits) health->TakeDamage(hit);

        EXPECT_EQ(tank->data.hpLost, c.hpLost);
        EXPECT_EQ(!level.destroyed.empty(), c.destroyed);
        // A destroyed tank is switched off but still exists, which is why its data and bar can be
        // read after the last hit.
        EXPECT_EQ(tank->gameObject()->activeSelf(), !c.destroyed);
        EXPECT_EQ(Plays(kMetal) - metalBefore, c.metalSounds);
        EXPECT_EQ(heard, c.afterDamage);
        EXPECT_FLOAT_EQ(BarWidth(health), c.barWidth);
        eng->world().Destroy(tank->gameObject());
        Frames(1);
    }
}

TEST_F(TankHealthTest, ATankAlreadyDestroyedIsNotReportedAgain) {
    TankHealthBase* health = Target(100);
    health->TakeDamage(100);
    // hpLost has already reached 100; this hit lands on a tank that is switched off and must not
    // add a second entry.
    health->TakeDamage(100);
    EXPECT_EQ(level.destroyed.size(), 1u);
}

// The filters run in the order added, each on what the last one passed on; the first one that
// gives 0 or less ends the chain, and then nothing happens at all.
TEST_F(TankHealthTest, DamagePassesThroughTheFiltersInTheOrderTheyWereAdded) {
    struct Case {
        const char* what;
        std::vector<std::string> filters;  // "halve", "shield", "avoid" (always), "dodge-never", "spy"
        int32_t damage;
        int32_t hpLost;
        int metalSounds;
        int avoidEffects;
        bool spySaw;
    };
    // In the chain case 80 becomes 40, then 20, and the spy passes the 20 on. Behind a shield the
    // spy must stay unused, which shows that the chain ended there and did not just carry a 0
    // along.
    const Case cases[] = {
        {"one filter", {"halve"}, 80, 40, 1, 0, false},
        {"a chain", {"halve", "halve", "spy"}, 80, 20, 1, 0, true},
        {"a shield takes everything", {"shield", "spy"}, 80, 0, 1, 0, false},
        {"avoid first: no metal", {"avoid", "shield"}, 80, 0, 0, 1, false},
        {"shield first: avoid never rolls", {"shield", "avoid"}, 80, 0, 1, 0, false},
        {"an avoid skill that fails passes the hit on", {"dodge-never", "halve"}, 80, 40, 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // With 1000 hit points a hit of 80 can't destroy the tank, so the bar check below depends
        // only on whether damage got through.
        TankHealthBase* health = Target(1000);
        bool spySaw = false;
        for (const std::string& f : c.filters) {
            if (f == "halve") {
                health->AddListener(DamageFilter::Make([](int32_t d) { return d / 2; }));
            } else if (f == "spy") {
                health->AddListener(DamageFilter::Make([&](int32_t d) {
                    spySaw = true;
                    return d;
                }));
            } else if (f == "shield") {
                TankArmor::Raise(*tank, 10.f);
            } else {
                auto* skill = tank->gameObject()->AddComponent<SkillAvoidDamage>();
                // 100 avoids the hit and -1 never does, so neither case hangs on a random roll.
                skill->percent = f == "avoid" ? 100.f : -1.f;
                skill->prefabEffect = combattest::RefTo(eng->templates().Load("BulletImpact"));
                tank->EnableModule(skill);
            }
        }
        const int metalBefore = Plays(kMetal);
        health->TakeDamage(c.damage);
        EXPECT_EQ(tank->data.hpLost, c.hpLost);
        EXPECT_EQ(Plays(kMetal) - metalBefore, c.metalSounds);
        EXPECT_EQ(ActiveEffects("BulletImpact"), c.avoidEffects);
        EXPECT_EQ(spySaw, c.spySaw);
        EXPECT_EQ(BarShown(health), c.hpLost > 0) << "no bar for a hit that did nothing";
        eng->world().Destroy(tank->gameObject());
        // The effects hang under the level and not under the tank, so they outlast it and would be
        // counted again in the next case.
        for (engine::GameObject* fx : level.others->children()) fx->SetActive(false);
        Frames(1);
    }
}

TEST_F(TankHealthTest, FiltersAreRemovedByIdentityAndEndDropsThemButKeepsTheAfterDamageListeners) {
    TankHealthBase* health = Target(100);
    const DamageFilter halve = DamageFilter::Make([](int32_t d) { return d / 2; });
    // Does the same as halve but comes from its own Make call, so removing halve must leave it in
    // place.
    const DamageFilter other = DamageFilter::Make([](int32_t d) { return d / 2; });
    health->AddListener(halve);
    health->AddListener(other);
    health->AddListener(halve);
    health->RemoveListener(halve);
    EXPECT_EQ(health->FilterCount(), 1u) << "every registration of it, and only it";

    int heard = 0;
    health->AddListener(EventAction::Make([&] { ++heard; }));
    // With the filters gone the next hit of 10 costs the full 10 and not 5, while the after-damage
    // listener still hears it.
    health->End();
    EXPECT_EQ(health->FilterCount(), 0u);
    EXPECT_EQ(health->AfterTakeDamageCount(), 1u);
    health->TakeDamage(10);
    EXPECT_EQ(tank->data.hpLost, 10);
    EXPECT_EQ(heard, 1);
}

// ---------------------------------------------------------------- bullets

TEST_F(TankHealthTest, TheBulletListenerTakesABulletsDamageOnlyWhileTheLevelIsPlayed) {
    struct Case {
        bool playing;
        bool bullet;
        bool handled;
        int32_t hpLost;
    };
    const Case cases[] = {{true, true, true, 35}, {false, true, false, 0}, {true, false, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "playing " << c.playing << " bullet " << c.bullet);
        TankHealthBase* health = Target(100);
        level.playing = c.playing;
        engine::Collider2D* other = nullptr;
        if (c.bullet) {
            // Placed at (4, 4), well off the tank at the origin, so the 35 lost comes from the
            // direct listener call below and not from a contact in the physics.
            other = Shoot("BulletPlayer1", {4.f, 4.f}, Vec2::Up(), 0.f, nullptr, 35)
                        ->gameObject()
                        ->GetComponent<engine::CircleCollider2D>();
        } else {
            engine::GameObject* rock = eng->world().CreateObject("Rock");
            rock->AddComponent<engine::Rigidbody2D>();
            other = rock->AddComponent<engine::CircleCollider2D>();
        }
        EXPECT_EQ(health->TriggerEnter2DListener(other), c.handled);
        EXPECT_EQ(tank->data.hpLost, c.hpLost);
        eng->world().Destroy(tank->gameObject());
        Frames(1);
    }
}

TEST_F(TankHealthTest, TheBulletListenerIsRegisteredOnceHoweverOftenTheModuleIsEnabled) {
    TankHealthBase* health = Target(100);
    auto* collider = tank->gameObject()->GetComponent<TankColliderBase>();
    // Starting the tank has already registered the listener, so the two further calls must leave
    // the count at 1.
    EXPECT_EQ(collider->ListenerCount(), 1u);
    tank->EnableModule(health);
    tank->EnableModule(health);
    EXPECT_EQ(collider->ListenerCount(), 1u);
}

// ---------------------------------------------------------------- the bar

TEST_F(TankHealthTest, TheBarShowsForOneSecondAfterEachChange) {
    TankHealthBase* health = Target(200);
    EXPECT_EQ(health->MaxHealth(), 200);
    EXPECT_EQ(health->OriginSize(), Vec2(1.f, 0.1f));
    EXPECT_FALSE(BarShown(health));

    health->TakeDamage(50);
    EXPECT_TRUE(BarShown(health));
    EXPECT_FLOAT_EQ(BarWidth(health), 0.75f);
    EXPECT_FLOAT_EQ(health->healthBar->size.y, 0.1f);
    tank->Progress(0.5f);
    EXPECT_TRUE(BarShown(health));
    health->TakeDamage(50);  // a new change: a full second again
    // This is 1.25 s after the first hit but 0.75 s after the second, so the bar would be gone had
    // the second hit not restarted the time. The next 0.25 s completes the second.
    tank->Progress(0.75f);
    EXPECT_TRUE(BarShown(health));
    tank->Progress(0.25f);
    EXPECT_FALSE(BarShown(health));
    EXPECT_FLOAT_EQ(BarWidth(health), 0.5f);
}

TEST_F(TankHealthTest, RegenerationOnFullHealthStillShowsTheBarAndTheEffect) {
    TankHealthBase* health = Target(100);
    health->RegenHealth();
    EXPECT_TRUE(BarShown(health));
    EXPECT_FLOAT_EQ(health->ShowDuration(), 1.f);
    EXPECT_FLOAT_EQ(BarWidth(health), 1.f);
    EXPECT_NE(tank->gameObject()->Find("Regen"), nullptr) << "the effect is attached to the tank";

    health->TakeDamage(60);
    // One call brings hpLost from 60 back to 0, so it restores everything at once.
    health->RegenHealth();
    EXPECT_EQ(tank->data.hpLost, 0);
    EXPECT_FLOAT_EQ(BarWidth(health), 1.f);
}

}  // namespace
