#pragma once
// A defensive skill: a hit is cancelled with a chance of `percent` in 100, with a small effect
// where the tank is. It is a damage filter, so it only sees hits that earlier filters passed on.
#include <cstdint>

#include "GamePlay/Elements/Tank/ITankModule.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"

class TankController;

class SkillAvoidDamage : public engine::Component, public ITankModule {
public:
    // Authored: chance in 100, and the effect shown when a hit is avoided (may be left unset).
    float percent = 0.f;
    engine::TemplateRef prefabEffect;

    static void Describe(engine::TypeBuilder<SkillAvoidDamage>& t) {
        t.Field("percent", &SkillAvoidDamage::percent).Field("prefabEffect", &SkillAvoidDamage::prefabEffect);
    }

    void SetTankController(TankController* tankController) override { _tankController = tankController; }
    // Joins the health module's damage filters.
    void Begin() override;
    void End() override;

    // The damage filter: `damage`, or 0 when the hit is avoided.
    int32_t TakeDamage(int32_t damage);

private:
    TankController* _tankController = nullptr;
};
