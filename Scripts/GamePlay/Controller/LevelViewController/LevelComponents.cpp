/*
 * Ties the level-play component classes to the string names that content uses.
 */
#include "GamePlay/Controller/LevelViewController/LevelComponents.h"

#include "GamePlay/Controller/LevelViewController/LevelViewController.h"
#include "GamePlay/Controller/LevelViewController/SpawnDetech.h"
#include "engine/Scene/ComponentRegistry.h"

void RegisterLevelComponents(engine::ComponentRegistry& registry) {
    // These strings must match the names in templates and scene files, so change both together.
    registry.Register<LevelViewController>("LevelViewController");
    registry.Register<SpawnDetech>("SpawnDetech");
}
