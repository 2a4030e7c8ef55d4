/*
 * Checks battle maps for faults that would spoil a level, and writes what it finds to the config
 * report. CheckMaps follows the map templates to their Tiled files and passes each to
 * CheckBattleMap, which runs a fresh MapChecker on it. The checker loads the map, compares its
 * layers' shape, sorts painted cells into obstacles and spawn markers, and then floods the field
 * from the headquarters to see which spawns connect to it. Without a MapConfig the tile kinds are
 * unknown, so the undefined-tile and reachability checks are left out.
 */
#include "Configs/MapCheck.h"

#include <algorithm>
#include <deque>
#include <exception>
#include <map>
#include <optional>
#include <set>
#include <system_error>
#include <unordered_map>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "Configs/ConfigValidator.h"
#include "Configs/MapConfig.h"
#include "Configs/PrefabConfigs.h"
#include "SubModule/Map/MapMarkers.h"
#include "engine/Tilemap/TiledLoader.h"

namespace fs = std::filesystem;

namespace {

// Cells per side. The field is centred on cell (0, 0), so 13 gives coordinates from -6 to 6.
constexpr int32_t kFieldSize = 13;

// A tile layer of the map, groups flattened, with its path ("Group/Layer") and its offset
// summed over the groups above it.
struct TileLayer {
    // Points into the loaded map, which must outlive this entry.
    const engine::TiledLayer* layer = nullptr;
    std::string label;
    engine::Vec2 offset;
};

// Walks depth first, so the result keeps the order of the file, and ignores layers that are
// neither tiles nor groups. A layer "Walls" offset by (0, 2) inside a group "Ground" offset by (1,
// 0) comes out as "Ground/Walls" with offset (1, 2).
void CollectTileLayers(const std::vector<engine::TiledLayer>& layers, const std::string& group, engine::Vec2 above,
                       std::vector<TileLayer>& out) {
    for (const auto& l : layers) {
        const std::string label = group.empty() ? l.name : group + "/" + l.name;
        const engine::Vec2 offset{above.x + l.offset.x, above.y + l.offset.y};
        if (l.kind == engine::TiledLayerKind::Tiles)
            out.push_back({&l, label, offset});
        else if (l.kind == engine::TiledLayerKind::Group)
            CollectTileLayers(l.layers, label, offset, out);
    }
}

// The search resumes behind the inserted text, so a `to` that contains `from` cannot cause an
// endless loop. An empty `from` would match everywhere, hence the early return.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) return;
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// The loader names files by the path it was given; messages name them as the assets do.
std::string Shorten(std::string text, const fs::path& file, const std::string& shown) {
    ReplaceAll(text, file.string(), shown);
    const std::string shownDir = fs::path(shown).parent_path().generic_string();
    // Covers other files in the map's folder: for /game/assets/maps/Map1.tmj shown as
    // maps/Map1.tmj, a mention of /game/assets/maps/tiles.tsj becomes maps/tiles.tsj.
    ReplaceAll(text, file.parent_path().string() + "/", shownDir.empty() ? std::string() : shownDir + "/");
    return text;
}

// The names are interned once, on the first call; after that only ids are compared.
bool IsMarkerName(engine::TileId tile) {
    static const engine::TileId names[] = {
        engine::TileId::Intern(mapmarkers::kAllyPosition), engine::TileId::Intern(mapmarkers::kEnemyPosition),
        engine::TileId::Intern(mapmarkers::kBossPosition), engine::TileId::Intern(mapmarkers::kHeadquarters)};
    return std::find(std::begin(names), std::end(names), tile) != std::end(names);
}

std::string CellText(engine::Cell c) { return fmt::format("({0}, {1})", c.x, c.y); }

std::string CellList(const std::vector<engine::Cell>& cells) {
    std::string out;
    for (const auto& c : cells) out += (out.empty() ? "" : ", ") + CellText(c);
    return out;
}

// Holds the state of one map check. The members are filled during Run and never reset, so each map
// needs its own object. The shown name and the report are kept as references and must outlive it.
class MapChecker {
public:
    MapChecker(const std::string& shown, const MapConfig* config, ConfigReport& report)
        : shown_(shown), config_(config), report_(report) {}

    void Run(const fs::path& file);

private:
    struct Marker {
        engine::TileId tile;
        std::string label;
        engine::Cell cell;
    };

    void Error(const std::string& place, const std::string& message) { report_.Error(shown_, place, message); }
    void Warning(const std::string& place, const std::string& message) { report_.Warning(shown_, place, message); }

