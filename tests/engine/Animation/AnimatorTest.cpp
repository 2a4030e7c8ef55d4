/*
 * Runs an Animator through small controllers written as JSON text and checks the state it is in,
 * the transforms and alphas it writes and the events a Listener hears. The fixture registers the
 * controller 'gate', and Make builds an object with a child leaf that plays it; tests then set
 * triggers and bools and step the engine by kStep. Triggers and bools act inside the call that
 * sets them, while clip time, end events and atEnd transitions need steps. The last part feeds
 * malformed controllers to the library and checks that they are refused with the right message.
 */
#include "engine/Animation/Animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnimationTestSupport.h"
#include "engine/Animation/AnimationEvents.h"
#include "engine/Animation/AnimationLibrary.h"
#include "engine/Animation/AnimationPlayer.h"
#include "engine/Core/Log.h"
#include "engine/Render/SpriteRenderer.h"

using namespace engine;
using animtest::kStep;
using animtest::Listener;
using animtest::Mentions;
using animtest::Steps;

namespace {

// A leaf that slides 2 units out in 0.5 s and back, and a spin that loops every 0.25 s.
const char* kGate = R"({
  "version": 1, "entry": "Closed",
  "triggers": ["Open", "Close", "Spin"], "bools": { "Locked": false, "Auto": false },
  "clips": {
    "opening": { "duration": 0.5,
      "tracks": [ { "target": "Leaf", "property": "position",
                    "keys": [ { "time": 0, "value": [0, 0] }, { "time": 0.5, "value": [2, 0] } ] } ],
      "events": [ { "time": 0.25, "name": "Half" } ] },
    "closing": { "duration": 0.5,
      "tracks": [ { "target": "Leaf", "property": "position",
                    "keys": [ { "time": 0, "value": [2, 0] }, { "time": 0.5, "value": [0, 0] } ] } ] },
    "spin": { "duration": 0.25, "loop": true,
      "tracks": [ { "property": "rotation", "keys": [ { "time": 0, "value": 0 }, { "time": 0.25, "value": 90 } ] } ] }
  },
  "states": {
    "Closed": {},
    "Opening": { "clip": "opening", "onEnd": "Opened" },
    "Open": { "clip": { "tracks": [ { "target": "Leaf", "property": "position", "keys": [ { "time": 0, "value": [2, 0] } ] } ] } },
    "Closing": { "clip": "closing", "onEnd": "Shut" },
    "Spinning": { "clip": "spin", "onEnd": "Turned" }
  },
  "transitions": [
    { "from": "Closed", "to": "Opening", "trigger": "Open", "bools": { "Locked": false } },
    { "from": "Opening", "to": "Open", "atEnd": true },
    { "from": "Open", "to": "Closing", "trigger": "Close" },
    { "from": "Open", "to": "Closing", "bools": { "Auto": true } },
    { "from": "Closing", "to": "Closed", "atEnd": true },
    { "from": "*", "to": "Spinning", "trigger": "Spin" },
    { "from": "Spinning", "to": "Closed", "trigger": "Close" }
  ] })";

// Make overwrites obj, leaf and listener, so after several calls they point at the newest object
// only. A test that still needs an earlier leaf has to copy the pointer first.
class AnimatorTest : public ::testing::Test {
protected:
    // gtest calls this once the members are built, so eng exists when the library is asked for.
    // The controller must be there before Make names it.
    void SetUp() override { AnimationLibrary::Current().AddControllerFromText("gate", kGate, "gate.json"); }

    // The leaf is moved to (1, 1) before the animator gets its controller, and that becomes its
    // rest position. Clip positions add to the rest: the key [2, 0] puts the leaf at (3, 1). A
    // rest away from the origin tells an offset from an absolute position.
    Animator* Make(const std::string& name = "Gate") {
        obj = eng.world().CreateObject(name);
        leaf = eng.world().CreateObject("Leaf", obj);
        leaf->SetLocalPosition({1, 1});
        listener = obj->AddComponent<Listener>();
        auto* a = obj->AddComponent<Animator>();
        a->SetController("gate");
        return a;
    }

    Engine eng;
    GameObject* obj = nullptr;
    GameObject* leaf = nullptr;
    Listener* listener = nullptr;
};

