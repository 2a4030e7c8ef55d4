// Contact delivery: once per start of touch, to both sides, after the step; and what happens
// when handlers destroy, deactivate, create or change things while contacts are delivered.
#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsTestSupport.h"

namespace engine {
namespace {

using namespace physics_test;
using Lines = std::vector<std::string>;

size_t Count(const Lines& log, const std::string& line) {
    return static_cast<size_t>(std::count(log.begin(), log.end(), line));
}

TEST(PhysicsContact, OneBeginPerStartOfTouchNotPerStep) {
    Engine eng;
    Lines log;
    auto* wall = Wall(eng.world(), "wall", {3, 0}, {1, 4});
    auto* ball = Ball(eng.world(), "ball", {0, 0});
    Listen(wall, log);
    Listen(ball, log);
    auto* mover = ball->AddComponent<Mover>();

    mover->velocity = {4, 0};
    Steps(eng, 50);  // arrives after ~0.4 s, then keeps pushing for more than half a second
    EXPECT_EQ(log, (Lines{"begin wall <- ball", "begin ball <- wall"}));

    log.clear();
    mover->velocity = {-4, 0};
    Steps(eng, 10);
    EXPECT_EQ(log, (Lines{"end wall <- ball", "end ball <- wall"}));

    log.clear();
    mover->velocity = {4, 0};
    Steps(eng, 30);
    EXPECT_EQ(log, (Lines{"begin wall <- ball", "begin ball <- wall"})) << "a new touch is a new begin";
    EXPECT_EQ(eng.physics().GetStats().touchingPairs, 1);
}

TEST(PhysicsContact, EachSideSeesItselfTheOtherAndANormalPointingAtItself) {
    Engine eng;
    Lines log;
    auto* wall = Wall(eng.world(), "wall", {3, 0}, {1, 4});
    auto* ball = Ball(eng.world(), "ball", {0, 0});
    auto* wl = Listen(wall, log);
    auto* bl = Listen(ball, log);
    ball->AddComponent<Mover>()->velocity = {4, 0};
    Steps(eng, 40);
    ASSERT_EQ(wl->begins.size(), 1u);
    ASSERT_EQ(bl->begins.size(), 1u);
    const Contact2D& w = wl->begins[0];
    const Contact2D& b = bl->begins[0];
    EXPECT_EQ(w.collider, wall->GetComponent<BoxCollider2D>());
    EXPECT_EQ(w.otherCollider, ball->GetComponent<CircleCollider2D>());
    EXPECT_EQ(w.otherObject, ball);
    EXPECT_EQ(w.otherRigidbody, ball->GetComponent<Rigidbody2D>());
    EXPECT_EQ(b.otherObject, wall);
    EXPECT_EQ(b.otherRigidbody, nullptr) << "the wall has no body of its own";
    EXPECT_FALSE(w.isTrigger);
    EXPECT_NEAR(w.normal.x, 1.f, 1e-4f);  // from the ball toward the wall
    EXPECT_NEAR(b.normal.x, -1.f, 1e-4f);
    EXPECT_NEAR(w.point.x, 2.5f, 0.02f);
    EXPECT_NEAR(w.point.y, 0.f, 0.02f);
}

TEST(PhysicsContact, TriggersReportEntryAndExitAndStopNothing) {
    Engine eng;
    Lines log;
    auto* zone = Wall(eng.world(), "zone", {3, 0}, {1, 1}, 0, true);
    auto* ball = Ball(eng.world(), "ball", {0, 0}, 0.25f);
    Listen(zone, log);
    Listen(ball, log);
    ball->AddComponent<Mover>()->velocity = {5, 0};
    Steps(eng, 100);
    EXPECT_GT(ball->position().x, 9.f);
    EXPECT_EQ(log, (Lines{"trigger-begin zone <- ball", "trigger-begin ball <- zone", "trigger-end zone <- ball",
                          "trigger-end ball <- zone"}));
}

TEST(PhysicsContact, TriggerOnTheMovingSideCountsToo) {
    Engine eng;
    Lines log;
    auto* wall = Wall(eng.world(), "wall", {3, 0}, {1, 1});
    auto* pickup = Ball(eng.world(), "pickup", {0, 0}, 0.25f, 0, BodyType::Dynamic, true);
    Listen(wall, log);
    pickup->AddComponent<Mover>()->velocity = {5, 0};
    Steps(eng, 100);
    EXPECT_EQ(log, (Lines{"trigger-begin wall <- pickup", "trigger-end wall <- pickup"}));
}

TEST(PhysicsContact, PairsThatTheMatrixSeparatesHearNothing) {
    Engine eng;
    ASSERT_TRUE(eng.physics().LoadLayers(ShippedLayers()));
    const auto& layers = eng.physics().layers();
    Lines log;
    Listen(Wall(eng.world(), "water", {3, 0}, {1, 4}, layers.IndexOf("Water")), log);
    Listen(Wall(eng.world(), "cover", {6, 0}, {1, 4}, layers.IndexOf("Cover"), true), log);
    Listen(Wall(eng.world(), "bound", {9, 0}, {1, 4}, layers.IndexOf("Bound")), log);
    auto* shot = Ball(eng.world(), "shot", {0, 0}, 0.1f, layers.IndexOf("Bullet"));
    shot->AddComponent<Mover>()->velocity = {8, 0};
    Steps(eng, 100);
    EXPECT_EQ(log, (Lines{"begin bound <- shot"}));
    EXPECT_NEAR(shot->position().x, 8.4f, 0.05f);
}

TEST(PhysicsContact, ColliderOnAChildAlsoTellsTheBodysObject) {
    Engine eng;
    Lines log;
    auto* wall = Wall(eng.world(), "wall", {3, 0}, {1, 4});
    GameObject* tank = eng.world().CreateObject("tank");
    tank->AddComponent<Rigidbody2D>();
    GameObject* hull = eng.world().CreateObject("hull", tank);
    hull->AddComponent<CircleCollider2D>();
    Listen(tank, log);
    Listen(hull, log);
    Listen(wall, log);
    tank->AddComponent<Mover>()->velocity = {4, 0};
    Steps(eng, 40);
    EXPECT_EQ(log, (Lines{"begin wall <- hull", "begin hull <- wall", "begin tank <- wall"}));
}

TEST(PhysicsContact, DeliveredAfterTheStepWithPositionsWrittenBack) {
    Engine eng;
    auto* wall = Wall(eng.world(), "wall", {3, 0}, {1, 4});
    auto* ball = Ball(eng.world(), "ball", {0, 0});
    float seenX = -1.f;
    Lines log;
    Listen(wall, log)->onBegin = [&](const Contact2D& c) {
        seenX = c.otherObject->position().x;
        // Box2D is unlocked here: bodies may be made and queries run.
        Ball(eng.world(), "spark", {0, 5}, 0.1f);
        RaycastHit hit[1];
        EXPECT_EQ(eng.physics().RayCast({0, 0}, {1, 0}, 10, LayerMask::All(), hit), 1);
    };
    ball->AddComponent<Mover>()->velocity = {4, 0};
    Steps(eng, 40);
    EXPECT_NEAR(seenX, ball->position().x, 0.1f);
    EXPECT_NE(eng.world().Find("spark"), nullptr);
    EXPECT_EQ(eng.physics().GetStats().bodies, 3);
}

// Two balls start inside one wall each side of a third collider; the first handler to hear
// of a contact with the "victim" does something to it. Whatever it does, nothing crashes, the
// victim's other contacts in the same delivery are skipped and it hears nothing afterwards.
enum class Act { DestroyOther, DestroySelf, DeactivateOther, DeactivateSelf };

struct ActCase {
    const char* name;
    Act act;
};

class HandlerActs : public ::testing::TestWithParam<ActCase> {};

TEST_P(HandlerActs, OnTheVictimWhileContactsAreDelivered) {
    Engine eng;
    Lines log;
    auto* victim = Ball(eng.world(), "victim", {0, 0}, 0.5f);
    // Both walls already overlap the victim: both pairs begin in the first step.
    auto* left = Wall(eng.world(), "left", {-0.9f, 0}, {1, 1});
    auto* right = Wall(eng.world(), "right", {0.9f, 0}, {1, 1});
    auto* vl = Listen(victim, log);
    auto* ll = Listen(left, log);
    auto* rl = Listen(right, log);
    const Act act = GetParam().act;
    auto onWall = [&](const Contact2D& c) {
        if (act == Act::DestroyOther) eng.world().Destroy(c.otherObject);
        if (act == Act::DeactivateOther) c.otherObject->SetActive(false);
    };
    auto onVictim = [&](const Contact2D&) {
        if (act == Act::DestroySelf) eng.world().Destroy(victim);
        if (act == Act::DeactivateSelf) victim->SetActive(false);
    };
    ll->onBegin = onWall;
    rl->onBegin = onWall;
    vl->onBegin = onVictim;

    Steps(eng, 1);
    const size_t wallBegins = ll->begins.size() + rl->begins.size();
    EXPECT_EQ(wallBegins, 1u) << "the second wall's contact with the victim is skipped";
    // The victim's own handler is gone with it once destroyed: count its lines instead.
    const size_t victimBegins = Count(log, "begin victim <- left") + Count(log, "begin victim <- right");
    if (act == Act::DestroySelf || act == Act::DeactivateSelf) {
        EXPECT_EQ(victimBegins, 1u);
    } else {
        EXPECT_LE(victimBegins, 1u);
    }
    const std::string hit = ll->begins.empty() ? "right" : "left";
    log.clear();
    Steps(eng, 20);
    if (act == Act::DestroyOther || act == Act::DestroySelf) {
        EXPECT_EQ(log, Lines{}) << "a deleted collider ends nothing";
        EXPECT_EQ(eng.world().Find("victim"), nullptr);
    } else {
        // Deactivated, the victim hears nothing, but the wall that heard the begin hears the end.
        EXPECT_EQ(log, (Lines{"end " + hit + " <- victim"}));
        // Back in play later, it touches both walls again: two fresh pairs.
        victim->SetActive(true);
        ll->onBegin = nullptr;
        rl->onBegin = nullptr;
        vl->onBegin = nullptr;
        log.clear();
        Steps(eng, 1);
        EXPECT_EQ(Count(log, "begin left <- victim") + Count(log, "begin right <- victim"), 2u);
    }
}

INSTANTIATE_TEST_SUITE_P(Acts, HandlerActs,
                         ::testing::Values(ActCase{"DestroyOther", Act::DestroyOther},
                                           ActCase{"DestroySelf", Act::DestroySelf},
                                           ActCase{"DeactivateOther", Act::DeactivateOther},
                                           ActCase{"DeactivateSelf", Act::DeactivateSelf}),
                         [](const auto& info) { return std::string(info.param.name); });

// A bullet that takes itself out on contact, the way pooled bullets do, still lets the thing
// it hit hear the contact.
TEST(PhysicsContact, ABulletRemovingItselfStillTellsWhatItHit) {
    Engine eng;
    Lines log;
    auto* wall = Wall(eng.world(), "wall", {3, 0}, {1, 4});
    Listen(wall, log);
    for (int i = 0; i < 3; ++i) {
        auto* shot = Ball(eng.world(), fmt::format("shot{}", i), {0, -1.f + i}, 0.1f);
        shot->AddComponent<Mover>()->velocity = {10, 0};
        Listen(shot, log)->onBegin = [shot](const Contact2D&) { shot->SetActive(false); };
    }
    Steps(eng, 30);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Count(log, fmt::format("begin wall <- shot{}", i)), 1u);
        EXPECT_EQ(Count(log, fmt::format("begin shot{} <- wall", i)), 1u);
        // The shot left the world while touching: the wall hears that the touch is over.
        EXPECT_EQ(Count(log, fmt::format("end wall <- shot{}", i)), 1u);
    }
    EXPECT_EQ(log.size(), 9u);
}

