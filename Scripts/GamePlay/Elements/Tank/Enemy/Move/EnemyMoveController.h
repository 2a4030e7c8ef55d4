#pragma once
// Enemy steering: a tank module that is also the tank's move controller. Every physics step it
// measures which axis directions are free and whether the tank really moves, then asks its
// behaviours in order for a new direction; the first that answers sets it, and a short calm
// follows before the next decision. After every step a blocked check stops the tank and turns
// it toward whatever lies directly in its way, so a blocked tank faces (and shoots at) it.
//
// All probes write into the record's fixed hit buffer; a step allocates nothing.
#include <memory>
#include <vector>

#include "GamePlay/Elements/Tank/Enemy/EnemyAiComponents.h"
#include "GamePlay/Elements/Tank/Enemy/Move/EnemyMoveController.Data.h"
#include "GamePlay/Elements/Tank/Enemy/Move/IEnemyMoveController.h"
#include "GamePlay/Elements/Tank/IMoveController.h"
#include "GamePlay/Elements/Tank/ITankModule.h"
#include "engine/Core/Math.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"

class TankController;

class EnemyMoveController : public engine::Component, public ITankModule, public IMoveController {
public:
    // Reach of the free-direction probes.
    static constexpr float kFreeProbeDistance = 0.2f;
    // Reach of the probe straight ahead (moving, blocked check).
    static constexpr float kAheadProbeDistance = 0.1f;
    // Less travel than this between two steps counts as standing.
    static constexpr float kMovedThreshold = 0.001f;
    // An obstacle the tank already touches blocks a direction only when its surface normal
    // turns against that direction by more than this cosine (about 84 degrees).
    static constexpr float kOverlapAheadCos = 0.1f;

    EnemyMoveData data;
    TankController* tankController = nullptr;

    static void Describe(engine::TypeBuilder<EnemyMoveController>& t);

    void SetTankController(TankController* controller) override { tankController = controller; }
    // Wants to go up, remembers where the tank stands and builds the behaviours.
    void Begin() override;
    void End() override {}
    void ProgressFixed() override;

    engine::Vec2 MovementDirection() override { return data.movementDirection; }

    // Builds one behaviour per `movements` entry, in order, and starts each. An entry outside
    // EEnemyMovement raises ArgumentOutOfRangeError naming "movements". Building again (a tank
    // coming back from the pool) replaces the earlier behaviours.
    void Builder();
    // True when a circle the size of the tank can sweep `checkDistance` along `direction`
    // without touching another collider on `layerMask`; a zero direction is always free. A
    // collider the tank already touches counts only if it lies ahead.
    bool CanMove(engine::Vec2 direction, float checkDistance);
    // Turns the tank to face `direction`; (0, 0) keeps the facing.
    void ForceUpdateViewDirection(engine::Vec2 direction);

    // The measuring half of a step: free directions and whether the tank moves.
    void UpdateData();
    // The deciding half of a step, then the blocked check.
    void UpdateDirection();
    // Stops the tank, facing the obstacle, when its wanted direction is blocked.
    void FixCannotMove();

    // --- for the behaviours
    engine::Vec2 Position() const;
    // The unit vector of the tank's facing.
    engine::Vec2 ViewDirection() const;
    // Radius of the tank's circular collider as authored (unscaled); 0 without one.
    float ColliderRadius() const;
    // The collider radius times the tank's horizontal scale.
    float ScaledRadius() const;

    size_t BehaviourCount() const { return _updates.size(); }
    IEnemyMoveController* Behaviour(size_t i) const { return _updates[i].get(); }

private:
    std::vector<std::unique_ptr<IEnemyMoveController>> _updates;

    // Template slots writing into `data`.
    AuthoredMovements _movementsField{&data.movements};
    AuthoredLayerMask _layerMaskField{&data.layerMask};
    AuthoredField<float> _defaultDelayNextMoveField{&data.defaultDelayNextMove};
    AuthoredField<float> _randomDelayTimeField{&data.randomDelayTime};
    AuthoredField<float> _cruiseFindDistanceField{&data.cruiseFindDistance};
    AuthoredLayerMask _cruiseLayerMaskField{&data.cruiseLayerMask};
};
