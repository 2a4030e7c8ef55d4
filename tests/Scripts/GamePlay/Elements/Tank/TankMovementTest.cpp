// Moving tanks: the plain module, the player's corner sliding (probed directly and driven
// through the physics), and the probe diagnostic.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GamePlay/Elements/Tank/Ally/AllyController.h"
#include "GamePlay/Elements/Tank/Ally/AllyMove.h"
#include "GamePlay/Elements/Tank/Enemy/EnemyController.h"
#include "GamePlay/Elements/Tank/Module/TankMoveBase.h"
#include "GamePlay/Elements/Tank/Module/TestRaycast.h"
#include "TankTestSupport.h"

namespace {

using engine::Vec2;
using tanktest::TankFixture;

// Expected nudges further down are sums of two of these axis vectors, for example R + U = {1, 1},
// which is why they can be compared exactly.
constexpr Vec2 R = Vec2::Right(), U = Vec2::Up(), L = Vec2::Left(), D = Vec2::Down();

// ReadyTank has to run before Slide, or a test has to set the tank itself, because Slide reads
// both the tank and the origin it should still stand on. Tests with several cases call Clear
// between them, so each case meets only its own blocks.
class AllyMoveTest : public TankFixture {
protected:
    // The player's tank from the shipped template, ready, standing still at `at`.
    AllyMove* ReadyTank(Vec2 at = {}) {
        tank = Spawn<AllyController>("TankAlly1", at);
        origin = at;
        // The controls still point nowhere while the appearing window runs out, so the tank
        // becomes ready exactly where it was spawned.
        StartReady(tank);
        auto* move = tank->gameObject()->GetComponent<AllyMove>();
        EXPECT_NE(move, nullptr);
        return move;
    }
    // Asks the module for its answer without stepping a frame, so the result depends only on the
    // direction and the blocks placed around the tank.
    Vec2 Slide(AllyMove* move, Vec2 d) {
        // The blocks must not overlap the tank, or the physics pushes it away between cases.
        EXPECT_EQ(tank->gameObject()->position(), origin);
        tank->data.movementDirection = d;
        return move->GetFixedMovementDirection();
    }
    // Destruction is deferred to the end of the frame. Without the step here the old blocks would
    // still be in the world when the next case probes.
    void Clear(std::vector<engine::GameObject*>& blocks) {
        for (auto* b : blocks) eng->world().Destroy(b);
        blocks.clear();
        Frame();
    }

