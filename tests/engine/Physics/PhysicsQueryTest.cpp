// Ray and circle casts and overlaps: nearest first, a full buffer keeping the nearest, layer
// masks, triggers, starting inside a collider, and what counts as one hit.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "PhysicsTestSupport.h"

namespace engine {
namespace {

using namespace physics_test;

// Unit boxes on the x axis at these centres, made out of order, on layers 1, 2, 3, 1, 2, ...
constexpr std::array<float, 6> kCentres = {9.f, 3.f, 15.f, 6.f, 12.f, 18.f};

// The layer follows a box's place in kCentres, not its x: 9, 3, 15, 6, 12, 18 get layers 1, 2, 3,
// 1, 2, 3. The boxes vector keeps that order too, so boxes[1] is the one at x = 3.
struct Row {
    Engine eng;
    std::vector<GameObject*> boxes;
    Row() {
        int i = 0;
        for (float x : kCentres)
            boxes.push_back(Wall(eng.world(), fmt::format("box{}", x), {x, 0}, {1, 1}, 1 + (i++ % 3)));
    }
    // Repeats the constructor's layer formula, so the two must change together. The exact float
    // comparison works because callers pass values taken from kCentres itself.
    int LayerOf(float x) const {
        for (size_t i = 0; i < kCentres.size(); ++i)
            if (kCentres[i] == x) return 1 + static_cast<int>(i % 3);
        return -1;
    }
};

enum class Kind { Ray, Circle };

struct OrderCase {
    Kind kind;
    size_t buffer;
    LayerMask mask;
};

class NearestFirst : public ::testing::TestWithParam<OrderCase> {};

// The expected list is worked out without the physics code: filter by layer, sort by x, cut to the
// buffer size. With layers 1 and 3 and room for two, 6, 9, 15, 18 is cut to 6, 9.
TEST_P(NearestFirst, HitsComeSortedAndAFullBufferKeepsTheNearest) {
    const auto& c = GetParam();
    Row row;
    std::vector<RaycastHit> hits(c.buffer);
    const float radius = 0.25f;
    // The ray's direction has length 2 while the checks below are in world units, so the length of
    // the direction must not leak into the distances or fractions.
    int n = c.kind == Kind::Ray ? row.eng.physics().RayCast({0, 0}, {2, 0}, 100, c.mask, hits)
                                : row.eng.physics().CircleCast({0, 0}, radius, {1, 0}, 100, c.mask, hits);

    std::vector<float> expected;
    for (float x : kCentres)
        if (c.mask.Contains(row.LayerOf(x))) expected.push_back(x);
    std::sort(expected.begin(), expected.end());
    if (expected.size() > c.buffer) expected.resize(c.buffer);

    // Must end the test on a mismatch, because the loop below uses n to index both expected and
    // hits.
    ASSERT_EQ(n, static_cast<int>(expected.size()));
    for (int i = 0; i < n; ++i) {
        const RaycastHit& h = hits[static_cast<size_t>(i)];
        float face = expected[static_cast<size_t>(i)] - 0.5f;
        // A circle stops when its rim meets the face, so its centre travels one radius less: for
        // the box at x = 3 the ray goes 2.5 and the circle 2.25.
        float travel = c.kind == Kind::Ray ? face : face - radius;
        EXPECT_EQ(h.gameObject->position().x, expected[static_cast<size_t>(i)]) << i;
        // Box2D keeps a 0.01 skin around boxes and stops a shape cast just short of it.
        EXPECT_NEAR(h.distance, travel, 0.03f) << i;
        EXPECT_NEAR(h.fraction, h.distance / 100.f, 1e-5f) << i;
        // The point lies on the box's surface for both kinds of cast, so unlike the distance it is
        // not shortened by the radius.
        EXPECT_NEAR(h.point.x, face, 0.03f) << i;
        EXPECT_NEAR(h.normal.x, -1.f, 1e-3f) << "normal points back at the query";
        EXPECT_EQ(h.collider, h.gameObject->GetComponent<BoxCollider2D>());
        // Null because Wall adds a collider without a Rigidbody2D.
        EXPECT_EQ(h.rigidbody, nullptr);
    }
}

constexpr LayerMask kAll = LayerMask::All();
// Bit n stands for layer n, so this mask lets through the boxes at 6, 9, 15 and 18.
constexpr LayerMask kOneAndThree = LayerMask{(1u << 1) | (1u << 3)};

// A buffer of 10 has room for all six boxes, while 1, 2 and 3 force a choice. Layer 2 leaves the
// boxes at 3 and 12, and no box is on layer 5, so that case expects zero hits.
INSTANTIATE_TEST_SUITE_P(Buffers, NearestFirst,
                         ::testing::Values(OrderCase{Kind::Ray, 10, kAll}, OrderCase{Kind::Ray, 3, kAll},
                                           OrderCase{Kind::Ray, 1, kAll}, OrderCase{Kind::Ray, 10, kOneAndThree},
                                           OrderCase{Kind::Ray, 2, kOneAndThree},
                                           OrderCase{Kind::Ray, 10, LayerMask::Of(2)},
                                           OrderCase{Kind::Ray, 10, LayerMask::Of(5)},
                                           OrderCase{Kind::Circle, 10, kAll}, OrderCase{Kind::Circle, 3, kAll},
                                           OrderCase{Kind::Circle, 1, kAll}, OrderCase{Kind::Circle, 2, kOneAndThree},
                                           OrderCase{Kind::Circle, 10, LayerMask::Of(2)}));

// The first two near faces are at x = 2.5 and 5.5, so a ray of 5.4 reaches one box and a ray of
// 2.4 none. A circle of radius 0.5 touches the first face after 2.0, which lies between the limits
// 1.9 and 2.1.
TEST(PhysicsQuery, DistanceLimitsTheCast) {
    Row row;
    RaycastHit hits[10];
    EXPECT_EQ(row.eng.physics().RayCast({0, 0}, {1, 0}, 5.4f, kAll, hits), 1);
    EXPECT_EQ(row.eng.physics().RayCast({0, 0}, {1, 0}, 2.4f, kAll, hits), 0);
    EXPECT_EQ(row.eng.physics().CircleCast({0, 0}, 0.5f, {1, 0}, 1.9f, kAll, hits), 0);
    EXPECT_EQ(row.eng.physics().CircleCast({0, 0}, 0.5f, {1, 0}, 2.1f, kAll, hits), 1);
}

// Each call has one thing that rules out a result: no direction, an empty buffer, a zero radius,
// an empty mask, or a heading away from the boxes. All of them must return 0; a circle of radius 0
// does not fall back to a ray.
TEST(PhysicsQuery, NothingToFindOrNowhereToWrite) {
    Row row;
    RaycastHit hits[4];
    EXPECT_EQ(row.eng.physics().RayCast({0, 0}, {0, 0}, 100, kAll, hits), 0);
    EXPECT_EQ(row.eng.physics().RayCast({0, 0}, {1, 0}, 100, kAll, std::span<RaycastHit>{}), 0);
    EXPECT_EQ(row.eng.physics().CircleCast({0, 0}, 0.f, {1, 0}, 100, kAll, hits), 0);
    EXPECT_EQ(row.eng.physics().RayCast({0, 0}, {1, 0}, 100, LayerMask::None(), hits), 0);
    EXPECT_EQ(row.eng.physics().RayCast({0, 0}, {-1, 0}, 100, kAll, hits), 0);
}

// A cast that starts inside (or overlapping) a collider reports it at distance 0, first,
// whatever Box2D's shape cast says about the overlap.
struct StartInsideCase {
    const char* name;
    Kind kind;
    Vec2 origin;
    // Only the circle casts read this; the ray case leaves it at 0.
    float radius;
};

class StartsInside : public ::testing::TestWithParam<StartInsideCase> {};

TEST_P(StartsInside, ReportsTheOverlapAtDistanceZero) {
    const auto& c = GetParam();
    Engine eng;
    GameObject* inside = Wall(eng.world(), "inside", {0, 0}, {2, 2});
    GameObject* ahead = Wall(eng.world(), "ahead", {5, 0}, {1, 1});
    RaycastHit hits[4];
    int n = c.kind == Kind::Ray ? eng.physics().RayCast(c.origin, {1, 0}, 10, kAll, hits)
                                : eng.physics().CircleCast(c.origin, c.radius, {1, 0}, 10, kAll, hits);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(hits[0].gameObject, inside);
    EXPECT_EQ(hits[0].distance, 0.f);
    EXPECT_EQ(hits[0].fraction, 0.f);
    // Only the length is checked, since the direction depends on the case. It matters most for the
    // ray starting at the box's very centre, where no side is nearer than another and a normalised
    // zero vector would not pass.
    EXPECT_NEAR(std::hypot(hits[0].normal.x, hits[0].normal.y), 1.f, 1e-4f);
    EXPECT_EQ(hits[1].gameObject, ahead);
    EXPECT_GT(hits[1].distance, 1.f);
}

// The box spans -1 to 1 on both axes. A circle of 0.3 centred at x = 1.2 reaches back to 0.9, so
// it overlaps by 0.1 with its centre outside; the one at -1.2 overlaps the left face and then
// moves on through the box.
INSTANTIATE_TEST_SUITE_P(Overlaps, StartsInside,
                         ::testing::Values(StartInsideCase{"RayFromInside", Kind::Ray, {0, 0}, 0},
                                           StartInsideCase{"CircleCentreInside", Kind::Circle, {0.2f, 0}, 0.3f},
                                           StartInsideCase{"CircleRimOverlapping", Kind::Circle, {1.2f, 0}, 0.3f},
                                           StartInsideCase{"CircleFromBehind", Kind::Circle, {-1.2f, 0.5f}, 0.3f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsQuery, OverlapNormalPointsFromTheSurfaceToTheCentre) {
    Engine eng;
    Wall(eng.world(), "box", {0, 0}, {2, 2});
    RaycastHit hit[1];
    // The circle moves up while the overlap is on its left, so a normal taken from the direction
    // of travel would give a y part instead of the expected +x.
    ASSERT_EQ(eng.physics().CircleCast({1.2f, 0}, 0.3f, {0, 1}, 5, kAll, hit), 1);
    EXPECT_NEAR(hit[0].normal.x, 1.f, 1e-3f);
    EXPECT_NEAR(hit[0].point.x, 1.f, 0.02f);
}

struct TriggerCase {
    QueryTriggers triggers;
    // Hits when both the zone and the wall are in reach; the zone is the trigger.
    int expected;
};

class Triggers : public ::testing::TestWithParam<TriggerCase> {};

TEST_P(Triggers, AreIncludedOrLeftOut) {
    Engine eng;
    Wall(eng.world(), "zone", {3, 0}, {1, 1}, 0, true);
    Wall(eng.world(), "wall", {6, 0}, {1, 1});
    RaycastHit hits[4];
    auto t = GetParam().triggers;
    EXPECT_EQ(eng.physics().RayCast({0, 0}, {1, 0}, 10, kAll, hits, t), GetParam().expected);
    EXPECT_EQ(eng.physics().CircleCast({0, 0}, 0.2f, {1, 0}, 10, kAll, hits, t), GetParam().expected);
    // Zone and wall each have a face 1.0 away from x = 4.5, so a radius of 1.2 reaches both.
    EXPECT_EQ(eng.physics().OverlapCircle({4.5f, 0}, 1.2f, kAll, hits, t), GetParam().expected);
    // The point lies in the zone alone, so the wall drops out of the count: 1 with triggers, 0
    // without.
    EXPECT_EQ(eng.physics().OverlapPoint({3, 0}, kAll, hits, t), GetParam().expected - 1);
}

INSTANTIATE_TEST_SUITE_P(Both, Triggers,
                         ::testing::Values(TriggerCase{QueryTriggers::Include, 2},
                                           TriggerCase{QueryTriggers::Exclude, 1}));

// Distances run from the query's centre to the nearest surface: 0 inside the ball, 0.7 to the face
// at x = -0.7, 2.0 to the face at x = 2. The farthest box is created first, so creation order
// cannot pass for sorting.
TEST(PhysicsQuery, OverlapsComeNearestSurfaceFirst) {
    Engine eng;
    auto* far = Wall(eng.world(), "far", {2.5f, 0}, {1, 1});
    auto* near = Wall(eng.world(), "near", {-1.2f, 0}, {1, 1});
    auto* under = Ball(eng.world(), "under", {0, 0}, 0.3f, 0, BodyType::Static);
    Wall(eng.world(), "away", {10, 0}, {1, 1});
    RaycastHit hits[8];
    ASSERT_EQ(eng.physics().OverlapCircle({0, 0}, 2.1f, kAll, hits), 3);
    EXPECT_EQ(hits[0].gameObject, under);
    EXPECT_EQ(hits[0].distance, 0.f);
    EXPECT_EQ(hits[1].gameObject, near);
    EXPECT_NEAR(hits[1].distance, 0.7f, 0.02f);
    EXPECT_EQ(hits[2].gameObject, far);
    EXPECT_NEAR(hits[2].distance, 2.f, 0.02f);
    ASSERT_EQ(eng.physics().OverlapCircle({0, 0}, 2.1f, kAll, std::span(hits, 1)), 1);
    EXPECT_EQ(hits[0].gameObject, under);

    // The box reaches up to y = 0.5, so 0.4 is inside and 0.6 outside.
    ASSERT_EQ(eng.physics().OverlapPoint({-1.2f, 0.4f}, kAll, hits), 1);
    EXPECT_EQ(hits[0].gameObject, near);
    EXPECT_EQ(eng.physics().OverlapPoint({-1.2f, 0.6f}, kAll, hits), 0);
}

TEST(PhysicsQuery, CircleCastAlongAWallSkimsWithoutTouching) {
    Engine eng;
    Wall(eng.world(), "wall", {5, 1}, {10, 1});  // lower face at y = 0.5
    RaycastHit hits[2];
    // Radius 0.4 leaves a gap of 0.1 under the wall, while 0.6 already overlaps the wall's corner
    // at the start.
    EXPECT_EQ(eng.physics().CircleCast({0, 0}, 0.4f, {1, 0}, 10, kAll, hits), 0);
    EXPECT_EQ(eng.physics().CircleCast({0, 0}, 0.6f, {1, 0}, 10, kAll, hits), 1);
}

TEST(PhysicsQuery, ObjectsDestroyedThisFrameAreNotReported) {
    Row row;
    // No step runs between the destruction and the cast. With a single slot, the destroyed box
    // must be skipped before the buffer is filled, or it would push out the box at x = 6.
    row.eng.world().Destroy(row.boxes[1]);  // the box at x = 3
    RaycastHit hits[1];
    ASSERT_EQ(row.eng.physics().RayCast({0, 0}, {1, 0}, 100, kAll, hits), 1);
    EXPECT_EQ(hits[0].gameObject->position().x, 6.f);
}

TEST(PhysicsQuery, TileColliderIsOneHitAtItsNearestFace) {
    Engine eng;
    GameObject* o = eng.world().CreateObject("map");
    auto* map = o->AddComponent<Tilemap>();
    auto* col = o->AddComponent<TilemapCollider2D>();
    // A row with gaps: three separate rectangles along the ray.
    Paint(*map, {"##.#..#"});
    // Makes sure there are several shapes to fold into one hit; the rectangles span x 0 to 2, 3 to
    // 4 and 6 to 7.
    ASSERT_EQ(col->RectangleCount(), 3);
    Wall(eng.world(), "behind", {10, 0.5f}, {1, 1});
    RaycastHit hits[4];
    // Two hits, not four: the three rectangles count once for their collider, and the nearest
    // face, at x = 0, gives the distance 2. The circle below stops 0.2 earlier.
    ASSERT_EQ(eng.physics().RayCast({-2, 0.5f}, {1, 0}, 20, kAll, hits), 2);
    EXPECT_EQ(hits[0].collider, col);
    EXPECT_NEAR(hits[0].distance, 2.f, 1e-3f);
    EXPECT_EQ(hits[1].gameObject->name(), "behind");
    ASSERT_EQ(eng.physics().CircleCast({-2, 0.5f}, 0.2f, {1, 0}, 20, kAll, hits), 2);
    EXPECT_EQ(hits[0].collider, col);
    EXPECT_NEAR(hits[0].distance, 1.8f, 0.03f);
}

TEST(PhysicsQuery, BodiesAreReportedWithTheirRigidbody) {
    Engine eng;
    auto* tank = Ball(eng.world(), "tank", {3, 0}, 0.5f);
    RaycastHit hits[2];
    // Cast before any step, so a new body must be visible to queries at once. The ball's edge is
    // at 2.5, and the circle's centre stops 0.25 short of it.
    ASSERT_EQ(eng.physics().CircleCast({0, 0}, 0.25f, {1, 0}, 10, kAll, hits), 1);
    EXPECT_EQ(hits[0].rigidbody, tank->GetComponent<Rigidbody2D>());
    EXPECT_NEAR(hits[0].distance, 2.25f, 0.02f);
    EXPECT_NEAR(hits[0].point.x, 2.5f, 0.02f);
}

}  // namespace
}  // namespace engine
