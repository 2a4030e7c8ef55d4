#pragma once
// The wreck a boss leaves: a burnt hull that keeps smoking where the boss died, facing as the
// boss did, going up in a short chain of blasts right after it appears. It is pooled like any
// effect; each use starts with Initialize.
#include <string>

#include "SubModule/DefineClasses.h"
#include "engine/Animation/AnimationPlayer.h"
#include "engine/Core/Ref.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"
#include "engine/Time/Scheduler.h"

class ILevelController;
class ManagerSound;

class GhostTankController : public engine::Component {
public:
    // The chain of blasts: the first after kBlastDelay, then kBlastCount in all, kBlastInterval
    // apart, each within kBlastSpread of the wreck's centre on both axes.
    static constexpr float kBlastDelay = 0.25f;
    static constexpr float kBlastInterval = 0.25f;
    static constexpr int kBlastCount = 6;
    static constexpr float kBlastSpread = 1.f;

    // Authored: the wreck's rig (with "die_a", "die_b", "die_c") and the blast effect.
    engine::Ref<engine::AnimationPlayer> skeletonAnimation;
    engine::TemplateRef prefabExplosion;

    static void Describe(engine::TypeBuilder<GhostTankController>& t);

    // Shows the wreck facing `viewDirection` and starts the blasts.
    void Initialize(ObjectDirection viewDirection);
    // "a" up, "b" left or right, "c" down; anything else raises ArgumentOutOfRangeError naming
    // "objectDirection".
    static std::string GetAnimationNameByObjectDirection(ObjectDirection objectDirection);
    void ShakeCamera();

    // Blasts still to come of the current chain.
    int PendingBlasts() const { return _pendingBlasts; }

protected:
    // Finds its services and keeps the wreck hidden until Initialize.
    void Awake() override;

private:
    void Blast();
    void FindServices();

    ILevelController* _levelViewController = nullptr;
    ManagerSound* _managerSound = nullptr;
    int _pendingBlasts = 0;
    engine::TimerId _blastTimer = 0;
};
