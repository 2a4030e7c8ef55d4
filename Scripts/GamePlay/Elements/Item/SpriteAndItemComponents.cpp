/*
 * Binds four component types to the names that templates use for them. The strings are part of the
 * data format, so renaming one breaks templates that still use the old name.
 */
#include "GamePlay/Elements/Item/SpriteAndItemComponents.h"

#include "GamePlay/Elements/Item/ItemBase.h"
#include "GamePlay/Elements/Tank/Module/TankCollectItems.h"
#include "GamePlay/Elements/Tank/Module/TankSpriteBase.h"
#include "GamePlay/Elements/Tank/ModuleAlien/AlienSprite.h"
#include "engine/Scene/ComponentRegistry.h"

void RegisterSpriteAndItemComponents(engine::ComponentRegistry& registry) {
    registry.Register<TankSpriteBase>("TankSpriteBase");
    registry.Register<AlienSprite>("AlienSprite");
    registry.Register<TankCollectItems>("TankCollectItems");
    registry.Register<ItemBase>("ItemBase");
}
