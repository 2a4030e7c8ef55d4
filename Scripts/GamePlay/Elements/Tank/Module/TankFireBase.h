#pragma once
// A tank's gun. While the tank's fire controller asks to fire, a shot leaves whenever the
// cooldown has run out and fewer shots than the tank's limit are in flight; at the limit the
// tank clicks instead (the fail sound) and tries again after a cooldown. Letting go of fire
// clears the cooldown, so pressing again fires at once.
//
// A shot is one bullet from every fire point of the tank's current facing. It counts once
// against the limit, however many bullets it has, and it stays counted until the last of its
// bullets has disappeared; the count never drops below 0. (Releasing one count per bullet would
// let a two-barrelled tank drift below 0 and fire without limit ever after.)
//
// Bullets come from the object pool; a shot allocates nothing once the pool is warm.
#include <cstdint>
#include <vector>

#include "GamePlay/Elements/Bullet/IShotOwner.h"
#include "GamePlay/Elements/Tank/ITankModule.h"
#include "SubModule/DefineClasses.h"
#include "engine/Core/Math.h"
#include "engine/Core/Ref.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"

class ManagerSound;
class TankController;

class TankFireBase : public engine::Component, public ITankModule, public IShotOwner {
public:
    // Pitch range of the shot and click sounds.
    static constexpr float kMinPitch = 1.f;
    static constexpr float kMaxPitch = 1.1f;

    // Authored. One fire point per facing (objects on the tank; their world positions are read
    // at the moment of the shot) ...
    engine::Ref<engine::GameObject> up;
    engine::Ref<engine::GameObject> down;
    engine::Ref<engine::GameObject> left;
    engine::Ref<engine::GameObject> right;
    // ... and the points actually used per facing: one bullet leaves from each per shot. A
    // facing whose list is left empty uses its single point above.
    std::vector<engine::Ref<engine::GameObject>> fireUp;
    std::vector<engine::Ref<engine::GameObject>> fireDown;
    std::vector<engine::Ref<engine::GameObject>> fireLeft;
    std::vector<engine::Ref<engine::GameObject>> fireRight;
    // Entry bulletLevel - 1 is the bullet fired at that level.
    std::vector<engine::TemplateRef> bulletPrefabs;
    AudioClipId fireAudioClipId = AudioClipId::NotSet;
    AudioClipId fireFailedAudioClipId = AudioClipId::NotSet;
    float fireAudioVolume = 1.f;

    static void Describe(engine::TypeBuilder<TankFireBase>& t);

    void SetTankController(TankController* tankController) override { _tankController = tankController; }
    // Finds the level's bullet container and the sound service; forgets the shots of an earlier
    // life of the tank.
    void Begin() override;
    void End() override {}
    // Fires while the tank wants to; otherwise clears the cooldown.
    void Progress(float deltaTime) override;

    // One firing step of a frame of `deltaTime` seconds.
    void Fire(float deltaTime);
    // Fires one shot now, whatever the cooldown and the limit.
    void SpawnABullet();
    // World positions of the fire points of the current facing, in list order; a single
    // (0, 0) for a tank facing none of the four ways. Valid until the next call.
    const std::vector<engine::Vec2>& GetBulletsPosition();
    // The unit vector of the current facing; (0, 0) with an error logged for any other facing.
    engine::Vec2 GetBulletVelocity() const;
    // World position of the single fire point of the current facing; (0, 0) with an error
    // logged for any other facing.
    engine::Vec2 GetBulletPosition() const;
    void StopFire();
    // Authoring aid: each facing's list becomes its single point.
    void FixFirePositionEditor();

    // A bullet of shot `shotId` disappeared; the last one of its shot frees the shot's count.
    // Shots of an earlier life of the tank are ignored.
    void ReleaseBullet(uint64_t shotId) override;
    // Shots with bullets still in flight.
    size_t ShotsInFlight() const { return _shots.size(); }

    TankController* tankController() const { return _tankController; }

protected:
    engine::Ref<engine::GameObject> _bulletParent;
    ManagerSound* _managerSound = nullptr;
    TankController* _tankController = nullptr;

private:
    struct Shot {
        uint64_t id = 0;
        int32_t bullets = 0;
    };
    const std::vector<engine::Ref<engine::GameObject>>* FirePoints(ObjectDirection facing) const;
    // The template of the tank's bullet level (its last when the level is beyond them), or
    // nullptr when it has none; `warn` logs a level beyond them once.
    const engine::Template* CurrentBulletPrefab(bool warn);
    // Fills the pools with what the gun's shots need.
    void FillPools();
    const engine::GameObject* SinglePoint(ObjectDirection facing) const;
    void PlaySound(AudioClipId id);
    // Gives back one count of bulletCount, never going below 0.
    void ReleaseCount();

    std::vector<Shot> _shots;
    uint64_t _nextShotId = 0;
    std::vector<engine::Vec2> _points;
    bool _warnedLevel = false;
};
