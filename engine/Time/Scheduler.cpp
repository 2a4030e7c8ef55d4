#include "engine/Time/Scheduler.h"

#include <algorithm>

namespace engine {
namespace {

// Frame times are floats (0.02f is a little under 0.02), so fifty of them fall short of a
// second by a few nanoseconds; a tenth of a millisecond is far below any frame.
constexpr double kDueSlack = 1e-4;

// Destroyed counts from the Destroy call, not from the deletion at the end of the frame: a
// call bound to an object destroyed in this frame's physics step must not run after it.
bool OwnerGone(const Ref<GameObject>& owner) {
    GameObject* o = owner.Get();
    if (!o) return true;
    for (; o; o = o->parent())
        if (o->IsDestroyPending()) return true;
    return false;
}

}  // namespace

Scheduler::~Scheduler() {
    // Suspended coroutines that never resume must still release their frames.
    for (auto* list : {&entries_, &added_})
        for (auto& e : *list)
            if (e.handle && !e.cancelled) e.handle.destroy();
}

TimerId Scheduler::Add(Entry e, float seconds) {
    e.id = nextId_++;
    e.due = (e.unscaled ? unscaledNow_ : scaledNow_) + std::max(0.f, seconds);
    TimerId id = e.id;
    // Calls scheduled while ticking wait for the next frame, so a zero delay cannot loop.
    (ticking_ ? added_ : entries_).push_back(std::move(e));
    return id;
}

TimerId Scheduler::Delay(float seconds, std::function<void()> fn, GameObject* owner, bool unscaled) {
    Entry e;
    e.fn = std::move(fn);
    e.unscaled = unscaled;
    e.hasOwner = owner != nullptr;
    e.owner = owner;
    return Add(std::move(e), seconds);
}

TimerId Scheduler::Repeat(float first, float interval, std::function<void()> fn, GameObject* owner, bool unscaled) {
    Entry e;
    e.fn = std::move(fn);
    e.interval = std::max(0.0001f, interval);
    e.unscaled = unscaled;
    e.hasOwner = owner != nullptr;
    e.owner = owner;
    return Add(std::move(e), first);
}

void Scheduler::ResumeAfter(float seconds, std::coroutine_handle<> handle, Ref<GameObject> owner, bool hasOwner,
                            bool unscaled) {
    Entry e;
    e.handle = handle;
    e.unscaled = unscaled;
    e.hasOwner = hasOwner;
    e.owner = std::move(owner);
    Add(std::move(e), seconds);
}

void Scheduler::Cancel(TimerId id) {
    for (auto* list : {&entries_, &added_})
        for (auto& e : *list)
            if (e.id == id && !e.handle) e.cancelled = true;
}

void Scheduler::CancelAll(GameObject* owner) {
    for (auto* list : {&entries_, &added_})
        for (auto& e : *list)
            if (e.hasOwner && e.owner.Get() == owner && !e.handle) e.cancelled = true;
}

bool Scheduler::IsScheduled(TimerId id) const {
    for (auto* list : {&entries_, &added_})
        for (auto& e : *list)
            if (e.id == id) return !e.cancelled;
    return false;
}

size_t Scheduler::Count() const {
    size_t n = 0;
    for (auto* list : {&entries_, &added_})
        for (auto& e : *list) n += e.cancelled ? 0 : 1;
    return n;
}

void Scheduler::Tick(float scaledDelta, float unscaledDelta) {
    scaledNow_ += scaledDelta;
    unscaledNow_ += unscaledDelta;
    ticking_ = true;
    // Collect what is due, ordered by due time then id, and run it.
    std::vector<size_t>& due = due_;
    due.clear();
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        if (!e.cancelled && e.due <= (e.unscaled ? unscaledNow_ : scaledNow_) + kDueSlack) due.push_back(i);
    }
    std::sort(due.begin(), due.end(), [&](size_t a, size_t b) {
        return entries_[a].due != entries_[b].due ? entries_[a].due < entries_[b].due : entries_[a].id < entries_[b].id;
    });
    for (size_t i : due) {
        Entry& e = entries_[i];
        if (e.cancelled) continue;
        if (e.hasOwner && OwnerGone(e.owner)) {
            if (e.handle) e.handle.destroy();
            e.cancelled = true;
            continue;
        }
        if (e.handle) {
            auto h = e.handle;
            e.cancelled = true;
            h.resume();
            continue;
        }
        if (e.interval < 0)
            e.cancelled = true;
        else
            e.due += e.interval;
        // In place: entries_ does not move while ticking (new calls wait in added_), and a
        // call that cancels itself only marks its entry.
        e.fn();
    }
    ticking_ = false;
    std::erase_if(entries_, [](const Entry& e) { return e.cancelled; });
    for (auto& e : added_) entries_.push_back(std::move(e));
    added_.clear();
}

}  // namespace engine
