// The engine as a whole: one frame's order, time and the clock, the one-engine rule, quit and
// focus, and tear-down.
#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Core/Errors.h"
#include "engine/Time/Scheduler.h"
#include "engine/Time/Tween.h"

namespace engine {
namespace {

using Lines = std::vector<std::string>;

// Component that writes "name.hook" to a shared log, so a test can compare the whole order of a
// frame with one list. Each callback runs after its hook's line is logged. Turning loud off
// silences only Start and the per-frame hooks; destroy, focus and quit are still logged.
class Probe : public Component {
public:
    Probe(Lines& log, std::string name) : log_(log), name_(std::move(name)) {}
    bool loud = true;  // log the per-frame hooks
    // Optional; an empty one is skipped.
    std::function<void()> onFixed, onUpdate, onLate, onDestroy;

protected:
    void Start() override {
        if (loud) Say("Start");
    }
    void FixedUpdate() override {
        if (loud) Say("FixedUpdate");
        if (onFixed) onFixed();
    }
    void Update(float) override {
        if (loud) Say("Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate(float) override {
        if (loud) Say("LateUpdate");
        if (onLate) onLate();
    }
    void OnDestroy() override {
        Say("OnDestroy");
        if (onDestroy) onDestroy();
    }
    void OnApplicationFocus(bool hasFocus) override { Say(hasFocus ? "Focus" : "Blur"); }
    void OnApplicationQuit() override { Say("Quit"); }

private:
    void Say(const std::string& hook) { log_.push_back(name_ + "." + hook); }
    // Belongs to the test and must outlive the engine, since OnDestroy writes to it during
    // tear-down.
    Lines& log_;
    std::string name_;
};

class EngineTest : public ::testing::Test {
protected:
    // With keep set the object survives scene loads, so a test can change scenes and go on using
    // its probe. Pass false for an object that should belong to the scene.
    Probe* MakeProbe(const std::string& name, bool keep = true) {
        GameObject* o = eng.world().CreateObject(name);
        if (keep) eng.world().DontDestroyOnLoad(o);
        return o->AddComponent<Probe>(log, name);
    }
    // Returns the lines so far and empties the log, so each comparison covers only what happened
    // since the last call.
    Lines Take() { return std::exchange(log, {}); }

