/*
 * Registers the map parser, its terrain elements and the small map-side helpers, so that templates
 * can create them by name. MapParse instantiates container templates holding such elements when it
 * starts, so registration has to run before a map loads. A name changed here must change in the
 * templates too.
 */
#include "GamePlay/Elements/Map/MapComponents.h"

#include "GamePlay/Elements/Map/Bound.h"
#include "GamePlay/Elements/Map/Brick.h"
#include "GamePlay/Elements/Map/Cloud.h"
#include "GamePlay/Elements/Map/HideOnAwake.h"
#include "GamePlay/Elements/Map/Inside.h"
#include "GamePlay/Elements/Map/MapParse.h"
#include "GamePlay/Elements/Map/Shadow.h"
#include "GamePlay/Elements/Map/SpawnPosition.h"
#include "GamePlay/Elements/Map/TankDropBooster.h"
#include "GamePlay/Elements/Map/Water.h"
#include "engine/Scene/ComponentRegistry.h"

void RegisterMapComponents(engine::ComponentRegistry& registry) {
    registry.Register<MapParse>("MapParse");
    registry.Register<Brick>("Brick");
    registry.Register<Shadow>("Shadow");
    registry.Register<Water>("Water");
    registry.Register<Cloud>("Cloud");
    registry.Register<SpawnPosition>("SpawnPosition");
    registry.Register<Inside>("Inside");
    registry.Register<TankDropBooster>("TankDropBooster");
    registry.Register<HideOnAwake>("HideOnAwake");
    registry.Register<Bound>("Bound");
}
