#pragma once
// The object template table: which template the battlefield creates for each entity and each
// pickup, the level maps by index and the popup templates.
//
// File: assets/configs/PrefabConfigs.json
//   { "tankPrefabs":  [ { "tankId": "TankEnemy1", "prefab": "TankEnemy1" }, ... ],
//     "otherPrefabs": [ { "gameEntityId": "SpawnDetech", "prefab": "SpawnPoint" }, ... ],
//     "itemPrefabs":  [ { "item": "ItemStar", "prefab": "ItemStar" }, ... ],
//     "maps":   [ "Map00", "Map01", ... ],
//     "popups": [ "PopupStart", ... ] }
// "prefab", the list entries of "maps" and "popups" are template names (engine/Scene/Template.h).
// A tank or item row carries the id its template stands for, so a lookup never has to open a
// template; the content check compares it with the template's own `tankId` / `item` field.
//
// Every lookup takes the first matching row in authored order.
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "SubModule/DefineClasses.h"

namespace engine {
class JsonReader;
class Template;
}  // namespace engine

// A tank template and the tank it is.
struct TankPrefab {
    GameEntityId tankId = GameEntityId::NotSet;
    std::string prefab;

    bool operator==(const TankPrefab&) const = default;
};

// Any other battlefield object: spawn point, headquarters, ambulance, booster carrier, shield
// bubbles, particle effects.
struct PrefabData {
    GameEntityId gameEntityId = GameEntityId::NotSet;
    std::string prefab;

    bool operator==(const PrefabData&) const = default;
};

// A pickup template and the item it is.
struct ItemPrefab {
    Items item = Items::Gold;
    std::string prefab;

    bool operator==(const ItemPrefab&) const = default;
};

class PrefabConfigs {
public:
    static constexpr const char* kDefaultFile = "configs/PrefabConfigs.json";

    std::vector<TankPrefab> tankPrefabs;
    std::vector<PrefabData> otherPrefabs;
    std::vector<ItemPrefab> itemPrefabs;
    std::vector<std::string> maps;
    std::vector<std::string> popups;

    bool operator==(const PrefabConfigs&) const = default;

    static PrefabConfigs Read(engine::JsonReader& reader);
    static PrefabConfigs LoadFile(const std::filesystem::path& file, std::vector<std::string>& errors);

    // Template names. The entity form looks among the tanks first, then the other objects, so
    // an id listed in both is the tank. nullptr when no row has it.
    const std::string* FindPrefabName(GameEntityId gameEntityId) const;
    const std::string* FindPrefabName(Items item) const;

    // The loaded template (from the engine's template library). An id or item without a row
    // is an authoring fault that stops the caller: KeyNotFoundError naming it; a row whose
    // template cannot be used raises the library's ContentError.
    const engine::Template& GetPrefab(GameEntityId gameEntityId) const;
    const engine::Template& GetPrefab(Items item) const;
    // The map template at `index` of `maps`; ArgumentOutOfRangeError naming "index" when
    // there is no such entry.
    const engine::Template& GetMap(size_t index) const;
    // The first popup template whose root object is named `popupName`; nullptr when none.
    // Listed templates that do not exist are skipped.
    const engine::Template* GetPopup(const std::string& popupName) const;
};
