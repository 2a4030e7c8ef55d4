#pragma once
// Awaitable tasks on the main thread (C++20 coroutines). A Task starts running as soon as it
// is called, like an async method, and completes either at once or after the things it awaits
// (another Task, Delay, NextFrame). Whoever awaits a Task is resumed right after it completes.
// A Task that nobody keeps runs to its end all the same.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/Core/Ref.h"
#include "engine/Scene/GameObject.h"

namespace engine {

namespace detail {

template <typename T>
struct TaskState {
    std::optional<T> value;
    std::exception_ptr error;
    bool done = false;
    // Coroutines suspended on this task, resumed in the order they began to wait.
    std::vector<std::coroutine_handle<>> waiters;
    std::vector<std::function<void()>> callbacks;
    void SetValue(T v) { value.emplace(std::move(v)); }
};

template <>
struct TaskState<void> {
    std::exception_ptr error;
    bool done = false;
    std::vector<std::coroutine_handle<>> waiters;
    std::vector<std::function<void()>> callbacks;
};

template <typename T>
struct FinalAwaiter {
    std::shared_ptr<TaskState<T>> state;
    bool await_ready() noexcept { return false; }
    template <typename P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
        auto st = std::move(h.promise().state);
        h.destroy();  // the frame is no longer needed; the state lives on in the Task objects
        st->done = true;
        auto callbacks = std::move(st->callbacks);
        for (auto& cb : callbacks) cb();
        auto waiters = std::exchange(st->waiters, {});
        if (waiters.empty()) return std::noop_coroutine();
        // Every waiter but the last runs nested here; the last takes over from this frame.
        for (size_t i = 0; i + 1 < waiters.size(); ++i) waiters[i].resume();
        return waiters.back();
    }
    void await_resume() noexcept {}
};

template <typename T>
struct PromiseBase {
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
    PromiseBase() = default;
    PromiseBase(const PromiseBase&) = delete;
    PromiseBase& operator=(const PromiseBase&) = delete;
    // A frame destroyed before it finished (its owner died, or the engine went away) can never
    // resume whoever awaits it: that coroutine is dropped as well instead of leaking.
    ~PromiseBase() {
        if (!state || state->done) return;
        for (auto w : std::exchange(state->waiters, {})) w.destroy();
    }
    std::suspend_never initial_suspend() noexcept { return {}; }
    FinalAwaiter<T> final_suspend() noexcept { return {}; }
    void unhandled_exception() { state->error = std::current_exception(); }
};

// What every Task shares, whatever its result type.
template <typename T, typename Self>
class TaskCommon {
public:
    bool Valid() const { return state_ != nullptr; }
    bool IsCompleted() const { return state_ && state_->done; }
    bool IsFaulted() const { return state_ && state_->done && state_->error; }
    std::exception_ptr Error() const { return state_ ? state_->error : nullptr; }
    // Runs `fn` (with this task) when the task completes; at once if it already has.
    void Then(std::function<void(const Self&)> fn) const {
        Self self = static_cast<const Self&>(*this);
        if (IsCompleted()) {
            fn(self);
            return;
        }
        state_->callbacks.push_back([self, fn = std::move(fn)] { fn(self); });
    }

    bool await_ready() const noexcept { return !state_ || state_->done; }
    void await_suspend(std::coroutine_handle<> h) const { state_->waiters.push_back(h); }

protected:
    TaskCommon() = default;
    explicit TaskCommon(std::shared_ptr<TaskState<T>> s) : state_(std::move(s)) {}
    std::shared_ptr<TaskState<T>> state_;
};

}  // namespace detail

template <typename T = void>
class Task : public detail::TaskCommon<T, Task<T>> {
public:
    struct promise_type : detail::PromiseBase<T> {
        Task get_return_object() { return Task(this->state); }
        void return_value(T v) { this->state->SetValue(std::move(v)); }
    };

    Task() = default;
    explicit Task(std::shared_ptr<detail::TaskState<T>> s) : detail::TaskCommon<T, Task<T>>(std::move(s)) {}

    // A task that has already completed with `value`.
    static Task FromResult(T value) {
        auto s = std::make_shared<detail::TaskState<T>>();
        s->SetValue(std::move(value));
        s->done = true;
        return Task(s);
    }

    // The result; rethrows the task's error. Only after completion.
    const T& Result() const {
        if (this->state_->error) std::rethrow_exception(this->state_->error);
        return *this->state_->value;
    }
    T await_resume() const { return Result(); }
};

template <>
class Task<void> : public detail::TaskCommon<void, Task<void>> {
public:
    struct promise_type : detail::PromiseBase<void> {
        Task get_return_object() { return Task(this->state); }
        void return_void() {}
    };

    Task() = default;
    explicit Task(std::shared_ptr<detail::TaskState<void>> s) : TaskCommon(std::move(s)) {}

    static Task Completed() {
        auto s = std::make_shared<detail::TaskState<void>>();
        s->done = true;
        return Task(s);
    }

    void Result() const {
        if (state_ && state_->error) std::rethrow_exception(state_->error);
    }
    void await_resume() const { Result(); }
};

// co_await Delay(s): resumes after s seconds of scaled time (or unscaled). With an owner, the
// waiting coroutine is dropped instead of resumed when the owner has been destroyed meanwhile,
// and so is every coroutine awaiting its task.
struct Delay {
    explicit Delay(float seconds, GameObject* owner = nullptr, bool unscaled = false)
        : seconds_(seconds), owner_(owner), hasOwner_(owner != nullptr), unscaled_(unscaled) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}

private:
    float seconds_;
    Ref<GameObject> owner_;
    bool hasOwner_;
    bool unscaled_;
};

// co_await NextFrame(): resumes at the next frame's scheduled calls.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

}  // namespace engine
