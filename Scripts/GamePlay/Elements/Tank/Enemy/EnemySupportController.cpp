/*
 * Reports the loss to the level after the ordinary enemy destruction.
 */
#include "GamePlay/Elements/Tank/Enemy/EnemySupportController.h"

#include "GamePlay/Controller/ILevelController.h"

void EnemySupportController::Destroy() {
    EnemyController::Destroy();
    _levelViewController->DestroyEnemySupport();
}
