/*
 * Merges item amounts into a bag and keeps the spawn and destroy counters of a level's roster
 * entry.
 */
#include "SubModule/DefineClasses.h"

void MultipleItemBalance::Add(const ItemBalance& itemBalance) {
    for (auto& entry : data) {
        if (entry.item == itemBalance.item) {
            entry.balance += itemBalance.balance;
            return;
        }
    }
    data.push_back(itemBalance.Clone());
}

void MultipleItemBalance::Add(const std::vector<ItemBalance>& itemBalances) {
    // Index loop: `itemBalances` may be this bag's own `data`, which Add can grow.
    const size_t count = itemBalances.size();
    for (size_t i = 0; i < count; ++i) Add(ItemBalance(itemBalances[i]));
}

LevelConfigEnemy::LevelConfigEnemy(const EntityBalance& enemy, int32_t maxAtSameTime)
    : amount(enemy.balance), enemyId(enemy.gameEntity), maxTankAtSameTime(maxAtSameTime) {}

void LevelConfigEnemy::DontSpawnMoreEnemy() {
    // Must run before spawnAmount is overwritten: with amount 10, 5 spawned and 3 destroyed this
    // gives 8, leaving 2 alive.
    destroyAmount = amount + destroyAmount - spawnAmount;
    spawnAmount = amount;
}
