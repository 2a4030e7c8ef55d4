// Bodies in the world: what stops them, how transforms and bodies follow each other, which
// body a collider ends up on, and leaving and rejoining the simulation.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Core/Log.h"
#include "engine/Scene/Template.h"
#include "PhysicsTestSupport.h"

namespace engine {
namespace {

using namespace physics_test;

// Puts colliders and bodies into a fresh Engine, lets time pass and checks the result through
// object positions, body and fixture counts, and ray casts. Steps advances 0.02 s at a time, while
// tests that need exact arithmetic call physics().Step(dt) once with a dt of their own. Obstacle
// and Removal feed two parameterised suites, in which one test body runs for several kinds of wall
// or several ways of removal. The tests share no state, so they can run in any order.
enum class Obstacle { StaticBox, StaticBody, KinematicBody, TileCells, TriggerBox };

// The direction must be a unit vector along one axis: it is scaled to place the obstacle and to
// set the speed, and the dot products in the test only measure distance at unit length.
struct StopCase {
    const char* name;
    Obstacle obstacle;
    Vec2 direction;
    bool stops;
};

// A wall two units away across the direction of travel, one unit thick.
GameObject* MakeObstacle(Engine& eng, Obstacle kind, Vec2 dir) {
    auto& w = eng.world();
    Vec2 center = dir * 2.5f;
    Vec2 size = dir.x != 0.f ? Vec2{1, 6} : Vec2{6, 1};
    switch (kind) {
        case Obstacle::StaticBox:
            return Wall(w, "obstacle", center, size);
        case Obstacle::TriggerBox:
            return Wall(w, "obstacle", center, size, 0, true);
        case Obstacle::StaticBody:
        case Obstacle::KinematicBody: {
            GameObject* o = Wall(w, "obstacle", center, size);
            o->AddComponent<Rigidbody2D>()->SetBodyType(kind == Obstacle::StaticBody ? BodyType::Static
                                                                                     : BodyType::Kinematic);
            return o;
        }
        case Obstacle::TileCells: {
            // Cells of half a unit; the map's object sits so the painted block covers the same box.
            GameObject* o = w.CreateObject("obstacle");
            // The object sits at the corner of cell (0, 0), not in the middle of the block. For
            // direction {1, 0} that is (2.5, 0) - (0.5, 3) = (2, -3), which is why the test
            // expects 2 instead of 2.5 for tiles.
            o->SetPosition(center - size * 0.5f);
            auto* map = o->AddComponent<Tilemap>();
            map->cellSize = {0.5f, 0.5f};
            o->AddComponent<TilemapCollider2D>();
            // Two cells per unit: a 1 by 6 wall becomes 2 by 12 tiles. They are painted after the
            // collider was added, so it must pick up later changes to the map.
            for (int y = 0; y < static_cast<int>(size.y * 2); ++y)
                for (int x = 0; x < static_cast<int>(size.x * 2); ++x) map->SetTile(Cell{x, y, 0}, "brick");
            return o;
        }
    }
    return nullptr;
}

class StopsAt : public ::testing::TestWithParam<StopCase> {};

TEST_P(StopsAt, MovingBodyStopsAtTheFaceOrPassesThrough) {
    const auto& c = GetParam();
    Engine eng;
    GameObject* obstacle = MakeObstacle(eng, c.obstacle, c.direction);
    GameObject* ball = Ball(eng.world(), "ball", {0, 0}, 0.5f);
    ball->AddComponent<Mover>()->velocity = c.direction * 4.f;
    Steps(eng, 100);  // 2 s: 8 units if nothing stops it

    float along = Vec2::Dot(ball->position(), c.direction);
    // Size of the 2D cross product, which is the distance from the line of travel: for {1, 0} it
    // comes down to |y|.
    float across = std::fabs(ball->position().x * c.direction.y - ball->position().y * c.direction.x);
    if (c.stops) {
        // Face at 2, radius 0.5: rests at 1.5 give or take Box2D's skin.
        EXPECT_NEAR(along, 1.5f, 0.05f);
    } else {
        EXPECT_NEAR(along, 8.f, 0.05f);
    }
    EXPECT_LT(across, 0.01f) << "no sideways drift";
    // A kinematic or static body is not pushed.
    EXPECT_NEAR(Vec2::Dot(obstacle->position(), c.direction), c.obstacle == Obstacle::TileCells ? 2.f : 2.5f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Obstacles, StopsAt,
                         ::testing::Values(StopCase{"BoxRight", Obstacle::StaticBox, {1, 0}, true},
                                           StopCase{"BoxDown", Obstacle::StaticBox, {0, -1}, true},
                                           StopCase{"StaticBodyLeft", Obstacle::StaticBody, {-1, 0}, true},
                                           StopCase{"KinematicUp", Obstacle::KinematicBody, {0, 1}, true},
                                           StopCase{"TilesRight", Obstacle::TileCells, {1, 0}, true},
                                           StopCase{"TilesUp", Obstacle::TileCells, {0, 1}, true},
                                           StopCase{"TriggerRight", Obstacle::TriggerBox, {1, 0}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsBody, TwoDynamicBodiesDoNotPassThroughEachOther) {
    Engine eng;
    auto* a = Ball(eng.world(), "a", {0, 0});
    auto* b = Ball(eng.world(), "b", {3, 0});
    a->AddComponent<Mover>()->velocity = {2, 0};
    b->AddComponent<Mover>()->velocity = {-2, 0};
    Steps(eng, 100);
    // The balls close 3 units at 4 per second, so they meet well within the 2 s. Passing through
    // would leave them at 4 and -1; the signed difference would then be -5, so swapped sides fail
    // too.
    EXPECT_GE(b->position().x - a->position().x, 0.99f);
}

TEST(PhysicsBody, ObjectMovedByCodeTakesItsBodyAlong) {
    Engine eng;
    auto* ball = Ball(eng.world(), "ball", {0, 0});
    auto* wall = Wall(eng.world(), "wall", {10, 0}, {1, 1});
    Steps(eng, 1);
    ball->SetPosition({5, 5});
    wall->SetPosition({0, 0});
    Steps(eng, 1);
    auto* rb = ball->GetComponent<Rigidbody2D>();
    EXPECT_EQ(rb->position(), (Vec2{5, 5}));
    EXPECT_EQ(ball->position(), (Vec2{5, 5}));
    RaycastHit hit[1];
    // The ray covers x = -3 to 7, short of the wall's old place at 10, so the wall can be hit only
    // where it was moved to. The ball, now at (5, 5), is off the ray.
    ASSERT_EQ(eng.physics().RayCast({-3, 0}, {1, 0}, 10, LayerMask::All(), hit), 1);
    EXPECT_EQ(hit[0].gameObject, wall) << "the static collider moved with its object";
    EXPECT_NEAR(hit[0].point.x, -0.5f, 1e-3f);
}

TEST(PhysicsBody, DynamicBodyWritesItsPositionBackButNotItsRotation) {
    Engine eng;
    auto* ball = Ball(eng.world(), "ball", {0, 0});
    ball->SetRotation(30);
    ball->GetComponent<Rigidbody2D>()->SetLinearVelocity({5, 0});
    eng.physics().Step(0.1f);
    EXPECT_NEAR(ball->position().x, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(ball->rotation(), 30.f);
}

TEST(PhysicsBody, FreeRotationWritesTheAngleBack) {
    Engine eng;
    auto* ball = Ball(eng.world(), "ball", {0, 0});
    auto* rb = ball->GetComponent<Rigidbody2D>();
    // A body with fixed rotation ignores angular velocity, so this has to be off before a spin can
    // show: 90 per second for 0.5 s gives 45.
    rb->SetFixedRotation(false);
    rb->SetAngularVelocity(90);
    eng.physics().Step(0.5f);
    EXPECT_NEAR(ball->rotation(), 45.f, 0.01f);
}

TEST(PhysicsBody, ChildColliderIsAShapeOfTheParentsBody) {
    Engine eng;
    auto& w = eng.world();
    GameObject* tank = w.CreateObject("tank");
    auto* rb = tank->AddComponent<Rigidbody2D>();
    GameObject* turret = w.CreateObject("turret", tank);
    turret->SetLocalPosition({0, 1});
    auto* c = turret->AddComponent<BoxCollider2D>();
    c->SetSize({0.4f, 0.4f});
    // The turret has no Rigidbody2D, so its collider joins the parent's. A count of one body shows
    // that it did not also keep a static body of its own.
    EXPECT_EQ(c->attachedRigidbody(), rb);
    EXPECT_EQ(eng.physics().GetStats().bodies, 1);

    // The move by code and the velocity add up: 2 + 1 * 1 s = 3. The turret keeps its local offset
    // and ends at (3, 1).
    tank->SetPosition({2, 0});
    rb->SetLinearVelocity({1, 0});
    eng.physics().Step(1.f);
    EXPECT_NEAR(turret->position().x, 3.f, 1e-4f);
    RaycastHit hit[2];
    ASSERT_EQ(eng.physics().RayCast({0, 1}, {1, 0}, 10, LayerMask::All(), hit), 1);
    // A hit names the collider's own object but the body that carries it. The box is 0.4 wide, so
    // its near face is at 3 - 0.2 = 2.8.
    EXPECT_EQ(hit[0].gameObject, turret);
    EXPECT_EQ(hit[0].rigidbody, rb);
    EXPECT_NEAR(hit[0].point.x, 2.8f, 1e-3f);
}

TEST(PhysicsBody, RigidbodyAddedLaterTakesOverAndHandsBackWhenDestroyed) {
    Engine eng;
    auto& w = eng.world();
    GameObject* o = w.CreateObject("crate");
    auto* c = o->AddComponent<CircleCollider2D>();
    EXPECT_EQ(c->attachedRigidbody(), nullptr);
    EXPECT_TRUE(c->IsSimulated());

    auto* rb = o->AddComponent<Rigidbody2D>();
    EXPECT_EQ(c->attachedRigidbody(), rb);
    EXPECT_EQ(eng.physics().GetStats().bodies, 1) << "the collider's own static body is gone";
    rb->SetLinearVelocity({1, 0});
    eng.physics().Step(1.f);
    EXPECT_NEAR(o->position().x, 1.f, 1e-4f);

    w.Destroy(rb);
    // Carries out the pending destruction, so that the collider has been handed back before the
    // checks; rb must not be used from here on.
    w.FlushDestroyed();
    EXPECT_EQ(c->attachedRigidbody(), nullptr);
    EXPECT_TRUE(c->IsSimulated());
    eng.physics().Step(1.f);
    EXPECT_NEAR(o->position().x, 1.f, 1e-4f) << "static again";
}

// Every way of taking colliders out of the simulation, and (where there is one) the way back.
enum class Removal { DeactivateObject, DeactivateParent, DisableCollider, DisableRigidbody, Destroy };

// Runs once per Removal: the crate is taken out, shown to be missing from queries and collisions,
// then, except after Destroy, put back and checked again.
class LeavesTheSimulation : public ::testing::TestWithParam<Removal> {};

TEST_P(LeavesTheSimulation, AndComesBackWhereItCan) {
    Engine eng;
    auto& w = eng.world();
    GameObject* holder = w.CreateObject("holder");
    GameObject* crate = Ball(w, "crate", {3, 0}, 0.5f);
    crate->SetParent(holder);
    auto* rb = crate->GetComponent<Rigidbody2D>();
    auto* col = crate->GetComponent<CircleCollider2D>();
    // The crate has no Mover to renew this velocity, so finding it after the return shows that the
    // body itself kept it.
    rb->SetLinearVelocity({0, 1});
    GameObject* other = Ball(w, "other", {0, 0}, 0.5f);
    other->AddComponent<Mover>()->velocity = {2, 0};
    RaycastHit hit[4];
    // A vertical ray along x = 3 from y = -5 to 15, so it finds the crate even after some upward
    // drift, while 'other' starts off to the side. Each call refills hit.
    auto probe = [&] { return eng.physics().RayCast({3, -5}, {0, 1}, 20, LayerMask::All(), hit); };
    ASSERT_EQ(probe(), 1);

    switch (GetParam()) {
        case Removal::DeactivateObject:
            crate->SetActive(false);
            break;
        case Removal::DeactivateParent:
            holder->SetActive(false);
            break;
        case Removal::DisableCollider:
            col->SetEnabled(false);
            break;
        case Removal::DisableRigidbody:
            rb->SetEnabled(false);
            break;
        case Removal::Destroy:
            w.Destroy(crate);
            break;
    }
    // No step runs between the removal and this query, so the collider must be gone at once, even
    // for Destroy, with no flush called here.
    EXPECT_EQ(probe(), 0) << "queries no longer see it";
    Steps(eng, 100);  // 'other' crosses x = 3 unhindered
    EXPECT_GT(other->position().x, 3.5f);
    if (GetParam() == Removal::Destroy) {
        EXPECT_EQ(eng.physics().GetStats().bodies, 1);
        // Leaves before crate, rb and col are used again: they point at deleted objects by now.
        return;
    }
    const float y = crate->position().y;

    switch (GetParam()) {
        case Removal::DeactivateObject:
            crate->SetActive(true);
            break;
        case Removal::DeactivateParent:
            holder->SetActive(true);
            break;
        case Removal::DisableCollider:
            col->SetEnabled(true);
            break;
        case Removal::DisableRigidbody:
            rb->SetEnabled(true);
            break;
        case Removal::Destroy:
            break;
    }
    EXPECT_TRUE(col->IsSimulated());
    // The crate and 'other', with one body and one fixture each: coming back must not add a second
    // copy.
    EXPECT_EQ(eng.physics().GetStats().bodies, 2);
    EXPECT_EQ(eng.physics().GetStats().fixtures, 2);
    ASSERT_EQ(probe(), 1);
    EXPECT_EQ(hit[0].gameObject, crate);
    // With only the collider disabled, the rigidbody itself was not taken out, so the check on a
    // paused body does not apply.
    if (GetParam() != Removal::DisableCollider) {
        // Out of the simulation the body stood still and kept its velocity for its return.
        EXPECT_EQ(rb->linearVelocity(), (Vec2{0, 1}));
        eng.physics().Step(1.f);
        EXPECT_NEAR(crate->position().y, y + 1.f, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, LeavesTheSimulation,
                         ::testing::Values(Removal::DeactivateObject, Removal::DeactivateParent,
                                           Removal::DisableCollider, Removal::DisableRigidbody, Removal::Destroy));

TEST(PhysicsBody, ScaleGrowsTheShapes) {
    Engine eng;
    auto* ball = Ball(eng.world(), "ball", {0, 0}, 0.5f, 0, BodyType::Static);
    ball->SetLocalScale({2, 2});
    ball->GetComponent<CircleCollider2D>()->Refresh();
    auto* box = Wall(eng.world(), "box", {0, 5}, {1, 1});
    box->SetLocalScale({3, 1});
    box->GetComponent<BoxCollider2D>()->Refresh();
    RaycastHit hit[1];
    ASSERT_EQ(eng.physics().RayCast({-5, 0}, {1, 0}, 10, LayerMask::All(), hit), 1);
    // Radius 0.5 * 2 = 1 puts the near side at -1; for the box, width 1 * 3 = 3 puts it at -1.5.
    EXPECT_NEAR(hit[0].point.x, -1.f, 1e-3f);
    ASSERT_EQ(eng.physics().RayCast({-5, 5}, {1, 0}, 10, LayerMask::All(), hit), 1);
    EXPECT_NEAR(hit[0].point.x, -1.5f, 1e-3f);
}

TEST(PhysicsBody, DegenerateShapesAreLeftOutWithAWarning) {
    Engine eng;
    LogCapture log;
    auto* o = Wall(eng.world(), "flat", {0, 0}, {2, 0});
    EXPECT_TRUE(Logged(log, LogLevel::Warning, "Box collider on 'flat'"));
    EXPECT_EQ(eng.physics().GetStats().fixtures, 0);
    // The component outlives the refusal: a valid size set later gives it its fixture.
    o->GetComponent<BoxCollider2D>()->SetSize({2, 1});
    EXPECT_EQ(eng.physics().GetStats().fixtures, 1);
}

// Templates author every field the game needs: body kind, damping (which turns the game's large
// speed factors into a sane pace), triggers, radii, sizes and offsets.
TEST(PhysicsBody, TemplatesAuthorBodiesAndColliders) {
    Engine eng;
    RegisterPhysicsComponents(eng.components());
    eng.templates().AddFromText("Tank", R"({
        "version": 1, "name": "Tank", "layer": 4,
        "components": [
          { "type": "Rigidbody2D", "fields": { "bodyType": 0, "linearDamping": 1000, "mass": 2,
                                               "fixedRotation": true, "continuous": false } },
          { "type": "CircleCollider2D", "fields": { "radius": 0.45, "offset": [0, 0.1], "friction": 0.5 } }
        ],
        "children": [ { "name": "Sensor", "components": [
          { "type": "BoxCollider2D", "fields": { "size": [2, 3], "isTrigger": true } } ] } ]
    })");
    GameObject* tank = eng.templates().Instantiate("Tank", nullptr, Vec2{0, 0});
    ASSERT_NE(tank, nullptr);
    auto* rb = tank->GetComponent<Rigidbody2D>();
    auto* circle = tank->GetComponent<CircleCollider2D>();
    auto* sensor = tank->Find("Sensor")->GetComponent<BoxCollider2D>();
    ASSERT_TRUE(rb && circle && sensor);
    EXPECT_EQ(rb->bodyType(), BodyType::Dynamic);
    EXPECT_FLOAT_EQ(rb->mass(), 2.f);
    EXPECT_FLOAT_EQ(circle->radius(), 0.45f);
    EXPECT_EQ(circle->offset(), (Vec2{0, 0.1f}));
    EXPECT_FLOAT_EQ(circle->friction(), 0.5f);
    // Comes from the object's layer in the template, not from a field of the collider.
    EXPECT_EQ(circle->layer(), 4);
    EXPECT_TRUE(sensor->isTrigger());
    EXPECT_EQ(sensor->size(), (Vec2{2, 3}));
    EXPECT_EQ(sensor->attachedRigidbody(), rb);

    rb->SetLinearVelocity({100, 0});
    eng.physics().Step(0.02f);
    // Box2D's damping: v / (1 + dt * c) = 100 / 21.
    EXPECT_NEAR(rb->linearVelocity().x, 100.f / 21.f, 1e-3f);
    // The position advances with the already damped velocity: about 0.095 units instead of the 2
    // that 100 * 0.02 would give.
    EXPECT_NEAR(tank->position().x, 0.02f * 100.f / 21.f, 1e-5f);
}

TEST(PhysicsBody, RegisteredNames) {
    ComponentRegistry r;
    RegisterPhysicsComponents(r);
    for (const char* name : {"Rigidbody2D", "CircleCollider2D", "BoxCollider2D", "TilemapCollider2D"}) {
        ASSERT_NE(r.Find(name), nullptr) << name;
        EXPECT_NE(r.Create(name), nullptr) << name;
    }
    // Template text refers to fields by these names, so renaming one breaks the templates that use
    // it.
    EXPECT_TRUE(r.Find("TilemapCollider2D")->fields.count("tiles"));
    EXPECT_TRUE(r.Find("BoxCollider2D")->fields.count("isTrigger"));
}

}  // namespace
}  // namespace engine
