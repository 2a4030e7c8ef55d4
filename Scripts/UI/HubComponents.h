#pragma once
// The components of the hub screens by their template names: the menu and its elements, the
// world map, the city, and the tutorial with its controller in the game scene.
namespace engine {
class ComponentRegistry;
}  // namespace engine

void RegisterHubComponents(engine::ComponentRegistry& registry);
