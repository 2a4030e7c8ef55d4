/*
 * Follows a tank through its life: waiting after its start, becoming ready, reading its controls,
 * driving its modules, passing on tank events, and being ended or destroyed. Most tests spawn a
 * tank from a template, swap its AI for a recording fake, let simulated time pass and compare
 * counters and data before and after. The level's updater drives the tank, and the tank's own
 * updater drives its modules. Ending a tank or destroying a module is only a request, so those
 * tests run another Frame before they look at the outcome. Readiness resets the tank's data, so
 * values that a test wants to keep are written after StartReady.
 */
#include "GamePlay/Elements/Tank/TankController.h"

#include <gtest/gtest.h>

#include "GamePlay/Elements/Tank/Module/TankSpriteBase.h"

#include <string>
#include <vector>

#include "GamePlay/Elements/Tank/Enemy/EnemyController.h"
#include "GamePlay/Elements/Tank/TankData.h"
#include "TankTestSupport.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Core/Errors.h"

namespace {

// The sprite module listens to every shot to play the shoot animation.
size_t SpriteFireListeners(TankController* tank) {
    // Returns a count rather than a flag, so a test can add it to the listeners it expects whether
    // or not the template carries a sprite module.
    return tank->gameObject()->GetComponent<TankSpriteBase>() ? 1u : 0u;
}

using engine::Vec2;
using tanktest::FakeAi;
using tanktest::ProbeModule;
using tanktest::TankFixture;

// ---------------------------------------------------------------- numbers and directions

TEST(TankDataTest, DefaultSetsTheDefaultedFieldsAndLeavesTheConfiguredOnes) {
    // The fields are first filled with values unlike the defaults, so a field that was reset can
    // be told from one that Default() left alone.
    TankData d;
    d.ready = true;
    d.fire = true;
    d.hpLost = 40;
    d.bulletCount = 3;
    d.fireRemainingDuration = 0.3f;
    d.moveSpeed = 80.f;
    d.damage = 70;
    d.doubleDamagePercent = 12.f;
    d.originHP = 300;
    d.Default();

    EXPECT_FALSE(d.ready);
    EXPECT_TRUE(d.fireEnable);
    EXPECT_TRUE(d.moveEnable);
    EXPECT_EQ(d.viewDirection, ObjectDirection::Up);
    EXPECT_EQ(d.movementDirection, Vec2(0.f, 1.f));
    EXPECT_FALSE(d.fire);
    EXPECT_EQ(d.fireRemainingDuration, 0.f);
    EXPECT_EQ(d.bulletLevel, 1);
    EXPECT_EQ(d.bulletCount, 0);
    EXPECT_EQ(d.bulletMaxCount, 1);
    EXPECT_EQ(d.hpLost, 0);
    EXPECT_EQ(d.fireCooldown, 0.5f);
    EXPECT_EQ(d.bulletSpeed, 7.f);
    EXPECT_EQ(d.destroyScore, 10);
    // Not defaulted: left to the tank's configuration.
    EXPECT_EQ(d.moveSpeed, 80.f);
    EXPECT_EQ(d.damage, 70);
    EXPECT_EQ(d.doubleDamagePercent, 12.f);
    EXPECT_EQ(d.originHP, 300);
    EXPECT_EQ(d.hp(), 300);
    // Hit points are derived as originHP minus hpLost, here 300 - 120 = 180. Damage is booked in
    // hpLost, and originHP stays the full amount.
    d.hpLost = 120;
    EXPECT_EQ(d.hp(), 180);
}

class TankDirectionTest : public TankFixture {};

// The x part decides whenever it is not zero, so (1, 1) faces Right although y points up. The y
// part counts only when x is zero, and with both zero the result is the facing already stored in
// the tank's data.
TEST_F(TankDirectionTest, TheFacingFollowsXBeforeYAndAZeroDirectionKeepsIt) {
    auto* tank = Spawn("TankEnemy1");
    ASSERT_NE(tank, nullptr);
    struct Case {
        ObjectDirection current;
        Vec2 direction;
        ObjectDirection expected;
    };
    const Case cases[] = {
        {ObjectDirection::Left, {0.f, 0.f}, ObjectDirection::Left},
        {ObjectDirection::Down, {0.f, 0.f}, ObjectDirection::Down},
        {ObjectDirection::Up, {1.f, 1.f}, ObjectDirection::Right},
        {ObjectDirection::Up, {-1.f, 1.f}, ObjectDirection::Left},
        {ObjectDirection::Up, {-1.f, -1.f}, ObjectDirection::Left},
        {ObjectDirection::Left, {0.f, 1.f}, ObjectDirection::Up},
        {ObjectDirection::Left, {0.f, -1.f}, ObjectDirection::Down},
        {ObjectDirection::Down, {1.f, 0.f}, ObjectDirection::Right},
        // A nudge of corner sliding still faces along x.
        {ObjectDirection::Right, {1.f, -1.f}, ObjectDirection::Right},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.direction.x << "," << c.direction.y << " from " << ToName(c.current));
        // GetViewDirection takes no current facing as an argument. It falls back on this field for
        // a zero direction, so the field has to be set before each call.
        tank->data.viewDirection = c.current;
        EXPECT_EQ(tank->GetViewDirection(c.direction), c.expected);
    }
}

