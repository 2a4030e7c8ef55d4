// ironbrick-maps: looks at battle maps the way a player (or an author) would see them.
//
//   ironbrick-maps render MAP.tmj OUT.png [--size WxH] [--markers] [--tanks] [--assets DIR]
//       draws the map off screen in software and saves the picture as play shows it: the
//       floor and rim the map template adds, the painted tiles sorted by kind as the map
//       parser sorts them (MapConfig.json), a shadow under every block, cover on top.
//       --markers also draws the spawn and headquarters markers (play hides them; the editor
//       shows them); --tanks puts a tank on every spawn marker (a boss twice as big) and the
//       headquarters' marker where it stands, to judge lanes and scale.
//   ironbrick-maps check MAP.tmj...
//       loads every map with the game's loader, lists what it holds and checks it against
//       MapConfig.json (every tile has a kind, the markers are there); exit 1 on problems.
//
// The map is loaded centred (cells -6..6 for a 13 x 13 map) as the game loads it.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/Core/Log.h"
#include "engine/Engine.h"
#include "engine/Render/Camera.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Render/TilemapRenderer.h"
#include "engine/Tilemap/TiledLoader.h"
#include "engine/Tilemap/Tilemap.h"

namespace {

const char* kUsage =
    "Usage:\n"
    "  ironbrick-maps render MAP.tmj OUT.png [--size WxH] [--markers] [--tanks] [--assets DIR]\n"
    "  ironbrick-maps check MAP.tmj...\n";

// Where the shadow layer sits relative to the blocks in play (the MapShadow template): a
// little right and down, so every block seems to stand on the ground.
constexpr engine::Vec2 kShadowOffset{0.08f, -0.08f};

// Which kind every tile is, from the map configuration the game's parser sorts by.
std::map<std::string, std::string> ReadTileKinds(const std::filesystem::path& assetsDir, std::string& error) {
    std::map<std::string, std::string> kinds;
    const auto file = assetsDir / "configs" / "MapConfig.json";
    std::ifstream in(file);
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.contains("tileDefines") || !doc["tileDefines"].is_array()) {
        error = file.string() + ": cannot read its tileDefines";
        return kinds;
    }
    for (const auto& d : doc["tileDefines"])
        if (d.contains("tile") && d["tile"].is_string() && d.contains("gameEntityId") && d["gameEntityId"].is_string())
            kinds[d["tile"].get<std::string>()] = d["gameEntityId"].get<std::string>();
    return kinds;
}

// How the game's containers draw each kind: floor-level water, blocks with a shadow under
// them, cover above the tanks. Markers are never drawn in play.
struct KindLook {
    const char* sortingLayer;
    int order;
    bool shadow;
};
std::optional<KindLook> LookOf(std::string_view kind, bool markers) {
    if (kind == "SoftBlocks" || kind == "HardBlocks") return KindLook{"Blocks", 0, true};
    if (kind == "Water") return KindLook{"Ground", 1, false};
    if (kind == "Cloud") return KindLook{"Cover", 0, false};
    if (kind == "SpawnDetech" && markers) return KindLook{"Effects", 0, false};
    return std::nullopt;
}

std::optional<std::pair<int, int>> ParseSize(std::string_view text) {
    const auto x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    const int w = std::atoi(std::string(text.substr(0, x)).c_str());
    const int h = std::atoi(std::string(text.substr(x + 1)).c_str());
    if (w <= 0 || h <= 0) return std::nullopt;
    return std::pair{w, h};
}

