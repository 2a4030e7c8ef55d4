/*
 * Loads the three picture tables from JSON and answers picture lookups by scanning them in
 * authored order. Item icons go through GetData, which matches on item and amount, while property
 * icons and hole frames match on their key alone. All paths are read through ReadSprite, which
 * reports an empty one, and a failed lookup ends in an empty string.
 */
#include "Configs/ResourceConfigs.h"

#include "Configs/ConfigReading.h"

namespace {

// True only for a path that was read and is not empty. The callers below ignore the result, so a
// bad path does not stop the rest of its row from being read.
bool ReadSprite(engine::JsonReader& reader, const std::string& key, std::string& out) {
    if (!reader.String(key, out)) return false;
    if (out.empty()) {
        reader.Fail(key, "a sprite path must not be empty");
        return false;
    }
    return true;
}

}  // namespace

ResourceConfigs ResourceConfigs::Read(engine::JsonReader& reader) {
    ResourceConfigs configs;
    ReadRows(reader, "listImageData", configs.listImageData, [](engine::JsonReader& r, ImageData& row) {
        ReadEnum(r, "item", row.item);
        ReadSprite(r, "sprite", row.sprite);
        r.String("name", row.name, std::string());
        r.Int("maxBalance", row.maxBalance);
    });
    ReadRows(reader, "listImageEquipmentData", configs.listImageEquipmentData,
             [](engine::JsonReader& r, ImageEquipmentData& row) {
                 ReadEnum(r, "key", row.key);
                 ReadSprite(r, "sprite", row.sprite);
                 ReadSprite(r, "spriteWithGlow", row.spriteWithGlow);
             });
    ReadRows(reader, "listImageEquipmentHole", configs.listImageEquipmentHole,
             [](engine::JsonReader& r, ImageEquipmentHole& row) {
                 r.Int("quality", row.quality);
                 ReadSprite(r, "sprite", row.sprite);
                 ReadSprite(r, "pieceSprite", row.pieceSprite);
             });
    return configs;
}

ResourceConfigs ResourceConfigs::LoadFile(const std::filesystem::path& file, std::vector<std::string>& errors) {
    return LoadConfigFile<ResourceConfigs>(file, errors);
}

// With Gold rows up to 100 and up to 1000, an amount of 100 takes the first, 101 the second, and
// 1001 gets the default row. That default row also says Items::Gold, so test its sprite, not its
// item, to see whether anything was found.
ImageData ResourceConfigs::GetData(const ItemBalance& itemBalance) const {
    for (const auto& row : listImageData)
        if (row.item == itemBalance.item && row.maxBalance >= itemBalance.balance) return row;
    return ImageData{};
}

std::string ResourceConfigs::GetSprite(Items item, int32_t amount) const { return GetData({item, amount}).sprite; }

std::string ResourceConfigs::GetSprite(EEquipmentProperty key, bool glow) const {
    for (const auto& row : listImageEquipmentData)
        if (row.key == key) return glow ? row.spriteWithGlow : row.sprite;
    return {};
}

std::string ResourceConfigs::GetSprite(int32_t holeLevel, bool piece) const {
    for (const auto& row : listImageEquipmentHole)
        if (row.quality == holeLevel) return piece ? row.pieceSprite : row.sprite;
    return {};
}
