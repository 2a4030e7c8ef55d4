/*
 * Advances Tweens with hand-made frames and checks the values written, the order of callbacks and
 * what happens when objects or handles go away. A call such as Move registers a tween and returns
 * a handle for chaining settings. Nothing moves until Tick, which takes a scaled and an unscaled
 * delta, reads the start value when the delay is over, writes eased values and then fires
 * callbacks. Sequences take over tweens that have not started and play them on one timeline. Many
 * case tables build a new Tweens per case so that no tween leaks into the next.
 */
#include "engine/Time/Tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Core/Errors.h"
#include "engine/Core/Log.h"
#include "engine/Scene/GameObject.h"
#include "engine/Scene/World.h"

using namespace engine;

namespace {

// Kept by hand: an ease missing from this list is skipped by the tests that claim to cover every
// ease.
const EaseType kAllEases[] = {
    EaseType::Linear,     EaseType::InSine,       EaseType::OutSine,    EaseType::InOutSine, EaseType::InQuad,
    EaseType::OutQuad,    EaseType::InOutQuad,    EaseType::InCubic,    EaseType::OutCubic,  EaseType::InOutCubic,
    EaseType::InQuart,    EaseType::OutQuart,     EaseType::InOutQuart, EaseType::InExpo,    EaseType::OutExpo,
    EaseType::InOutExpo,  EaseType::InBack,       EaseType::OutBack,    EaseType::InOutBack, EaseType::InElastic,
    EaseType::OutElastic, EaseType::InOutElastic, EaseType::InBounce,   EaseType::OutBounce, EaseType::InOutBounce,
};

class TweenTest : public ::testing::Test {
protected:
    // Advances both clocks by `seconds` in frames of `step`.
    void Run(float seconds, float step = 0.05f) {
        // Rounded rather than cut off, because a float quotient may land just below the whole
        // number and lose a frame.
        int frames = static_cast<int>(std::lround(seconds / step));
        for (int i = 0; i < frames; ++i) tw.Tick(step, step);
    }

    Tweens tw;
    // Members are destroyed in reverse order, so this object goes before `tw`. Tweens still
    // running at the end of a test therefore outlive their target for a moment.
    GameObject obj{"a"};
};

// ---------------------------------------------------------------- easing

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOneExactly) {
    for (EaseType e : kAllEases) {
        SCOPED_TRACE(static_cast<int>(e));
        // Compared exactly, not within a tolerance, since tweens rely on reaching precisely 0 and
        // 1. Times outside that range are clamped, even for eases that overshoot in between.
        EXPECT_EQ(Ease(e, 0.f), 0.f);
        EXPECT_EQ(Ease(e, 1.f), 1.f);
        EXPECT_EQ(Ease(e, -0.5f), 0.f);
        EXPECT_EQ(Ease(e, 1.5f), 1.f);
    }
}

