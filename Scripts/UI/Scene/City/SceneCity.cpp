/*
 * Wires the menu button, covers the scene and starts the music, then leaves for the menu on a
 * press.
 */
#include "UI/Scene/City/SceneCity.h"

#include "Manager/ManagerSound.h"
#include "Manager/ServiceLocator.h"
#include "UI/Scene/CanvasPopup.h"
#include "UI/SceneTransition.h"

void SceneCity::Awake() {
    _buttons.Wire(buttonMenu, [this] { OnButtonMenuScenePressed(); });
}

void SceneCity::Start() {
    if (ServiceLocator::ServiceAvailable<CanvasPopup>()) SceneTransition::CoverSceneAndOpenAfter(kDoorsOpenAfter);
    if (ServiceLocator::ServiceAvailable<ManagerSound>()) {
        // Stays null when no sound service is registered; a press then changes the scene silently.
        _managerSound = ServiceLocator::GetService<ManagerSound>();
        _managerSound->PlayMusic(AudioClipId::HomeMusic, true);
    }
}

void SceneCity::OnDestroy() { _buttons.UnwireAll(); }

void SceneCity::OnButtonMenuScenePressed() {
    // Further presses are ignored, since _leaving is never set back.
    if (_leaving) return;
    _leaving = true;
    if (_managerSound) _managerSound->PlayAudio(AudioClipId::Button);
    levelpopups::ChangeScene("SceneMenu");
}
