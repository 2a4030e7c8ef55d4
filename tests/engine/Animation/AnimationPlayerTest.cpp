/*
 * Drives an AnimationPlayer through steps of 1/16 s and compares what its parts show with a small
 * rig written as text. The fixture registers that rig with the current AnimationLibrary, and the
 * player gives each part of it a child object with a sprite renderer, on which time, events and
 * skins then act. The rig's durations are whole numbers of steps, so a frame's border can be hit
 * exactly and counted. A second, parameterised group feeds the library faulty rigs and expects
 * each to be refused with a message that names the place.
 */
#include "engine/Animation/AnimationPlayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnimationTestSupport.h"
#include "engine/Animation/AnimationComponents.h"
#include "engine/Animation/AnimationLibrary.h"
#include "engine/Core/Log.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Scene/Template.h"

using namespace engine;
using animtest::kStep;
using animtest::Listener;
using animtest::Mentions;
using animtest::Steps;

namespace {

// walk: 0.25 + 0.5 + 0.25 s; shoot: two frames of 1/fps = 0.25 s each.
const char* kRig = R"({
  "version": 1, "fps": 4,
  "parts": [ { "name": "Body", "sprite": "body_idle", "position": [0, 0.25] },
             { "name": "Flash", "sprite": "", "order": 2, "pivot": [0.5, 0] } ],
  "skins": { "red": { "replace": { "body": "redbody" } },
             "big": { "prefix": "big_", "suffix": "_x", "sprites": { "flash": "boom" } } },
  "animations": {
    "walk": { "frames": [
      { "duration": 0.25, "parts": { "Body": { "sprite": "body_0" } } },
      { "duration": 0.5,  "parts": { "Body": { "sprite": "body_1", "position": [0, 0.5], "rotation": 10 } },
        "events": ["step"] },
      { "duration": 0.25, "parts": { "Body": { "sprite": "body_2", "color": "#ff000080" } } } ] },
    "shoot": { "frames": [
      { "parts": { "Flash": { "sprite": "flash", "scale": 2 } }, "events": ["bang"] },
      { } ] }
  } })";

class AnimationPlayerTest : public ::testing::Test {
protected:
    // The rig comes from text, so no file is needed; "hero" is the name players ask for. The
    // engine, being a member, already exists when the library is asked for.
    void SetUp() override { AnimationLibrary::Current().AddRigFromText("hero", kRig, "hero.json"); }

    // Sets the layer and the order before the rig, so they are in place when SetRig makes the
    // parts. Each call points obj and listener at the new object, and Body() and Flash() look up
    // the parts of the latest one.
    AnimationPlayer* Make(const std::string& rig = "hero") {
        obj = eng.world().CreateObject("Hero");
        listener = obj->AddComponent<Listener>();
        auto* p = obj->AddComponent<AnimationPlayer>();
        p->sortingLayer = "Tanks";
        p->sortingOrder = 10;
        p->SetRig(rig);
        return p;
    }
    SpriteRenderer* Body() { return obj->Find("Body")->GetComponent<SpriteRenderer>(); }
    SpriteRenderer* Flash() { return obj->Find("Flash")->GetComponent<SpriteRenderer>(); }

    Engine eng;
    GameObject* obj = nullptr;
    Listener* listener = nullptr;
};

TEST_F(AnimationPlayerTest, ShowsTheFrameOfEachMomentAndWrapsWhenLooping) {
    auto* p = Make();
    ASSERT_TRUE(p->SetAnimation("walk", true));
    struct Case {
        int steps;  // total steps of 1/16 s since the start
        const char* sprite;
        int frame;
        float y;
    };
    const Case cases[] = {
        {0, "body_0", 0, 0.25f},  {3, "body_0", 0, 0.25f},   // 0.1875: still the first frame
        {4, "body_1", 1, 0.5f},   {11, "body_1", 1, 0.5f},   // 0.25 .. 0.6875
        {12, "body_2", 2, 0.25f}, {15, "body_2", 2, 0.25f},  // 0.75 .. 0.9375
        {16, "body_0", 0, 0.25f},                            // 1.0: wrapped
        {20, "body_1", 1, 0.5f},                             // 1.25
    };
    // The steps in the table count from the start, so each round runs only the difference: from 4
    // to 11 it takes 7 more. Both ends of a frame are tried, and a frame begins exactly on its
    // border.
    int done = 0;
    for (const Case& c : cases) {
        Steps(eng, c.steps - done);
        done = c.steps;
        SCOPED_TRACE(::testing::Message() << "after " << c.steps << " steps");
        EXPECT_EQ(Body()->sprite, c.sprite);
        EXPECT_EQ(p->FrameIndex(), c.frame);
        EXPECT_FLOAT_EQ(obj->Find("Body")->localPosition().y, c.y);
    }
    // 20 steps are 1.25 s; one pass of 1 s is counted as a loop and Time() keeps the 0.25 s left
    // over.
    EXPECT_EQ(p->LoopCount(), 1);
    EXPECT_FLOAT_EQ(p->Time(), 0.25f);
    // Values a frame leaves out are the rest pose, not what the frame before set.
    EXPECT_FLOAT_EQ(obj->Find("Body")->localRotation(), 10.f);
    Steps(eng, 8);  // 1.75: third frame
    // The third frame gives no rotation, so the 10 degrees of the second must be gone. Its colour
    // ends in 80, which is 128 of 255 as alpha.
    EXPECT_FLOAT_EQ(obj->Find("Body")->localRotation(), 0.f);
    EXPECT_FLOAT_EQ(Body()->color.r, 1.f);
    EXPECT_NEAR(Body()->color.a, 128.f / 255.f, 1e-6f);
    EXPECT_FALSE(p->IsComplete());
}

