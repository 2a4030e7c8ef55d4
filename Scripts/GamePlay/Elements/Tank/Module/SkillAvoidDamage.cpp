/*
 * Puts a damage filter into the tank's health module that turns a hit into 0 when a random draw
 * falls within percent, and otherwise hands the damage on unchanged. Begin registers the filter
 * and End takes it out again.
 */
#include "GamePlay/Elements/Tank/Module/SkillAvoidDamage.h"

#include "GamePlay/Controller/ILevelController.h"
#include "GamePlay/Elements/Tank/Module/TankHealthBase.h"
#include "GamePlay/Elements/Tank/TankController.h"
#include "Manager/ManagerPool.h"
#include "Manager/ServiceLocator.h"
#include "engine/Engine.h"

namespace {

TankHealthBase* HealthOf(TankController* tank) {
    if (TankHealthBase* h = tank->data2.tankHealthBase.Get()) return h;
    return tank->gameObject()->GetComponent<TankHealthBase>();
}

}  // namespace

void SkillAvoidDamage::Begin() {
    if (TankHealthBase* health = HealthOf(_tankController)) {
        const DamageFilter filter = DamageFilter::Bind(this, &SkillAvoidDamage::TakeDamage);
        // A second copy of the filter would give each hit a second draw, so a repeated Begin
        // replaces the first.
        health->RemoveListener(filter);
        health->AddListener(filter);
    }
}

void SkillAvoidDamage::End() {
    if (!_tankController) return;
    if (TankHealthBase* health = HealthOf(_tankController))
        health->RemoveListener(DamageFilter::Bind(this, &SkillAvoidDamage::TakeDamage));
}

int32_t SkillAvoidDamage::TakeDamage(int32_t damage) {
    if (_tankController->data.hp() <= 0) return damage;
    const float draw = engine::Engine::Get().random().Range(0.f, 100.f);
    if (draw > percent) return damage;
    if (prefabEffect) {
        const engine::Vec2 at = gameObject()->position();
        // The effect hangs under the level's container, not the tank, so it does not follow the
        // tank. Its position is set again because the parent has changed.
        if (engine::GameObject* effect = ObjectPoolExtention::Spawn(*prefabEffect.target, at, 0.f)) {
            effect->SetParent(ServiceLocator::GetService<ILevelController>()->OtherObjContainer());
            effect->SetPosition(at);
        }
    }
    return 0;
}
