/*
 * Reads the lists that tie game kinds, items, maps and popups to template names, and fetches the
 * templates through the engine's library. Reading stores names only; a template is loaded when one
 * of the Get methods asks for it. The Find methods answer an unknown key with null, while
 * GetPrefab and GetMap throw.
 */
#include "Configs/PrefabConfigs.h"

#include <fmt/format.h>

#include "Configs/ConfigReading.h"
#include "engine/Core/Errors.h"
#include "engine/Engine.h"
#include "engine/Scene/Template.h"

namespace {

// An empty name is reported at its key and gives false, just as a failed read does.
bool ReadName(engine::JsonReader& reader, const std::string& key, std::string& out) {
    if (!reader.String(key, out)) return false;
    if (out.empty()) {
        reader.Fail(key, "a template name must not be empty");
        return false;
    }
    return true;
}

void ReadNames(engine::JsonReader& reader, const std::string& key, std::vector<std::string>& out) {
    out.clear();
    reader.Each(key, [&](engine::JsonReader& element, size_t) {
        if (!element.Value().is_string() || element.Value().get<std::string>().empty()) {
            element.Fail("expected the name of a template");
            // A bad element is reported and left out, so later names move up: "A", "", "B" becomes
            // A, B, and index 1 is then B.
            return;
        }
        out.push_back(element.Value().get<std::string>());
    });
}

}  // namespace

PrefabConfigs PrefabConfigs::Read(engine::JsonReader& reader) {
    PrefabConfigs configs;
    ReadRows(reader, "tankPrefabs", configs.tankPrefabs, [](engine::JsonReader& r, TankPrefab& row) {
        ReadEnum(r, "tankId", row.tankId);
        ReadName(r, "prefab", row.prefab);
    });
    ReadRows(reader, "otherPrefabs", configs.otherPrefabs, [](engine::JsonReader& r, PrefabData& row) {
        ReadEnum(r, "gameEntityId", row.gameEntityId);
        ReadName(r, "prefab", row.prefab);
    });
    ReadRows(reader, "itemPrefabs", configs.itemPrefabs, [](engine::JsonReader& r, ItemPrefab& row) {
        ReadEnum(r, "item", row.item);
        ReadName(r, "prefab", row.prefab);
    });
    ReadNames(reader, "maps", configs.maps);
    ReadNames(reader, "popups", configs.popups);
    return configs;
}

PrefabConfigs PrefabConfigs::LoadFile(const std::filesystem::path& file, std::vector<std::string>& errors) {
    return LoadConfigFile<PrefabConfigs>(file, errors);
}

// Tanks are searched before the other prefabs, so a kind in both lists gets its tank template. The
// pointer leads into the table's own row and holds only while the lists stay unchanged.
const std::string* PrefabConfigs::FindPrefabName(GameEntityId gameEntityId) const {
    for (const auto& row : tankPrefabs)
        if (row.tankId == gameEntityId) return &row.prefab;
    for (const auto& row : otherPrefabs)
        if (row.gameEntityId == gameEntityId) return &row.prefab;
    return nullptr;
}

const std::string* PrefabConfigs::FindPrefabName(Items item) const {
    for (const auto& row : itemPrefabs)
        if (row.item == item) return &row.prefab;
    return nullptr;
}

const engine::Template& PrefabConfigs::GetPrefab(GameEntityId gameEntityId) const {
    const std::string* name = FindPrefabName(gameEntityId);
    if (!name)
        throw engine::KeyNotFoundError(fmt::format("PrefabConfigs has no template for entity {0}", gameEntityId));
    return engine::Engine::Get().templates().Load(*name);
}

const engine::Template& PrefabConfigs::GetPrefab(Items item) const {
    const std::string* name = FindPrefabName(item);
    if (!name) throw engine::KeyNotFoundError(fmt::format("PrefabConfigs has no template for item {0}", item));
    return engine::Engine::Get().templates().Load(*name);
}

const engine::Template& PrefabConfigs::GetMap(size_t index) const {
    // Indexes count from 0, so with 3 maps 2 is the last valid one; an empty list refuses every
    // index.
    if (index >= maps.size()) throw engine::ArgumentOutOfRangeError("index", static_cast<long long>(index));
    return engine::Engine::Get().templates().Load(maps[index]);
}

// The popup is matched by the name of its template's root node, not by the name in the list, so
// templates are loaded in list order until one fits. Null means that none did.
const engine::Template* PrefabConfigs::GetPopup(const std::string& popupName) const {
    auto& library = engine::Engine::Get().templates();
    for (const auto& name : popups) {
        // A listed name without a template is passed over, so it does not hide the popups after
        // it.
        if (!library.Has(name)) continue;
        const engine::Template* t = library.TryLoad(name);
        if (t && t->root().name == popupName) return t;
    }
    return nullptr;
}
