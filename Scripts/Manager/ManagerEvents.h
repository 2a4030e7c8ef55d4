#pragma once
// The game-wide broadcast channel: parameterless notifications keyed by EventId, each listener
// registered under the scene object it belongs to so the object can drop all of them at once.
#include <concepts>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "Manager/IService.h"
#include "SubModule/DefineClasses.h"
#include "engine/Core/Ref.h"
#include "engine/Scene/GameObject.h"
#include "engine/Time/Task.h"

// A parameterless listener with an identity, so that "remove this action" can find every
// registration of it (std::function cannot be compared).
//
// - Make(fn) gives a new identity: keep the returned action and pass that same value to add and
//   remove. Copies share the identity; two Make calls with the same lambda are two actions.
// - Bind(object, &Class::Method) takes its identity from the object and the member, so binding
//   the same member of the same object twice yields equal actions, as a method group would.
//   Binding through a derived pointer or a base pointer gives the same identity.
// - A default-constructed action is empty: it never runs and equals only other empty actions.
class EventAction {
public:
    EventAction() = default;

    static EventAction Make(std::function<void()> fn);

    template <typename C, typename T>
    requires std::derived_from<T, C>
    static EventAction Bind(T* object, void (C::*member)()) {
        C* target = object;
        EventAction a;
        a.fn_ = std::make_shared<const std::function<void()>>([target, member] { (target->*member)(); });
        a.object_ = target;
        static_assert(sizeof(member) <= sizeof(a.member_), "member pointer does not fit the identity key");
        std::memcpy(a.member_, &member, sizeof(member));
        return a;
    }

    void operator()() const {
        if (fn_) (*fn_)();
    }
    bool IsEmpty() const { return !fn_; }
    explicit operator bool() const { return fn_ != nullptr; }

    friend bool operator==(const EventAction& a, const EventAction& b) {
        return a.serial_ == b.serial_ && a.object_ == b.object_ &&
               std::memcmp(a.member_, b.member_, sizeof(a.member_)) == 0;
    }

private:
    std::shared_ptr<const std::function<void()>> fn_;
    // Identity: a serial for Make, the object and the member's bytes for Bind; all zero when empty.
    uint64_t serial_ = 0;
    const void* object_ = nullptr;
    unsigned char member_[2 * sizeof(void*)] = {};
};

// One identifier's live listener list. Raising calls each registration once, in the order added.
//
// Changes made while the list is being raised (including from a nested raise of the same
// identifier): an action added then does not run in the raise already under way; an action
// removed then does not run either if its turn has not come yet. A screen that unsubscribed in
// reaction to an event must not hear the rest of it. Removed registrations are only marked
// while a raise is under way and compacted when the outermost raise ends, so the walk never
// sees the list shift under it.
class EventMulticast {
public:
    void Add(const EventAction& action);
    // Removes every registration of `action`.
    void Remove(const EventAction& action);
    void Invoke();
    // Live registrations (duplicates counted).
    size_t Count() const;

private:
    struct Entry {
        EventAction action;
        bool removed = false;
    };
    std::vector<Entry> _actions;
    int _raising = 0;
    bool _hasRemoved = false;
};

class ManagerEvents : public IService {
public:
    struct EventDetail {
        std::vector<EventAction> Actions;
        ::EventId EventId;
    };

    ManagerEvents() = default;
    ~ManagerEvents() override;
    ManagerEvents(const ManagerEvents&) = delete;
    ManagerEvents& operator=(const ManagerEvents&) = delete;

    engine::Task<bool> Initialize() override;
    void Destroy() override;

    // `self` must not be null. The first registration of an owner also attaches a hidden
    // component to it, so its listeners go when the object is destroyed (see OnOwnerDestroyed).
    ManagerEvents& AddListener(engine::GameObject* self, EventId id, const EventAction& param);
    // Drops every listener `self` registered, for every identifier, and forgets the owner.
    ManagerEvents& RemoveListener(engine::GameObject* self);
    // Takes `param` off the identifier's live list only; the owners' records are left alone.
    void RemoveListener(EventId id, const EventAction& param);
    ManagerEvents& DispatcherListener(EventId id);
    // The owner's record for `id`, created (and appended to the owner's list) when missing.
    EventDetail& GetEventDetail(engine::GameObject* self, EventId id);

    // Owner-wide removal for an object that is going away; repeating it does nothing. Called by
    // the hidden component when the object is destroyed, whether or not the owner cleaned up:
    // a screen torn down without RemoveListener(self) must not be called back after it is gone.
    // Because an owner's entry never outlives its object, a new object that later takes the
    // same address starts with a clean slate.
    void OnOwnerDestroyed(engine::GameObject* owner);

    // --- inspection
    // The owner's records in first-registration order; null when the owner is unknown.
    const std::vector<EventDetail>* Details(engine::GameObject* self) const;
    // Live registrations of an identifier (0 when nobody ever listened).
    size_t ListenerCount(EventId id) const;
    bool HasEvent(EventId id) const { return _events.count(id) != 0; }

private:
    class OwnerWatch;
    struct OwnerEntry {
        std::vector<EventDetail> details;
        engine::Ref<OwnerWatch> watch;
    };

    void Watch(engine::GameObject* owner, OwnerEntry& entry);

    std::unordered_map<engine::GameObject*, OwnerEntry> _cache;
    std::map<EventId, EventMulticast> _events;
};
