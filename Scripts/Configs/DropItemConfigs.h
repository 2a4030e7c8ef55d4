#pragma once
// The random drop table of a destroyed enemy: rows of weight (percent), item and how many
// pickups of it fall. The level walks the rows adding up the percents and drops the first row
// the random draw reaches; whatever is left up to 100 % drops nothing.
//
// File: assets/configs/DropItemConfigs.json
//   { "data": [ { "percent": 12.5, "item": "Gold", "balance": 1 }, ... ] }
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "SubModule/DefineClasses.h"

namespace engine {
class JsonReader;
}  // namespace engine

struct DropData {
    float percent = 0.f;  // the row's weight, in percent of all kills
    Items item = Items::Gold;
    int32_t balance = 0;  // pickups dropped

    bool operator==(const DropData&) const = default;
};

class DropItemConfigs {
public:
    static constexpr const char* kDefaultFile = "configs/DropItemConfigs.json";

    std::vector<DropData> data;

    bool operator==(const DropItemConfigs&) const = default;

    static DropItemConfigs Read(engine::JsonReader& reader);
    static DropItemConfigs LoadFile(const std::filesystem::path& file, std::vector<std::string>& errors);
};
