/*
 * Shows a hidden wreck in its death animation and sets off a timed chain of explosions around it.
 * Awake takes the services that are already there and hides the rig; Initialize fetches what is
 * still lacking, shows the rig and starts a repeating timer. Each tick runs Blast, which counts
 * down and ends the timer itself. Initialize has to come before any blast, because Blast uses the
 * level and the sound manager unchecked.
 */
#include "GamePlay/Elements/Tank/Enemy/GhostTankController.h"

#include "GamePlay/Controller/ILevelController.h"
#include "GamePlay/Elements/ICameraShake.h"
#include "Manager/ManagerPool.h"
#include "Manager/ManagerSound.h"
#include "Manager/ServiceLocator.h"
#include "engine/Core/Errors.h"
#include "engine/Engine.h"
#include "engine/Time/Scheduler.h"

void GhostTankController::Describe(engine::TypeBuilder<GhostTankController>& t) {
    t.Field("skeletonAnimation", &GhostTankController::skeletonAnimation)
        .Field("prefabExplosion", &GhostTankController::prefabExplosion);
}

void GhostTankController::Awake() {
    // A wreck made before the battlefield is up (a preview, a template check) finds them at
    // Initialize instead.
    if (ServiceLocator::ServiceAvailable<ILevelController>())
        _levelViewController = ServiceLocator::GetService<ILevelController>();
    _managerSound = ServiceLocator::TryGetService<ManagerSound>();
    if (engine::AnimationPlayer* player = skeletonAnimation.Get()) player->gameObject()->SetActive(false);
}

void GhostTankController::FindServices() {
    if (!_levelViewController) _levelViewController = ServiceLocator::GetService<ILevelController>();
    if (!_managerSound) _managerSound = ServiceLocator::GetService<ManagerSound>();
}

void GhostTankController::Initialize(ObjectDirection viewDirection) {
    FindServices();
    // Built before the rig or the timer is touched, so a direction outside the enum throws with
    // both unchanged. Left gives die_b.
    const std::string animation = "die_" + GetAnimationNameByObjectDirection(viewDirection);
    if (engine::AnimationPlayer* player = skeletonAnimation.Get()) {
        player->gameObject()->SetActive(true);
        player->SetAnimation(animation, true);
    }

    // A pooled wreck used again starts a fresh chain.
    auto& scheduler = engine::Engine::Get().scheduler();
    // Otherwise a chain still running from the last use would go on beside the new one and count
    // down the same _pendingBlasts.
    scheduler.Cancel(_blastTimer);
    _pendingBlasts = kBlastCount;
    _blastTimer = scheduler.Repeat(
        kBlastDelay, kBlastInterval, [this] { Blast(); }, gameObject());
}

void GhostTankController::Blast() {
    // Counted before the effects: the sixth tick, 1.5 s after Initialize, reaches 0 and cancels
    // the timer but still goes off as the last blast.
    if (--_pendingBlasts <= 0) {
        engine::Engine::Get().scheduler().Cancel(_blastTimer);
        _blastTimer = 0;
        _pendingBlasts = 0;
    }
    ShakeCamera();
    if (prefabExplosion) {
        engine::Random& random = engine::Engine::Get().random();
        // The offsets are drawn separately, so blasts fill a square whose corners lie about 1.41
        // units from the centre.
        const float u = random.Range(-kBlastSpread, kBlastSpread);
        const float v = random.Range(-kBlastSpread, kBlastSpread);
        const engine::Vec2 position = gameObject()->position() + engine::Vec2{u, v};
        if (engine::GameObject* explosion = ObjectPoolExtention::Spawn(*prefabExplosion.target, position, 0.f)) {
            explosion->SetParent(_levelViewController->OtherObjContainer());
            explosion->SetPosition(position);
        }
    }
    _managerSound->PlayAudio(AudioClipId::TankExplosion);
}

std::string GhostTankController::GetAnimationNameByObjectDirection(ObjectDirection objectDirection) {
    switch (objectDirection) {
        case ObjectDirection::Up:
            return "a";
        case ObjectDirection::Down:
            return "c";
        case ObjectDirection::Left:
        case ObjectDirection::Right:
            return "b";
    }
    throw engine::ArgumentOutOfRangeError("objectDirection", ToName(objectDirection));
}

void GhostTankController::ShakeCamera() {
    ICameraShake* camera = ServiceLocator::GetService<ICameraShake>();
    // A null camera costs only the shake; Blast still goes on to its explosion and sound.
    if (!camera) return;
    camera->Shake(0.15f, 0.3f, 0.1f);
}
