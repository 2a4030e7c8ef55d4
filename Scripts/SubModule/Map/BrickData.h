#pragma once
// One damage state of a block kind: the picture shown in it, the weakest bullet level that can
// hurt it and the hits it has left. The map config holds one record per (kind, hp); several
// records with the same kind and hp are looks of one state.
#include <cstdint>

#include "SubModule/DefineClasses.h"
#include "engine/Tilemap/Tilemap.h"

struct BrickData {
    // SoftBlocks or HardBlocks.
    GameEntityId gameEntityId = GameEntityId::NotSet;
    engine::TileId tile;
    // The lowest bullet level that damages a cell in this state.
    int32_t level = 1;
    // Hits left in this state.
    int32_t hp = 1;

    // A record of its own with the same values; the tile is an interned name, so it is shared.
    BrickData Clone() const { return *this; }

    bool operator==(const BrickData&) const = default;
};
