#pragma once
// The sprite and pickup components, for templates: TankSpriteBase, AlienSprite,
// TankCollectItems and ItemBase, under their class names.
namespace engine {
class ComponentRegistry;
}

void RegisterSpriteAndItemComponents(engine::ComponentRegistry& registry);
