/*
 * Steers an enemy tank by asking a list of behaviours, in order, for a direction. Each physics
 * step first probes the surroundings into data, then either waits out the calm after the last
 * decision or asks the behaviours, and finally checks that the chosen way is open. If it is
 * blocked, the tank turns to face the obstacle and its wanted direction becomes zero. All probes
 * made by CanMove share the one hit buffer in data, so each overwrites the results of the one
 * before.
 */
#include "GamePlay/Elements/Tank/Enemy/Move/EnemyMoveController.h"

#include <span>

#include "GamePlay/Elements/Tank/Enemy/Move/Modules/EnemyCruiseMoveController.h"
#include "GamePlay/Elements/Tank/Enemy/Move/Modules/EnemyNormalMoveController.h"
#include "GamePlay/Elements/Tank/Enemy/Move/Modules/EnemyOneWayMoveController.h"
#include "GamePlay/Elements/Tank/Enemy/Move/Modules/EnemyRandomMoveController.h"
#include "GamePlay/Elements/Tank/TankController.h"
#include "engine/Core/Errors.h"
#include "engine/Engine.h"
#include "engine/Physics/Collider2D.h"

namespace {
// Four entries fill AxisDirectionList exactly; its Add would silently drop a fifth.
constexpr engine::Vec2 kAxes[] = {engine::Vec2::Up(), engine::Vec2::Down(), engine::Vec2::Left(),
                                  engine::Vec2::Right()};
}

void EnemyMoveController::Describe(engine::TypeBuilder<EnemyMoveController>& t) {
    t.Field("movements", &EnemyMoveController::_movementsField)
        .Field("layerMask", &EnemyMoveController::_layerMaskField)
        .Field("defaultDelayNextMove", &EnemyMoveController::_defaultDelayNextMoveField)
        .Field("randomDelayTime", &EnemyMoveController::_randomDelayTimeField)
        .Field("cruiseFindDistance", &EnemyMoveController::_cruiseFindDistanceField)
        .Field("cruiseLayerMask", &EnemyMoveController::_cruiseLayerMaskField);
}

void EnemyMoveController::Begin() {
    data.movementDirection = engine::Vec2::Up();
    // Starting from the real position keeps the first step from taking the distance to the origin
    // for movement. Both values are set before Builder, so the behaviours find them in place when
    // their own Begin runs.
    data.prevPosition = Position();
    Builder();
}

// Turns the authored list into live behaviours, dropping those of an earlier call. An empty list
// is accepted: with no behaviour to ask, the steering keeps its starting Up until something blocks
// it.
void EnemyMoveController::Builder() {
    _updates.clear();
    _updates.reserve(data.movements.size());
    for (EEnemyMovement movement : data.movements) {
        std::unique_ptr<IEnemyMoveController> behaviour;
        switch (movement) {
            case EEnemyMovement::Normal:
                behaviour = std::make_unique<EnemyNormalMoveController>();
                break;
            case EEnemyMovement::Random:
                behaviour = std::make_unique<EnemyRandomMoveController>();
                break;
            case EEnemyMovement::Cruise:
                behaviour = std::make_unique<EnemyCruiseMoveController>();
                break;
            case EEnemyMovement::OneWay:
                behaviour = std::make_unique<EnemyOneWayMoveController>();
                break;
        }
        // Reached by a number in the template that matches no enumerator, since the switch then
        // leaves the pointer empty.
        if (!behaviour) throw engine::ArgumentOutOfRangeError("movements", ToName(movement));
        IEnemyMoveController* raw = behaviour.get();
        _updates.push_back(std::move(behaviour));
        raw->Begin(this);
    }
}

void EnemyMoveController::ProgressFixed() {
    if (!tankController || !tankController->data.ready) return;
    // Comes before the decision, so the behaviours are asked with this step's free directions
    // already in data.
    UpdateData();
    UpdateDirection();
}

// ---------------------------------------------------------------- probes

