/*
 * Turns painted marker tiles into spawn points in one pass at start: each tile's id is matched
 * against four known names, and the world centre of its cell goes to the level's receiver. The
 * layer's object is switched off first and destroyed last.
 */
#include "GamePlay/Elements/Map/SpawnPosition.h"

#include "GamePlay/Elements/Map/ISpawnPositionReceiver.h"
#include "Manager/ServiceLocator.h"
#include "engine/Core/Log.h"
#include "engine/Engine.h"
#include "engine/Tilemap/Tilemap.h"

void SpawnPosition::Begin() {
    engine::GameObject* self = gameObject();
    // Hides the markers at once, because Destroy only takes effect at the end of the frame.
    self->SetActive(false);

    // Interned once for all maps, so the loop compares ids and not strings.
    static const engine::TileId ally = engine::TileId::Intern(kAllyPosition);
    static const engine::TileId enemy = engine::TileId::Intern(kEnemyPosition);
    static const engine::TileId boss = engine::TileId::Intern(kBossPosition);
    static const engine::TileId headquarters = engine::TileId::Intern(kHeadquarters);

    ISpawnPositionReceiver* level = ServiceLocator::GetService<ISpawnPositionReceiver>();
    if (const engine::Tilemap* markers = self->GetComponent<engine::Tilemap>()) {
        markers->ForEachTile([&](engine::Cell cell, engine::TileId tile) {
            const engine::Vec2 centre = markers->GetCellCenterWorld(cell);
            if (tile == ally)
                level->AddSpawnPosition(Team::Allies, centre, false);
            else if (tile == enemy)
                level->AddSpawnPosition(Team::Enemies, centre, false);
            else if (tile == boss)
                level->AddSpawnPosition(Team::Enemies, centre, true);
            else if (tile == headquarters)
                level->AddSpawnPosition(GameEntityId::Headquarters, centre);
            else
                engine::Log::Error("A spawn position holds a tile of no known kind.");
        });
    }
    // Comes after the loop, which still reads this object's tile map.
    engine::Engine::Get().world().Destroy(self);
}
