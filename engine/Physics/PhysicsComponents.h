#pragma once
// Everything a game needs to author physics in templates, in one include.
#include "engine/Physics/Collider2D.h"
#include "engine/Physics/Contacts.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/Rigidbody2D.h"
#include "engine/Physics/TilemapCollider2D.h"

namespace engine {

class ComponentRegistry;

// Registers "Rigidbody2D", "CircleCollider2D", "BoxCollider2D" and "TilemapCollider2D" with
// their template fields.
void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace engine
