#pragma once
// The second lucky wheel's segments, in wheel order (clockwise from the top).
//
// File: assets/configs/LuckyWheel2Configs.json
//   { "data": [ { "index": 0, "percent": 30, "rewards": ["Gold"], "balances": [200, 300],
//                 "icon": "wheel2_icon_gold" }, ... ] }
//
// A spin draws r from 0 to 99.99 and walks the segments adding up their `percent`: the first
// whose running sum reaches r wins, and the last one wins when the weights fall short. The
// winner pays one item drawn from `rewards` and, independently, one amount from `balances`.
// `icon` is the picture on the wheel.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "SubModule/DefineClasses.h"
#include "engine/Content/JsonReader.h"

namespace engine {
class Random;
}

class LuckyWheel2Configs {
public:
    static constexpr const char* kDefaultFile = "configs/LuckyWheel2Configs.json";
    static constexpr float kDrawMax = 99.99f;

    struct Data {
        int32_t index = 0;
        float percent = 0.f;
        std::vector<Items> rewards;
        std::vector<int32_t> balances;
        std::string icon;

        // An item from `rewards` and an amount from `balances`, each uniformly.
        ItemBalance GetItemBalance(engine::Random& random) const;
        bool operator==(const Data&) const = default;
    };

    std::vector<Data> data;

    bool operator==(const LuckyWheel2Configs&) const = default;

    static LuckyWheel2Configs Read(engine::JsonReader& reader);
    static LuckyWheel2Configs LoadFile(const std::filesystem::path& file, std::vector<std::string>& errors);

    // The position of the segment the draw `r` lands on; the last one when the weights add up
    // to less than r. -1 for an empty table.
    int32_t SegmentFor(float r) const;
};

std::vector<std::string> ValidateLuckyWheel2Configs(const LuckyWheel2Configs& table, const std::string& file);
