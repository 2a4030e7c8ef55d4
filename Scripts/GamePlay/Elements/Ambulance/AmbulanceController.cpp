/*
 * An ally vehicle that drives straight up the map, stops for a while when hit, and decides the
 * level by arriving or dying. Begin sets up the data, the event listeners and the first delayed
 * start; from then on events and _moveTimer switch between Move and StopMove. The level gets two
 * checks from it: Mission answers Win past the arrival height, CheckLive answers Lose when the hit
 * points are gone. The flags _missionComplete and _live make the side effects of each happen once.
 */
#include "GamePlay/Elements/Ambulance/AmbulanceController.h"

#include "GamePlay/Controller/ILevelController.h"
#include "GamePlay/Controller/Updater.h"
#include "GamePlay/Elements/ICameraShake.h"
#include "GamePlay/Elements/Tank/IMoveController.h"
#include "GamePlay/Elements/Tank/Module/TankArmor.h"
#include "GamePlay/Elements/Tank/Module/TankHealthBase.h"
#include "Manager/ManagerEvents.h"
#include "Manager/ManagerSound.h"
#include "Manager/Science/ManagerScience.h"
#include "Manager/ServiceLocator.h"
#include "engine/Engine.h"
#include "engine/Physics/Rigidbody2D.h"

void AmbulanceController::Describe(engine::TypeBuilder<AmbulanceController>& t) {
    DescribeTank(t);
    t.Field("animator", &AmbulanceController::animator).Field("speed", &AmbulanceController::speed);
}

void AmbulanceController::Begin() {
    TankController::Begin();
    InitData();
    InitEventListener();
    InitControl();
    ScheduleMove(kStartDelay);
}

// Listeners and timer go before the base class ends, so no event or delayed Move reaches an
// ambulance that has already ended.
void AmbulanceController::End() {
    _managerEvents->RemoveListener(gameObject());
    engine::Engine::Get().scheduler().Cancel(_moveTimer);
    _moveTimer = 0;
    TankController::End();
}

void AmbulanceController::InitControl() { _moveController = gameObject()->GetComponent<IMoveController>(); }

void AmbulanceController::InitData() {
    tankId = GameEntityId::Ambulance;
    // Add and not Begin: the updater's Begin would call this object's Begin again while it is
    // still running. If the updater itself started it, it still ends up listed once.
    _levelViewController->AllyUpdater().Add(this);

    ManagerScience* science = ServiceLocator::GetService<ManagerScience>();
    // This wipes all of the tank data, so the hit points and facing must be set after it, and both
    // before the modules are enabled.
    data = TankData{};
    data.originHP = static_cast<int32_t>(science->GetStats(EScienceID::HomeHP));
    // Facing up, the way it drives; its sprite module needs one of the four facings.
    data.viewDirection = ObjectDirection::Up;

    for (ITankModule* module : gameObject()->GetComponents<ITankModule>()) EnableModule(module);

    // The level keeps these callbacks, possibly longer than the ambulance exists, so they hold a
    // Ref and answer NotSet once it is gone.
    engine::Ref<AmbulanceController> self(this);
    _levelViewController->AddGameMode([self] {
        AmbulanceController* ambulance = self.Get();
        return ambulance ? ambulance->CheckLive() : LevelResult::NotSet;
    });
    _levelViewController->AddMission([self] {
        AmbulanceController* ambulance = self.Get();
        return ambulance ? ambulance->Mission() : LevelResult::NotSet;
    });
    data.ready = true;
}

// Revive is bound directly to Move, so after Losing has stopped it, it drives on at once without a
// new delay.
void AmbulanceController::InitEventListener() {
    engine::GameObject* self = gameObject();
    _managerEvents
        ->AddListener(self, EventId::HomeRegenHealth, EventAction::Bind(this, &AmbulanceController::RegenHealth))
        .AddListener(self, EventId::HomeActiveArmor, EventAction::Bind(this, &AmbulanceController::ActiveArmor))
        .AddListener(self, EventId::HomeTakeDamage, EventAction::Bind(this, &AmbulanceController::TakeDamage))
        .AddListener(self, EventId::LevelComplete, EventAction::Bind(this, &AmbulanceController::Track))
        .AddListener(self, EventId::Losing, EventAction::Bind(this, &AmbulanceController::Losing))
        .AddListener(self, EventId::Revive, EventAction::Bind(this, &AmbulanceController::Move));
}

