/*
 * Sets the base up for a level and answers the events that concern it. Begin runs the base start
 * first, because the steps after it use the level and event managers, which this class does not
 * set itself. InitData then fills the tank data and hands CheckLive to the level, and the bus
 * events drive healing, shield, warning and quest progress. Hit points are not lowered here:
 * TakeDamage and CheckLive only read them.
 */
#include "GamePlay/Elements/HeadQuarters/HeadQuarterController.h"

#include "GamePlay/Controller/ILevelController.h"
#include "GamePlay/Controller/Updater.h"
#include "GamePlay/Elements/ICameraShake.h"
#include "GamePlay/Elements/Item/IDailyQuestTracker.h"
#include "GamePlay/Elements/Tank/Module/TankArmor.h"
#include "GamePlay/Elements/Tank/Module/TankHealthBase.h"
#include "Manager/ManagerEvents.h"
#include "Manager/ManagerSound.h"
#include "Manager/Science/ManagerScience.h"
#include "Manager/ServiceLocator.h"
#include "engine/Core/Log.h"

void HeadQuarterController::Describe(engine::TypeBuilder<HeadQuarterController>& t) {
    DescribeTank(t);
    t.Field("animator", &HeadQuarterController::animator);
}

void HeadQuarterController::Begin() {
    TankController::Begin();
    InitData();
    InitEventListener();
}

void HeadQuarterController::End() {
    // Undoes Begin in reverse: the subscriptions made last go first, then the base part.
    _managerEvents->RemoveListener(gameObject());
    TankController::End();
}

void HeadQuarterController::InitData() {
    tankId = GameEntityId::Headquarters;
    // The level started it already; the allied updater only has to drive it from now on.
    _levelViewController->AllyUpdater().Add(this);

    ManagerScience* science = ServiceLocator::GetService<ManagerScience>();
    // Starts from fresh data, so this must come before the hit points and facing are written. The
    // cast below drops any fraction.
    data = TankData{};
    data.originHP = static_cast<int32_t>(science->GetStats(EScienceID::HomeHP));
    // A facing is always one of the four, even for a unit that never turns.
    data.viewDirection = ObjectDirection::Up;

    // Enabled only now, so that a module reading the tank data finds the final hit points and
    // facing.
    for (ITankModule* module : gameObject()->GetComponents<ITankModule>()) EnableModule(module);

    // Through a handle: the level may still walk its checks after this object is gone.
    engine::Ref<HeadQuarterController> self(this);
    _levelViewController->AddGameMode([self] {
        HeadQuarterController* hq = self.Get();
        return hq ? hq->CheckLive() : LevelResult::NotSet;
    });
    // Set last, once the modules are enabled and the loss check is registered.
    data.ready = true;
}

void HeadQuarterController::InitEventListener() {
    engine::GameObject* self = gameObject();
    _managerEvents
        ->AddListener(self, EventId::HomeRegenHealth, EventAction::Bind(this, &HeadQuarterController::RegenHealth))
        .AddListener(self, EventId::HomeActiveArmor, EventAction::Bind(this, &HeadQuarterController::ActiveArmor))
        .AddListener(self, EventId::HomeTakeDamage, EventAction::Bind(this, &HeadQuarterController::TakeDamage))
        .AddListener(self, EventId::LevelComplete, EventAction::Bind(this, &HeadQuarterController::Track));
}

LevelResult HeadQuarterController::CheckLive() {
    if (!_live) return LevelResult::NotSet;
    // At or below 0: a health module that counts real damage can overshoot.
    if (data.hp() <= 0) {
        // Makes later checks return at the top, so the loss is reported and the respawn requested
        // only once per object.
        _live = false;
        _levelViewController->AddSpawnOnRevive(tankId, gameObject()->position());
        return LevelResult::Lose;
    }
    return LevelResult::NotSet;
}

void HeadQuarterController::TakeDamage() {
    // The shield is raised before the hit points are checked; only the sound and the animation
    // depend on them.
    ProtectSelf(kHitShieldDuration);
    if (data.hp() <= 0) return;
    _managerSound->PlayAudio(AudioClipId::Warning);
    if (engine::Animator* a = animator.Get()) a->SetTrigger(Warning);
}

void HeadQuarterController::ProtectSelf(float duration) { TankArmor::Raise(*this, duration); }

void HeadQuarterController::Track() { TrackDailyQuest(QuestEnum::ProtectHome); }

void HeadQuarterController::Destroy() {
    if (ICameraShake* camera = ServiceLocator::GetService<ICameraShake>()) {
        // The second shake waits 1.55 seconds because the camera ignores a request while the
        // first, 1.5 seconds long, is running. Only the second vibrates, for 0.2 seconds, as a
        // vibration of 0 is skipped.
        camera->Shake(1.5f, 0.15f, 0.f);
        camera->ShakeWithDelay(1.55f, 0.5f, 0.45f, 0.2f);
    }
    TankController::Destroy();
}

void HeadQuarterController::RegenHealth() {
    // Without a health module the event has no effect.
    if (TankHealthBase* health = data2.tankHealthBase.Get()) health->RegenHealth();
}

void HeadQuarterController::ActiveArmor() {
    // The duration comes from science here, not from kHitShieldDuration as after a hit.
    ProtectSelf(ServiceLocator::GetService<ManagerScience>()->GetStats(EScienceID::HomeArmor));
}
