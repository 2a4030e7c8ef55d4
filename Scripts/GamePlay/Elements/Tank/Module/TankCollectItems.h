#pragma once
// The tank's pickup module: one listener of the tank's collider module. A collider that
// starts touching the tank and carries a pickup is applied to the tank or the level at once
// (currencies, shields, repairs, the star, freeze, bomb, extra life, the mission item,
// lucky-spin tokens) and then taken off the battlefield.
//
// A pickup is taken only here, when this module accepted it: a tank that is still appearing
// hears no contacts (its collider module drops them), so a pickup it drives over stays where
// it is, and the tank takes every pickup it still overlaps on its first frame of acting.
#include <cstdint>

#include "GamePlay/Elements/Tank/ITankModule.h"
#include "engine/Scene/GameObject.h"

namespace engine {
class Collider2D;
}
class IITem;
class ILevelController;
class ManagerEvents;
class TankController;

class TankCollectItems : public engine::Component, public ITankModule {
public:
    // An extra-life pickup adds a life only while the level has at most this many.
    static constexpr int32_t kMaxLifeToGain = 4;
    // The player's bullets cannot get stronger than this.
    static constexpr int32_t kMaxBulletLevel = 3;
    // Bullet speed once the tank has a star.
    static constexpr float kStarBulletSpeed = 10.f;

    // Remembers the tank and listens to its collider module.
    void SetTankController(TankController* tankController) override;
    // Finds the level controller and the event bus.
    void Begin() override;
    void End() override {}
    // On the tank's first frame of acting, takes the pickups it already overlaps.
    void Progress(float deltaTime) override;

    // False when `other`'s object carries no pickup (or one already taken); otherwise applies
    // it, takes it and returns true.
    bool TriggerEnter2DListener(engine::Collider2D* other);
    // The effect of `pickup` on this tank and the level; an item that cannot be a pickup
    // raises ArgumentOutOfRangeError naming "item".
    void Apply(IITem& pickup);
    // Takes every pickup whose collider overlaps the tank's circle now, nearest first, through
    // the same listener; returns how many were taken.
    int CollectOverlapping();

private:
    ILevelController* _levelViewController = nullptr;
    ManagerEvents* _managerEvents = nullptr;
    TankController* _tankController = nullptr;
    bool _collectOverlapping = false;
};
