#pragma once
// The switch between the direction pad and the joystick: shows the picture of the chosen one
// and flips the profile's choice when pressed. Everything that shows a control (the HUD, the
// tank's steering) follows the ChangeController event it raises.
#include "engine/Core/Ref.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"
#include "engine/UI/UiButton.h"

class ManagerUserData;

class ChooseController : public engine::Component {
public:
    engine::Ref<engine::GameObject> dpad;
    engine::Ref<engine::GameObject> joystick;

    static void Describe(engine::TypeBuilder<ChooseController>& t) {
        t.Field("dpad", &ChooseController::dpad).Field("joystick", &ChooseController::joystick);
    }

    void UpdateUI();
    // Wired to the UiButton on the same object, when there is one.
    void Change();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    ManagerUserData* _userData = nullptr;
    engine::Ref<engine::UiButton> _button;
    uint64_t _clickListener = 0;
};
