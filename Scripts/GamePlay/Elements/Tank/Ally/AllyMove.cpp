/*
 * Steers the player's tank around brick corners. Begin measures the tank once, and each Progress
 * probes ahead of and beside both shoulders, then sets the velocity to the wanted direction or to
 * a diagonal that slips past the obstacle.
 */
#include "GamePlay/Elements/Tank/Ally/AllyMove.h"

#include <span>

#include "GamePlay/Elements/Tank/TankController.h"
#include "engine/Engine.h"
#include "engine/Physics/Collider2D.h"

void AllyMove::Begin() {
    engine::GameObject* tank = _tankController->gameObject();
    scale = tank->localScale();
    const engine::CircleCollider2D* circle = _tankController->data2.circleCollider2D.Get();
    const float r = circle ? circle->radius() : 0.f;
    radius = r * scale.x;
    // The probes start level with the tank's centre, so they need one radius to reach its front:
    // with a scaled radius of 10 they look 11 ahead, 1 past the edge.
    distance = r * scale.x * 1.1f;
    layerMask = engine::LayerMask::FromNames({"Bricks", "Water", "Other"});
}

void AllyMove::Progress(float /*deltaTime*/) { SetVelocity(GetFixedMovementDirection()); }

engine::Vec2 AllyMove::GetFixedMovementDirection() {
    const engine::Vec2 d = _tankController->data.movementDirection;
    move = d;
    const engine::Vec2 p = _tankController->gameObject()->position();
    // Across the direction of travel: the two shoulders of the tank and their outward sides.
    const engine::Vec2 across{d.y, d.x};
    // Swapping x and y gives a perpendicular only for directions along an axis: (1, 0) gives (0,
    // 1), so a is the lower shoulder and b the upper one.
    const engine::Vec2 a = p - across * radius;
    const engine::Vec2 b = p + across * radius;

    const bool aheadA = IsCollisionWithBrick(a, d, distance);
    const bool aheadB = IsCollisionWithBrick(b, d, distance);
    const bool besideA = IsCollisionWithBrick(a, -across, 1.f);
    const bool besideB = IsCollisionWithBrick(b, across, 1.f);

    // Walled in on both sides (a one-cell corridor): sliding would only grind into the wall.
    if (besideA && besideB) return d;
    // Only one blocked shoulder causes a slide, away from it. Going right with the lower one
    // blocked, (1, 0) becomes (1, 1); with the upper one blocked, (1, -1). If both are blocked the
    // direction stays as it is.
    if (aheadA) return aheadB ? d : engine::Vec2{d.x + d.y, d.x + d.y};
    if (aheadB) return {d.x - d.y, d.y - d.x};
    return d;
}

bool AllyMove::IsCollisionWithBrick(engine::Vec2 origin, engine::Vec2 direction, float checkDistance,
                                    bool useCircleCast) {
    engine::Physics& physics = engine::Engine::Get().physics();
    const std::span<engine::RaycastHit> buffer(hits);
    const int count = useCircleCast
                          ? physics.CircleCast(origin, radius * 0.5f, direction, checkDistance, layerMask, buffer)
                          : physics.RayCast(origin, direction, checkDistance, layerMask, buffer);
    const engine::GameObject* self = _tankController->gameObject();
    // The probes start on the tank's own outline, so hits on the tank itself are passed over.
    for (int i = 0; i < count; ++i)
        if (hits[static_cast<size_t>(i)].gameObject != self) return true;
    return false;
}
