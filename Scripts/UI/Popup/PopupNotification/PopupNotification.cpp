/*
 * Puts a localized message into the typewriter effect, opens the popup with its sound, and leaves
 * the closing to the wired close button.
 */
#include "UI/Popup/PopupNotification/PopupNotification.h"

void PopupNotification::Awake() {
    PopupBase::Awake();
    _buttons.Wire(buttonClose, [this] { OnButtonClosePressed(); });
}

void PopupNotification::OnDestroy() {
    _buttons.UnwireAll();
    PopupBase::OnDestroy();
}

void PopupNotification::SetKeyAndShow(const std::string& key) {
    if (TextRunEffect* effect = description.Get()) effect->Run(smallpopups::Localize(key), 1.f);
    Show("Show");
    smallpopups::PlayAudio(AudioClipId::MessageNotification);
}
