/*
 * Looks along the four axes in a fixed order, up, down, left, right, and lets the first one that
 * shows a target decide. FirstSeen casts the ray into the controller's shared hit buffer, and
 * Update turns its answer into a drive direction or a stop. With no target on any axis Update
 * returns false, so the next behaviour is asked.
 */
#include "GamePlay/Elements/Tank/Enemy/Move/Modules/EnemyCruiseMoveController.h"

#include <span>

#include "GamePlay/Elements/Tank/Enemy/Move/EnemyMoveController.h"
#include "engine/Engine.h"

const engine::GameObject* EnemyCruiseMoveController::FirstSeen(engine::Vec2 direction) {
    EnemyMoveData& data = Controller->data;
    const std::span<engine::RaycastHit> hits(data.Hits);
    const int count = engine::Engine::Get().physics().RayCast(Controller->Position(), direction,
                                                              data.cruiseFindDistance, data.cruiseLayerMask, hits);
    const engine::GameObject* self = Controller->gameObject();
    // Hits come nearest first.
    for (int i = 0; i < count; ++i) {
        const engine::GameObject* seen = data.Hits[static_cast<size_t>(i)].gameObject;
        // The ray starts at the tank's own position, so its own collider may be among the hits.
        if (seen != self) return seen;
    }
    return nullptr;
}

bool EnemyCruiseMoveController::Update(float /*deltaTime*/, engine::Vec2& direction) {
    for (engine::Vec2 axis : _cruiseDirections) {
        const engine::GameObject* seen = FirstSeen(axis);
        if (!seen || !seen->CompareTag(kTargetTag)) continue;
        const float distance = engine::Vec2::Distance(Controller->Position(), seen->position());
        // With a collider radius of 0.5 the tank stops at 2 units or less, measured between the
        // two positions.
        if (distance <= kStopRadii * Controller->ColliderRadius()) {
            Controller->ForceUpdateViewDirection(axis);
            direction = engine::Vec2::Zero();
        } else {
            direction = axis;
        }
        return true;
    }
    direction = engine::Vec2::Zero();
    return false;
}
