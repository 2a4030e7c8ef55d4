/*
 * Checks how a tank's collider passes a contact to its listeners: in the order they were added, up
 * to the first that returns true, and only while it has a tank that is ready. Recorders act as
 * listeners and write their names to a shared list, which then shows who was asked and in what
 * order. Contacts come from direct OnCollide calls and, in the last test, from a body flying into
 * the tank.
 */
#include "GamePlay/Elements/Tank/Module/TankColliderBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GamePlay/Elements/Tank/Enemy/EnemyController.h"
#include "TankTestSupport.h"

namespace {

using engine::Vec2;
using tanktest::TankFixture;

// Writes down the colliders it is handed; handles them when `handles`.
class Recorder {
public:
    // The list is shared between recorders and not owned, so it must be declared before them and
    // outlive them.
    explicit Recorder(std::string name, std::vector<std::string>* calls, bool handles)
        : name_(std::move(name)), calls_(calls), handles_(handles) {}
    bool Listen(engine::Collider2D* other) {
        calls_->push_back(name_);
        last = other;
        return handles_;
    }
    engine::Collider2D* last = nullptr;

private:
    std::string name_;
    std::vector<std::string>* calls_;
    bool handles_;
};

TEST(ColliderListener, BoundListenersAreEqualByObjectAndMemberAndMadeOnesByIdentity) {
    std::vector<std::string> calls;
    Recorder a("a", &calls, true), b("b", &calls, true);
    EXPECT_EQ(ColliderListener::Bind(&a, &Recorder::Listen), ColliderListener::Bind(&a, &Recorder::Listen));
    EXPECT_FALSE(ColliderListener::Bind(&a, &Recorder::Listen) == ColliderListener::Bind(&b, &Recorder::Listen));
    auto fn = [](engine::Collider2D*) { return true; };
    ColliderListener made = ColliderListener::Make(fn);
    // A copy stays equal to its source, while a second Make from the same fn does not, so a caller
    // who wants to remove a made listener later has to keep it.
    ColliderListener copy = made;
    EXPECT_EQ(made, copy);
    EXPECT_FALSE(made == ColliderListener::Make(fn));
    // An empty listener can be called and reports the contact as not handled.
    EXPECT_FALSE(ColliderListener{}(nullptr));
}

class TankColliderBaseTest : public TankFixture {
protected:
    // The tank is returned unstarted, so a test can add listeners or send contacts before it
    // begins to appear.
    EnemyController* Tank(Vec2 at = {}) {
        auto* tank = Spawn<EnemyController>("TankEnemy1", at);
        WithFakeAi(tank);
        collider = tank->gameObject()->GetComponent<TankColliderBase>();
        EXPECT_NE(collider, nullptr);
        return tank;
    }
    // A small dynamic body on the bullet layer, flying at `velocity`.
    engine::GameObject* Bullet(Vec2 at, Vec2 velocity) {
        engine::GameObject* o = eng->world().CreateObject("Bullet");
        // Kept off while layer, position and parts are set, so that the body enters the physics
        // complete and in its place.
        o->SetActive(false);
        o->SetLayer(eng->physics().layers().IndexOf("Bullet"));
        o->SetPosition(at);
        auto* body = o->AddComponent<engine::Rigidbody2D>();
        o->AddComponent<engine::CircleCollider2D>()->SetRadius(0.1f);
        o->SetActive(true);
        body->SetLinearVelocity(velocity);
        return o;
    }
    TankColliderBase* collider = nullptr;
};

TEST_F(TankColliderBaseTest, ListenersAreTriedInOrderUntilOneHandlesTheContact) {
    struct Case {
        const char* what;
        std::vector<bool> handles;
        std::vector<std::string> called;
    };
    const Case cases[] = {
        {"the first handles it", {true, true, true}, {"0"}},
        {"the second handles it", {false, true, true}, {"0", "1"}},
        {"nobody handles it", {false, false, false}, {"0", "1", "2"}},
        {"only the last does", {false, false, true}, {"0", "1", "2"}},
    };
    auto* tank = Tank();
    StartReady(tank);
    // The tank's own modules (health, pickups) listen too; ours come after them.
    const size_t own = collider->ListenerCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> calls;
        // The bound listeners hold each recorder's address, which must not change as the vector
        // grows; hence the separate allocations.
        std::vector<std::unique_ptr<Recorder>> recorders;
        for (size_t i = 0; i < c.handles.size(); ++i) {
            recorders.push_back(std::make_unique<Recorder>(std::to_string(i), &calls, c.handles[i]));
            collider->AddListener(ColliderListener::Bind(recorders.back().get(), &Recorder::Listen));
        }
        collider->OnCollide(tank->data2.circleCollider2D.Get());
        EXPECT_EQ(calls, c.called);
        // A newly bound listener finds the old registration because the two compare equal. This
        // must be done before the recorders die at the end of the pass, as the collider lives on.
        for (auto& r : recorders) collider->RemoveListener(ColliderListener::Bind(r.get(), &Recorder::Listen));
        EXPECT_EQ(collider->ListenerCount(), own);
    }
}

