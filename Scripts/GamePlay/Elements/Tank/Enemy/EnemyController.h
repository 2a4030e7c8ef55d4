#pragma once
// An ordinary enemy tank. Its numbers are its authored settings scaled by the level's
// difficulty and its star grade; its hit points never exceed what the player's current bullet
// damage needs `maxHitToDie` hits for. Its controls are its own AI modules.
#include <cstdint>

#include "GamePlay/Elements/Tank/TankController.h"
#include "engine/Scene/ComponentRegistry.h"

class EnemyController : public TankController {
public:
    static constexpr float kReadyDelay = 2.5f;
    // The least damage an enemy bullet does.
    static constexpr int32_t kMinDamage = 50;

    // Authored settings.
    float speedConfig = 100.f;
    float bulletSpeedConfig = 5.f;
    int32_t bulletLevelConfig = 1;
    int32_t bulletMaxCountConfig = 5;
    int32_t hpConfig = 100;
    int32_t damageConfig = 100;
    int32_t maxHitToDie = 1;

    static void Describe(engine::TypeBuilder<EnemyController>& t);

    void Begin() override;
    // The first IMoveController and the first IFireController component of the tank's object.
    void InitControl() override;
    void ConfigData() override;
};
