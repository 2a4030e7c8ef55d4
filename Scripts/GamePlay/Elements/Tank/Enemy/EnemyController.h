#pragma once
// An ordinary enemy tank. Its numbers are its authored settings scaled by the level's
// difficulty and its star grade; its hit points never exceed what the player's current bullet
// damage needs `maxHitToDie` hits for. Its controls are its own AI modules.
#include <cstdint>

#include "GamePlay/Elements/Item/IDailyQuestTracker.h"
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
    // The base destruction, then one DestroyEnemy step for the daily quests.
    void Destroy() override;
    // The first IMoveController and the first IFireController component of the tank's object.
    void InitControl() override;
    void ConfigData() override;

protected:
    // The authored settings of every enemy kind; subclasses call it from their Describe.
    template <class C>
    static void DescribeEnemy(engine::TypeBuilder<C>& t);
    // One step of the daily quest of that kind. Until the quest service is in the scene the
    // battle goes on uncounted (warned once).
    static void TrackQuest(QuestEnum quest);
};

template <class C>
void EnemyController::DescribeEnemy(engine::TypeBuilder<C>& t) {
    DescribeTank(t);
    t.Field("speedConfig", static_cast<float C::*>(&EnemyController::speedConfig))
        .Field("bulletSpeedConfig", static_cast<float C::*>(&EnemyController::bulletSpeedConfig))
        .Field("bulletLevelConfig", static_cast<int32_t C::*>(&EnemyController::bulletLevelConfig))
        .Field("bulletMaxCountConfig", static_cast<int32_t C::*>(&EnemyController::bulletMaxCountConfig))
        .Field("hpConfig", static_cast<int32_t C::*>(&EnemyController::hpConfig))
        .Field("damageConfig", static_cast<int32_t C::*>(&EnemyController::damageConfig))
        .Field("maxHitToDie", static_cast<int32_t C::*>(&EnemyController::maxHitToDie));
}
