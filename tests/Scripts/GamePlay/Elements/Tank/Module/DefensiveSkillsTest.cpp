// The shield generator and the two defensive skills.
#include <gtest/gtest.h>

#include <vector>

#include "CombatTestSupport.h"
#include "GamePlay/Elements/Tank/Module/SkillActiveShieldWhenHit.h"
#include "GamePlay/Elements/Tank/Module/SkillAvoidDamage.h"
#include "GamePlay/Elements/Tank/Module/TankArmor.h"
#include "GamePlay/Elements/Tank/Module/TankArmorGenerate.h"

using engine::Vec2;

namespace {

// Each test gets its tank, health and skill from Target, then drives them with frames or direct
// hits. The two pointers below refer to the latest tank, so tests that loop over cases call Target
// again after Reset.
class DefensiveSkillsTest : public combattest::CombatFixture {
protected:
    // The hit points are set and the health added before the skill, and Start comes last. The
    // skill is therefore already running when it is returned, as the listener count of 1 right
    // after Target shows.
    template <class Skill>
    Skill* Target(int32_t hp = 100) {
        tank = MakeTank({2.f, 3.f});
        tank->numbers.originHP = hp;
        health = AddHealth(tank);
        Skill* skill = tank->gameObject()->AddComponent<Skill>();
        Start(tank);
        return skill;
    }
    // Looked up afresh on every call, because shields come and go during a test; null means there
    // is none at the moment.
    TankArmor* Shield() const { return tank->gameObject()->GetComponent<TankArmor>(); }
    void Reset() {
        eng->world().Destroy(tank->gameObject());
        // Effects hang under the level, not under the tank, so they outlive it. Hiding them keeps
        // one case's effect out of the next case's ActiveEffects count.
        for (engine::GameObject* fx : level.others->children()) fx->SetActive(false);
        // Destroyed objects go at the end of a frame, so one has to pass before the next tank is
        // made.
        Frames(1);
    }