TEST_F(AnimationPlayerTest, TimeScaleOfThePlayerAndOfTheGameBothCount) {
    struct Case {
        float playerScale;
        float gameScale;
        int steps;
        int frame;
    };
    const Case cases[] = {
        {2.f, 1.f, 2, 1},    // 0.25 s of animation after 0.125 s
        {2.f, 1.f, 6, 2},    // 0.75
        {0.5f, 1.f, 7, 0},   // 0.21875
        {0.5f, 1.f, 8, 1},   // 0.25
        {1.f, 0.5f, 8, 1},   // the game's time scale slows it as well
        {1.f, 0.f, 40, 0},   // paused game, scaled player: stands still
        {-3.f, 1.f, 40, 0},  // a negative scale counts as 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.playerScale << " x " << c.gameScale << " for " << c.steps);
        auto* p = Make();
        p->timeScale = c.playerScale;
        engine::TimeHold stopHold;
        // Cases at normal game speed take no hold, and the Release() below then acts on an empty
        // one.
        if (c.gameScale < 1.f) stopHold = eng.time().Hold("test", c.gameScale);
        p->SetAnimation("walk", true);
        Steps(eng, c.steps);
        EXPECT_EQ(p->FrameIndex(), c.frame);
        eng.world().Destroy(obj);
        // The hold has to go before the next case, or its slowdown would carry over. The step of
        // zero length runs a frame after the destroy without letting any time pass.
        stopHold.Release();
        eng.Step(0.f);
    }
}

TEST_F(AnimationPlayerTest, UnscaledPlayerKeepsMovingWhileThePlayerGameIsPaused) {
    auto* p = Make();
    p->unscaledTime = true;
    auto stopHold = eng.time().Hold("test");
    p->SetAnimation("walk", true);
    // Four steps reach 0.25 s, where the second frame begins; a player bound to the held game time
    // would still be in the first.
    Steps(eng, 4);
    EXPECT_EQ(p->FrameIndex(), 1);
}

TEST_F(AnimationPlayerTest, ANonLoopingAnimationEndsOnItsLastFrameAndSaysSoOnce) {
    auto* p = Make();
    std::vector<std::string> completed;
    p->onComplete = [&](const std::string& name) { completed.push_back(name); };
    ASSERT_TRUE(p->SetAnimation("shoot", false));
    EXPECT_EQ(Flash()->sprite, "flash");
    EXPECT_EQ(obj->Find("Flash")->localScale(), (Vec2{2, 2}));
    EXPECT_TRUE(listener->heard.empty()) << "first-frame events wait for the next step";
    // Seven steps are 0.4375 s: the second frame began at 0.25 s and names no sprite, so Flash is
    // back at its empty rest sprite, yet the animation is not over before 0.5 s.
    Steps(eng, 7);  // 0.4375
    EXPECT_TRUE(completed.empty());
    EXPECT_EQ(Flash()->sprite, "");
    eng.Step(kStep);  // 0.5: the end
    EXPECT_EQ(completed, std::vector<std::string>{"shoot"});
    EXPECT_TRUE(p->IsComplete());
    // A finished animation stays put: more steps neither report the end again nor move the time
    // past 0.5 s, and Flash keeps the rest scale that the empty last frame gave it.
    Steps(eng, 20);
    EXPECT_EQ(completed.size(), 1u);
    EXPECT_EQ(listener->Count("bang"), 1);
    EXPECT_EQ(p->FrameIndex(), 1);
    EXPECT_FLOAT_EQ(p->Time(), 0.5f);
    EXPECT_EQ(obj->Find("Flash")->localScale(), (Vec2{1, 1}));

    // Starting it again (a second shot) plays it through once more.
    p->SetAnimation("shoot", false);
    // Eight steps cover the whole 0.5 s again, so the first-frame event and the end are each
    // reported a second time.
    Steps(eng, 8);
    EXPECT_EQ(completed.size(), 2u);
    EXPECT_EQ(listener->Count("bang"), 2);
}

