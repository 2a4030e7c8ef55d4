#pragma once
// The towers of the world-map cities: per tower (and level) what activating and upgrading it
// costs, what it yields and how often it can be claimed.
//
// File: assets/configs/TowerConfigs.json
//   { "data": [ { "eTowerId": "TowerBomb", "level": 0,
//                 "activeCost": { "item": "BlueGem", "balance": 10 }, "upgradeCost": { ... },
//                 "reward": { "item": "ItemAttackEnemies", "balance": 1 },
//                 "claimDuration": 14400, "towerPositionIndex": 0 }, ... ] }
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "SubModule/DefineClasses.h"
#include "SubModule/UserData.h"

namespace engine {
class JsonReader;
}  // namespace engine

class TowerConfigs {
public:
    static constexpr const char* kDefaultFile = "configs/TowerConfigs.json";

    // Every tower, in the order the authoring action fills missing rows.
    static constexpr std::array<Items, 8> kTowers = {
        Items::TowerBomb,       Items::TowerIce,        Items::TowerLife,       Items::TowerStar,
        Items::TowerHealthHome, Items::TowerHealthTank, Items::TowerShieldHome, Items::TowerShieldTank};

    std::vector<TowerData> data;

    bool operator==(const TowerConfigs&) const = default;

    static TowerConfigs Read(engine::JsonReader& reader);
    static TowerConfigs LoadFile(const std::filesystem::path& file, std::vector<std::string>& errors);
    // The table as the authoring tool writes it: enumerations by name, one row per line.
    std::string ToJson() const;

    // The first row of that tower, or nullptr.
    const TowerData* Find(Items eTowerId) const;

    // Authoring action: appends, for every tower of kTowers (in that order) without a row, a
    // row with level 0, activation and upgrade at 10 BlueGem, a reward of 1 ItemIce, a claim
    // every 4 hours and position 0. Returns how many rows were added.
    int AddMissingTower();
    static bool IsTower(Items item);
};
