/*
 * Reads the reward per tank type from JSON and looks it up by type. Find answers a missing row
 * with nullptr and GetReward, built on it, throws, so code that can go on without a row should
 * call Find.
 */
#include "Configs/EnemyRewardConfigs.h"

#include <fmt/format.h>

#include "Configs/ConfigReading.h"
#include "engine/Core/Errors.h"

EnemyRewardConfigs EnemyRewardConfigs::Read(engine::JsonReader& reader) {
    EnemyRewardConfigs table;
    ReadRows(reader, "configs", table.configs, [](engine::JsonReader& r, EnemyRewardConfig& row) {
        ReadEnum(r, "tankId", row.tankId);
        ReadItemBalance(r, "itemBalance", row.itemBalance);
    });
    return table;
}

EnemyRewardConfigs EnemyRewardConfigs::LoadFile(const std::filesystem::path& file, std::vector<std::string>& errors) {
    return LoadConfigFile<EnemyRewardConfigs>(file, errors);
}

const EnemyRewardConfig* EnemyRewardConfigs::Find(GameEntityId tankId) const {
    for (const auto& row : configs)
        if (row.tankId == tankId) return &row;
    return nullptr;
}

// Returns a copy, which stays valid even if the table is changed later.
ItemBalance EnemyRewardConfigs::GetReward(GameEntityId tankId) const {
    if (const auto* row = Find(tankId)) return row->itemBalance;
    throw engine::KeyNotFoundError(fmt::format("EnemyRewardConfigs has no reward for {0}", tankId));
}