TEST_F(AnimationPlayerTest, FrameEventsGoToTheCallbackAndToReceiversOncePerEntry) {
    auto* p = Make();
    std::vector<std::string> seen;
    p->onEvent = [&](const std::string& e) { seen.push_back(e); };
    p->SetAnimation("walk", true);
    Steps(eng, 3);
    EXPECT_TRUE(seen.empty());
    eng.Step(kStep);  // enters the second frame
    EXPECT_EQ(seen, std::vector<std::string>{"step"});
    Steps(eng, 11);  // to 0.9375: still in the first pass
    EXPECT_EQ(seen.size(), 1u);
    // Together 3 + 1 + 11 + 48 = 63 steps, or 3.9375 s. The second frame is entered at 0.25, 1.25,
    // 2.25 and 3.25 s, which makes four events.
    Steps(eng, 16 * 3);
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(listener->Count("step"), 4);
    // One step across a whole pass still enters the frame once.
    p->SetAnimation("walk", true);
    // Advance is called directly, so a single jump of 1 s crosses the whole walk; the frame passed
    // over on the way must still send its event.
    p->Advance(1.0f);
    EXPECT_EQ(listener->Count("step"), 5);
}

TEST_F(AnimationPlayerTest, AHandlerMayStartAnotherAnimationFromAnEvent) {
    auto* p = Make();
    // The handler runs while the player is still working on the walk. Whatever the player does
    // after the call must not bring the walk's frame back over the new animation.
    listener->then = [&](const std::string& e) {
        if (e == "step") p->SetAnimation("shoot", false);
    };
    p->SetAnimation("walk", true);
    Steps(eng, 4);
    EXPECT_EQ(p->CurrentAnimation(), "shoot");
    EXPECT_EQ(p->FrameIndex(), 0);
    EXPECT_EQ(Flash()->sprite, "flash");
    // "shoot" says nothing about Body, so it shows its rest sprite and not the walk's second
    // frame.
    EXPECT_EQ(Body()->sprite, "body_idle");
}

