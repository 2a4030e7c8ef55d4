#pragma once
// A boss: an enemy tank with all of an enemy's behaviour, announced by the battle music and
// the warning banner when it appears (before it is ready), which leaves a burning wreck where
// it was destroyed.
#include "GamePlay/Elements/Tank/Enemy/EnemyController.h"
#include "engine/Scene/ComponentRegistry.h"

class BossController : public EnemyController {
public:
    // The wreck left behind (a template with a GhostTankController); may be left unset.
    engine::TemplateRef ghost;

    static void Describe(engine::TypeBuilder<BossController>& t);

    // The enemy start (ready after its delay), the warning, then BossComing on the bus.
    void Begin() override;
    // The battle music, looped, and the warning banner when the screen has one.
    void Warning();
    // The wreck, facing as the boss did, then DestroyBoss and the enemy destruction.
    void Destroy() override;
};
