#pragma once
// Template names of the special units: the boss and its wreck, the enemy support unit, the
// headquarters and the ambulance.
namespace engine {
class ComponentRegistry;
}

void RegisterSpecialUnitComponents(engine::ComponentRegistry& registry);
