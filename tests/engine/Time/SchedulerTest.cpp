// The scheduler on its own, ticked by hand; owners come from a local world.
#include "engine/Time/Scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Scene/World.h"

namespace engine {
namespace {

using Lines = std::vector<std::string>;

// Each test gets a fresh fixture, so its clocks start at zero and no timers carry over. Members
// are destroyed in reverse order, so the world and its objects go before the scheduler.
class SchedulerTest : public ::testing::Test {
protected:
    // Runs `frames` ticks of `dt`, scaled and unscaled alike, counting them in `tick`.
    void Ticks(int frames, float dt) {
        for (int i = 0; i < frames; ++i) {
            // Counted before the scheduler runs, so a callback that reads tick sees 1 during the
            // first frame.
            ++tick;
            s.Tick(dt, dt);
        }
    }
    std::function<void()> Say(const std::string& what) {
        // The text is captured by value because the callback runs long after the argument is gone.
        return [this, what] { log.push_back(what); };
    }

    Scheduler s;
    World world;
    Lines log;
    int tick = 0;
};

TEST_F(SchedulerTest, DueCallsRunInDueOrderThenInOrderOfScheduling) {
    s.Delay(0.3f, Say("c"));
    s.Delay(0.1f, Say("a"));
    s.Delay(0.2f, Say("b"));
    s.Delay(0.1f, Say("a2"));
    s.Delay(0.f, Say("now"));
    s.Delay(0.6f, Say("later"));
    EXPECT_EQ(s.Count(), 6u);
    s.Tick(0.5f, 0.5f);
    EXPECT_EQ(log, (Lines{"now", "a", "a2", "b", "c"}));
    EXPECT_EQ(s.Count(), 1u);
    // Summed as doubles, 0.5f + 0.1f falls just short of 0.6f, so the comparison with the due time
    // has to allow for rounding.
    s.Tick(0.1f, 0.1f);
    EXPECT_EQ(log.back(), "later");
    EXPECT_EQ(s.Count(), 0u);
}

struct DelayCase {
    float step, delay;
    // Ticks count from 1. A delay that is no multiple of the step falls due on the first tick past
    // it: 0.25 in steps of 0.1 gives tick 3.
    int expectedTick;
};

TEST_F(SchedulerTest, DelayFallsDueOnTheExactFrame) {
    // Frame times are floats: 0.02f is a little under 0.02, and fifty of them must still
    // make a second.
    const std::vector<DelayCase> cases = {
        {0.02f, 1.f, 50}, {0.02f, 0.1f, 5}, {1.f / 60.f, 1.f, 60}, {1.f / 30.f, 0.5f, 15},
        {0.1f, 0.3f, 3},  {0.1f, 0.25f, 3}, {0.05f, 2.f, 40},      {1.f / 60.f, 0.05f, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "delay " << c.delay << " in steps of " << c.step);
        Scheduler sc;
        // Zero means "has not run yet", which works because frame is already 1 at the first Tick.
        int scaledAt = 0, unscaledAt = 0, frame = 0;
        sc.Delay(c.delay, [&] { scaledAt = frame; });
        sc.Delay(
            c.delay, [&] { unscaledAt = frame; }, nullptr, true);
        // The limit turns a timer that never fires into a failed check instead of an endless loop.
        while (frame < 1000 && (scaledAt == 0 || unscaledAt == 0)) {
            ++frame;
            sc.Tick(c.step, c.step);
        }
        EXPECT_EQ(scaledAt, c.expectedTick);
        EXPECT_EQ(unscaledAt, c.expectedTick);
    }
}

TEST_F(SchedulerTest, RepeatRunsAfterTheFirstDelayThenEveryInterval) {
    std::vector<int> at;
    s.Repeat(0.1f, 0.25f, [&] { at.push_back(tick); });
    Ticks(40, 0.05f);
    // First run at 0.1 / 0.05 = tick 2, then every 0.25 / 0.05 = 5 ticks; the next would be 42,
    // past the 40 ticks run.
    EXPECT_EQ(at, (std::vector<int>{2, 7, 12, 17, 22, 27, 32, 37}));
    EXPECT_EQ(s.Count(), 1u);
}

TEST_F(SchedulerTest, RepeatRunsAtMostOncePerFrame) {
    int runs = 0;
    s.Repeat(0.f, 0.1f, [&] { ++runs; });
    // One tick covers ten intervals but gives one run. The next due time advances from the
    // previous due time, not from now, so the timer is still behind afterwards.
    s.Tick(1.f, 1.f);
    EXPECT_EQ(runs, 1);
    s.Tick(0.f, 0.f);  // still behind: one more, not a burst
    EXPECT_EQ(runs, 2);
}

TEST_F(SchedulerTest, CancelStopsACallFromOutsideOrFromInside) {
    TimerId never = s.Delay(0.1f, Say("never"));
    int count = 0;
    TimerId self = 0;
    self = s.Repeat(0.f, 0.1f, [&] {
        if (++count == 3) s.Cancel(self);
    });
    // A call that cancels another one due in the same frame, later in order.
    TimerId victim = 0;
    // Scheduled before its victim with the same due time, so it runs first and the cancel must
    // reach a call already due in this tick.
    s.Delay(0.15f, [&] {
        s.Cancel(victim);
        log.push_back("killer");
    });
    victim = s.Delay(0.15f, Say("victim"));

    EXPECT_TRUE(s.IsScheduled(never));
    s.Cancel(never);
    EXPECT_FALSE(s.IsScheduled(never));
    Ticks(10, 0.1f);
    EXPECT_EQ(count, 3);
    EXPECT_FALSE(s.IsScheduled(self));
    EXPECT_EQ(log, Lines{"killer"});
    EXPECT_EQ(s.Count(), 0u);
    s.Cancel(12345);  // unknown: nothing
}

TEST_F(SchedulerTest, ZeroDelayCallMadeDuringATickRunsOnTheNextTick) {
    s.Delay(0.f, [&] {
        log.push_back("first");
        // Already due when scheduled, yet it waits for the next tick; otherwise a call that keeps
        // rescheduling itself with zero delay could hold one tick forever.
        s.Delay(0.f, [&] {
            log.push_back("second");
            s.Delay(0.f, Say("third"));
        });
    });
    s.Tick(0.02f, 0.02f);
    EXPECT_EQ(log, Lines{"first"});
    s.Tick(0.f, 0.f);  // even a zero-length frame moves it on
    EXPECT_EQ(log, (Lines{"first", "second"}));
    EXPECT_EQ(s.Count(), 1u);
    s.Tick(0.02f, 0.02f);
    EXPECT_EQ(log, (Lines{"first", "second", "third"}));
}

TEST_F(SchedulerTest, UnscaledTimersRunWhileTimeIsStopped) {
    s.Delay(0.1f, Say("scaled"));
    s.Delay(0.1f, Say("unscaled"), nullptr, true);
    s.Repeat(0.05f, 0.05f, Say("tick"), nullptr, true);
    // Only the unscaled clock moves. On the second tick both unscaled calls are due at 0.1, and
    // the one-shot goes first because it was scheduled first.
    for (int i = 0; i < 5; ++i) s.Tick(0.f, 0.05f);  // timeScale 0
    EXPECT_EQ(log, (Lines{"tick", "unscaled", "tick", "tick", "tick", "tick"}));
    log.clear();
    s.Tick(0.1f, 0.1f);
    EXPECT_EQ(log, (Lines{"scaled", "tick"}));
    EXPECT_DOUBLE_EQ(s.ScaledNow(), 0.1f);
}

TEST_F(SchedulerTest, CallsBoundToAnObjectDieWithIt) {
    GameObject* tank = world.CreateObject("Tank");
    GameObject* turret = world.CreateObject("Turret", tank);
    GameObject* other = world.CreateObject("Other");
    int tankRuns = 0, otherRuns = 0;
    s.Repeat(
        0.f, 0.1f, [&] { ++tankRuns; }, tank);
    // Bound to the child and due on the first tick after the tank is destroyed, so it shows that
    // destroying a parent silences its children's timers.
    s.Delay(0.3f, Say("turret"), turret);
    s.Repeat(
        0.f, 0.1f, [&] { ++otherRuns; }, other);
    Ticks(2, 0.1f);
    EXPECT_EQ(tankRuns, 2);

    // Destroyed (even before the end of the frame deletes it): nothing of it or its children
    // runs any more.
    world.Destroy(tank);
    Ticks(3, 0.1f);
    EXPECT_EQ(tankRuns, 2);
    EXPECT_EQ(log, Lines{});
    // The objects are now really deleted, so the ticks that follow check that the scheduler copes
    // with owners that no longer exist.
    world.FlushDestroyed();
    Ticks(3, 0.1f);
    EXPECT_EQ(tankRuns, 2);
    // The other object's timer ran on all 2 + 3 + 3 ticks, and it is the only one still counted.
    EXPECT_EQ(otherRuns, 8);
    EXPECT_EQ(s.Count(), 1u);

    s.CancelAll(other);
    Ticks(1, 0.1f);
    EXPECT_EQ(otherRuns, 8);
    EXPECT_EQ(s.Count(), 0u);
}

}  // namespace
}  // namespace engine
