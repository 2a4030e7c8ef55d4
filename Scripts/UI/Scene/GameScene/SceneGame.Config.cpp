// Which steering control the HUD shows, and the rows of the targets still to destroy.
#include "GamePlay/Controller/LevelViewController/LevelViewController.h"
#include "GamePlay/Elements/Tank/IMoveController.h"
#include "Manager/Data/ManagerUserData.h"
#include "Manager/ServiceLocator.h"
#include "UI/Popup/PopupLose/UITargetRemaining.h"
#include "UI/Scene/GameScene/SceneGame.h"
#include "engine/Core/Log.h"
#include "engine/Engine.h"
#include "engine/Scene/Template.h"

void SceneGame::ShowController() {
    const bool useDpad = _managerUserData->data.useDPadController;
    // Hide first: the control shown next registers itself as the move controller last, so it
    // is the one the tank takes.
    engine::GameObject* dpad = dpadController.Get();
    engine::GameObject* joystick = joystickController.Get();
    engine::GameObject* shown = useDpad ? dpad : joystick;
    engine::GameObject* hidden = useDpad ? joystick : dpad;
    if (hidden) hidden->SetActive(false);
    if (!shown) return;
    // Hiding the other one may have taken the registration away from a control that was
    // already showing; showing it again registers it anew.
    if (shown->activeSelf() && !ServiceLocator::ServiceAvailable<IMoveController>()) shown->SetActive(false);
    shown->SetActive(true);
}

void SceneGame::InitTargets() {
    LevelViewController* level = Level();
    engine::GameObject* container = targetContainer.Get();
    if (!level || !container) return;
    if (!targetRemainingTemplate) {
        engine::Log::Error("SceneGame has no target row template");
        return;
    }
    for (EntityBalance& target : level->Data().Targets) {
        engine::GameObject* row =
            engine::Engine::Get().templates().Instantiate(*targetRemainingTemplate.target, container);
        if (!row) continue;
        auto* remaining = row->GetComponent<UITargetRemaining>();
        if (!remaining) {
            engine::Log::Error("Target row template '{0}' has no UITargetRemaining", targetRemainingTemplate.name);
            continue;
        }
        remaining->Initialize(target);
        _targetRows.emplace_back(remaining);
    }
}