TEST_F(AnimatorTest, ATriggerPlaysTheClipAndItsEndEventComesOnce) {
    auto* a = Make();
    EXPECT_EQ(a->CurrentState(), "Closed");
    a->SetTrigger("Open");
    EXPECT_EQ(a->CurrentState(), "Opening") << "a trigger acts at once";
    EXPECT_FALSE(a->IsTriggerSet("Open")) << "the transition used it up";
    EXPECT_EQ(leaf->localPosition(), (Vec2{1, 1}));
    // 3 x 0.0625 = 0.1875 s, still short of the event at 0.25. One step more puts the leaf
    // halfway: 1 from the clip plus 1 from the rest.
    Steps(eng, 3);
    EXPECT_TRUE(listener->heard.empty());
    eng.Step(kStep);  // 0.25
    EXPECT_EQ(leaf->localPosition(), (Vec2{2, 1}));
    EXPECT_EQ(listener->heard, std::vector<std::string>{"Half"});
    EXPECT_FLOAT_EQ(a->NormalizedTime(), 0.5f);
    Steps(eng, 4);  // 0.5: the end
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"Half", "Opened"}));
    // The end event and the atEnd transition fall in the same step, so the state is already Open,
    // whose single key holds the leaf at (2, 0) plus its rest.
    EXPECT_EQ(a->CurrentState(), "Open");
    EXPECT_EQ(leaf->localPosition(), (Vec2{3, 1}));
    Steps(eng, 30);
    EXPECT_EQ(listener->Count("Opened"), 1);
    EXPECT_EQ(listener->Count("Half"), 1);
}

TEST_F(AnimatorTest, BoolsGateTransitionsAndAnUnusedTriggerWaits) {
    auto* a = Make();
    a->SetBool("Locked", true);
    EXPECT_TRUE(a->GetBool("Locked"));
    // Locked fails the rule's bool condition, so the trigger finds no transition and stays set
    // through the steps.
    a->SetTrigger("Open");
    Steps(eng, 10);
    EXPECT_EQ(a->CurrentState(), "Closed");
    EXPECT_TRUE(a->IsTriggerSet("Open"));
    // Changing a bool looks at the transitions again at once, and the one that now holds uses up
    // the waiting trigger.
    a->SetBool("Locked", false);
    EXPECT_EQ(a->CurrentState(), "Opening");
    EXPECT_FALSE(a->IsTriggerSet("Open"));

    // A trigger cleared before it is used does nothing.
    a->Play("Closed");
    // The lock keeps the trigger waiting, so that ResetTrigger has something to clear. Without the
    // reset, unlocking would open the gate as it did above.
    a->SetBool("Locked", true);
    a->SetTrigger("Open");
    a->ResetTrigger("Open");
    a->SetBool("Locked", false);
    Steps(eng, 2);
    EXPECT_EQ(a->CurrentState(), "Closed");

    // A bool alone can lead on.
    a->Play("Open");
    a->SetBool("Auto", true);
    EXPECT_EQ(a->CurrentState(), "Closing");
    Steps(eng, 8);
    EXPECT_EQ(listener->Count("Shut"), 1);
    EXPECT_EQ(a->CurrentState(), "Closed");
}

TEST_F(AnimatorTest, ALoopingClipWrapsAndSendsItsEndEventEveryPass) {
    auto* a = Make();
    a->SetTrigger("Spin");
    Steps(eng, 2);
    EXPECT_FLOAT_EQ(obj->localRotation(), 45.f);
    Steps(eng, 2);  // 0.25: one pass
    EXPECT_EQ(listener->Count("Turned"), 1);
    // A pass that ends exactly on a step wraps the time to 0, so the rotation is the first key's 0
    // and not the last key's 90.
    EXPECT_FLOAT_EQ(obj->localRotation(), 0.f);
    EXPECT_FLOAT_EQ(a->StateTime(), 0.f);
    // 17 steps in all: 1.0625 s is four full passes and 0.0625 s over, a quarter of the fifth,
    // which gives 90 / 4 = 22.5.
    Steps(eng, 13);  // 1.0625
    EXPECT_EQ(listener->Count("Turned"), 4);
    EXPECT_FLOAT_EQ(obj->localRotation(), 22.5f);
    // One long step sends every pass it crosses.
    a->Advance(1.0f);
    // Going from 1.0625 to 2.0625 s crosses the ends at 1.25, 1.5, 1.75 and 2.0, so the count is 4
    // + 4 = 8.
    EXPECT_EQ(listener->Count("Turned"), 8);
    EXPECT_EQ(a->CurrentState(), "Spinning");
}

