#pragma once
// Handles to the components of a tank's own object that the tank and its modules use, looked
// up once when the tank starts. One that the object lacks stays empty.
#include "engine/Core/Ref.h"

namespace engine {
class CircleCollider2D;
class GameObject;
class Rigidbody2D;
}  // namespace engine

class TankColliderBase;
class TankFireBase;
class TankHealthBase;
class TankMoveBase;
class TankSpriteBase;
class Updater;

struct TankComponents {
    engine::Ref<engine::CircleCollider2D> circleCollider2D;
    engine::Ref<engine::Rigidbody2D> rigidbody2D;
    // The first component of each module class.
    engine::Ref<TankColliderBase> tankColliderBase;
    engine::Ref<TankFireBase> tankFireBase;
    engine::Ref<TankHealthBase> tankHealthBase;
    engine::Ref<TankMoveBase> tankMoveBase;
    engine::Ref<TankSpriteBase> tankSpriteBase;
    // The tank's own element updater, which drives its modules.
    engine::Ref<Updater> updater;

    // Fills every handle from `object`'s own components (not its children's).
    void Build(const engine::GameObject& object);
};
