/*
 * Reduces a free stick vector to one of four unit directions or zero, and offers this component as
 * the IMoveController service between OnEnable and OnDisable. Both take the same pointer, so the
 * two calls must stay paired.
 */
#include "GamePlay/Controller/PlayerController/JoystickController.h"

#include <cmath>

#include "Manager/ServiceLocator.h"
#include "engine/Core/Log.h"

engine::Vec2 JoystickController::Snap(engine::Vec2 v) {
    // Below a length of 0.00001 the result is zero, so a resting stick gives no direction.
    if (v.x * v.x + v.y * v.y < 1e-10f) return {};
    if (std::abs(v.x) > std::abs(v.y)) return {v.x > 0.f ? 1.f : -1.f, 0.f};
    return {0.f, v.y > 0.f ? 1.f : -1.f};
}

void JoystickController::SetColor(engine::Color color) {
    for (const engine::Ref<engine::RectTransform>* part : {&background, &handle})
        if (engine::RectTransform* rt = part->Get())
            if (auto* image = rt->gameObject()->GetComponent<engine::UiImage>()) image->color = color;
}

void JoystickController::OnEnable() {
    engine::Log::Info("Add input controller joystick");
    ServiceLocator::AddService<IMoveController>(this);
}

void JoystickController::OnDisable() {
    engine::Log::Info("Remove input controller joystick");
    ServiceLocator::RemoveService<IMoveController>(this);
}
