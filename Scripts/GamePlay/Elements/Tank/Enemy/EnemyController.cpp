/*
 * Gives an enemy its start delay, its controls and its battle numbers, and counts its loss for the
 * daily quests. Speeds scale with the level's difficulty alone, while hit points and damage scale
 * with the star grade alone.
 */
#include "GamePlay/Elements/Tank/Enemy/EnemyController.h"

#include <algorithm>

#include "GamePlay/Elements/Tank/IFireController.h"
#include "GamePlay/Elements/Tank/IMoveController.h"
#include "Manager/LevelData/ManagerGenLevelData.h"
#include "Manager/Science/ManagerScience.h"
#include "Manager/ServiceLocator.h"
#include "engine/Core/Log.h"
#include "Manager/SessionState.h"

void EnemyController::Describe(engine::TypeBuilder<EnemyController>& t) { DescribeEnemy(t); }

void EnemyController::Begin() {
    TankController::Begin();
    // EnemyMoveController does not steer until data.ready is true, so an enemy stands still at
    // first.
    ScheduleReady(kReadyDelay);
}

void EnemyController::Destroy() {
    TankController::Destroy();
    TrackQuest(QuestEnum::DestroyEnemy);
}

void EnemyController::TrackQuest(QuestEnum quest) { TrackDailyQuest(quest); }

void EnemyController::InitControl() {
    _moveController = gameObject()->GetComponent<IMoveController>();
    _fireController = gameObject()->GetComponent<IFireController>();
}

void EnemyController::ConfigData() {
    ManagerGenLevelData* levels = ServiceLocator::GetService<ManagerGenLevelData>();
    ManagerScience* science = ServiceLocator::GetService<ManagerScience>();
    const float difficulty = levels->GetDifficultPercent();
    const int32_t star = levels->GetStar(tankId);
    // The player's bullet damage: no enemy needs more than maxHitToDie of the player's hits.
    const int32_t playerDamage = static_cast<int32_t>(science->GetStats(EScienceID::Damage));

    data.moveSpeed = speedConfig * difficulty;
    data.bulletSpeed = bulletSpeedConfig * difficulty;
    data.doubleDamagePercent = 0.f;
    data.bulletLevel = bulletLevelConfig;
    data.bulletMaxCount = bulletMaxCountConfig;
    // With star 3, hpConfig 100, a player damage of 120 and maxHitToDie 2, this takes the lesser
    // of 300 and 240: the enemy has 240 and falls to two hits.
    data.originHP = std::min(star * hpConfig, playerDamage * maxHitToDie);
    const int32_t damage = star * damageConfig;
    // Star 1 with damageConfig 30 gives 30, which is raised to 50.
    data.damage = damage > kMinDamage ? damage : kMinDamage;

    engine::Log::Info("{0} Star {1} HP {2} Damage {3}", tankId, star, data.originHP, data.damage);
}
