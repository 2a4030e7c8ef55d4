/*
 * Runs a countdown; when it ends, a circle cast ahead of the tank sets the chance to fire, and a
 * random draw may turn that chance into a standing decision. Fire() reports the decision until
 * RespondAfterFireABullet clears it. SetTankController must run first: it stores the tank that
 * FindAlly uses unchecked and raises Ready, without which Progress does nothing.
 */
#include "GamePlay/Elements/Tank/Enemy/Fire/EnemyFireController.h"

#include <span>

#include "GamePlay/Elements/Tank/TankController.h"
#include "engine/Engine.h"

void EnemyFireController::Describe(engine::TypeBuilder<EnemyFireController>& t) {
    t.Field("layerMask", &EnemyFireController::_layerMaskField)
        .Field("checkRadius", &EnemyFireController::_checkRadiusField)
        .Field("cruiseFindDistance", &EnemyFireController::_cruiseFindDistanceField);
}

void EnemyFireController::SetTankController(TankController* tankController) {
    _tankController = tankController;
    data.Cooldown = kCooldown;
    data.Ready = true;
    data.Hits = {};
}

void EnemyFireController::End() {
    data.Ready = false;
    data.Fire = false;
}

void EnemyFireController::Progress(float deltaTime) {
    if (!data.Ready) return;
    data.RemainingDuration -= deltaTime;
    if (data.RemainingDuration > 0.f) return;

    FindAlly();
    engine::Random& random = engine::Engine::Get().random();
    // 0.5 s times 0.8 to 1.5 gives 0.4 to 0.75 s. The value is set afresh, so time overrun by the
    // last tick is not carried over.
    data.RemainingDuration = data.Cooldown * random.Range(kMinIntervalFactor, kMaxIntervalFactor);
    // A losing draw leaves an earlier decision to fire standing until a shot leaves.
    if (random.Range(0.f, 100.f) <= data.firePercent) data.Fire = true;
}

void EnemyFireController::FindAlly() {
    const engine::Vec2 ahead = TankController::ConvertViewToMoveDirection(_tankController->data.viewDirection);
    data.firePercent = Cast(ahead) ? kAllyAheadPercent : kIdlePercent;
}

bool EnemyFireController::Cast(engine::Vec2 direction) {
    const std::span<engine::RaycastHit> hits(data.Hits);
    const int count = engine::Engine::Get().physics().CircleCast(gameObject()->position(), data.checkRadius, direction,
                                                                 data.cruiseFindDistance, data.layerMask, hits);
    const engine::GameObject* self = gameObject();
    // Hits come nearest first; the first that is not this tank decides.
    for (int i = 0; i < count; ++i) {
        const engine::RaycastHit& hit = data.Hits[static_cast<size_t>(i)];
        // The cast starts at the tank's own position, so it can meet the tank itself.
        if (hit.gameObject == self) continue;
        // A wall whose layer is in the mask hides an ally behind it.
        return hit.gameObject && hit.gameObject->CompareTag(kTargetTag);
    }
    return false;
}
