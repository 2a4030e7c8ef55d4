#pragma once
// A tank's hit points. Bullets that touch the tank become damage; the damage runs through a
// chain of filters (shield, avoid-damage skill, ...) before it is applied; a small health bar
// shows for a moment after each change; at 0 the tank is destroyed. Listeners added for
// "after damage" hear every damaging hit, the destroying one included.
//
// No other arithmetic touches a hit: a bullet's damage lands unchanged unless a filter says
// otherwise.
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "GamePlay/Elements/Tank/ITankModule.h"
#include "Manager/ManagerEvents.h"
#include "engine/Core/Math.h"
#include "engine/Core/Ref.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"

namespace engine {
class Collider2D;
}  // namespace engine
class ILevelController;
class ManagerSound;
class TankController;

// A damage filter with an identity, so it can be removed again (std::function cannot be
// compared). Takes the damage so far and returns the damage to pass on; 0 or less ends the
// chain. Bind(object, &Class::Method) takes its identity from the object and the member, so
// binding the same member of the same object twice gives equal filters; Make(fn) gives a new
// identity that copies share.
class DamageFilter {
public:
    DamageFilter() = default;

    static DamageFilter Make(std::function<int32_t(int32_t)> fn);

    template <typename C, typename T>
    requires std::is_base_of_v<C, T>
    static DamageFilter Bind(T* object, int32_t (C::*member)(int32_t)) {
        C* target = object;
        DamageFilter f;
        f.fn_ = std::make_shared<const std::function<int32_t(int32_t)>>(
            [target, member](int32_t damage) { return (target->*member)(damage); });
        f.object_ = target;
        static_assert(sizeof(member) <= sizeof(f.member_), "member pointer does not fit the identity key");
        std::memcpy(f.member_, &member, sizeof(member));
        return f;
    }

    // An empty filter passes the damage on unchanged.
    int32_t operator()(int32_t damage) const { return fn_ ? (*fn_)(damage) : damage; }
    bool IsEmpty() const { return !fn_; }

    friend bool operator==(const DamageFilter& a, const DamageFilter& b) {
        return a.serial_ == b.serial_ && a.object_ == b.object_ &&
               std::memcmp(a.member_, b.member_, sizeof(a.member_)) == 0;
    }

private:
    std::shared_ptr<const std::function<int32_t(int32_t)>> fn_;
    uint64_t serial_ = 0;
    const void* object_ = nullptr;
    unsigned char member_[2 * sizeof(void*)] = {};
};

class TankHealthBase : public engine::Component, public ITankModule {
public:
    // Seconds the bar stays up after the last change.
    static constexpr float kShowDuration = 1.f;

    // Authored: the bar (drawn with an explicit size, whose width is scaled by the health
    // left) and the object that holds the whole bar, shown and hidden.
    engine::Ref<engine::SpriteRenderer> healthBar;
    engine::Ref<engine::GameObject> container;

    static void Describe(engine::TypeBuilder<TankHealthBase>& t) { DescribeHealth(t); }

    // Remembers the tank and puts the bullet listener on the tank's contact module (once,
    // however often the tank enables this module).
    void SetTankController(TankController* tankController) override;
    // Measures the full bar and the full health.
    void Begin() override;
    // Drops the damage filters; the after-damage listeners stay.
    void End() override;
    // Counts the bar's time down and hides it.
    void Progress(float deltaTime) override;

    // The bullet listener: false (not handled) once the level has a result, or for a collider
    // that is not a bullet; otherwise the bullet's damage is taken and it is handled.
    bool TriggerEnter2DListener(engine::Collider2D* other);

    // Runs the filter chain and applies what is left.
    virtual void TakeDamage(int32_t originDamage);
    // Every after-damage listener, in the order added.
    virtual void AfterTakeDamage();

    void UpdateHealthBar();
    // Full health again, with the regeneration effect on the tank.
    void RegenHealth();

    void AddListener(const DamageFilter& filter);
    // Removes every registration of `filter`.
    void RemoveListener(const DamageFilter& filter);
    void AddListener(const EventAction& afterTakeDamage);
    void RemoveListener(const EventAction& afterTakeDamage);

    // --- inspection
    size_t FilterCount() const { return _listeners.size(); }
    size_t AfterTakeDamageCount() const { return _afterTakeDamageListeners.Count(); }
    int32_t MaxHealth() const { return _maxHealth; }
    float ShowDuration() const { return _showDuration; }
    engine::Vec2 OriginSize() const { return _originSize; }
    TankController* tankController() const { return _tankController; }

protected:
    // The authored fields; subclasses call it from their Describe.
    template <class C>
    static void DescribeHealth(engine::TypeBuilder<C>& t) {
        t.Field("healthBar", static_cast<engine::Ref<engine::SpriteRenderer> C::*>(&TankHealthBase::healthBar))
            .Field("container", static_cast<engine::Ref<engine::GameObject> C::*>(&TankHealthBase::container));
    }

    EventMulticast _afterTakeDamageListeners;
    std::vector<DamageFilter> _listeners;
    ILevelController* _levelViewController = nullptr;
    ManagerSound* _managerSound = nullptr;
    int32_t _maxHealth = 0;
    engine::Vec2 _originSize;
    float _showDuration = 0.f;
    TankController* _tankController = nullptr;

private:
    // The bar is measured once: a later Begin (a revived tank) must not take a shrunk bar for
    // the full one.
    bool _measured = false;
};
