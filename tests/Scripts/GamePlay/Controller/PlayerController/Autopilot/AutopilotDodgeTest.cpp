// The autopilot on a small painted field: an enemy bullet coming at it in line is dodged,
// by shooting it down when the tank already faces it, else by stepping out of its lane.
#include "GamePlay/Controller/PlayerController/Autopilot/Autopilot.h"

#include "GamePlay/Elements/Bullet/BulletBase.h"
#include "Scripts/GamePlay/Controller/LevelViewController/LevelTestSupport.h"

namespace leveltest {
namespace {

struct DodgeCase {
    const char* name;
    engine::Vec2 from;    // where the bullet starts, relative to the tank
    engine::Vec2 flight;  // its direction
    bool shootsItDown;    // the tank faces it (it faces up after spawning)
};

const DodgeCase kDodges[] = {
    {"FromAboveShootsItDown", {0.f, 3.f}, {0.f, -1.f}, true},
    {"FromTheSideStepsOutOfItsLane", {3.f, 0.f}, {-1.f, 0.f}, false},
};

class AutopilotDodge : public LevelFixture, public ::testing::WithParamInterface<DodgeCase> {};

TEST_P(AutopilotDodge, AvoidsABulletInLine) {
    const DodgeCase& c = GetParam();
    Prepare({{GameEntityId::TankEnemy1, 1}});
    Autopilot* pilot = eng->world().CreateObject("Pilot")->AddComponent<Autopilot>();
    StartLevel();
    TankController* me = level->TankAlly();
    ASSERT_NE(me, nullptr);
    ASSERT_TRUE(RunUntil([&] { return me->data.ready && !LiveEnemies().empty(); }, 10.f));
    EXPECT_EQ(me->moveController(), pilot);
    me->data.viewDirection = ObjectDirection::Up;

    const engine::Vec2 at = me->gameObject()->position();
    engine::GameObject* bullet = eng->templates().Instantiate("BulletEnemy1", level->BulletContainer(), at + c.from);
    ASSERT_NE(bullet, nullptr);
    bullet->GetComponent<BulletBase>()->Initialize(LiveEnemies().front(), 50, 2.f, 1, false, c.flight);
    Frame();

    EXPECT_EQ(pilot->lastIntent(), Autopilot::Intent::Dodge);
    const engine::Vec2 d = pilot->MovementDirection();
    if (c.shootsItDown) {
        EXPECT_TRUE(pilot->Fire());
    } else {
        // Across the flight, never along it.
        EXPECT_FLOAT_EQ(d.x * c.flight.x + d.y * c.flight.y, 0.f);
        EXPECT_NE(d.x * d.x + d.y * d.y, 0.f);
    }
}

INSTANTIATE_TEST_SUITE_P(Bullets, AutopilotDodge, ::testing::ValuesIn(kDodges),
                         [](const ::testing::TestParamInfo<DodgeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace leveltest
