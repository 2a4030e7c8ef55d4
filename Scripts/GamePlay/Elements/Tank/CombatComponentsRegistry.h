#pragma once
// The combat components, for templates: the gun, the health modules, the shield and the
// defensive skills, the bullets, and the marks that tell friend from foe, under their class names.
namespace engine {
class ComponentRegistry;
}

void RegisterCombatComponents(engine::ComponentRegistry& registry);
