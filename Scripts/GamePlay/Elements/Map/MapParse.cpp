/*
 * Turns painted tile maps into a running battlefield. On start it gathers the painted layers,
 * indexes the configuration by tile, instantiates a container per configured entity id, copies the
 * defined tiles into them, hides the painted layers and starts the containers' elements. The order
 * matters, because later steps read what earlier ones stored and elements query the finished
 * tables from Begin. Afterwards the containers and damage states answer lookups by entity or tile,
 * while the painted layers remain the source for grid queries such as bounds and emptiness.
 */
#include "GamePlay/Elements/Map/MapParse.h"

#include <algorithm>
#include <exception>

#include <fmt/format.h>

#include "GamePlay/Elements/IElement.h"
#include "Manager/ServiceLocator.h"
#include "engine/Core/Errors.h"
#include "engine/Core/Log.h"
#include "engine/Engine.h"
#include "engine/Physics/TilemapCollider2D.h"
#include "engine/Scene/Template.h"

namespace {

// The element of a container: the first IElement on its root, else on a descendant.
engine::Component* FindElement(engine::GameObject* object) {
    engine::Component* found = nullptr;
    object->VisitDepthFirst([&found](engine::GameObject* o) {
        // The visit goes on after a match, so this makes the remaining callbacks return at once
        // and keeps the first element found.
        if (found) return;
        for (const auto& c : o->components())
            if (dynamic_cast<IElement*>(c.get())) {
                found = c.get();
                return;
            }
    });
    return found;
}

engine::Tilemap* FindTilemap(engine::GameObject* object) {
    if (auto* map = object->GetComponent<engine::Tilemap>()) return map;
    return object->GetComponentInChildren<engine::Tilemap>(true);
}

}  // namespace

void MapParse::Describe(engine::TypeBuilder<MapParse>& t) {
    t.Field("mapConfig", &MapParse::mapConfig).Field("prefabConfigs", &MapParse::prefabConfigs);
}

// The service has to be registered before Start, since Brick::Begin looks it up while
// InitContainers is still running.
void MapParse::Awake() { ServiceLocator::AddService<MapParse>(this); }

void MapParse::OnDestroy() { ServiceLocator::RemoveService<MapParse>(this); }

void MapParse::Start() {
    CollectTilemaps();
    HashConfig();
    CreateContainers();
    SortBlocks();
    InitContainers();
    // Set last, so it means that the containers are filled and the elements were started. It is
    // reached even when a layer's Begin throws a standard exception, because InitContainers
    // catches and logs it.
    done = true;
}

std::string MapParse::MapName() const { return gameObject() ? gameObject()->name() : std::string("?"); }

// ---------------------------------------------------------------- start-up

void MapParse::CollectTilemaps() {
    _tilemaps.clear();
    // The first map found becomes the root grid for the cell and world conversions. This runs
    // before CreateContainers, because the containers are made under the same object and their
    // tile maps would otherwise be taken for painted layers.
    for (engine::Tilemap* map : gameObject()->GetComponentsInChildren<engine::Tilemap>(false))
        _tilemaps.emplace_back(map);
    if (_tilemaps.empty())
        engine::Log::Error(
            "Map '{0}' has no painted tile map: the battlefield is empty and grid queries cannot be answered",
            MapName());
}

void MapParse::HashConfig() {
    // The two tables below store pointers into this configuration, so `_config` must not be
    // exchanged without rebuilding them.
    _config = mapConfig;
    const MapConfig& config = _config.get();
    _hashTileDefines.clear();
    _hashBrickDatas.clear();
    for (const TileDefine& define : config.tileDefines) {
        // emplace leaves an existing entry alone, which is what makes the first definition win;
        // `it` then points at that entry for the message.
        auto [it, added] = _hashTileDefines.emplace(define.tile, &define);
        if (!added)
            engine::Log::Error(
                "Map '{0}': tile '{1}' is defined twice in MapConfig ({2} and {3}); the first ({2}) is used", MapName(),
                define.tile.name(), it->second->gameEntityId, define.gameEntityId);
    }
    for (const BrickData& data : config.brickDatas) {
        auto [it, added] = _hashBrickDatas.emplace(data.tile, &data);
        if (!added)
            engine::Log::Error(
                "Map '{0}': tile '{1}' has two damage states in MapConfig (hp {2} and hp {3}); the first (hp {2}) is "
                "used",
                MapName(), data.tile.name(), it->second->hp, data.hp);
    }
}

