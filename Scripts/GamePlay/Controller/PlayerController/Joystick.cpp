/*
 * Converts a pointer position into an input vector and places the handle to match. Drags and
 * SetInput both pass through InputFor, so they share one dead zone and one length limit.
 */
#include "GamePlay/Controller/PlayerController/Joystick.h"

#include <algorithm>
#include <cmath>

void Joystick::Awake() {
    if (!background) background = gameObject()->GetComponent<engine::RectTransform>();
}

engine::Vec2 Joystick::InputFor(engine::Vec2 local, float radius, float deadZone) {
    if (radius <= 0.f) return {};
    engine::Vec2 v{local.x / radius, local.y / radius};
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    // The dead zone cuts without rescaling: at 0.2, a length of 0.19 gives zero and 0.21 stays
    // 0.21.
    if (length <= deadZone || length <= 0.f) return {};
    if (length > 1.f) v = {v.x / length, v.y / length};
    return v;
}

void Joystick::OnDrag(const engine::PointerEventData& eventData) {
    engine::RectTransform* bg = background.Get();
    engine::Vec2 local;
    if (!bg || !engine::RectTransform::ScreenPointToLocalPointInRectangle(*bg, eventData.position, local)) return;
    // The pivot may sit anywhere; the round background's centre is the middle of its rectangle.
    const engine::Vec2 size = bg->rectSize();
    // For a 200 x 200 background with pivot (0, 0), the point (150, 100) becomes (50, 0), which
    // over the radius of 100 gives input (0.5, 0).
    local = local - engine::Vec2{(0.5f - bg->pivot.x) * size.x, (0.5f - bg->pivot.y) * size.y};
    _input = InputFor(local, std::min(size.x, size.y) * 0.5f, deadZone);
    PlaceHandle();
}

void Joystick::OnPointerUp(const engine::PointerEventData&) {
    _input = {};
    PlaceHandle();
}

void Joystick::SetInput(engine::Vec2 value) {
    // Radius 1 means the value is already in input units: (3, 4) has length 5 and becomes (0.6,
    // 0.8).
    _input = InputFor(value, 1.f, deadZone);
    PlaceHandle();
}

void Joystick::PlaceHandle() {
    engine::RectTransform* h = handle.Get();
    engine::RectTransform* bg = background.Get();
    if (!h || !bg) return;
    const engine::Vec2 size = bg->rectSize();
    const float radius = std::min(size.x, size.y) * 0.5f;
    h->anchoredPosition = {_input.x * radius * handleRange, _input.y * radius * handleRange};
}
