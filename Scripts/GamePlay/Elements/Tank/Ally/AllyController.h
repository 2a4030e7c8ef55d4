#pragma once
// The player's tank. Its numbers come from the science upgrades and from the bullet power the
// profile carries over from the last level; its controls are the on-screen ones, found in the
// ServiceLocator and found again whenever the player switches between pad and joystick.
#include "GamePlay/Elements/Tank/TankController.h"
#include "engine/Scene/ComponentRegistry.h"

class AllyController : public TankController {
public:
    // Seconds from Begin to Ready, and of the shield the tank appears with.
    static constexpr float kReadyDelay = 2.5f;
    static constexpr float kAppearShieldDuration = 5.f;
    static constexpr float kMoveSpeed = 100.f;

    static void Describe(engine::TypeBuilder<AllyController>& t) { DescribeTank(t); }

    void Begin() override;
    void End() override;
    void InitControl() override;
    void ConfigData() override;
};
