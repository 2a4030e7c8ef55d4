/*
 * Keeps one scheduler timer per component that raises shields on its tank. SetTankController
 * starts the timer, AddArmor is the callback it repeats, and OnDestroy cancels it.
 */
#include "GamePlay/Elements/Tank/Module/TankArmorGenerate.h"

#include "GamePlay/Elements/Tank/Module/TankArmor.h"
#include "GamePlay/Elements/Tank/TankController.h"
#include "engine/Engine.h"

void TankArmorGenerate::Describe(engine::TypeBuilder<TankArmorGenerate>& t) {
    t.Field("generateDuration", &TankArmorGenerate::generateDuration)
        .Field("armorDuration", &TankArmorGenerate::armorDuration)
        .Field("beginDurationMin", &TankArmorGenerate::beginDurationMin)
        .Field("beginDurationMax", &TankArmorGenerate::beginDurationMax);
}

void TankArmorGenerate::SetTankController(TankController* tankController) {
    _tankController = tankController;
    engine::Engine& eng = engine::Engine::Get();
    // Without this, a second call would leave the old timer running beside the new one, and
    // shields would come from both.
    eng.scheduler().Cancel(_timer);
    const float first = eng.random().Range(beginDurationMin, beginDurationMax);
    _timer = eng.scheduler().Repeat(
        first, generateDuration, [this] { AddArmor(); }, gameObject());
}

void TankArmorGenerate::AddArmor() {
    // A tick that finds the tank unable to act is dropped, not postponed: the next chance comes
    // generateDuration seconds later.
    if (!_tankController || !_tankController->CanUpdate()) return;
    TankArmor::Raise(*_tankController, armorDuration);
}

bool TankArmorGenerate::IsGenerating() const {
    return _timer != 0 && engine::Engine::Get().scheduler().IsScheduled(_timer);
}

void TankArmorGenerate::OnDestroy() {
    if (engine::Engine::Exists()) engine::Engine::Get().scheduler().Cancel(_timer);
    _timer = 0;
}
