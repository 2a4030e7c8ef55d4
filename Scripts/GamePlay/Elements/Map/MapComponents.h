#pragma once
// The battlefield map's components, for templates: MapParse, the terrain elements (Brick,
// Shadow, Water, Cloud, SpawnPosition) and the small map-side components (Inside,
// TankDropBooster, HideOnAwake, Bound).
namespace engine {
class ComponentRegistry;
}

// Registers them under their class names. The container templates also use "Tilemap",
// "TilemapRenderer", "TilemapCollider2D" and "BoxCollider2D", which the engine registers itself.
void RegisterMapComponents(engine::ComponentRegistry& registry);
