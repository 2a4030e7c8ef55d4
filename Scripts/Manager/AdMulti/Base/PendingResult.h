#pragma once
// A result that somebody else supplies later: the advert network's callbacks complete it and
// whoever awaits Task() resumes right then, on the main thread. Dropping a result that was
// never completed drops the coroutines waiting on it too (they could never resume), so a
// service torn down with an advert on screen leaks nothing.
#include <memory>
#include <utility>
#include <vector>

#include "engine/Time/Task.h"

template <typename T>
class PendingResult {
public:
    PendingResult() : state_(std::make_shared<engine::detail::TaskState<T>>()) {}
    PendingResult(const PendingResult&) = delete;
    PendingResult& operator=(const PendingResult&) = delete;
    ~PendingResult() {
        if (state_->done) return;
        for (auto w : std::exchange(state_->waiters, {})) w.destroy();
        state_->callbacks.clear();
    }

    engine::Task<T> Task() const { return engine::Task<T>(state_); }
    bool IsCompleted() const { return state_->done; }

    // The first completion wins; later ones are ignored and return false.
    bool Complete(T value) {
        auto state = state_;  // a resumed waiter may drop this object
        if (state->done) return false;
        state->SetValue(std::move(value));
        state->done = true;
        auto callbacks = std::move(state->callbacks);
        for (auto& cb : callbacks) cb();
        auto waiters = std::exchange(state->waiters, {});
        for (auto w : waiters) w.resume();
        return true;
    }

private:
    std::shared_ptr<engine::detail::TaskState<T>> state_;
};
