// The shipped templates: every enemy-side tank becomes ready steered and triggered by its own
// AI, with a behaviour list and masks that see the allies and the obstacles; every allied
// object carries the "Ally" tag the AI looks for.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "EnemyAiTestSupport.h"

namespace {

using namespace enemyaitest;

const char* const kEnemyTemplates[] = {
    "TankEnemy1",
    "TankEnemy2",
    "TankEnemy3",
    "TankEnemy4",
    "TankEnemy5",
    "TankEnemy6",
    "TankEnemy1Big",
    "TankEnemy2Big",
    "TankEnemy3Big",
    "TankEnemy4Big",
    "TankEnemySupportUnit",
    "Alien1",
    "Alien2",
    "Alien3",
    "Alien4",
    "Alien5",
    "Alien6",
    "Alien7",
    "Alien8",
    "Alien9",
    "Alien10",
};

// These are instantiated as plain objects in the test below, so an entry needs no tank controller,
// only the right tag and layer.
const char* const kAllyTemplates[] = {"TankAlly1",   "TankAlly2",    "TankAlly3",
                                      "TankBooster", "Headquarters", "Ambulance"};

class EnemyAiTemplatesTest : public EnemyAiFixture {};

TEST_F(EnemyAiTemplatesTest, EveryEnemyTemplateBecomesReadyWithItsOwnSteeringAndTrigger) {
    const int ally = eng->physics().layers().IndexOf("Ally");
    const engine::LayerMask obstacles = engine::LayerMask::FromNames({"Bricks", "Bound"});
    for (const char* name : kEnemyTemplates) {
        SCOPED_TRACE(name);
        // The list mixes enemy tanks and aliens, so they are fetched through the common
        // TankController base.
        auto* tank = Spawn<TankController>(name, {5.f, 5.f});
        ASSERT_NE(tank, nullptr);
        EnemyMoveController* move = Move(tank);
        EnemyFireController* fire = Fire(tank);
        ASSERT_NE(move, nullptr);
        ASSERT_NE(fire, nullptr);
        StartReady(tank);
        // The casts convert to the interface pointer first, so the comparison is between pointers
        // of the same type. Equality shows that the tank took these modules as its own steering
        // and trigger.
        EXPECT_EQ(tank->moveController(), static_cast<IMoveController*>(move));
        EXPECT_EQ(tank->fireController(), static_cast<IFireController*>(fire));

        EXPECT_FALSE(move->data.movements.empty());
        EXPECT_EQ(move->BehaviourCount(), move->data.movements.size());
        EXPECT_EQ(move->tankController, tank);
        // Masking and comparing with the full set requires both Bricks and Bound; a mask with just
        // one of them fails.
        EXPECT_EQ(move->data.layerMask & obstacles, obstacles);
        EXPECT_TRUE(move->data.layerMask.Contains(ally)) << "a tank blocked by an ally faces it";
        // The cruise settings matter only to a tank that lists Cruise. It stops within four
        // collider radii, so a radius of 0.35 would need a sight above 1.4, or the tank would
        // never drive toward an ally before stopping.
        if (std::find(move->data.movements.begin(), move->data.movements.end(), EEnemyMovement::Cruise) !=
            move->data.movements.end()) {
            EXPECT_TRUE(move->data.cruiseLayerMask.Contains(ally));
            EXPECT_GT(move->data.cruiseFindDistance, 4.f * move->ColliderRadius())
                << "it must see an ally farther away than it stops";
        }

        EXPECT_TRUE(fire->data.Ready);
        EXPECT_EQ(fire->tankController(), tank);
        EXPECT_TRUE(fire->data.layerMask.Contains(ally));
        EXPECT_TRUE(fire->data.layerMask.Contains(eng->physics().layers().IndexOf("Bricks")))
            << "it must not see allies through walls";
        EXPECT_GT(fire->data.checkRadius, 0.f);
        EXPECT_GT(fire->data.cruiseFindDistance, 1.f);

        // Every template spawns at (5, 5), so the tank is ended, destroyed and given a frame
        // before the next one takes its place. Left standing, it would be an obstacle for its
        // successor.
        level->updater->End(tank);
        eng->world().Destroy(tank->gameObject());
        Frame();
    }
}

TEST_F(EnemyAiTemplatesTest, EveryAlliedObjectIsTaggedAlly) {
    for (const char* name : kAllyTemplates) {
        SCOPED_TRACE(name);
        engine::GameObject* o = eng->templates().Instantiate(name, level->tankContainer, Vec2{5.f, 5.f});
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->tag(), "Ally");
        EXPECT_EQ(o->layer(), eng->physics().layers().IndexOf("Ally"));
        eng->world().Destroy(o);
        Frame();
    }
}

}  // namespace