    AllyController* tank = nullptr;
    Vec2 origin;
};

// Both derived lengths follow the x scale of 2 and not the y scale of 0.5: 0.45 x 2 = 0.9. The
// probe distance is a tenth longer than the radius: 0.9 x 1.1 = 0.99.
TEST_F(AllyMoveTest, BeginMeasuresTheTankByItsScaledCollider) {
    struct Case {
        Vec2 scale;
        float radius, distance;
    };
    for (const Case c : {Case{{1.f, 1.f}, 0.45f, 0.495f}, Case{{2.f, 0.5f}, 0.9f, 0.99f}}) {
        SCOPED_TRACE(c.scale.x);
        auto* t = Spawn<AllyController>("TankAlly1");
        // The scale has to be in place before StartReady, because the module measures the tank
        // when it begins.
        t->gameObject()->SetLocalScale(c.scale);
        StartReady(t);
        auto* move = t->gameObject()->GetComponent<AllyMove>();
        EXPECT_FLOAT_EQ(move->radius, c.radius);
        EXPECT_FLOAT_EQ(move->distance, c.distance);
        EXPECT_EQ(move->scale, c.scale);
        EXPECT_EQ(move->layerMask, eng->physics().layers().GetMask({"Bricks", "Water", "Other"}));
        // Start handed the tank to the updater, so it is ended there while the object still
        // exists. Only then is the object destroyed, and the frame carries that out.
        level->updater->End(t);
        eng->world().Destroy(t->gameObject());
        Frame();
    }
}

TEST_F(AllyMoveTest, AnObstacleAheadOfOneShoulderNudgesTheTankForwardAndAwayFromIt) {
    AllyMove* move = ReadyTank();
    // The tank (radius 0.45) stands at the origin; a half-cell block sits just ahead of one
    // shoulder, clear of the other and of both sides.
    struct Case {
        const char* what;
        Vec2 d;
        Vec2 block;
        Vec2 expected;
    };
    // The block at {0.65, -0.65} covers x 0.4 to 0.9 and y -0.9 to -0.4, so it lies across the
    // line of the lower shoulder at y -0.45. Its nearest corner {0.4, -0.4} is about 0.57 from the
    // centre, outside the radius of 0.45, so nothing overlaps. Moving right, the answer is R plus
    // U, away from the block. The other rows turn or mirror this one.
    const Case cases[] = {
        {"right, lower shoulder", R, {0.65f, -0.65f}, {1.f, 1.f}},
        {"right, upper shoulder", R, {0.65f, 0.65f}, {1.f, -1.f}},
        {"up, left shoulder", U, {-0.65f, 0.65f}, {1.f, 1.f}},
        {"up, right shoulder", U, {0.65f, 0.65f}, {-1.f, 1.f}},
        {"left, upper shoulder", L, {-0.65f, 0.65f}, {-1.f, -1.f}},
        {"left, lower shoulder", L, {-0.65f, -0.65f}, {-1.f, 1.f}},
        {"down, right shoulder", D, {0.65f, -0.65f}, {-1.f, -1.f}},
        {"down, left shoulder", D, {-0.65f, -0.65f}, {1.f, -1.f}},
    };
    std::vector<engine::GameObject*> blocks;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Asked before the block exists, so a nudge afterwards can only come from the block.
        EXPECT_EQ(Slide(move, c.d), c.d) << "open ground";
        blocks.push_back(Block(c.block, {0.5f, 0.5f}));
        // No frame runs after Block, so the probe has to find the collider as soon as its object
        // is active.
        const Vec2 nudge = Slide(move, c.d);
        EXPECT_EQ(nudge, c.expected);
        // The module remembers the direction it was asked for, not the nudged one it returned.
        EXPECT_EQ(move->move, c.d);
        // Not normalised: sliding is faster than driving straight.
        EXPECT_FLOAT_EQ(nudge.Length(), std::sqrt(2.f));
        Clear(blocks);
    }
}

TEST_F(AllyMoveTest, NoNudgeWhenBothShouldersAreBlockedOrTheTankIsBetweenWalls) {
    AllyMove* move = ReadyTank();
    struct Piece {
        Vec2 center, size;
    };
    struct Case {
        const char* what;
        Vec2 d;
        std::vector<Piece> pieces;
        Vec2 expected;
    };
    // The inner faces lie 0.7 from the centre, which leaves 0.25 beside a tank of radius 0.45. The
    // walls form a corridor without touching the tank.
    const Piece wallBelow{{0.f, -0.8f}, {4.f, 0.2f}}, wallAbove{{0.f, 0.8f}, {4.f, 0.2f}};
    const Piece wallLeft{{-0.8f, 0.f}, {0.2f, 4.f}}, wallRight{{0.8f, 0.f}, {0.2f, 4.f}};
    // In the first row the block's near face is at 0.72 - 0.25 = 0.47, only 0.02 ahead of the
    // tank, and it spans y -1 to 1, across both shoulders. The corridor rows add a one-shoulder
    // block that would cause a nudge in the open. In the "wall above only" row the tank still
    // slides up, towards that wall.
    const Case cases[] = {
        {"both shoulders blocked ahead", R, {{{0.72f, 0.f}, {0.5f, 2.f}}}, R},
        {"both shoulders blocked ahead, moving down", D, {{{0.f, -0.72f}, {2.f, 0.5f}}}, D},
        {"corridor, moving right, lower shoulder blocked",
         R,
         {wallBelow, wallAbove, {{0.65f, -0.65f}, {0.5f, 0.5f}}},
         R},
        {"corridor, moving left, upper shoulder blocked",
         L,
         {wallBelow, wallAbove, {{-0.65f, 0.65f}, {0.5f, 0.5f}}},
         L},
        {"corridor, moving up, right shoulder blocked", U, {wallLeft, wallRight, {{0.65f, 0.65f}, {0.5f, 0.5f}}}, U},
        {"corridor, moving down, left shoulder blocked", D, {wallLeft, wallRight, {{-0.65f, -0.65f}, {0.5f, 0.5f}}}, D},
        // A wall on one side only is no corridor: the tank still slides.
        {"wall below only, lower shoulder blocked", R, {wallBelow, {{0.65f, -0.65f}, {0.5f, 0.5f}}}, {1.f, 1.f}},
        {"wall above only, lower shoulder blocked", R, {wallAbove, {{0.65f, -0.65f}, {0.5f, 0.5f}}}, {1.f, 1.f}},
        // Standing still probes nothing.
        {"no direction", Vec2::Zero(), {{{0.65f, -0.65f}, {0.5f, 0.5f}}}, Vec2::Zero()},
    };
    std::vector<engine::GameObject*> blocks;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const Piece& p : c.pieces) blocks.push_back(Block(p.center, p.size));
        EXPECT_EQ(Slide(move, c.d), c.expected);
        Clear(blocks);
    }
}

