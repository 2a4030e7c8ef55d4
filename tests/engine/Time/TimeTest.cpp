/*
 * Feeds frame lengths to Time::BeginFrame and checks the clocks it updates and the number of fixed
 * steps it returns. Scaled time drives both the game clock and the step accumulator, while
 * unscaled time follows the real frame length. The scale is set through TimeHold objects, which
 * act for as long as they are held and restore normal speed once the last is released. Each case
 * starts from a new Time, since clocks and holds carry over between frames.
 */
#include "engine/Time/Time.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

struct ScaleCase {
    float timeScale;
    float realDelta;
    float expectedDelta;
    float expectedUnscaled;
};

TEST(TimeTest, FrameDeltasFollowTheTimeScale) {
    const std::vector<ScaleCase> cases = {
        {1.f, 0.02f, 0.02f, 0.02f}, {0.5f, 0.02f, 0.01f, 0.02f}, {2.f, 0.02f, 0.04f, 0.02f},
        {0.f, 0.02f, 0.f, 0.02f},   {-1.f, 0.02f, 0.f, 0.02f},  // a negative scale stops time rather than reversing it
        {1.f, -0.5f, 0.f, 0.f},                                 // nor does a negative frame
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "timeScale " << c.timeScale << ", frame " << c.realDelta);
        Time t;
        // The hold has to be kept in a variable: an ignored return value would be destroyed at
        // once and the scale would be back at 1 before BeginFrame.
        TimeHold hold = t.Hold("test", c.timeScale);
        t.BeginFrame(c.realDelta);
        t.BeginFrame(c.realDelta);
        EXPECT_FLOAT_EQ(t.deltaTime, c.expectedDelta);
        EXPECT_FLOAT_EQ(t.unscaledDeltaTime, c.expectedUnscaled);
        EXPECT_FLOAT_EQ(t.time, 2 * c.expectedDelta);
        EXPECT_FLOAT_EQ(t.unscaledTime, 2 * c.expectedUnscaled);
        EXPECT_EQ(t.frameCount, 2);
    }
}

TEST(TimeTest, ALongFrameCountsAsTheMaximumButRealTimeStillPasses) {
    Time t;
    t.BeginFrame(60.f);  // e.g. the game came back after a minute in the background
    EXPECT_FLOAT_EQ(t.deltaTime, t.maximumDeltaTime);
    EXPECT_FLOAT_EQ(t.unscaledDeltaTime, 60.f);
    EXPECT_FLOAT_EQ(t.unscaledTime, 60.f);
    EXPECT_FLOAT_EQ(t.time, t.maximumDeltaTime);
}

struct FixedCase {
    const char* what;
    float timeScale;
    std::vector<float> frames;
    std::vector<int> steps;  // physics steps due at each frame
};

