// The layer table: the shipped matrix, how rows combine, what a bad file does, and that
// colliders already in the world follow a changed table.
#include "engine/Physics/PhysicsLayers.h"

#include <gtest/gtest.h>

#include "engine/Core/Errors.h"
#include "engine/Core/Log.h"
#include "PhysicsTestSupport.h"

namespace engine {
namespace {

using namespace physics_test;

// Exercises the table that decides which pairs of layers collide, mostly on a bare PhysicsLayers
// with no world. Load reads a file and LoadFromJson takes parsed JSON; IndexOf then turns names
// into numbers, and Collide and CollisionMask answer for those numbers. Two parameterised suites
// go through the shipped pairs and the rejected tables one by one. Tests that build an Engine look
// at masks or colliders that depend on its table.
TEST(PhysicsLayers, WithoutATableEverythingCollides) {
    PhysicsLayers t;
    EXPECT_EQ(t.Count(), 1);
    EXPECT_EQ(t.IndexOf("Default"), 0);
    // Runs over all 16 numbers although only Default is named: before a table is loaded, unnamed
    // layers collide as well.
    for (int a = 0; a < PhysicsLayers::kMaxLayers; ++a)
        for (int b = 0; b < PhysicsLayers::kMaxLayers; ++b) EXPECT_TRUE(t.Collide(a, b)) << a << "," << b;
}

struct PairCase {
    const char* a;
    const char* b;
    bool collide;
};

class ShippedMatrix : public ::testing::TestWithParam<PairCase> {};

TEST_P(ShippedMatrix, PairCollidesAsAuthored) {
    PhysicsLayers t;
    ASSERT_TRUE(t.Load(ShippedLayers()));
    const auto& c = GetParam();
    int a = t.IndexOf(c.a), b = t.IndexOf(c.b);
    // IndexOf gives -1 for an unknown name, so a misspelt or renamed layer stops here and does not
    // reach Collide.
    ASSERT_GE(a, 0) << c.a;
    ASSERT_GE(b, 0) << c.b;
    EXPECT_EQ(t.Collide(a, b), c.collide);
    EXPECT_EQ(t.Collide(b, a), c.collide) << "the matrix must be symmetric";
}

INSTANTIATE_TEST_SUITE_P(
    TankGame, ShippedMatrix,
    ::testing::Values(
        // blocks stop tanks and bullets
        PairCase{"Bricks", "Ally", true}, PairCase{"Bricks", "Enemy", true}, PairCase{"Bricks", "Bullet", true},
        PairCase{"Other", "Ally", true}, PairCase{"Other", "Bullet", true},
        // water stops tanks, not bullets
        PairCase{"Water", "Ally", true}, PairCase{"Water", "Enemy", true}, PairCase{"Water", "Bullet", false},
        // cover stops nothing
        PairCase{"Cover", "Ally", false}, PairCase{"Cover", "Enemy", false}, PairCase{"Cover", "Bullet", false},
        PairCase{"Cover", "Default", false},
        // the bound stops everything that moves
        PairCase{"Bound", "Ally", true}, PairCase{"Bound", "Enemy", true}, PairCase{"Bound", "Bullet", true},
        PairCase{"Bound", "Item", true}, PairCase{"Bound", "Default", true},
        // tanks meet tanks and bullets; bullets meet bullets
        PairCase{"Ally", "Enemy", true}, PairCase{"Enemy", "Enemy", true}, PairCase{"Bullet", "Ally", true},
        PairCase{"Bullet", "Enemy", true}, PairCase{"Bullet", "Bullet", true},
        // pickups are for the player's tank only
        PairCase{"Item", "Ally", true}, PairCase{"Item", "Enemy", false}, PairCase{"Item", "Bullet", false}),
    [](const auto& info) { return std::string(info.param.a) + "_" + info.param.b; });

TEST(PhysicsLayers, ShippedNamesAreNumberedInOrder) {
    PhysicsLayers t;
    ASSERT_TRUE(t.Load(ShippedLayers()));
    // Templates store layers as numbers: new layers go at the end, the old ones keep theirs.
    const char* names[] = {"Default", "Bricks", "Water", "Other", "Ally",       "Enemy",
                           "Bound",   "Bullet", "Item",  "Cover", "AllyBullet", "EnemyBullet"};
    ASSERT_EQ(t.Count(), 12);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(t.IndexOf(names[i]), i);
        EXPECT_EQ(t.NameOf(i), names[i]);
    }
    EXPECT_EQ(t.IndexOf("Lava"), -1);
    // 12 is the first number past the last layer. A number without a layer has an empty name,
    // while an unknown name gives -1.
    EXPECT_EQ(t.NameOf(12), "");
    EXPECT_EQ(t.NameOf(13), "");
}

TEST(PhysicsLayers, OneRowNamingTheOtherIsEnough) {
    PhysicsLayers t;
    // A, B and C become 0, 1 and 2. B has no row of its own and A does not list itself, so A meets
    // B from either side but A does not meet A.
    ASSERT_TRUE(t.LoadFromJson(nlohmann::json::parse(R"({"layers": ["A", "B", "C"],
        "collisions": {"A": ["B"], "C": ["C"]}})"),
                               "t.json"));
    EXPECT_TRUE(t.Collide(0, 1));
    EXPECT_TRUE(t.Collide(1, 0));
    EXPECT_TRUE(t.Collide(2, 2));
    EXPECT_FALSE(t.Collide(0, 0));
    EXPECT_FALSE(t.Collide(1, 2));
    // Numbers past the table collide with nothing once a table is loaded.
    EXPECT_FALSE(t.Collide(0, 7));
    // Exactly B's bit: the mask leaves out the layer itself unless its own row names it.
    EXPECT_EQ(t.CollisionMask(0), LayerMask::Of(1));
}