TEST(EaseTest, KnownMidValues) {
    struct Case {
        EaseType ease;
        float t;
        float expected;
    };
    // InOutQuad at 0.25 is half of InQuad at 0.5, so 0.25 / 2 = 0.125. OutBack and OutElastic pass
    // 1 on the way and InBack drops below 0, so callers must not expect eased values to stay
    // between 0 and 1.
    const Case cases[] = {
        {EaseType::Linear, 0.25f, 0.25f},         {EaseType::InQuad, 0.5f, 0.25f},
        {EaseType::OutQuad, 0.5f, 0.75f},         {EaseType::InOutQuad, 0.25f, 0.125f},
        {EaseType::InOutQuad, 0.75f, 0.875f},     {EaseType::InCubic, 0.5f, 0.125f},
        {EaseType::OutCubic, 0.5f, 0.875f},       {EaseType::InOutCubic, 0.25f, 0.0625f},
        {EaseType::InOutSine, 0.25f, 0.1464466f}, {EaseType::InOutSine, 0.5f, 0.5f},
        {EaseType::OutBack, 0.7f, 1.0801995f},    {EaseType::InBack, 0.3f, -0.0801995f},
        {EaseType::OutBounce, 0.2f, 0.3025f},     {EaseType::OutBounce, 0.5f, 0.765625f},
        {EaseType::OutBounce, 0.8f, 0.94f},       {EaseType::OutElastic, 0.1f, 1.25f},
        {EaseType::OutElastic, 0.5f, 1.015625f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.ease) << " at " << c.t);
        EXPECT_NEAR(Ease(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(EaseTest, InIsTheMirrorOfOutAndInOutIsPointSymmetric) {
    const std::pair<EaseType, EaseType> mirrors[] = {
        {EaseType::InSine, EaseType::OutSine},       {EaseType::InQuad, EaseType::OutQuad},
        {EaseType::InCubic, EaseType::OutCubic},     {EaseType::InQuart, EaseType::OutQuart},
        {EaseType::InExpo, EaseType::OutExpo},       {EaseType::InBack, EaseType::OutBack},
        {EaseType::InElastic, EaseType::OutElastic}, {EaseType::InBounce, EaseType::OutBounce},
    };
    const EaseType inOuts[] = {EaseType::InOutSine, EaseType::InOutQuad, EaseType::InOutCubic,   EaseType::InOutQuart,
                               EaseType::InOutExpo, EaseType::InOutBack, EaseType::InOutElastic, EaseType::InOutBounce};
    for (int i = 1; i < 10; ++i) {
        float t = i / 10.f;
        for (auto [in, out] : mirrors) {
            SCOPED_TRACE(::testing::Message() << static_cast<int>(in) << " at " << t);
            // An "in" curve is the "out" curve turned by half a circle: InQuad at 0.3 is 0.09, and
            // 1 - OutQuad at 0.7 is 1 - 0.91, the same.
            EXPECT_NEAR(Ease(in, t), 1.f - Ease(out, 1.f - t), 1e-4f);
        }
        for (EaseType e : inOuts) {
            SCOPED_TRACE(::testing::Message() << static_cast<int>(e) << " at " << t);
            // The same turn maps an in-out curve onto itself, which also pins its value at 0.5 to
            // 0.5.
            EXPECT_NEAR(Ease(e, t), 1.f - Ease(e, 1.f - t), 1e-4f);
        }
    }
}

// ---------------------------------------------------------------- single tweens

TEST_F(TweenTest, EveryKindPassesItsMidpointAndEndsExactlyOnItsValue) {
    struct Case {
        const char* name;
        // Object tweens ignore the vector and the value tweens write into it. The setters capture
        // it by reference, so it must exist for as long as the tween is ticked.
        std::function<TweenHandle(Tweens&, GameObject&, std::vector<float>&)> make;
        std::function<std::vector<float>(const GameObject&, const std::vector<float>&)> read;
        std::vector<float> mid, end;
    };
    auto pos = [](const GameObject& o, const std::vector<float>&) {
        return std::vector<float>{o.position().x, o.position().y};
    };
    auto sink = [](const GameObject&, const std::vector<float>& v) { return v; };
    // Midpoints follow from the start state set in the loop, position (1, 1), rotation 10 and
    // scale 1. Move halfway to (3, 5) gives (2, 3), and Rotate halfway from 10 to 90 gives 50.
    const Case cases[] = {
        {"Move",
         [](Tweens& t, GameObject& o, auto&) {
             return t.Move(&o, {3.f, 5.f}, 1.f);
         },
         pos,
         {2.f, 3.f},
         {3.f, 5.f}},
        {"MoveLocal",
         [](Tweens& t, GameObject& o, auto&) {
             return t.MoveLocal(&o, {0.7f, -1.3f}, 1.f);
         },
         [](const GameObject& o, auto&) {
             return std::vector<float>{o.localPosition().x, o.localPosition().y};
         },
         {0.85f, -0.15f},
         {0.7f, -1.3f}},
        {"Scale",
         [](Tweens& t, GameObject& o, auto&) {
             return t.Scale(&o, {2.f, 3.f}, 1.f);
         },
         [](const GameObject& o, auto&) {
             return std::vector<float>{o.localScale().x, o.localScale().y};
         },
         {1.5f, 2.f},
         {2.f, 3.f}},
        {"Rotate",
         [](Tweens& t, GameObject& o, auto&) { return t.Rotate(&o, 90.f, 1.f); },
         [](const GameObject& o, auto&) { return std::vector<float>{o.localRotation()}; },
         {50.f},
         {90.f}},
        {"Value",
         [](Tweens& t, GameObject&, std::vector<float>& out) {
             return t.Value(0.f, 0.7f, 1.f, [&out](float v) { out = {v}; });
         },
         sink,
         {0.35f},
         {0.7f}},
        {"ValueVec2",
         [](Tweens& t, GameObject&, std::vector<float>& out) {
             return t.ValueVec2({0.f, 0.f}, {0.3f, -0.9f}, 1.f, [&out](Vec2 v) { out = {v.x, v.y}; });
         },
         sink,
         {0.15f, -0.45f},
         {0.3f, -0.9f}},
        {"ValueColor",
         [](Tweens& t, GameObject&, std::vector<float>& out) {
             return t.ValueColor({0.f, 0.f, 0.f, 0.f}, {1.f, 0.5f, 0.25f, 0.3f}, 1.f, [&out](Color c) {
                 out = {c.r, c.g, c.b, c.a};
             });
         },
         sink,
         {0.5f, 0.25f, 0.125f, 0.15f},
         {1.f, 0.5f, 0.25f, 0.3f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tweens tweens;
        GameObject o("o");
        o.SetLocalPosition({1.f, 1.f});
        o.SetLocalRotation(10.f);
        std::vector<float> out;
        // The expected midpoints are plain averages, which hold at half time only for a linear
        // ease.
        TweenHandle h = c.make(tweens, o, out).SetEase(EaseType::Linear);
        for (int i = 0; i < 5; ++i) tweens.Tick(0.1f, 0.1f);
        std::vector<float> mid = c.read(o, out);
        ASSERT_EQ(mid.size(), c.mid.size());
        for (size_t i = 0; i < mid.size(); ++i) EXPECT_NEAR(mid[i], c.mid[i], 1e-5f);
        EXPECT_TRUE(h.IsActive());
        for (int i = 0; i < 5; ++i) tweens.Tick(0.1f, 0.1f);
        // The end is compared exactly: the last frame must write the given end value itself and
        // not a sum that may be off by a rounding error.
        EXPECT_EQ(c.read(o, out), c.end);
        EXPECT_FALSE(h.IsActive());
    }
}

TEST_F(TweenTest, EndsExactlyOnTimeWithEveryEaseDespiteFloatFrameSums) {
    // Three frames of 0.1f add up to a hair less than 0.3f: the tween must still end on the
    // third frame, on the exact value (from these start values, start + (end - start) * 1 is
    // not the end value in floats).
    for (EaseType e : kAllEases) {
        SCOPED_TRACE(static_cast<int>(e));
        // Put back for each ease, because the previous round left the object on the goal and a
        // tween from there would prove nothing.
        obj.SetPosition({7.3f, 1000.f});
        TweenHandle h = tw.Move(&obj, {0.1f, 0.1f}, 0.3f).SetEase(e);
        tw.Tick(0.1f, 0.1f);
        tw.Tick(0.1f, 0.1f);
        EXPECT_TRUE(h.IsActive());
        tw.Tick(0.1f, 0.1f);
        EXPECT_FALSE(h.IsActive());
        EXPECT_EQ(obj.position(), Vec2(0.1f, 0.1f));
    }
}

TEST(TweenWorldTest, MoveIsWorldSpaceAndMoveLocalIsParentSpace) {
    World world;
    GameObject* parent = world.CreateObject("parent");
    parent->SetLocalPosition({10.f, 0.f});
    parent->SetLocalScale({2.f, 2.f});
    GameObject* child = world.CreateObject("child", parent);
    Tweens tw;

    tw.Move(child, {4.f, 2.f}, 0.1f);
    tw.Tick(0.1f, 0.1f);
    // The parent sits at x = 10 with scale 2, so world x = 4 means local x = (4 - 10) / 2 = -3,
    // and world y = 2 means local y = 1.
    EXPECT_NEAR(child->position().x, 4.f, 1e-5f);
    EXPECT_NEAR(child->position().y, 2.f, 1e-5f);
    EXPECT_NEAR(child->localPosition().x, -3.f, 1e-5f);
    EXPECT_NEAR(child->localPosition().y, 1.f, 1e-5f);

    tw.MoveLocal(child, {4.f, 2.f}, 0.1f);
    tw.Tick(0.1f, 0.1f);
    // MoveLocal writes the local position directly, so this is exact. The world position passes
    // through the parent, 10 + 2 * 4 = 18, and is compared with a tolerance.
    EXPECT_EQ(child->localPosition(), Vec2(4.f, 2.f));
    EXPECT_NEAR(child->position().x, 18.f, 1e-5f);
    EXPECT_NEAR(child->position().y, 4.f, 1e-5f);
}

TEST_F(TweenTest, DelayHoldsTheStartAndTheStartValueIsReadWhenItEnds) {
    int starts = 0;
    TweenHandle h = tw.Move(&obj, {3.f, 0.f}, 0.2f).SetDelay(0.2f).SetEase(EaseType::Linear).OnStart([&] { ++starts; });
    Run(0.1f);
    EXPECT_EQ(obj.position(), Vec2(0.f, 0.f));
    EXPECT_EQ(starts, 0);
    obj.SetPosition({1.f, 0.f});  // moved by someone else while the tween waits
    Run(0.2f);
    EXPECT_EQ(starts, 1);
    // At 0.3 s the tween is 0.1 s into its 0.2 s move, halfway from 1 to 3. A start value read at
    // creation would have given 1.5 instead.
    EXPECT_NEAR(obj.position().x, 2.f, 1e-4f);
    Run(0.1f);
    EXPECT_EQ(obj.position(), Vec2(3.f, 0.f));
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(starts, 1);
}

TEST_F(TweenTest, ScaledTweensFollowGameTimeAndUnscaledOnesRealTime) {
    struct Case {
        bool unscaled;
        float scaledDelta, unscaledDelta;
        bool moves;
    };
    // One of the two deltas is zero in each case, so the object can move only if the tween listens
    // to the other clock.
    const Case cases[] = {
        {false, 0.f, 0.1f, false},  // paused game: gameplay tweens hold
        {true, 0.f, 0.1f, true},    // ...while pause-menu animations play
        {false, 0.1f, 0.f, true},
        {true, 0.1f, 0.f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "unscaled=" << c.unscaled << " scaled=" << c.scaledDelta);
        Tweens tweens;
        GameObject o("o");
        int completes = 0;
        // The handle is dropped right away. A tween belongs to its Tweens object and keeps playing
        // without one.
        tweens.Move(&o, {1.f, 0.f}, 0.5f).SetUnscaled(c.unscaled).OnComplete([&] { ++completes; });
        for (int i = 0; i < 5; ++i) tweens.Tick(c.scaledDelta, c.unscaledDelta);
        EXPECT_EQ(o.position(), c.moves ? Vec2(1.f, 0.f) : Vec2(0.f, 0.f));
        EXPECT_EQ(completes, c.moves ? 1 : 0);
    }
}

TEST_F(TweenTest, LoopsPlayTheirCountAndCompleteOnceAtTheVeryEnd) {
    struct Case {
        int loops;
        LoopType type;
        float sampleAt, expectedAtSample;
        float total, endValue;  // total < 0: loops forever
    };
    // Yoyo at 1.25 is 0.25 into the way back, so 1 - 0.25 = 0.75, and an even count ends on the
    // start value. Incremental begins each loop where the last one ended, so 1.5 is halfway
    // through the second loop and three loops end on 3. At 11.25 an endless Yoyo is in its twelfth
    // pass, again a way back.
    const Case cases[] = {
        {3, LoopType::Restart, 1.25f, 0.25f, 3.f, 1.f},   {3, LoopType::Restart, 2.5f, 0.5f, 3.f, 1.f},
        {2, LoopType::Yoyo, 1.25f, 0.75f, 2.f, 0.f},      {3, LoopType::Yoyo, 2.25f, 0.25f, 3.f, 1.f},
        {3, LoopType::Incremental, 1.5f, 1.5f, 3.f, 3.f}, {-1, LoopType::Restart, 10.25f, 0.25f, -1.f, 0.f},
        {-1, LoopType::Yoyo, 11.25f, 0.75f, -1.f, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "loops " << c.loops << " type " << static_cast<int>(c.type) << " at " << c.sampleAt);
        Tweens tweens;
        float value = -1.f;
        int starts = 0, completes = 0, kills = 0;
        TweenHandle h = tweens.Value(0.f, 1.f, 1.f, [&](float v) { value = v; })
                            .SetEase(EaseType::Linear)
                            .SetLoops(c.loops, c.type)
                            .OnStart([&] { ++starts; })
                            .OnComplete([&] { ++completes; })
                            .OnKill([&] { ++kills; });
        auto run = [&](float seconds) {
            // A frame of 0.25 s is exact in binary, so the sums carry no rounding error and the
            // loop boundaries fall precisely on frames.
            for (int i = 0; i < std::lround(seconds / 0.25f); ++i) tweens.Tick(0.25f, 0.25f);
        };
        run(c.sampleAt);
        EXPECT_NEAR(value, c.expectedAtSample, 1e-5f);
        EXPECT_EQ(completes, 0);
        if (c.total < 0.f) {
            EXPECT_TRUE(h.IsActive());
            // An endless loop has no end to check, and it goes away with this round's Tweens.
            continue;
        }
        run(c.total - c.sampleAt);
        EXPECT_EQ(value, c.endValue);
        EXPECT_EQ(completes, 1);
        EXPECT_FALSE(h.IsActive());
        // Further frames after the end must neither write the value nor fire a callback again.
        run(1.f);
        EXPECT_EQ(value, c.endValue);
        EXPECT_EQ(starts, 1);
        EXPECT_EQ(completes, 1);
        EXPECT_EQ(kills, 1);
    }
}

TEST_F(TweenTest, RelativeTweensAddToTheValueAtTheirStart) {
    struct Case {
        const char* name;
        std::function<TweenHandle(Tweens&, GameObject&, float&)> make;
        std::function<float(const GameObject&, float)> read;
        float expected;
    };
    // The relative end is start plus argument: Move gives (2 + 1, 3 + 1), Rotate 45 + 90 = 135 and
    // Value 10 + 5 = 15. Folding x and y into x + 10 * y lets one float check both axes.
    const Case cases[] = {
        {"Move",
         [](Tweens& t, GameObject& o, float&) {
             return t.Move(&o, {1.f, 1.f}, 0.2f);
         },
         [](const GameObject& o, float) { return o.position().x + 10.f * o.position().y; }, 3.f + 10.f * 4.f},
        {"Rotate", [](Tweens& t, GameObject& o, float&) { return t.Rotate(&o, 90.f, 0.2f); },
         [](const GameObject& o, float) { return o.localRotation(); }, 135.f},
        {"Scale",
         [](Tweens& t, GameObject& o, float&) {
             return t.Scale(&o, {1.f, 0.f}, 0.2f);
         },
         [](const GameObject& o, float) { return o.localScale().x + 10.f * o.localScale().y; }, 2.f + 10.f},
        {"Value",
         [](Tweens& t, GameObject&, float& out) { return t.Value(10.f, 5.f, 0.2f, [&out](float v) { out = v; }); },
         [](const GameObject&, float v) { return v; }, 15.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tweens tweens;
        GameObject o("o");
        o.SetPosition({2.f, 3.f});
        o.SetLocalRotation(45.f);
        float out = 0.f;
        // Relative is set after the tween was created, so the end value cannot be fixed at
        // creation. It has to be worked out when the tween starts.
        c.make(tweens, o, out).SetRelative();
        for (int i = 0; i < 4; ++i) tweens.Tick(0.05f, 0.05f);
        EXPECT_EQ(c.read(o, out), c.expected);
    }
}

TEST_F(TweenTest, RelativeMoveAfterADelayStartsFromWhereTheObjectIsThen) {
    tw.Move(&obj, {1.f, 0.f}, 0.1f).SetRelative().SetDelay(0.1f);
    Run(0.05f);
    obj.SetPosition({5.f, 5.f});
    Run(0.2f);
    // The object was moved during the delay, so the offset applies to (5, 5) and not to the
    // position at creation.
    EXPECT_EQ(obj.position(), Vec2(6.f, 5.f));
}

TEST_F(TweenTest, ZeroDurationTweensFinishOnTheirFirstFrame) {
    int completes = 0;
    tw.Move(&obj, {2.f, 2.f}, 0.f).OnComplete([&] { ++completes; });
    // A duration of zero must not lead to a division by it. The tween still waits for a Tick to
    // write its value and complete, rather than doing so when it is created.
    tw.Tick(0.016f, 0.016f);
    EXPECT_EQ(obj.position(), Vec2(2.f, 2.f));
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(tw.ActiveCount(), 0);
}

TEST_F(TweenTest, PausedTweensHoldAndResumeWhereTheyWere) {
    TweenHandle h = tw.Move(&obj, {1.f, 0.f}, 1.f).SetEase(EaseType::Linear);
    Run(0.25f);
    h.Pause();
    EXPECT_TRUE(h.IsActive());
    EXPECT_FALSE(h.IsPlaying());
    // A paused tween still counts as active but gathers no time, so this second is lost to it:
    // 0.25 s before plus 0.5 s after gives 0.75.
    Run(1.f);
    EXPECT_NEAR(obj.position().x, 0.25f, 1e-5f);
    h.Play();
    EXPECT_TRUE(h.IsPlaying());
    Run(0.5f);
    EXPECT_NEAR(obj.position().x, 0.75f, 1e-5f);
}

// ---------------------------------------------------------------- handles and killing

TEST_F(TweenTest, StaleHandlesDoNothingEvenWhenTheirSlotIsReused) {
    TweenHandle old = tw.Move(&obj, {1.f, 0.f}, 0.1f);
    Run(0.1f);
    ASSERT_FALSE(old.IsActive());
    // May take the place in storage that the finished tween left free. The old handle must still
    // be able to tell that this is a different tween.
    TweenHandle fresh = tw.Move(&obj, {5.f, 0.f}, 1.f).SetEase(EaseType::Linear);
    old.Kill();
    old.Pause();
    // Setters on a stale handle have to return something chainable while changing nothing, or else
    // the fresh tween would get three loops and a failing callback.
    old.SetEase(EaseType::InQuad).SetLoops(3).OnComplete([] { FAIL() << "stale handle reached a live tween"; });
    EXPECT_TRUE(fresh.IsPlaying());
    Run(1.f);
    EXPECT_EQ(obj.position(), Vec2(5.f, 0.f));

    TweenHandle none;
    // A handle that never had a tween behaves like a stale one, and its duration reads as zero.
    none.Kill(true);
    EXPECT_FALSE(none.IsActive());
    EXPECT_EQ(none.Duration(), 0.f);
}

TEST(TweenLifetimeTest, HandlesOutliveTheirTweens) {
    TweenHandle h;
    {
        Tweens tw;
        h = tw.Value(0.f, 1.f, 1.f, [](float) {});
        EXPECT_TRUE(h.IsActive());
    }
    // The whole Tweens object is gone here, so a handle must be able to notice that without
    // touching it.
    EXPECT_FALSE(h.IsActive());
    h.Kill(true);
    h.SetEase(EaseType::Linear).Pause();
}

TEST_F(TweenTest, DeletedTargetsEndTheirTweensSilently) {
    auto target = std::make_unique<GameObject>("doomed");
    int calls = 0;
    auto count = [&] { ++calls; };
    TweenHandle move = tw.Move(target.get(), {5.f, 0.f}, 1.f).OnUpdate(count).OnComplete(count).OnKill(count);
    // A value tween drives no object of its own. The optional last argument names an object whose
    // deletion ends it.
    TweenHandle value = tw.Value(
                              0.f, 1.f, 1.f, [&](float) { ++calls; }, target.get())
                            .OnKill(count);
    // A sequence bound to the object dies with it, even though it moves another object.
    SequenceHandle seq = tw.Sequence(target.get())
                             .Append(tw.Move(&obj, {1.f, 0.f}, 1.f))
                             .AppendCallback(count)
                             .OnComplete(count)
                             .OnKill(count);
    Run(0.1f);
    Vec2 objAt = obj.position();
    target.reset();
    // Cleared because the updates before the deletion were counted too. From here on any call at
    // all is an error.
    calls = 0;
    Run(2.f);
    // Deletion fires not even OnKill, unlike an explicit Kill, because the callbacks may use the
    // object that has just gone.
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(value.IsActive());
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(obj.position(), objAt);
    EXPECT_EQ(tw.ActiveCount(), 0);
    move.Kill(true);
    seq.Kill(true);
    EXPECT_EQ(calls, 0);
}

TEST(TweenWorldTest, DestroyingAParentEndsTheTweensOfItsChildren) {
    World world;
    GameObject* parent = world.CreateObject("parent");
    GameObject* child = world.CreateObject("child", parent);
    Tweens tw;
    int calls = 0;
    TweenHandle h = tw.Scale(child, {2.f, 2.f}, 1.f).OnUpdate([&] { ++calls; });
    tw.Tick(0.1f, 0.1f);
    // Only the parent is destroyed, and the child goes with it. The tween is bound to the child
    // and must end although nobody named that object.
    world.Destroy(parent);
    world.FlushDestroyed();
    calls = 0;
    tw.Tick(0.1f, 0.1f);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTest, AnUpdateCallbackThatDeletesTheTargetStopsAllFurtherCallbacks) {
    auto target = std::make_unique<GameObject>("doomed");
    int completes = 0, kills = 0;
    tw.Move(target.get(), {1.f, 0.f}, 0.1f)
        .OnUpdate([&] { target.reset(); })
        .OnComplete([&] { ++completes; })
        .OnKill([&] { ++kills; });
    tw.Tick(0.1f, 0.1f);  // this step also completes the move
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 0);
    EXPECT_EQ(tw.ActiveCount(), 0);
}

TEST_F(TweenTest, KillByTargetEndsOnlyThatTargetsTweens) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "complete" : "plain");
        Tweens tweens;
        GameObject a("a"), b("b");
        int completes = 0, kills = 0;
        auto onComplete = [&] { ++completes; };
        auto onKill = [&] { ++kills; };
        tweens.Move(&a, {4.f, 0.f}, 1.f).SetEase(EaseType::Linear).OnComplete(onComplete).OnKill(onKill);
        // Still waiting out its delay when Kill arrives at 0.25 s. A plain kill leaves the scale
        // at 1, while completing must start the tween and carry it to its end.
        tweens.Scale(&a, {3.f, 3.f}, 1.f).SetDelay(0.5f).OnComplete(onComplete).OnKill(onKill);
        TweenHandle other = tweens.Move(&b, {1.f, 0.f}, 1.f);
        tweens.Tick(0.25f, 0.25f);

        // Returns how many tweens were ended, the waiting one included. The second call below
        // finds none left and returns 0.
        EXPECT_EQ(tweens.Kill(&a, complete), 2);
        EXPECT_EQ(kills, 2);
        EXPECT_EQ(completes, complete ? 2 : 0);
        EXPECT_EQ(a.position(), complete ? Vec2(4.f, 0.f) : Vec2(1.f, 0.f));
        EXPECT_EQ(a.localScale(), complete ? Vec2(3.f, 3.f) : Vec2(1.f, 1.f));
        EXPECT_FALSE(tweens.IsTweening(&a));
        EXPECT_TRUE(tweens.IsTweening(&b));
        EXPECT_TRUE(other.IsActive());
        tweens.Tick(0.25f, 0.25f);
        EXPECT_EQ(a.position(), complete ? Vec2(4.f, 0.f) : Vec2(1.f, 0.f));
        EXPECT_EQ(tweens.Kill(&a, complete), 0);
    }
}

TEST_F(TweenTest, KillWithCompleteOnAForeverLoopStopsAtTheEndOfTheCurrentLoop) {
    float value = -1.f;
    int completes = 0;
    TweenHandle h =
        tw.Value(0.f, 1.f, 1.f, [&](float v) { value = v; }).SetEase(EaseType::Linear).SetLoops(-1).OnComplete([&] {
            ++completes;
        });
    Run(2.5f, 0.25f);
    EXPECT_NEAR(value, 0.5f, 1e-5f);
    // There is no final end to jump to in an endless loop, so completing stops at the end of the
    // third loop, which was half done.
    h.Kill(true);
    EXPECT_EQ(value, 1.f);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, KillWithCompleteBeforeTheDelayStillStartsAndEnds) {
    std::vector<std::string> log;
    TweenHandle h = tw.Move(&obj, {2.f, 0.f}, 1.f)
                        .SetRelative()
                        .SetDelay(5.f)
                        .OnStart([&] { log.push_back("start"); })
                        .OnComplete([&] { log.push_back("complete"); })
                        .OnKill([&] { log.push_back("kill"); });
    obj.SetPosition({1.f, 0.f});
    h.Kill(true);
    // The start is read during the Kill, after the object moved to 1, so the relative end is 1 + 2
    // = 3. The five seconds of delay are skipped, yet OnStart still comes before the other two.
    EXPECT_EQ(obj.position(), Vec2(3.f, 0.f));
    EXPECT_EQ(log, (std::vector<std::string>{"start", "complete", "kill"}));
}

// ---------------------------------------------------------------- callbacks during Tick

TEST_F(TweenTest, ACallbackMayKillItsOwnTween) {
    int updates = 0, completes = 0, kills = 0;
    // Declared before the tween so that the callback can capture it by reference. It is filled in
    // before the first Tick, so the callback never sees the empty handle.
    TweenHandle h;
    h = tw.Move(&obj, {1.f, 0.f}, 1.f)
            .SetEase(EaseType::Linear)
            .OnUpdate([&] {
                if (++updates == 2) h.Kill();
            })
            .OnComplete([&] { ++completes; })
            .OnKill([&] { ++kills; });
    Run(1.f);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 1);
    // The kill came in the second frame of 0.05 s, after the value was written, and a plain kill
    // leaves the object where it was.
    EXPECT_NEAR(obj.position().x, 0.1f, 1e-5f);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTest, CompletingItselfFromItsOwnCompleteCallbackRunsItOnce) {
    int completes = 0, kills = 0;
    TweenHandle h;
    h = tw.Move(&obj, {1.f, 0.f}, 0.1f)
            .OnComplete([&] {
                ++completes;
                // The tween has to count as completed before this callback runs. Otherwise this
                // call would complete it again and recurse.
                h.Kill(true);
            })
            .OnKill([&] { ++kills; });
    Run(0.2f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 1);
}

TEST_F(TweenTest, ACallbackMayReplaceItsOwnCallback) {
    std::vector<int> seen;
    TweenHandle h;
    // The captured vector puts the closure on the heap, so using it after the swap would read
    // freed memory if the running callback were destroyed by its own replacement.
    h = tw.Value(0.f, 1.f, 1.f, [](float) {}).OnUpdate([&, first = std::vector<int>(16, 1)] {
        h.OnUpdate([&] { seen.push_back(2); });
        seen.push_back(first.back());
    });
    Run(0.15f);
    // Three frames ran. The replacement takes effect from the frame after the swap, so the first
    // frame logs only the old callback's 1.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 2}));
}

TEST_F(TweenTest, TweensStartedDuringTickWaitForTheNextFrame) {
    GameObject second("second");
    TweenHandle started;
    tw.Move(&obj, {1.f, 0.f}, 0.1f).OnComplete([&] {
        // Adds to the set of tweens while Tick is walking through it. The new tween gets no time
        // in this frame, so it shows 0, then 0.5, then 1 over three frames.
        started = tw.Move(&second, {1.f, 0.f}, 0.2f).SetEase(EaseType::Linear);
    });
    tw.Tick(0.1f, 0.1f);
    ASSERT_TRUE(started.IsActive());
    EXPECT_EQ(second.position(), Vec2(0.f, 0.f));
    tw.Tick(0.1f, 0.1f);
    EXPECT_NEAR(second.position().x, 0.5f, 1e-5f);
    tw.Tick(0.1f, 0.1f);
    EXPECT_EQ(second.position(), Vec2(1.f, 0.f));
}

TEST_F(TweenTest, ACallbackMayKillATweenFurtherDownTheList) {
    GameObject second("second");
    int laterUpdates = 0;
    TweenHandle later;
    // `later` is still empty when this callback is made and refers to the second tween by the time
    // of the Tick. That tween must be skipped in the same pass that killed it.
    tw.Move(&obj, {1.f, 0.f}, 1.f).OnUpdate([&] { later.Kill(); });
    later = tw.Move(&second, {1.f, 0.f}, 1.f).OnUpdate([&] { ++laterUpdates; });
    tw.Tick(0.1f, 0.1f);
    EXPECT_EQ(laterUpdates, 0);
    EXPECT_EQ(second.position(), Vec2(0.f, 0.f));
    EXPECT_EQ(tw.ActiveCount(), 1);
}

// ---------------------------------------------------------------- sequences

TEST_F(TweenTest, SequencePartsRunInTimelineOrder) {
    std::vector<std::string> log;
    // The returned closure copies the text but refers to `log`, so it can be stored in a tween
    // after this call has returned.
    auto note = [&](std::string s) { return [&log, s] { log.push_back(s); }; };
    auto part = [&](const char* name, float duration) {
        return tw.Value(0.f, 1.f, duration, [](float) {})
            .OnStart(note(std::string(name) + " start"))
            .OnComplete(note(std::string(name) + " end"));
    };
    SequenceHandle seq = tw.Sequence();
    // The timeline is cb0 at 0, A from 0 to 0.5, B joined to A's start until 0.25, a gap up to
    // 0.75 and then cb1. C is inserted from 0.1 to 0.2 and does not move the end, so the length
    // stays 0.75. Parts that share a time run in the order in which they were added.
    seq.AppendCallback(note("cb0"))
        .Append(part("A", 0.5f))
        .Join(part("B", 0.25f))
        .AppendInterval(0.25f)
        .AppendCallback(note("cb1"))
        .Insert(0.1f, part("C", 0.1f))
        .OnStart(note("seq start"))
        .OnComplete(note("seq end"));
    EXPECT_FLOAT_EQ(seq.Duration(), 0.75f);
    Run(0.7f);
    EXPECT_TRUE(seq.IsActive());
    Run(0.1f);
    // The callback cb1 sits exactly on the end of the timeline and must still run before the
    // sequence reports its own end.
    EXPECT_EQ(log, (std::vector<std::string>{"seq start", "cb0", "A start", "B start", "C start", "C end", "B end",
                                             "A end", "cb1", "seq end"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, SequencePartsStartFromWhereTheEarlierPartsLeftOff) {
    tw.Sequence()
        .Append(tw.MoveLocal(&obj, {1.f, 0.f}, 1.f).SetEase(EaseType::Linear))
        .Append(tw.MoveLocal(&obj, {3.f, 0.f}, 1.f).SetEase(EaseType::Linear))
        .Join(tw.Scale(&obj, {2.f, 2.f}, 1.f).SetEase(EaseType::Linear))
        .Insert(0.5f, tw.Rotate(&obj, 90.f, 0.5f).SetEase(EaseType::Linear));
    Run(0.75f);
    EXPECT_NEAR(obj.localPosition().x, 0.75f, 1e-5f);  // not at double speed: parts are not ticked on their own
    // The rotation runs from 0.5 s to 1 s, so at 0.75 s it is halfway to 90 degrees. The scale
    // joins the second move at 1 s and has not been touched yet.
    EXPECT_NEAR(obj.localRotation(), 45.f, 1e-4f);
    EXPECT_EQ(obj.localScale(), Vec2(1.f, 1.f));
    Run(0.75f);
    // The second move reads its start when it begins, after the first has reached 1, so at 1.5 s
    // it is halfway from 1 to 3.
    EXPECT_NEAR(obj.localPosition().x, 2.f, 1e-5f);
    EXPECT_NEAR(obj.localScale().x, 1.5f, 1e-5f);
    EXPECT_EQ(obj.localRotation(), 90.f);
    Run(0.5f);
    EXPECT_EQ(obj.localPosition(), Vec2(3.f, 0.f));
    EXPECT_EQ(obj.localScale(), Vec2(2.f, 2.f));
    EXPECT_EQ(tw.ActiveCount(), 0);
}

TEST_F(TweenTest, ARestartingSequenceRewindsItsLaterParts) {
    tw.Sequence()
        .Append(tw.MoveLocal(&obj, {1.f, 0.f}, 1.f).SetEase(EaseType::Linear))
        .Append(tw.Scale(&obj, {2.f, 2.f}, 1.f).SetEase(EaseType::Linear))
        .SetLoops(2);
    Run(1.75f, 0.25f);
    EXPECT_NEAR(obj.localScale().x, 1.75f, 1e-5f);
    // Crosses the loop boundary at 2 s and ends 0.25 s into the second pass, where the scale part
    // has not begun again.
    Run(0.5f, 0.25f);
    EXPECT_NEAR(obj.localPosition().x, 0.25f, 1e-5f);
    EXPECT_EQ(obj.localScale(), Vec2(1.f, 1.f));  // back to the start with the rest of the loop
}

TEST_F(TweenTest, OneBigFrameRunsAWholeSequenceInOrder) {
    std::vector<std::string> log;
    tw.Sequence()
        .Append(tw.MoveLocal(&obj, {1.f, 0.f}, 0.3f).OnComplete([&] { log.push_back("first"); }))
        .AppendCallback([&] { log.push_back("middle"); })
        .Append(tw.MoveLocal(&obj, {1.f, 2.f}, 0.3f).OnStart([&] { log.push_back("second"); }));
    // The timeline is 0.6 s long and this one frame passes all of it. The parts must still be
    // played one after another, so that each starts from the value its predecessor left.
    tw.Tick(5.f, 5.f);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "middle", "second"}));
    EXPECT_EQ(obj.localPosition(), Vec2(1.f, 2.f));
}

TEST_F(TweenTest, SequenceLoopsReplayTheTimeline) {
    struct Case {
        int loops;
        LoopType type;
        float sampleAt, xAtSample;
        float endX;
        int callbacks;  // the callback in the middle runs on forward passes only
    };
    // One pass takes 2 s and moves x from 0 to 2. Yoyo at 2.5 s is 0.5 s into the way back, so x =
    // 1.5. Three Yoyo passes go forward twice, so the middle callback runs twice and x ends on 2.
    const Case cases[] = {
        {3, LoopType::Restart, 2.5f, 0.5f, 2.f, 3},
        {2, LoopType::Yoyo, 2.5f, 1.5f, 0.f, 1},
        {2, LoopType::Yoyo, 3.5f, 0.5f, 0.f, 1},
        {3, LoopType::Yoyo, 4.5f, 0.5f, 2.f, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "loops " << c.loops << " at " << c.sampleAt);
        Tweens tweens;
        GameObject o("o");
        int callbacks = 0, completes = 0;
        tweens.Sequence()
            .Append(tweens.MoveLocal(&o, {1.f, 0.f}, 1.f).SetEase(EaseType::Linear))
            .AppendCallback([&] { ++callbacks; })
            .Append(tweens.MoveLocal(&o, {2.f, 0.f}, 1.f).SetEase(EaseType::Linear))
            .SetLoops(c.loops, c.type)
            .OnComplete([&] { ++completes; });
        auto run = [&](float seconds) {
            for (int i = 0; i < std::lround(seconds / 0.25f); ++i) tweens.Tick(0.25f, 0.25f);
        };
        run(c.sampleAt);
        EXPECT_NEAR(o.localPosition().x, c.xAtSample, 1e-5f);
        // Plays the rest of the full length, passes times two seconds, so the final frame lands
        // exactly on the end.
        run(2.f * c.loops - c.sampleAt);
        EXPECT_EQ(o.localPosition().x, c.endX);
        EXPECT_EQ(callbacks, c.callbacks);
        EXPECT_EQ(completes, 1);
        EXPECT_EQ(tweens.ActiveCount(), 0);
    }
}

TEST_F(TweenTest, ForeverYoyoPulseKeepsGoingUntilItsOwnerGoes) {
    auto owner = std::make_unique<GameObject>("owner");
    SequenceHandle pulse = tw.Sequence(owner.get())
                               .Append(tw.Scale(&obj, {1.2f, 1.2f}, 0.1f))
                               .Append(tw.Scale(&obj, {1.f, 1.f}, 0.1f))
                               .SetLoops(-1, LoopType::Yoyo);
    // 100 frames of 0.016 s are 1.6 s, or eight passes of 0.2 s, so several turning points are
    // crossed. The scale must not leave the range between its two ends at any of them.
    for (int i = 0; i < 100; ++i) {
        tw.Tick(0.016f, 0.016f);
        ASSERT_GE(obj.localScale().x, 1.f - 1e-5f);
        ASSERT_LE(obj.localScale().x, 1.2f + 1e-5f);
    }
    EXPECT_TRUE(pulse.IsPlaying());
    owner.reset();
    tw.Tick(0.016f, 0.016f);
    EXPECT_FALSE(pulse.IsActive());
    // The sequence is bound to the owner but scales another object. The parts must end with their
    // sequence although their own target is still alive.
    EXPECT_FALSE(tw.IsTweening(&obj));
}

TEST_F(TweenTest, NestedSequencesPlayInsideTheirParent) {
    SequenceHandle inner = tw.Sequence();
    inner.Append(tw.MoveLocal(&obj, {1.f, 0.f}, 1.f).SetEase(EaseType::Linear));
    int innerCompletes = 0;
    inner.OnComplete([&] { ++innerCompletes; });
    // Here the inner sequence becomes a part like any tween, taking the first second of a timeline
    // that is 2 s long.
    tw.Sequence()
        .Append(inner)
        .Append(tw.MoveLocal(&obj, {2.f, 0.f}, 1.f).SetEase(EaseType::Linear))
        .SetLoops(2, LoopType::Yoyo);
    Run(1.5f, 0.25f);
    EXPECT_NEAR(obj.localPosition().x, 1.5f, 1e-5f);
    Run(1.75f, 0.25f);  // on the way back, inside the inner sequence
    // At 3.25 s the way back has lasted 1.25 s, so the timeline stands at 2 - 1.25 = 0.75, inside
    // the inner sequence.
    EXPECT_NEAR(obj.localPosition().x, 0.75f, 1e-5f);
    Run(0.75f, 0.25f);
    EXPECT_EQ(obj.localPosition().x, 0.f);
    // As with callbacks on a timeline, the inner OnComplete counts on the forward pass only and
    // not when it is played backwards.
    EXPECT_EQ(innerCompletes, 1);
    EXPECT_EQ(tw.ActiveCount(), 0);
}

TEST_F(TweenTest, APartWhoseTargetGoesAwayDropsOutOfItsSequence) {
    auto doomed = std::make_unique<GameObject>("doomed");
    int completes = 0;
    // This sequence has no owner, so losing the target of one part removes just that part. The
    // joined move keeps its timing and the sequence still completes at 1 s.
    tw.Sequence().Append(tw.Move(doomed.get(), {1.f, 0.f}, 1.f)).Join(tw.Move(&obj, {1.f, 0.f}, 1.f)).OnComplete([&] {
        ++completes;
    });
    Run(0.5f);
    doomed.reset();
    Run(0.5f);
    EXPECT_EQ(obj.position(), Vec2(1.f, 0.f));
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, ASequenceCallbackMayKillItsSequence) {
    std::vector<std::string> log;
    SequenceHandle seq = tw.Sequence();
    seq.AppendCallback([&] { log.push_back("first"); })
        .AppendCallback([&] {
            log.push_back("kill");
            // All three callbacks lie at time 0 and fall due in the same step. After the kill the
            // sequence must stop at once, leaving out the third callback, the move and OnComplete,
            // while OnKill still runs.
            seq.Kill();
        })
        .AppendCallback([&] { log.push_back("never"); })
        .Append(tw.Move(&obj, {1.f, 0.f}, 0.1f))
        .OnComplete([&] { log.push_back("complete"); })
        .OnKill([&] { log.push_back("killed"); });
    Run(0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "kill", "killed"}));
    EXPECT_EQ(obj.position(), Vec2(0.f, 0.f));
}

