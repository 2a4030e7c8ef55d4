#pragma once
// The controller choice of the first tutorial page: the direction pad or the joystick. A choice
// is stored in the profile at once and raises ChangeController, so the HUD under the page
// switches before the page has even closed.
#include "UI/Popup/LevelPopupComponents.h"
#include "engine/Core/Ref.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UiButton.h"

class ManagerSound;

class SelectController : public engine::Component {
public:
    engine::Ref<engine::RectTransform> check, dPad, joystick;
    engine::Ref<engine::UiButton> buttonDPad, buttonJoystick;

    static void Describe(engine::TypeBuilder<SelectController>& t) {
        t.Field("check", &SelectController::check)
            .Field("dPad", &SelectController::dPad)
            .Field("joystick", &SelectController::joystick)
            .Field("buttonDPad", &SelectController::buttonDPad)
            .Field("buttonJoystick", &SelectController::buttonJoystick);
    }

    void SelectDPad();
    void SelectJoystick();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Select(bool useDPad, AudioClipId clip, const engine::Ref<engine::RectTransform>& choice);

    ManagerSound* _managerSound = nullptr;
    levelpopups::ButtonWiring _buttons;
};
