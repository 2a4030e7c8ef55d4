/*
 * Hands the tank's wanted direction to its body as a velocity: with moveSpeed 100, a direction of
 * length 1 gives 100 x 0.025 = 2.5 units a second.
 */
#include "GamePlay/Elements/Tank/Module/TankMoveBase.h"

#include "GamePlay/Elements/Tank/TankController.h"
#include "engine/Physics/Rigidbody2D.h"

void TankMoveBase::Progress(float /*deltaTime*/) { SetVelocity(_tankController->data.movementDirection); }

void TankMoveBase::SetVelocity(engine::Vec2 direction) {
    engine::Rigidbody2D* body = _tankController->data2.rigidbody2D.Get();
    if (!body) return;
    body->SetLinearVelocity(direction * (_tankController->data.moveSpeed * kWorldUnitsPerSpeed));
}
