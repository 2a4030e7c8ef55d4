#pragma once
// Delayed and repeating calls on the main thread, optionally bound to an object: a call
// whose object has been destroyed (this frame or earlier, it or a parent) is dropped instead
// of run. Due calls run in the order they fall due (ties in the order they were scheduled),
// once per frame at most for each call.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Core/Ref.h"
#include "engine/Scene/GameObject.h"

namespace engine {

using TimerId = uint64_t;

class Scheduler {
public:
    // Runs `fn` once after `seconds` (scaled time unless `unscaled`).
    TimerId Delay(float seconds, std::function<void()> fn, GameObject* owner = nullptr, bool unscaled = false);
    // Runs `fn` after `first` seconds and then every `interval` seconds until cancelled.
    TimerId Repeat(float first, float interval, std::function<void()> fn, GameObject* owner = nullptr,
                   bool unscaled = false);
    // Resumes a suspended coroutine after `seconds`; destroys it instead when `owner` was given and is gone.
    void ResumeAfter(float seconds, std::coroutine_handle<> handle, Ref<GameObject> owner, bool hasOwner,
                     bool unscaled);
    void Cancel(TimerId id);
    // Cancels every call bound to `owner`.
    void CancelAll(GameObject* owner);
    bool IsScheduled(TimerId id) const;
    size_t Count() const;

    // The engine calls this once per frame with the frame's deltas.
    void Tick(float scaledDelta, float unscaledDelta);
    double ScaledNow() const { return scaledNow_; }
    double UnscaledNow() const { return unscaledNow_; }

    ~Scheduler();

private:
    struct Entry {
        TimerId id = 0;
        double due = 0;
        double interval = -1;  // < 0: once
        bool unscaled = false;
        bool hasOwner = false;
        bool cancelled = false;
        Ref<GameObject> owner;
        std::function<void()> fn;
        std::coroutine_handle<> handle;
    };
    TimerId Add(Entry e, float seconds);

    std::vector<Entry> entries_;
    std::vector<Entry> added_;
    std::vector<size_t> due_;  // this tick's due entries, kept to save the allocation
    TimerId nextId_ = 1;
    double scaledNow_ = 0;
    double unscaledNow_ = 0;
    bool ticking_ = false;
};

}  // namespace engine
