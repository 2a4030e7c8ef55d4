#pragma once
// The part of the level controller the spawn-marker layer talks to. The level controller
// registers itself in the ServiceLocator under this interface as well as under its own class.
#include "SubModule/DefineClasses.h"
#include "engine/Core/Math.h"

class ISpawnPositionReceiver {
public:
    virtual ~ISpawnPositionReceiver() = default;

    // A spawn marker for `team`; big markers take big tanks and bosses.
    virtual void AddSpawnPosition(Team team, engine::Vec2 position, bool isBigPosition) = 0;
    // The fixed place of a unique object (the headquarters); a later call replaces it.
    virtual void AddSpawnPosition(GameEntityId gameEntityId, engine::Vec2 position) = 0;
};