TEST_F(AnimationPlayerTest, SkinsRenameTheSpritesAndSwitchWithoutRestarting) {
    auto* p = Make();
    p->SetAnimation("walk", true);
    // Five steps, 0.3125 s, stand inside the second frame, so a skin change that restarted the
    // animation would show up in the frame and in the time.
    Steps(eng, 5);
    struct Case {
        const char* skin;
        const char* body;
    };
    // "red" swaps the text "body" inside the name, and "big" puts its prefix and suffix around it.
    // The empty name and "default" both give the sprites as authored, and Skin() returns the name
    // that was passed in.
    const Case cases[] = {{"red", "redbody_1"}, {"big", "big_body_1_x"}, {"", "body_1"}, {"default", "body_1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skin);
        ASSERT_TRUE(p->SetSkin(c.skin));
        EXPECT_EQ(p->Skin(), c.skin);
        EXPECT_EQ(Body()->sprite, c.body);
        EXPECT_EQ(p->FrameIndex(), 1);
        EXPECT_FLOAT_EQ(p->Time(), 5 * kStep);
    }
    // An exact entry wins over the prefix and suffix; an empty sprite stays empty.
    p->SetSkin("big");
    p->SetAnimation("shoot", false);
    EXPECT_EQ(Flash()->sprite, "boom");
    // The second frame leaves Flash empty, and it must not turn into a name made of the prefix and
    // suffix alone.
    Steps(eng, 5);
    EXPECT_EQ(Flash()->sprite, "");
    // The rest pose is skinned too.
    p->SetSkin("red");
    p->ClearAnimation();
    EXPECT_EQ(Body()->sprite, "redbody_idle");
}

TEST_F(AnimationPlayerTest, MissingNamesAreLoggedAndChangeNothing) {
    auto* p = Make();
    p->SetAnimation("walk", true);
    p->SetSkin("red");
    Steps(eng, 5);
    // Capture starts after the valid calls, so what follows is due to the missing names.
    LogCapture log;
    EXPECT_FALSE(p->SetAnimation("fly", true));
    EXPECT_TRUE(Mentions(log, LogLevel::Error, "AnimationPlayer on 'Hero': the rig 'hero' has no animation 'fly'"));
    EXPECT_FALSE(p->SetSkin("blue"));
    EXPECT_TRUE(Mentions(log, LogLevel::Error, "the rig 'hero' has no skin 'blue'; it keeps the skin 'red'"));
    EXPECT_FALSE(p->SetRig("ghost"));
    EXPECT_TRUE(Mentions(log, LogLevel::Error, "No rig named 'ghost'"));
    EXPECT_TRUE(Mentions(log, LogLevel::Error, "cannot use the rig 'ghost'; it keeps the rig 'hero'"));
    EXPECT_EQ(p->CurrentAnimation(), "walk");
    EXPECT_EQ(p->Skin(), "red");
    EXPECT_EQ(p->FrameIndex(), 1);
    // 5 + 7 = 12 steps are 0.75 s, the start of the third frame. The walk went on in the red skin
    // with its time untouched by the three refused calls.
    Steps(eng, 7);
    EXPECT_EQ(Body()->sprite, "redbody_2");

    // A player whose rig cannot be found says so once, not every frame.
    log.Clear();
    auto* lost = eng.world().CreateObject("Lost")->AddComponent<AnimationPlayer>();
    lost->rig = "ghost2";
    Steps(eng, 10);
    EXPECT_FALSE(lost->SetAnimation("walk", true));
    // Counts only lines that hold both texts. The search minds capitals, so the refusal of
    // SetAnimation, which says "no rig to play", is not taken for a second report of the missing
    // rig.
    int lines = 0;
    for (const auto& t : log.Texts())
        lines += t.find("ghost2") != std::string::npos && t.find("No rig") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(Mentions(log, LogLevel::Error,
                         "AnimationPlayer on 'Lost': no rig to play 'walk' from (rig 'ghost2' cannot be used)"));
}

TEST_F(AnimationPlayerTest, PartsAreMadeWhereMissingAndTheTemplatesOwnAreUsed) {
    // A figure whose template already has a Body with its own renderer and place.
    obj = eng.world().CreateObject("Figure");
    GameObject* body = eng.world().CreateObject("Body", obj);
    body->SetLocalPosition({3, 4});
    body->SetLocalRotation(30.f);
    // This renderer has to be there before SetRig, which should take it over instead of adding
    // another: the object ends up with two children, this Body and a new Flash, and the layer "UI"
    // is left alone.
    auto* own = body->AddComponent<SpriteRenderer>();
    own->sortingLayer = "UI";
    auto* p = obj->AddComponent<AnimationPlayer>();
    p->sortingLayer = "Tanks";
    p->sortingOrder = 10;
    ASSERT_TRUE(p->SetRig("hero"));
    EXPECT_EQ(obj->childCount(), 2u);
    EXPECT_EQ(p->Part("Body"), own);
    EXPECT_EQ(own->sortingLayer, "UI");
    EXPECT_EQ(own->sprite, "body_idle");
    // The rig's rest values win where it gives them; the object's own fill the rest.
    EXPECT_EQ(body->localPosition(), (Vec2{0, 0.25f}));
    // The rig gives Body a position but no rotation, so the position is replaced and the 30
    // degrees stay.
    EXPECT_FLOAT_EQ(body->localRotation(), 30.f);
    p->SetAnimation("walk", true);
    Steps(eng, 4);
    EXPECT_FLOAT_EQ(body->localRotation(), 10.f);
    // Twelve steps in all reach the third frame, which gives no rotation. The part returns to the
    // object's own 30 degrees, not to 0.
    Steps(eng, 8);
    EXPECT_FLOAT_EQ(body->localRotation(), 30.f);
    SpriteRenderer* flash = p->Part("Flash");
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->sortingLayer, "Tanks");
    // The player's order 10 plus the part's own order 2.
    EXPECT_EQ(flash->sortingOrder, 12);
    EXPECT_EQ(flash->pivot, (Vec2{0.5f, 0.f}));
    EXPECT_EQ(p->Part("Nope"), nullptr);
}