void MapParse::CreateContainers() {
    _containers.clear();
    _created.clear();
    auto& templates = engine::Engine::Get().templates();
    std::map<GameEntityId, const EnityAndPrefab*> seen;
    for (const EnityAndPrefab& row : _config.get().containerPrefab) {
        // The row is recorded before its template is made, so a second row for the same entity is
        // turned away even when the first one fails.
        auto [it, added] = seen.emplace(row.gameEntityId, &row);
        if (!added) {
            engine::Log::Error(
                "Map '{0}': MapConfig lists two containers for {1} ('{2}' and '{3}'); only '{2}' is made", MapName(),
                row.gameEntityId, it->second->prefab, row.prefab);
            continue;
        }
        engine::GameObject* object = templates.Instantiate(row.prefab, gameObject());
        if (!object) {
            engine::Log::Error("Map '{0}': the {1} container template '{2}' could not be made; {1} tiles are left out",
                               MapName(), row.gameEntityId, row.prefab);
            continue;
        }
        // Alignment has to precede the tile placement: AddTileToContainer converts world positions
        // to container cells, so moving the container afterwards would shift the blocks away from
        // their painted places.
        AlignToRootGrid(*object);
        engine::Tilemap* map = FindTilemap(object);
        if (!map) {
            engine::Log::Error("Map '{0}': the {1} container template '{2}' has no Tilemap; {1} tiles are left out",
                               MapName(), row.gameEntityId, row.prefab);
            continue;
        }
        engine::Component* element = FindElement(object);
        if (!element)
            engine::Log::Error(
                "Map '{0}': the {1} container template '{2}' has no element (Brick, Shadow, Water, Cloud or "
                "SpawnPosition); its tiles are placed but nothing starts them",
                MapName(), row.gameEntityId, row.prefab);
        // `_containers` answers lookups by entity, while `_created` keeps the configuration's row
        // order, in which the elements are started later.
        _containers[row.gameEntityId] = map;
        _created.push_back({row.gameEntityId, object, element});
    }
}

void MapParse::AlignToRootGrid(engine::GameObject& container) const {
    // The painted layers may sit off the map object's origin (a map loaded centred is moved by
    // half a cell); a container keeps its template's offset from the root grid, so its cells
    // fall on the painted cells rather than half a cell beside them.
    const engine::Tilemap* root = _tilemaps.empty() ? nullptr : _tilemaps.front().Get();
    if (!root) return;
    // The root grid's local zero point, expressed in the map object's space. With the root shifted
    // by (0.5, 0.5) under an unscaled map, a container authored at (0, 0) moves to (0.5, 0.5), and
    // one authored at (0, 1) to (0.5, 1.5).
    const engine::Vec2 gridOrigin = gameObject()->InverseTransformPoint(root->ToWorld(engine::Vec2::Zero()));
    container.SetLocalPosition(container.localPosition() + gridOrigin);
}

void MapParse::SortBlocks() {
    // Tiles without a definition: reported once per name, with where they were first seen.
    struct Undefined {
        engine::TileId tile;
        size_t cells = 0;
        engine::Cell first;
        std::string layer;
    };
    // A vector keeps the order in which the unknown tiles were met, so the errors come out in
    // painting order, one per tile with its cell count.
    std::vector<Undefined> undefined;

    for (const auto& ref : _tilemaps) {
        const engine::Tilemap* painted = ref.Get();
        if (!painted) continue;
        painted->ForEachTile([&](engine::Cell cell, engine::TileId tile) {
            if (!_hashTileDefines.count(tile)) {
                auto it = std::find_if(undefined.begin(), undefined.end(),
                                       [tile](const Undefined& u) { return u.tile == tile; });
                if (it == undefined.end())
                    undefined.push_back({tile, 1, cell, painted->gameObject() ? painted->gameObject()->name() : ""});
                else
                    ++it->cells;
                return;
            }
            // The world centre is handed on, not the cell, because a painted layer and a container
            // may number the same place differently.
            AddTileToContainer(tile, painted->GetFlip(cell), painted->GetCellCenterWorld(cell));
        });
    }
    for (const Undefined& u : undefined)
        engine::Log::Error(
            "Map '{0}': tile '{1}' has no definition in MapConfig (first at cell ({2}, {3}, {4}) of layer '{5}', {6} "
            "cell(s)); left out of the battlefield",
            MapName(), u.tile.name(), u.first.x, u.first.y, u.first.z, u.layer, u.cells);

    // Hidden, not emptied: the grid queries still read the painted cells. The map object's own
    // tile map cannot be hidden by deactivating its object, which holds the containers too.
    for (const auto& ref : _tilemaps) {
        engine::Tilemap* painted = ref.Get();
        if (!painted) continue;
        if (painted->gameObject() == gameObject())
            painted->SetVisible(false);
        else
            painted->gameObject()->SetActive(false);
    }

    // The containers were filled cell by cell; one full build merges their shapes best.
    for (const Container& c : _created)
        if (engine::GameObject* o = c.object.Get())
            for (auto* collider : o->GetComponentsInChildren<engine::TilemapCollider2D>(false)) collider->Refresh();
}

