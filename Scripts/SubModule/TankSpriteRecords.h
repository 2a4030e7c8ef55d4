#pragma once
// Records of the tank sprite modules: what a sprite module last drew, and where its rig sits
// for one facing.
//
// A rig placement is authored in a tank template as one entry of the sprite module's
// "rigConfigs" list:
//
//   { "direction": "Left", "localPosition": [0, 0.05], "localScale": [-1, 1] }
//
// "direction" is a facing by name or number; "localPosition" may carry a third (depth) value,
// which the planar transforms ignore; a negative x in "localScale" mirrors the rig, which is
// how the side view drawn facing right also serves for facing left. Missing keys keep the
// defaults below; an unknown key is an authoring error.
#include <string>

#include <nlohmann/json.hpp>

#include "SubModule/DefineClasses.h"
#include "engine/Core/Math.h"
#include "engine/Scene/ComponentRegistry.h"

struct TankSpriteBaseData {
    // The facing last drawn; no facing before the first drawing.
    ObjectDirection preViewDirection = static_cast<ObjectDirection>(0);
    // The movement direction last drawn.
    engine::Vec2 preMovementDirection;
};

struct RigConfig {
    ObjectDirection direction = ObjectDirection::Up;
    // Where the rig sits on the tank for this facing.
    engine::Vec2 localPosition;
    // The rig's scale for this facing; a negative x mirrors it.
    engine::Vec2 localScale = engine::Vec2::One();

    bool operator==(const RigConfig&) const = default;
};

template <>
struct engine::FieldTraits<RigConfig> {
    static bool Read(const nlohmann::json& j, RigConfig& out, engine::BindContext& ctx, const std::string& path);
};