TEST_F(AnimatorTest, TheFirstMatchingTransitionInFileOrderIsTaken) {
    // The order of these rules is what is tested. With Fast true the first two both hold in A, and
    // the any-state rule for Go holds there as well, so swapping them changes the expected states.
    AnimationLibrary::Current().AddControllerFromText("order", R"({
      "version": 1, "entry": "A", "triggers": ["Go", "Other"], "bools": { "Fast": false },
      "states": { "A": {}, "B": {}, "C": {}, "D": {}, "E": {}, "F": {} },
      "transitions": [
        { "from": "A", "to": "B", "trigger": "Go", "bools": { "Fast": true } },
        { "from": "A", "to": "C", "trigger": "Go" },
        { "from": "*", "to": "D", "trigger": "Go" },
        { "from": "A", "to": "E", "trigger": "Other" },
        { "from": "*", "to": "F", "trigger": "Other", "self": true } ] })");
    struct Case {
        const char* start;
        bool fast;
        const char* trigger;
        const char* expected;
        bool triggerLeft;
    };
    const Case cases[] = {
        {"A", true, "Go", "B", false},                                      // both A rules hold: the first wins
        {"A", false, "Go", "C", false},    {"C", false, "Go", "D", false},  // from any state
        {"D", false, "Go", "D", true},  // any-state rules do not re-enter their state...
        {"A", false, "Other", "E", false}, {"F", false, "Other", "F", false},  // ...unless they say "self"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.start << " + " << c.trigger << (c.fast ? " (fast)" : ""));
        GameObject* o = eng.world().CreateObject("Order");
        auto* a = o->AddComponent<Animator>();
        ASSERT_TRUE(a->SetController("order"));
        // Play goes straight to the start state. No rule here depends on bools alone, so setting
        // Fast afterwards does not move it.
        a->Play(c.start);
        a->SetBool("Fast", c.fast);
        // Gives the state some time, so that re-entering it shows as StateTime falling below
        // 'before'.
        eng.Step(kStep);
        float before = a->StateTime();
        a->SetTrigger(c.trigger);
        EXPECT_EQ(a->CurrentState(), c.expected);
        EXPECT_EQ(a->IsTriggerSet(c.trigger), c.triggerLeft);
        // Holds only for F with Other. D with Go also ends where it began, but its trigger is left
        // over, so there was no re-entry to check.
        if (std::string(c.start) == c.expected && !c.triggerLeft) {
            EXPECT_LT(a->StateTime(), before) << "re-entered from the start";
        }
        eng.world().Destroy(o);
        eng.Step(0.f);
    }
}

TEST_F(AnimatorTest, UnscaledAnimatorsRunWhileTheGameIsPaused) {
    auto* scaled = Make("Scaled");
    // The second Make replaces leaf and listener, so the checks on those below are about the
    // unscaled animator.
    GameObject* scaledLeaf = leaf;
    auto* unscaled = Make("Unscaled");
    unscaled->unscaledTime = true;
    // Scaled time stands still until the hold is released. Triggers do not wait for the clock, so
    // the scaled animator still enters Opening, but it stays there at time 0.
    auto stopHold = eng.time().Hold("test");
    scaled->SetTrigger("Open");
    unscaled->SetTrigger("Open");
    Steps(eng, 8);
    EXPECT_EQ(unscaled->CurrentState(), "Open");
    EXPECT_EQ(listener->Count("Opened"), 1);
    EXPECT_EQ(leaf->localPosition(), (Vec2{3, 1}));
    EXPECT_EQ(scaled->CurrentState(), "Opening");
    EXPECT_FLOAT_EQ(scaled->StateTime(), 0.f);
    EXPECT_EQ(scaledLeaf->localPosition(), (Vec2{1, 1}));
    // Speed multiplies the step.
    stopHold.Release();
    // State time was 0 until the release, so 2 steps x 0.0625 s x speed 2 = 0.25 s.
    scaled->speed = 2.f;
    Steps(eng, 2);
    EXPECT_FLOAT_EQ(scaled->StateTime(), 0.25f);
}

