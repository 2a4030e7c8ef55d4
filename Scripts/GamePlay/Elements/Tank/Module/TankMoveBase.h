#pragma once
// The plain movement module: every frame the tank's body gets the velocity moveSpeed x the
// wanted direction, and the physics stops it at obstacles. A zero direction stops it at once.
//
// Speeds are authored as factors (100 is an ordinary tank); kWorldUnitsPerSpeed turns them
// into world units a second on our one-unit grid, so the pace does not depend on the frame
// rate or on the body's damping.
#include "GamePlay/Elements/Tank/ITankModule.h"
#include "engine/Core/Math.h"
#include "engine/Scene/GameObject.h"

class TankController;

class TankMoveBase : public engine::Component, public ITankModule {
public:
    // A speed factor of 100 drives two and a half cells a second.
    static constexpr float kWorldUnitsPerSpeed = 0.025f;

    void SetTankController(TankController* tankController) override { _tankController = tankController; }
    void Begin() override {}
    void End() override {}
    void Progress(float deltaTime) override;

    TankController* tankController() const { return _tankController; }

protected:
    // Sets the tank's body velocity to moveSpeed x `direction`; nothing without a body.
    void SetVelocity(engine::Vec2 direction);

    TankController* _tankController = nullptr;
};
