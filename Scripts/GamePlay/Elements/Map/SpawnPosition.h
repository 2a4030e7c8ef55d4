#pragma once
// The element of the spawn-marker layer. When the map parser starts it, it hands every marker
// tile to the level controller (through ISpawnPositionReceiver) and removes its own object:
// the markers' layer is never shown.
//
//   "ally_position"  -> a spawn point of the player's side
//   "enemy_position" -> an enemy spawn point
//   "boss_position"  -> an enemy spawn point for big tanks
//   "polium_main"    -> the headquarters' place (the last one in cell order wins)
#include "GamePlay/Elements/IElement.h"
#include "SubModule/Map/MapMarkers.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"

class SpawnPosition : public engine::Component, public IElement {
public:
    static constexpr const char* kAllyPosition = mapmarkers::kAllyPosition;
    static constexpr const char* kEnemyPosition = mapmarkers::kEnemyPosition;
    static constexpr const char* kBossPosition = mapmarkers::kBossPosition;
    static constexpr const char* kHeadquarters = mapmarkers::kHeadquarters;

    static void Describe(engine::TypeBuilder<SpawnPosition>&) {}

    void Begin() override;
    void End() override {}
};
