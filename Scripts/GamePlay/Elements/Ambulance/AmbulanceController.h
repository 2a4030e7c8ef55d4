#pragma once
// The ambulance of the convoy missions: it drives straight up the map on its own, pauses after
// every hit on the player's side, stops while the level is being lost and drives on after a
// revive. Its arrival near the top fulfils the mission; it then waits there, still a target,
// until the last attacker is beaten, and its loss at any time loses the level. Like the
// headquarters it is ready the moment it starts, with hit points from science, and shields
// itself after every hit.
#include "GamePlay/Elements/Tank/TankController.h"
#include "engine/Animation/Animator.h"
#include "engine/Core/Ref.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Time/Scheduler.h"

class AmbulanceController : public TankController {
public:
    // Animator trigger played with the warning sound after a survived hit.
    static constexpr const char* Warning = "warning";
    static constexpr float kHitShieldDuration = 7.f;
    // Seconds from the start to driving off, and of the pause after a hit.
    static constexpr float kStartDelay = 3.f;
    static constexpr float kHitPause = 4.5f;
    // World height above which the convoy has arrived.
    static constexpr float kArrivalY = 6.f;

    // Authored: the animator with the "warning" trigger (may be left unset), and the driving
    // speed in world units per second.
    engine::Ref<engine::Animator> animator;
    float speed = 10.f;

    static void Describe(engine::TypeBuilder<AmbulanceController>& t);

    // The base start, InitData, the bus subscriptions, the controls, and driving off after
    // kStartDelay.
    void Begin() override;
    // Drops every bus subscription of its object, then the base end.
    void End() override;
    // The first IMoveController of its object, never read (moveEnable stays false).
    void InitControl() override;
    // Camera shakes for a heavy blast, then the base destruction.
    void Destroy() override;

    void InitData();
    void InitEventListener();
    // Straight up at `speed`; nothing once it has arrived.
    void Move();
    void StopMove();
    // A hit got through somewhere on the player's side: stop, shield, drive on after
    // kHitPause, and warn while it stands.
    void TakeDamage();
    void ProtectSelf(float duration);
    // Win once it is above kArrivalY; the first time it also stops there for good and is
    // announced.
    LevelResult Mission();
    // As the headquarters': Lose once, on the first check after it fell.
    LevelResult CheckLive();
    // The convoy has no quest of its own at the end of a level.
    void Track() {}

    bool IsLive() const { return _live; }
    bool MissionComplete() const { return _missionComplete; }
    // A drive-on is scheduled (after the start delay or a hit).
    bool MovePending() const;

private:
    void RegenHealth();
    void ActiveArmor();
    void Losing();
    void ScheduleMove(float seconds);

    bool _live = true;
    bool _missionComplete = false;
    engine::TimerId _moveTimer = 0;
};
