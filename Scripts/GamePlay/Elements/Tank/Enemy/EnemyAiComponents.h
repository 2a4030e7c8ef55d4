#pragma once
// The enemy AI components (steering and trigger) and the way their authored settings reach
// the records they live in.
//
// Templates set flat fields ("movements", "layerMask", ...) while the modules keep them in one
// record (`data`). A component therefore carries one small slot per authored field that points
// at the record's member; the template binds the slot and the value lands in the record. Layer
// masks are authored as lists of layer names and movements as lists of EEnemyMovement names.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "SubModule/DefineClasses.h"
#include "engine/Physics/PhysicsLayers.h"
#include "engine/Scene/ComponentRegistry.h"

// Registers "EnemyMoveController" and "EnemyFireController".
void RegisterEnemyAiComponents(engine::ComponentRegistry& registry);

// An authored field stored in a member of the component's record, read as a T.
template <class T>
struct AuthoredField {
    T* target = nullptr;
};

// An authored physics layer mask: a list of layer names, e.g. ["Bricks", "Ally"].
struct AuthoredLayerMask {
    engine::LayerMask* target = nullptr;
};

// An authored list of movement behaviours by name, e.g. ["Normal", "Random"]. Numbers are
// accepted too and kept as they are, so a value outside EEnemyMovement reaches the module
// (which refuses to start with it) rather than being lost here.
struct AuthoredMovements {
    std::vector<EEnemyMovement>* target = nullptr;
};

namespace enemyai {
// True with `out` filled when `j` is a list of known layer names; an unknown name fails.
bool ReadLayerMask(const nlohmann::json& j, engine::LayerMask& out, engine::BindContext& ctx, const std::string& path);
bool ReadMovements(const nlohmann::json& j, std::vector<EEnemyMovement>& out, engine::BindContext& ctx,
                   const std::string& path);
}  // namespace enemyai

template <class T>
struct engine::FieldTraits<AuthoredField<T>> {
    static bool Read(const nlohmann::json& j, AuthoredField<T>& out, BindContext& ctx, const std::string& path) {
        return FieldTraits<T>::Read(j, *out.target, ctx, path);
    }
};

template <>
struct engine::FieldTraits<AuthoredLayerMask> {
    static bool Read(const nlohmann::json& j, AuthoredLayerMask& out, BindContext& ctx, const std::string& path) {
        return enemyai::ReadLayerMask(j, *out.target, ctx, path);
    }
};

template <>
struct engine::FieldTraits<AuthoredMovements> {
    static bool Read(const nlohmann::json& j, AuthoredMovements& out, BindContext& ctx, const std::string& path) {
        return enemyai::ReadMovements(j, *out.target, ctx, path);
    }
};
