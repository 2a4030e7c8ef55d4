/*
 * Reads the tower table, writes it back as JSON and fills in rows for towers that have none. Read
 * and ToJson use the same field names, so a field added to one needs adding to the other. Find
 * drives AddMissingTower, which changes only the table in memory.
 */
#include "Configs/TowerConfigs.h"

#include <algorithm>

#include "Configs/ConfigReading.h"

TowerConfigs TowerConfigs::Read(engine::JsonReader& reader) {
    TowerConfigs configs;
    ReadRows(reader, "data", configs.data, [](engine::JsonReader& r, TowerData& row) {
        ReadEnum(r, "eTowerId", row.eTowerId);
        r.Int("level", row.level);
        ReadItemBalance(r, "activeCost", row.activeCost);
        ReadItemBalance(r, "upgradeCost", row.upgradeCost);
        ReadItemBalance(r, "reward", row.reward);
        r.Float("claimDuration", row.claimDuration);
        r.Int("towerPositionIndex", row.towerPositionIndex);
    });
    return configs;
}

TowerConfigs TowerConfigs::LoadFile(const std::filesystem::path& file, std::vector<std::string>& errors) {
    return LoadConfigFile<TowerConfigs>(file, errors);
}

std::string TowerConfigs::ToJson() const {
    // The outer brackets are written by hand so that each row can be dumped compactly onto a
    // single line.
    std::string out = "{\n  \"data\": [";
    for (size_t i = 0; i < data.size(); ++i) {
        const TowerData& row = data[i];
        // The ordered variant keeps keys in the order they are assigned, which fixes the field
        // order in the output.
        nlohmann::ordered_json j;
        j["eTowerId"] = EnumToJson(row.eTowerId);
        j["level"] = row.level;
        j["activeCost"] = ItemBalanceToJson(row.activeCost);
        j["upgradeCost"] = ItemBalanceToJson(row.upgradeCost);
        j["reward"] = ItemBalanceToJson(row.reward);
        j["claimDuration"] = row.claimDuration;
        j["towerPositionIndex"] = row.towerPositionIndex;
        // The comma goes before every row but the first, so none trails the last one.
        out += (i ? ",\n    " : "\n    ") + j.dump();
    }
    // An empty table closes its bracket on the same line, giving "data": [].
    out += data.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}

const TowerData* TowerConfigs::Find(Items eTowerId) const {
    for (const auto& row : data)
        if (row.eTowerId == eTowerId) return &row;
    return nullptr;
}

int TowerConfigs::AddMissingTower() {
    int added = 0;
    for (Items tower : kTowers) {
        // A row of any level counts as present, so existing towers are left as they are and a
        // second call adds nothing and returns 0.
        if (Find(tower)) continue;
        TowerData row;
        row.eTowerId = tower;
        row.activeCost = {Items::BlueGem, 10};
        row.upgradeCost = {Items::BlueGem, 10};
        row.reward = {Items::ItemIce, 1};
        row.level = 0;
        row.claimDuration = 14400.f;
        row.towerPositionIndex = 0;
        // May reallocate data, so pointers taken from Find earlier must not be used after this
        // call.
        data.push_back(row);
        ++added;
    }
    return added;
}

bool TowerConfigs::IsTower(Items item) { return std::find(kTowers.begin(), kTowers.end(), item) != kTowers.end(); }
