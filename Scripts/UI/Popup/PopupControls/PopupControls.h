#pragma once
// The controls screen, opened from the settings: a preview of the game screen with the
// steering control, the fire button and the booster row where the HUD puts them, and the
// choices that shape them.
//
//   - swap sides; the pad or the joystick; the floating joystick (the pad stays fixed);
//   - the size of the steering control and of the fire button, 70 % to 150 %, and their
//     opacity, 20 % to 100 %, in steps of 10;
//   - drag the steering control or the fire button on the preview to move it; the HUD's rules
//     (ControlsLayout) keep it inside the safe area and clear of the booster row;
//   - one key for each action of a keyboard: press the action's button, then the key (the back
//     key, Escape, cannot be taken and leaves the choice); the gamepad's buttons are listed;
//   - reset to default: every control setting as shipped.
//
// Every change is stored in the profile and raises ChangeControls (ChangeController for the
// pad / joystick choice), so a HUD under the screen follows at once.
#include <array>
#include <optional>
#include <vector>

#include "SubModule/ControlSettings.h"
#include "UI/Popup/PopupControls/ControlsPreviewHandle.h"
#include "UI/Popup/SmallPopupSupport.h"
#include "UI/PopupBase.h"
#include "UI/Scene/GameScene/GameSceneElements/ControlsLayout.h"
#include "engine/Core/Ref.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UiButton.h"
#include "engine/UI/UiImage.h"
#include "engine/UI/UiText.h"

class ManagerUserData;

class PopupControls : public PopupBase<PopupControls> {
public:
    // The four steppers, in this order.
    enum class Stepper { SteerSize, FireSize, SteerOpacity, FireOpacity };
    static constexpr int kStepperCount = 4;
    static constexpr int32_t kStep = 10;

    engine::Ref<engine::UiButton> buttonClose, buttonReset, buttonMirror, buttonDpad, buttonJoystick, buttonFloating;
    engine::Ref<engine::GameObject> checkMirror, checkFloating, markDpad, markJoystick;
    // Dimmed while the pad is chosen: the pad never floats.
    engine::Ref<engine::GameObject> floatingRow;
    std::vector<engine::Ref<engine::UiButton>> minusButtons, plusButtons;
    std::vector<engine::Ref<engine::UiText>> stepperValues;
    // In the order of the actions.
    std::vector<engine::Ref<engine::UiButton>> keyButtons;
    std::vector<engine::Ref<engine::UiText>> keyNames;
    // The preview: the safe area of the screen drawn small.
    engine::Ref<engine::RectTransform> preview;
    engine::Ref<engine::RectTransform> previewSteer, previewFire, previewBoosters, previewChooser, previewField,
        previewTopBar;
    engine::Ref<engine::UiImage> previewSteerImage;
    std::string dpadSprite = "hud_dpad_base";
    std::string joystickSprite = "hud_joystick_base";
    // The preview's largest size in reference units; it keeps the screen's shape.
    engine::Vec2 previewMax{560.f, 560.f};

    static void Describe(engine::TypeBuilder<PopupControls>& t);

    void OnMirrorPressed();
    void OnChooseDpad(bool dpad);
    void OnFloatingPressed();
    void OnStep(Stepper which, int direction);
    void OnKeyPressed(ControlAction action);
    void OnResetPressed();
    // A drag on the preview put the control's centre at `centre` (safe-area reference units).
    void DragSteerTo(engine::Vec2 centre);
    void DragFireTo(engine::Vec2 centre);

    // The stepper's stored value as shown (the shipped 100 for a stored 0).
    static int32_t StepperValue(const ControlSettings& s, Stepper which);
    static void SetStepperValue(ControlSettings& s, Stepper which, int32_t value);

    // The action waiting for its key, if any.
    std::optional<ControlAction> capturing() const { return _capturing; }
    // The safe area's size in reference units, as the HUD would have it.
    engine::Vec2 SafeAreaSize() const;
    // Preview units per reference unit of the game screen.
    float previewScale() const { return _scale; }
    void Refresh();

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update(float deltaTime) override;
    void OnDestroy() override;

private:
    ControlSettings& Settings();
    void Changed(EventId event = EventId::ChangeControls);
    void RefreshPreview();
    // The screen point `screen` in the preview's safe-area frame, in game reference units.
    std::optional<engine::Vec2> PreviewToSafe(engine::Vec2 screen) const;

    ManagerUserData* _managerUserData = nullptr;
    smallpopups::ButtonWiring _buttons;
    std::optional<ControlAction> _capturing;
    float _scale = 0.3f;
    float _previewTop = 0.f;  // the authored place of the preview's top edge
};