TEST_F(AnimatorTest, EnteringAStatePutsWhatItDoesNotAnimateBackToRest) {
    auto* a = Make();
    a->SetTrigger("Open");
    Steps(eng, 4);
    EXPECT_EQ(leaf->localPosition(), (Vec2{2, 1}));
    a->SetTrigger("Spin");  // interrupts the opening
    EXPECT_EQ(a->CurrentState(), "Spinning");
    // The spin clip has no track for the leaf, so entering it resets the leaf at once instead of
    // leaving it half open.
    EXPECT_EQ(leaf->localPosition(), (Vec2{1, 1}));
    Steps(eng, 1);
    EXPECT_FLOAT_EQ(obj->localRotation(), 22.5f);
    a->SetTrigger("Close");
    EXPECT_EQ(a->CurrentState(), "Closed");
    EXPECT_FLOAT_EQ(obj->localRotation(), 0.f);
    ASSERT_TRUE(a->Play("Open"));
    EXPECT_EQ(leaf->localPosition(), (Vec2{3, 1}));
    ASSERT_TRUE(a->Play("Closed"));
    EXPECT_EQ(leaf->localPosition(), (Vec2{1, 1}));
}

TEST_F(AnimatorTest, EnablingStartsOverUnlessTheStateIsKept) {
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "kept" : "started over");
        auto* a = Make();
        a->keepStateOnDisable = keep;
        // Locked is set to the opposite of its declared value so that a reset of the bools can be
        // seen. It does not hold back Play, which needs no transition.
        a->SetBool("Locked", true);
        a->Play("Open");
        Steps(eng, 2);
        obj->SetActive(false);
        Steps(eng, 2);
        obj->SetActive(true);
        // Starting over means the entry state, the declared bools and the rest pose, so Locked
        // reads false and the leaf is at (1, 1). When kept, the state, the bool and the open pose
        // all survive.
        EXPECT_EQ(a->CurrentState(), keep ? "Open" : "Closed");
        EXPECT_EQ(a->GetBool("Locked"), keep);
        EXPECT_EQ(leaf->localPosition(), keep ? (Vec2{3, 1}) : (Vec2{1, 1}));
        eng.world().Destroy(obj);
        eng.Step(0.f);
    }
}

TEST_F(AnimatorTest, AnEndEventHandlerMaySwitchTheObjectOffOrMoveTheAnimatorOn) {
    auto* a = Make();
    // The way a popup hides: the end of its animation switches it off.
    listener->then = [&](const std::string& e) {
        // The event is sent during eng.Step, so the object goes inactive while its animator is
        // still being advanced.
        if (e == "Opened") obj->SetActive(false);
    };
    a->SetTrigger("Open");
    Steps(eng, 20);
    EXPECT_EQ(listener->Count("Opened"), 1);
    EXPECT_FALSE(obj->activeSelf());
    // keepStateOnDisable is left alone here, so enabling starts over from the entry state and the
    // same trigger works again.
    obj->SetActive(true);
    EXPECT_EQ(a->CurrentState(), "Closed");
    a->SetTrigger("Open");
    Steps(eng, 20);
    EXPECT_EQ(listener->Count("Opened"), 2);

    // A handler that sets a trigger takes the animator on from the state it is leaving to.
    obj->SetActive(true);
    listener->heard.clear();
    listener->then = [&](const std::string& e) {
        // Close has a rule from Open but none from Opening, so the trigger can only be taken once
        // the animator has reached Open.
        if (e == "Opened") a->SetTrigger("Close");
    };
    a->SetTrigger("Open");
    // Step 4 sends Half; step 8 sends Opened and goes from Opening through Open to Closing.
    Steps(eng, 8);
    EXPECT_EQ(a->CurrentState(), "Closing");
    Steps(eng, 8);
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"Half", "Opened", "Shut"}));
    EXPECT_EQ(a->CurrentState(), "Closed");
}

