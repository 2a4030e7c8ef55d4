/*
 * Keeps a tank's rig in step with its facing and movement. Progress compares the tank's data with
 * the values last drawn and calls UpdateSprite on a difference, which sets the animation, places
 * the rig and records what was drawn. Fire, called through the tank's event, puts the shooting
 * animation on top and schedules UpdateSprite to end it. The tank must be set first, since its
 * data feeds every redraw.
 */
#include "GamePlay/Elements/Tank/Module/TankSpriteBase.h"

#include "GamePlay/Elements/Tank/TankController.h"
#include "Manager/ManagerEvents.h"
#include "engine/Core/Errors.h"
#include "engine/Core/Log.h"
#include "engine/Engine.h"

bool SpriteDirectionChanged(engine::Vec2 current, engine::Vec2 previous) {
    const engine::Vec2 d = current - previous;
    // Squared lengths need no root. A turn from (1, 0) to (0, 1) gives 2 and counts; a drift of
    // 0.000001 on one axis gives 1e-12 and does not.
    return d.x * d.x + d.y * d.y >= 1e-10f;
}

void TankSpriteBase::Describe(engine::TypeBuilder<TankSpriteBase>& t) {
    t.Field("skeletonAnimation", &TankSpriteBase::skeletonAnimation).Field("rigConfigs", &TankSpriteBase::rigConfigs);
}

void TankSpriteBase::SetTankController(TankController* tankController) {
    _tankController = tankController;
    if (!skeletonAnimation)
        engine::Log::Error("TankSpriteBase on '{0}' has no skeletonAnimation; the tank keeps the look of its template.",
                           gameObject()->name());
    _tankController->AddListener(TankEventId::Fire, EventAction::Bind(this, &TankSpriteBase::Fire));
    // Shows the Up view whatever the facing is; the recorded values stay untouched, so Progress
    // redraws if the tank's data differs from them.
    Idle();
}

void TankSpriteBase::Progress(float /*deltaTime*/) {
    if (!_tankController) return;
    const TankData& data = _tankController->data;
    // A turn during a shot also passes this test and replaces the firing animation before its time
    // is up.
    if (data.viewDirection != _data.preViewDirection ||
        SpriteDirectionChanged(data.movementDirection, _data.preMovementDirection))
        UpdateSprite();
}

void TankSpriteBase::Idle() {
    engine::AnimationPlayer* player = skeletonAnimation.Get();
    if (!player) return;
    player->timeScale = 1.f;
    player->SetAnimation("idle_a", true);
}

void TankSpriteBase::UpdateSprite() {
    _updateSpriteTimer = 0;
    if (!_tankController) return;
    const TankData& data = _tankController->data;
    if (engine::AnimationPlayer* player = skeletonAnimation.Get()) {
        // Undoes the faster playback that Fire sets.
        player->timeScale = 1.f;
        player->SetAnimation(GetAnimationName(data.movementDirection, data.viewDirection), player->loop);
    }
    SetData(data.viewDirection);
    // Recorded even without a player or a matching placement; otherwise Progress would ask for a
    // redraw every frame.
    _data.preViewDirection = data.viewDirection;
    _data.preMovementDirection = data.movementDirection;
}

std::string TankSpriteBase::GetSuffix(ObjectDirection objectDirection) {
    switch (objectDirection) {
        case ObjectDirection::Up:
            return "a";
        case ObjectDirection::Down:
            return "c";
        case ObjectDirection::Left:
        case ObjectDirection::Right:
            return "b";
    }
    throw engine::ArgumentOutOfRangeError("objectDirection", ToName(objectDirection));
}

std::string TankSpriteBase::GetAnimationName(engine::Vec2 movementDirection, ObjectDirection objectDirection) {
    // Zero movement facing Up gives "idle_a"; movement (1, 0) facing Right gives "run_b".
    const bool still = !SpriteDirectionChanged(movementDirection, engine::Vec2::Zero());
    return (still ? "idle_" : "run_") + GetSuffix(objectDirection);
}

void TankSpriteBase::SetData(ObjectDirection objectDirection) {
    for (const RigConfig& config : rigConfigs) {
        if (config.direction != objectDirection) continue;
        if (engine::AnimationPlayer* player = skeletonAnimation.Get()) {
            engine::GameObject* rig = player->gameObject();
            rig->SetLocalPosition(config.localPosition);
            rig->SetLocalScale(config.localScale);
        }
        _data.preViewDirection = objectDirection;
        return;
    }
}

void TankSpriteBase::Fire() {
    if (!_tankController) return;
    auto& scheduler = engine::Engine::Get().scheduler();
    // The earlier redraw has to go first: with a second shot 0.1 seconds after the first, it would
    // cut the new animation off after 0.15 seconds instead of 0.25.
    scheduler.Cancel(_updateSpriteTimer);
    if (engine::AnimationPlayer* player = skeletonAnimation.Get()) {
        player->timeScale = kShootTimeScale;
        player->SetAnimation("shoot_" + GetSuffix(_tankController->data.viewDirection), player->loop);
    }
    _updateSpriteTimer = scheduler.Delay(
        kShootDuration, [this] { UpdateSprite(); }, gameObject());
}
