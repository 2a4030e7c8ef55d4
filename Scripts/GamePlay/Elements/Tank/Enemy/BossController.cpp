/*
 * Adds an entrance and an exit to an ordinary enemy. The entrance comes after the enemy start, and
 * the exit before the enemy destruction. Both the banner and the wreck are optional: without them
 * the boss still fights and dies as usual.
 */
#include "GamePlay/Elements/Tank/Enemy/BossController.h"

#include "GamePlay/Controller/ILevelController.h"
#include "GamePlay/Elements/IWarningBanner.h"
#include "GamePlay/Elements/Tank/Enemy/GhostTankController.h"
#include "Manager/ManagerEvents.h"
#include "Manager/ManagerPool.h"
#include "Manager/ManagerSound.h"
#include "Manager/ServiceLocator.h"
#include "engine/Core/Log.h"

void BossController::Describe(engine::TypeBuilder<BossController>& t) {
    DescribeEnemy(t);
    t.Field("ghost", &BossController::ghost);
}

void BossController::Begin() {
    EnemyController::Begin();
    Warning();
    _managerEvents->DispatcherListener(EventId::BossComing);
}

void BossController::Warning() {
    _managerSound->PlayMusic(AudioClipId::BattleMusic, true);
    // The banner belongs to the game screen, which may not be up (a bare battlefield, a test):
    // the boss still comes, just unannounced.
    IWarningBanner* banner = ServiceLocator::TryGetService<IWarningBanner>();
    if (!banner) {
        engine::Log::Info("No warning banner: {0} comes unannounced.", tankId);
        return;
    }
    banner->ShowWarning();
}

// The position and facing are read before the enemy destruction runs. EnemyController::Destroy
// also counts DestroyEnemy, so one boss scores for both quests.
void BossController::Destroy() {
    if (ghost) {
        const engine::Vec2 position = gameObject()->position();
        if (engine::GameObject* wreck = ObjectPoolExtention::Spawn(*ghost.target, position, 0.f)) {
            wreck->SetParent(_levelViewController->OtherObjContainer());
            // Set again after the change of parent, so the wreck stands where the boss died
            // whatever reparenting does to its position.
            wreck->SetPosition(position);
            if (GhostTankController* ghostTank = wreck->GetComponent<GhostTankController>())
                ghostTank->Initialize(data.viewDirection);
            else
                engine::Log::Error("The wreck '{0}' of {1} has no GhostTankController.", ghost.name, tankId);
        }
    }
    TrackQuest(QuestEnum::DestroyBoss);
    EnemyController::Destroy();
}