TEST(TimeTest, FixedStepsComeFromAnAccumulatorOfScaledTime) {
    // At half speed a 0.02 s frame adds 0.01 s, so a 0.02 s step falls due every second frame. In
    // the last case 0.3 s would owe 15 steps, but 8 run, and the next frame runs 2 rather than
    // making up the other 7.
    const std::vector<FixedCase> cases = {
        {"one step per 0.02 s frame, without drift", 1.f, std::vector<float>(100, 0.02f), std::vector<int>(100, 1)},
        {"short frames add up", 1.f, {0.01f, 0.01f, 0.005f, 0.015f, 0.02f}, {0, 1, 0, 1, 1}},
        {"a long frame owes several steps", 1.f, {0.05f, 0.01f, 0.f}, {2, 1, 0}},
        {"half speed", 0.5f, {0.02f, 0.02f, 0.02f, 0.02f}, {0, 1, 0, 1}},
        {"paused", 0.f, {0.02f, 0.1f}, {0, 0}},
        {"backlog past the cap is dropped", 1.f, {0.3f, 0.02f, 0.02f, 0.02f}, {8, 2, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Time t;
        TimeHold hold = t.Hold("test", c.timeScale);
        std::vector<int> steps;
        for (float f : c.frames) steps.push_back(t.BeginFrame(f));
        EXPECT_EQ(steps, c.steps);
        int total = 0;
        for (int s : steps) total += s;
        // The fixed clock moves only by steps actually run, so dropped backlog never shows up in
        // it.
        EXPECT_NEAR(t.fixedTime, total * t.fixedDeltaTime, 1e-5f);
    }
}

TEST(TimeTest, SixtyFramesASecondGiveFiftyPhysicsStepsASecond) {
    Time t;
    EXPECT_FLOAT_EQ(t.fixedDeltaTime, 0.02f);
    int total = 0;
    // 600 frames of 1/60 s are 10 s, or 500 steps of 0.02 s. The exact match leaves no room for
    // rounding drift in the accumulator.
    for (int i = 0; i < 600; ++i) total += t.BeginFrame(1.f / 60.f);
    EXPECT_EQ(total, 500);
}

TEST(TimeTest, NoFixedStepsWithoutAFixedDelta) {
    Time t;
    t.fixedDeltaTime = 0.f;
    // A step of zero length could never use up the accumulated time, so no step may be reported.
    EXPECT_EQ(t.BeginFrame(0.1f), 0);
}

TEST(TimeHoldTest, TheGameRunsOnlyWhenNoStopIsHeldWhateverTheOrderOfRelease) {
    struct Case {
        const char* what;
        std::vector<int> releaseOrder;  // indexes of the three holds below
    };
    const Case cases[] = {
        {"last in, first out", {2, 1, 0}},
        {"first in, first out", {0, 1, 2}},
        {"middle first", {1, 0, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Time t;
        // Growing the vector moves the holds already in it, so a move must neither release a hold
        // nor register it twice.
        std::vector<TimeHold> holds;
        holds.push_back(t.Hold("pause popup"));
        holds.push_back(t.Hold("shop"));
        holds.push_back(t.Hold("advert card"));
        EXPECT_EQ(t.Holders(), (std::vector<std::string>{"pause popup", "shop", "advert card"}));
        for (size_t i = 0; i < c.releaseOrder.size(); ++i) {
            EXPECT_FLOAT_EQ(t.timeScale(), 0.f) << "still held before release " << i;
            holds[c.releaseOrder[i]].Release();
            holds[c.releaseOrder[i]].Release();  // a second release of the same hold changes nothing
        }
        EXPECT_FLOAT_EQ(t.timeScale(), 1.f);
        EXPECT_TRUE(t.Holders().empty());
    }
}

TEST(TimeHoldTest, HoldsReleaseWhenDestroyedOrReplacedAndOutliveTheirTimeHarmlessly) {
    Time t;
    {
        TimeHold scoped = t.Hold("scoped");
        EXPECT_FLOAT_EQ(t.timeScale(), 0.f);
    }
    EXPECT_FLOAT_EQ(t.timeScale(), 1.f);

    TimeHold slow = t.Hold("slow motion", 0.5f);
    EXPECT_FLOAT_EQ(t.timeScale(), 0.5f);
    TimeHold moved = std::move(slow);
    EXPECT_FALSE(slow.held());
    EXPECT_FLOAT_EQ(t.timeScale(), 0.5f) << "a moved hold is still one hold";
    // The right side is evaluated first, so the stop is already held when the assignment releases
    // the 0.5 hold.
    moved = t.Hold("stop");  // the slow-down is let go, the stop taken
    EXPECT_EQ(t.Holders(), std::vector<std::string>{"stop"});

    TimeHold orphan;
    {
        Time shortLived;
        orphan = shortLived.Hold("outlives its time");
    }
    // The Time died first, so the hold must find that out by itself rather than follow a pointer
    // to it.
    EXPECT_FALSE(orphan.held());
    orphan.Release();  // nothing to release, nothing to crash
}

}  // namespace
}  // namespace engine