// The block stands where the lower shoulder case above puts it, so the layer is the only thing
// that differs between rows.
TEST_F(AllyMoveTest, OnlyBricksWaterAndOtherObjectsCountAsObstacles) {
    AllyMove* move = ReadyTank();
    struct Case {
        const char* layer;
        bool obstacle;
    };
    const Case cases[] = {{"Bricks", true}, {"Water", true}, {"Other", true},  {"Bound", false},
                          {"Enemy", false}, {"Ally", false}, {"Cover", false}, {"Item", false}};
    std::vector<engine::GameObject*> blocks;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layer);
        blocks.push_back(Block({0.65f, -0.65f}, {0.5f, 0.5f}, c.layer));
        EXPECT_EQ(Slide(move, R), c.obstacle ? Vec2(1.f, 1.f) : R);
        Clear(blocks);
    }
}

TEST_F(AllyMoveTest, TheTanksOwnColliderIsNeverAnObstacle) {
    // On an obstacle layer itself, every probe starts on or inside its own circle.
    auto* t = Spawn<AllyController>("TankAlly1");
    // The obstacle mask leaves out the Ally layer, so on its usual layer the tank could not find
    // itself anyway. Moving it to "Other" makes its own collider a real candidate.
    t->gameObject()->SetLayer(eng->physics().layers().IndexOf("Other"));
    // Slide works on this field. ReadyTank is bypassed here, and the origin keeps its default,
    // which is also where Spawn puts the tank.
    tank = t;
    StartReady(t);
    auto* move = t->gameObject()->GetComponent<AllyMove>();
    for (Vec2 d : {R, U, L, D}) EXPECT_EQ(Slide(move, d), d);
    // A probe of 0.3 from the centre ends inside the tank's own radius of 0.45, so a hit could
    // only be the tank itself.
    EXPECT_FALSE(move->IsCollisionWithBrick({0.f, 0.f}, R, 0.3f));
    EXPECT_FALSE(move->IsCollisionWithBrick({0.f, 0.f}, R, 0.3f, true));

    // A brick ahead is seen by the ray and by the half-radius circle.
    Block({1.f, 0.f}, {0.5f, 0.5f});
    // The brick's near face is at x = 1 - 0.25 = 0.75, so a ray of 0.8 reaches it and one of 0.7
    // falls short.
    EXPECT_TRUE(move->IsCollisionWithBrick({0.f, 0.f}, R, 0.8f));
    EXPECT_FALSE(move->IsCollisionWithBrick({0.f, 0.f}, R, 0.7f));
    // The circle (radius 0.225) reaches past the brick's edge beside the ray.
    EXPECT_FALSE(move->IsCollisionWithBrick({0.f, 0.4f}, R, 0.8f));
    // The brick's top is at y 0.25. A ray at y 0.4 passes above it, while the circle reaches down
    // to 0.4 - 0.225 = 0.175 and touches it.
    EXPECT_TRUE(move->IsCollisionWithBrick({0.f, 0.4f}, R, 0.8f, true));
}

