/*
 * Shields a tank by a damage filter that returns 0, for as long as a countdown lasts. Raise adds
 * the module and sets its time; Progress runs the time down, switches the bubble's animation and
 * asks the tank to remove the module, which leads to End and Teardown. A raise during that wait
 * sets _keep and queues _rejoin, so End leaves the shield intact and Rejoin::End puts it back.
 */
#include "GamePlay/Elements/Tank/Module/TankArmor.h"

#include "GamePlay/Controller/ILevelController.h"
#include "GamePlay/Controller/Updater.h"
#include "GamePlay/Elements/Tank/Module/TankHealthBase.h"
#include "GamePlay/Elements/Tank/TankController.h"
#include "Manager/ManagerSound.h"
#include "Manager/ServiceLocator.h"
#include "engine/Animation/Animator.h"
#include "engine/Engine.h"
#include "engine/Scene/Template.h"

namespace {

TankHealthBase* HealthOf(TankController* tank) {
    if (TankHealthBase* h = tank->data2.tankHealthBase.Get()) return h;
    return tank->gameObject()->GetComponent<TankHealthBase>();
}

}  // namespace

TankArmor* TankArmor::Raise(TankController& tank, float duration) {
    TankArmor* armor = tank.AddModule<TankArmor>();
    // Has to follow AddModule, because Begin sets the duration to kStartDuration and would
    // overwrite an earlier value.
    armor->SetDuration(duration);
    return armor;
}

void TankArmor::Begin() {
    _managerSound = ServiceLocator::GetService<ManagerSound>();
    if (TankHealthBase* health = HealthOf(_tankController)) {
        const DamageFilter filter = DamageFilter::Bind(this, &TankArmor::TakeDamage);
        health->RemoveListener(filter);
        health->AddListener(filter);
    }
    _animState = AnimState::playing;
    _duration = kStartDuration;
    _removalPending = false;
    _keep = false;
    // A bubble that is still there is reused, so a repeated Begin does not stack a second one.
    if (!_spriteArmor) {
        const engine::Template& prefab =
            ServiceLocator::GetService<ILevelController>()->GetPrefab(GameEntityId::TankArmor);
        engine::GameObject* bubble =
            engine::Engine::Get().templates().Instantiate(prefab, _tankController->gameObject());
        _spriteArmor = bubble;
        _spriteAnimator = bubble ? bubble->GetComponentInChildren<engine::Animator>(true) : nullptr;
    }
    _begun = true;
}

void TankArmor::Progress(float deltaTime) {
    _duration -= deltaTime;
    if (_duration <= kEndingDuration) {
        // The state check sets the trigger once, not on each frame: a 10-second shield starts to
        // hide after 7 seconds.
        if (_animState != AnimState::ending) {
            _animState = AnimState::ending;
            Trigger(Hide);
        }
    } else if (_animState == AnimState::ending) {
        // Renewed while blinking out.
        _animState = AnimState::playing;
        Trigger(Show);
    }
    // The flag keeps later frames from asking for the removal again before End has run.
    if (!(_duration > 0.f) && !_removalPending) {
        _removalPending = true;
        _tankController->DestroyModule(this);
    }
}

void TankArmor::End() {
    if (_keep) {
        _keep = false;
        return;
    }
    Teardown();
}

void TankArmor::SetDuration(float duration) {
    _duration = duration;
    // With no removal queued, or no time given, storing the duration is enough.
    if (!_removalPending || !(duration > 0.f)) return;
    // The expired countdown already queued this module's removal; the updater cannot take a
    // queued element back, so the shield lets that End pass and rejoins right after it.
    _removalPending = false;
    Updater* updater = _tankController ? _tankController->data2.updater.Get() : nullptr;
    if (!updater) return;
    _keep = true;
    _rejoin.armor = this;
    updater->End(&_rejoin);
}

int32_t TankArmor::TakeDamage(int32_t /*damage*/) {
    if (_managerSound) _managerSound->PlayAudio(AudioClipId::HitMetal);
    return 0;
}

void TankArmor::Teardown() {
    _removalPending = false;
    _keep = false;
    // Both End and Rejoin::End can get here; _begun lets the clean-up run only once per Begin.
    if (!_begun) return;
    _begun = false;
    if (_tankController)
        if (TankHealthBase* health = HealthOf(_tankController))
            health->RemoveListener(DamageFilter::Bind(this, &TankArmor::TakeDamage));
    auto& world = engine::Engine::Get().world();
    if (engine::GameObject* bubble = _spriteArmor.Get()) world.Destroy(bubble);
    _spriteArmor.Reset();
    _spriteAnimator.Reset();
    // Comes last, since the steps above still use the module's members.
    world.Destroy(this);
}

void TankArmor::Trigger(const char* trigger) {
    if (engine::Animator* animator = _spriteAnimator.Get()) animator->SetTrigger(trigger);
}

void TankArmor::Rejoin::End() {
    TankController* tank = armor->_tankController;
    Updater* updater = tank ? tank->data2.updater.Get() : nullptr;
    // A tank that no longer updates would not run the countdown, so the shield is torn down
    // instead.
    if (updater && tank->CanUpdate())
        updater->Add(armor);
    else
        armor->Teardown();
}
