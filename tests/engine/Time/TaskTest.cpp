// Coroutine tasks driven by a headless engine: when they resume, chains, errors, Then, and
// coroutines dropped with their owner.
#include "engine/Time/Task.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Time/Scheduler.h"

namespace engine {
namespace {

using Lines = std::vector<std::string>;

// Sets its flag when the coroutine frame holding it goes away.
struct FrameProbe {
    // Points at a bool owned by the test, which must outlive the coroutine frame because the
    // destructor writes through it.
    bool* gone;
    ~FrameProbe() { *gone = true; }
};

// GoogleTest builds a new fixture for each test, so the frame count starts afresh and tests can
// compare with absolute frame numbers such as 3, 4, 5.
class TaskTest : public ::testing::Test {
protected:
    int64_t Frame() { return eng.time().frameCount; }
    void Steps(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) eng.Step(dt);
    }
    Engine eng;
};

// `at` is kept in the coroutine frame as a reference, so the caller's variable must live until the
// resume. Callers preset it to -1 and read that as "not resumed yet". The null owner ties the wait
// to no object.
Task<> WaitThenMark(float seconds, int64_t& at, Engine& eng, bool unscaled = false) {
    co_await Delay(seconds, nullptr, unscaled);
    at = eng.time().frameCount;
}

struct DelayCase {
    float seconds, step;
    int64_t frame;  // the frame whose scheduled calls resume the coroutine
};

TEST_F(TaskTest, DelayResumesOnTheExactFrame) {
    // The expected frame is seconds divided by step, for example 0.1 / 0.02 = 5, and float
    // rounding must not make it one frame late. A delay of zero still gives up control until the
    // next frame.
    const std::vector<DelayCase> cases = {
        {0.1f, 0.02f, 5}, {1.f, 0.02f, 50}, {0.5f, 1.f / 60.f, 30}, {0.f, 0.02f, 1}, {0.3f, 0.1f, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seconds << " s in frames of " << c.step);
        int64_t start = Frame(), at = -1;
        Task<> t = WaitThenMark(c.seconds, at, eng);
        EXPECT_FALSE(t.IsCompleted());
        // The cap of 200 frames turns a delay that never resumes into a failed check instead of an
        // endless loop.
        for (int i = 0; i < 200 && at < 0; ++i) eng.Step(c.step);
        // The engine is shared by all cases and its counter runs on, so only the difference from
        // `start` is meaningful: the second case already begins at frame 5.
        EXPECT_EQ(at - start, c.frame);
        EXPECT_TRUE(t.IsCompleted());
    }
}

TEST_F(TaskTest, NextFrameResumesOnEachFollowingFrame) {
    std::vector<int64_t> frames;
    // The captures live in the closure object, not in the coroutine frame, so `body` must stay in
    // scope until the coroutine has finished.
    auto body = [&]() -> Task<> {
        for (int i = 0; i < 3; ++i) {
            co_await NextFrame();
            frames.push_back(Frame());
        }
    };
    // Starting from frame 2 rather than 0 shows that waiting is relative to the current frame: the
    // three resumes fall on 3, 4 and 5.
    Steps(2);
    Task<> t = body();
    EXPECT_TRUE(frames.empty());
    Steps(5);
    EXPECT_EQ(frames, (std::vector<int64_t>{3, 4, 5}));
    EXPECT_TRUE(t.IsCompleted());
}

TEST_F(TaskTest, UnscaledDelayKeepsGoingAtTimeScaleZero) {
    auto stopHold = eng.time().Hold("test");
    int64_t scaledAt = -1, unscaledAt = -1;
    Task<> a = WaitThenMark(0.1f, scaledAt, eng);
    Task<> b = WaitThenMark(0.1f, unscaledAt, eng, true);
    Steps(10);
    EXPECT_EQ(unscaledAt, 5);
    EXPECT_EQ(scaledAt, -1);
    stopHold.Release();
    Steps(5);
    // The hold covered frames 1 to 10 and none of that time counts for the scaled delay, so its
    // full 0.1 s runs from frame 10 to frame 15.
    EXPECT_EQ(scaledAt, 15);
}

// With the default step of 0.02 s the result is ready after two frames, and other tests count on
// that.
Task<int> Twice(int v) {
    co_await Delay(0.04f);
    co_return v * 2;
}

// Runs up to its first await inside the call itself, which is why "chain start" is logged before
// any step. The values are 2, then 4, then 10, giving 16.
Task<int> Chain(Lines& log) {
    log.push_back("chain start");
    int a = co_await Twice(1);
    log.push_back("got " + std::to_string(a));
    int b = co_await Twice(a);
    log.push_back("got " + std::to_string(b));
    int c = co_await Task<int>::FromResult(10);  // already done: no wait
    co_return a + b + c;
}

TEST_F(TaskTest, AwaitingAChainOfTasks) {
    Lines log;
    Task<int> t = Chain(log);
    EXPECT_EQ(log, Lines{"chain start"});
    Steps(2);
    EXPECT_EQ(log, (Lines{"chain start", "got 2"}));
    EXPECT_FALSE(t.IsCompleted());
    // Two more frames finish the second wait, and the rest of the chain must run within that same
    // frame: handing a result to the awaiting coroutine costs no extra frame.
    Steps(2);
    ASSERT_TRUE(t.IsCompleted());
    EXPECT_FALSE(t.IsFaulted());
    EXPECT_EQ(t.Result(), 16);
}

TEST_F(TaskTest, SeveralCoroutinesMayAwaitOneTask) {
    Lines log;
    Task<int> shared = Twice(5);
    // `name` is taken by value so that it is copied into the coroutine frame. A reference would
    // dangle, since the temporary string is gone by the time the waiter resumes.
    auto waiter = [&](std::string name) -> Task<> {
        int v = co_await shared;
        log.push_back(name + " " + std::to_string(v));
    };
    Task<> a = waiter("a");
    Task<> b = waiter("b");
    Task<> c = waiter("c");
    Steps(2);
    // The shared body ran once, and its waiters resume in the order in which they began to await.
    EXPECT_EQ(log, (Lines{"a 10", "b 10", "c 10"}));
    EXPECT_TRUE(a.IsCompleted() && b.IsCompleted() && c.IsCompleted());
}

TEST_F(TaskTest, TaskWithoutSuspensionCompletesAtOnce) {
    auto quick = []() -> Task<std::string> { co_return "done"; };
    Task<std::string> t = quick();
    ASSERT_TRUE(t.IsCompleted());
    EXPECT_EQ(t.Result(), "done");
    EXPECT_TRUE(Task<>::Completed().IsCompleted());
    EXPECT_FALSE(Task<>().Valid());
}

Task<int> FailsLater() {
    co_await NextFrame();
    throw std::runtime_error("boom");
}

Task<> FailsAtOnce() {
    throw std::logic_error("early");
    // Never reached, but the co_return is what makes this function a coroutine. Without it the
    // error would be thrown straight at the caller instead of being stored in the task.
    co_return;
}

TEST_F(TaskTest, ExceptionsSurfaceThroughResultAndAwait) {
    Task<> early = FailsAtOnce();
    ASSERT_TRUE(early.IsFaulted());
    EXPECT_THROW(early.Result(), std::logic_error);

    Task<int> late = FailsLater();
    EXPECT_FALSE(late.IsCompleted());
    std::string caught;
    auto catcher = [&]() -> Task<int> {
        try {
            co_return co_await FailsLater();
        } catch (const std::runtime_error& e) {
            caught = e.what();
        }
        // Reached only after the handler has run, because the co_return inside the try block never
        // gets a value.
        co_return -1;
    };
    Task<int> c = catcher();
    // Not caught: the awaiting task fails with the same error.
    auto passer = [&]() -> Task<> { co_await FailsLater(); };
    Task<> p = passer();
    // Each call of FailsLater is a separate coroutine, and one frame is enough for all three to
    // fail and for both awaiting tasks to finish.
    Steps(1);
    ASSERT_TRUE(late.IsFaulted());
    EXPECT_THROW(late.Result(), std::runtime_error);
    EXPECT_EQ(caught, "boom");
    EXPECT_EQ(c.Result(), -1);
    ASSERT_TRUE(p.IsFaulted());
    EXPECT_THROW(p.Result(), std::runtime_error);
}

TEST_F(TaskTest, ThenRunsOnceOnCompletionOrAtOnceWhenAlreadyDone) {
    Lines log;
    Task<int> done = Task<int>::FromResult(3);
    done.Then([&](const Task<int>& t) { log.push_back("done " + std::to_string(t.Result())); });
    EXPECT_EQ(log, Lines{"done 3"});

    Task<int> pending = Twice(4);
    pending.Then([&](const Task<int>& t) { log.push_back("first " + std::to_string(t.Result())); });
    pending.Then([&](const Task<int>& t) { log.push_back("second " + std::to_string(t.Result())); });
    Task<int> failing = FailsLater();
    // Then also runs for a failed task, so the callback asks IsFaulted first: Result would throw
    // the stored error again.
    failing.Then([&](const Task<int>& t) { log.push_back(t.IsFaulted() ? "faulted" : "fine"); });
    Steps(1);
    EXPECT_EQ(log, (Lines{"done 3", "faulted"}));
    // `pending` needs only one more frame. The surplus ones show that no callback runs twice.
    Steps(5);
    EXPECT_EQ(log, (Lines{"done 3", "faulted", "first 8", "second 8"}));

    Task<> v = Task<>::Completed();
    bool ran = false;
    v.Then([&](const Task<>&) { ran = true; });
    EXPECT_TRUE(ran);
}

TEST_F(TaskTest, TaskNobodyKeepsStillRunsToItsEnd) {
    int64_t at = -1;
    // The returned task is destroyed at the end of this statement, yet the suspended coroutine
    // carries on, so dropping a task does not cancel it.
    WaitThenMark(0.06f, at, eng);
    Steps(3);
    EXPECT_EQ(at, 3);
}

Task<> GuardedWait(GameObject* owner, bool& resumed, bool& frameGone) {
    // Built before the await so that it lives in the frame while suspended. Its destructor runs
    // when the body ends normally and also when the frame is destroyed mid-wait.
    FrameProbe probe{&frameGone};
    co_await Delay(0.1f, owner);
    resumed = true;
}

Task<> Outer(GameObject* owner, bool& innerResumed, bool& innerGone, bool& outerResumed, bool& outerGone) {
    FrameProbe probe{&outerGone};
    co_await GuardedWait(owner, innerResumed, innerGone);
    outerResumed = true;
}

TEST_F(TaskTest, DelayBoundToALiveOwnerResumes) {
    GameObject* owner = eng.world().CreateObject("Owner");
    bool resumed = false, gone = false;
    Task<> t = GuardedWait(owner, resumed, gone);
    Steps(5);
    EXPECT_TRUE(resumed);
    EXPECT_TRUE(gone);
    EXPECT_TRUE(t.IsCompleted());
}

TEST_F(TaskTest, DelayBoundToAnOwnerThatDiesDropsTheCoroutine) {
    GameObject* owner = eng.world().CreateObject("Owner");
    bool resumed = false, gone = false;
    Task<> t = GuardedWait(owner, resumed, gone);
    Steps(1);
    eng.world().Destroy(owner);
    Steps(10);
    EXPECT_FALSE(resumed);
    EXPECT_TRUE(gone);  // its frame is freed, not leaked
    // A dropped coroutine leaves its task pending for good, neither completed nor resumed, even
    // though the test still holds the task.
    EXPECT_FALSE(t.IsCompleted());
}

TEST_F(TaskTest, DroppedCoroutineTakesItsWaitersAlong) {
    GameObject* owner = eng.world().CreateObject("Owner");
    bool innerResumed = false, innerGone = false, outerResumed = false, outerGone = false;
    Task<> t = Outer(owner, innerResumed, innerGone, outerResumed, outerGone);
    eng.world().Destroy(owner);
    Steps(10);
    EXPECT_FALSE(innerResumed);
    EXPECT_FALSE(outerResumed);
    EXPECT_TRUE(innerGone);
    // Nothing can ever resume the outer one: it is freed as well.
    EXPECT_TRUE(outerGone);
    EXPECT_FALSE(t.IsCompleted());
}

// Uses no fixture, because the engine has to be destroyed inside the test body while the flags are
// still in scope.
TEST(TaskEngineTest, SuspendedCoroutinesAreFreedWithTheEngine) {
    bool innerGone = false, outerGone = false, innerResumed = false, outerResumed = false;
    {
        Engine eng;
        GameObject* owner = eng.world().CreateObject("Owner");
        // Declared after `eng` and so destroyed before it. Letting go of the task does not free a
        // waiting frame, so freeing both falls to the engine's own destruction.
        Task<> t = Outer(owner, innerResumed, innerGone, outerResumed, outerGone);
        eng.Step(0.02f);
    }
    EXPECT_TRUE(innerGone);
    EXPECT_TRUE(outerGone);
    EXPECT_FALSE(innerResumed);
}

}  // namespace
}  // namespace engine
