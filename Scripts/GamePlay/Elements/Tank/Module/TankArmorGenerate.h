#pragma once
// A shield generator: raises a shield of `armorDuration` seconds on its tank at intervals, the
// first after a random delay so that tanks spawned together do not all light up at once.
#include "GamePlay/Elements/Tank/ITankModule.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"
#include "engine/Time/Scheduler.h"

class TankController;

class TankArmorGenerate : public engine::Component, public ITankModule {
public:
    // Authored: seconds between shields, seconds per shield, range of the first delay.
    float generateDuration = 20.f;
    float armorDuration = 10.f;
    float beginDurationMin = 1.f;
    float beginDurationMax = 10.f;

    static void Describe(engine::TypeBuilder<TankArmorGenerate>& t);

    // Remembers the tank and (re)starts the generator's timer on this object.
    void SetTankController(TankController* tankController) override;
    void Begin() override {}
    void End() override {}

    // Raises a shield of armorDuration; nothing on a tank that is not acting (appearing or
    // destroyed).
    void AddArmor();

    bool IsGenerating() const;

protected:
    void OnDestroy() override;

private:
    TankController* _tankController = nullptr;
    engine::TimerId _timer = 0;
};
