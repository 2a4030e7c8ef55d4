#pragma once
// The battlefield's terrain table: the container template of every terrain kind, the kind of
// every paintable tile and every damage state of the block kinds.
//
// File: assets/configs/MapConfig.json
//   { "containerPrefab": [ { "gameEntityId": "SoftBlocks", "prefab": "MapSoftBlocks" }, ... ],
//     "tileDefines":     [ { "gameEntityId": "SoftBlocks", "tile": "brick" }, ... ],
//     "brickDatas":      [ { "gameEntityId": "SoftBlocks", "tile": "brick", "level": 1, "hp": 4 }, ... ] }
// "prefab" is a template name, "tile" a tile name (the tileset property "name", which is also
// the sprite the layer draws). Kinds are GameEntityId names (or numbers).
//
// What the parser relies on (CheckMapConfig reports every breach): tile names unique within
// tileDefines and within brickDatas, kinds unique within containerPrefab, containers for
// SoftBlocks, HardBlocks and Shadow, a damage state for every block tile, and for every block
// kind one state for each hp from its full value down to 1.
#include <filesystem>
#include <string>
#include <vector>

#include "SubModule/Map/BrickData.h"
#include "SubModule/Map/EnityAndPrefab.h"
#include "SubModule/Map/TileDefine.h"

namespace engine {
class JsonReader;
}
class ConfigValidator;

class MapConfig {
public:
    static constexpr const char* kDefaultFile = "configs/MapConfig.json";

    std::vector<EnityAndPrefab> containerPrefab;
    std::vector<TileDefine> tileDefines;
    std::vector<BrickData> brickDatas;

    bool operator==(const MapConfig&) const = default;

    static MapConfig Read(engine::JsonReader& reader);
    static MapConfig LoadFile(const std::filesystem::path& file, std::vector<std::string>& errors);
};

// A fault of a terrain table that breaks a level: where (a list entry) and what.
struct MapConfigProblem {
    std::string entry;
    std::string message;

    bool operator==(const MapConfigProblem&) const = default;
};

// The faults of the table's own rows (duplicates, missing containers and damage states, block
// tiles without a state), in the order of the lists. Templates and pictures are not looked at.
std::vector<MapConfigProblem> ValidateMapConfig(const MapConfig& config);

// The content check of configs/MapConfig.json: the table's faults, and container templates
// that are missing or lack a Tilemap or an element (errors); tiles without a picture yet
// (warnings).
void CheckMapConfig(ConfigValidator& v);
