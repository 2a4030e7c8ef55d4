#include "GamePlay/Elements/Tank/Module/TankArmor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "CombatTestSupport.h"
#include "engine/Animation/Animator.h"

namespace {

class TankArmorTest : public combattest::CombatFixture {
protected:
    TankHealthBase* Target(int32_t hp = 100) {
        tank = MakeTank({0.f, 0.f}, "Ally");
        tank->numbers.originHP = hp;
        TankHealthBase* health = AddHealth(tank);
        Start(tank);
        return health;
    }
    // Whether the tank's updater drives `armor` (exactly once).
    bool Driven(TankArmor* armor) const {
        const auto& live = tank->data2.updater->Data().Elements;
        return std::count(live.begin(), live.end(), static_cast<IElement*>(armor)) == 1;
    }
    // Seconds of frames of `dt` until the tank has no shield any more (or `limit` seconds).
    float SecondsUntilGone(float dt, float limit) {
        float t = 0.f;
        while (t < limit && tank->gameObject()->GetComponent<TankArmor>()) {
            tank->Progress(dt);
            t += dt;
            Frames(1, 0.f);  // the ended module and its bubble go at the end of a frame
        }
        return t;
    }

    combattest::TestTank* tank = nullptr;
};

TEST_F(TankArmorTest, AShieldAbsorbsEveryHitWithTheMetalSoundAndNoBar) {
    TankHealthBase* health = Target();
    TankArmor* armor = TankArmor::Raise(*tank, 10.f);
    EXPECT_TRUE(Driven(armor));
    ASSERT_NE(armor->Bubble(), nullptr);
    EXPECT_EQ(armor->Bubble()->parent(), tank->gameObject());
    EXPECT_EQ(armor->Bubble()->name(), "ShieldTank");
    for (int32_t hit : {1, 50, 100000}) health->TakeDamage(hit);
    EXPECT_EQ(tank->data.hpLost, 0);
    EXPECT_EQ(Plays(kMetal), 3);
    EXPECT_FALSE(health->container->activeSelf());
}

// A new shield starts at 15 seconds and takes the raiser's time; raising one while a shield is
// up sets the time left, it does not add.
TEST_F(TankArmorTest, RaisingAShieldSetsTheTimeLeft) {
    struct Case {
        float first;
        float second;  // raised 1 s after the first; 0: not raised
        float lasts;   // seconds from the first raise until the shield is gone
    };
    const Case cases[] = {
        {5.f, 0.f, 5.f},
        {12.f, 5.f, 6.f},  // 12 s left after 1 s... then 5 from there
        {2.f, 10.f, 11.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.first << " then " << c.second);
        Target();
        TankArmor* armor = tank->AddModule<TankArmor>();
        EXPECT_FLOAT_EQ(armor->Duration(), TankArmor::kStartDuration);
        armor->SetDuration(c.first);
        float t = 0.f;
        if (c.second > 0.f) {
            for (; t < 1.f; t += 0.25f) tank->Progress(0.25f);
            EXPECT_EQ(TankArmor::Raise(*tank, c.second), armor) << "the same module";
            EXPECT_FLOAT_EQ(armor->Duration(), c.second);
        }
        t += SecondsUntilGone(0.25f, 30.f);
        EXPECT_FLOAT_EQ(t, c.lasts + 0.25f) << "ended at the updater's step after the time ran out";
        eng->world().Destroy(tank->gameObject());
        Frames(1);
    }
}

TEST_F(TankArmorTest, TheBubbleBlinksOutInTheLastThreeSecondsAndComesBackWhenRenewed) {
    Target();
    TankArmor* armor = TankArmor::Raise(*tank, 5.f);
    engine::Animator* bubble = armor->BubbleAnimator();
    ASSERT_NE(bubble, nullptr);
    Frames(1, 0.f);
    EXPECT_TRUE(bubble->IsInState("Showing"));

    tank->Progress(1.f);  // 4 s left
    EXPECT_EQ(armor->State(), TankArmor::AnimState::playing);
    tank->Progress(1.f);  // 3 s left: blinking out
    EXPECT_EQ(armor->State(), TankArmor::AnimState::ending);
    Frames(1, 0.f);
    EXPECT_TRUE(bubble->IsInState("Blinking"));
    tank->Progress(1.f);  // 2 s left
    EXPECT_EQ(armor->State(), TankArmor::AnimState::ending);

    TankArmor::Raise(*tank, 10.f);
    tank->Progress(0.1f);
    EXPECT_EQ(armor->State(), TankArmor::AnimState::playing);
    Frames(1, 0.f);
    EXPECT_TRUE(bubble->IsInState("Showing"));
}

TEST_F(TankArmorTest, AnEndedShieldTakesItsFilterAndBubbleAndALaterRaiseStartsANewOne) {
    TankHealthBase* health = Target();
    TankArmor* armor = TankArmor::Raise(*tank, 1.f);
    engine::Ref<engine::GameObject> bubble = armor->Bubble();
    EXPECT_EQ(health->FilterCount(), 1u);

    tank->Progress(1.f);
    EXPECT_TRUE(armor->RemovalPending());
    EXPECT_EQ(health->FilterCount(), 1u) << "it leaves at the next step, not now";
    tank->Progress(0.02f);
    EXPECT_EQ(health->FilterCount(), 0u);
    Frames(1, 0.f);
    EXPECT_EQ(tank->gameObject()->GetComponent<TankArmor>(), nullptr);
    EXPECT_FALSE(bubble);

    health->TakeDamage(10);
    EXPECT_EQ(tank->data.hpLost, 10);

    TankArmor* next = TankArmor::Raise(*tank, 4.f);
    EXPECT_NE(next, nullptr);
    EXPECT_FLOAT_EQ(next->Duration(), 4.f);
    EXPECT_TRUE(Driven(next));
    EXPECT_EQ(health->FilterCount(), 1u);
}

// The shield runs out in a frame, and before the tank's updater takes it off, something raises
// a shield (a pickup, a skill, the generator). The module is still there, so the raise finds it;
// the raise must call the removal off, or the new shield would vanish at the next step.
TEST_F(TankArmorTest, AShieldRaisedInTheFrameTheOldOneExpiresIsKept) {
    struct Case {
        const char* raiser;
        float duration;
    };
    const Case cases[] = {{"Raise", 10.f}, {"AddModule then SetDuration", 7.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raiser);
        TankHealthBase* health = Target();
        TankArmor* armor = TankArmor::Raise(*tank, 0.5f);
        engine::Ref<engine::GameObject> bubble = armor->Bubble();
        tank->Progress(0.5f);
        ASSERT_TRUE(armor->RemovalPending());

        TankArmor* raised = nullptr;
        if (c.raiser[0] == 'R') {
            raised = TankArmor::Raise(*tank, c.duration);
        } else {
            raised = tank->AddModule<TankArmor>();
            raised->SetDuration(c.duration);
        }
        EXPECT_EQ(raised, armor);
        EXPECT_FALSE(armor->RemovalPending());

        tank->Progress(0.5f);
        tank->ProgressFixed();
        Frames(1, 0.f);
        ASSERT_EQ(tank->gameObject()->GetComponent<TankArmor>(), armor) << "the module stays";
        EXPECT_TRUE(Driven(armor));
        EXPECT_TRUE(bubble) << "with its bubble";
        EXPECT_EQ(health->FilterCount(), 1u);
        EXPECT_FLOAT_EQ(armor->Duration(), c.duration - 0.5f) << "and it keeps counting";
        health->TakeDamage(50);
        EXPECT_EQ(tank->data.hpLost, 0);

        // It still ends when its own time is up.
        EXPECT_FLOAT_EQ(SecondsUntilGone(0.5f, 30.f), c.duration);
        EXPECT_EQ(health->FilterCount(), 0u);
        eng->world().Destroy(tank->gameObject());
        Frames(1);
    }
}

TEST_F(TankArmorTest, ACalledOffRemovalStillTearsTheShieldDownIfTheTankStopsMeanwhile) {
    TankHealthBase* health = Target();
    TankArmor* armor = TankArmor::Raise(*tank, 0.5f);
    engine::Ref<engine::GameObject> bubble = armor->Bubble();
    tank->Progress(0.5f);
    TankArmor::Raise(*tank, 10.f);

    tank->data.ready = false;  // destroyed in between
    tank->data2.updater->SafeRemoveElements();
    Frames(1, 0.f);
    EXPECT_EQ(tank->gameObject()->GetComponent<TankArmor>(), nullptr);
    EXPECT_FALSE(bubble);
    EXPECT_EQ(health->FilterCount(), 0u);
    EXPECT_TRUE(tank->data2.updater->Data().Elements.end() == std::find(tank->data2.updater->Data().Elements.begin(),
                                                                        tank->data2.updater->Data().Elements.end(),
                                                                        static_cast<IElement*>(armor)));
}

}  // namespace
