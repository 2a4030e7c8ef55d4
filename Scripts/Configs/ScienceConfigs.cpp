/*
 * Loads the list of science upgrades, leaving each row's fields to ScienceConfig::Read, and finds
 * a row by its id.
 */
#include "Configs/ScienceConfigs.h"

#include "Configs/ConfigReading.h"

ScienceConfigs ScienceConfigs::Read(engine::JsonReader& reader) {
    ScienceConfigs configs;
    ReadRows(reader, "data", configs.data,
             [](engine::JsonReader& r, ScienceConfig& row) { ScienceConfig::Read(r, row); });
    return configs;
}

ScienceConfigs ScienceConfigs::LoadFile(const std::filesystem::path& file, std::vector<std::string>& errors) {
    return LoadConfigFile<ScienceConfigs>(file, errors);
}

// The pointer leads into data, so it holds only while that vector is not changed.
const ScienceConfig* ScienceConfigs::Find(EScienceID scienceID) const {
    for (const auto& row : data)
        if (row.scienceID == scienceID) return &row;
    return nullptr;
}
