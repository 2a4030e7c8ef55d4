#pragma once
// One science upgrade: its value and its next price both grow linearly with the level
// (level 1 is the value a new profile has). There is no maximum level.
#include <cstdint>

#include "SubModule/DefineClasses.h"

namespace engine {
class JsonReader;
}  // namespace engine

struct ScienceConfig {
    EScienceID scienceID = EScienceID::NotSet;
    float baseValue = 0.f;      // value at level 1
    float additionValue = 0.f;  // added per level
    Items upgradeCostType = Items::Gold;
    int32_t baseUpgradeCost = 0;              // price of the upgrade from level 1
    int32_t additionUpgradeCostPerLevel = 0;  // added to the price per level

    bool operator==(const ScienceConfig&) const = default;

    // baseValue + additionValue x (currentLevel - 1), in single precision.
    float GetValue(int32_t currentLevel) const;
    // baseUpgradeCost + additionUpgradeCostPerLevel x (currentLevel - 1) of upgradeCostType:
    // the price of going from currentLevel to the next. Held within 32 bits (a level high
    // enough to overflow costs the largest amount there is).
    ItemBalance GetCost(int32_t currentLevel) const;

    // Reads one row; problems go to the reader.
    static void Read(engine::JsonReader& reader, ScienceConfig& row);
};
