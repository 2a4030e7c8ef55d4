#pragma once
// One level's mutable state, owned by the level controller and read by the HUD, the pickups
// and the result popups.
#include <cstdint>
#include <map>
#include <vector>

#include "SubModule/DefineClasses.h"

struct LevelData {
    // Currencies and spins picked up in this level.
    std::map<Items, int32_t> CollectedItems;
    // Destroyed enemy-side tanks per type, keyed by the item form of the entity.
    std::map<Items, int32_t> DestroyedTanks;
    // What the level's rewards actually credited, for the result popups.
    std::map<Items, int32_t> EarnedItems;
    // The level's targets; each balance counts down to 0.
    std::vector<EntityBalance> Targets;
    // Seconds; while above 0 the enemy side is not advanced.
    float EnemyFreeze = 0.f;
    EGameMode GameMode = EGameMode::DestroyEnemy;
    // The player's remaining lives.
    int32_t Life = 3;
    int32_t Score = 0;
    // Seconds until the next enemy spawn.
    float delayNextSpawnEnemy = 0.f;
};
