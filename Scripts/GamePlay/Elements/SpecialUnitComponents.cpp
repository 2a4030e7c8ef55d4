/*
 * Ties five component types to the names that templates give as their type; no component is
 * created here. A name must stay equal to the one written in the templates, so renaming a class
 * alone must not change its string.
 */
#include "GamePlay/Elements/SpecialUnitComponents.h"

#include "GamePlay/Elements/Ambulance/AmbulanceController.h"
#include "GamePlay/Elements/HeadQuarters/HeadQuarterController.h"
#include "GamePlay/Elements/Tank/Enemy/BossController.h"
#include "GamePlay/Elements/Tank/Enemy/EnemySupportController.h"
#include "GamePlay/Elements/Tank/Enemy/GhostTankController.h"
#include "engine/Scene/ComponentRegistry.h"

void RegisterSpecialUnitComponents(engine::ComponentRegistry& registry) {
    registry.Register<BossController>("BossController");
    registry.Register<EnemySupportController>("EnemySupportController");
    registry.Register<GhostTankController>("GhostTankController");
    registry.Register<HeadQuarterController>("HeadQuarterController");
    registry.Register<AmbulanceController>("AmbulanceController");
}