// ---------------------------------------------------------------- driven through the physics

TEST_F(AllyMoveTest, APlayerTankSlipsOverABrickCornerAndThenDrivesStraightOn) {
    // The lower shoulder starts at -0.2 - 0.45 = -0.65, which is 0.15 below the brick's top edge
    // at -0.5. The tank therefore has to rise to about y -0.05 to pass.
    AllyMove* move = ReadyTank({-2.f, -0.2f});
    // A brick cell whose top edge is just above the tank's lower shoulder.
    Block({0.5f, -1.f}, {1.f, 1.f});
    controls.direction = R;
    bool slid = false, straightAfterSliding = false;
    // These 150 frames are 2.5 seconds of game time, enough to cross the brick from x 0 to 1 and
    // drive on.
    for (int i = 0; i < 150; ++i) {
        Frame();
        const Vec2 v = tank->data2.rigidbody2D->linearVelocity();
        // Any upward speed counts as sliding. Once the tank has driven straight after a slide,
        // more upward speed fails the test, so a tank that jitters at the corner is caught.
        if (v.y > 0.f) {
            EXPECT_FALSE(straightAfterSliding) << "slides once, at the corner";
            slid = true;
        } else if (slid && v.y == 0.f && v.x > 0.f) {
            straightAfterSliding = true;
        }
    }
    EXPECT_TRUE(slid);
    EXPECT_TRUE(straightAfterSliding);
    const Vec2 p = tank->gameObject()->position();
    EXPECT_GT(p.x, 1.5f) << "past the brick";
    // Resting on the brick's top edge puts the centre at -0.5 + 0.45 = -0.05. The bound allows
    // 0.01 for contact tolerance.
    EXPECT_GE(p.y, -0.06f);
    EXPECT_LT(p.y, 0.1f) << "no higher than it needed";
    EXPECT_EQ(move->move, R);
}

// The blocks leave a gap from y -0.5 to 0.5 for a tank 0.9 wide, so its centre must come within
// 0.05 of the middle. Starting at 0.2, the upper shoulder at 0.65 meets the upper block and the
// tank has to slide down first.
TEST_F(AllyMoveTest, APlayerTankEntersAOneCellCorridorFromSlightlyOffCentreAndDrivesThrough) {
    ReadyTank({-1.5f, 0.2f});
    Block({2.f, 1.f}, {4.f, 1.f});
    Block({2.f, -1.f}, {4.f, 1.f});
    controls.direction = R;
    RunFor(2.5f);
    const Vec2 p = tank->gameObject()->position();
    EXPECT_GT(p.x, 3.f);
    EXPECT_LT(std::abs(p.y), 0.06f);
}

TEST_F(AllyMoveTest, BlockedOnBothShouldersTheTankStopsAgainstTheWall) {
    ReadyTank({-1.f, 0.f});
    Block({1.f, 0.f}, {1.f, 3.f});
    controls.direction = R;
    RunFor(1.5f);
    const Vec2 p = tank->gameObject()->position();
    // The wall's face is at x 0.5, so the centre should rest near 0.05. The two bounds accept 0 to
    // 0.07.
    EXPECT_LT(p.x, 0.5f - 0.45f + 0.02f);
    EXPECT_GT(p.x, 0.5f - 0.45f - 0.05f) << "it did drive up to the wall";
    // With both shoulders blocked there is no nudge, so the tank must not creep sideways along the
    // wall.
    EXPECT_NEAR(p.y, 0.f, 1e-3f);
}

TEST_F(AllyMoveTest, ASpeedFactorOfOneHundredDrivesAboutTwoAndAHalfCellsASecond) {
    ReadyTank();
    controls.direction = U;
    // One frame passes before the start is noted, so the measured second does not include the step
    // in which the controls first take effect.
    Frame();
    const float y0 = tank->gameObject()->position().y;
    RunFor(1.f);
    const float travelled = tank->gameObject()->position().y - y0;
    EXPECT_GT(travelled, 2.2f);
    EXPECT_LT(travelled, 2.8f);
    // Letting go stops the tank on the next step.
    controls.direction = Vec2::Zero();
    Frames(2);
    const float stopped = tank->gameObject()->position().y;
    Frames(10);
    EXPECT_NEAR(tank->gameObject()->position().y, stopped, 1e-4f);
}

