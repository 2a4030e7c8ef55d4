#pragma once
// The animation components by their template names: AnimationPlayer, Animator,
// TrailRenderer, ParticleBurst.
#include "engine/Animation/AnimationEvents.h"
#include "engine/Animation/AnimationLibrary.h"
#include "engine/Animation/AnimationPlayer.h"
#include "engine/Animation/Animator.h"
#include "engine/Animation/ParticleBurst.h"
#include "engine/Animation/TrailRenderer.h"

namespace engine {

class ComponentRegistry;

void RegisterAnimationComponents(ComponentRegistry& registry);

}  // namespace engine
