#include "GamePlay/Elements/Bullet/BulletBase.h"

#include <cmath>

#include "GamePlay/Controller/ILevelController.h"
#include "GamePlay/Elements/Tank/TankController.h"
#include "Manager/ManagerPool.h"
#include "Manager/ManagerSound.h"
#include "Manager/ServiceLocator.h"
#include "engine/Scene/Template.h"

namespace {

constexpr float kRadToDeg = 57.29577951308232f;

}  // namespace

// ---------------------------------------------------------------- lifecycle

void BulletBase::Awake() {
    // Templates that leave the references out get the bullet's own parts.
    if (!rigid2d) rigid2d = gameObject()->GetComponent<engine::Rigidbody2D>();
    if (!trailRenderer) trailRenderer = gameObject()->GetComponentInChildren<engine::TrailRenderer>(true);
    if (!bulletSprite) bulletSprite = gameObject()->GetComponentInChildren<engine::SpriteRenderer>(true);
}

void BulletBase::OnEnable() {
    if (engine::TrailRenderer* trail = trailRenderer.Get()) {
        trail->Clear();
        trail->visible = true;
    }
}

void BulletBase::OnDisable() {
    if (engine::TrailRenderer* trail = trailRenderer.Get()) {
        trail->visible = false;
        trail->Clear();
    }
    if (!_inFlight) return;
    _inFlight = false;
    if (_hasShot) {
        if (_shotGun.Get() && _shotOwner) _shotOwner->ReleaseBullet(_shotId);
    } else if (TankController* tank = _tankController.Get()) {
        // Fired by something other than a gun module: one count per bullet, never below 0.
        if (tank->data.bulletCount > 0) tank->BulletDisableResponse();
    }
}

void BulletBase::Initialize(TankController* tankController, int32_t damageData, float speed, int32_t level,
                            bool doubleDamage, engine::Vec2 velocityData) {
    _tankController = tankController;
    _shotGun.Reset();
    _shotOwner = nullptr;
    _hasShot = false;
    gameObject()->SetActive(true);
    _damage = damageData;
    _level = level;
    if (engine::Rigidbody2D* body = rigid2d.Get()) body->SetLinearVelocity(velocityData * speed);
    _velocity = velocityData;
    _doubleDamage = doubleDamage;
    UpdateSprite();
    _inFlight = true;
}

void BulletBase::SetShot(engine::Component* gun, IShotOwner* owner, uint64_t shotId) {
    _shotGun = gun;
    _shotOwner = owner;
    _shotId = shotId;
    _hasShot = gun != nullptr && owner != nullptr;
}

void BulletBase::UpdateSprite() {
    engine::SpriteRenderer* sprite = bulletSprite.Get();
    if (!sprite) return;
    engine::GameObject* picture = sprite->gameObject();
    picture->SetLocalScale(_doubleDamage ? engine::Vec2{2.f, 2.f} : engine::Vec2::One());
    // The picture points up; the bullet itself is never turned.
    if (!TurnsToHeading() || (_velocity.x == 0.f && _velocity.y == 0.f)) return;
    // -0 would turn a bullet flying down to -180 instead of 180.
    const float across = _velocity.x == 0.f ? 0.f : -_velocity.x;
    picture->SetLocalRotation(std::atan2(across, _velocity.y) * kRadToDeg);
}

// ---------------------------------------------------------------- contacts

void BulletBase::OnHit(const engine::Contact2D& contact) {
    const engine::Vec2 at = gameObject()->position();
    engine::Rigidbody2D* body = contact.otherRigidbody;
    // Both sides of a touch hear it one after the other. When the other side's handler ran
    // first and took its body out (a bullet that went, a tank just destroyed), the contact
    // carries no body any more; the thing still has one.
    if (!body && contact.otherObject) body = contact.otherObject->GetComponentInParent<engine::Rigidbody2D>();
    if (!body) {
        // Block layers, the boundary, any static collider.
        gameObject()->SetActive(false);
        ShowExplosion(at);
        PlaySound(audioHitWall);
        return;
    }
    engine::GameObject* otherObject = body->gameObject();
    if (!otherObject || !otherObject->GetComponent<IBullet>()) {
        // A tank: what it takes is its own business.
        gameObject()->SetActive(false);
        ShowExplosion(at);
        return;
    }
    if (hardBullet) return;
    // Both bullets hear this contact, so both put their effect on the same midpoint.
    const engine::Vec2 midpoint = (at + otherObject->position()) * 0.5f;
    gameObject()->SetActive(false);
    ShowExplosion(midpoint);
    PlaySound(audioHitHardObject);
}

void BulletBase::ShowExplosion(engine::Vec2 at) {
    if (!explosionEffect) return;
    engine::GameObject* effect = ObjectPoolExtention::Spawn(*explosionEffect.target, at, 0.f);
    if (!effect) return;
    if (ILevelController* level = ServiceLocator::TryGetService<ILevelController>())
        effect->SetParent(level->OtherObjContainer());
    effect->SetPosition(at);
}

void BulletBase::PlaySound(AudioClipId id) {
    if (id == AudioClipId::NotSet || !ServiceLocator::ServiceAvailable<ManagerSound>()) return;
    if (ManagerSound* sound = ServiceLocator::GetService<ManagerSound>())
        sound->PlayAudio(id, kMinPitch, kMaxPitch, false, 1.f);
}