struct BadCase {
    const char* name;
    const char* json;
    const char* message;  // part of the logged line
};

class BadTable : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadTable, IsRejectedWithItsPlaceAndKeepsTheOldTable) {
    PhysicsLayers t;
    // No bad table names Solid, so finding it at 0 with a count of 1 afterwards shows that nothing
    // of the rejected table was taken over.
    ASSERT_TRUE(t.LoadFromJson(nlohmann::json::parse(R"({"layers": ["Solid"], "collisions": {}})"), "old.json"));
    LogCapture log;
    EXPECT_FALSE(t.LoadFromJson(nlohmann::json::parse(GetParam().json), "bad.json"));
    EXPECT_TRUE(Logged(log, LogLevel::Error, "bad.json: ")) << GetParam().name;
    EXPECT_TRUE(Logged(log, LogLevel::Error, GetParam().message)) << GetParam().name;
    EXPECT_EQ(t.IndexOf("Solid"), 0);
    EXPECT_EQ(t.Count(), 1);
}

// Each text must be valid JSON, since parse would throw before LoadFromJson is reached: the
// mistakes are in the content only. TooMany lists 17 names, one over the limit. Paths count
// entries from 0, so $.layers[1] is the second name.
INSTANTIATE_TEST_SUITE_P(
    Mistakes, BadTable,
    ::testing::Values(
        BadCase{"NotAnObject", R"([1, 2])", "$: expected an object"},
        BadCase{"NoLayers", R"({"collisions": {}})", "$.layers: expected a list"},
        BadCase{"Duplicate", R"({"layers": ["A", "A"], "collisions": {}})", "$.layers[1]: layer 'A' is listed twice"},
        BadCase{"EmptyName", R"({"layers": ["A", ""], "collisions": {}})", "$.layers[1]: expected a layer name"},
        BadCase{
            "TooMany",
            R"({"layers": ["a","b","c","d","e","f","g","h","i","j","k","l","m","n","o","p","q"], "collisions": {}})",
            "at most 16 layers"},
        BadCase{"UnknownRow", R"({"layers": ["A"], "collisions": {"B": []}})", "$.collisions.B: unknown layer 'B'"},
        BadCase{"UnknownEntry", R"({"layers": ["A"], "collisions": {"A": ["A", "Z"]}})",
                "$.collisions.A[1]: unknown layer 'Z'"},
        BadCase{"RowNotList", R"({"layers": ["A"], "collisions": {"A": "A"}})", "$.collisions.A: expected a list"},
        BadCase{"NoCollisions", R"({"layers": ["A"]})", "$.collisions: expected an object"},
        BadCase{"Version", R"({"version": 2, "layers": ["A"], "collisions": {}})", "$.version"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsLayers, MissingFileIsAnErrorNotACrash) {
    PhysicsLayers t;
    LogCapture log;
    EXPECT_FALSE(t.Load("/nonexistent/layers.json"));
    EXPECT_TRUE(Logged(log, LogLevel::Error, "/nonexistent/layers.json"));
    EXPECT_EQ(t.Count(), 1);
}

TEST(PhysicsLayers, MasksFromNamesSkipUnknownNamesWithAWarning) {
    Engine eng;
    ASSERT_TRUE(eng.physics().LoadLayers(ShippedLayers()));
    LogCapture log;
    // FromNames is given no table, yet uses the numbers of the one loaded into eng, so the Engine
    // and its layers have to come first. Nope drops out and the other three keep their bits: 1, 2
    // and 3.
    LayerMask m = LayerMask::FromNames({"Bricks", "Water", "Nope", "Other"});
    EXPECT_EQ(m, LayerMask::Of(1) | LayerMask::Of(2) | LayerMask::Of(3));
    EXPECT_TRUE(Logged(log, LogLevel::Warning, "Nope"));
    EXPECT_EQ(eng.physics().layers().GetMask(std::vector<std::string>{"Ally", "Enemy"}),
              LayerMask::Of(4) | LayerMask::Of(5));
}

TEST(PhysicsLayers, SetCollideRejectsNumbersPastTheLimit) {
    PhysicsLayers t;
    // Valid numbers run from 0 to 15: 16 is the first one too high and -1 the first too low, tried
    // on one argument each.
    EXPECT_THROW(t.SetCollide(16, 0, true), ArgumentOutOfRangeError);
    EXPECT_THROW(t.SetCollide(0, -1, true), ArgumentOutOfRangeError);
}

// The world follows a table changed while colliders are in it: a loaded file and a run-time
// change both re-filter what is already there.
TEST(PhysicsLayers, CollidersInTheWorldFollowAChangedTable) {
    Engine eng;
    auto& w = eng.world();
    ASSERT_TRUE(eng.physics().LoadLayers(ShippedLayers()));
    const int bricks = eng.physics().layers().IndexOf("Bricks");
    const int bullet = eng.physics().layers().IndexOf("Bullet");
    Wall(w, "wall", {3, 0}, {1, 4}, bricks);
    auto* shot = Ball(w, "shot", {0, 0}, 0.1f, bullet);
    shot->AddComponent<Mover>()->velocity = {5, 0};
    // At 5 units per second, 1 s would carry the shot to x = 5; the wall's face at 2.5 holds its
    // centre near 2.4.
    Steps(eng, 50);
    EXPECT_LT(shot->position().x, 2.5f) << "bricks stop bullets";

    // The two are pressed together at this point, so the existing contact has to be dropped, not
    // just future ones. From about 2.4 another second takes the shot to about 7.4, beyond the
    // wall's far face at 3.5.
    eng.physics().SetLayerCollision(bricks, bullet, false);
    Steps(eng, 50);
    EXPECT_GT(shot->position().x, 4.f) << "the pair was turned off while touching";
}

TEST(PhysicsLayers, ObjectLayerOutsideTheTableFallsBackToDefault) {
    Engine eng;
    LogCapture log;
    // Layer 40 is noticed while the collider is being made, so the log capture has to be in place
    // before this call.
    auto* o = Wall(eng.world(), "odd", {0, 0}, {1, 1}, 40);
    EXPECT_TRUE(Logged(log, LogLevel::Warning, "layer 40"));
    EXPECT_EQ(o->GetComponent<BoxCollider2D>()->layer(), 0);
}

// Each side's bullets hit the other side's tanks and bullets, never their own side.
TEST(PhysicsLayers, ShippedBulletLayersHitOnlyTheOtherSide) {
    PhysicsLayers t;
    ASSERT_TRUE(t.Load(ShippedLayers()));
    struct Case {
        const char* a;
        const char* b;
        bool collide;
    } cases[] = {
        {"AllyBullet", "Enemy", true},         {"AllyBullet", "Ally", false},       {"EnemyBullet", "Ally", true},
        {"EnemyBullet", "Enemy", false},       {"AllyBullet", "EnemyBullet", true}, {"AllyBullet", "AllyBullet", false},
        {"EnemyBullet", "EnemyBullet", false}, {"AllyBullet", "Bricks", true},      {"EnemyBullet", "Bricks", true},
        {"AllyBullet", "Water", false},        {"EnemyBullet", "Water", false},     {"AllyBullet", "Bound", true},
    };
    // EXPECT lets the loop go on after a mismatch, so one run lists every wrong pair by name.
    for (const auto& c : cases) EXPECT_EQ(t.Collide(t.IndexOf(c.a), t.IndexOf(c.b)), c.collide) << c.a << " x " << c.b;
}

}  // namespace
}  // namespace engine