TEST(TankControllerStatic, AFacingConvertsToItsUnitVectorAndAnythingElseIsRefused) {
    EXPECT_EQ(TankController::ConvertViewToMoveDirection(ObjectDirection::Up), Vec2(0.f, 1.f));
    EXPECT_EQ(TankController::ConvertViewToMoveDirection(ObjectDirection::Down), Vec2(0.f, -1.f));
    EXPECT_EQ(TankController::ConvertViewToMoveDirection(ObjectDirection::Left), Vec2(-1.f, 0.f));
    EXPECT_EQ(TankController::ConvertViewToMoveDirection(ObjectDirection::Right), Vec2(1.f, 0.f));
    // Zero is among the refused values, so a zero-initialised ObjectDirection is not a usable
    // facing.
    for (int32_t bad : {0, 5, -1}) {
        SCOPED_TRACE(bad);
        try {
            TankController::ConvertViewToMoveDirection(static_cast<ObjectDirection>(bad));
            // Reached only when the call returns normally. Without it a conversion that accepted a
            // bad value would pass unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const engine::ArgumentOutOfRangeError& e) {
            EXPECT_EQ(e.ParamName(), "viewDirection");
            // The error carries the raw number as text, so 5 is reported as "5".
            EXPECT_EQ(e.ActualValue(), std::to_string(bad));
        }
    }
}

// ---------------------------------------------------------------- appearing and acting

class TankLifecycleTest : public TankFixture {
protected:
    // An enemy from the shipped template with a stand-in AI and a recording module.
    EnemyController* Enemy(Vec2 at = {}) {
        // The fake AI and the probe go on before the tank is started, so the tank finds them as
        // its own when it becomes ready. Each call overwrites ai and probe, which therefore refer
        // to the latest tank only.
        auto* tank = Spawn<EnemyController>("TankEnemy1", at);
        ai = WithFakeAi(tank);
        probe = tank->gameObject()->AddComponent<ProbeModule>();
        return tank;
    }
    FakeAi* ai = nullptr;
    ProbeModule* probe = nullptr;
};

