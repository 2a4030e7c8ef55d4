/*
 * Answers whether an enemy tank stands on this spawn point by measuring, at the moment of the
 * call, against the level controller's enemy list; without a controller the answer is no.
 */
#include "GamePlay/Controller/LevelViewController/SpawnDetech.h"

#include <cmath>

#include "GamePlay/Controller/LevelViewController/LevelViewController.h"
#include "GamePlay/Elements/Tank/TankController.h"
#include "Manager/ServiceLocator.h"

void SpawnDetech::Awake() {
    // A point made outside a level (a preview of the template) simply never is busy.
    if (ServiceLocator::ServiceAvailable<LevelViewController>())
        _levelViewController = ServiceLocator::GetService<LevelViewController>();
}

void SpawnDetech::SetLevelViewController(LevelViewController* level) { _levelViewController = level; }

bool SpawnDetech::Busy() const {
    const LevelViewController* level = _levelViewController.Get();
    if (!level) return false;
    const engine::Vec2 here = gameObject()->position();
    for (const auto& ref : level->TankEnemy()) {
        const TankController* tank = ref.Get();
        if (!tank) continue;
        const engine::Vec2 there = tank->gameObject()->position();
        const float dx = there.x - here.x;
        const float dy = there.y - here.y;
        // Straight-line distance, strictly less: an offset of 0.3 by 0.3 is about 0.42 and blocks
        // the point, while exactly 0.5 leaves it free.
        if (std::sqrt(dx * dx + dy * dy) < kBusyDistance) return true;
    }
    return false;
}
