// The progress checks themselves, the targets, and the special units' hooks into the mission.
#include "GamePlay/Controller/LevelViewController/LevelViewController.h"

#include <algorithm>

#include "GamePlay/Elements/Tank/TankController.h"
#include "engine/Core/Errors.h"
#include "engine/Core/Log.h"

namespace {
bool IsBoss(GameEntityId id) {
    return ToInt(id) >= ToInt(GameEntityId::TankEnemy1Big) && ToInt(id) < ToInt(GameEntityId::TankEnemyBigEnd);
}
}  // namespace

LevelResult LevelViewController::CheckLife() { return _data.Life <= 0 ? LevelResult::Lose : LevelResult::NotSet; }

LevelResult LevelViewController::CheckMissionComplete() {
    // The extra missions run only once the targets are met, the field only once both hold.
    if (CheckTarget() != LevelResult::Win) return LevelResult::NotSet;
    if (CheckExtMissionComplete() != LevelResult::Win) return LevelResult::NotSet;
    if (!EnemiesDestroyed()) return LevelResult::NotSet;
    return LevelResult::Win;
}

LevelResult LevelViewController::CleanListTankEnemy() {
    std::erase_if(_tankEnemy, [](const engine::Ref<TankController>& ref) {
        const TankController* tank = ref.Get();
        return !tank || !tank->gameObject()->activeInHierarchy();
    });
    return LevelResult::NotSet;
}

LevelResult LevelViewController::CheckAndSpawnBoss() {
    if (!EnemiesDestroyed()) return LevelResult::NotSet;
    // Every boss still to beat comes at once; while one lives the field is not clear, so none
    // is sent twice.
    const std::vector<EntityBalance> targets = _data.Targets;
    for (const EntityBalance& target : targets) {
        if (target.balance <= 0 || !IsBoss(target.gameEntity)) continue;
        LevelConfigEnemy boss(target, 1);
        SpawnEnemy(boss, true);
    }
    return LevelResult::NotSet;
}

LevelResult LevelViewController::CheckTarget() {
    switch (_data.GameMode) {
        case EGameMode::DestroyEnemy:
        case EGameMode::DestroyBoss:
        case EGameMode::HuntEnemySupportUnit:
        case EGameMode::CollectItems:
            for (const EntityBalance& target : _data.Targets)
                if (target.balance > 0) return LevelResult::NotSet;
            return LevelResult::Win;
        case EGameMode::ProtectHeadQuarter:
        case EGameMode::CoverAlly:
            // The unit's own checks decide these levels; their targets are not counted.
            return LevelResult::Win;
    }
    throw engine::ArgumentOutOfRangeError("GameMode", static_cast<long long>(ToInt(_data.GameMode)));
}

LevelResult LevelViewController::CheckExtMissionComplete() {
    if (_mission.empty()) return LevelResult::Win;
    for (size_t i = 0; i < _mission.size(); ++i) {
        Progress mission = _mission[i];
        if (mission && mission() == LevelResult::Win) return LevelResult::Win;
    }
    return LevelResult::NotSet;
}

bool LevelViewController::EnemiesDestroyed() const { return GetEnemyRemaining() <= 0 && _tankEnemy.empty(); }

void LevelViewController::CollectItemMission(Items item) {
    if (item != Items::CollectItem) {
        engine::Log::Warning("This mission is not designed yet.");
        return;
    }
    auto it = std::find_if(_data.Targets.begin(), _data.Targets.end(),
                           [](const EntityBalance& t) { return t.gameEntity == GameEntityId::CollectItem; });
    if (it == _data.Targets.end()) {
        engine::Log::Info("No mission, yet a mission item was created?");
        return;
    }
    // Never below 0: a count that overshoots would make the level unwinnable.
    if (it->balance > 0) it->balance -= 1;
    if (it->balance <= 0) DontSpawnMoreEnemy();
}

void LevelViewController::DestroyEnemySupport() {
    for (const EntityBalance& target : _data.Targets)
        if (target.balance != 0) return;
    engine::Log::Warning("No more tanks are added.");
    DontSpawnMoreEnemy();
}