TEST_F(TankLifecycleTest, ATankIsInertForTwoAndAHalfSecondsAfterItStarts) {
    auto* tank = Enemy();
    // Movement and fire are already requested before the start, so the zero counters below come
    // from the tank not asking, not from an idle AI.
    ai->direction = Vec2::Left();
    ai->fire = true;
    Start(tank);
    EXPECT_FALSE(tank->data.ready);
    EXPECT_FALSE(tank->CanUpdate());

    // 2.45 seconds stops just short of the 2.5 second mark and the later 0.1 reaches 2.55. The
    // switch is caught between the two without depending on the exact frame.
    RunFor(2.45f);
    EXPECT_FALSE(tank->data.ready);
    EXPECT_EQ(ai->moveAsked, 0);
    EXPECT_EQ(ai->fireAsked, 0);
    EXPECT_EQ(probe->begins, 0);
    EXPECT_EQ(probe->progresses, 0);
    EXPECT_EQ(probe->fixedSteps, 0);
    EXPECT_EQ(tank->data2.rigidbody2D->linearVelocity(), Vec2::Zero());

    RunFor(0.1f);
    ASSERT_TRUE(tank->data.ready);
    EXPECT_EQ(probe->setTank, 1);
    EXPECT_EQ(probe->tank, tank);
    // A module that was present before the start begins exactly once, at readiness and not at the
    // start.
    EXPECT_EQ(probe->begins, 1);
    Frame();
    EXPECT_GT(ai->moveAsked, 0);
    EXPECT_GT(ai->fireAsked, 0);
    EXPECT_TRUE(tank->data.fire);
    EXPECT_EQ(tank->data.viewDirection, ObjectDirection::Left);
    EXPECT_GT(probe->progresses, 0);
    // Velocity is applied in fixed steps, which need not line up with frames. Several frames leave
    // room for at least one step before the body's speed is checked.
    Frames(3);
    EXPECT_GT(probe->fixedSteps, 0);
    EXPECT_LT(tank->data2.rigidbody2D->linearVelocity().x, 0.f);
}

TEST_F(TankLifecycleTest, ReadyFacesUpAndWantsUpUntilTheMoveControllerAnswersOnTheNextFrame) {
    auto* tank = Enemy();
    ai->direction = Vec2::Down();
    StartReady(tank);
    Frame();
    ASSERT_EQ(tank->data.viewDirection, ObjectDirection::Down);
    // Gives the second Ready() some damage to wipe out, which shows that it restores full hit
    // points as well as the facing.
    tank->data.hpLost = 30;

    // Ready() is called directly on a living tank and resets its data at once. The AI still
    // answers Down, so the Up values last only until the next Frame asks it again.
    tank->Ready();
    EXPECT_EQ(tank->data.viewDirection, ObjectDirection::Up);
    EXPECT_EQ(tank->data.movementDirection, Vec2(0.f, 1.f));
    EXPECT_EQ(tank->data.hpLost, 0);
    Frame();
    EXPECT_EQ(tank->data.viewDirection, ObjectDirection::Down);
    EXPECT_EQ(tank->data.movementDirection, Vec2(0.f, -1.f));
}

TEST_F(TankLifecycleTest, ControlsAreReadOnlyWhereEnabled) {
    struct Case {
        bool fireEnable, moveEnable;
    };
    for (const Case c : {Case{false, true}, Case{true, false}, Case{false, false}}) {
        SCOPED_TRACE(::testing::Message() << "fire " << c.fireEnable << " move " << c.moveEnable);
        auto* tank = Enemy();
        StartReady(tank);
        // Becoming ready settles these switches itself, as a tank without a fire controller shows
        // by ending up with fireEnable false. Writing them before StartReady would lose the case.
        tank->data.fireEnable = c.fireEnable;
        tank->data.moveEnable = c.moveEnable;
        // With movement switched off nothing writes this field during the frame, so it must start
        // from a known value: Zero stays Zero, while an enabled tank turns it into Right.
        tank->data.movementDirection = Vec2::Zero();
        // The AI may already have been asked while the tank became ready, so the checks look for
        // an increase over these counts and not for absolute numbers.
        const int moveAsked = ai->moveAsked, fireAsked = ai->fireAsked;
        ai->direction = Vec2::Right();
        Frame();
        EXPECT_EQ(ai->moveAsked > moveAsked, c.moveEnable);
        EXPECT_EQ(ai->fireAsked > fireAsked, c.fireEnable);
        EXPECT_EQ(tank->data.movementDirection, c.moveEnable ? Vec2::Right() : Vec2::Zero());
        // The object is destroyed and its entry in the level's updater is ended. The closing Frame
        // lets both take effect before the next case spawns its own tank.
        eng->world().Destroy(tank->gameObject());
        level->updater->End(tank);
        Frame();
    }
}

