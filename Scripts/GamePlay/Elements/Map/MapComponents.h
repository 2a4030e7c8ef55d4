#pragma once
// The battlefield map's components, for templates: MapParse, the terrain elements (Brick,
// Shadow, Water, Cloud, SpawnPosition) and the small map-side components (Inside,
// TankDropBooster, HideOnAwake, Bound).
namespace engine {
class ComponentRegistry;
}

// Registers them under their class names. The container templates also need "Tilemap" and the
// physics components; those are registered here too when nobody has done it yet.
void RegisterMapComponents(engine::ComponentRegistry& registry);
