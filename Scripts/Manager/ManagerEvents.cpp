#include "Manager/ManagerEvents.h"

#include <algorithm>
#include <utility>

#include "engine/Core/Errors.h"
#include "Manager/SessionState.h"

// ---------------- EventAction

EventAction EventAction::Make(std::function<void()> fn) {
    // Main thread only, like the bus itself; 0 is kept for empty and bound actions.
    EventAction a;
    if (!fn) return a;
    a.fn_ = std::make_shared<const std::function<void()>>(std::move(fn));
    a.serial_ = ++SessionState::Current().nextEventSerial;
    return a;
}

// ---------------- EventMulticast

void EventMulticast::Add(const EventAction& action) {
    // Adding nothing leaves the list as it is, like combining a delegate with null.
    if (action.IsEmpty()) return;
    _actions.push_back(Entry{action});
}

void EventMulticast::Remove(const EventAction& action) {
    if (_raising > 0) {
        // Entries must keep their places while a walk is under way; compacted when it ends.
        for (auto& e : _actions)
            if (!e.removed && e.action == action) {
                e.removed = true;
                _hasRemoved = true;
            }
        return;
    }
    std::erase_if(_actions, [&](const Entry& e) { return e.action == action; });
}

void EventMulticast::Invoke() {
    // Only the registrations present when the raise began take part in it.
    const size_t end = _actions.size();
    struct Depth {
        EventMulticast& self;
        explicit Depth(EventMulticast& s) : self(s) { ++self._raising; }
        ~Depth() {
            if (--self._raising == 0 && self._hasRemoved) {
                std::erase_if(self._actions, [](const Entry& e) { return e.removed; });
                self._hasRemoved = false;
            }
        }
    } depth(*this);
    for (size_t i = 0; i < end; ++i) {
        if (_actions[i].removed) continue;
        // A copy: the listener may add to this list (which can move its storage) or remove
        // itself, and its function must stay alive until it returns.
        EventAction action = _actions[i].action;
        action();
    }
}

size_t EventMulticast::Count() const {
    return static_cast<size_t>(
        std::count_if(_actions.begin(), _actions.end(), [](const Entry& e) { return !e.removed; }));
}

// ---------------- ManagerEvents::OwnerWatch

// Rides on an owner object and tells the bus when the object goes. OnDestroy covers objects
// destroyed through the world; the destructor covers objects that never woke up (inactive or
// outside a world when they first listened), which get no OnDestroy.
class ManagerEvents::OwnerWatch : public engine::Component {
public:
    OwnerWatch(ManagerEvents* bus, engine::GameObject* owner) : _bus(bus), _owner(owner) {}
    ~OwnerWatch() override { Notify(); }

    ManagerEvents* _bus;

protected:
    void OnDestroy() override { Notify(); }

private:
    void Notify() {
        if (ManagerEvents* bus = std::exchange(_bus, nullptr)) bus->OnOwnerDestroyed(_owner);
    }

    engine::GameObject* _owner;
};

// ---------------- ManagerEvents

ManagerEvents::~ManagerEvents() {
    // Owners may outlive a bus (tests make many); their watches must not call back into it.
    for (auto& [owner, entry] : _cache)
        if (OwnerWatch* w = entry.watch.Get()) w->_bus = nullptr;
}

engine::Task<bool> ManagerEvents::Initialize() { return engine::Task<bool>::FromResult(true); }

void ManagerEvents::Destroy() {}

void ManagerEvents::Watch(engine::GameObject* owner, OwnerEntry& entry) {
    // Reuse a watch left idle by an earlier owner-wide removal, so an object that listens,
    // unsubscribes and listens again still carries one watch per bus.
    for (OwnerWatch* w : owner->GetComponents<OwnerWatch>())
        if (w->_bus == this || w->_bus == nullptr) {
            w->_bus = this;
            entry.watch = w;
            return;
        }
    entry.watch = owner->AddComponent<OwnerWatch>(this, owner);
}

ManagerEvents& ManagerEvents::AddListener(engine::GameObject* self, EventId id, const EventAction& param) {
    if (!self) throw engine::NullReferenceError("ManagerEvents.AddListener: the owner object is null");
    EventMulticast& event = _events[id];
    auto [it, inserted] = _cache.try_emplace(self);
    if (inserted) Watch(self, it->second);
    event.Add(param);
    GetEventDetail(self, id).Actions.push_back(param);
    return *this;
}

ManagerEvents& ManagerEvents::RemoveListener(engine::GameObject* self) {
    auto it = _cache.find(self);
    if (it == _cache.end()) return *this;
    OwnerEntry entry = std::move(it->second);
    _cache.erase(it);
    if (OwnerWatch* w = entry.watch.Get()) w->_bus = nullptr;
    for (const EventDetail& detail : entry.details)
        for (const EventAction& action : detail.Actions) RemoveListener(detail.EventId, action);
    return *this;
}

void ManagerEvents::RemoveListener(EventId id, const EventAction& param) {
    auto it = _events.find(id);
    if (it != _events.end()) it->second.Remove(param);
}

ManagerEvents& ManagerEvents::DispatcherListener(EventId id) {
    auto it = _events.find(id);
    // std::map keeps the entry where it is even if a listener makes new identifiers meanwhile.
    if (it != _events.end()) it->second.Invoke();
    return *this;
}

ManagerEvents::EventDetail& ManagerEvents::GetEventDetail(engine::GameObject* self, EventId id) {
    if (!self) throw engine::NullReferenceError("ManagerEvents.GetEventDetail: the owner object is null");
    auto [it, inserted] = _cache.try_emplace(self);
    if (inserted) Watch(self, it->second);
    std::vector<EventDetail>& details = it->second.details;
    for (EventDetail& d : details)
        if (d.EventId == id) return d;
    details.push_back(EventDetail{{}, id});
    return details.back();
}

void ManagerEvents::OnOwnerDestroyed(engine::GameObject* owner) { RemoveListener(owner); }

const std::vector<ManagerEvents::EventDetail>* ManagerEvents::Details(engine::GameObject* self) const {
    auto it = _cache.find(self);
    return it == _cache.end() ? nullptr : &it->second.details;
}

size_t ManagerEvents::ListenerCount(EventId id) const {
    auto it = _events.find(id);
    return it == _events.end() ? 0 : it->second.Count();
}
