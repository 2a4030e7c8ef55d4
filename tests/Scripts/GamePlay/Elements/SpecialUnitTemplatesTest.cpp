/*
 * Instantiates the shipped templates of the bosses, the support unit, the headquarters and the
 * ambulance, and checks the wiring their controllers rely on. For a boss, the test follows its own
 * wreck reference, creates that wreck and starts its death animation. For the two structures, it
 * sets the warning trigger and watches the animator go to the warning state and back. These two
 * tests capture the log from before the template is instantiated, so an error logged while loading
 * fails them as well. Objects are destroyed and a frame is run before the next template's turn.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GamePlay/Elements/Ambulance/AmbulanceController.h"
#include "GamePlay/Elements/HeadQuarters/HeadQuarterController.h"
#include "GamePlay/Elements/Tank/Enemy/BossController.h"
#include "GamePlay/Elements/Tank/Enemy/EnemySupportController.h"
#include "GamePlay/Elements/Tank/Enemy/GhostTankController.h"
#include "SpecialUnitTestSupport.h"
#include "engine/Animation/Animator.h"
#include "engine/Core/Log.h"
#include "engine/Physics/Rigidbody2D.h"

namespace {

class SpecialUnitTemplatesTest : public specialtest::SpecialFixture {
protected:
    // Returns the texts instead of a count, so comparing the result with an empty list prints the
    // offending messages when a test fails.
    static std::vector<std::string> Errors(const engine::LogCapture& log) {
        std::vector<std::string> out;
        for (const auto& line : log.Lines())
            if (line.level == engine::LogLevel::Error) out.push_back(line.text);
        return out;
    }
};

// Every boss leaves the shipped wreck, whose rig has the three facings.
TEST_F(SpecialUnitTemplatesTest, EveryBossLeavesAWreckWithItsThreeFacings) {
    for (const char* name : {"TankEnemy1Big", "TankEnemy2Big", "TankEnemy3Big", "TankEnemy4Big"}) {
        SCOPED_TRACE(name);
        engine::LogCapture log;
        engine::GameObject* o = eng->templates().Instantiate(name, level->tankContainer);
        ASSERT_NE(o, nullptr);
        auto* boss = o->GetComponent<BossController>();
        ASSERT_NE(boss, nullptr);
        // Has to stop the test here, because the reference is dereferenced below to create the
        // wreck.
        ASSERT_TRUE(boss->ghost);
        EXPECT_GT(boss->hpConfig, 100) << "the authored enemy settings are still read";

        engine::GameObject* wreck = eng->templates().Instantiate(*boss->ghost.target, level->otherObjContainer);
        ASSERT_NE(wreck, nullptr);
        auto* ghost = wreck->GetComponent<GhostTankController>();
        ASSERT_NE(ghost, nullptr);
        EXPECT_TRUE(ghost->prefabExplosion);
        ASSERT_TRUE(ghost->skeletonAnimation);
        // Facing down must select "die_c". The loop below then looks for the clips of the other
        // facings by name, without playing them.
        ghost->Initialize(ObjectDirection::Down);
        EXPECT_EQ(ghost->skeletonAnimation->CurrentAnimation(), "die_c");
        for (const char* animation : {"die_a", "die_b", "die_c"})
            EXPECT_TRUE(ghost->skeletonAnimation->HasAnimation(animation)) << animation;
        EXPECT_EQ(Errors(log), std::vector<std::string>{});
        eng->world().Destroy(o);
        eng->world().Destroy(wreck);
        Frame();
    }
}

TEST_F(SpecialUnitTemplatesTest, TheSupportUnitHasItsController) {
    engine::GameObject* o = eng->templates().Instantiate("TankEnemySupportUnit", level->tankContainer);
    ASSERT_NE(o, nullptr);
    auto* support = o->GetComponent<EnemySupportController>();
    ASSERT_NE(support, nullptr);
    EXPECT_EQ(support->tankId, GameEntityId::TankEnemySupportUnit);
}

// The headquarters and the ambulance warn through an animator with a "warning" trigger that
// plays and settles again; the ambulance has a body that drives by its velocity.
TEST_F(SpecialUnitTemplatesTest, TheStructuresWarnThroughTheirAnimators) {
    for (const char* name : {"Headquarters", "Ambulance"}) {
        SCOPED_TRACE(name);
        engine::LogCapture log;
        engine::GameObject* o = eng->templates().Instantiate(name, level->tankContainer);
        ASSERT_NE(o, nullptr);
        // Stays null when the object has neither controller, which the assertion after the two
        // lookups catches before the animator is used.
        engine::Animator* animator = nullptr;
        if (auto* hq = o->GetComponent<HeadQuarterController>()) animator = hq->animator.Get();
        if (auto* ambulance = o->GetComponent<AmbulanceController>()) {
            animator = ambulance->animator.Get();
            EXPECT_GT(ambulance->speed, 0.f);
            EXPECT_LT(ambulance->speed, 10.f) << "a convoy, slower than the default";
            EXPECT_EQ(o->GetComponent<engine::Rigidbody2D>()->bodyType(), engine::BodyType::Kinematic);
        }
        ASSERT_NE(animator, nullptr);
        EXPECT_TRUE(animator->HasParameter(HeadQuarterController::Warning));
        Frame();
        animator->SetTrigger(HeadQuarterController::Warning);
        // The trigger is set between two frames, so the animator gets an update to act on it
        // before its state is read.
        Frame();
        EXPECT_TRUE(animator->IsInState("Warning"));
        // One second is the time allowed for the warning to finish; a state that lasted longer or
        // had no way back to "Idle" would fail the next check.
        RunFor(1.f);
        EXPECT_TRUE(animator->IsInState("Idle"));
        EXPECT_EQ(Errors(log), std::vector<std::string>{});
        eng->world().Destroy(o);
        Frame();
    }
}

}  // namespace
