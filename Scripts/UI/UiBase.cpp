#include "UI/UiBase.h"

#include "Manager/ManagerSound.h"
#include "Manager/ManagerUi.h"
#include "Manager/ServiceLocator.h"
#include "engine/Core/Log.h"

void UiBase::Awake() {
    mgUi = ServiceLocator::GetService<ManagerUi>();
    // The sound service is a scene component of the boot object; a UI built where none was
    // ever enabled (a tool, a test of layouts) simply makes no sound.
    _managerSound = ServiceLocator::TryGetService<ManagerSound>();
}

void UiBase::OnEnable() {
    if (mgUi) mgUi->AddUi(this);
}

void UiBase::OnDisable() {
    if (mgUi) mgUi->RemoveUi(this);
}

void UiBase::OnWakeUp() { engine::Log::Info("OnWakeUp {0}", ToName(uiName)); }

void UiBase::OnDim() { engine::Log::Info("OnDim {0}", ToName(uiName)); }
