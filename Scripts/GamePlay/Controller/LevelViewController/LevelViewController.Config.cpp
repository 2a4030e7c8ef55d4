// The progress checks of a level, built once when it starts, by its mission.
#include "GamePlay/Controller/LevelViewController/LevelViewController.h"

#include "Manager/ManagerSound.h"
#include "Manager/ServiceLocator.h"
#include "engine/Core/Errors.h"

namespace {

constexpr size_t kBattleChannels = 16;

}  // namespace

void LevelViewController::InitializeProgress() {
    // Room for the battle's sounds at once (shots, hits and blasts of every tank out).
    if (auto* sound = ServiceLocator::TryGetService<ManagerSound>()) sound->ReserveChannels(kBattleChannels);
    _progress.push_back([this] { return CheckLife(); });
    _progress.push_back([this] { return CheckMissionComplete(); });
    _progress.push_back([this] { return CleanListTankEnemy(); });
    _progress.push_back([this] { return CheckAndSpawnEnemy(); });
    _progress.push_back([this] { return CheckAndSpawnAlly(); });

    switch (_data.GameMode) {
        case EGameMode::DestroyEnemy:
        case EGameMode::HuntEnemySupportUnit:
            break;
        case EGameMode::DestroyBoss:
            _progress.push_back([this] { return CheckAndSpawnBoss(); });
            break;
        case EGameMode::ProtectHeadQuarter:
            // The headquarters appends its own check while it starts.
            SpawnSpecialAlly(GameEntityId::Headquarters, _spawnSpecialPosition[GameEntityId::Headquarters]);
            break;
        case EGameMode::CoverAlly:
            // The convoy sets off from the headquarters' place; it appends its check and mission.
            SpawnSpecialAlly(GameEntityId::Ambulance, _spawnSpecialPosition[GameEntityId::Headquarters]);
            break;
        case EGameMode::CollectItems:
            AddDropRuleCollectMission();
            break;
        default:
            throw engine::ArgumentOutOfRangeError("GameMode", static_cast<long long>(ToInt(_data.GameMode)));
    }
}

void LevelViewController::AddGameMode(Progress progress) { _progress.push_back(std::move(progress)); }

void LevelViewController::AddMission(Progress mission) { _mission.push_back(std::move(mission)); }
