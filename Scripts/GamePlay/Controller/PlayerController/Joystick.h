#pragma once
// A fixed on-screen joystick: a handle dragged inside a round background. The input vector is
// the finger's offset from the background's centre over the background's radius, never longer
// than 1; within `deadZone` of the centre it is zero. The handle follows the finger up to
// `handleRange` radii out, and springs back when the finger lifts.
#include "engine/Core/Math.h"
#include "engine/Core/Ref.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UiEvents.h"

class Joystick : public engine::Component,
                 public engine::IPointerDownHandler,
                 public engine::IDragHandler,
                 public engine::IPointerUpHandler {
public:
    engine::Ref<engine::RectTransform> background;
    engine::Ref<engine::RectTransform> handle;
    // How far the handle may travel, in radii of the background.
    float handleRange = 1.f;
    // Inputs shorter than this (0..1) count as none.
    float deadZone = 0.f;

    template <typename C>
    static void DescribeJoystick(engine::TypeBuilder<C>& t) {
        t.template Field<engine::Ref<engine::RectTransform>>("background", &C::background)
            .template Field<engine::Ref<engine::RectTransform>>("handle", &C::handle)
            .template Field<float>("handleRange", &C::handleRange)
            .template Field<float>("deadZone", &C::deadZone);
    }
    static void Describe(engine::TypeBuilder<Joystick>& t) { DescribeJoystick(t); }

    engine::Vec2 Direction() const { return _input; }
    float Horizontal() const { return _input.x; }
    float Vertical() const { return _input.y; }

    // A press anywhere on the joystick steers at once, as if it had been dragged there.
    void OnPointerDown(const engine::PointerEventData& eventData) override { OnDrag(eventData); }
    void OnDrag(const engine::PointerEventData& eventData) override;
    void OnPointerUp(const engine::PointerEventData& eventData) override;

    // Sets the input as a drag would (keys and gamepads steer through this): clamped to
    // length 1, the dead zone applied, the handle moved to match.
    void SetInput(engine::Vec2 value);

    // The joystick's reading of an offset `local` from the centre of a background of `radius`.
    static engine::Vec2 InputFor(engine::Vec2 local, float radius, float deadZone);

protected:
    void Awake() override;

private:
    void PlaceHandle();
    engine::Vec2 _input;
};