bool EnemyMoveController::CanMove(engine::Vec2 direction, float checkDistance) {
    // Standing still is never blocked. This also keeps a zero direction, as left by FixCannotMove,
    // out of the cast.
    if (direction.SqrLength() < 1e-10f) return true;
    const std::span<engine::RaycastHit> hits(data.Hits);
    const int count = engine::Engine::Get().physics().CircleCast(Position(), ScaledRadius(), direction, checkDistance,
                                                                 data.layerMask, hits);
    const engine::GameObject* self = gameObject();
    // Only the first count entries belong to this cast; the rest may be left from earlier probes.
    // For the overlap test below, take a wanted direction of up and a threshold between 0 and 1: a
    // neighbour at the right side has normal (-1, 0) and dot 0, so it is passed over, while one
    // above has normal (0, -1) and dot -1, so it blocks.
    for (int i = 0; i < count; ++i) {
        const engine::RaycastHit& hit = data.Hits[static_cast<size_t>(i)];
        if (hit.gameObject == self) continue;
        // Resting contact lets bodies sink a hair into each other, so a neighbour touching the
        // tank's side or back shows up as an overlap at distance 0. Counting it would block
        // every direction and leave two touching tanks frozen for good; it only blocks when
        // its surface faces the way we want to go.
        if (hit.distance <= 0.f && engine::Vec2::Dot(hit.normal, direction) > -kOverlapAheadCos) continue;
        return false;
    }
    return true;
}

void EnemyMoveController::UpdateData() {
    data.availableDirections.Clear();
    for (engine::Vec2 axis : kAxes)
        if (CanMove(axis, kFreeProbeDistance)) data.availableDirections.Add(axis);

    const engine::Vec2 position = Position();
    // Must be worked out before prevPosition is overwritten, or the distance would always be 0.
    // The direction probed is still the one left by the previous step.
    data.moving = engine::Vec2::Distance(position, data.prevPosition) > kMovedThreshold &&
                  CanMove(data.movementDirection, kAheadProbeDistance);
    data.prevPosition = position;
}

// ---------------------------------------------------------------- deciding

void EnemyMoveController::UpdateDirection() {
    const float stepTime = engine::Engine::Get().time().fixedDeltaTime;
    // With a calm of 0.1 s and a step of 0.02 s, about five steps only count down. The step that
    // uses up the delay does not ask yet; the next one does.
    if (data.delayNextMove > 0.f) {
        data.delayNextMove -= stepTime;
    } else {
        for (auto& behaviour : _updates) {
            engine::Vec2 direction;
            // The first behaviour that returns true wins and later ones are not asked. If none
            // does, the old direction stays and no calm is set, so they are asked again on the
            // next step.
            if (behaviour->Update(stepTime, direction)) {
                data.movementDirection = direction;
                data.delayNextMove = data.defaultDelayNextMove;
                break;
            }
        }
    }
    FixCannotMove();
}

void EnemyMoveController::FixCannotMove() {
    if (CanMove(data.movementDirection, kAheadProbeDistance)) return;
    // Has to precede the reset to zero, because a zero direction would leave the view as it was.
    ForceUpdateViewDirection(data.movementDirection);
    data.movementDirection = engine::Vec2::Zero();
}

void EnemyMoveController::ForceUpdateViewDirection(engine::Vec2 direction) {
    if (!tankController) return;
    ObjectDirection& view = tankController->data.viewDirection;
    // The horizontal part wins over the vertical: (0.5, -1) faces right, not down.
    if (direction.x > 0.f)
        view = ObjectDirection::Right;
    else if (direction.x < 0.f)
        view = ObjectDirection::Left;
    else if (direction.y > 0.f)
        view = ObjectDirection::Up;
    else if (direction.y < 0.f)
        view = ObjectDirection::Down;
}

// ---------------------------------------------------------------- the tank

engine::Vec2 EnemyMoveController::Position() const { return gameObject()->position(); }

// Needs tankController to be set; unlike ColliderRadius it has no fallback.
engine::Vec2 EnemyMoveController::ViewDirection() const {
    return TankController::ConvertViewToMoveDirection(tankController->data.viewDirection);
}

float EnemyMoveController::ColliderRadius() const {
    // The tank's handle is built when it starts; before that, look on the object itself.
    const engine::CircleCollider2D* circle = tankController ? tankController->data2.circleCollider2D.Get() : nullptr;
    if (!circle) circle = gameObject()->GetComponent<engine::CircleCollider2D>();
    // Without a circle collider the radius is 0, so the probes shrink to a line.
    return circle ? circle->radius() : 0.f;
}

// Only the x scale counts: a radius of 0.5 at scale 1.2 gives 0.6.
float EnemyMoveController::ScaledRadius() const { return ColliderRadius() * gameObject()->localScale().x; }
