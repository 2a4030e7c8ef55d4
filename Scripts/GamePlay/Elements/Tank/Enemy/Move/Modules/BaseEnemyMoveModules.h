#pragma once
// What the movement behaviours share: the steering module they serve and the weighted pick of
// a free direction.
#include "GamePlay/Elements/Tank/Enemy/Move/IEnemyMoveController.h"
#include "engine/Core/Math.h"

class BaseEnemyMoveModules : public IEnemyMoveController {
public:
    // Set by Begin.
    EnemyMoveController* Controller = nullptr;

    void Begin(EnemyMoveController* enemyMoveController) override { Controller = enemyMoveController; }

    // A free direction drawn at random, (0, 0) when none is free. Turning back is half as
    // likely as any other free direction while the tank drives; a standing tank picks among
    // all free directions evenly.
    engine::Vec2 GetRandomDirection();
    // The candidates GetRandomDirection draws from, written into `out` (room for 8); returns
    // how many.
    static size_t RandomCandidates(const EnemyMoveController& controller, engine::Vec2* out);
};
