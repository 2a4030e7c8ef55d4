#pragma once
// The science upgrades, in the order the science popup lists them.
//
// File: assets/configs/ScienceConfigs.json
//   { "data": [ { "scienceID": "Armor", "baseValue": 300, "additionValue": 30,
//                 "upgradeCostType": "Gold", "baseUpgradeCost": 150,
//                 "additionUpgradeCostPerLevel": 75 }, ... ] }
//
// Every science the battle reads (Life to HomeHP) needs a row; Gold and Gem are shown in the
// popup only.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "Configs/ScienceConfig.h"

class ScienceConfigs {
public:
    static constexpr const char* kDefaultFile = "configs/ScienceConfigs.json";

    // The sciences whose values the battle code reads.
    static constexpr std::array<EScienceID, 8> kReadByTheGame = {
        EScienceID::Life, EScienceID::Armor,     EScienceID::Bullet,    EScienceID::Damage,
        EScienceID::Ice,  EScienceID::TankArmor, EScienceID::HomeArmor, EScienceID::HomeHP};

    std::vector<ScienceConfig> data;

    bool operator==(const ScienceConfigs&) const = default;

    static ScienceConfigs Read(engine::JsonReader& reader);
    static ScienceConfigs LoadFile(const std::filesystem::path& file, std::vector<std::string>& errors);

    // The first row of that science, or nullptr.
    const ScienceConfig* Find(EScienceID scienceID) const;
};
