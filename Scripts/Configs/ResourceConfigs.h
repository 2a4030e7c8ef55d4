#pragma once
// Pictures for the UI: item icons (by amount, so larger amounts can show a larger pile),
// equipment property icons and the equipment hole frames.
//
// File: assets/configs/ResourceConfigs.json
//   { "listImageData": [ { "item": "Gold", "sprite": "sprites/ui/items/gold_1.svg",
//                          "name": "gold", "maxBalance": 100 }, ... ],
//     "listImageEquipmentData": [ { "key": "HPIncrease", "sprite": "...", "spriteWithGlow": "..." } ],
//     "listImageEquipmentHole": [ { "quality": 1, "sprite": "...", "pieceSprite": "..." } ] }
// A sprite is the path of a picture under the assets folder. The rows of one item are authored
// in increasing `maxBalance`; a lookup takes the first row that covers the amount.
//
// A lookup without a row yields an empty picture (an empty path), never an error.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "SubModule/DefineClasses.h"

namespace engine {
class JsonReader;
}  // namespace engine

struct ImageData {
    Items item = Items::Gold;
    std::string sprite;
    std::string name;        // the item's display name key
    int32_t maxBalance = 0;  // the largest amount this picture stands for

    bool operator==(const ImageData&) const = default;
};

struct ImageEquipmentData {
    EEquipmentProperty key = EEquipmentProperty::Unknown;
    std::string sprite;
    std::string spriteWithGlow;  // the highlighted variant (bag cells)

    bool operator==(const ImageEquipmentData&) const = default;
};

struct ImageEquipmentHole {
    int32_t quality = 0;      // a piece's number of properties
    std::string sprite;       // the frame behind a piece of that quality
    std::string pieceSprite;  // the same frame for a loose piece

    bool operator==(const ImageEquipmentHole&) const = default;
};

class ResourceConfigs {
public:
    static constexpr const char* kDefaultFile = "configs/ResourceConfigs.json";

    std::vector<ImageData> listImageData;
    std::vector<ImageEquipmentData> listImageEquipmentData;
    std::vector<ImageEquipmentHole> listImageEquipmentHole;

    bool operator==(const ResourceConfigs&) const = default;

    static ResourceConfigs Read(engine::JsonReader& reader);
    static ResourceConfigs LoadFile(const std::filesystem::path& file, std::vector<std::string>& errors);

    // The first row of the balance's item whose maxBalance is at least the amount; an empty
    // row (default values, no sprite) when none.
    ImageData GetData(const ItemBalance& itemBalance) const;
    // The sprite of GetData for that item and amount.
    std::string GetSprite(Items item, int32_t amount) const;
    // The first row of that property: spriteWithGlow when `glow`, else sprite.
    std::string GetSprite(EEquipmentProperty key, bool glow) const;
    // The first hole row of that quality: pieceSprite when `piece`, else sprite.
    std::string GetSprite(int32_t holeLevel, bool piece) const;
};
