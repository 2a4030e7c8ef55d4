/*
 * Listens to the tank's health module and, after a hit that leaves hit points, decides whether to
 * raise a TankArmor. Begin adds the listener and End removes it by binding the same method again.
 * The tank must be set before Begin, which uses it unchecked.
 */
#include "GamePlay/Elements/Tank/Module/SkillActiveShieldWhenHit.h"

#include "GamePlay/Elements/Tank/Module/TankArmor.h"
#include "GamePlay/Elements/Tank/Module/TankHealthBase.h"
#include "GamePlay/Elements/Tank/TankController.h"
#include "engine/Engine.h"
#include "Manager/SessionState.h"

namespace {

TankHealthBase* HealthOf(TankController* tank) {
    if (TankHealthBase* h = tank->data2.tankHealthBase.Get()) return h;
    return tank->gameObject()->GetComponent<TankHealthBase>();
}

}  // namespace

void SkillActiveShieldWhenHit::Begin() {
    if (TankHealthBase* health = HealthOf(_tankController)) {
        const EventAction listener = EventAction::Bind(this, &SkillActiveShieldWhenHit::AfterTakeDamage);
        // Removing first keeps a repeated Begin from registering twice, which would mean two draws
        // per hit.
        health->RemoveListener(listener);
        health->AddListener(listener);
    }
}

void SkillActiveShieldWhenHit::End() {
    if (!_tankController) return;
    if (TankHealthBase* health = HealthOf(_tankController))
        health->RemoveListener(EventAction::Bind(this, &SkillActiveShieldWhenHit::AfterTakeDamage));
}

void SkillActiveShieldWhenHit::AfterTakeDamage() {
    if (_tankController->data.hp() < 1) return;
    if (percent > kTrialPercent && !SessionState::Current().shieldWhenHitTrialed) {
        SessionState::Current().shieldWhenHitTrialed = true;
        TankArmor::Raise(*_tankController, kShieldDuration);
        return;
    }
    const float draw = engine::Engine::Get().random().Range(0.f, 100.f);
    // With percent 20 a draw of 15 raises the shield and one of 35 does not.
    if (draw > percent) return;
    TankArmor::Raise(*_tankController, kShieldDuration);
}
