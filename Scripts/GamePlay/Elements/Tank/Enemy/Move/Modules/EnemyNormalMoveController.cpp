/*
 * Decides only while data.moving is false: it keeps the facing if the sweep is free, else takes
 * GetRandomDirection, whose (0, 0) still counts as an answer.
 */
#include "GamePlay/Elements/Tank/Enemy/Move/Modules/EnemyNormalMoveController.h"

#include "GamePlay/Elements/Tank/Enemy/Move/EnemyMoveController.h"

bool EnemyNormalMoveController::Update(float /*deltaTime*/, engine::Vec2& direction) {
    if (Controller->data.moving) {
        direction = engine::Vec2::Zero();
        return false;
    }
    direction = Controller->ViewDirection();
    if (!Controller->CanMove(direction, kFacingProbeDistance)) direction = GetRandomDirection();
    return true;
}
