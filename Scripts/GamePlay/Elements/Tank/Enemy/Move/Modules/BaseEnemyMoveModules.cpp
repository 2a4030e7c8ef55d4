#include "GamePlay/Elements/Tank/Enemy/Move/Modules/BaseEnemyMoveModules.h"

#include <array>

#include "GamePlay/Elements/Tank/Enemy/Move/EnemyMoveController.h"
#include "engine/Engine.h"

size_t BaseEnemyMoveModules::RandomCandidates(const EnemyMoveController& controller, engine::Vec2* out) {
    const EnemyMoveData& data = controller.data;
    size_t count = 0;
    for (engine::Vec2 direction : data.availableDirections) out[count++] = direction;
    // Every direction but the way back goes in a second time. A standing tank has no way back
    // (the reverse of (0, 0) is (0, 0), never a free axis), so all free directions count twice.
    const engine::Vec2 reverse = -data.movementDirection;
    for (engine::Vec2 direction : data.availableDirections)
        if (!(direction == reverse)) out[count++] = direction;
    return count;
}

engine::Vec2 BaseEnemyMoveModules::GetRandomDirection() {
    if (Controller->data.availableDirections.empty()) return engine::Vec2::Zero();
    std::array<engine::Vec2, 2 * AxisDirectionList::kCapacity> candidates{};
    const size_t count = RandomCandidates(*Controller, candidates.data());
    const int32_t pick = engine::Engine::Get().random().Range(0, static_cast<int32_t>(count));
    return candidates[static_cast<size_t>(pick)];
}
