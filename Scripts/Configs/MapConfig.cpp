/*
 * Turns the terrain table's JSON into three row lists and checks them in two stages. The first
 * stage looks at the rows alone and returns its findings as a list, so it needs neither templates
 * nor files. The second stage passes those findings on as errors, then holds the table against the
 * container templates and the pictures under sprites/. Reading keeps duplicate and mismatched rows
 * as they are; finding them is left to the checks.
 */
#include "Configs/MapConfig.h"

#include <algorithm>
#include <map>
#include <set>
#include <system_error>

#include <fmt/format.h>

#include "Configs/ConfigReading.h"
#include "Configs/ConfigValidator.h"

namespace {

// Returns true only for a non-empty string. An empty one is reported at its key, with `what`
// opening the message, e.g. "a tile name must not be empty".
bool ReadName(engine::JsonReader& reader, const std::string& key, std::string& out, const char* what) {
    if (!reader.String(key, out)) return false;
    if (out.empty()) {
        reader.Fail(key, fmt::format("{0} must not be empty", what));
        return false;
    }
    return true;
}

// A name is interned only after it has passed ReadName, so a row with a bad name keeps the tile
// value it had before.
bool ReadTile(engine::JsonReader& reader, engine::TileId& out) {
    std::string name;
    if (!ReadName(reader, "tile", name, "a tile name")) return false;
    out = engine::TileId::Intern(name);
    return true;
}

// The kinds that take damage: only their tiles need rows in brickDatas, and only they may appear
// there.
bool IsBlockKind(GameEntityId id) { return id == GameEntityId::SoftBlocks || id == GameEntityId::HardBlocks; }

// The element components a container may carry (see MapComponents.cpp).
const std::set<std::string>& ElementTypes() {
    static const std::set<std::string> types = {"Brick", "Shadow", "Water", "Cloud", "SpawnPosition"};
    return types;
}

// Component type names of a template node and its inline children.
void CollectComponentTypes(const nlohmann::json& node, std::vector<std::string>& out) {
    // A node that is not an object adds nothing, which also ends the recursion on malformed
    // children. A node's own types come before those of its children, and repeated types stay in
    // the list.
    if (!node.is_object()) return;
    if (auto it = node.find("components"); it != node.end() && it->is_array())
        for (const auto& c : *it)
            if (c.is_object() && c.contains("type") && c["type"].is_string())
                out.push_back(c["type"].get<std::string>());
    if (auto it = node.find("children"); it != node.end() && it->is_array())
        for (const auto& child : *it) CollectComponentTypes(child, out);
}

// The "shadow" field of the Shadow element of a template, if any.
std::string ShadowTileOf(const nlohmann::json& node) {
    // Searches depth first and returns the first non-empty name found. Empty text means that no
    // name was found, so the caller must test for it before looking up a picture.
    if (!node.is_object()) return {};
    if (auto it = node.find("components"); it != node.end() && it->is_array())
        for (const auto& c : *it)
            if (c.is_object() && c.value("type", "") == "Shadow" && c.contains("fields") && c["fields"].is_object() &&
                c["fields"].contains("shadow") && c["fields"]["shadow"].is_string())
                return c["fields"]["shadow"].get<std::string>();
    if (auto it = node.find("children"); it != node.end() && it->is_array())
        for (const auto& child : *it)
            if (auto s = ShadowTileOf(child); !s.empty()) return s;
    return {};
}

// Stems of every picture under sprites/ (a tile draws the sprite of its own name, or its
// frames "<name>_0", "<name>_1", ...).
std::set<std::string> PictureStems(const std::filesystem::path& spritesDir) {
    std::set<std::string> stems;
    // The error_code overloads keep a missing or unreadable folder from throwing. A missing folder
    // gives an empty set, and an error during the walk ends it with the stems gathered so far.
    std::error_code ec;
    if (!std::filesystem::is_directory(spritesDir, ec)) return stems;
    for (auto it = std::filesystem::recursive_directory_iterator(spritesDir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        const auto ext = it->path().extension().string();
        // Only the stem is kept, so subfolders play no part: sprites/a/brick.png and
        // sprites/b/brick.svg both give "brick". The extension must be in lower case.
        if (ext == ".svg" || ext == ".png") stems.insert(it->path().stem().string());
    }
    return stems;
}

// Frame 0 stands for the whole animation: "water" is found through water or water_0, while water_1
// alone is not enough.
bool HasPicture(const std::set<std::string>& stems, const std::string& tile) {
    return stems.count(tile) != 0 || stems.count(tile + "_0") != 0;
}

}  // namespace

MapConfig MapConfig::Read(engine::JsonReader& reader) {
    MapConfig config;
    ReadRows(reader, "containerPrefab", config.containerPrefab, [](engine::JsonReader& r, EnityAndPrefab& row) {
        ReadEnum(r, "gameEntityId", row.gameEntityId);
        ReadName(r, "prefab", row.prefab, "a template name");
    });
    ReadRows(reader, "tileDefines", config.tileDefines, [](engine::JsonReader& r, TileDefine& row) {
        ReadEnum(r, "gameEntityId", row.gameEntityId);
        ReadTile(r, row.tile);
    });
    ReadRows(reader, "brickDatas", config.brickDatas, [](engine::JsonReader& r, BrickData& row) {
        ReadEnum(r, "gameEntityId", row.gameEntityId);
        ReadTile(r, row.tile);
        r.Int("level", row.level);
        r.Int("hp", row.hp);
        // The Has test keeps a row without "hp" from getting this message about a value it never
        // gave.
        if (r.Has("hp") && row.hp < 1) r.Fail("hp", "a damage state has at least 1 hit point");
    });
    return config;
}

MapConfig MapConfig::LoadFile(const std::filesystem::path& file, std::vector<std::string>& errors) {
    return LoadConfigFile<MapConfig>(file, errors);
}

// The order of the passes matters: tileDefines are checked against the containers, brickDatas
// against the tileDefines, and the last pass needs the finished set of states. A new check must
// come after the passes that fill the maps it reads.
std::vector<MapConfigProblem> ValidateMapConfig(const MapConfig& config) {
    std::vector<MapConfigProblem> out;
    auto fail = [&out](std::string entry, std::string message) {
        out.push_back({std::move(entry), std::move(message)});
    };

    // Maps a kind to the index of its first row. emplace leaves an existing entry alone, so with
    // one kind in rows 0, 2 and 5 the messages for rows 2 and 5 both point to row 0.
    std::map<GameEntityId, size_t> containers;
    for (size_t i = 0; i < config.containerPrefab.size(); ++i) {
        const auto& row = config.containerPrefab[i];
        auto [it, added] = containers.emplace(row.gameEntityId, i);
        if (!added)
            fail(fmt::format("containerPrefab[{0}]", i),
                 fmt::format("{0} has a container already (containerPrefab[{1}]); only the first is made",
                             row.gameEntityId, it->second));
    }
    for (GameEntityId needed : {GameEntityId::SoftBlocks, GameEntityId::HardBlocks, GameEntityId::Shadow})
        if (!containers.count(needed))
            fail("containerPrefab",
                 fmt::format("no container for {0}; the block layers and their shadows need it", needed));

    std::map<uint32_t, size_t> defines;
    for (size_t i = 0; i < config.tileDefines.size(); ++i) {
        const auto& row = config.tileDefines[i];
        const std::string entry = fmt::format("tileDefines[{0}]", row.tile.name());
        auto [it, added] = defines.emplace(row.tile.value(), i);
        if (!added) {
            fail(entry, fmt::format("tile '{0}' is defined twice (tileDefines[{1}] and [{2}]); the first is used",
                                    row.tile.name(), it->second, i));
            // The repeated row is not used, so its kind is not checked for a container.
            continue;
        }
        if (!containers.count(row.gameEntityId))
            fail(entry, fmt::format("kind {0} has no container; painted '{1}' cells would be left out",
                                    row.gameEntityId, row.tile.name()));
    }

    // Maps a tile to its first brickDatas row. The tile is entered before its kind is checked, so
    // a row with a wrong kind gets that message alone and not a second one about a missing state.
    std::map<uint32_t, size_t> states;
    // Per block kind: the hp values that have a state.
    std::map<GameEntityId, std::set<int32_t>> hps;
    for (size_t i = 0; i < config.brickDatas.size(); ++i) {
        const auto& row = config.brickDatas[i];
        const std::string entry = fmt::format("brickDatas[{0}]", row.tile.name());
        auto [it, added] = states.emplace(row.tile.value(), i);
        if (!added) {
            fail(entry, fmt::format("tile '{0}' has two damage states (brickDatas[{1}] and [{2}]); the first is used",
                                    row.tile.name(), it->second, i));
            // Skipping here also keeps the repeated row's hp out of `hps`. If "brick" is listed
            // with hp 4 and again with hp 3, only 4 counts, and the gap at 3 is still reported.
            continue;
        }
        if (!IsBlockKind(row.gameEntityId)) {
            fail(entry, fmt::format("{0} is not a block kind (SoftBlocks or HardBlocks)", row.gameEntityId));
            continue;
        }
        // A bad level does not end the checks of this row; its hp still counts as a state below.
        if (row.level < 1) fail(entry, fmt::format("level {0}: no bullet is below level 1", row.level));
        hps[row.gameEntityId].insert(row.hp);
        // `defines` holds the index of the tile's first definition, so the kind is compared with
        // the row that is really used.
        auto def = defines.find(row.tile.value());
        if (def == defines.end())
            fail(entry,
                 fmt::format("tile '{0}' is not in tileDefines, so a damaged cell showing it could not be painted",
                             row.tile.name()));
        else if (config.tileDefines[def->second].gameEntityId != row.gameEntityId)
            fail(entry, fmt::format("tile '{0}' is a {1} state but tileDefines puts it in {2}", row.tile.name(),
                                    row.gameEntityId, config.tileDefines[def->second].gameEntityId));
    }
    for (const auto& [kind, values] : hps) {
        // The set is sorted, so its last value is the full hp; it is never empty, because a kind
        // is entered together with its first value. With states for 4 and 2, the loop tries 3, 2
        // and 1 and reports 3 and 1.
        const int32_t full = *values.rbegin();
        for (int32_t hp = full - 1; hp >= 1; --hp)
            if (!values.count(hp))
                fail("brickDatas",
                     fmt::format("{0} has no state with {1} hp (between {2} and 1); a hit would find none", kind, hp,
                                 full));
    }
    for (const auto& row : config.tileDefines) {
        // This also catches a block kind without a single brickDatas row, which the hp loop above
        // never visits.
        if (!IsBlockKind(row.gameEntityId) || states.count(row.tile.value())) continue;
        fail(fmt::format("tileDefines[{0}]", row.tile.name()),
             fmt::format("block tile '{0}' has no damage state in brickDatas", row.tile.name()));
    }
    return out;
}

void CheckMapConfig(ConfigValidator& v) {
    const std::string file = MapConfig::kDefaultFile;
    const MapConfig* t = v.Own<MapConfig>();
    // Without a table there is nothing to compare, so the check ends here and adds no message of
    // its own.
    if (!t) return;
    auto& report = v.Report();
    for (const auto& p : ValidateMapConfig(*t)) report.Error(file, p.entry, p.message);

    // Gathered once, because both the shadow pictures and the tile pictures below are looked up in
    // it.
    const std::set<std::string> stems = PictureStems(v.AssetsDir() / "sprites");
    for (size_t i = 0; i < t->containerPrefab.size(); ++i) {
        const auto& row = t->containerPrefab[i];
        const std::string entry = fmt::format("containerPrefab[{0}]", row.gameEntityId);
        if (!v.TemplateExists(row.prefab)) {
            report.Error(file, entry, fmt::format("template '{0}' does not exist", row.prefab));
            // The remaining checks of this row need the template's JSON, so a missing or
            // unreadable template gives one error and the next row follows.
            continue;
        }
        const nlohmann::json* json = v.TemplateJson(row.prefab);
        if (!json) {
            report.Error(file, entry, fmt::format("template '{0}' cannot be read", row.prefab));
            continue;
        }
        // One flat list for the whole template, so a component counts whether it sits on the root
        // or on an inline child.
        std::vector<std::string> types;
        CollectComponentTypes(*json, types);
        auto has = [&types](const std::string& type) {
            return std::find(types.begin(), types.end(), type) != types.end();
        };
        if (!has("Tilemap")) report.Error(file, entry, fmt::format("template '{0}' has no Tilemap", row.prefab));
        // One element of any listed type is enough here; whether it suits the row's kind is not
        // compared, except for Shadow below.
        if (std::none_of(types.begin(), types.end(), [](const std::string& s) { return ElementTypes().count(s) != 0; }))
            report.Error(file, entry,
                         fmt::format("template '{0}' has no terrain element (Brick, Shadow, Water, Cloud, "
                                     "SpawnPosition)",
                                     row.prefab));
        // A Shadow container holding only a Brick passes the test above, so the Shadow element is
        // asked for by name.
        if (row.gameEntityId == GameEntityId::Shadow) {
            if (!has("Shadow"))
                report.Error(file, entry, fmt::format("template '{0}' must carry the Shadow element", row.prefab));
            const std::string shadow = ShadowTileOf(*json);
            // A template that names no shadow picture is accepted. A named picture that is not
            // there gives only a warning, like the tile pictures below.
            if (!shadow.empty() && !HasPicture(stems, shadow))
                report.Warning(file, entry, fmt::format("shadow picture '{0}' does not exist yet", shadow));
        }
    }
    // Markers are never drawn in the game; every other kind draws its tiles.
    for (const auto& row : t->tileDefines)
        if (row.gameEntityId != GameEntityId::SpawnDetech && !HasPicture(stems, row.tile.name()))
            report.Warning(file, fmt::format("tileDefines[{0}]", row.tile.name()),
                           fmt::format("picture '{0}' does not exist yet", row.tile.name()));
}