    combattest::TestTank* tank = nullptr;
    TankHealthBase* health = nullptr;
};

// ---------------------------------------------------------------- shield generator

TEST_F(DefensiveSkillsTest, TheGeneratorRaisesAShieldAfterItsFirstDelayAndThenAtEveryInterval) {
    auto* generator = Target<TankArmorGenerate>();
    // The authored delay range, re-armed with fixed numbers.
    generator->beginDurationMin = generator->beginDurationMax = 2.f;
    generator->generateDuration = 20.f;
    generator->armorDuration = 10.f;
    // Start has already begun the generator with its default range. Enabling it again makes it
    // take up the numbers set above.
    tank->EnableModule(generator);
    Drive(tank);

    std::vector<float> raised;  // seconds at which a shield appeared
    // Remembers the previous frame, so that a shield counts once when it appears and not on every
    // frame it is up. This needs armorDuration (10) below generateDuration (20); otherwise there
    // would be no gap between two shields.
    bool had = false;
    for (int step = 1; step <= 2500; ++step) {  // 50 s
        Frames(1);
        const bool has = Shield() != nullptr;
        if (has && !had) raised.push_back(static_cast<float>(step) * kStep);
        had = has;
    }
    // Raises come at 2, 22 and 42 s; the next would be at 62 s, past the 50 s driven here.
    ASSERT_EQ(raised.size(), 3u);
    EXPECT_NEAR(raised[0], 2.f, 0.03f);
    EXPECT_NEAR(raised[1], 22.f, 0.03f);
    EXPECT_NEAR(raised[2], 42.f, 0.03f);
}

TEST_F(DefensiveSkillsTest, TheFirstDelayIsDrawnWithinItsRange) {
    // The two ranges, 1 to 2 s and 4 to 5 s, do not overlap, so a fixed delay could not satisfy
    // both.
    for (float min : {1.f, 4.f}) {
        SCOPED_TRACE(min);
        auto* generator = Target<TankArmorGenerate>();
        generator->beginDurationMin = min;
        generator->beginDurationMax = min + 1.f;
        tank->EnableModule(generator);
        Drive(tank);
        float first = -1.f;
        // 400 steps are 8 s, well past the latest allowed delay of 5 s. If no shield appears,
        // first stays at -1 and fails the lower bound.
        for (int step = 1; step <= 400 && first < 0.f; ++step) {
            Frames(1);
            if (Shield()) first = static_cast<float>(step) * kStep;
        }
        EXPECT_GE(first, min);
        // The shield is noticed at the end of a frame, so it may be seen up to one step after the
        // delay ran out.
        EXPECT_LE(first, min + 1.f + kStep);
        Reset();
    }
}

TEST_F(DefensiveSkillsTest, TheGeneratorRaisesNothingOnATankThatIsNotActing) {
    auto* generator = Target<TankArmorGenerate>();
    tank->data.ready = false;
    // Called directly, so the refusal comes from the tank's state and not from a delay that has
    // yet to run out.
    generator->AddArmor();
    EXPECT_EQ(Shield(), nullptr);
}

// ---------------------------------------------------------------- shield when hit

TEST_F(DefensiveSkillsTest, ASurvivedHitRaisesATenSecondShieldByChanceAndTheFirstOneForSure) {
    enum Outcome { No, Yes, ByChance };
    struct Case {
        const char* what;
        float percent;
        bool trialed;  // the program's one sure shield was given already
        int32_t hit;
        // ByChance leaves the shield itself unchecked, since either result of the roll is right.
        Outcome shield;
        bool trialedAfter;
    };
    const Case cases[] = {
        {"the first survived hit, 20 %", 20.f, false, 30, Yes, true},
        {"later hits roll: a sure roll", 100.f, true, 30, Yes, true},
        {"later hits roll: a roll that never wins", -1.f, true, 30, No, true},
        {"10 % gets no sure first shield, only its roll", 10.f, false, 30, ByChance, false},
        {"a destroying hit raises nothing", 20.f, false, 500, No, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The flag belongs to the session and outlives the tank, so each case sets it anew.
        SessionState::Current().shieldWhenHitTrialed = c.trialed;
        auto* skill = Target<SkillActiveShieldWhenHit>();
        skill->percent = c.percent;
        health->TakeDamage(c.hit);
        if (c.shield != ByChance) {
            ASSERT_EQ(Shield() != nullptr, c.shield == Yes);
        }
        // No frame has passed since the hit, so the full duration is still left.
        if (Shield()) {
            EXPECT_FLOAT_EQ(Shield()->Duration(), SkillActiveShieldWhenHit::kShieldDuration);
        }
        // In the 10 % case the flag stays false even if the roll happens to win.
        EXPECT_EQ(SessionState::Current().shieldWhenHitTrialed, c.trialedAfter);
        Reset();
    }
}

TEST_F(DefensiveSkillsTest, TheShieldWhenHitSkillListensOnlyWhileItRuns) {
    auto* skill = Target<SkillActiveShieldWhenHit>();
    EXPECT_EQ(health->AfterTakeDamageCount(), 1u);
    tank->EnableModule(skill);
    // Enabling a skill that already runs must not add a second listener, or one hit would be
    // answered twice.
    EXPECT_EQ(health->AfterTakeDamageCount(), 1u);
    skill->End();
    EXPECT_EQ(health->AfterTakeDamageCount(), 0u);
    health->TakeDamage(10);
    EXPECT_EQ(Shield(), nullptr);
}

// ---------------------------------------------------------------- avoid damage

TEST_F(DefensiveSkillsTest, AnAvoidedHitCostsNothingAndShowsTheEffectWhereTheTankIs) {
    struct Case {
        float percent;
        int32_t hpLostBefore;
        int32_t hit;
        // Total loss expected once the hit is through, including what was lost before: 100 lost
        // plus a hit of 40 gives 140.
        int32_t hpLost;
        int effects;
    };
    const Case cases[] = {
        {100.f, 0, 40, 0, 1},
        {-1.f, 0, 40, 40, 0},      // a roll that never wins
        {100.f, 100, 40, 140, 0},  // a tank at 0 does not dodge
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.percent << "% at " << c.hpLostBefore << " lost");
        auto* skill = Target<SkillAvoidDamage>();
        skill->percent = c.percent;
        skill->prefabEffect = combattest::RefTo(eng->templates().Load("BulletImpact"));
        // With 100 hit points, a loss of 100 puts the tank at 0, where even a 100 % chance does
        // not dodge.
        tank->data.hpLost = c.hpLostBefore;
        // The skill is called as a filter, without the health module, and returns the damage it
        // lets through: 0, 40 and 140 - 100 = 40.
        EXPECT_EQ(skill->TakeDamage(c.hit), c.hpLost - c.hpLostBefore);
        EXPECT_EQ(ActiveEffects("BulletImpact"), c.effects);
        if (c.effects > 0) {
            EXPECT_EQ(level.others->children().back()->position(), Vec2(2.f, 3.f));
        }
        Reset();
    }
}

TEST_F(DefensiveSkillsTest, TheAvoidSkillIsAFilterOnlyWhileItRuns) {
    auto* skill = Target<SkillAvoidDamage>();
    skill->percent = 100.f;
    health->TakeDamage(40);
    EXPECT_EQ(tank->data.hpLost, 0) << "no effect template: the hit is still avoided";
    skill->End();
    health->TakeDamage(40);
    // 40 and not 80: the first hit was avoided, and the second got through once End had taken the
    // filter off.
    EXPECT_EQ(tank->data.hpLost, 40);
}

}  // namespace
