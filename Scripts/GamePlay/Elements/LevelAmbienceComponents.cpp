/*
 * Maps three scene-feel component types to registry names, which must match the spelling used in
 * templates and scenes.
 */
#include "GamePlay/Elements/LevelAmbienceComponents.h"

#include "GamePlay/Controller/WarNoise.h"
#include "GamePlay/Elements/CameraGamePlay.h"
#include "GamePlay/Elements/Effect.h"
#include "engine/Scene/ComponentRegistry.h"

void RegisterLevelAmbienceComponents(engine::ComponentRegistry& registry) {
    registry.Register<CameraGamePlay>("CameraGamePlay");
    registry.Register<WarNoise>("WarNoise");
    registry.Register<Effect>("Effect");
}