TEST_F(TweenTest, KillWithCompleteOnASequenceRunsTheRestOfItsTimeline) {
    int callbacks = 0, completes = 0;
    SequenceHandle seq = tw.Sequence();
    seq.Append(tw.MoveLocal(&obj, {1.f, 0.f}, 1.f))
        .AppendCallback([&] { ++callbacks; })
        .Append(tw.Scale(&obj, {3.f, 3.f}, 1.f))
        .OnComplete([&] { ++completes; });
    Run(0.5f);
    // Called halfway through the first part, so the rest of the move, the callback and a scale
    // that has not begun all have to be carried out within this call.
    seq.Kill(true);
    EXPECT_EQ(obj.localPosition(), Vec2(1.f, 0.f));
    EXPECT_EQ(obj.localScale(), Vec2(3.f, 3.f));
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, ASequenceOfOnlyCallbacksRunsThemOnceOnItsFirstFrame) {
    int calls = 0, completes = 0;
    tw.Sequence().AppendCallback([&] { ++calls; }).AppendCallback([&] { ++calls; }).OnComplete([&] { ++completes; });
    // The timeline has zero length, so everything falls due in the first frame. The other three
    // frames would reveal a second run.
    Run(0.2f);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, SequenceLayoutIsRefusedOnceItRunsOrForTweensThatRun) {
    // Refused layout changes are reported as warnings and do not throw, so the test reads them
    // from the captured log.
    LogCapture log;
    SequenceHandle seq = tw.Sequence();
    seq.Append(tw.MoveLocal(&obj, {1.f, 0.f}, 1.f));
    Run(0.1f);
    seq.Append(tw.Scale(&obj, {2.f, 2.f}, 1.f));
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "Tweens: a sequence cannot change once it has started or sits in another sequence"));
    // The refused part left the layout as it was. Had it been appended, the length would be 2.
    EXPECT_FLOAT_EQ(seq.Duration(), 1.f);

    // Emptied before each misuse so that an earlier warning cannot satisfy a later check.
    log.Clear();
    TweenHandle running = tw.Rotate(&obj, 90.f, 1.f);
    Run(0.1f);
    tw.Sequence().Append(running);
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "Tweens: cannot add a tween that already runs or sits in a sequence to a sequence"));
    // The refusal concerns only the sequence. The tween goes on running by itself.
    EXPECT_TRUE(running.IsActive());

    log.Clear();
    SequenceHandle self = tw.Sequence();
    // Accepting this would make the timeline endlessly nested, so the check has to come before the
    // part is taken over.
    self.Append(self);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Tweens: a sequence cannot contain itself"));
}

