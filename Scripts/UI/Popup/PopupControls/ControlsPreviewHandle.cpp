/*
 * Turns pointer events into a drag: a press stores the grip offset, each move passes it on with
 * the finger's position, and lifting ends the drag.
 */
#include "UI/Popup/PopupControls/ControlsPreviewHandle.h"

#include "engine/UI/RectTransform.h"

void ControlsPreviewHandle::OnPointerDown(const engine::PointerEventData& eventData) {
    _held = true;
    _grab = {};
    if (auto* rt = gameObject()->GetComponent<engine::RectTransform>()) {
        const engine::Rect r = rt->GetScreenRect();
        // Pressed at x 110 on a handle centred at 100, the offset is 10.
        _grab = eventData.position - engine::Vec2{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }
}

void ControlsPreviewHandle::OnDrag(const engine::PointerEventData& eventData) {
    if (_held && onMove) onMove(eventData.position, _grab);
}

void ControlsPreviewHandle::OnPointerUp(const engine::PointerEventData&) {
    if (!_held) return;
    _held = false;
    if (onRelease) onRelease();
}
