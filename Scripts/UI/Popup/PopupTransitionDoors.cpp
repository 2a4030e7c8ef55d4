/*
 * Plays each door popup's sound on its first activation, after the base class has done its own
 * enabling.
 */
#include "UI/Popup/PopupTransitionDoorClose.h"
#include "UI/Popup/PopupTransitionDoorOpen.h"

void PopupTransitionDoorClose::OnEnable() {
    PopupBase::OnEnable();
    if (_soundPlayed) return;
    // Set even when there is no sound manager, so a later activation stays silent too.
    _soundPlayed = true;
    if (ManagerSound* sound = managerSound()) sound->PlayAudio(AudioClipId::DoorOpen);
}

void PopupTransitionDoorOpen::OnEnable() {
    PopupBase::OnEnable();
    if (_soundPlayed) return;
    _soundPlayed = true;
    if (ManagerSound* sound = managerSound()) sound->PlayAudio(AudioClipId::DoorClose);
}
