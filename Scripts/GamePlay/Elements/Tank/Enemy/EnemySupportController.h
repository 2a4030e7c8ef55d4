#pragma once
// The enemy support unit: an ordinary enemy tank whose loss the level hears about, as the
// target of the hunting missions.
#include "GamePlay/Elements/Tank/Enemy/EnemyController.h"
#include "engine/Scene/ComponentRegistry.h"

class EnemySupportController : public EnemyController {
public:
    static void Describe(engine::TypeBuilder<EnemySupportController>& t) { DescribeEnemy(t); }

    // The enemy destruction, then DestroyEnemySupport on the level.
    void Destroy() override;
};
