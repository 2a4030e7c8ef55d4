/*
 * Ties each tank component class to the string that names it in the given registry, so that a
 * template can ask for the component by that string. Renaming a class does not require a new
 * string, but changing a string breaks the templates that use it.
 */
#include "GamePlay/Elements/Tank/TankComponentsRegistry.h"

#include "GamePlay/Elements/Tank/Ally/AllyController.h"
#include "GamePlay/Elements/Tank/Ally/AllyMove.h"
#include "GamePlay/Elements/Tank/Enemy/EnemyController.h"
#include "GamePlay/Elements/Tank/Module/TankColliderBase.h"
#include "GamePlay/Elements/Tank/Module/TankMoveBase.h"
#include "GamePlay/Elements/Tank/Module/TestRaycast.h"
#include "engine/Scene/ComponentRegistry.h"

void RegisterTankComponents(engine::ComponentRegistry& registry) {
    registry.Register<AllyController>("AllyController");
    registry.Register<EnemyController>("EnemyController");
    registry.Register<TankMoveBase>("TankMoveBase");
    registry.Register<AllyMove>("AllyMove");
    registry.Register<TankColliderBase>("TankColliderBase");
    registry.Register<TestRaycast>("TestRaycast");
}