// Removing a touching body ends the touch for the side that remains, after the next step.
TEST(PhysicsContact, DeactivatingOneSideEndsTheTouchForTheOther) {
    Engine eng;
    Lines log;
    auto* wall = Wall(eng.world(), "wall", {3, 0}, {1, 4});
    auto* ball = Ball(eng.world(), "ball", {0, 0});
    Listen(wall, log);
    ball->AddComponent<Mover>()->velocity = {4, 0};
    Steps(eng, 40);
    ASSERT_EQ(log, (Lines{"begin wall <- ball"}));
    ball->SetActive(false);
    Steps(eng, 2);
    EXPECT_EQ(log, (Lines{"begin wall <- ball", "end wall <- ball"}));
}

TEST(PhysicsContact, DisabledHandlersAreNotCalled) {
    Engine eng;
    Lines log;
    auto* wall = Wall(eng.world(), "wall", {3, 0}, {1, 4});
    auto* ball = Ball(eng.world(), "ball", {0, 0});
    Listen(wall, log)->SetEnabled(false);
    Listen(ball, log);
    ball->AddComponent<Mover>()->velocity = {4, 0};
    Steps(eng, 40);
    EXPECT_EQ(log, (Lines{"begin ball <- wall"}));
}

}  // namespace
}  // namespace engine
