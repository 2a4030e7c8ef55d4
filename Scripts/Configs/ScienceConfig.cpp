/*
 * Works out a science upgrade's value and price from its level, and reads the row that holds the
 * base and step of each.
 */
#include "Configs/ScienceConfig.h"

#include <algorithm>
#include <climits>

#include "Configs/ConfigReading.h"

float ScienceConfig::GetValue(int32_t currentLevel) const {
    // With base 300 and step 30, level 1 gives 300 and level 3 gives 360.
    return baseValue + additionValue * static_cast<float>(currentLevel - 1);
}

ItemBalance ScienceConfig::GetCost(int32_t currentLevel) const {
    // Widened before multiplying, so a high level cannot overflow ahead of the clamp; 150 plus 75
    // per level costs 300 at level 3.
    const int64_t amount = static_cast<int64_t>(baseUpgradeCost) +
                           static_cast<int64_t>(additionUpgradeCostPerLevel) * (static_cast<int64_t>(currentLevel) - 1);
    return ItemBalance{upgradeCostType, static_cast<int32_t>(std::clamp<int64_t>(amount, INT32_MIN, INT32_MAX))};
}

void ScienceConfig::Read(engine::JsonReader& reader, ScienceConfig& row) {
    ReadEnum(reader, "scienceID", row.scienceID);
    reader.Float("baseValue", row.baseValue);
    reader.Float("additionValue", row.additionValue);
    ReadEnum(reader, "upgradeCostType", row.upgradeCostType);
    reader.Int("baseUpgradeCost", row.baseUpgradeCost);
    reader.Int("additionUpgradeCostPerLevel", row.additionUpgradeCostPerLevel);
}
