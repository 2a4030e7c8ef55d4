/*
 * Runs a timer down on each Update and answers only when it is below zero at a crossing; otherwise
 * the next behaviour is asked.
 */
#include "GamePlay/Elements/Tank/Enemy/Move/Modules/EnemyRandomMoveController.h"

#include "GamePlay/Elements/Tank/Enemy/Move/EnemyMoveController.h"
#include "engine/Engine.h"

bool EnemyRandomMoveController::Update(float deltaTime, engine::Vec2& direction) {
    _nextRandomTime -= deltaTime;
    if (_nextRandomTime < 0.f && Controller->data.availableDirections.size() >= kCrossingDirections) {
        // With randomDelayTime 5 the new interval lies between 4 and 6 seconds.
        _nextRandomTime =
            Controller->data.randomDelayTime * engine::Engine::Get().random().Range(kMinDelayFactor, kMaxDelayFactor);
        direction = GetRandomDirection();
        return true;
    }
    direction = engine::Vec2::Zero();
    return false;
}
