#pragma once
// The four-way direction pad: while a finger is down on it, the tank goes along the axis of
// the finger's larger offset from the pad's centre; inside a small dead zone around the centre
// it stops. Registered as the player's move controller while it is shown, so hiding the pad
// (the player chose the joystick) hands steering over without anyone asking.
#include "GamePlay/Elements/Tank/IMoveController.h"
#include "engine/Core/Math.h"
#include "engine/Core/Ref.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UiEvents.h"

class DpadController : public engine::Component,
                       public IMoveController,
                       public engine::IPointerDownHandler,
                       public engine::IDragHandler,
                       public engine::IPointerUpHandler {
public:
    // Found on the pad's own object when created, unless authored.
    engine::Ref<engine::RectTransform> baseRect;
    engine::Ref<engine::Canvas> canvas;
    engine::Vec2 input;

    static void Describe(engine::TypeBuilder<DpadController>& t) {
        t.Field("baseRect", &DpadController::baseRect).Field("canvas", &DpadController::canvas);
    }

    engine::Vec2 MovementDirection() override { return input; }

    void OnPointerDown(const engine::PointerEventData& eventData) override { ConfigInputData(eventData); }
    void OnDrag(const engine::PointerEventData& eventData) override { ConfigInputData(eventData); }
    void OnPointerUp(const engine::PointerEventData& eventData) override;

    void ConfigInputData(const engine::PointerEventData& eventData);

    // The direction a point `local` (relative to the pad's pivot) gives on a pad of `size`:
    // nothing within |(w/20, h/20)| of the pivot, else the axis of the larger offset, the
    // vertical one on a tie.
    static engine::Vec2 SnapDirection(engine::Vec2 local, engine::Vec2 size);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
