#pragma once
// Draws an alien: the same scheme as TankSpriteBase with the aliens' naming. Their rigs have
// the views "Back" (Up), "Front" (Down) and "Side" (Left and Right, mirrored for Left by the
// placement), a skin per view (`firstSkinName` + view) and the animations view + "_Idle",
// "_Walk" and, for aliens that have one, "_Attack".
//
// The rig's own scale and playback speed, as authored, are the alien's size and pace: the
// placements multiply that scale and every animation plays relative to that speed.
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

class AlienSprite : public engine::Component, public ITankModule {
public:
    // Seconds the attack animation shows before the redraw.
    static constexpr float kAttackDuration = 0.3f;
    // The attack plays this many times faster than the alien's own pace.
    static constexpr float kAttackTimeScale = 2.f;

    // --- authored
    engine::Ref<engine::AnimationPlayer> skeletonAnimation;
    std::vector<RigConfig> rigConfigs;
    // The prefix of the alien's skins ("Alien3_" gives "Alien3_Front", ...).
    std::string firstSkinName;
    // Whether the rig has attack animations; without them a shot changes nothing.
    bool haveFireAnim = false;
    // Read from the rig when the module is created.
    engine::Vec2 originSpriteScale = engine::Vec2::One();
    float originTimeScale = 1.f;

    static void Describe(engine::TypeBuilder<AlienSprite>& t);

    // Remembers the tank, listens to its shots when it has an attack, and shows the idle.
    void SetTankController(TankController* tankController) override;
    void Begin() override {}
    void End() override {}
    void Progress(float deltaTime) override;

    // No initial skin, looped, the alien's own pace, "Front_Idle".
    void Idle();
    // The skin and animation for the tank's movement and facing, then its placement.
    void UpdateSprite();
    // View + "_" + ("Idle" when not moving, else "Walk").
    static std::string GetAnimationName(engine::Vec2 movementDirection, ObjectDirection objectDirection);
    // "Back" (Up), "Front" (Down), "Side" (Left and Right); any other facing raises
    // ArgumentOutOfRangeError naming "objectDirection".
    static std::string GetViewName(ObjectDirection objectDirection);
    // `firstSkinName` + the view.
    std::string GetSkin(ObjectDirection objectDirection) const;
    // Places the rig as the first entry for that facing says, its scale times the rig's own;
    // without an entry the rig stays where it is.
    void SetData(ObjectDirection objectDirection);
    // The attack of the current facing, once, then a redraw kAttackDuration later.
    void Fire();

    const TankSpriteBaseData& Data() const { return _data; }

protected:
    void Awake() override;

private:
    TankSpriteBaseData _data;
    TankController* _tankController = nullptr;
    engine::TimerId _updateSpriteTimer = 0;
};