int Check(const std::vector<std::filesystem::path>& files, const std::filesystem::path& assetsDir) {
    std::string error;
    const auto kinds = ReadTileKinds(assetsDir, error);
    if (!error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    int failed = 0;
    for (const auto& file : files) {
        engine::TiledLoadOptions options;
        options.origin = engine::TiledOrigin::Centre;
        const engine::TiledLoadResult r = engine::TiledLoader::Load(file, options);
        if (!r.ok()) {
            std::printf("%s: FAILED\n%s\n", file.string().c_str(), r.ErrorText().c_str());
            ++failed;
            continue;
        }
        std::map<std::string, int> counts;
        std::string layers;
        engine::CellBounds extent;
        bool first = true, bad = false;
        for (const auto& layer : r.map.layers) {
            if (!layers.empty()) layers += ", ";
            layers += layer.name;
            if (layer.kind != engine::TiledLayerKind::Tiles) continue;
            // The first tile layer is the map's grid: it has to span the whole field.
            if (first && (layer.bounds.origin.x != -6 || layer.bounds.origin.y != -6 || layer.bounds.size.x != 13 ||
                          layer.bounds.size.y != 13)) {
                std::printf("%s: the first tile layer '%s' does not span cells -6..6\n", file.string().c_str(),
                            layer.name.c_str());
                bad = true;
            }
            first = false;
            extent = engine::CellBounds::Union(extent, layer.bounds);
            for (const auto& c : layer.cells) ++counts[c.tile.name()];
        }
        for (const auto& [name, n] : counts)
            if (!kinds.count(name)) {
                std::printf("%s: tile '%s' (%d cells) has no kind in MapConfig.json\n", file.string().c_str(),
                            name.c_str(), n);
                bad = true;
            }
        if (counts["polium_main"] > 1) {
            std::printf("%s: %d headquarters markers\n", file.string().c_str(), counts["polium_main"]);
            bad = true;
        }
        if (!counts["ally_position"] || !counts["enemy_position"]) {
            std::printf("%s: a map needs ally_position and enemy_position markers\n", file.string().c_str());
            bad = true;
        }
        if (bad) ++failed;
        std::printf("%s: %s, %dx%d, cells (%d, %d)..(%d, %d), layers [%s], title \"%s\"\n",
                    file.filename().string().c_str(), bad ? "PROBLEMS" : "ok", r.map.width, r.map.height,
                    extent.origin.x, extent.origin.y, extent.Max().x, extent.Max().y, layers.c_str(),
                    r.map.properties.GetString("title").c_str());
        std::string line;
        for (const auto& [name, n] : counts) line += fmt::format(" {}={}", name, n);
        std::printf("   %s\n", line.c_str());
    }
    return failed == 0 ? 0 : 1;
}

int Render(const std::filesystem::path& mapFile, const std::filesystem::path& out, std::pair<int, int> size,
           bool markers, bool tanks, const std::filesystem::path& assetsDir) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    const auto kinds = ReadTileKinds(assetsDir, error);
    if (!error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    engine::EngineConfig config;
    config.headless = true;
    config.assetsDir = assetsDir;
    config.offscreenWidth = size.first;
    config.offscreenHeight = size.second;
    engine::Engine eng(config);
    if (eng.renderer().IsNull()) {
        std::fprintf(stderr, "ironbrick-maps: no off-screen picture (see the errors above)\n");
        return 1;
    }

    engine::TiledLoadOptions options;
    options.origin = engine::TiledOrigin::Centre;
    const engine::TiledLoadResult r = engine::TiledLoader::Load(mapFile, options);
    if (!r.ok()) {
        std::fprintf(stderr, "%s\n", r.ErrorText().c_str());
        return 1;
    }
    engine::GameObject* root = engine::TiledLoader::Instantiate(r, eng.world());
    if (!root) return 1;

    engine::GameObject* camObject = eng.world().CreateObject("Camera");
    auto* camera = camObject->AddComponent<engine::Camera>();
    camera->isMain = true;
    // The whole field and its rim across a portrait phone, with a little air at the sides
    // (the software renderer garbles turned pictures that cross the picture's right edge).
    camera->orthographicSize = 7.5f;
    camera->minViewWidth = static_cast<float>(std::max(r.map.width, r.map.height)) + 2.5f;

    // What the map template adds under every map: the floor and the rim around it.
    std::vector<engine::GameObject*> painted(root->children().begin(), root->children().end());
    auto* rootGrid = painted.empty() ? nullptr : painted.front()->GetComponent<engine::Tilemap>();
    if (!rootGrid) {
        std::fprintf(stderr, "%s: no tile layer\n", mapFile.string().c_str());
        return 1;
    }
    const engine::CellBounds field = rootGrid->bounds();
    auto makeLayer = [&](const std::string& name, engine::Vec2 offset, const char* sortingLayer, int order) {
        engine::GameObject* o = eng.world().CreateObject(name, root);
        o->SetLocalPosition(painted.front()->localPosition() + offset);
        auto* map = o->AddComponent<engine::Tilemap>();
        map->cellSize = rootGrid->cellSize;
        auto* renderer = o->AddComponent<engine::TilemapRenderer>();
        renderer->sortingLayer = sortingLayer;
        renderer->sortingOrder = order;
        return map;
    };
    const engine::Cell lo = field.origin, hi = field.Max();
    if (field.size.x == 13 && field.size.y == 13) {
        // The strips drawn for this size: one floor row per map row, one rim strip per side.
        // (Strips, not one big picture: the software renderer fails on very large quads.)
        const engine::Vec2 centre = (rootGrid->CellToWorld(lo) + rootGrid->CellToWorld({hi.x + 1, hi.y + 1, 0})) * 0.5f;
        auto strip = [&](const char* sprite, engine::Vec2 at, const char* layer, int order) {
            engine::GameObject* o = eng.world().CreateObject(sprite, root);
            o->SetPosition(centre + at);
            auto* sr = o->AddComponent<engine::SpriteRenderer>();
            sr->sprite = sprite;
            sr->sortingLayer = layer;
            sr->sortingOrder = order;
        };
        for (int row = -6; row <= 6; ++row) strip("battlefield_floor", {0.f, static_cast<float>(row)}, "Ground", -1);
        strip("battlefield_rim", {0.f, 7.f}, "Blocks", 1);
        strip("battlefield_rim", {0.f, -7.f}, "Blocks", 1);
        strip("battlefield_rim_side", {-7.f, 0.f}, "Blocks", 1);
        strip("battlefield_rim_side", {7.f, 0.f}, "Blocks", 1);
    } else {
        engine::Tilemap* floor = makeLayer("Floor", {}, "Ground", -1);
        engine::Tilemap* rim = makeLayer("Rim", {}, "Blocks", 1);
        for (int32_t y = lo.y - 1; y <= hi.y + 1; ++y)
            for (int32_t x = lo.x - 1; x <= hi.x + 1; ++x) {
                const bool inside = x >= lo.x && x <= hi.x && y >= lo.y && y <= hi.y;
                (inside ? floor : rim)->SetTile({x, y, 0}, inside ? "ground" : "bound");
            }
    }

    // What the parser makes of the painted layers: one layer per kind, the painted ones hidden.
    std::map<std::string, engine::Tilemap*> containers;
    engine::Tilemap* shadows = makeLayer("Shadow", kShadowOffset, "Shadow", 0);
    for (engine::GameObject* layer : painted) {
        auto* tilemap = layer->GetComponent<engine::Tilemap>();
        if (!tilemap) continue;
        tilemap->bounds().ForEach([&](engine::Cell c) {
            const std::string& name = tilemap->GetTile(c);
            if (name.empty()) return;
            auto kind = kinds.find(name);
            if (kind == kinds.end()) {
                std::fprintf(stderr, "%s: tile '%s' has no kind in MapConfig.json\n", mapFile.string().c_str(),
                             name.c_str());
                return;
            }
            if (tanks && kind->second == "SpawnDetech") {
                const char* sprite = name == "ally_position"    ? "tank_player_a"
                                     : name == "enemy_position" ? "tank_enemy_c"
                                     : name == "boss_position"  ? "tank_enemy_c"
                                                                : "polium_main";
                engine::GameObject* t = eng.world().CreateObject(name, root);
                t->SetPosition(tilemap->GetCellCenterWorld(c));
                if (name == "boss_position") t->SetLocalScale({2.f, 2.f});
                auto* sr = t->AddComponent<engine::SpriteRenderer>();
                sr->sprite = sprite;
                sr->sortingLayer = "Tanks";
            }
            const auto look = LookOf(kind->second, markers);
            if (!look) return;
            engine::Tilemap*& container = containers[kind->second];
            if (!container) container = makeLayer(kind->second, {}, look->sortingLayer, look->order);
            // At level start about half of the full bricks show their second look; a fixed
            // pattern here stands in for the game's dice so the picture is the same each run.
            const bool fullBrick = name == "brick" || name == "brick_b" || name == "brick_c";
            const uint32_t h = static_cast<uint32_t>(c.x) * 73856093u ^ static_cast<uint32_t>(c.y) * 19349663u;
            container->SetTile(c, fullBrick && (h >> 3) % 2 ? ((h >> 5) % 2 ? "brick_b" : "brick") : name);
            if (look->shadow) shadows->SetTile(c, "shadow");
        });
        tilemap->SetVisible(false);
    }

    eng.Step(1.f / 60.f);
    if (!eng.renderer().SaveScreenshot(out)) return 1;
    std::printf("%s -> %s (%d quads, %d draw calls)\n", mapFile.string().c_str(), out.string().c_str(),
                eng.renderer().Stats().quads, eng.renderer().Stats().drawCalls);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const std::string command = args[0];
    std::filesystem::path assetsDir = IRONBRICK_ASSETS_DIR;
    std::pair<int, int> size{540, 960};
    bool markers = false, tanks = false;
    std::vector<std::string> positional;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--size" && i + 1 < args.size()) {
            auto s = ParseSize(args[++i]);
            if (!s) {
                std::fprintf(stderr, "ironbrick-maps: --size wants WxH, e.g. 540x960\n");
                return 2;
            }
            size = *s;
        } else if (a == "--assets" && i + 1 < args.size()) {
            assetsDir = args[++i];
        } else if (a == "--markers") {
            markers = true;
        } else if (a == "--tanks") {
            tanks = true;
        } else {
            positional.push_back(a);
        }
    }
    if (command == "render" && positional.size() == 2)
        return Render(positional[0], positional[1], size, markers, tanks, assetsDir);
    if (command == "check" && !positional.empty())
        return Check(std::vector<std::filesystem::path>(positional.begin(), positional.end()), assetsDir);
    std::fputs(kUsage, stderr);
    return 2;
}
