#pragma once
// What one destroyed enemy-side tank of each type earns, credited when the level ends.
//
// File: assets/configs/EnemyRewardConfigs.json
//   { "configs": [ { "tankId": "TankEnemy1", "itemBalance": { "item": "Gold", "balance": 4 } }, ... ] }
//
// Every enemy-side type that can be destroyed needs a row; asking for one without is an
// authoring fault (KeyNotFoundError).
#include <filesystem>
#include <string>
#include <vector>

#include "SubModule/DefineClasses.h"

namespace engine {
class JsonReader;
}  // namespace engine

struct EnemyRewardConfig {
    GameEntityId tankId = GameEntityId::NotSet;
    ItemBalance itemBalance;  // per destroyed tank

    bool operator==(const EnemyRewardConfig&) const = default;
};

class EnemyRewardConfigs {
public:
    static constexpr const char* kDefaultFile = "configs/EnemyRewardConfigs.json";

    std::vector<EnemyRewardConfig> configs;

    bool operator==(const EnemyRewardConfigs&) const = default;

    static EnemyRewardConfigs Read(engine::JsonReader& reader);
    static EnemyRewardConfigs LoadFile(const std::filesystem::path& file, std::vector<std::string>& errors);

    // The first row of that type, or nullptr.
    const EnemyRewardConfig* Find(GameEntityId tankId) const;
    // The reward of the first row of that type; KeyNotFoundError naming the type when none.
    ItemBalance GetReward(GameEntityId tankId) const;
};
