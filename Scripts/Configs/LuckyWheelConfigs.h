#pragma once
// The equipment wheel's two modes: the text under the wheel and how many pieces the pieces mode
// pays.
//
// File: assets/configs/LuckyWheelConfigs.json
//   { "configs": [ { "mode": "RandomEquipment", "description": "wheel_random_equipment",
//                    "balanceMin": 1, "balanceMax": 1, "qualityMin": 1, "qualityMax": 5 },
//                  { "mode": "RandomPiece", "description": "wheel_random_piece",
//                    "balanceMin": 2, "balanceMax": 10, ... } ] }
//
// `description` is a text key. In RandomPiece mode a spin pays balanceMin..balanceMax pieces
// (both included); the quality bounds only describe what the equipment mode can give.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "SubModule/DefineClasses.h"
#include "engine/Content/JsonReader.h"

class LuckyWheelConfigs {
public:
    static constexpr const char* kDefaultFile = "configs/LuckyWheelConfigs.json";

    struct Data {
        ESpinMode mode = ESpinMode::RandomEquipment;
        std::string description;
        int32_t balanceMin = 0;
        int32_t balanceMax = 0;
        int32_t qualityMin = 0;
        int32_t qualityMax = 0;

        bool operator==(const Data&) const = default;
    };

    std::vector<Data> configs;

    bool operator==(const LuckyWheelConfigs&) const = default;

    static LuckyWheelConfigs Read(engine::JsonReader& reader);
    static LuckyWheelConfigs LoadFile(const std::filesystem::path& file, std::vector<std::string>& errors);

    // A copy of the first row of that mode, or nothing.
    std::optional<Data> GetConfig(ESpinMode mode) const;
    // What a spin of that mode costs; ArgumentOutOfRangeError naming "mode" for any other mode.
    static Items CostItem(ESpinMode mode);
};

std::vector<std::string> ValidateLuckyWheelConfigs(const LuckyWheelConfigs& table, const std::string& file);
