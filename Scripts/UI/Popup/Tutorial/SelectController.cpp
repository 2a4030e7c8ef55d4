/*
 * Applies the player's pick between two kinds of control. Both buttons lead to Select, which plays
 * a sound, writes the flag to the profile, asks for a save, moves the mark and raises
 * ChangeController last. Start places the mark from the stored flag without raising that event.
 */
#include "UI/Popup/Tutorial/SelectController.h"

#include "Manager/Data/ManagerUserData.h"
#include "Manager/ManagerEvents.h"
#include "Manager/ManagerSound.h"
#include "Manager/ServiceLocator.h"

void SelectController::Awake() {
    _managerSound = ServiceLocator::TryGetService<ManagerSound>();
    _buttons.Wire(buttonDPad, [this] { SelectDPad(); });
    _buttons.Wire(buttonJoystick, [this] { SelectJoystick(); });
}

void SelectController::Start() {
    auto* profile = ServiceLocator::GetService<ManagerUserData>();
    profile->ShowUI(UiName::PopupSelectController);
    // The mark starts on the control the player has now.
    const engine::Ref<engine::RectTransform>& current = profile->data.useDPadController ? dPad : joystick;
    if (engine::RectTransform* mark = check.Get())
        if (engine::RectTransform* at = current.Get()) mark->anchoredPosition = at->anchoredPosition;
}

void SelectController::OnDestroy() { _buttons.UnwireAll(); }

void SelectController::SelectDPad() { Select(true, AudioClipId::ButtonBoosterOn, dPad); }

void SelectController::SelectJoystick() { Select(false, AudioClipId::ButtonBoosterOff, joystick); }

void SelectController::Select(bool useDPad, AudioClipId clip, const engine::Ref<engine::RectTransform>& choice) {
    if (_managerSound) _managerSound->PlayAudio(clip);
    auto* profile = ServiceLocator::GetService<ManagerUserData>();
    // Written before the event goes out, so a listener that reads the profile finds the new
    // choice. Picking the current control again still saves and raises the event.
    profile->data.useDPadController = useDPad;
    profile->RequestSave();
    if (engine::RectTransform* mark = check.Get())
        if (engine::RectTransform* at = choice.Get()) mark->anchoredPosition = at->anchoredPosition;
    ServiceLocator::GetService<ManagerEvents>()->DispatcherListener(EventId::ChangeController);
}
