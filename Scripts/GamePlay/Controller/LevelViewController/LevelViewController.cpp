// Creation, registration, the scene's end, and what a destroyed tank means for the level.
#include "GamePlay/Controller/LevelViewController/LevelViewController.h"

#include "GamePlay/Controller/Updater.h"
#include "GamePlay/Elements/Tank/TankController.h"
#include "SubModule/DefineClasses.h"
// The analytics placeholder repeats the play-state enumeration the game definitions already
// hold; its copy is skipped here until it stops doing so.
#pragma push_macro("IRONBRICK_DEFINE_ENUM")
#undef IRONBRICK_DEFINE_ENUM
#define IRONBRICK_DEFINE_ENUM(Type, LIST)
#include "Manager/AnalyticsService/ManagerAnalytics.h"
#pragma pop_macro("IRONBRICK_DEFINE_ENUM")
#include "Manager/Data/ManagerUserData.h"
#include "Manager/ManagerEvents.h"
#include "Manager/ManagerPool.h"
#include "Manager/ServiceLocator.h"
#include "engine/Engine.h"
#include "engine/Scene/Template.h"
#include "engine/Time/Scheduler.h"

void LevelViewController::Describe(engine::TypeBuilder<LevelViewController>& t) {
    t.Field("prefabConfigs", &LevelViewController::prefabConfigs)
        .Field("dropItemConfigs", &LevelViewController::dropItemConfigs)
        .Field("enemyRewardConfigs", &LevelViewController::enemyRewardConfigs)
        .Field("tankContainer", &LevelViewController::tankContainer)
        .Field("bulletContainer", &LevelViewController::bulletContainer)
        .Field("rewardContainer", &LevelViewController::rewardContainer)
        .Field("otherObjContainer", &LevelViewController::otherObjContainer)
        .Field("allyUpdater", &LevelViewController::allyUpdater)
        .Field("enemyUpdater", &LevelViewController::enemyUpdater);
}

void LevelViewController::Awake() {
    // Per-scene: a new level replaces whatever registered before it.
    ServiceLocator::AddService<LevelViewController>(this);
    ServiceLocator::AddService<ILevelController>(this);
    ServiceLocator::AddService<ISpawnPositionReceiver>(this);
}

void LevelViewController::OnDestroy() {
    engine::Engine::Get().scheduler().Cancel(_startGameSchedule);
    _startGameSchedule = 0;
    // Leaving during a booster drop must not leave the drop marked as running for good.
    StopStartingBoosterDrop();
    // Pooled instances belong to this scene and go with it.
    if (ManagerPool* pool = ServiceLocator::TryGetService<ManagerPool>()) pool->ClearAllPool();
    ServiceLocator::RemoveService<LevelViewController>(this);
    ServiceLocator::RemoveService<ILevelController>(this);
    ServiceLocator::RemoveService<ISpawnPositionReceiver>(this);
}

const engine::Template& LevelViewController::GetPrefab(GameEntityId gameEntityId) const {
    return prefabConfigs->GetPrefab(gameEntityId);
}

void LevelViewController::SetTankAlly(TankController* tank) { _tankAlly = tank; }

void LevelViewController::RaiseEvent(EventId id) {
    ManagerEvents* events = _managerEvents;
    if (!events && ServiceLocator::ServiceAvailable<ManagerEvents>())
        events = ServiceLocator::GetService<ManagerEvents>();
    if (events) events->DispatcherListener(id);
}

void LevelViewController::LogPlayState(ETrackPlayState state, int32_t level) {
    // Boot does not register analytics yet; a level must play without it.
    if (!_managerAnalytics && ServiceLocator::ServiceAvailable<ManagerAnalytics>())
        _managerAnalytics = ServiceLocator::GetService<ManagerAnalytics>();
    if (!_managerAnalytics || !_managerUserData) return;
    _managerAnalytics->LogEvent(state, level, _managerUserData->data.tankSelecting, _managerUserData->tmpData.gameType);
}

void LevelViewController::EntityDestroy(TankController* tankController) {
    if (!tankController) return;
    const GameEntityId id = tankController->tankId;
    const int32_t number = ToInt(id);
    const bool playerTank = number >= ToInt(GameEntityId::TankAlly1) && number <= ToInt(GameEntityId::TankBooster);

    if (playerTank || id == GameEntityId::Headquarters || id == GameEntityId::Ambulance) {
        // The very first level is a lesson: the player loses no lives in it.
        if (playerTank && _managerUserData && _managerUserData->levelTotal() != 0) _data.Life -= 1;
        if (Updater* updater = allyUpdater.Get()) updater->End(tankController);
    } else {
        _data.Score += tankController->data.destroyScore * 10;
        AddDestroyedTank(id);
        DropItemsForDestroyedTank(id, tankController->gameObject()->position());
        Destroy(id);
        if (Updater* updater = enemyUpdater.Get()) updater->End(tankController);
        RaiseEvent(EventId::UpdateScore);
    }
    RaiseEvent(EventId::UpdateUI);
}
