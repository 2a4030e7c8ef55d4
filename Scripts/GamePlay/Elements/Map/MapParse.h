#pragma once
// The battlefield's grid service. A map object carries one or more painted tile maps and this
// component; at start-up it sorts the painted tiles by kind into one container per kind (made
// from the templates of MapConfig), starts each container's element, hides the painted layers
// and sets `done`. The level does not start before `done`.
//
// The first painted tile map (the map object's own, else the first descendant's, depth first)
// is the root: its grid gives every world <-> cell conversion and its allocated region the
// map's extent. Containers are children of the map object placed on the root's grid (plus the
// offset their template gives them), so a container cell lies exactly on the painted cell.
//
// It registers in the ServiceLocator under MapParse when created (replacing an earlier one)
// and leaves when destroyed. Main thread only.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Configs/ConfigRef.h"
#include "Configs/MapConfig.h"
#include "Configs/PrefabConfigs.h"
#include "SubModule/DefineClasses.h"
#include "engine/Core/Ref.h"
#include "engine/Scene/GameObject.h"
#include "engine/Tilemap/Tilemap.h"

class IElement;

class MapParse : public engine::Component {
public:
    ConfigRef<MapConfig> mapConfig;
    // Authored beside the map; the parser itself does not read it.
    ConfigRef<PrefabConfigs> prefabConfigs;
    // False until start-up has finished.
    bool done = false;

    static void Describe(engine::TypeBuilder<MapParse>& t);

    // ---- containers and damage states
    // The container of a kind; KeyNotFoundError for a kind without one. Null once the
    // container's object is gone (the spawn-marker layer removes itself).
    engine::Tilemap* GetTilemap(GameEntityId gameEntityId) const;
    bool HasContainer(GameEntityId gameEntityId) const { return _containers.count(gameEntityId) != 0; }
    // The configured state of a tile (shared, not a copy); KeyNotFoundError for a tile without one.
    const BrickData& GetBrickData(std::string_view tileName) const;
    const BrickData& GetBrickData(engine::TileId tile) const;
    // The same, or nullptr.
    const BrickData* FindBrickData(engine::TileId tile) const;
    // A fresh copy of the first configured state with that kind and exactly that hp;
    // KeyNotFoundError when there is none.
    BrickData GetBrickData(GameEntityId gameEntityId, int32_t hp) const;
    // The first configured state with that kind and hp (not a copy), or nullptr.
    const BrickData* FindBrickData(GameEntityId gameEntityId, int32_t hp) const;
    // Every configured state with that kind and hp, in config order (the records themselves).
    std::vector<const BrickData*> GetBrickDatas(GameEntityId brickId, int32_t hp) const;

    // ---- the grid (NullReferenceError when the map has no tile map at all)
    engine::Tilemap* GetTileMapRoot() const;
    // The root's cell holding the point (z 0).
    engine::Cell WorldPointToCell(engine::Vec2 position) const;
    // The centre of a root cell, in the world.
    engine::Vec2 CellToWorldPoint(engine::Cell cell) const;
    // A corner cell of the map (z 0); ArgumentOutOfRangeError naming "anchorPoint" for a value
    // outside EAnchorPoint.
    engine::Cell GetAnchorPoint(EAnchorPoint anchorPoint) const;
    // x and y within the corners, both inclusive; z is not looked at.
    bool IsCellInside(engine::Cell cell) const;
    // True when no painted tile map holds a tile at the root cell (painted layers are hidden
    // after start-up but keep their tiles).
    bool IsEmptyCell(engine::Cell cell) const;

    // The painted tile maps, in hierarchy order; the first is the root.
    std::vector<engine::Tilemap*> PaintedTilemaps() const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    struct Container {
        GameEntityId gameEntityId = GameEntityId::NotSet;
        engine::Ref<engine::GameObject> object;
        engine::Ref<engine::Component> element;  // the IElement, as a component
    };

    void CollectTilemaps();
    void HashConfig();
    void CreateContainers();
    void AlignToRootGrid(engine::GameObject& container) const;
    void SortBlocks();
    void InitContainers();
    // Puts the tile into its kind's container at the cell holding `position` (world).
    void AddTileToContainer(engine::TileId tile, uint8_t flip, engine::Vec2 position);
    const engine::Tilemap& Root() const;
    std::string MapName() const;

    std::map<GameEntityId, engine::Ref<engine::Tilemap>> _containers;
    std::vector<Container> _created;  // in creation order
    std::unordered_map<engine::TileId, const BrickData*> _hashBrickDatas;
    std::unordered_map<engine::TileId, const TileDefine*> _hashTileDefines;
    std::vector<engine::Ref<engine::Tilemap>> _tilemaps;
    // The table the hashes point into, held for as long as they are used.
    ConfigRef<MapConfig> _config;
};
