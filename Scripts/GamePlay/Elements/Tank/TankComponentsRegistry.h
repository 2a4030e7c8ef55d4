#pragma once
// The tank components, for templates: the two controllers, the movement and contact modules
// and the probe diagnostic, under their class names.
namespace engine {
class ComponentRegistry;
}

void RegisterTankComponents(engine::ComponentRegistry& registry);