TEST_F(AnimatorTest, ADrivenPlayerRunsOnTheAnimatorsClock) {
    // The frame of 'stare' changes no part, so Eye shows the rig's own sprite, eye_open, while it
    // plays.
    AnimationLibrary::Current().AddRigFromText("blink", R"({
      "version": 1, "parts": [{ "name": "Eye", "sprite": "eye_open" }],
      "animations": {
        "blink": { "frames": [ { "duration": 0.25, "parts": { "Eye": { "sprite": "eye_half" } } },
                               { "duration": 0.25, "parts": { "Eye": { "sprite": "eye_shut" } } } ] },
        "stare": { "frames": [ { "duration": 0.5 } ] } } })");
    // Blink runs 0.5 s of frames at speed 2, so it lasts 0.25 s, or 4 steps. Stare loops every 0.5
    // s and stays until the trigger.
    AnimationLibrary::Current().AddControllerFromText("face", R"({
      "version": 1, "entry": "Stare", "triggers": ["Blink"],
      "states": { "Stare": { "animation": "stare", "loop": true, "onEnd": "Stared" },
                  "Blink": { "animation": "blink", "speed": 2, "onEnd": "Blinked" } },
      "transitions": [ { "from": "Stare", "to": "Blink", "trigger": "Blink" },
                       { "from": "Blink", "to": "Stare", "atEnd": true } ] })");
    obj = eng.world().CreateObject("Face");
    listener = obj->AddComponent<Listener>();
    auto* p = obj->AddComponent<AnimationPlayer>();
    p->SetRig("blink");
    auto* a = obj->AddComponent<Animator>();
    ASSERT_TRUE(a->SetController("face"));
    EXPECT_TRUE(p->IsDriven());
    EXPECT_EQ(p->CurrentAnimation(), "stare");
    // 4 x 0.0625 = 0.25. If the player also advanced itself, its time would read 0.5.
    Steps(eng, 4);
    EXPECT_FLOAT_EQ(p->Time(), 0.25f) << "advanced once per step, not twice";
    Steps(eng, 4);
    EXPECT_EQ(listener->Count("Stared"), 1);
    a->SetTrigger("Blink");
    EXPECT_EQ(p->CurrentAnimation(), "blink");
    EXPECT_FALSE(p->loop);
    EXPECT_EQ(p->Part("Eye")->sprite, "eye_half");
    Steps(eng, 2);  // 0.25 s of animation at the state's speed 2
    EXPECT_EQ(p->Part("Eye")->sprite, "eye_shut");
    // Another 0.25 s of animation reaches the end at 0.5, and atEnd goes back to Stare in the same
    // step.
    Steps(eng, 2);
    EXPECT_EQ(listener->Count("Blinked"), 1);
    EXPECT_EQ(a->CurrentState(), "Stare");
    EXPECT_EQ(p->CurrentAnimation(), "stare");
    EXPECT_EQ(p->Part("Eye")->sprite, "eye_open");

    // Without the animator the player keeps its own time again.
    eng.world().Destroy(a);
    eng.Step(0.f);
    EXPECT_FALSE(p->IsDriven());
}

class Fader : public Component, public AnimatedAlpha {
public:
    std::vector<float> values;
    void SetAnimatedAlpha(float alpha) override { values.push_back(alpha); }
};

// The track's value is a factor on each renderer's own alpha, children included, while an
// AnimatedAlpha receiver gets the factor as it is.
TEST_F(AnimatorTest, AlphaFadesEveryRendererFromItsOwnAlphaAndTellsAlphaReceivers) {
    AnimationLibrary::Current().AddControllerFromText("fade", R"({
      "version": 1, "entry": "In",
      "states": { "In": { "clip": { "duration": 0.5, "tracks": [ { "property": "alpha",
                  "keys": [ { "time": 0, "value": 0 }, { "time": 0.5, "value": 1 } ] } ] } } } })");
    obj = eng.world().CreateObject("Panel");
    auto* own = obj->AddComponent<SpriteRenderer>();
    GameObject* child = eng.world().CreateObject("Icon", obj);
    auto* icon = child->AddComponent<SpriteRenderer>();
    // Set before the animator gets its controller, so that 0.5 counts as the icon's own alpha.
    icon->color.a = 0.5f;
    auto* fader = child->AddComponent<Fader>();
    auto* a = obj->AddComponent<Animator>();
    a->SetController("fade");
    EXPECT_FLOAT_EQ(own->color.a, 0.f);
    EXPECT_FLOAT_EQ(icon->color.a, 0.f);
    Steps(eng, 4);
    // 0.25 s of 0.5 s gives the factor 0.5: 1 x 0.5 for the panel and 0.5 x 0.5 = 0.25 for the
    // icon.
    EXPECT_FLOAT_EQ(own->color.a, 0.5f);
    EXPECT_FLOAT_EQ(icon->color.a, 0.25f);
    ASSERT_FALSE(fader->values.empty());
    EXPECT_FLOAT_EQ(fader->values.front(), 0.f);
    EXPECT_FLOAT_EQ(fader->values.back(), 0.5f);
    // 12 steps are 0.75 s, past the clip's end. The last key holds, so the icon is back at its own
    // 0.5 and not at 1.
    Steps(eng, 8);
    EXPECT_FLOAT_EQ(icon->color.a, 0.5f);
    EXPECT_FLOAT_EQ(fader->values.back(), 1.f);
}

