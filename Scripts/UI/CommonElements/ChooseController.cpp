/*
 * Lets a button switch between the D-pad and the joystick. Awake hooks the click, Start fetches
 * the profile and shows the current choice, and a click runs Change, which flips the stored flag,
 * redraws and announces it.
 */
#include "UI/CommonElements/ChooseController.h"

#include "Manager/Data/ManagerUserData.h"
#include "Manager/ManagerEvents.h"
#include "Manager/ManagerSound.h"
#include "Manager/ServiceLocator.h"

void ChooseController::Awake() {
    if (auto* button = gameObject()->GetComponent<engine::UiButton>()) {
        _button = button;
        _clickListener = button->OnClick().AddListener([this] { Change(); });
    }
}

void ChooseController::Start() {
    _userData = ServiceLocator::GetService<ManagerUserData>();
    UpdateUI();
}

void ChooseController::OnDestroy() {
    // Without a button in Awake there is no listener to remove.
    if (engine::UiButton* button = _button.Get()) button->OnClick().RemoveListener(_clickListener);
}

void ChooseController::UpdateUI() {
    if (!_userData) return;
    const bool useDpad = _userData->data.useDPadController;
    if (engine::GameObject* o = dpad.Get()) o->SetActive(useDpad);
    if (engine::GameObject* o = joystick.Get()) o->SetActive(!useDpad);
}

void ChooseController::Change() {
    // A click can arrive before Start has fetched the profile.
    if (!_userData) _userData = ServiceLocator::GetService<ManagerUserData>();
    if (auto* service = ServiceLocator::TryGetService<ManagerSound>()) service->PlayAudio(AudioClipId::ChangeTank);
    _userData->data.useDPadController = !_userData->data.useDPadController;
    UpdateUI();
    // Sent after the flip, so listeners that read the flag see the new choice.
    ServiceLocator::GetService<ManagerEvents>()->DispatcherListener(EventId::ChangeController);
}
