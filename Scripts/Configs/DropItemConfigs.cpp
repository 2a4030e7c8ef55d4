/*
 * Reads the drop table from JSON: Read maps each row of "data" to a DropData, and LoadFile runs it
 * through the shared config loader with the caller's error list.
 */
#include "Configs/DropItemConfigs.h"

#include "Configs/ConfigReading.h"

DropItemConfigs DropItemConfigs::Read(engine::JsonReader& reader) {
    DropItemConfigs configs;
    ReadRows(reader, "data", configs.data, [](engine::JsonReader& r, DropData& row) {
        r.Float("percent", row.percent);
        ReadEnum(r, "item", row.item);
        r.Int("balance", row.balance);
    });
    return configs;
}

DropItemConfigs DropItemConfigs::LoadFile(const std::filesystem::path& file, std::vector<std::string>& errors) {
    return LoadConfigFile<DropItemConfigs>(file, errors);
}
