#pragma once
// The rusher's rule: one direction, drawn when the tank starts, for the rest of its life.
#include "GamePlay/Elements/Tank/Enemy/Move/Modules/BaseEnemyMoveModules.h"

class EnemyOneWayMoveController : public BaseEnemyMoveModules {
public:
    // Draws the direction among left, right, up, down.
    void Begin(EnemyMoveController* enemyMoveController) override;
    bool Update(float deltaTime, engine::Vec2& direction) override;

    engine::Vec2 Direction() const { return _direction; }

private:
    engine::Vec2 _direction;
};
