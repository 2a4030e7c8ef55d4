#pragma once
// The headquarters: the base the player protects. It neither moves nor fires; it is ready the
// moment it starts, takes its hit points from science, shields itself for a while after every
// hit it survives and reports its loss to the level once through a progress check. The level
// re-creates it where it stood when the player revives.
#include "GamePlay/Elements/Tank/TankController.h"
#include "engine/Animation/Animator.h"
#include "engine/Core/Ref.h"
#include "engine/Scene/ComponentRegistry.h"

class HeadQuarterController : public TankController {
public:
    // Animator trigger played with the warning sound after a survived hit.
    static constexpr const char* Warning = "warning";
    // Seconds of the shield raised by every survived hit.
    static constexpr float kHitShieldDuration = 7.f;

    // Authored: the animator with the "warning" trigger (may be left unset).
    engine::Ref<engine::Animator> animator;

    static void Describe(engine::TypeBuilder<HeadQuarterController>& t);

    // The base start, then InitData and the bus subscriptions.
    void Begin() override;
    // Drops every bus subscription of its object, then the base end.
    void End() override;
    // It has no controls.
    void InitControl() override {}
    // Camera shakes for a heavy blast, then the base destruction.
    void Destroy() override;

    // Joins the allied updater and becomes ready at once with the science hit points.
    void InitData();
    void InitEventListener();
    // NotSet while it stands; Lose once, on the first check after it fell (which also asks
    // the level to re-create it on revive); NotSet on every check after that.
    LevelResult CheckLive();
    // A hit got through somewhere on the player's side: shield, and warn while it stands.
    void TakeDamage();
    void ProtectSelf(float duration);
    // The level was won with the headquarters standing.
    void Track();

    bool IsLive() const { return _live; }

private:
    void RegenHealth();
    void ActiveArmor();

    bool _live = true;
};
