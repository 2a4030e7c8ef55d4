#pragma once
// The plodder's rule: while the tank drives, say nothing; once it stands or is stuck, go on
// the way it faces, or, if that is blocked within a cell, pick a random free direction.
#include "GamePlay/Elements/Tank/Enemy/Move/Modules/BaseEnemyMoveModules.h"

class EnemyNormalMoveController : public BaseEnemyMoveModules {
public:
    // Reach of the probe along the facing.
    static constexpr float kFacingProbeDistance = 1.f;

    bool Update(float deltaTime, engine::Vec2& direction) override;
};
