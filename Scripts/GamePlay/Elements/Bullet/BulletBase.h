#pragma once
// A bullet: a pooled physics body that flies straight at constant speed from the moment it is
// armed (Initialize) until the first thing it touches, and carries what that thing needs to
// know: damage, power level and direction of flight. What the touched thing does with it is up
// to that thing (block layers wear a cell, tanks take the damage); the bullet only disappears,
// with an impact effect and a sound:
//   - a collider without a physics body (block layers, the boundary): disappears, sound of a wall;
//   - a body that is not a bullet (a tank): disappears, no sound;
//   - another bullet: a hard bullet flies on; any other disappears, the effect midway between
//     the two, sound of a hard object.
// Deactivated, it is back in its pool, and its shot stops counting against its tank's limit
// once it was the shot's last bullet.
//
// Its collider is meant to be a trigger on a dynamic body, so what it touches is never pushed
// and a hard bullet keeps its course. Which bullets meet which tanks and each other is the
// physics layers' business (AllyBullet / EnemyBullet).
#include <cstdint>

#include "GamePlay/Elements/Bullet/IBullet.h"
#include "GamePlay/Elements/Bullet/IShotOwner.h"
#include "SubModule/DefineClasses.h"
#include "engine/Animation/TrailRenderer.h"
#include "engine/Core/Math.h"
#include "engine/Core/Ref.h"
#include "engine/Physics/Contacts.h"
#include "engine/Physics/Rigidbody2D.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"

class TankController;

class BulletBase : public engine::Component, public IBullet, public engine::ContactHandler {
public:
    // Pitch range of the hit sounds.
    static constexpr float kMinPitch = 1.f;
    static constexpr float kMaxPitch = 1.1f;

    // Authored.
    engine::Ref<engine::Rigidbody2D> rigid2d;
    engine::Ref<engine::TrailRenderer> trailRenderer;
    engine::Ref<engine::SpriteRenderer> bulletSprite;
    // Shown where the bullet ends; may be left unset.
    engine::TemplateRef explosionEffect;
    // Survives meeting other bullets.
    bool hardBullet = false;
    AudioClipId audioHitWall = AudioClipId::NotSet;
    AudioClipId audioHitHardObject = AudioClipId::NotSet;

    static void Describe(engine::TypeBuilder<BulletBase>& t) { DescribeBullet(t); }

    // --- the bullet contract
    engine::Vec2 GetVelocity() const override { return _velocity; }
    // Doubled for a double-damage bullet.
    int32_t GetDamage() const override { return _doubleDamage ? _damage * 2 : _damage; }
    int32_t GetLevel() const override { return _level; }
    // Arms the bullet, in this order: the tank, active, damage, level, body velocity
    // (velocityData x speed), direction, double damage, picture.
    void Initialize(TankController* tankController, int32_t damageData, float speed, int32_t level, bool doubleDamage,
                    engine::Vec2 velocityData) override;

    // The shot this bullet belongs to, told by the gun that fired it right after Initialize.
    // `gun` is the owner's component, whose lifetime the bullet watches.
    void SetShot(engine::Component* gun, IShotOwner* owner, uint64_t shotId);

    void OnContactBegin(const engine::Contact2D& contact) override { OnHit(contact); }
    void OnTriggerBegin(const engine::Contact2D& contact) override { OnHit(contact); }

    // --- inspection
    TankController* tankController() const { return _tankController.Get(); }
    bool IsDoubleDamage() const { return _doubleDamage; }
    // Armed and not yet gone.
    bool InFlight() const { return _inFlight; }

protected:
    template <class C>
    static void DescribeBullet(engine::TypeBuilder<C>& t);

    void Awake() override;
    // Clears the trail and shows it.
    void OnEnable() override;
    // Hides and clears the trail; the bullet no longer counts against its shot.
    void OnDisable() override;

    // The bullet's picture: twice the size for double damage, turned to its heading.
    virtual void UpdateSprite();
    // Whether UpdateSprite turns the picture to the heading (pictures drawn flying up).
    virtual bool TurnsToHeading() const { return true; }

    engine::Ref<TankController> _tankController;
    int32_t _damage = 10;
    bool _doubleDamage = false;
    int32_t _level = 1;
    engine::Vec2 _velocity;

private:
    void OnHit(const engine::Contact2D& contact);
    void ShowExplosion(engine::Vec2 at);
    void PlaySound(AudioClipId id);

    engine::Ref<engine::Component> _shotGun;
    IShotOwner* _shotOwner = nullptr;
    uint64_t _shotId = 0;
    bool _hasShot = false;
    bool _inFlight = false;
};

template <class C>
void BulletBase::DescribeBullet(engine::TypeBuilder<C>& t) {
    t.Field("rigid2d", static_cast<engine::Ref<engine::Rigidbody2D> C::*>(&BulletBase::rigid2d))
        .Field("trailRenderer", static_cast<engine::Ref<engine::TrailRenderer> C::*>(&BulletBase::trailRenderer))
        .Field("bulletSprite", static_cast<engine::Ref<engine::SpriteRenderer> C::*>(&BulletBase::bulletSprite))
        .Field("explosionEffect", static_cast<engine::TemplateRef C::*>(&BulletBase::explosionEffect))
        .Field("hardBullet", static_cast<bool C::*>(&BulletBase::hardBullet))
        .Field("audioHitWall", static_cast<AudioClipId C::*>(&BulletBase::audioHitWall))
        .Field("audioHitHardObject", static_cast<AudioClipId C::*>(&BulletBase::audioHitHardObject));
}
