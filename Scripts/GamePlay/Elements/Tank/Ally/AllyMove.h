#pragma once
// The player tank's movement, with corner sliding: when an obstacle lies just ahead of only
// one shoulder of the tank, the tank is nudged diagonally toward the free side so it slips
// around block corners instead of sticking on them. The nudge is not normalised: a sliding
// tank moves sqrt(2) times as fast as a straight one, which is what makes the slip feel quick.
//
// Four ray probes per frame into a fixed buffer; nothing is allocated.
#include <array>

#include "GamePlay/Elements/Tank/Module/TankMoveBase.h"
#include "engine/Core/Math.h"
#include "engine/Physics/Physics.h"

class AllyMove : public TankMoveBase {
public:
    static constexpr size_t kHitBuffer = 10;

    // The last wanted direction read (kept for inspection).
    engine::Vec2 move;
    // Length of the forward shoulder probes; set at Begin.
    float distance = 1.f;
    // The tank's scaled collider radius; set at Begin.
    float radius = 0.5f;
    // The tank's local scale; set at Begin.
    engine::Vec2 scale;
    // Obstacle layers ("Bricks", "Water", "Other"); set at Begin.
    engine::LayerMask layerMask;

    // Measures the tank.
    void Begin() override;
    void Progress(float deltaTime) override;

    // The wanted direction, or the corner-sliding nudge.
    engine::Vec2 GetFixedMovementDirection();
    // True when a ray (or, with `useCircleCast`, a circle of radius x 0.5) from `origin` along
    // `direction` over `checkDistance` meets a collider on `layerMask` that is not the tank's.
    bool IsCollisionWithBrick(engine::Vec2 origin, engine::Vec2 direction, float checkDistance,
                              bool useCircleCast = false);

private:
    std::array<engine::RaycastHit, kHitBuffer> hits{};
};
