/*
 * Registers the enemy steering and trigger, and turns authored JSON lists into a layer mask or a
 * list of movements. Both readers collect their entries in a local result and report each bad
 * entry under its own path, so one load shows all the mistakes in a list. They write to the caller
 * only when every entry was good, so a failed read leaves the record's earlier value in place.
 */
#include "GamePlay/Elements/Tank/Enemy/EnemyAiComponents.h"

#include "GamePlay/Elements/Tank/Enemy/Fire/EnemyFireController.h"
#include "GamePlay/Elements/Tank/Enemy/Move/EnemyMoveController.h"
#include "engine/Engine.h"

void RegisterEnemyAiComponents(engine::ComponentRegistry& registry) {
    registry.Register<EnemyMoveController>("EnemyMoveController");
    registry.Register<EnemyFireController>("EnemyFireController");
}

namespace enemyai {

bool ReadLayerMask(const nlohmann::json& j, engine::LayerMask& out, engine::BindContext& ctx, const std::string& path) {
    if (!j.is_array()) {
        ctx.Fail(path, "expected a list of physics layer names");
        return false;
    }
    const engine::PhysicsLayers& layers = engine::Engine::Get().physics().layers();
    engine::LayerMask mask = engine::LayerMask::None();
    bool ok = true;
    for (size_t i = 0; i < j.size(); ++i) {
        // The second entry of layerMask is reported as layerMask[1].
        const std::string at = path + "[" + std::to_string(i) + "]";
        if (!j[i].is_string()) {
            ctx.Fail(at, "expected a physics layer name");
            ok = false;
            continue;
        }
        const int layer = layers.IndexOf(j[i].get<std::string>());
        if (layer < 0) {
            ctx.Fail(at, "no physics layer named '" + j[i].get<std::string>() + "'");
            ok = false;
            continue;
        }
        // Layers are joined, so a name given twice changes nothing and an empty list yields the
        // mask None.
        mask = mask | engine::LayerMask::Of(layer);
    }
    if (ok) out = mask;
    return ok;
}

bool ReadMovements(const nlohmann::json& j, std::vector<EEnemyMovement>& out, engine::BindContext& ctx,
                   const std::string& path) {
    if (!j.is_array()) {
        ctx.Fail(path, "expected a list of movement names (Normal, Random, Cruise, OneWay)");
        return false;
    }
    std::vector<EEnemyMovement> movements;
    movements.reserve(j.size());
    bool ok = true;
    for (size_t i = 0; i < j.size(); ++i) {
        const std::string at = path + "[" + std::to_string(i) + "]";
        if (j[i].is_number_integer()) {
            // The number is not checked against the enum here; EnemyMoveController::Builder throws
            // on one it does not know. A fraction such as 1.5 is no integer and fails below.
            movements.push_back(static_cast<EEnemyMovement>(j[i].get<int32_t>()));
        } else if (j[i].is_string()) {
            const std::optional<EEnemyMovement> movement = FromName<EEnemyMovement>(j[i].get<std::string>());
            if (movement) {
                movements.push_back(*movement);
            } else {
                ctx.Fail(at, "no movement named '" + j[i].get<std::string>() + "'");
                ok = false;
            }
        } else {
            ctx.Fail(at, "expected a movement name");
            ok = false;
        }
    }
    // Order and duplicates are kept, because the steering asks its behaviours in list order.
    if (ok) out = std::move(movements);
    return ok;
}

}  // namespace enemyai