TEST_F(TankLifecycleTest, ATankWithoutTriggerNeverFires) {
    auto* tank = Spawn<EnemyController>("TankEnemy1");
    WithoutOwnAi(tank);
    // This component supplies a direction but no trigger. The two controllers are looked up
    // separately, so a missing fire controller switches firing off and leaves movement working.
    tank->gameObject()->AddComponent<tanktest::FakeSteering>()->direction = Vec2::Up();
    StartReady(tank);
    EXPECT_FALSE(tank->data.fireEnable);
    EXPECT_EQ(tank->fireController(), nullptr);
    // Only the look listens (to show the shot): no trigger reply was registered.
    EXPECT_EQ(tank->ListenerCount(TankEventId::Fire), SpriteFireListeners(tank));
    Frame();
    EXPECT_FALSE(tank->data.fire);
    EXPECT_EQ(tank->data.movementDirection, Vec2::Up());
}

TEST_F(TankLifecycleTest, EndedWhileAppearingItNeverComesAlive) {
    auto* tank = Enemy();
    Start(tank);
    RunFor(1.f);
    // Ended one second in, the tank is then given two more, 3 seconds in total. That passes the
    // 2.5 second mark, so a pending readiness would have shown itself.
    level->updater->End(tank);
    Frame();
    RunFor(2.f);
    EXPECT_FALSE(tank->data.ready);
    EXPECT_EQ(probe->begins, 0);
}

// ---------------------------------------------------------------- modules

TEST_F(TankLifecycleTest, AddModuleReturnsTheDrivenModuleWithoutStartingItAgain) {
    auto* tank = Enemy();
    StartReady(tank);
    ASSERT_EQ(probe->begins, 1);

    // AddModule returns the existing component, hands it the tank again (setTank goes from 1 to 2)
    // and does not begin it a second time. Callers can use it to refresh a running module: the
    // duration becomes 12 and then 5, since the last assignment replaces the earlier one.
    ProbeModule* again = tank->AddModule<ProbeModule>();
    again->duration = 12.f;
    EXPECT_EQ(again, probe);
    EXPECT_EQ(probe->begins, 1);
    EXPECT_EQ(probe->setTank, 2);
    again = tank->AddModule<ProbeModule>();
    again->duration = 5.f;
    EXPECT_EQ(again, probe);
    EXPECT_EQ(probe->begins, 1);
    EXPECT_EQ(probe->duration, 5.f);
    EXPECT_EQ(tank->gameObject()->GetComponents<ProbeModule>().size(), 1u);
    // Driven once per frame, not twice.
    const int before = probe->progresses;
    Frame();
    EXPECT_EQ(probe->progresses, before + 1);
}

TEST_F(TankLifecycleTest, AddModuleAddsAMissingModuleAndStartsItAtOnce) {
    auto* tank = Spawn<EnemyController>("TankEnemy1");
    WithFakeAi(tank);
    StartReady(tank);
    ASSERT_EQ(tank->gameObject()->GetComponent<ProbeModule>(), nullptr);

    // On a ready tank a new module is bound and begun inside the call, before any frame runs. Its
    // first progress comes with the next Frame.
    ProbeModule* added = tank->AddModule<ProbeModule>();
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->gameObject(), tank->gameObject());
    EXPECT_EQ(added->tank, tank);
    EXPECT_EQ(added->begins, 1);
    Frame();
    EXPECT_EQ(added->progresses, 1);
}

TEST_F(TankLifecycleTest, ADestroyedModuleEndsAtTheNextStepAndIsDrivenNoMore) {
    auto* tank = Enemy();
    StartReady(tank);
    // DestroyModule only queues the removal, so the module has not ended when the call returns.
    // The next step ends queued modules without driving them again, which is why progresses does
    // not move even in that frame.
    tank->DestroyModule(probe);
    EXPECT_EQ(probe->ends, 0);
    const int before = probe->progresses;
    Frame();
    EXPECT_EQ(probe->ends, 1);
    EXPECT_EQ(probe->progresses, before);
    Frames(2);
    EXPECT_EQ(probe->progresses, before);
    EXPECT_EQ(probe->ends, 1);
}

// ---------------------------------------------------------------- tank events