// ---------------------------------------------------------------- follow

TEST_F(TweenTest, FollowEndsExactlyOnAMovingGoal) {
    for (bool byObject : {true, false}) {
        SCOPED_TRACE(byObject ? "object goal" : "function goal");
        Tweens tweens;
        GameObject item("item"), tank("tank");
        tank.SetPosition({10.f, 0.f});
        // The goal is either an object or a function asked for a position. Both forms must follow
        // the same moving tank with the same result.
        TweenHandle h = byObject ? tweens.Follow(&item, &tank, 0.5f)
                                 : tweens.Follow(
                                       &item, [&] { return tank.position(); }, 0.5f);
        h.SetEase(EaseType::InQuad);
        // Nine frames make 0.45 s of 0.5 s, so the item must still be short of x = 10. The tank
        // moves before each Tick, so the last step has to use the goal of that very frame to end
        // exactly on it.
        for (int i = 0; i < 9; ++i) {
            tank.SetPosition(tank.position() + Vec2(0.f, 0.3f));
            tweens.Tick(0.05f, 0.05f);
            EXPECT_LT(item.position().x, 10.f);
        }
        tank.SetPosition(tank.position() + Vec2(0.f, 0.3f));
        tweens.Tick(0.05f, 0.05f);
        EXPECT_EQ(item.position(), tank.position());
        EXPECT_FALSE(h.IsActive());
    }
}

