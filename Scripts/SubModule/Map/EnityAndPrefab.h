#pragma once
// The container template of one terrain kind: an object with one Tilemap and one element.
#include <string>

#include "SubModule/DefineClasses.h"

struct EnityAndPrefab {
    GameEntityId gameEntityId = GameEntityId::NotSet;
    // A template name (engine/Scene/Template.h).
    std::string prefab;

    bool operator==(const EnityAndPrefab&) const = default;
};
