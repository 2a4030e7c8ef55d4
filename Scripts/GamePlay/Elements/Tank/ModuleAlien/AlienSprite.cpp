/*
 * Drives an alien's rig from the tank's facing and movement. Awake saves the rig's authored scale
 * and speed, which later redraws and attacks build on. Progress calls UpdateSprite when the tank's
 * data differs from what was last drawn; that sets skin, animation and placement and records the
 * new state. Fire shows an attack and leaves it to a scheduled UpdateSprite to return to idling or
 * walking.
 */
#include "GamePlay/Elements/Tank/ModuleAlien/AlienSprite.h"

#include "GamePlay/Elements/Tank/Module/TankSpriteBase.h"
#include "GamePlay/Elements/Tank/TankController.h"
#include "Manager/ManagerEvents.h"
#include "engine/Core/Errors.h"
#include "engine/Core/Log.h"
#include "engine/Engine.h"

void AlienSprite::Describe(engine::TypeBuilder<AlienSprite>& t) {
    t.Field("skeletonAnimation", &AlienSprite::skeletonAnimation)
        .Field("rigConfigs", &AlienSprite::rigConfigs)
        .Field("firstSkinName", &AlienSprite::firstSkinName)
        .Field("haveFireAnim", &AlienSprite::haveFireAnim);
}

void AlienSprite::Awake() {
    if (engine::AnimationPlayer* player = skeletonAnimation.Get()) {
        // Has to be read before the first placement, because SetData overwrites the rig's scale; a
        // later reading would multiply an already scaled value.
        originSpriteScale = player->gameObject()->localScale();
        originTimeScale = player->timeScale;
    }
}

void AlienSprite::SetTankController(TankController* tankController) {
    _tankController = tankController;
    if (!skeletonAnimation)
        engine::Log::Error("AlienSprite on '{0}' has no skeletonAnimation; the alien keeps the look of its template.",
                           gameObject()->name());
    // Only aliens with attack animations subscribe, so for the others Fire is not called by the
    // event and no redraw is scheduled.
    if (haveFireAnim) _tankController->AddListener(TankEventId::Fire, EventAction::Bind(this, &AlienSprite::Fire));
    Idle();
}

void AlienSprite::Progress(float /*deltaTime*/) {
    if (!_tankController) return;
    const TankData& data = _tankController->data;
    // Both values are checked: a facing change needs another view, while starting or stopping
    // switches between walking and idling within the same view.
    if (data.viewDirection != _data.preViewDirection ||
        SpriteDirectionChanged(data.movementDirection, _data.preMovementDirection))
        UpdateSprite();
}

void AlienSprite::Idle() {
    engine::AnimationPlayer* player = skeletonAnimation.Get();
    if (!player) return;
    player->initialSkin.clear();
    player->timeScale = originTimeScale;
    player->SetAnimation("Front_Idle", true);
}

void AlienSprite::UpdateSprite() {
    _updateSpriteTimer = 0;
    if (!_tankController) return;
    const TankData& data = _tankController->data;
    if (engine::AnimationPlayer* player = skeletonAnimation.Get()) {
        // The skin changes together with the view: with the prefix "Alien3_", facing Left selects
        // "Alien3_Side" and an animation starting with "Side".
        player->SetSkin(GetSkin(data.viewDirection));
        // Brings back the authored pace after an attack has raised it.
        player->timeScale = originTimeScale;
        player->SetAnimation(GetAnimationName(data.movementDirection, data.viewDirection), true);
    }
    SetData(data.viewDirection);
    // Recorded here as well as in SetData, which does so only when it finds an entry. Without
    // this, a facing that has no placement would be redrawn every frame.
    _data.preViewDirection = data.viewDirection;
    _data.preMovementDirection = data.movementDirection;
}

std::string AlienSprite::GetViewName(ObjectDirection objectDirection) {
    switch (objectDirection) {
        case ObjectDirection::Up:
            return "Back";
        case ObjectDirection::Down:
            return "Front";
        case ObjectDirection::Left:
        case ObjectDirection::Right:
            return "Side";
    }
    // Reached only by a value outside the four facings, since each case returns.
    throw engine::ArgumentOutOfRangeError("objectDirection", ToName(objectDirection));
}

std::string AlienSprite::GetAnimationName(engine::Vec2 movementDirection, ObjectDirection objectDirection) {
    const bool still = !SpriteDirectionChanged(movementDirection, engine::Vec2::Zero());
    // Standing still and facing Down gives "Front_Idle"; moving Left gives "Side_Walk".
    return GetViewName(objectDirection) + (still ? "_Idle" : "_Walk");
}

std::string AlienSprite::GetSkin(ObjectDirection objectDirection) const {
    return firstSkinName + GetViewName(objectDirection);
}

void AlienSprite::SetData(ObjectDirection objectDirection) {
    for (const RigConfig& config : rigConfigs) {
        if (config.direction != objectDirection) continue;
        if (engine::AnimationPlayer* player = skeletonAnimation.Get()) {
            engine::GameObject* rig = player->gameObject();
            rig->SetLocalPosition(config.localPosition);
            // A mirrored entry of (-1, 1) on a rig authored at (0.5, 0.5) gives (-0.5, 0.5):
            // flipped, with its size kept.
            rig->SetLocalScale({config.localScale.x * originSpriteScale.x, config.localScale.y * originSpriteScale.y});
        }
        _data.preViewDirection = objectDirection;
        return;
    }
}

void AlienSprite::Fire() {
    if (!_tankController) return;
    auto& scheduler = engine::Engine::Get().scheduler();
    // A new attack drops the redraw still waiting from the last one, so each attack gets its full
    // 0.3 seconds.
    scheduler.Cancel(_updateSpriteTimer);
    if (engine::AnimationPlayer* player = skeletonAnimation.Get()) {
        // Relative to the authored pace: a rig at 1.5 attacks at 3.
        player->timeScale = kAttackTimeScale * originTimeScale;
        player->SetAnimation(GetViewName(_tankController->data.viewDirection) + "_Attack", false);
    }
    _updateSpriteTimer = scheduler.Delay(
        kAttackDuration, [this] { UpdateSprite(); }, gameObject());
}