    Lines log;  // before the engine: its tear-down still logs
    Engine eng;
};

// The first frame shows that Start comes before the first FixedUpdate. The second puts a physics
// step, a timer, a tween, a destruction, a scene load and rendering into one frame to fix their
// order.
TEST_F(EngineTest, OneFrameRunsItsStagesInOrder) {
    Probe* p = MakeProbe("P");
    eng.Step(0.02f);
    EXPECT_EQ(Take(), (Lines{"P.Start", "P.FixedUpdate", "P.Update", "P.LateUpdate"}));

    // Arm one of everything for the next frame.
    GameObject* victim = eng.world().CreateObject("Victim");
    Probe* v = victim->AddComponent<Probe>(log, "Victim");
    // Keeps its per-frame hooks out of the list while its OnDestroy still shows.
    v->loud = false;
    eng.physicsStep = [&](float dt) {
        EXPECT_FLOAT_EQ(dt, 0.02f);
        log.push_back("physics");
    };
    eng.render = [&] { log.push_back("render"); };
    eng.scheduler().Delay(0.f, [&] { log.push_back("scheduled"); });
    // Ten seconds long, so it is still running in the frame under test.
    eng.tweens().Value(0.f, 1.f, 10.f, [&](float) { log.push_back("tween"); });
    eng.world().SetBuildList({"Next"});
    eng.world().SetSceneLoader([&](Scene&) {
        log.push_back("load");
        return true;
    });
    // Both requests are made in LateUpdate but carried out later: the expected list has the
    // destruction, then the load, after P.LateUpdate. The conditions keep each request from being
    // made twice.
    p->onLate = [&] {
        if (!victim->IsDestroyPending()) eng.world().Destroy(victim);
        if (eng.world().PendingSceneLoad().empty()) eng.world().LoadScene("Next");
    };
    // Drops anything logged while setting up, so the list below holds one frame only.
    Take();
    eng.Step(0.02f);
    EXPECT_EQ(Take(), (Lines{"P.FixedUpdate", "physics", "scheduled", "P.Update", "tween", "P.LateUpdate",
                             "Victim.OnDestroy", "load", "render"}));
    EXPECT_EQ(eng.world().ActiveScene().name(), "Next");
}

TEST_F(EngineTest, ALongFrameRunsSeveralPhysicsStepsFirst) {
    Probe* p = MakeProbe("P");
    eng.physicsStep = [&](float) { log.push_back("physics"); };
    eng.Step(0.02f);
    Take();
    p->onUpdate = [&] { log.push_back("dt " + std::to_string(eng.time().deltaTime)); };
    // 0.05 s holds two fixed steps of 0.02 s and leaves 0.01 s over. Update still runs once and
    // sees the whole 0.05 s.
    eng.Step(0.05f);
    EXPECT_EQ(Take(), (Lines{"P.FixedUpdate", "physics", "P.FixedUpdate", "physics", "P.Update", "dt 0.050000",
                             "P.LateUpdate"}));
    eng.Step(0.01f);  // the remainder of the last frame plus this one make one more step
    EXPECT_EQ(Take(), (Lines{"P.FixedUpdate", "physics", "P.Update", "dt 0.010000", "P.LateUpdate"}));
}

TEST_F(EngineTest, TimeScaleZeroStopsPhysicsButNotUpdates) {
    Probe* p = MakeProbe("P");
    eng.Step(0.02f);
    Take();
    // Hold without a scale stops game time. The result is kept in a variable so that it lasts
    // through the step below.
    auto stopHold = eng.time().Hold("test");
    // Starts at an impossible value, so reading 0 afterwards proves that Update ran and saw a zero
    // delta.
    float seen = -1.f;
    p->onUpdate = [&] { seen = eng.time().deltaTime; };
    eng.Step(0.1f);
    EXPECT_EQ(Take(), (Lines{"P.Update", "P.LateUpdate"}));
    EXPECT_EQ(seen, 0.f);
    EXPECT_FLOAT_EQ(eng.time().unscaledDeltaTime, 0.1f);
}

TEST_F(EngineTest, ObjectDestroyedInThePhysicsStepGetsNoCallsLaterInTheFrame) {
    Probe* p = MakeProbe("Bullet", false);
    GameObject* bullet = p->gameObject();
    eng.Step(0.02f);
    int calls = 0;
    // The timer is tied to bullet and would be due in the next frame, after physics. A count of 0
    // shows that destroying the owner in FixedUpdate cancels it within that same frame.
    eng.scheduler().Repeat(
        0.f, 0.01f, [&] { ++calls; }, bullet);
    p->onFixed = [&] { eng.world().Destroy(bullet); };
    Take();
    eng.Step(0.02f);
    EXPECT_EQ(calls, 0);
    // Update and LateUpdate are missing because the object is already marked for destruction, yet
    // OnDestroy still arrives before the frame ends.
    EXPECT_EQ(Take(), (Lines{"Bullet.FixedUpdate", "Bullet.OnDestroy"}));
}

TEST_F(EngineTest, FixedClockMovesWithRealTimeWhateverTheTimeScale) {
    eng.clock().Set(*DateTime::Parse("2026-05-01 12:00:00"));
    // Three half-second steps make 1.5 s, shown as :01. The clock keeps the fraction, so the next
    // half second brings it to :02 even while game time is held.
    for (int i = 0; i < 3; ++i) eng.Step(0.5f);
    EXPECT_EQ(eng.clock().Now().ToString(), "2026-05-01 12:00:01");
    auto stopHold = eng.time().Hold("test");
    eng.Step(0.5f);
    EXPECT_EQ(eng.clock().Now().ToString(), "2026-05-01 12:00:02");
    // One long step counts in full on the clock: 12:00:02 becomes 12:01:02.
    eng.Step(60.f);  // a minute away from the game
    EXPECT_EQ(eng.clock().Now().ToString(), "2026-05-01 12:01:02");
}

TEST(EngineConfigTest, ConfigSetsSeedAndClock) {
    EngineConfig config;
    config.seed = 1234;
    config.clock = DateTime::Parse("2026-01-02 03:04:05");
    std::vector<int> first;
    {
        // The inner block ends this engine before the next one is built, as two cannot exist at
        // once. The same config must then replay the same draws.
        Engine eng(config);
        EXPECT_TRUE(eng.Config().headless);
        EXPECT_EQ(eng.random().Seed(), 1234u);
        EXPECT_TRUE(eng.clock().IsFixed());
        EXPECT_EQ(eng.clock().Now().ToString(), "2026-01-02 03:04:05");
        EXPECT_FLOAT_EQ(eng.time().fixedDeltaTime, 0.02f);
        for (int i = 0; i < 10; ++i) first.push_back(eng.random().Range(0, 1000));
    }
    Engine again(config);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(again.random().Range(0, 1000), first[i]);
}

TEST(EngineLifetimeTest, OnlyOneEngineAtATime) {
    EXPECT_FALSE(Engine::Exists());
    EXPECT_THROW(Engine::Get(), NullReferenceError);
    {
        Engine eng;
        EXPECT_TRUE(Engine::Exists());
        EXPECT_EQ(&Engine::Get(), &eng);
        // The constructor throws, so no second object ever exists and nothing of it is left to
        // destroy.
        EXPECT_THROW(Engine second, std::logic_error);
        EXPECT_EQ(&Engine::Get(), &eng);  // the refused one did not replace it
    }
    EXPECT_FALSE(Engine::Exists());
    // Destroying the first engine frees the slot, so a later one can take its place.
    Engine later;
    EXPECT_EQ(&Engine::Get(), &later);
}

TEST_F(EngineTest, RunStepsAtTheTargetFrameRateUntilQuitIsRequested) {
    Probe* p = MakeProbe("P");
    p->loud = false;
    // The argument is the largest number of frames to run. 30 frames advancing 0.5 s means 1/60 s
    // each.
    eng.Run(30);
    EXPECT_EQ(eng.time().frameCount, 30);
    EXPECT_NEAR(eng.time().unscaledTime, 0.5f, 1e-4f);
    int updates = 0;
    p->onUpdate = [&] {
        // Asking to quit inside the fifth Update ends Run after that frame, well before its limit
        // of 100.
        if (++updates == 5) eng.RequestQuit();
    };
    eng.Run(100);
    EXPECT_EQ(updates, 5);
    EXPECT_TRUE(eng.QuitRequested());
}

// A is the only live probe: B is disabled, and Off sits on an inactive object. Neither gets focus
// or quit calls.
TEST_F(EngineTest, FocusReachesLiveComponentsAndQuitIsSentOnce) {
    MakeProbe("A");
    Probe* b = MakeProbe("B");
    GameObject* off = eng.world().CreateObject("Off");
    off->SetActive(false);
    off->AddComponent<Probe>(log, "Off");
    b->SetEnabled(false);
    Take();
    eng.SetFocus(false);
    eng.SetFocus(true);
    eng.Quit();
    // The second call sends nothing, so quit handlers such as saving run once.
    eng.Quit();
    EXPECT_EQ(Take(), (Lines{"A.Blur", "A.Focus", "A.Quit"}));
    EXPECT_TRUE(eng.QuitRequested());
}

// Destroy hooks at shutdown often reach for services (unsubscribing, cancelling timers, looking
// up a manager); the world must still be reachable while they run.
// Disabled: ~Engine lets go of the world before the objects' hooks run, so Engine::Get().world()
// is a null reference inside them.
TEST(EngineTeardownTest, DestroyHooksAtShutdownCanStillUseTheEngine) {
    // Declared outside the block because the probes still write to it while the engine is being
    // destroyed.
    Lines log;
    {
        Engine eng;
        GameObject* o = eng.world().CreateObject("O");
        Probe* p = o->AddComponent<Probe>(log, "O");
        p->onDestroy = [&log] {
            Engine& e = Engine::Get();
            e.scheduler().CancelAll(nullptr);
            log.push_back(e.world().FindWithTag("Missing") ? "found" : "not found");
        };
        GameObject* k = eng.world().CreateObject("K");
        eng.world().DontDestroyOnLoad(k);
        k->AddComponent<Probe>(log, "K");
        eng.Step(0.02f);
        // Drops the lines of the one normal frame, leaving only what the destruction logs.
        log.clear();
    }
    EXPECT_EQ(log, (Lines{"O.OnDestroy", "not found", "K.OnDestroy"}));
}

}  // namespace
}  // namespace engine
