/*
 * Moves the joystick's slot under the thumb, then forwards the pointer events to the stick.
 * `_holding` ties a gesture together: drags and lifts count only after an accepted press, and both
 * lifting and disabling put the slot back.
 */
#include "GamePlay/Controller/PlayerController/FloatingJoystickZone.h"

#include <algorithm>

void FloatingJoystickZone::OnPointerDown(const engine::PointerEventData& eventData) {
    engine::RectTransform* s = slot.Get();
    JoystickController* stick = joystick.Get();
    if (!s || !stick || !stick->isActiveAndEnabled()) return;
    auto* parent =
        s->gameObject()->parent() ? s->gameObject()->parent()->GetComponent<engine::RectTransform>() : nullptr;
    engine::Vec2 local;
    if (!parent || !engine::RectTransform::ScreenPointToLocalPointInRectangle(*parent, eventData.position, local))
        return;
    // From the parent's pivot to its lower-left corner, the frame the slot is pinned in.
    const engine::Vec2 size = parent->rectSize();
    // In an 800 x 400 parent with its pivot in the middle, (-300, -100) becomes (100, 100).
    local = local + engine::Vec2{parent->pivot.x * size.x, parent->pivot.y * size.y};
    // A second press during a hold must not save the moved position as the resting place.
    if (!_holding) _rest = s->anchoredPosition;
    _holding = true;
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not permit.
    s->anchoredPosition = {std::clamp(local.x, allowed.x, std::max(allowed.x, allowed.x + allowed.width)),
                           std::clamp(local.y, allowed.y, std::max(allowed.y, allowed.y + allowed.height))};
    stick->OnPointerDown(eventData);
}

void FloatingJoystickZone::OnDrag(const engine::PointerEventData& eventData) {
    if (!_holding) return;
    if (JoystickController* stick = joystick.Get()) stick->OnDrag(eventData);
}

void FloatingJoystickZone::OnPointerUp(const engine::PointerEventData& eventData) {
    if (!_holding) return;
    if (JoystickController* stick = joystick.Get()) stick->OnPointerUp(eventData);
    Release();
}

void FloatingJoystickZone::OnDisable() {
    if (!_holding) return;
    // No lift will be handled once `_holding` is cleared, so the steering is zeroed here.
    if (JoystickController* stick = joystick.Get()) stick->SetInput({});
    Release();
}

void FloatingJoystickZone::Release() {
    if (engine::RectTransform* s = slot.Get()) s->anchoredPosition = _rest;
    _holding = false;
}
