/*
 * Counts the spawn markers sent to it while it is registered as their receiver, and draws them as
 * sprite objects under its own object.
 */
#include "Game/Debug/MapPreview.h"

#include "Manager/ServiceLocator.h"
#include "engine/Engine.h"
#include "engine/Render/SpriteRenderer.h"

void MapPreview::Awake() { ServiceLocator::AddService<ISpawnPositionReceiver>(this); }

void MapPreview::OnDestroy() { ServiceLocator::RemoveService<ISpawnPositionReceiver>(this); }

void MapPreview::AddSpawnPosition(Team team, engine::Vec2 position, bool isBigPosition) {
    ++spawnPoints;
    // The size flag matters for the enemy side alone: a big position doubles the sprite there,
    // while an allied tank keeps scale 1.
    if (team == Team::Allies)
        Place("tank_player_a", position, 1.f, "Tanks");
    else
        Place("tank_enemy_c", position, isBigPosition ? 2.f : 1.f, "Tanks");
}

// Every id raises the count, but ids other than the headquarters get no sprite.
void MapPreview::AddSpawnPosition(GameEntityId gameEntityId, engine::Vec2 position) {
    ++uniquePositions;
    if (gameEntityId == GameEntityId::Headquarters) Place("polium_main", position, 1.f, "Blocks");
}

void MapPreview::Place(const char* sprite, engine::Vec2 position, float scale, const char* layer) {
    engine::GameObject* o = engine::Engine::Get().world().CreateObject(sprite, gameObject());
    o->SetPosition(position);
    o->SetLocalScale({scale, scale});
    auto* r = o->AddComponent<engine::SpriteRenderer>();
    r->sprite = sprite;
    r->sortingLayer = layer;
}