TEST_F(AnimationPlayerTest, ATemplateNamesTheRigAndWhatItPlaysFirst) {
    // The component types must be registered before the template is instantiated, because the
    // template names AnimationPlayer by text.
    RegisterAnimationComponents(eng.components());
    eng.templates().AddFromText("Hero", R"({
      "version": 1, "name": "Hero",
      "components": [ { "type": "AnimationPlayer", "fields": {
        "rig": "hero", "animation": "walk", "loop": false, "timeScale": 2, "initialSkin": "red",
        "sortingLayer": "Tanks", "sortingOrder": 5 } } ] })");
    GameObject* hero = eng.templates().Instantiate("Hero");
    ASSERT_NE(hero, nullptr);
    auto* p = hero->GetComponent<AnimationPlayer>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->CurrentAnimation(), "walk");
    EXPECT_EQ(p->Skin(), "red");
    // The first frame shows, already skinned, before any step has run.
    EXPECT_EQ(p->Part("Body")->sprite, "redbody_0");
    EXPECT_EQ(p->Part("Body")->sortingOrder, 5);
    // Eight steps are 0.5 s, doubled by the time scale to the walk's full 1 s. Without looping it
    // stops there on its last frame.
    Steps(eng, 8);  // 1 s of animation at time scale 2
    EXPECT_TRUE(p->IsComplete());
    EXPECT_EQ(p->Part("Body")->sprite, "redbody_2");
}

// One faulty rig: the name its test gets, the rig's text, and the start of the expected message
// after the file name, made of the place and the reason.
struct BadRig {
    const char* what;
    const char* json;
    const char* message;
};

class BadRigTest : public ::testing::TestWithParam<BadRig> {};

TEST_P(BadRigTest, IsRefusedWithTheFileAndThePlace) {
    Engine eng;
    LogCapture log;
    auto& lib = AnimationLibrary::Current();
    lib.AddRigFromText("bad", GetParam().json, "bad.json");
    // A refused rig is found as null. The log is read after this lookup, so the test does not
    // depend on whether adding or finding reports the fault.
    EXPECT_EQ(lib.FindRig("bad"), nullptr);
    EXPECT_TRUE(Mentions(log, LogLevel::Error, std::string("bad.json: ") + GetParam().message))
        << ::testing::PrintToString(log.Texts());
    EXPECT_TRUE(Mentions(log, LogLevel::Error, "The rig 'bad' cannot be used."));
    // Asked again: already known to be bad, nothing more is said.
    log.Clear();
    EXPECT_EQ(lib.FindRig("bad"), nullptr);
    EXPECT_TRUE(log.Lines().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Rigs, BadRigTest,
    ::testing::Values(
        BadRig{"NotJson", "{ nope", "(root): not valid JSON"},
        BadRig{"NoVersion", R"({ "parts": [], "animations": {} })", "version: missing"},
        BadRig{"LaterVersion", R"({ "version": 2, "parts": [], "animations": {} })",
               "version: only version 1 is known"},
        BadRig{"PartTwice", R"({ "version": 1, "parts": [{ "name": "Body" }, { "name": "Body" }], "animations": {} })",
               "parts[1].name: 'Body' twice"},
        BadRig{"MisspeltField", R"({ "version": 1, "parts": [{ "name": "Body", "sprit": "x" }], "animations": {} })",
               "parts[0].sprit: unknown field"},
        BadRig{
            "ZeroDuration",
            R"({ "version": 1, "parts": [{ "name": "Body" }], "animations": { "a": { "frames": [{ "duration": 0 }] } } })",
            "animations.a.frames[0].duration: must be above 0"},
        BadRig{"NoFrames", R"({ "version": 1, "parts": [], "animations": { "a": { "frames": [] } } })",
               "animations.a.frames: expected a list of at least one frame"},
        BadRig{
            "UnknownPart",
            R"({ "version": 1, "parts": [{ "name": "Body" }], "animations": { "a": { "frames": [{ "parts": { "Tail": {} } }] } } })",
            "animations.a.frames[0].parts.Tail: no part of that name in this rig"},
        BadRig{"BadColour", R"({ "version": 1, "parts": [{ "name": "Body", "color": "red" }], "animations": {} })",
               "parts[0].color: expected a colour"},
        BadRig{"BadScale", R"({ "version": 1, "parts": [{ "name": "Body", "scale": [1] }], "animations": {} })",
               "parts[0].scale: expected [x, y] or a number"},
        BadRig{"EmptyEvent",
               R"({ "version": 1, "parts": [], "animations": { "a": { "frames": [{ "events": [""] }] } } })",
               "animations.a.frames[0].events[0]: expected a name"},
        BadRig{"SkinNotText",
               R"({ "version": 1, "parts": [], "skins": { "s": { "replace": { "a": 1 } } }, "animations": {} })",
               "skins.s.replace.a: expected a text"}),
    [](const ::testing::TestParamInfo<BadRig>& info) { return info.param.what; });

}  // namespace
