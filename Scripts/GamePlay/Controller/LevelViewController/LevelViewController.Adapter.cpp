// What the pickups ask of the level: currency picked up, the ice, the bomb, the star.
#include <vector>

#include "GamePlay/Controller/LevelViewController/LevelViewController.h"
#include "GamePlay/Elements/Tank/Module/TankHealthBase.h"
#include "GamePlay/Elements/Tank/TankController.h"
#include "Manager/Data/ManagerUserData.h"
#include "Manager/Science/ManagerScience.h"

namespace {
// More than any roster's hit points together: in practice the bomb destroys every ready enemy.
constexpr int32_t kAttackAllBudget = 999999;
}  // namespace

void LevelViewController::AddCurrency(Items currency, int32_t balance) {
    _data.CollectedItems[currency] += balance;
    // Items still flying to the tank when the level ends land after its rewards were paid: they
    // are paid as they land (and saved), so the plain claim and the bonus both count them.
    if (_rewardsClaimed) {
        CreditLevelReward(currency, balance);
        _managerUserData->RequestSave();
    }
}

void LevelViewController::FreezeAllEnemy() {
    // A new ice replaces a running one rather than adding to it.
    _data.EnemyFreeze = RewardsScience().GetStats(EScienceID::Ice);
    // Bodies moving now would glide on through the whole freeze.
    StopTankBodies(false);
}

void LevelViewController::AttackAllEnemy() {
    int32_t budget = kAttackAllBudget;
    // A copy: a tank that dies here reports itself, and nothing it sets off may shift the walk.
    const std::vector<engine::Ref<TankController>> enemies = _tankEnemy;
    for (const auto& ref : enemies) {
        if (budget <= 0) break;
        TankController* tank = ref.Get();
        // A tank still appearing cannot be hit by anything, the bomb included.
        if (!tank || !tank->CanUpdate()) continue;
        TankHealthBase* health = tank->data2.tankHealthBase.Get();
        if (!health) continue;
        const int32_t hp = tank->data.hp();
        health->TakeDamage(budget);
        budget -= hp;
    }
}

void LevelViewController::UpdateBulletData() {
    TankController* tank = _tankAlly.Get();
    if (!tank) return;
    RewardsProfile().data.bulletData.SetData(tank->data.bulletLevel, tank->data.bulletMaxCount);
}
