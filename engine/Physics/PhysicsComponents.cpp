/*
 * Makes the physics component types known to a component registry, each under the name of its
 * class, in one call.
 */
#include "engine/Physics/PhysicsComponents.h"

#include "engine/Scene/ComponentRegistry.h"

namespace engine {

void RegisterPhysicsComponents(ComponentRegistry& registry) {
    registry.Register<Rigidbody2D>("Rigidbody2D");
    registry.Register<CircleCollider2D>("CircleCollider2D");
    registry.Register<BoxCollider2D>("BoxCollider2D");
    registry.Register<TilemapCollider2D>("TilemapCollider2D");
}

}  // namespace engine