TEST_F(AnimatorTest, MissingNamesAreLoggedAndChangeNothing) {
    auto* a = Make();
    // Leaves the entry state, so that a restart caused by one of the calls below would show.
    a->Play("Open");
    LogCapture log;
    a->SetTrigger("Jump");
    a->SetBool("Open", true);  // a trigger, not a bool
    EXPECT_FALSE(a->GetBool("Nope"));
    EXPECT_FALSE(a->Play("Ajar"));
    EXPECT_FALSE(a->SetController("nothing"));
    for (const char* line :
         {"Animator on 'Gate': no trigger 'Jump' in the controller 'gate'.", "Animator on 'Gate': no bool 'Open'",
          "Animator on 'Gate': no bool 'Nope'", "Animator on 'Gate': no state 'Ajar' in the controller 'gate'.",
          "No animator controller named 'nothing'",
          "Animator on 'Gate': cannot use the animator controller 'nothing'; it keeps 'gate'."})
        EXPECT_TRUE(Mentions(log, LogLevel::Error, line)) << line << "\n" << ::testing::PrintToString(log.Texts());
    EXPECT_EQ(a->CurrentState(), "Open");

    // An event nobody hears is worth one warning.
    obj->GetComponent<Listener>()->SetEnabled(false);
    // The fixture's listener pointer is stale after this and must not be used in the rest of the
    // test.
    eng.world().Destroy(obj->GetComponent<Listener>());
    eng.Step(0.f);
    // Closing ends after 8 of the 20 steps and is played twice, so 'Shut' is sent twice with
    // nobody to hear it, yet the warning may come only once.
    a->Play("Closing");
    Steps(eng, 20);
    a->Play("Closing");
    Steps(eng, 20);
    int warnings = 0;
    for (const auto& l : log.Lines())
        warnings +=
            l.level == LogLevel::Warning && l.text.find("receives the animation event 'Shut'") != std::string::npos;
    EXPECT_EQ(warnings, 1);

    // A bad entry state falls back to the controller's.
    GameObject* other = eng.world().CreateObject("Other");
    auto* b = other->AddComponent<Animator>();
    // entryState is read when the controller is set, so it has to be assigned first.
    b->entryState = "Ajar";
    b->SetController("gate");
    EXPECT_EQ(b->CurrentState(), "Closed");
    EXPECT_TRUE(Mentions(log, LogLevel::Error, "has no state 'Ajar' to start in; it starts in 'Closed'"));
    // Setting the same controller again starts the animator over, now in the named state instead
    // of the controller's entry.
    b->entryState = "Open";
    b->SetController("gate");
    EXPECT_EQ(b->CurrentState(), "Open");
}

// 'what' becomes part of the test's name, so gtest allows only letters, digits and underscores in
// it. 'message' is the text expected right after the file name.
struct BadController {
    const char* what;
    const char* json;
    const char* message;
};

class BadControllerTest : public ::testing::TestWithParam<BadController> {};

TEST_P(BadControllerTest, IsRefusedWithTheFileAndThePlace) {
    Engine eng;
    LogCapture log;
    auto& lib = AnimationLibrary::Current();
    lib.AddControllerFromText("bad", GetParam().json, "bad.json");
    EXPECT_EQ(lib.FindController("bad"), nullptr);
    EXPECT_TRUE(Mentions(log, LogLevel::Error, std::string("bad.json: ") + GetParam().message))
        << ::testing::PrintToString(log.Texts());
    // An animator naming it shows nothing and does not fall over.
    auto* a = eng.world().CreateObject("A")->AddComponent<Animator>();
    EXPECT_FALSE(a->SetController("bad"));
    // With no controller there is neither a trigger nor a state; the calls must still return, and
    // the state name stays empty.
    a->SetTrigger("Go");
    eng.Step(kStep);
    EXPECT_EQ(a->CurrentState(), "");
}