TEST_F(TankLifecycleTest, TankEventsCallEveryRegistrationInOrderAndEndClearsThem) {
    auto* tank = Enemy();
    StartReady(tank);
    // Ready registered the trigger's reply (beside the look's own listener).
    ASSERT_EQ(tank->ListenerCount(TankEventId::Fire), 1u + SpriteFireListeners(tank));
    // The listeners below capture this vector by reference, so it has to outlive each dispatch.
    std::vector<std::string> calls;
    EventAction first = EventAction::Make([&] { calls.push_back("first"); });
    EventAction second = EventAction::Make([&] { calls.push_back("second"); });
    tank->AddListener(TankEventId::Fire, first);
    tank->AddListener(TankEventId::Fire, second);
    // Registering the same action again adds a second entry instead of being ignored, so it is
    // called twice, each time at its place in the order.
    tank->AddListener(TankEventId::Fire, first);

    tank->DispatcherListener(TankEventId::Fire);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "first"}));
    // The trigger's reply, registered when the tank became ready, hangs on the same event and runs
    // once for this dispatch.
    EXPECT_EQ(ai->responded, 1);

    level->updater->End(tank);
    Frame();
    EXPECT_EQ(tank->ListenerCount(TankEventId::Fire), 0u);
    calls.clear();
    // Dispatching to an ended tank is allowed and does nothing. The trigger's reply is gone along
    // with the test's listeners, so responded stays at 1.
    tank->DispatcherListener(TankEventId::Fire);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(ai->responded, 1);
}

TEST_F(TankLifecycleTest, EndStopsTheTankAndQueuesItsModules) {
    auto* tank = Enemy();
    StartReady(tank);
    level->updater->End(tank);
    Frame();
    EXPECT_FALSE(tank->data.ready);
    EXPECT_TRUE(tank->data2.updater->Data().Elements.empty());
    // The tank's own updater is never advanced again, so its modules wait un-ended.
    EXPECT_FALSE(tank->data2.updater->Data().ElementsRemove.empty());
    EXPECT_EQ(probe->ends, 0);
}

// ---------------------------------------------------------------- destruction

TEST_F(TankLifecycleTest, ADestroyedTankShakesTheCameraByItsSideReportsItselfAndHides) {
    // The two tank templates differ only in name and tankId, 1 against 100. The weaker or stronger
    // camera shake in the cases below is therefore chosen from the id.
    eng->templates().AddFromText("TestExplosion", R"({"version": 1, "name": "Boom"})");
    eng->templates().AddFromText("TestAlly", R"({"version": 1, "name": "TestAlly", "components": [
        {"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "fields": {"radius": 0.45}}, {"type": "Updater"},
        {"type": "EnemyController", "fields": {"tankId": 1, "prefabExplosiion": "TestExplosion"}}]})");
    eng->templates().AddFromText("TestEnemy", R"({"version": 1, "name": "TestEnemy", "components": [
        {"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "fields": {"radius": 0.45}}, {"type": "Updater"},
        {"type": "EnemyController", "fields": {"tankId": 100, "prefabExplosiion": "TestExplosion"}}]})");
    struct Case {
        const char* templateName;
        float duration, magnitude, vibration;
    };
    const Case cases[] = {{"TestEnemy", 0.15f, 0.15f, 0.1f}, {"TestAlly", 0.25f, 0.3f, 0.25f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templateName);
        // The recorders belong to the fixture and keep their entries between cases. Clearing them
        // lets the exact counts below speak for this tank alone.
        camera.shakes.clear();
        level->destroyed.clear();
        auto* tank = Spawn(c.templateName, {2.f, -3.f});
        StartReady(tank);
        // Destroy() does all its work within the call: no frame runs between it and the checks on
        // the shake, the report, the hiding and the explosion.
        tank->Destroy();

        ASSERT_EQ(camera.shakes.size(), 1u);
        EXPECT_FLOAT_EQ(camera.shakes[0].duration, c.duration);
        EXPECT_FLOAT_EQ(camera.shakes[0].magnitude, c.magnitude);
        EXPECT_FLOAT_EQ(camera.shakes[0].vibration, c.vibration);
        EXPECT_EQ(level->destroyed, (std::vector<TankController*>{tank}));
        EXPECT_FALSE(tank->gameObject()->activeSelf());
        EXPECT_FALSE(tank->data.ready);
        // The explosion goes into the level's container and not under the tank, so it stays
        // visible when the tank is switched off.
        engine::GameObject* boom = level->otherObjContainer->children().back();
        EXPECT_EQ(boom->name(), "Boom");
        EXPECT_TRUE(boom->activeSelf());
        EXPECT_EQ(boom->position(), Vec2(2.f, -3.f));
        // Its explosion sound.
        bool heard = false;
        // Which source plays the sound is not fixed, so all of them are searched for one that is
        // playing this very clip.
        for (const auto& source : sound->AudioSources())
            if (source && source->isPlaying() && source->playingClip() == eng->audio().FindClip("sfx/boom"))
                heard = true;
        EXPECT_TRUE(heard);
        boom->SetActive(false);  // back to the pool for the next case
        Frame();
    }
}

