#pragma once
// The floating joystick's catch area: an invisible rectangle over the steering half of the
// screen, under every other control. A thumb landing anywhere on it brings the joystick to
// where it landed (kept inside `allowed`) and steers from there, as if it had landed on the
// joystick's centre; when the thumb lifts the joystick goes back to its resting place.
#include "GamePlay/Controller/PlayerController/JoystickController.h"
#include "engine/Core/Ref.h"
#include "engine/Platform/Device.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UiEvents.h"

class FloatingJoystickZone : public engine::Component,
                             public engine::IPointerDownHandler,
                             public engine::IDragHandler,
                             public engine::IPointerUpHandler {
public:
    engine::Ref<JoystickController> joystick;
    // The object moved with the thumb (the joystick's slot), pinned to its parent's lower-left.
    engine::Ref<engine::RectTransform> slot;
    // Where the slot's centre may go, in its parent's frame (lower-left origin, y up).
    engine::Rect allowed;

    static void Describe(engine::TypeBuilder<FloatingJoystickZone>& t) {
        t.Field("joystick", &FloatingJoystickZone::joystick).Field("slot", &FloatingJoystickZone::slot);
    }

    void OnPointerDown(const engine::PointerEventData& eventData) override;
    void OnDrag(const engine::PointerEventData& eventData) override;
    void OnPointerUp(const engine::PointerEventData& eventData) override;

    bool holding() const { return _holding; }

protected:
    void OnDisable() override;

private:
    void Release();

    engine::Vec2 _rest;
    bool _holding = false;
};