// ---------------------------------------------------------------- driving

void AmbulanceController::ScheduleMove(float seconds) {
    // One drive-on at a time: a second hit restarts the pause rather than ending it early.
    auto& scheduler = engine::Engine::Get().scheduler();
    scheduler.Cancel(_moveTimer);
    _moveTimer = scheduler.Delay(
        seconds,
        [this] {
            // Cleared first, so that 0 keeps meaning that no drive-on is waiting.
            _moveTimer = 0;
            Move();
        },
        gameObject());
}

bool AmbulanceController::MovePending() const {
    return _moveTimer != 0 && engine::Engine::Get().scheduler().IsScheduled(_moveTimer);
}

void AmbulanceController::Move() {
    // Once at its goal it stays there: a convoy that drove on would leave the map and every
    // enemy's reach while the last attackers are still to be beaten.
    if (_missionComplete) return;
    if (engine::Rigidbody2D* body = data2.rigidbody2D.Get()) body->SetLinearVelocity({0.f, speed});
    // Its sprite module shows it driving or standing by the wanted movement.
    data.movementDirection = engine::Vec2::Up();
}

void AmbulanceController::StopMove() {
    if (engine::Rigidbody2D* body = data2.rigidbody2D.Get()) body->SetLinearVelocity(engine::Vec2::Zero());
    data.movementDirection = engine::Vec2::Zero();
}

void AmbulanceController::Losing() {
    // A pause still running must not drive it on under the lose screen.
    engine::Engine::Get().scheduler().Cancel(_moveTimer);
    _moveTimer = 0;
    StopMove();
}

// ---------------------------------------------------------------- damage

void AmbulanceController::TakeDamage() {
    StopMove();
    ProtectSelf(kHitShieldDuration);
    // With hits at 0 and at half of kHitPause, it drives on at one and a half times kHitPause. A
    // hit after arrival also schedules a Move, but _missionComplete turns that into nothing.
    ScheduleMove(kHitPause);
    // The stop and the shield apply to every hit; the warning sound and animation are left out
    // once no hit points remain.
    if (data.hp() <= 0) return;
    _managerSound->PlayAudio(AudioClipId::Warning);
    if (engine::Animator* a = animator.Get()) a->SetTrigger(Warning);
}

void AmbulanceController::ProtectSelf(float duration) { TankArmor::Raise(*this, duration); }

void AmbulanceController::RegenHealth() {
    if (TankHealthBase* health = data2.tankHealthBase.Get()) health->RegenHealth();
}

void AmbulanceController::ActiveArmor() {
    // The HomeArmor stat is used directly as the duration of the shield.
    ProtectSelf(ServiceLocator::GetService<ManagerScience>()->GetStats(EScienceID::HomeArmor));
}

// ---------------------------------------------------------------- progress checks

LevelResult AmbulanceController::Mission() {
    // Standing exactly at kArrivalY is not yet arrival; the position must be beyond it.
    if (!(gameObject()->position().y > kArrivalY)) return LevelResult::NotSet;
    if (!_missionComplete) {
        _missionComplete = true;
        // A drive-on may still be waiting from a hit just before the goal, so it is cancelled
        // before stopping.
        engine::Engine::Get().scheduler().Cancel(_moveTimer);
        _moveTimer = 0;
        StopMove();
        _managerSound->PlayAudio(AudioClipId::RobotTaking);
        _levelViewController->DontSpawnMoreEnemy();
    }
    // Win is repeated on every later call while it stays past the line; only the block above runs
    // once.
    return LevelResult::Win;
}

LevelResult AmbulanceController::CheckLive() {
    if (!_live) return LevelResult::NotSet;
    // At or below 0: its health module counts real bullet damage, which can overshoot.
    if (data.hp() <= 0) {
        // Lose is reported a single time: with _live false, later calls answer NotSet, and the
        // revive position is not handed over again.
        _live = false;
        _levelViewController->AddSpawnOnRevive(tankId, gameObject()->position());
        return LevelResult::Lose;
    }
    return LevelResult::NotSet;
}

void AmbulanceController::Destroy() {
    if (ICameraShake* camera = ServiceLocator::GetService<ICameraShake>()) {
        camera->Shake(1.5f, 0.15f, 0.f);
        camera->ShakeWithDelay(1.55f, 0.5f, 0.45f, 0.2f);
    }
    TankController::Destroy();
}
