/*
 * Implements the equipment records' operations: moving a piece and its properties to one level,
 * reaching the main property, and formatting both for the log.
 */
#include "SubModule/ProfileRecords.h"

#include <fmt/format.h>

#include "engine/Core/Errors.h"

std::string EquipmentProperty::GetDebugLog() const {
    return fmt::format("property = {0}   base stats = {1}   add stats per level = {2}   level = {3}", property,
                       baseStats, addStatsPerLevel, level);
}

void EquipmentDetail::SetLevel(int32_t value) {
    _level = value;
    // GetStats reads the property's own level: base 10 with 2 per level gives 16 once this sets
    // level 3.
    for (auto& property : properties) property.level = value;
}

const EquipmentProperty& EquipmentDetail::GetMainProperty() const {
    if (properties.empty()) throw engine::ArgumentOutOfRangeError("index", 0);
    return properties.front();
}

EquipmentProperty& EquipmentDetail::GetMainProperty() {
    if (properties.empty()) throw engine::ArgumentOutOfRangeError("index", 0);
    return properties.front();
}

// Overwrites the first property in place, level included; an empty list throws instead of gaining
// an entry.
void EquipmentDetail::SetMainProperty(const EquipmentProperty& main) { GetMainProperty() = main; }

std::string EquipmentDetail::GetDebugLog() const {
    std::string text = fmt::format("id= {0}\nhole = {1}\nlevel = {2}", id, holeIndex, _level);
    for (const auto& property : properties) {
        text += property.GetDebugLog();
        text += '\n';
    }
    return text;
}