// Each message gives the path to the value at fault, with indices from 0: in KeysOutOfOrder the
// second key's time 0.5 follows 1, so the path ends in keys[1].time. Tests are named after 'what',
// so two rows must not share one.
INSTANTIATE_TEST_SUITE_P(
    Controllers, BadControllerTest,
    ::testing::Values(
        BadController{"NoStates", R"({ "version": 1, "entry": "A", "states": {} })",
                      "states: expected an object of at least one state by name"},
        BadController{"UnknownEntry", R"({ "version": 1, "entry": "Z", "states": { "A": {} } })",
                      "entry: no state named 'Z'"},
        BadController{
            "UnknownTarget",
            R"({ "version": 1, "entry": "A", "states": { "A": {} }, "transitions": [ { "from": "A", "to": "Q", "atEnd": true } ] })",
            "transitions[0].to: no state named 'Q'"},
        BadController{
            "UndeclaredTrigger",
            R"({ "version": 1, "entry": "A", "states": { "A": {} }, "transitions": [ { "from": "*", "to": "A", "trigger": "Go" } ] })",
            "transitions[0].trigger: no trigger named 'Go'"},
        BadController{
            "BoolUsedAsTrigger",
            R"({ "version": 1, "entry": "A", "bools": { "B": true }, "states": { "A": {} }, "transitions": [ { "from": "*", "to": "A", "trigger": "B" } ] })",
            "transitions[0].trigger: no trigger named 'B'"},
        BadController{
            "NoCondition",
            R"({ "version": 1, "entry": "A", "states": { "A": {} }, "transitions": [ { "from": "A", "to": "A" } ] })",
            "transitions[0]: a transition needs a trigger, bools or atEnd"},
        BadController{"UnknownClip", R"({ "version": 1, "entry": "A", "states": { "A": { "clip": "walk" } } })",
                      "states.A.clip: no clip named 'walk'"},
        BadController{
            "UnknownEase",
            R"({ "version": 1, "entry": "A", "states": { "A": { "clip": { "tracks": [ { "property": "alpha", "keys": [ { "time": 0, "value": 1, "ease": "Wobbly" } ] } ] } } } })",
            "states.A.clip.tracks[0].keys[0].ease: unknown ease 'Wobbly'"},
        BadController{
            "KeysOutOfOrder",
            R"({ "version": 1, "entry": "A", "clips": { "c": { "tracks": [ { "property": "rotation", "keys": [ { "time": 1, "value": 0 }, { "time": 0.5, "value": 1 } ] } ] } }, "states": { "A": { "clip": "c" } } })",
            "clips.c.tracks[0].keys[1].time: keys must be in time order"},
        BadController{
            "UnknownProperty",
            R"({ "version": 1, "entry": "A", "clips": { "c": { "tracks": [ { "property": "colour", "keys": [ { "time": 0, "value": 0 } ] } ] } }, "states": { "A": { "clip": "c" } } })",
            "clips.c.tracks[0].property: expected position, scale, rotation or alpha"},
        BadController{
            "TooShort",
            R"({ "version": 1, "entry": "A", "clips": { "c": { "duration": 0.5, "tracks": [ { "property": "alpha", "keys": [ { "time": 1, "value": 0 } ] } ] } }, "states": { "A": { "clip": "c" } } })",
            "clips.c.duration: is shorter than the clip's keys or events"},
        BadController{
            "EndlessLoop",
            R"({ "version": 1, "entry": "A", "clips": { "c": { "loop": true } }, "states": { "A": { "clip": "c" } } })",
            "clips.c.loop: a looping clip needs a duration above 0"},
        BadController{
            "ClipAndAnimation",
            R"({ "version": 1, "entry": "A", "clips": { "c": {} }, "states": { "A": { "clip": "c", "animation": "run" } } })",
            "states.A: a state plays a clip or an animation, not both"},
        BadController{"TriggerTwice",
                      R"({ "version": 1, "entry": "A", "triggers": ["Go", "Go"], "states": { "A": {} } })",
                      "triggers: parameter 'Go' twice"}),
    [](const ::testing::TestParamInfo<BadController>& info) { return info.param.what; });

}  // namespace
