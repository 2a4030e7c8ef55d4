/*
 * Copies the cell index of each soft and hard block from the map's containers onto the shadow
 * layer, then clears single cells by world point. Without a shadow layer both do nothing.
 */
#include "GamePlay/Elements/Map/Shadow.h"

#include "GamePlay/Elements/Map/MapParse.h"
#include "Manager/ServiceLocator.h"

void Shadow::Describe(engine::TypeBuilder<Shadow>& t) {
    t.Field("tileShadows", &Shadow::tileShadows).Field("shadow", &Shadow::shadow);
}

void Shadow::Begin() {
    engine::Tilemap* target = tileShadows.Get();
    if (!target) return;
    const engine::TileId picture = engine::TileId::Intern(shadow);
    MapParse* mapParse = ServiceLocator::GetService<MapParse>();
    for (GameEntityId kind : {GameEntityId::SoftBlocks, GameEntityId::HardBlocks}) {
        const engine::Tilemap* blocks = mapParse->GetTilemap(kind);
        // Null means the container's object is gone; a kind that never had a container makes
        // GetTilemap throw instead.
        if (!blocks) continue;
        blocks->ForEachTile([&](engine::Cell cell, engine::TileId) { target->SetTile(cell, picture); });
    }
}

void Shadow::RemoveShadowAtPosition(engine::Vec2 position) {
    if (engine::Tilemap* target = tileShadows.Get()) target->ClearTile(target->WorldToCell(position));
}
