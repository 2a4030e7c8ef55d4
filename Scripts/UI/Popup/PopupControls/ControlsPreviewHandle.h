#pragma once
// A control drawn on the controls screen's preview that the player drags to a new place: it
// reports every position of the finger while pressed, and the end of the drag.
#include <functional>

#include "engine/Core/Math.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"
#include "engine/UI/UiEvents.h"

class ControlsPreviewHandle : public engine::Component,
                              public engine::IPointerDownHandler,
                              public engine::IDragHandler,
                              public engine::IPointerUpHandler {
public:
    static void Describe(engine::TypeBuilder<ControlsPreviewHandle>&) {}

    // The finger's screen position, and its offset from the handle's centre when it went down,
    // so the handle does not jump under the finger.
    std::function<void(engine::Vec2 screen, engine::Vec2 grab)> onMove;
    std::function<void()> onRelease;

    void OnPointerDown(const engine::PointerEventData& eventData) override;
    void OnDrag(const engine::PointerEventData& eventData) override;
    void OnPointerUp(const engine::PointerEventData& eventData) override;

private:
    engine::Vec2 _grab;
    bool _held = false;
};