// ---------------------------------------------------------------- the plain module

TEST_F(TankFixture, ThePlainModuleSetsTheVelocityFromSpeedAndDirectionWithoutSliding) {
    auto* tank = Spawn<EnemyController>("TankEnemy1");
    // The swap comes before StartReady because the tank takes the first controls it finds on its
    // object.
    auto* ai = WithFakeAi(tank);
    StartReady(tank);
    ASSERT_NE(tank->gameObject()->GetComponent<TankMoveBase>(), nullptr);
    // Rules out the sliding module, otherwise a straight velocity would say nothing about the
    // plain one.
    ASSERT_EQ(tank->gameObject()->GetComponent<AllyMove>(), nullptr);
    tank->data.moveSpeed = 80.f;           // 80 x 0.025 = 2 units a second
    Block({0.65f, -0.65f}, {0.5f, 0.5f});  // would make the player's tank slide
    struct Case {
        Vec2 d;
        Vec2 velocity;
    };
    // Each case lasts one frame, a few hundredths of a unit at this speed. The tank never reaches
    // the block, so contact cannot alter the exact velocities.
    for (const Case c : {Case{R, {2.f, 0.f}}, Case{D, {0.f, -2.f}}, Case{Vec2::Zero(), Vec2::Zero()}}) {
        ai->direction = c.d;
        Frame();
        EXPECT_EQ(tank->data2.rigidbody2D->linearVelocity(), c.velocity);
    }
}

// ---------------------------------------------------------------- the probe diagnostic

TEST_F(TankFixture, TheProbeDiagnosticSquaresItsObjectAndSeesOnlyItsLayersNearby) {
    engine::GameObject* o = eng->world().CreateObject("Probe");
    // The object stays inactive while it is put together, so the probe wakes with the circle's
    // radius already set.
    o->SetActive(false);
    // Enemy is one of the layers the probe looks for, so a probe that failed to skip its own
    // colliders would report itself.
    o->SetLayer(eng->physics().layers().IndexOf("Enemy"));
    o->AddComponent<engine::Rigidbody2D>();
    o->AddComponent<engine::CircleCollider2D>()->SetRadius(0.4f);
    auto* probe = o->AddComponent<TestRaycast>();
    o->SetActive(true);
    Frame();
    EXPECT_FLOAT_EQ(probe->radius, 0.4f);
    // The test adds no box. The probe makes it, with sides of twice the radius: 2 x 0.4 = 0.8.
    auto* box = o->GetComponent<engine::BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->size(), Vec2(0.8f, 0.8f));
    // Its own colliders, on one of its own layers, are skipped.
    for (Vec2 d : {R, U, L, D}) EXPECT_FALSE(probe->Probe(d));

    struct Case {
        const char* layer;
        float gap;  // from the circle's edge to the block
        bool seen;
    };
    // Water at the same gap as the seen layers shows the layer filter, and Bricks at 0.2 shows
    // that the reach ends somewhere between 0.05 and 0.2.
    const Case cases[] = {{"Bricks", 0.05f, true}, {"Enemy", 0.05f, true}, {"Ally", 0.05f, true},
                          {"Bound", 0.05f, true},  {"Other", 0.05f, true}, {"Water", 0.05f, false},
                          {"Bricks", 0.2f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.layer << " " << c.gap);
        // The centre is the radius plus the gap plus half the block: 0.4 + 0.05 + 0.25 = 0.7,
        // which puts the near face at 0.45.
        engine::GameObject* block = Block({0.f, 0.4f + c.gap + 0.25f}, {0.5f, 0.5f}, c.layer);
        EXPECT_EQ(probe->Probe(U), c.seen);
        // The block is above, so a hit downwards would mean the direction is ignored.
        EXPECT_FALSE(probe->Probe(D));
        eng->world().Destroy(block);
        Frame();
    }
}

}  // namespace
