/*
 * Gives a tank its starting numbers; moveSpeed, damage, doubleDamagePercent and originHP stay as
 * they were, so this alone is no full reset.
 */
#include "GamePlay/Elements/Tank/TankData.h"

void TankData::Default() {
    ready = false;
    fireEnable = true;
    moveEnable = true;
    viewDirection = ObjectDirection::Up;
    movementDirection = engine::Vec2::Up();
    fire = false;
    fireRemainingDuration = 0.f;
    bulletLevel = 1;
    bulletCount = 0;
    bulletMaxCount = 1;
    hpLost = 0;
    fireCooldown = 0.5f;
    bulletSpeed = 7.f;
    destroyScore = 10;
}
