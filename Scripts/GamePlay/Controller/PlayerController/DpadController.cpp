/*
 * Turns presses and drags into one of four unit directions, kept in `input` until the next pointer
 * event, so a resting finger keeps steering. The pad is offered as the move controller only
 * between OnEnable and OnDisable.
 */
#include "GamePlay/Controller/PlayerController/DpadController.h"

#include <cmath>

#include "Manager/ServiceLocator.h"
#include "engine/Core/Log.h"

void DpadController::Awake() {
    if (!baseRect) baseRect = gameObject()->GetComponent<engine::RectTransform>();
    if (!canvas) canvas = gameObject()->GetComponentInParent<engine::Canvas>();
}

void DpadController::OnEnable() {
    engine::Log::Info("Add input controller dpad");
    ServiceLocator::AddService<IMoveController>(this);
}

void DpadController::OnDisable() {
    engine::Log::Info("Remove input controller dpad");
    ServiceLocator::RemoveService<IMoveController>(this);
}

void DpadController::OnPointerUp(const engine::PointerEventData&) { input = {}; }

void DpadController::ConfigInputData(const engine::PointerEventData& eventData) {
    engine::RectTransform* rect = baseRect.Get();
    engine::Vec2 local;
    // A point that can't be mapped onto the pad stops the tank instead of leaving the previous
    // direction in force.
    if (!rect || !engine::RectTransform::ScreenPointToLocalPointInRectangle(*rect, eventData.position, local)) {
        input = {};
        return;
    }
    input = SnapDirection(local, rect->rectSize());
}

engine::Vec2 DpadController::SnapDirection(engine::Vec2 local, engine::Vec2 size) {
    // A 200 x 200 pad gives sqrt(10² + 10²), about 14.1: offset (12, 5) is 13 long and gives
    // nothing, (12, 9) is 15 long and gives right.
    const float deadZone = std::sqrt((size.x / 20.f) * (size.x / 20.f) + (size.y / 20.f) * (size.y / 20.f));
    if (std::sqrt(local.x * local.x + local.y * local.y) < deadZone) return {};
    if (std::abs(local.x) > std::abs(local.y)) return {local.x > 0.f ? 1.f : -1.f, 0.f};
    return {0.f, local.y > 0.f ? 1.f : -1.f};
}
