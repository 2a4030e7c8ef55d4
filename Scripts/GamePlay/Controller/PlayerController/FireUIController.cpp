/*
 * Merges two sources of firing, a pointer and a held key, into one state that also drives the
 * button's scale. Letting go of one while the other holds keeps both the fire and the shrunken
 * look.
 */
#include "GamePlay/Controller/PlayerController/FireUIController.h"

#include "Manager/ServiceLocator.h"

void FireUIController::Awake() {
    ServiceLocator::AddService<IFireController>(this);
    _originScale = gameObject()->localScale();
}

void FireUIController::OnDestroy() { ServiceLocator::RemoveService<IFireController>(this); }

void FireUIController::OnPointerDown(const engine::PointerEventData&) {
    _fire = true;
    ApplyScale();
}

void FireUIController::OnPointerUp(const engine::PointerEventData&) {
    _fire = false;
    ApplyScale();
}

void FireUIController::SetHeldByKeys(bool held) {
    if (held == _heldByKeys) return;
    _heldByKeys = held;
    ApplyScale();
}

void FireUIController::ApplyScale() {
    // Scaled from the size saved in Awake, so repeated presses don't compound.
    gameObject()->SetLocalScale(Fire() ? _originScale * kPressedScale : _originScale);
}