void MapParse::AddTileToContainer(engine::TileId tile, uint8_t flip, engine::Vec2 position) {
    // SortBlocks has already filtered out undefined tiles, so the key exists here; calling this
    // with any other tile throws.
    const TileDefine* define = _hashTileDefines.at(tile);
    auto it = _containers.find(define->gameEntityId);
    engine::Tilemap* container = it == _containers.end() ? nullptr : it->second.Get();
    // A tile can be defined and still have no container, when the configuration has no row for its
    // entity or the template could not be used. Such a tile is left out of the battlefield.
    if (!container) {
        engine::Log::Warning("This tile has no definition. Tile name: {0} entity id: {1}", tile.name(),
                             define->gameEntityId);
        return;
    }
    // Using the centre keeps rounding from choosing a neighbouring cell, which a corner could do.
    // If two painted layers put the same entity at the same place, the tile handled later replaces
    // the earlier one.
    container->SetTile(container->WorldToCell(position), tile, flip);
}

// Runs after all containers are filled, because an element may scan its own tiles and reach for
// another layer, as Brick::Begin does with the Shadow container.
void MapParse::InitContainers() {
    for (const Container& c : _created) {
        engine::Component* component = c.element.Get();
        // dynamic_cast of a null pointer gives null, so a container made without an element is
        // skipped here and keeps its tiles.
        auto* element = dynamic_cast<IElement*>(component);
        if (!element) continue;
        try {
            element->Begin();
        } catch (const std::exception& e) {
            // A broken layer must not keep the level waiting for the map without a word.
            engine::Log::Error("Map '{0}': starting the {1} layer failed: {2}", MapName(), c.gameEntityId, e.what());
        }
    }
}

// ---------------------------------------------------------------- containers and states

engine::Tilemap* MapParse::GetTilemap(GameEntityId gameEntityId) const {
    // An entity without a container throws here instead of giving null, so a caller that treats a
    // layer as optional must be ready for the exception.
    auto it = _containers.find(gameEntityId);
    if (it == _containers.end())
        throw engine::KeyNotFoundError(fmt::format("Map '{0}' has no container for {1}", MapName(), gameEntityId));
    return it->second.Get();
}

// The pointer leads into the shared configuration, or is null for a tile without a damage state.
// Code that needs to change a state has to clone it first.
const BrickData* MapParse::FindBrickData(engine::TileId tile) const {
    auto it = _hashBrickDatas.find(tile);
    return it == _hashBrickDatas.end() ? nullptr : it->second;
}

const BrickData& MapParse::GetBrickData(engine::TileId tile) const {
    if (const BrickData* data = FindBrickData(tile)) return *data;
    throw engine::KeyNotFoundError(fmt::format("MapConfig has no damage state for tile '{0}'", tile.name()));
}

const BrickData& MapParse::GetBrickData(std::string_view tileName) const {
    engine::TileId tile = engine::TileId::Find(tileName);
    // A name that resolves to no tile id skips the lookup and ends in the same exception as a
    // known tile without a damage state.
    if (const BrickData* data = tile ? FindBrickData(tile) : nullptr) return *data;
    throw engine::KeyNotFoundError(fmt::format("MapConfig has no damage state for tile '{0}'", tileName));
}

const BrickData* MapParse::FindBrickData(GameEntityId gameEntityId, int32_t hp) const {
    // Several looks can share one entity and hp. The first in configuration order is returned, so
    // that is the look a block takes on when Brick lowers it to this hp.
    for (const BrickData& data : _config.get().brickDatas)
        if (data.gameEntityId == gameEntityId && data.hp == hp) return &data;
    return nullptr;
}