    std::string LayerPlace(const std::string& label) const { return fmt::format("layer \"{0}\"", label); }
    // Cell rows count upwards while Tiled's count downwards, which is why y is subtracted. On a 13
    // x 13 map, cell (-6, 6) becomes column 0, row 13 - 6 - 1 - 6 = 0, the top left corner.
    std::string Place(const std::string& label, engine::Cell c) const {
        std::string out = fmt::format("layer \"{0}\", cell {1}", label, CellText(c));
        // Tiled counts a finite map's columns from the left and its rows from the top; the
        // centred numbering moved them by half the map (see TiledLoader.h).
        if (!map_->infinite)
            out += fmt::format(" (Tiled column {0}, row {1})", c.x + map_->width / 2,
                               map_->height - map_->height / 2 - 1 - c.y);
        return out;
    }
    std::string AllLayersPlace() const {
        std::string names;
        for (const auto& l : layers_) names += (names.empty() ? "\"" : ", \"") + l.label + "\"";
        return (layers_.size() == 1 ? "tile layer " : "tile layers ") + names;
    }

    void CheckShape();
    void ReadCells();
    void CheckMarkers();
    void CheckReach();
    std::vector<const Marker*> MarkersOf(const char* name) const;
    // The level keeps the last marker in cell order: the top one, and on one row the rightmost.
    static const Marker* KeptHeadquarters(const std::vector<const Marker*>& hqs) {
        // The list must not be empty, since the result of max_element is dereferenced; both
        // callers test that first. Of (0, -6), (-1, -5) and (1, -5) the last is kept.
        return *std::max_element(hqs.begin(), hqs.end(), [](const Marker* a, const Marker* b) {
            return a->cell.y != b->cell.y ? a->cell.y < b->cell.y : a->cell.x < b->cell.x;
        });
    }
    // Row by row from the field's origin. With origin (-6, -6) and width 13, cell (0, 0) has index
    // 6 x 13 + 6 = 84. The cell must lie inside the field, as a negative difference would wrap to
    // a huge index.
    size_t Index(engine::Cell c) const {
        return size_t(c.y - field_.origin.y) * size_t(field_.size.x) + size_t(c.x - field_.origin.x);
    }

