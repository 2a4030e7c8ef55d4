/*
 * Turns bullet contacts into lost hit points. The contact module calls the bullet listener, which
 * looks up the bullet and hands its damage to TakeDamage; what the filters leave is added to the
 * tank's hpLost, and then the tank is either destroyed or gets a hit sound and a redrawn bar.
 * SetTankController must run before Begin, because Begin reads the full health through the stored
 * tank. The health itself lives in the tank's data; this module keeps only the full value, the
 * bar's size and its timer.
 */
#include "GamePlay/Elements/Tank/Module/TankHealthBase.h"

#include <algorithm>
#include <utility>

#include "GamePlay/Controller/ILevelController.h"
#include "GamePlay/Elements/Bullet/IBullet.h"
#include "GamePlay/Elements/Tank/Module/TankColliderBase.h"
#include "GamePlay/Elements/Tank/TankController.h"
#include "Manager/ManagerSound.h"
#include "Manager/ServiceLocator.h"
#include "engine/Physics/Collider2D.h"
#include "engine/Physics/Rigidbody2D.h"
#include "Manager/SessionState.h"

namespace {

// The bullet contract of whatever a collider belongs to: its own object's, or its body's.
IBullet* BulletOf(const engine::Collider2D* other) {
    if (!other) return nullptr;
    // The collider's own object is asked first. The body is the second try, so a bullet whose
    // collider sits on another object than its bullet component is still found.
    if (engine::GameObject* o = other->gameObject())
        if (IBullet* bullet = o->GetComponent<IBullet>()) return bullet;
    if (engine::Rigidbody2D* body = other->attachedRigidbody())
        if (engine::GameObject* o = body->gameObject()) return o->GetComponent<IBullet>();
    return nullptr;
}

TankColliderBase* ColliderModuleOf(TankController* tank) {
    // The stored handle is preferred; the direct lookup serves a tank whose handle is empty.
    if (TankColliderBase* c = tank->data2.tankColliderBase.Get()) return c;
    return tank->gameObject()->GetComponent<TankColliderBase>();
}

}  // namespace

DamageFilter DamageFilter::Make(std::function<int32_t(int32_t)> fn) {
    // Main thread only; 0 is kept for empty and bound filters.
    DamageFilter f;
    // Wrapping an empty function would make the filter look usable and throw when called. Returned
    // like this it reports IsEmpty, and AddListener ignores it.
    if (!fn) return f;
    f.fn_ = std::make_shared<const std::function<int32_t(int32_t)>>(std::move(fn));
    f.serial_ = ++SessionState::Current().nextHealthSerial;
    return f;
}

// ---------------------------------------------------------------- lifecycle

void TankHealthBase::SetTankController(TankController* tankController) {
    _tankController = tankController;
    if (TankColliderBase* collider = ColliderModuleOf(tankController)) {
        // The tank hands itself over every time it enables the module: one registration only.
        const ColliderListener listener = ColliderListener::Bind(this, &TankHealthBase::TriggerEnter2DListener);
        collider->RemoveListener(listener);
        collider->AddListener(listener);
    }
}

void TankHealthBase::Begin() {
    if (!_measured) {
        if (engine::SpriteRenderer* bar = healthBar.Get()) _originSize = bar->size;
        _measured = true;
    }
    // Whatever hp() gives at this moment counts as a full bar. Unlike the bar's size, it is read
    // again at each Begin.
    _maxHealth = _tankController->data.hp();
    _levelViewController = ServiceLocator::GetService<ILevelController>();
    _managerSound = ServiceLocator::GetService<ManagerSound>();
}

void TankHealthBase::End() { _listeners.clear(); }

void TankHealthBase::Progress(float deltaTime) {
    engine::GameObject* bar = container.Get();
    if (!bar || !bar->activeSelf()) return;
    // Time runs only while the bar is shown. With 1 second left and frames of 0.25, the fourth
    // call hides it.
    _showDuration -= deltaTime;
    if (_showDuration <= 0.f) bar->SetActive(false);
}

// ---------------------------------------------------------------- damage

bool TankHealthBase::TriggerEnter2DListener(engine::Collider2D* other) {
    // The level controller is null until Begin has fetched it, so contacts before that are
    // reported as not handled.
    if (!_levelViewController || !_levelViewController->IsPlaying()) return false;
    IBullet* bullet = BulletOf(other);
    if (!bullet) return false;
    TakeDamage(bullet->GetDamage());
    return true;
}

void TankHealthBase::TakeDamage(int32_t originDamage) {
    int32_t damage = originDamage;
    // By index, on a copy of each filter: a filter may add or remove filters.
    for (size_t i = 0; i < _listeners.size(); ++i) {
        // The copy shares ownership of the function, so it outlives a removal or a reallocation of
        // the list during the call. The size is read again each round, so a filter added meanwhile
        // takes part in this same hit.
        const DamageFilter filter = _listeners[i];
        damage = filter(damage);
        if (damage <= 0) break;
    }
    // A hit of 30 that one filter halves to 15 and the next turns into 0 stops here: no health
    // lost, no sound, no after-damage call. A negative amount cannot heal the tank either.
    if (damage <= 0) return;

    TankController* tank = _tankController;
    tank->data.hpLost += damage;
    if (tank->data.hp() <= 0) {
        // A tank already destroyed (hit twice in one step, say) is not reported again.
        if (tank->CanUpdate()) tank->Destroy();
    } else {
        if (_managerSound) _managerSound->PlayAudio(AudioClipId::HitMetal);
        UpdateHealthBar();
    }
    AfterTakeDamage();
}

void TankHealthBase::AfterTakeDamage() { _afterTakeDamageListeners.Invoke(); }

// ---------------------------------------------------------------- bar

void TankHealthBase::UpdateHealthBar() {
    const int32_t hp = _tankController->data.hp();
    // The casts matter: 30 of 120 must give 0.25, where integer division would give 0. A full
    // health of 0 yields 0 and hides the bar instead of dividing by zero.
    const float x = _maxHealth > 0 ? static_cast<float>(hp) / static_cast<float>(_maxHealth) : 0.f;
    // Scaled from the measured size, not the present one, so repeated hits do not compound. A full
    // width of 2 at 0.25 becomes 0.5.
    if (engine::SpriteRenderer* bar = healthBar.Get()) bar->size = {_originSize.x * std::max(x, 0.f), _originSize.y};
    engine::GameObject* shown = container.Get();
    if (x > 0.f) {
        if (shown) shown->SetActive(true);
        _showDuration = kShowDuration;
    } else {
        if (shown) shown->SetActive(false);
        _showDuration = 0.f;
    }
}

void TankHealthBase::RegenHealth() {
    // Must come before the bar update, which reads hp() to work out its width.
    _tankController->data.hpLost = 0;
    _tankController->AddEffect(GameEntityId::ParticleRegenHealth);
    UpdateHealthBar();
}

// ---------------------------------------------------------------- listeners

void TankHealthBase::AddListener(const DamageFilter& filter) {
    if (filter.IsEmpty()) return;
    _listeners.push_back(filter);
}

void TankHealthBase::RemoveListener(const DamageFilter& filter) {
    // Equality looks at identity, not at the function, so a freshly bound filter for the same
    // object and member removes the stored one.
    std::erase_if(_listeners, [&](const DamageFilter& f) { return f == filter; });
}

void TankHealthBase::AddListener(const EventAction& afterTakeDamage) { _afterTakeDamageListeners.Add(afterTakeDamage); }

void TankHealthBase::RemoveListener(const EventAction& afterTakeDamage) {
    _afterTakeDamageListeners.Remove(afterTakeDamage);
}