// Hands out a copy, unlike the lookups by tile, so the caller may change the result without
// touching the configuration.
BrickData MapParse::GetBrickData(GameEntityId gameEntityId, int32_t hp) const {
    if (const BrickData* data = FindBrickData(gameEntityId, hp)) return data->Clone();
    throw engine::KeyNotFoundError(fmt::format("MapConfig has no {0} state with {1} hp", gameEntityId, hp));
}

// Configuration order is kept, and Brick::Begin relies on it when it leaves the last look out of
// its draw. A pair that matches nothing gives an empty list.
std::vector<const BrickData*> MapParse::GetBrickDatas(GameEntityId brickId, int32_t hp) const {
    std::vector<const BrickData*> out;
    for (const BrickData& data : _config.get().brickDatas)
        if (data.gameEntityId == brickId && data.hp == hp) out.push_back(&data);
    return out;
}

// ---------------------------------------------------------------- the grid

const engine::Tilemap& MapParse::Root() const {
    const engine::Tilemap* root = _tilemaps.empty() ? nullptr : _tilemaps.front().Get();
    // The grid queries go through here, so before Start has run, or on a map without painted
    // layers, they throw instead of answering with a made-up cell.
    if (!root) throw engine::NullReferenceError(fmt::format("Map '{0}' has no tile map", MapName()));
    return *root;
}

// The cast only takes off the const that Root() adds; the stored reference is to a map that may be
// changed.
engine::Tilemap* MapParse::GetTileMapRoot() const { return const_cast<engine::Tilemap*>(&Root()); }

std::vector<engine::Tilemap*> MapParse::PaintedTilemaps() const {
    std::vector<engine::Tilemap*> out;
    for (const auto& ref : _tilemaps)
        if (engine::Tilemap* map = ref.Get()) out.push_back(map);
    return out;
}

engine::Cell MapParse::WorldPointToCell(engine::Vec2 position) const { return Root().WorldToCell(position); }

engine::Vec2 MapParse::CellToWorldPoint(engine::Cell cell) const { return Root().GetCellCenterWorld(cell); }

engine::Cell MapParse::GetAnchorPoint(EAnchorPoint anchorPoint) const {
    const engine::Cell o = Root().origin();
    const engine::Cell s = Root().size();
    switch (anchorPoint) {
        case EAnchorPoint::TopLeft:
            // The origin is the lowest cell and the size is a count, so the last cell is origin +
            // size - 1. Origin (-5, -4) with size (10, 8) gives TopLeft (-5, 3) and TopRight (4,
            // 3).
            return {o.x, o.y + s.y - 1, 0};
        case EAnchorPoint::TopRight:
            return {o.x + s.x - 1, o.y + s.y - 1, 0};
        case EAnchorPoint::BottomLeft:
            return {o.x, o.y, 0};
        case EAnchorPoint::BottomRight:
            return {o.x + s.x - 1, o.y, 0};
    }
    // Reached only by a value outside the four corners, such as one cast from a number.
    throw engine::ArgumentOutOfRangeError("anchorPoint", static_cast<long long>(ToInt(anchorPoint)));
}

bool MapParse::IsCellInside(engine::Cell cell) const {
    const engine::Cell min = GetAnchorPoint(EAnchorPoint::BottomLeft);
    const engine::Cell max = GetAnchorPoint(EAnchorPoint::TopRight);
    // Both ends are inclusive and z is ignored: with corners (-5, -4) and (4, 3), x = 4 is inside
    // and x = 5 is not. The test covers the root layer's bounds, not whether a tile is there.
    return min.x <= cell.x && cell.x <= max.x && min.y <= cell.y && cell.y <= max.y;
}

// Answers from the painted layers, not the containers. Brick clears tiles in its container only,
// so a cell whose block has been destroyed still counts as occupied, and so does a painted tile
// that had no definition.
bool MapParse::IsEmptyCell(engine::Cell cell) const {
    // Terrain may be painted on any layer, not only the root: every painted map is asked, at
    // the same place in the world.
    const engine::Tilemap& root = Root();
    const engine::Vec2 centre = root.GetCellCenterWorld(cell);
    for (const auto& ref : _tilemaps) {
        const engine::Tilemap* map = ref.Get();
        if (!map) continue;
        // The root is asked with the given cell directly, which spares it a trip through world
        // space; other layers get the matching cell with the same z.
        const engine::Cell at = map == &root ? cell : map->WorldToCell(centre, cell.z);
        if (map->HasTile(at)) return false;
    }
    return true;
}
