#include "GamePlay/Elements/Tank/Module/HeadQuarterHealth.h"

#include <gtest/gtest.h>

#include <vector>

#include "CombatTestSupport.h"
#include "GamePlay/Elements/Tank/Module/TankArmor.h"

namespace {

class HeadQuarterHealthTest : public combattest::CombatFixture {
protected:
    HeadQuarterHealth* Headquarters(int32_t hp) {
        hq = MakeTank({0.f, 0.f}, "Ally");
        hq->numbers.originHP = hp;
        HeadQuarterHealth* health = AddHealth<HeadQuarterHealth>(hq);
        Start(hq);
        events.AddListener(listener = eng->world().CreateObject("Listener"), EventId::HomeTakeDamage,
                           EventAction::Make([this] { ++homeTakeDamage; }));
        return health;
    }

    combattest::TestTank* hq = nullptr;
    engine::GameObject* listener = nullptr;
    int homeTakeDamage = 0;
};

// Every hit that gets through costs one hit point, whatever the bullet's damage, and is
// announced, the destroying one included.
TEST_F(HeadQuarterHealthTest, EveryHitCostsOneHitPointAndIsAnnounced) {
    struct Case {
        int32_t hp;
        std::vector<int32_t> hits;
        int32_t hpLost;
        bool destroyed;
    };
    const Case cases[] = {
        {3, {500}, 1, false}, {3, {500, 1, 99999}, 3, true}, {3, {0}, 1, false},  // even a bullet without damage
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.hits.size() << " hits");
        HeadQuarterHealth* health = Headquarters(c.hp);
        level.destroyed.clear();
        homeTakeDamage = 0;
        for (int32_t hit : c.hits) health->TakeDamage(hit);
        EXPECT_EQ(hq->data.hpLost, c.hpLost);
        EXPECT_EQ(!level.destroyed.empty(), c.destroyed);
        EXPECT_EQ(homeTakeDamage, static_cast<int>(c.hits.size()));
        eng->world().Destroy(hq->gameObject());
        eng->world().Destroy(listener);
        Frames(1);
    }
}

// The headquarters' own reaction (a 7-second shield per survived hit) is wired to the event;
// while shielded, a hit does nothing and announces nothing.
TEST_F(HeadQuarterHealthTest, AShieldedHeadquartersLosesNothingAndAnnouncesNothing) {
    HeadQuarterHealth* health = Headquarters(3);
    events.AddListener(listener, EventId::HomeTakeDamage, EventAction::Make([this] {
                           if (hq->data.hp() > 0) TankArmor::Raise(*hq, 7.f);
                       }));
    health->TakeDamage(100);
    EXPECT_EQ(hq->data.hpLost, 1);
    health->TakeDamage(100);
    health->TakeDamage(100);
    EXPECT_EQ(hq->data.hpLost, 1);
    EXPECT_EQ(homeTakeDamage, 1);
    EXPECT_EQ(Plays(kMetal), 3) << "the hit that counted, then the shield twice";
}

}  // namespace
