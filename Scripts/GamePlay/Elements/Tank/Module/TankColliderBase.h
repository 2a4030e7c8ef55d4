#pragma once
// Hands every collider that starts touching the tank to the tank's modules: a chain of
// listeners (the health module's bullet listener, the pickup listener), tried in the order
// added until one handles the contact. A tank that is not ready (still appearing) ignores
// every contact, so it can neither be damaged nor pick anything up.
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "GamePlay/Elements/Tank/ITankModule.h"
#include "engine/Physics/Contacts.h"
#include "engine/Scene/GameObject.h"

namespace engine {
class Collider2D;
}
class TankController;

// A contact listener with an identity, so it can be removed again (std::function cannot be
// compared). Bind(object, &Class::Method) takes its identity from the object and the member, so
// binding the same member of the same object twice gives equal listeners; Make(fn) gives a new
// identity that copies share.
class ColliderListener {
public:
    ColliderListener() = default;

    static ColliderListener Make(std::function<bool(engine::Collider2D*)> fn);

    template <typename C, typename T>
    requires std::is_base_of_v<C, T>
    static ColliderListener Bind(T* object, bool (C::*member)(engine::Collider2D*)) {
        C* target = object;
        ColliderListener l;
        l.fn_ = std::make_shared<const std::function<bool(engine::Collider2D*)>>(
            [target, member](engine::Collider2D* other) { return (target->*member)(other); });
        l.object_ = target;
        static_assert(sizeof(member) <= sizeof(l.member_), "member pointer does not fit the identity key");
        std::memcpy(l.member_, &member, sizeof(member));
        return l;
    }

    // True when the listener handled the contact; an empty listener handles nothing.
    bool operator()(engine::Collider2D* other) const { return fn_ && (*fn_)(other); }
    bool IsEmpty() const { return !fn_; }

    friend bool operator==(const ColliderListener& a, const ColliderListener& b) {
        return a.serial_ == b.serial_ && a.object_ == b.object_ &&
               std::memcmp(a.member_, b.member_, sizeof(a.member_)) == 0;
    }

private:
    std::shared_ptr<const std::function<bool(engine::Collider2D*)>> fn_;
    uint64_t serial_ = 0;
    const void* object_ = nullptr;
    unsigned char member_[2 * sizeof(void*)] = {};
};

class TankColliderBase : public engine::Component, public ITankModule, public engine::ContactHandler {
public:
    void AddListener(const ColliderListener& listener);
    // Removes every registration of `listener`.
    void RemoveListener(const ColliderListener& listener);
    size_t ListenerCount() const { return _listener.size(); }

    void SetTankController(TankController* tankController) override { _tankController = tankController; }
    void Begin() override {}
    void End() override {}

    // The contact handler: a collider started touching the tank.
    void OnCollide(engine::Collider2D* other);

    void OnContactBegin(const engine::Contact2D& contact) override { OnCollide(contact.otherCollider); }
    void OnTriggerBegin(const engine::Contact2D& contact) override { OnCollide(contact.otherCollider); }

private:
    std::vector<ColliderListener> _listener;
    TankController* _tankController = nullptr;
};