TEST_F(TankLifecycleTest, TheShowSoundPlaysTwoSecondsAfterTheStart) {
    eng->templates().AddFromText("TestLoud", R"({"version": 1, "name": "TestLoud", "components": [
        {"type": "Rigidbody2D"}, {"type": "CircleCollider2D"}, {"type": "Updater"},
        {"type": "EnemyController", "fields": {"tankId": 100, "showAudioClipId": 124}}]})");
    const engine::AudioClip* show = eng->audio().FindClip("sfx/show");
    auto heard = [&] {
        for (const auto& source : sound->AudioSources())
            if (source && source->isPlaying() && source->playingClip() == show) return true;
        return false;
    };
    Start(Spawn("TestLoud"));
    // 1.95 and then 2.05 seconds enclose the two second mark. The tank is still inert then, as it
    // becomes ready only at 2.5.
    RunFor(1.95f);
    EXPECT_FALSE(heard());
    RunFor(0.1f);
    EXPECT_TRUE(heard());
}

// ---------------------------------------------------------------- effects and bullets

TEST_F(TankLifecycleTest, AnEffectIsAPooledChildOfTheTankPlacedAsItsTemplateSays) {
    eng->templates().AddFromText("TestSparkle", R"({"version": 1, "name": "Sparkle",
        "position": [0.25, 0.5], "rotation": 90, "scale": [2, 3]})");
    // Effects are looked up by id in this table. An id without an entry makes AddEffect throw, as
    // the last check shows.
    level->prefabs[GameEntityId::ParticleStarUp] = &eng->templates().Load("TestSparkle");
    auto* tank = Enemy({4.f, 1.f});
    StartReady(tank);

    engine::GameObject* effect = tank->AddEffect(GameEntityId::ParticleStarUp);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->parent(), tank->gameObject());
    EXPECT_EQ(effect->localPosition(), Vec2(0.25f, 0.5f));
    EXPECT_EQ(effect->localRotation(), 90.f);
    EXPECT_EQ(effect->localScale(), Vec2(2.f, 3.f));
    // The template's position is an offset from the tank: (4, 1) plus (0.25, 0.5) gives (4.25,
    // 1.5).
    EXPECT_EQ(effect->position(), Vec2(4.25f, 1.5f));

    // Switched off, the same instance comes back for the next effect.
    effect->SetActive(false);
    EXPECT_EQ(tank->AddEffect(GameEntityId::ParticleStarUp), effect);
    EXPECT_TRUE(effect->activeSelf());
    EXPECT_THROW(tank->AddEffect(GameEntityId::ParticleRegenHealth), engine::KeyNotFoundError);
}

TEST_F(TankLifecycleTest, EachVanishingBulletGivesBackOneShot) {
    auto* tank = Enemy();
    StartReady(tank);
    // Each response subtracts one and does not stop at zero, so three calls take the count from 2
    // through 1 and 0 to -1.
    tank->data.bulletCount = 2;
    tank->BulletDisableResponse();
    EXPECT_EQ(tank->data.bulletCount, 1);
    tank->BulletDisableResponse();
    tank->BulletDisableResponse();
    EXPECT_EQ(tank->data.bulletCount, -1);
}

}  // namespace