    const std::string& shown_;
    const MapConfig* config_;
    ConfigReport& report_;
    const engine::TiledMap* map_ = nullptr;
    std::vector<TileLayer> layers_;
    // The bounds of the first tile layer, which serve as the grid for all other layers and for
    // `blocked_`.
    engine::CellBounds field_;
    std::vector<bool> blocked_;  // metal or water, per field cell
    std::vector<Marker> markers_;
};

void MapChecker::Run(const fs::path& file) {
    engine::TiledLoadOptions options;
    options.origin = engine::TiledOrigin::Centre;  // as the map template loads it
    // `map_` and the entries of `layers_` point into this local result, so every check has to run
    // before Run returns.
    const engine::TiledLoadResult result = engine::TiledLoader::Load(file, options);
    if (!result.ok()) {
        for (const auto& e : result.errors) report_.Error(Shorten(e, file, shown_));
        return;
    }
    map_ = &result.map;
    CollectTileLayers(map_->layers, "", {}, layers_);
    // CheckShape takes the front layer without asking, so a map without tile layers must stop
    // here.
    if (layers_.empty()) {
        Error("layers", "no tile layer; the level would have no battlefield");
        return;
    }
    // The order matters: CheckShape sets `field_`, ReadCells needs it to size `blocked_` and also
    // gathers `markers_`, and the last two checks read those.
    CheckShape();
    ReadCells();
    CheckMarkers();
    CheckReach();
}

void MapChecker::CheckShape() {
    if (map_->infinite)
        Error("map", fmt::format("infinite; a battle map is finite, {0} x {0} cells", kFieldSize));
    else if (map_->width != kFieldSize || map_->height != kFieldSize)
        Error("map", fmt::format("{0} x {1} cells; a battle map is {2} x {2} (cells -{3}..{3} both ways)", map_->width,
                                 map_->height, kFieldSize, kFieldSize / 2));
    // Set even if the size was just reported as wrong, so the later checks still run on the grid
    // the map really has.
    field_ = layers_.front().layer->bounds;
    for (const auto& l : layers_) {
        if (&l != &layers_.front() && l.layer->bounds != field_)
            Error(LayerPlace(l.label),
                  fmt::format("covers cells {0}..{1}, but the map's grid (the first tile layer, \"{2}\") is {3}..{4}; "
                              "every tile layer must cover the whole map",
                              CellText(l.layer->bounds.origin), CellText(l.layer->bounds.Max()), layers_.front().label,
                              CellText(field_.origin), CellText(field_.Max())));
        // This is the sum over the enclosing groups, so a layer with no offset of its own is
        // reported when its group is shifted.
        if (l.offset.x != 0.f || l.offset.y != 0.f)
            Error(LayerPlace(l.label),
                  fmt::format("offset by ({0:g}, {1:g}) cells; a tile layer must not be offset, or its tiles miss the "
                              "map's grid",
                              l.offset.x, l.offset.y));
    }
}

void MapChecker::ReadCells() {
    std::unordered_map<uint32_t, GameEntityId> kinds;
    // emplace does not overwrite, so the first definition of a tile wins if the table lists it
    // twice.
    if (config_)
        for (const auto& define : config_->tileDefines) kinds.emplace(define.tile.value(), define.gameEntityId);

    // Undefined tiles: once per layer and name, at the first cell, as the parser reports them.
    struct Undefined {
        std::string label;
        engine::TileId tile;
        engine::Cell first;
        size_t cells = 0;
    };
    std::vector<Undefined> undefined;
    if (!field_.IsEmpty()) blocked_.assign(size_t(field_.Volume()), false);

    for (const auto& l : layers_) {
        for (const auto& painted : l.layer->cells) {
            std::optional<GameEntityId> kind;
            if (auto it = kinds.find(painted.tile.value()); it != kinds.end()) kind = it->second;
            // Without a config nothing can be called undefined. With one, an undefined tile is
            // only counted: it neither blocks its cell nor serves as a marker.
            if (config_ && !kind) {
                auto u = std::find_if(undefined.begin(), undefined.end(),
                                      [&](const Undefined& x) { return x.label == l.label && x.tile == painted.tile; });
                if (u == undefined.end())
                    undefined.push_back({l.label, painted.tile, painted.cell, 1});
                else
                    ++u->cells;
                continue;
            }
            // Layers add up: one layer with metal or water blocks the cell, whatever the others
            // hold there. Cells outside the field are skipped because they have no index in
            // `blocked_`.
            if (kind && (*kind == GameEntityId::HardBlocks || *kind == GameEntityId::Water) &&
                field_.Contains(painted.cell))
                blocked_[Index(painted.cell)] = true;
            // Only the spawn-marker layer hands markers to the level: a marker name sorted into
            // another kind is no spawn.
            if (IsMarkerName(painted.tile) && (!config_ || kind == GameEntityId::SpawnDetech)) {
                // The same marker on the same cell of two layers counts once, under the first
                // layer's label. Two headquarters markers stacked this way are therefore not
                // reported as a surplus.
                const bool again = std::any_of(markers_.begin(), markers_.end(), [&](const Marker& m) {
                    return m.tile == painted.tile && m.cell == painted.cell;
                });
                if (!again) markers_.push_back({painted.tile, l.label, painted.cell});
            }
        }
    }
    // Reported after the walk over all layers, since only then are the cell counts final.
    for (const auto& u : undefined)
        Error(Place(u.label, u.first),
              fmt::format("tile '{0}' has no definition in {1} ({2} {3}, the first here); the level leaves it out of "
                          "the battlefield",
                          u.tile.name(), MapConfig::kDefaultFile, u.cells, u.cells == 1 ? "cell" : "cells"));
}

// The pointers lead into `markers_`, which must not grow while they are in use; only ReadCells
// adds to it, before any caller runs.
std::vector<const MapChecker::Marker*> MapChecker::MarkersOf(const char* name) const {
    std::vector<const Marker*> out;
    for (const auto& m : markers_)
        if (m.tile.name() == name) out.push_back(&m);
    return out;
}

// A missing ally or enemy spawn is an error, a missing headquarters only a warning because some
// missions do without it. A missing boss marker is not mentioned.
void MapChecker::CheckMarkers() {
    if (MarkersOf(mapmarkers::kAllyPosition).empty())
        Error(AllLayersPlace(), fmt::format("no ally spawn marker '{0}'; the player's tank has nowhere to appear",
                                            mapmarkers::kAllyPosition));
    if (MarkersOf(mapmarkers::kEnemyPosition).empty())
        Error(AllLayersPlace(), fmt::format("no enemy spawn marker '{0}'; enemy tanks have nowhere to appear",
                                            mapmarkers::kEnemyPosition));
    auto hqs = MarkersOf(mapmarkers::kHeadquarters);
    if (hqs.empty()) {
        Warning(AllLayersPlace(),
                fmt::format("no headquarters marker '{0}'; missions that need one cannot use this map",
                            mapmarkers::kHeadquarters));
        return;
    }
    if (hqs.size() < 2) return;
    const Marker* kept = KeptHeadquarters(hqs);
    for (const Marker* m : hqs)
        if (m != kept)
            Error(Place(m->label, m->cell),
                  fmt::format("one of {0} headquarters markers '{1}'; a map holds at most one (the level puts the "
                              "headquarters at cell {2} of layer \"{3}\" and ignores this one)",
                              hqs.size(), mapmarkers::kHeadquarters, CellText(kept->cell), kept->label));
}

// One breadth-first flood from the headquarters answers for all spawns, because a path can be
// walked in both directions. Without a config there are no known obstacles, so the check would
// prove nothing.
void MapChecker::CheckReach() {
    auto hqs = MarkersOf(mapmarkers::kHeadquarters);
    if (!config_ || hqs.empty() || field_.IsEmpty()) return;
    const Marker* hq = KeptHeadquarters(hqs);
    std::vector<bool> reached(blocked_.size(), false);
    // A headquarters outside the field leaves `reached` all false, so every spawn then counts as
    // cut off.
    if (field_.Contains(hq->cell)) {
        // Every brick shot away: only metal and water stay in the way.
        std::deque<engine::Cell> todo{hq->cell};
        // Cells are marked when queued, not when taken out, so each enters the queue at most once.
        // The headquarters' own cell counts as reached even if it is blocked.
        reached[Index(hq->cell)] = true;
        while (!todo.empty()) {
            const engine::Cell c = todo.front();
            todo.pop_front();
            // Only the four direct neighbours count. With metal on (1, 0) and (0, 1), there is no
            // step from (0, 0) to (1, 1).
            for (engine::Cell step :
                 {engine::Cell{1, 0}, engine::Cell{-1, 0}, engine::Cell{0, 1}, engine::Cell{0, -1}}) {
                const engine::Cell n = c + step;
                if (!field_.Contains(n) || reached[Index(n)] || blocked_[Index(n)]) continue;
                reached[Index(n)] = true;
                todo.push_back(n);
            }
        }
    }
    // Contains has to come first, as Index is only valid inside the field. A spawn painted on
    // metal or water counts as unreached, unless it shares the headquarters' cell.
    auto reaches = [&](const Marker* m) { return field_.Contains(m->cell) && reached[Index(m->cell)]; };
    auto cutOff = [&](const Marker* m) {
        Warning(Place(m->label, m->cell),
                fmt::format("this {0} cannot reach the headquarters at cell {1}, even with every brick shot away "
                            "(metal or water in the way)",
                            m->tile.name(), CellText(hq->cell)));
    };

    const std::pair<const char*, const char*> sides[] = {{"ally", mapmarkers::kAllyPosition},
                                                         {"enemy", mapmarkers::kEnemyPosition}};
    for (const auto& [side, name] : sides) {
        const auto spawns = MarkersOf(name);
        if (spawns.empty()) continue;  // reported as missing
        // If a whole side is cut off, one error at the headquarters lists its spawns. If at least
        // one spawn gets through, the others get a warning each.
        if (std::none_of(spawns.begin(), spawns.end(), reaches)) {
            std::vector<engine::Cell> cells;
            for (const Marker* m : spawns) cells.push_back(m->cell);
            Error(Place(hq->label, hq->cell),
                  fmt::format("metal or water cut the headquarters off from every {0} spawn ({1} at {2} {3}); no {0} "
                              "tank can get there, even with every brick shot away",
                              side, name, cells.size() == 1 ? "cell" : "cells", CellList(cells)));
            continue;
        }
        for (const Marker* m : spawns)
            if (!reaches(m)) cutOff(m);
    }
    // Bosses get warnings only, even when none of them can reach the headquarters.
    for (const Marker* m : MarkersOf(mapmarkers::kBossPosition))
        if (!reaches(m)) cutOff(m);
}

// ---------------------------------------------------------------- templates

// The files of every TiledMapSource in a template node, its children and the templates they
// are instances of.
void FindMapSources(ConfigValidator& v, const nlohmann::json& node, std::set<std::string>& visiting,
                    std::vector<std::string>& out) {
    // Nodes, components and fields of an unexpected shape are passed over silently. The same file
    // may be added to `out` more than once; CheckMaps drops the repeats.
    if (!node.is_object()) return;
    if (auto it = node.find("components"); it != node.end() && it->is_array())
        for (const auto& c : *it) {
            if (!c.is_object()) continue;
            auto type = c.find("type");
            if (type == c.end() || !type->is_string() || type->get<std::string>() != "TiledMapSource") continue;
            auto fields = c.find("fields");
            if (fields == c.end() || !fields->is_object()) continue;
            auto file = fields->find("file");
            if (file != fields->end() && file->is_string() && !file->get<std::string>().empty())
                out.push_back(file->get<std::string>());
        }
    if (auto it = node.find("template"); it != node.end() && it->is_string()) {
        const std::string name = it->get<std::string>();
        // Names are never taken out of `visiting`, so a template that leads back to itself ends
        // the recursion, and one used several times is searched once.
        if (visiting.insert(name).second)
            if (const nlohmann::json* nested = v.TemplateJson(name)) FindMapSources(v, *nested, visiting, out);
    }
    if (auto it = node.find("children"); it != node.end() && it->is_array())
        for (const auto& child : *it) FindMapSources(v, child, visiting, out);
}

// maps/Map*.tmj, by name.
std::vector<std::string> MapFilesOnDisk(const fs::path& assetsDir) {
    std::vector<std::string> out;
    std::error_code ec;
    // The error_code overloads make a missing maps folder give an empty list instead of an
    // exception.
    for (auto it = fs::directory_iterator(assetsDir / "maps", ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (it->is_regular_file(ec) && name.rfind("Map", 0) == 0 && it->path().extension() == ".tmj")
            out.push_back("maps/" + name);
    }
    // Directory order is unspecified, so sorting keeps the report stable. The names are compared
    // as text, which puts Map10.tmj before Map2.tmj.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

// `config` may be null. Findings reported before an exception stay in the report.
void CheckBattleMap(const fs::path& file, const std::string& shown, const MapConfig* config, ConfigReport& report) {
    try {
        MapChecker(shown, config, report).Run(file);
    } catch (const std::exception& e) {
        // One broken map must not hide what the others hold.
        report.Error(shown, "(file)", fmt::format("the map check stopped: {0}", e.what()));
    }
}

void CheckMaps(ConfigValidator& v) {
    const MapConfig* config = v.Peek<MapConfig>();
    const PrefabConfigs* prefabs = v.Peek<PrefabConfigs>();
    auto& report = v.Report();
    // Without the prefab table nothing says which maps are in use, so every map file on disk is
    // checked and none is called unused.
    if (!prefabs) {
        for (const auto& shown : MapFilesOnDisk(v.AssetsDir()))
            CheckBattleMap(v.AssetsDir() / shown, shown, config, report);
        return;
    }

    const std::string prefabFile = PrefabConfigs::kDefaultFile;
    std::set<std::string> checked;
    for (size_t i = 0; i < prefabs->maps.size(); ++i) {
        const std::string& name = prefabs->maps[i];
        const std::string entry = fmt::format("maps[{0}] ({1})", i, name);
        if (!v.TemplateExists(name)) continue;
        const nlohmann::json* json = v.TemplateJson(name);
        if (!json) {
            report.Error(prefabFile, entry, fmt::format("template '{0}' cannot be read", name));
            continue;
        }
        // Seeded with the template's own name, so that a nested reference back to it is not
        // followed.
        std::set<std::string> visiting{name};
        std::vector<std::string> files;
        FindMapSources(v, *json, visiting, files);
        if (files.empty())
            report.Error(prefabFile, entry,
                         fmt::format("template '{0}' has no TiledMapSource with a file; the level would have no "
                                     "battlefield",
                                     name));
        for (const auto& source : files) {
            // Normalising makes "maps/./Map1.tmj" and "maps/Map1.tmj" the same entry, in the form
            // MapFilesOnDisk produces for the comparison at the end.
            const std::string shown = fs::path(source).lexically_normal().generic_string();
            // Inserted before the file is looked for, so a map shared by several templates is
            // checked, or reported missing, only once, under the first that names it.
            if (!checked.insert(shown).second) continue;
            if (!v.AssetExists(shown)) {
                report.Error(shown, "(file)",
                             fmt::format("missing; template '{0}' (maps[{1}] of {2}) loads it", name, i, prefabFile));
                continue;
            }
            CheckBattleMap(v.AssetsDir() / shown, shown, config, report);
        }
    }
    // Map files that no template led to get this warning only; their contents are not checked
    // here.
    for (const auto& shown : MapFilesOnDisk(v.AssetsDir()))
        if (!checked.count(shown))
            report.Warning(shown, "(file)",
                           fmt::format("not used by any level (no map template of {0} loads it)", prefabFile));
}
