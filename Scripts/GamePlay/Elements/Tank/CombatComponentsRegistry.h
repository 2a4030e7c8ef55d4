#pragma once
// The combat components, for templates: the gun, the health modules, the shield and the
// defensive skills, and the bullets, under their class names.
namespace engine {
class ComponentRegistry;
}

void RegisterCombatComponents(engine::ComponentRegistry& registry);
