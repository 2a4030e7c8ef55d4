/*
 * Ties the animation component types to the text names templates use, so changing a string breaks
 * the templates naming it.
 */
#include "engine/Animation/AnimationComponents.h"

#include "engine/Scene/ComponentRegistry.h"

namespace engine {

void RegisterAnimationComponents(ComponentRegistry& registry) {
    registry.Register<AnimationPlayer>("AnimationPlayer");
    registry.Register<Animator>("Animator");
    registry.Register<TrailRenderer>("TrailRenderer");
    registry.Register<ParticleBurst>("ParticleBurst");
}

}  // namespace engine
