#pragma once
// Which kind of terrain a paintable tile is: the map parser moves every painted cell of `tile`
// into the container of `gameEntityId`.
#include "SubModule/DefineClasses.h"
#include "engine/Tilemap/Tilemap.h"

struct TileDefine {
    GameEntityId gameEntityId = GameEntityId::NotSet;
    engine::TileId tile;

    bool operator==(const TileDefine&) const = default;
};
