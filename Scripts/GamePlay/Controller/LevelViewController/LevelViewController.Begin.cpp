// The level's start: services, roster and targets, lives, the map, and StartGame once the map
// has been parsed.
#include "GamePlay/Controller/LevelViewController/LevelViewController.h"

#include "GamePlay/Elements/Map/MapParse.h"
#include "Manager/AdMulti/ManagerAdMulti.h"
#include "Manager/Data/ManagerUserData.h"
#include "Manager/LevelData/ManagerGenLevelData.h"
#include "Manager/ManagerEvents.h"
#include "Manager/ManagerSound.h"
#include "Manager/Science/ManagerScience.h"
#include "Manager/ServiceLocator.h"
#include "engine/Core/Log.h"
#include "engine/Engine.h"
#include "engine/Scene/Template.h"
#include "engine/Time/Scheduler.h"

namespace {
// The StartGame poll.
constexpr float kStartGamePoll = 0.25f;
// The temporary rewards of a level, in gold.
constexpr int32_t kWinReward = 30;
constexpr int32_t kCostRevive = 900;
constexpr int32_t kLoseReward = 15;
// From this many completed levels on, lives come from science.
constexpr int32_t kLevelsBeforeScienceLives = 11;
constexpr int32_t kEarlyLives = 5;
// Classic levels up to this one play the map of their own number.
constexpr int32_t kLastClassicLevelWithOwnMap = 10;
}  // namespace

void LevelViewController::Start() {
    engine::Log::Info("Level view controller begin.");

    _managerScience = ServiceLocator::GetService<ManagerScience>();
    _managerGenLevelData = ServiceLocator::GetService<ManagerGenLevelData>();
    _managerAd = ServiceLocator::GetService<ManagerAdMulti>();
    _managerSound = ServiceLocator::GetService<ManagerSound>();
    _managerUserData = ServiceLocator::GetService<ManagerUserData>();
    _managerEvents = ServiceLocator::GetService<ManagerEvents>();
    // Analytics is looked up when first reported to (LogPlayState): boot does not register it.

    TemporaryUserData& tmp = _managerUserData->tmpData;
    tmp.winReward = kWinReward;
    tmp.costRevive = kCostRevive;
    tmp.loseReward = kLoseReward;

    _enemies = _managerGenLevelData->GetEnemies();
    _data.GameMode = _managerGenLevelData->gameMode;
    // Clones: the targets count down during play, the generator's list must stay as prepared.
    for (const EntityBalance& target : _managerGenLevelData->GetTargets()) _data.Targets.push_back(target.Clone());

    ConfigLevelData();
    LoadLevel();

    auto& scheduler = engine::Engine::Get().scheduler();
    scheduler.Cancel(_startGameSchedule);
    _startGameSchedule = scheduler.Repeat(
        kStartGamePoll, kStartGamePoll, [this] { StartGame(); }, gameObject());
}

void LevelViewController::ConfigLevelData() {
    if (_managerUserData->levelTotal() >= kLevelsBeforeScienceLives)
        _data.Life = static_cast<int32_t>(_managerScience->GetStats(EScienceID::Life));
    else
        _data.Life = kEarlyLives;
}

size_t LevelViewController::MapIndex(EGameType gameType, int32_t levelOfType, int32_t levelTotal, size_t mapCount) {
    if (mapCount == 0) throw engine::ArgumentOutOfRangeError("mapCount", static_cast<long long>(mapCount));
    if (gameType == EGameType::Classic && levelOfType <= kLastClassicLevelWithOwnMap && levelOfType >= 0)
        return static_cast<size_t>(levelOfType);
    const long long count = static_cast<long long>(mapCount);
    long long index = static_cast<long long>(levelTotal) % count;
    if (index < 0) index += count;
    return static_cast<size_t>(index);
}

void LevelViewController::LoadLevel() {
    LoadMap();
    engine::Log::Info("Level controller load level completed");
}

void LevelViewController::LoadMap() {
    const PrefabConfigs& prefabs = prefabConfigs.get();
    const size_t index = MapIndex(_managerUserData->tmpData.gameType, _managerUserData->level(),
                                  _managerUserData->levelTotal(), prefabs.maps.size());
    // A level number past the list (a short list in a test table) is the table's fault:
    // GetMap reports it with the index.
    const engine::Template& map = prefabs.GetMap(index);
    _map = engine::Engine::Get().templates().Instantiate(map, gameObject(), engine::Vec2::Zero());
    if (!_map) engine::Log::Error("Map template '{0}' (index {1}) could not be created", map.name(), index);
}

void LevelViewController::StartGame() {
    if (!ServiceLocator::ServiceAvailable<MapParse>()) return;
    const MapParse* parse = ServiceLocator::GetService<MapParse>();
    if (!parse || !parse->done) return;

    engine::Engine::Get().scheduler().Cancel(_startGameSchedule);
    _startGameSchedule = 0;

    InitializeProgress();
    SpawnTankAlly();

    // Moved out before running: an action that queues another (the state is still
    // Initializing) gets it run in the next round, once, instead of losing it.
    while (!_onInitializeComplted.empty()) {
        auto actions = std::move(_onInitializeComplted);
        _onInitializeComplted.clear();
        for (auto& action : actions)
            if (action) action();
    }

    DropStartingBooster();
    _levelState = LevelState::Playing;
    LogPlayState(ETrackPlayState::Start, _managerUserData->level());
    InitDropData();
    AddDropRuleStar();
    engine::Log::Info("Level controller init completed");
}

void LevelViewController::AddActionAfterInitComplete(std::function<void()> action) {
    if (!action) return;
    if (_levelState == LevelState::Initializing)
        _onInitializeComplted.push_back(std::move(action));
    else
        action();
}
