/*
 * Draws an axis direction in Begin and answers with it on every Update, so behaviours listed after
 * this one are never asked.
 */
#include "GamePlay/Elements/Tank/Enemy/Move/Modules/EnemyOneWayMoveController.h"

#include "engine/Engine.h"

void EnemyOneWayMoveController::Begin(EnemyMoveController* enemyMoveController) {
    BaseEnemyMoveModules::Begin(enemyMoveController);
    constexpr engine::Vec2 kChoices[] = {engine::Vec2::Left(), engine::Vec2::Right(), engine::Vec2::Up(),
                                         engine::Vec2::Down()};
    // The upper bound is exclusive: indices 0 to 3.
    _direction = kChoices[engine::Engine::Get().random().Range(0, 4)];
}

bool EnemyOneWayMoveController::Update(float /*deltaTime*/, engine::Vec2& direction) {
    direction = _direction;
    return true;
}
