/*
 * Sweeps a circle from the object's position in four directions each frame and drops the answers.
 * Start has to run first, as it sets the radius and the layers that Probe uses.
 */
#include "GamePlay/Elements/Tank/Module/TestRaycast.h"

#include <span>

#include "GamePlay/Elements/Tank/TankController.h"
#include "engine/Engine.h"
#include "engine/Physics/Collider2D.h"

void TestRaycast::Start() {
    _tankController = gameObject()->GetComponent<TankController>();
    const engine::CircleCollider2D* circle = gameObject()->GetComponent<engine::CircleCollider2D>();
    const float r = circle ? circle->radius() : 0.f;
    radius = r;
    // The size is a full side, hence twice the radius: 0.4 gives a square of 0.8.
    gameObject()->AddComponent<engine::BoxCollider2D>()->SetSize({2.f * r, 2.f * r});
    _layerMask = engine::LayerMask::FromNames({"Ally", "Bound", "Bricks", "Other", "Enemy"});
}

void TestRaycast::Update(float /*deltaTime*/) {
    Probe(engine::Vec2::Up());
    Probe(engine::Vec2::Down());
    Probe(engine::Vec2::Left());
    Probe(engine::Vec2::Right());
}

bool TestRaycast::Probe(engine::Vec2 direction) {
    const int count = engine::Engine::Get().physics().CircleCast(gameObject()->position(), radius, direction,
                                                                 checkDistance, _layerMask, std::span(_hits));
    // The sweep starts inside this object's own colliders, so its own hits are passed over.
    for (int i = 0; i < count; ++i)
        if (_hits[static_cast<size_t>(i)].gameObject != gameObject()) return true;
    return false;
}