TEST_F(TankColliderBaseTest, RemovingAListenerTakesEveryRegistrationOfIt) {
    auto* tank = Tank();
    StartReady(tank);
    const size_t own = collider->ListenerCount();
    std::vector<std::string> calls;
    Recorder health("health", &calls, false), pickup("pickup", &calls, false);
    collider->AddListener(ColliderListener::Bind(&health, &Recorder::Listen));
    collider->AddListener(ColliderListener::Bind(&pickup, &Recorder::Listen));
    collider->AddListener(ColliderListener::Bind(&health, &Recorder::Listen));
    collider->AddListener(ColliderListener{});  // nothing to add
    // Three and not four: health counts twice, and the empty listener is not added.
    EXPECT_EQ(collider->ListenerCount(), own + 3u);
    collider->RemoveListener(ColliderListener::Bind(&health, &Recorder::Listen));
    collider->OnCollide(nullptr);
    EXPECT_EQ(calls, std::vector<std::string>{"pickup"});
}

TEST_F(TankColliderBaseTest, AnAppearingTankOrOneWithoutTankIgnoresContacts) {
    std::vector<std::string> calls;
    Recorder health("health", &calls, true);
    auto* tank = Tank();
    collider->AddListener(ColliderListener::Bind(&health, &Recorder::Listen));
    collider->OnCollide(nullptr);
    EXPECT_TRUE(calls.empty()) << "no tank yet";
    Start(tank);
    RunFor(1.f);
    // Sets the tank by hand, so that the silence after it is due to the appearing state and not to
    // a missing tank.
    collider->SetTankController(tank);
    collider->OnCollide(nullptr);
    EXPECT_TRUE(calls.empty()) << "appearing";
    RunFor(1.55f);
    ASSERT_TRUE(tank->data.ready);
    collider->OnCollide(nullptr);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(TankColliderBaseTest, ABulletThatHitsTheTankReachesTheChainOnlyOnceTheTankIsReady) {
    std::vector<std::string> calls;
    Recorder health("health", &calls, true), pickup("pickup", &calls, true);
    auto* tank = Tank({0.f, 0.f});
    collider->AddListener(ColliderListener::Bind(&health, &Recorder::Listen));
    collider->AddListener(ColliderListener::Bind(&pickup, &Recorder::Listen));
    Start(tank);

    // While appearing.
    engine::GameObject* early = Bullet({-2.f, 0.f}, {8.f, 0.f});
    // At speed 8 the bullet covers the 2 units to the tank's centre in 0.25 s, so it has arrived
    // well within this time.
    RunFor(0.5f);
    EXPECT_TRUE(calls.empty());
    // Removed so that it can't touch the tank again once the tank is ready.
    eng->world().Destroy(early);
    RunFor(2.1f);
    ASSERT_TRUE(tank->data.ready);

    // Ready: the first listener takes it; the pickup listener never sees a bullet.
    engine::GameObject* late = Bullet({2.f, 0.f}, {-8.f, 0.f});
    RunFor(0.5f);
    EXPECT_EQ(calls, std::vector<std::string>{"health"});
    EXPECT_EQ(health.last, late->GetComponent<engine::CircleCollider2D>());
}

}  // namespace
