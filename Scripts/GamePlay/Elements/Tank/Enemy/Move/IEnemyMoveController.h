#pragma once
// One movement behaviour of an enemy tank. The steering module asks its behaviours in order;
// the first that decides sets the tank's wanted direction.
#include "engine/Core/Math.h"

class EnemyMoveController;

class IEnemyMoveController {
public:
    virtual ~IEnemyMoveController() = default;

    // Called once when the steering module builds its behaviours.
    virtual void Begin(EnemyMoveController* enemyMoveController) = 0;
    // True when the behaviour decides, with the new direction in `direction` ((0, 0) to stop).
    virtual bool Update(float deltaTime, engine::Vec2& direction) = 0;
};