TEST_F(TweenTest, FollowingAGoalThatGoesAwayEndsWhereItWasLast) {
    auto tank = std::make_unique<GameObject>("tank");
    tank->SetPosition({4.f, 4.f});
    int completes = 0;
    tw.Follow(&obj, tank.get(), 0.4f).OnComplete([&] { ++completes; });
    Run(0.1f);
    tank->SetPosition({6.f, 2.f});
    // The tween has to tick once more after the tank moved, because the goal it remembers after
    // the deletion is the one it last saw, (6, 2).
    Run(0.1f);
    tank.reset();
    Run(0.2f);
    EXPECT_EQ(obj.position(), Vec2(6.f, 2.f));
    EXPECT_EQ(completes, 1);
}

// ---------------------------------------------------------------- misuse

TEST_F(TweenTest, MisuseIsRejected) {
    struct Case {
        const char* name;
        std::function<void(Tweens&, GameObject&)> call;
        bool outOfRange;  // else a null reference
    };
    // NaN is listed separately because a plain "less than zero" test is false for it and would let
    // it through. The null goal needs a cast, since Follow takes either an object or a function
    // and a bare nullptr would not say which.
    const Case cases[] = {
        {"negative duration", [](Tweens& t, GameObject& o) { t.Move(&o, {}, -1.f); }, true},
        {"NaN duration", [](Tweens& t, GameObject& o) { t.Scale(&o, {}, std::nanf("")); }, true},
        {"negative delay", [](Tweens& t, GameObject& o) { t.Move(&o, {}, 1.f).SetDelay(-0.1f); }, true},
        {"zero loops", [](Tweens& t, GameObject& o) { t.Move(&o, {}, 1.f).SetLoops(0); }, true},
        {"loops below -1", [](Tweens& t, GameObject& o) { t.Move(&o, {}, 1.f).SetLoops(-2); }, true},
        {"negative insert", [](Tweens& t, GameObject& o) { t.Sequence().Insert(-1.f, t.Move(&o, {}, 1.f)); }, true},
        {"null target", [](Tweens& t, GameObject&) { t.Move(nullptr, {}, 1.f); }, false},
        {"null goal", [](Tweens& t, GameObject& o) { t.Follow(&o, static_cast<GameObject*>(nullptr), 1.f); }, false},
        {"empty setter", [](Tweens& t, GameObject&) { t.Value(0.f, 1.f, 1.f, nullptr); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Numbers out of range and missing references raise different error types, and each case
        // accepts only its own.
        if (c.outOfRange)
            EXPECT_THROW(c.call(tw, obj), ArgumentOutOfRangeError);
        else
            EXPECT_THROW(c.call(tw, obj), NullReferenceError);
    }
}

}  // namespace
