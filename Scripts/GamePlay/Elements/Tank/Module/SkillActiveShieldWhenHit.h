#pragma once
// A defensive skill: after a hit the tank survives, a 10-second shield goes up with a chance of
// `percent` in 100. The very first such hit of the program's run, on any tank with a chance
// above 10, raises it for sure, so a player trying the skill sees it work.
#include "GamePlay/Elements/Tank/ITankModule.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"

class TankController;

class SkillActiveShieldWhenHit : public engine::Component, public ITankModule {
public:
    static constexpr float kShieldDuration = 10.f;
    // The guaranteed first shield only for skills better than this.
    static constexpr float kTrialPercent = 10.f;

    // Authored: chance in 100.
    float percent = 20.f;

    static void Describe(engine::TypeBuilder<SkillActiveShieldWhenHit>& t) {
        t.Field("percent", &SkillActiveShieldWhenHit::percent);
    }

    void SetTankController(TankController* tankController) override { _tankController = tankController; }
    // Listens to the health module's hits.
    void Begin() override;
    void End() override;

    void AfterTakeDamage();

private:
    TankController* _tankController = nullptr;
};
