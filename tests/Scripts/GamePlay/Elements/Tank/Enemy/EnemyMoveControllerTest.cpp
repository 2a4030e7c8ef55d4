// The enemy steering: its authored settings, the free-direction probe, the weighted random
// pick, each behaviour's rule, and the blocked check, on small walled maps with a fixed seed.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "EnemyAiTestSupport.h"
#include "GamePlay/Elements/Tank/Enemy/Move/Modules/EnemyCruiseMoveController.h"
#include "GamePlay/Elements/Tank/Enemy/Move/Modules/EnemyNormalMoveController.h"
#include "GamePlay/Elements/Tank/Enemy/Move/Modules/EnemyOneWayMoveController.h"
#include "GamePlay/Elements/Tank/Enemy/Move/Modules/EnemyRandomMoveController.h"
#include "engine/Core/Errors.h"
#include "engine/Core/Log.h"

namespace {

using namespace enemyaitest;

std::string Str(Vec2 v) { return fmt::format("({}, {})", v.x, v.y); }

// Replaces the measured free directions by hand, so that a behaviour can be tested without a map.
// The order given is kept, and a later UpdateData would overwrite it.
void SetAvailable(EnemyMoveController& move, const std::vector<Vec2>& directions) {
    move.data.availableDirections.Clear();
    for (Vec2 d : directions) move.data.availableDirections.Add(d);
}

class EnemyMoveTest : public EnemyAiFixture {};

// ---------------------------------------------------------------- authored settings

TEST_F(EnemyMoveTest, TheTemplatesFlatFieldsLandInTheRecord) {
    // The list mixes names with a number on purpose: 0 has to load as Normal, just as the name
    // would. The other values differ from the setup's defaults, so a field that failed to load
    // cannot pass unnoticed.
    auto* tank = TestEnemy(
        {3.f, 3.f}, {.movements = R"(["Cruise", 0, "OneWay"])", .randomDelayTime = 4.5f, .cruiseFindDistance = 2.5f});
    ASSERT_NE(tank, nullptr);
    const EnemyMoveData& data = Move(tank)->data;
    EXPECT_EQ(data.movements,
              (std::vector<EEnemyMovement>{EEnemyMovement::Cruise, EEnemyMovement::Normal, EEnemyMovement::OneWay}));
    EXPECT_EQ(data.layerMask, engine::LayerMask::FromNames({"Bricks", "Water", "Other", "Bound", "Ally", "Enemy"}));
    EXPECT_EQ(data.cruiseLayerMask, engine::LayerMask::FromNames({"Bricks", "Other", "Ally", "Enemy"}));
    EXPECT_FLOAT_EQ(data.defaultDelayNextMove, 0.1f);
    EXPECT_FLOAT_EQ(data.randomDelayTime, 4.5f);
    EXPECT_FLOAT_EQ(data.cruiseFindDistance, 2.5f);

    // The trigger has its own layerMask and cruiseFindDistance. Its sight stays at 4 while the
    // steering got 2.5, which shows that the two components do not share the setting.
    const BotRandomFireData& fire = Fire(tank)->data;
    EXPECT_EQ(fire.layerMask, engine::LayerMask::FromNames({"Bricks", "Other", "Bound", "Ally", "Enemy"}));
    EXPECT_FLOAT_EQ(fire.checkRadius, 0.2f);
    EXPECT_FLOAT_EQ(fire.cruiseFindDistance, 4.f);
}

// A bad field makes the whole instantiation return null instead of leaving a half-configured
// object, and the reason is reported through the log. Each case therefore checks both the null
// result and the text.
TEST_F(EnemyMoveTest, BadAuthoredValuesAreRefusedWithTheirPlaceNamed) {
    struct Case {
        const char* component;
        const char* fields;
        const char* expect;
    };
    // The cases cover three kinds of mistake: an unknown name inside a list, a single value where
    // a list is expected, and an element or number of the wrong JSON type.
    const Case cases[] = {
        {"EnemyMoveController", R"({"movements": ["Sideways"]})", "no movement named 'Sideways'"},
        {"EnemyMoveController", R"({"movements": "Normal"})", "expected a list of movement names"},
        {"EnemyMoveController", R"({"movements": [true]})", "expected a movement name"},
        {"EnemyMoveController", R"({"layerMask": ["Bricks", "Lava"]})", "no physics layer named 'Lava'"},
        {"EnemyMoveController", R"({"cruiseLayerMask": "Ally"})", "expected a list of physics layer names"},
        {"EnemyMoveController", R"({"randomDelayTime": "soon"})", "expected a number"},
        {"EnemyFireController", R"({"layerMask": [4]})", "expected a physics layer name"},
        {"EnemyFireController", R"({"checkRadius": [0.2]})", "expected a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        eng->templates().AddFromText("BadEnemyAi", std::string(R"({"version": 1, "name": "BadEnemyAi", "components": [
            {"type": ")") + c.component + R"(", "fields": )" +
                                                       c.fields + "}]}");
        // The capture starts after the template text is registered, so the message has to come
        // from instantiating it.
        engine::LogCapture log;
        EXPECT_EQ(eng->templates().Instantiate("BadEnemyAi"), nullptr);
        bool named = false;
        // One matching line among all those captured is enough, so further log output does not
        // break the test.
        for (const std::string& line : log.Texts()) named = named || line.find(c.expect) != std::string::npos;
        EXPECT_TRUE(named) << fmt::format("{}", fmt::join(log.Texts(), "\n"));
    }
}

// ---------------------------------------------------------------- building the behaviours

TEST_F(EnemyMoveTest, BuilderMakesOneBehaviourPerEntryInOrder) {
    engine::GameObject* o = eng->world().CreateObject("Steering");
    auto* move = o->AddComponent<EnemyMoveController>();
    // Normal is listed twice to show that entries are not merged: positions 1 and 4 each get a
    // behaviour. Order matters because other tests fetch behaviours by their index in this list.
    move->data.movements = {EEnemyMovement::OneWay, EEnemyMovement::Normal, EEnemyMovement::Cruise,
                            EEnemyMovement::Random, EEnemyMovement::Normal};
    move->Builder();
    ASSERT_EQ(move->BehaviourCount(), 5u);
    EXPECT_NE(dynamic_cast<EnemyOneWayMoveController*>(move->Behaviour(0)), nullptr);
    EXPECT_NE(dynamic_cast<EnemyNormalMoveController*>(move->Behaviour(1)), nullptr);
    EXPECT_NE(dynamic_cast<EnemyCruiseMoveController*>(move->Behaviour(2)), nullptr);
    EXPECT_NE(dynamic_cast<EnemyRandomMoveController*>(move->Behaviour(3)), nullptr);
    EXPECT_NE(dynamic_cast<EnemyNormalMoveController*>(move->Behaviour(4)), nullptr);
    for (size_t i = 0; i < move->BehaviourCount(); ++i)
        EXPECT_EQ(static_cast<BaseEnemyMoveModules*>(move->Behaviour(i))->Controller, move) << i;

    // A tank that comes back from the pool builds afresh instead of doubling its list.
    move->Builder();
    EXPECT_EQ(move->BehaviourCount(), 5u);
}

// The accepted values run from 0 to 3, so -1 and 4 are the nearest ones outside on either side. A
// valid entry stands first, which shows that one good behaviour does not hide a bad one after it.
TEST_F(EnemyMoveTest, AMovementOutsideTheEnumerationStopsTheStart) {
    for (int32_t bad : {-1, 4, 7}) {
        SCOPED_TRACE(bad);
        engine::GameObject* o = eng->world().CreateObject("Steering");
        auto* move = o->AddComponent<EnemyMoveController>();
        move->data.movements = {EEnemyMovement::Normal, static_cast<EEnemyMovement>(bad)};
        try {
            move->Builder();
            ADD_FAILURE() << "no error";
        } catch (const engine::ArgumentOutOfRangeError& e) {
            // The error carries the list's name and the offending number as text, so a bad
            // template can be traced from the message.
            EXPECT_EQ(e.ParamName(), "movements");
            EXPECT_EQ(e.ActualValue(), std::to_string(bad));
        }
    }
}

// An unknown name is refused while loading, but a number is stored unchecked, so 9 sits in the
// record until Begin builds the behaviours and throws. The tank is handed over first, as a normal
// start would do.
TEST_F(EnemyMoveTest, ANumberOutsideTheEnumerationInATemplateReachesTheModuleAndStopsItsStart) {
    auto* tank = TestEnemy({3.f, 3.f}, {.movements = "[1, 9]"});
    ASSERT_NE(tank, nullptr);
    EXPECT_EQ(Move(tank)->data.movements.back(), static_cast<EEnemyMovement>(9));
    Move(tank)->SetTankController(tank);
    EXPECT_THROW(Move(tank)->Begin(), engine::ArgumentOutOfRangeError);
}

// ---------------------------------------------------------------- facing and probes

TEST_F(EnemyMoveTest, ForceUpdateViewDirectionFollowsTheAxisAndKeepsTheFacingForZero) {
    // A horizontal part outweighs a vertical one, so (1, 1) gives Right and (-1, -1) gives Left.
    // With (0, 0) there is nothing to face and the old facing stays, which is what lets a stopped
    // tank go on looking at its obstacle. In the other cases the starting facing differs from the
    // result, so doing nothing would fail.
    struct Case {
        Vec2 direction;
        ObjectDirection before, after;
    };
    const Case cases[] = {
        {kRight, ObjectDirection::Up, ObjectDirection::Right},
        {kLeft, ObjectDirection::Up, ObjectDirection::Left},
        {kUp, ObjectDirection::Down, ObjectDirection::Up},
        {kDown, ObjectDirection::Up, ObjectDirection::Down},
        {{0.f, 0.f}, ObjectDirection::Left, ObjectDirection::Left},
        {{1.f, 1.f}, ObjectDirection::Up, ObjectDirection::Right},
        {{-1.f, -1.f}, ObjectDirection::Up, ObjectDirection::Left},
    };
    auto* tank = TestEnemy({3.f, 3.f});
    EnemyMoveController* move = BeginSteering(tank);
    for (const Case& c : cases) {
        SCOPED_TRACE(Str(c.direction));
        tank->data.viewDirection = c.before;
        move->ForceUpdateViewDirection(c.direction);
        EXPECT_EQ(tank->data.viewDirection, c.after);
    }
}

// The probe is measured from the collider's edge, not its centre. The tank's top is at 4.85 and
// the brick above begins at 5.0, so 0.1 up is free and 0.2 is not.
TEST_F(EnemyMoveTest, CanMoveSeesOtherCollidersOnItsMaskWithinReachButNeverItself) {
    Arena(9.f, 9.f);
    // Tank at (4.5, 4.5), r = 0.35: a brick whose face is 0.15 above it, a brick whose face is
    // 0.65 to its right, and a cover box (not on the mask) touching it below.
    auto* tank = TestEnemy({4.5f, 4.5f});
    Block({4.5f, 5.15f}, {1.f, 0.3f}, "Bricks");
    Block({6.f, 4.5f}, {1.f, 1.f}, "Bricks");
    Block({4.5f, 3.95f}, {1.f, 0.4f}, "Cover");
    Frame();
    EnemyMoveController* move = BeginSteering(tank);
    struct Case {
        Vec2 direction;
        float distance;
        bool free;
    };
    // To the right the gap runs from 4.85 to 5.5, so 0.2 passes and 0.7 hits. To the left the
    // tank's edge is at 4.15 and the boundary at 0, so 3 passes and 4.5 hits. The tank's own
    // collider overlaps each probe and must not count.
    const Case cases[] = {
        {{0.f, 0.f}, 5.f, true},  // no direction is always free
        {kUp, 0.1f, true},       {kUp, 0.2f, false},   {kRight, 0.2f, true},
        {kRight, 0.7f, false},   {kDown, 0.5f, true},   // cover is not an obstacle
        {kLeft, 3.f, true},      {kLeft, 4.5f, false},  // the boundary
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("{} over {}", Str(c.direction), c.distance));
        EXPECT_EQ(move->CanMove(c.direction, c.distance), c.free);
    }
}

// UpdateData does two jobs here: it refills the free directions in the order up, down, left,
// right, and it compares the position with the one stored at the previous call. The bricks above
// and to the left are 0.15 away, close enough to close those two ways.
TEST_F(EnemyMoveTest, MeasuringListsTheFreeAxesInOrderAndTellsStandingFromMoving) {
    Arena(9.f, 9.f);
    auto* tank = TestEnemy({4.5f, 4.5f});
    Brick(4, 5);  // above
    Brick(3, 4);  // left
    Frame();
    EnemyMoveController* move = BeginSteering(tank);
    move->UpdateData();
    ASSERT_EQ(move->data.availableDirections.size(), 2u);
    EXPECT_EQ(move->data.availableDirections[0], kDown);
    EXPECT_EQ(move->data.availableDirections[1], kRight);
    EXPECT_FALSE(move->data.moving) << "it has not moved since Begin";

    // Moving needs both a changed position and a free way ahead, so the direction and the position
    // are set together. The new position then becomes the reference for the next call.
    move->data.movementDirection = kRight;
    tank->gameObject()->SetPosition({4.6f, 4.5f});
    move->UpdateData();
    EXPECT_TRUE(move->data.moving);
    EXPECT_EQ(move->data.prevPosition, Vec2(4.6f, 4.5f));

    // Moved, but its way is blocked (0.07 from the brick above): stuck, not moving.
    move->data.movementDirection = kUp;
    tank->gameObject()->SetPosition({4.5f, 4.58f});
    Frame();
    move->UpdateData();
    EXPECT_FALSE(move->data.moving);
}

// ---------------------------------------------------------------- the weighted random pick

TEST_F(EnemyMoveTest, TheCandidateListCountsEveryWayButBackTwice) {
    // The list is the free directions once, followed by the free directions again without the one
    // opposite to the current drive. Driving right with up, left and right free gives five
    // entries, and left appears once. A standing tank has no opposite, so everything is doubled.
    struct Case {
        const char* name;
        Vec2 current;
        std::vector<Vec2> available;
        std::vector<Vec2> candidates;
    };
    const Case cases[] = {
        {"driving right at a T", kRight, {kUp, kLeft, kRight}, {kUp, kLeft, kRight, kUp, kRight}},
        {"standing", {0.f, 0.f}, {kUp, kDown, kRight}, {kUp, kDown, kRight, kUp, kDown, kRight}},
        {"dead end behind the tank", kUp, {kDown}, {kDown}},
        {"open field driving down",
         kDown,
         {kUp, kDown, kLeft, kRight},
         {kUp, kDown, kLeft, kRight, kDown, kLeft, kRight}},
        {"walled in", kLeft, {}, {}},
    };
    engine::GameObject* o = eng->world().CreateObject("Steering");
    auto* move = o->AddComponent<EnemyMoveController>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        move->data.movementDirection = c.current;
        move->data.availableDirections.Clear();
        for (Vec2 d : c.available) move->data.availableDirections.Add(d);
        // Eight places cover the largest case, a standing tank with all four ways free: four
        // entries, twice.
        Vec2 out[8];
        const size_t n = BaseEnemyMoveModules::RandomCandidates(*move, out);
        EXPECT_EQ(std::vector<Vec2>(out, out + n), c.candidates);
    }
}

// Five equally likely entries give up 2/5, left 1/5 and right 2/5, hence the expected 0.4, 0.2 and
// 0.4. An empty list gives (0, 0) instead of a draw, so callers can read zero as no way out.
TEST_F(EnemyMoveTest, TheRandomPickFollowsTheWeightsAndIsZeroWithNoWayOut) {
    engine::GameObject* o = eng->world().CreateObject("Steering");
    auto* move = o->AddComponent<EnemyMoveController>();
    move->data.movements = {EEnemyMovement::Normal};
    move->Builder();
    auto* behaviour = static_cast<BaseEnemyMoveModules*>(move->Behaviour(0));

    move->data.movementDirection = kRight;
    SetAvailable(*move, {kUp, kLeft, kRight});
    constexpr int kDraws = 6000;
    std::map<std::pair<float, float>, int> counts;
    for (int i = 0; i < kDraws; ++i) {
        const Vec2 d = behaviour->GetRandomDirection();
        ++counts[{d.x, d.y}];
    }
    // The number of distinct directions is checked before the lookups below, because indexing a
    // map inserts missing keys and would hide a direction that was never drawn.
    EXPECT_EQ(counts.size(), 3u);
    const double up = counts[{0.f, 1.f}] / double(kDraws);
    const double left = counts[{-1.f, 0.f}] / double(kDraws);
    const double right = counts[{1.f, 0.f}] / double(kDraws);
    EXPECT_NEAR(up, 0.4, 0.03);
    EXPECT_NEAR(left, 0.2, 0.03) << "turning back is half as likely";
    EXPECT_NEAR(right, 0.4, 0.03);

    SetAvailable(*move, {});
    EXPECT_EQ(behaviour->GetRandomDirection(), Vec2(0.f, 0.f));
}

// ---------------------------------------------------------------- Normal

// What a tank driving up did when its way ended: where it gave up going up, its facing then,
// and the next direction it took (after a stop by the blocked check, if there was one).
struct BlockedAndTurned {
    bool stopped = false;
    // Starts as a facing these tests do not expect, so a drive that never ended cannot pass the
    // check for Up.
    ObjectDirection facingAtStop = ObjectDirection::Left;
    Vec2 stoppedAt;
    // Stays at (0, 0) as long as the tank has stopped without choosing a new way.
    Vec2 turnedTo;
};

class EnemyNormalTest : public EnemyAiFixture {
protected:
    // Needs a tank that is already watched and ready and is heading up. It runs in two phases: up
    // to 400 frames until the direction is no longer up, then, if the tank merely stopped, up to
    // 60 more until it picks a way. Watching single physics steps matters because a stop and a new
    // choice can fall into the same frame.
    BlockedAndTurned DriveUntilTurned(TankController* tank, float keepX) {
        BlockedAndTurned r;
        EnemyMoveController* move = Move(tank);
        // It wants to go up from the moment it is ready.
        EXPECT_EQ(move->data.movementDirection, kUp);
        r.stopped = StepUntil(
            tank,
            [&] {
                EXPECT_NEAR(tank->gameObject()->position().x, keepX, 1e-3f) << "drives straight";
                // StepUntil stops asking once this has returned true, so the recorded values
                // belong to the first step that ended the drive and later steps in that frame do
                // not overwrite them.
                if (move->data.movementDirection == kUp) return false;
                // The step that ended the drive: the stop by the blocked check, or a new way
                // chosen by the behaviour in the very step the probe ahead came up blocked.
                r.facingAtStop = tank->data.viewDirection;
                r.stoppedAt = tank->gameObject()->position();
                r.turnedTo = move->data.movementDirection;
                return true;
            },
            400);
        // A direction other than zero means the new way was chosen in the same step, so there is
        // no stop to wait out.
        if (!(r.turnedTo == Vec2(0.f, 0.f))) return r;
        StepUntil(
            tank,
            [&] {
                // Zero means still standing. The behaviours are asked again only after the calm of
                // the last decision, so several steps can pass here.
                if (move->data.movementDirection == Vec2(0.f, 0.f)) return false;
                r.turnedTo = move->data.movementDirection;
                return true;
            },
            60);
        return r;
    }
};

TEST_F(EnemyNormalTest, DrivesStraightUntilBlockedThenFacesTheObstacleAndTurnsToAFreeWay) {
    Arena(9.f, 9.f);
    Bricks(0, 6, 8, 6);  // a wall across the way up
    auto* tank = TestEnemy({4.5f, 1.5f});
    Watch(tank);
    StartReady(tank);
    ASSERT_EQ(tank->data.viewDirection, ObjectDirection::Up);

    const BlockedAndTurned r = DriveUntilTurned(tank, 4.5f);
    ASSERT_TRUE(r.stopped);
    EXPECT_EQ(r.facingAtStop, ObjectDirection::Up) << "it faces what stopped it";
    // The wall begins at y = 6 and the radius is 0.35, so contact puts the centre at 5.65.
    // Anything above 5.5 means the tank came within 0.15 of touching it.
    EXPECT_GT(r.stoppedAt.y, 6.f - 0.35f - 0.15f) << "it went all the way to the wall";
    EXPECT_TRUE(r.turnedTo == kDown || r.turnedTo == kLeft || r.turnedTo == kRight) << Str(r.turnedTo);
}

// The corridor is one unit wide and the tank 0.7, which leaves 0.15 on either side, too little to
// count as a free way. At the closed end down is the only candidate, so the result does not depend
// on the random draw.
TEST_F(EnemyNormalTest, AtADeadEndItTakesTheOnlyWayOutEvenIfThatIsBack) {
    Arena(9.f, 9.f);
    Bricks(3, 2, 3, 7);  // left wall of a one-cell corridor
    Bricks(5, 2, 5, 7);  // right wall
    Brick(4, 7);         // its closed end
    auto* tank = TestEnemy({4.5f, 2.5f});
    Watch(tank);
    StartReady(tank);

    const BlockedAndTurned r = DriveUntilTurned(tank, 4.5f);
    ASSERT_TRUE(r.stopped);
    EXPECT_EQ(r.facingAtStop, ObjectDirection::Up);
    EXPECT_EQ(r.turnedTo, kDown) << Str(r.turnedTo);
    // And it really leaves the way it came.
    const float y = tank->gameObject()->position().y;
    // Choosing a direction is not enough; the tank has to cover more than half a unit in this half
    // second.
    RunFor(0.5f);
    EXPECT_LT(tank->gameObject()->position().y, y - 0.5f);
}

// A behaviour answers in two parts: the return value says whether it has an opinion, and the
// direction carries it. The starting value (9, 9) shows that the direction is reset to zero even
// when the answer is no.
TEST_F(EnemyNormalTest, SaysNothingWhileDrivingAndGoesOnAlongItsFacingWhenItStands) {
    Arena(9.f, 9.f);
    auto* tank = TestEnemy({4.5f, 4.5f});
    Frame();
    EnemyMoveController* move = BeginSteering(tank);
    IEnemyMoveController* normal = move->Behaviour(0);
    Vec2 direction{9.f, 9.f};

    move->data.moving = true;
    EXPECT_FALSE(normal->Update(kStep, direction));
    EXPECT_EQ(direction, Vec2(0.f, 0.f));

    // In an open field the way along the facing is free, so a standing tank takes it without a
    // random draw. The facing is set to Left to tell this apart from the initial Up.
    move->data.moving = false;
    tank->data.viewDirection = ObjectDirection::Left;
    EXPECT_TRUE(normal->Update(kStep, direction));
    EXPECT_EQ(direction, kLeft);
}

// ---------------------------------------------------------------- Random

TEST_F(EnemyMoveTest, RandomNeverTurnsInACorridorAndTurnsAtOnceAtTheNextCrossing) {
    // No tank and no map are needed, because the behaviour works from the free directions, the
    // current direction and its own timer, all of which are set by hand.
    engine::GameObject* o = eng->world().CreateObject("Steering");
    auto* move = o->AddComponent<EnemyMoveController>();
    move->data.movements = {EEnemyMovement::Random};
    move->data.randomDelayTime = 5.f;
    move->Builder();
    auto* random = static_cast<EnemyRandomMoveController*>(move->Behaviour(0));
    move->data.movementDirection = kRight;

    struct Case {
        std::vector<Vec2> free;
        bool turns;
    };
    // Two free ways still make a corridor, even when one of them leads back; a turn takes at least
    // three.
    const Case cases[] = {{{}, false},
                          {{kRight}, false},
                          {{kLeft, kRight}, false},
                          {{kUp, kLeft, kRight}, true},
                          {{kUp, kDown, kLeft, kRight}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.free.size());
        // One behaviour object serves all the cases, so each case first drains the timer: 500
        // steps of 0.02 s are 10 s, more than the longest delay of 6 s.
        SetAvailable(*move, {kLeft, kRight});
        // Ten seconds of corridor: the timer runs out, nothing happens.
        Vec2 direction;
        for (int i = 0; i < 500; ++i) ASSERT_FALSE(random->Update(kStep, direction)) << i;
        // An expired timer stays below zero until a crossing appears. That is why the turn comes
        // at once there instead of after another wait.
        EXPECT_LT(random->NextRandomTime(), 0.f);

        SetAvailable(*move, c.free);
        const bool answered = random->Update(kStep, direction);
        EXPECT_EQ(answered, c.turns);
        if (!c.turns) continue;
        // The new delay is drawn within a fifth of the setting either way: for 5 s, between 4 and
        // 6 s. The immediate second call is therefore still waiting.
        EXPECT_GE(random->NextRandomTime(), 0.8f * 5.f);
        EXPECT_LE(random->NextRandomTime(), 1.2f * 5.f);
        // The next crossing right after is too soon.
        EXPECT_FALSE(random->Update(kStep, direction));
    }
}

// Normal is listed first to keep the tank driving along the corridor, while Random waits at index
// 1 for a place with more than two ways.
TEST_F(EnemyMoveTest, ARoamerDecidesOnTheFirstCrossingOfItsCorridor) {
    // A one-cell corridor along row 4 from x = 0, closed on the left, crossed by an open column
    // pair x in [8, 10].
    Arena(14.f, 9.f);
    Bricks(0, 5, 7, 5);
    Bricks(0, 3, 7, 3);
    Bricks(10, 5, 13, 5);
    Bricks(10, 3, 13, 3);
    auto* tank = TestEnemy({0.5f, 4.5f}, {.movements = R"(["Normal", "Random"])", .randomDelayTime = 1.f});
    Watch(tank);
    StartReady(tank);
    EnemyMoveController* move = Move(tank);
    auto* random = static_cast<EnemyRandomMoveController*>(move->Behaviour(1));

    float decidedAtX = -1.f;
    ASSERT_TRUE(StepUntil(
        tank,
        [&] {
            if (decidedAtX >= 0.f) return true;
            // A positive timer is the sign that Random has decided, since it is refilled only at a
            // turn and has otherwise run out.
            if (random->NextRandomTime() > 0.f) {
                decidedAtX = tank->gameObject()->position().x;
                return true;
            }
            // Before the decision no step may have offered a third way, otherwise the tank would
            // have passed a crossing without deciding.
            EXPECT_LE(move->data.availableDirections.size(), 2u);
            return false;
        },
        600));
    // A side opens once the swept circle clears the corridor's corner, a little past x = 8
    // (the tank rides slightly off the corridor's middle after its first twitch up).
    EXPECT_GT(decidedAtX, 8.f);
    // The circle has a radius of 0.35, so its trailing edge passes the corner at x = 8 when the
    // centre reaches 8.35. The limit leaves 0.05 more for the length of a step.
    EXPECT_LT(decidedAtX, 8.4f) << "it decided at the first step it stood at the crossing";
}

// ---------------------------------------------------------------- Cruise

TEST_F(EnemyMoveTest, CruiseIgnoresFarAlliesDrivesTowardNearOnesAndStopsToAimWhenClose) {
    // Sight is 1.5 and the stopping distance is four radii, 4 x 0.35 = 1.4, so an offset of 1.45
    // falls in the narrow band where the tank drives toward the ally, and 1.2 falls inside the
    // stop. Stopping is an answer too: it returns true with a zero direction, unlike the cases
    // that return false.
    struct Case {
        const char* name;
        Vec2 offset;       // of the ally from the tank
        bool wallBetween;  // a brick halfway along
        const char* tag;
        bool answers;
        Vec2 direction;
        ObjectDirection facing;
    };
    const Case cases[] = {
        {"3 units right: out of sight", {3.f, 0.f}, false, "Ally", false, {0.f, 0.f}, ObjectDirection::Up},
        {"1.45 units right: drive toward", {1.45f, 0.f}, false, "Ally", true, kRight, ObjectDirection::Up},
        {"1.2 units right: within 4 r, stop and aim",
         {1.2f, 0.f},
         false,
         "Ally",
         true,
         {0.f, 0.f},
         ObjectDirection::Right},
        {"1.2 units down: stop and aim", {0.f, -1.2f}, false, "Ally", true, {0.f, 0.f}, ObjectDirection::Down},
        {"1.45 units left: drive toward", {-1.45f, 0.f}, false, "Ally", true, kLeft, ObjectDirection::Up},
        {"behind a brick", {1.45f, 0.f}, true, "Ally", false, {0.f, 0.f}, ObjectDirection::Up},
        {"not tagged Ally", {1.45f, 0.f}, false, "Untagged", false, {0.f, 0.f}, ObjectDirection::Up},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vec2 at{5.f, 5.f};
        auto* tank = TestEnemy(at, {.movements = R"(["Cruise"])", .radius = 0.35f, .cruiseFindDistance = 1.5f});
        engine::GameObject* target = AllyTarget(at + c.offset, 0.2f, c.tag);
        engine::GameObject* wall = c.wallBetween ? Block(at + c.offset * 0.5f, {0.2f, 0.2f}, "Bricks") : nullptr;
        Frame();
        EnemyMoveController* move = BeginSteering(tank);
        // The facing is reset to Up so that the aiming cases show a turn. When driving toward an
        // ally the behaviour leaves the facing alone and reports only the direction.
        tank->data.viewDirection = ObjectDirection::Up;
        Vec2 direction{9.f, 9.f};
        EXPECT_EQ(move->Behaviour(0)->Update(kStep, direction), c.answers);
        EXPECT_EQ(direction, c.direction) << Str(direction);
        EXPECT_EQ(tank->data.viewDirection, c.facing);

        // All cases use the same spot, so tank, target and wall are removed before the next one,
        // where leftovers would block or attract the new tank.
        eng->world().Destroy(tank->gameObject());
        eng->world().Destroy(target);
        if (wall) eng->world().Destroy(wall);
        Frame();
    }
}

// Both allies are 1.45 away, so distance cannot decide. The one on the right is created first, yet
// down wins, which shows that the fixed axis order counts and not the order of creation.
TEST_F(EnemyMoveTest, CruiseTakesTheFirstAxisInOrderUpDownLeftRight) {
    const Vec2 at{5.f, 5.f};
    auto* tank = TestEnemy(at, {.movements = R"(["Cruise"])", .cruiseFindDistance = 1.5f});
    AllyTarget(at + Vec2{1.45f, 0.f}, 0.2f);
    AllyTarget(at + Vec2{0.f, -1.45f}, 0.2f);
    Frame();
    EnemyMoveController* move = BeginSteering(tank);
    Vec2 direction;
    ASSERT_TRUE(move->Behaviour(0)->Update(kStep, direction));
    EXPECT_EQ(direction, kDown);
}

// ---------------------------------------------------------------- OneWay

TEST_F(EnemyMoveTest, OneWayDrawsEachOfTheFourWaysAndKeepsAnsweringIt) {
    // Each Builder call makes a new behaviour with a new draw, so 400 rounds sample the choice.
    // Within a round the second Update has to repeat the same way without drawing again.
    std::map<std::pair<float, float>, int> drawn;
    engine::GameObject* o = eng->world().CreateObject("Steering");
    auto* move = o->AddComponent<EnemyMoveController>();
    move->data.movements = {EEnemyMovement::OneWay};
    for (int i = 0; i < 400; ++i) {
        move->Builder();
        auto* oneWay = static_cast<EnemyOneWayMoveController*>(move->Behaviour(0));
        Vec2 direction;
        ASSERT_TRUE(oneWay->Update(kStep, direction));
        ASSERT_TRUE(oneWay->Update(kStep, direction));
        ASSERT_EQ(direction, oneWay->Direction());
        ++drawn[{direction.x, direction.y}];
    }
    ASSERT_EQ(drawn.size(), 4u);
    // The tolerance allows between 72 and 128 of the 400 draws for each way.
    for (auto& [d, n] : drawn) EXPECT_NEAR(n / 400.0, 0.25, 0.07) << d.first << "," << d.second;
}

// The way is random, so bricks on all four sides guarantee that the tank is blocked whichever one
// it draws. OneWay offers no alternative, so the tank waits where Normal would turn.
TEST_F(EnemyMoveTest, ABlockedOneWayTankStaysFacingTheObstacleUntilItIsGone) {
    Arena(9.f, 9.f);
    // A brick on every side, 0.15 from the tank.
    engine::GameObject* walls[4] = {Brick(4, 5), Brick(4, 3), Brick(3, 4), Brick(5, 4)};  // up, down, left, right
    auto* tank = TestEnemy({4.5f, 4.5f}, {.movements = R"(["OneWay"])"});
    StartReady(tank);
    auto* oneWay = static_cast<EnemyOneWayMoveController*>(Move(tank)->Behaviour(0));
    // Read after the start, because building the behaviours at the start is what draws the way.
    const Vec2 way = oneWay->Direction();
    const ObjectDirection facing = tank->GetViewDirection(way);
    RunFor(0.3f);  // it presses on against the brick

    const Vec2 pressed = tank->gameObject()->position();
    // Sixty frames span several calms of 0.1 s, so the behaviour is asked again and keeps
    // answering its way. Even so, steering and tank must both show zero at the end of every frame,
    // with the facing unchanged.
    for (int i = 0; i < 60; ++i) {
        Frame();
        ASSERT_EQ(Move(tank)->data.movementDirection, Vec2(0.f, 0.f)) << i;
        ASSERT_EQ(tank->data.movementDirection, Vec2(0.f, 0.f)) << i;
        ASSERT_EQ(tank->data.viewDirection, facing) << i;
    }
    EXPECT_TRUE(Near(tank->gameObject()->position(), pressed, 1e-3f));

    // The index follows the order in which the walls array was filled: up, down, left, right.
    // Changing one without the other would remove the wrong brick.
    const int index = way == kUp ? 0 : way == kDown ? 1 : way == kLeft ? 2 : 3;
    eng->world().Destroy(walls[index]);
    RunFor(1.f);
    // The dot product measures progress along the drawn way only, so a sideways slip does not
    // count.
    EXPECT_GT(Vec2::Dot(tank->gameObject()->position() - pressed, way), 1.2f) << "it drives on once the way is clear";
    EXPECT_EQ(Move(tank)->data.movementDirection, way);
}

// ---------------------------------------------------------------- deciding

TEST_F(EnemyMoveTest, ADecisionIsFollowedByTheCalmButTheBlockedCheckRunsEveryStep) {
    Arena(9.f, 9.f);
    auto* tank = TestEnemy({4.5f, 4.5f}, {.movements = R"(["OneWay"])"});
    Frame();
    EnemyMoveController* move = BeginSteering(tank);
    // The tank was never started, so its ready flag is set by hand for the direct UpdateDirection
    // calls.
    tank->data.ready = true;  // driven by hand below
    const Vec2 way = static_cast<EnemyOneWayMoveController*>(move->Behaviour(0))->Direction();

    // The direction is set against the drawn way, so the decision shows up as a change.
    move->data.movementDirection = -way;
    move->UpdateDirection();
    EXPECT_EQ(move->data.movementDirection, way);
    EXPECT_FLOAT_EQ(move->data.delayNextMove, 0.1f);

    // Inside the calm nobody is asked ...
    move->data.movementDirection = -way;
    // This call only takes one step off the calm, from 0.1 to 0.08 s, and leaves the wrong
    // direction standing. Had the behaviour been asked, the direction would have flipped back.
    move->UpdateDirection();
    EXPECT_EQ(move->data.movementDirection, -way);
    EXPECT_NEAR(move->data.delayNextMove, 0.1f - kStep, 1e-6f);

    // ... but a brick put in the way stops the tank at once.
    Block(tank->gameObject()->position() - way * 0.5f, {0.2f, 0.2f}, "Bricks");
    Frame();
    // The near face of the brick is 0.4 from the tank's centre, 0.05 beyond its edge, so the way
    // is blocked. The stop sets zero but turns the tank toward the brick, which lies opposite to
    // the drawn way.
    move->UpdateDirection();
    EXPECT_EQ(move->data.movementDirection, Vec2(0.f, 0.f));
    EXPECT_EQ(tank->data.viewDirection, tank->GetViewDirection(-way));
}

}  // namespace
