#pragma once
// Draws an ordinary tank: picks the rig's animation from the tank's facing and whether it
// moves, plays the short firing animation after each shot, and places (and, for facing left,
// mirrors) the rig per facing.
//
// The rig has three views: "a" for Up, "c" for Down and "b" (drawn facing right) shared by
// Left and Right; the per-facing placement in `rigConfigs` mirrors "b" for Left. Animations
// are named "idle_", "run_" or "shoot_" followed by the view.
//
// It redraws only when the facing or the movement changes, so a tank that keeps driving one
// way plays its run animation on without restarting it. A shot interrupts whatever plays for
// kShootDuration seconds; the scheduled redraw then restores it.
#include <string>
#include <vector>

#include "GamePlay/Elements/Tank/ITankModule.h"
#include "SubModule/DefineClasses.h"
#include "SubModule/TankSpriteRecords.h"
#include "engine/Animation/AnimationPlayer.h"
#include "engine/Core/Math.h"
#include "engine/Core/Ref.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"
#include "engine/Time/Scheduler.h"

class TankController;

class TankSpriteBase : public engine::Component, public ITankModule {
public:
    // Seconds the firing animation shows before the redraw.
    static constexpr float kShootDuration = 0.25f;
    // Playback speed of the firing animation.
    static constexpr float kShootTimeScale = 2.f;

    // --- authored
    // The tank's rig player, usually on a child object: that object is what SetData places.
    engine::Ref<engine::AnimationPlayer> skeletonAnimation;
    std::vector<RigConfig> rigConfigs;

    static void Describe(engine::TypeBuilder<TankSpriteBase>& t);

    // Remembers the tank, listens to its shots and shows the idle animation.
    void SetTankController(TankController* tankController) override;
    void Begin() override {}
    void End() override {}
    // Redraws when the tank's facing or movement differs from what was last drawn.
    void Progress(float deltaTime) override;

    // Time scale 1, "idle_a", looped.
    void Idle();
    // The animation for the tank's movement and facing, then its placement.
    void UpdateSprite();
    // ("idle_" when not moving, else "run_") + the view of the facing.
    static std::string GetAnimationName(engine::Vec2 movementDirection, ObjectDirection objectDirection);
    // "a" (Up), "c" (Down), "b" (Left and Right); any other facing raises
    // ArgumentOutOfRangeError naming "objectDirection".
    static std::string GetSuffix(ObjectDirection objectDirection);
    // Places the rig as the first entry of `rigConfigs` for that facing says; without one the
    // rig stays where it is.
    void SetData(ObjectDirection objectDirection);
    // The firing animation of the current facing, then a redraw kShootDuration later.
    void Fire();

    const TankSpriteBaseData& Data() const { return _data; }
    TankController* Tank() const { return _tankController; }

private:
    TankSpriteBaseData _data;
    TankController* _tankController = nullptr;
    engine::TimerId _updateSpriteTimer = 0;
};

// True when `current` differs from `previous` by more than the tolerance the sprite modules
// allow (squared difference at least 1e-10), so rounding noise does not restart an animation.
bool SpriteDirectionChanged(engine::Vec2 current, engine::Vec2 previous);
