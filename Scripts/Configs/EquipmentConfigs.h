#pragma once
// The equipment table: which hole opens at which level, which properties a piece can roll, the
// quality roll, the value range of each property and what upgrades cost.
//
// File: assets/configs/EquipmentConfigs.json
//   { "holeLevelUnlocked": [0, 5, 12, 20, 30, 45],
//     "availableProperties": ["DamageIncrease", "HPIncrease", ...],
//     "upgradeList": [ { "property": "DamageIncrease", "costBaseCoin": 200, "costExtCoinPerLevelByPercent": 0.5,
//                        "costExtCoinPerStarByPercent": 0.5, "costBasePiece": 20, "costExtPiecePerStarByPercent": 0.5 }
//                        ],
//     "upgradeCostIncreaseByQualityList": [ { "quality": 1, "costIncrease": 0.2 } ],
//     "qualityRandoms": [ { "quality": 1, "percent": 60 }, ... ],
//     "statsList": [ { "property": "DamageIncrease", "baseStatsMin": 5, "baseStatsMax": 11, "addStatsPerLevel": 2 } ],
//     "descriotions": [ { "property": "DamageIncrease", "description": "..." } ] }
//
// Every available property needs a Stats and an Upgrade row, and every quality that can be
// rolled an UpgradeCostIncreaseByQuality row (the content check says which are missing).
// "Percent" properties hold fractions: 0.05 is 5 %.
#include <filesystem>
#include <string>
#include <vector>

#include "SubModule/DefineClasses.h"

namespace engine {
class JsonReader;
}  // namespace engine

class EquipmentConfigs {
public:
    static constexpr const char* kDefaultFile = "configs/EquipmentConfigs.json";

    struct Stats {
        EEquipmentProperty property = EEquipmentProperty::Unknown;
        // Below 1 the base value is any real in min..max; otherwise a whole number from min up
        // to max, max excluded.
        float baseStatsMin = 0.f;
        float baseStatsMax = 0.f;
        float addStatsPerLevel = 0.f;
        bool operator==(const Stats&) const = default;
    };
    struct Descriotion {
        EEquipmentProperty property = EEquipmentProperty::Unknown;
        std::string description;
        bool operator==(const Descriotion&) const = default;
    };
    struct QualityRandom {
        int32_t quality = 0;
        int32_t percent = 0;
        bool operator==(const QualityRandom&) const = default;
    };
    struct Upgrade {
        EEquipmentProperty property = EEquipmentProperty::Unknown;
        int32_t costBaseCoin = 200;
        float costExtCoinPerLevelByPercent = 0.5f;
        float costExtCoinPerStarByPercent = 0.5f;
        int32_t costBasePiece = 20;
        float costExtPiecePerStarByPercent = 0.5f;
        bool operator==(const Upgrade&) const = default;
    };
    struct UpgradeCostIncreaseByQuality {
        int32_t quality = 0;
        float costIncrease = 0.2f;
        bool operator==(const UpgradeCostIncreaseByQuality&) const = default;
    };

    std::vector<int32_t> holeLevelUnlocked;
    std::vector<EEquipmentProperty> availableProperties;
    std::vector<Upgrade> upgradeList;
    std::vector<UpgradeCostIncreaseByQuality> upgradeCostIncreaseByQualityList;
    std::vector<QualityRandom> qualityRandoms;
    std::vector<Stats> statsList;
    std::vector<Descriotion> descriotions;

    bool operator==(const EquipmentConfigs&) const = default;

    static EquipmentConfigs Read(engine::JsonReader& reader);
    static EquipmentConfigs LoadFile(const std::filesystem::path& file, std::vector<std::string>& errors);
    // The table as the authoring tool writes it: enumerations by name, one row per line.
    std::string ToJson() const;

    // The first row of that property / quality, or nullptr.
    const Stats* FindStats(EEquipmentProperty property) const;
    const Upgrade* FindUpgrade(EEquipmentProperty property) const;
    const UpgradeCostIncreaseByQuality* FindCostIncrease(int32_t quality) const;
    // The qualities the roll can give: every row with a percent above 0, and 1 when the
    // percents leave room below 100 (the roll's fallback).
    std::vector<int32_t> RollableQualities() const;

    // Authoring action: the description rows become one per available property, in that
    // order. A property keeps the text it already had (the rows are rebuilt, not wiped);
    // a new one starts empty. Returns whether anything changed.
    bool AutoAdd();
};
