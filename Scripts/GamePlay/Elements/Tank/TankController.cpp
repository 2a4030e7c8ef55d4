/*
 * Runs one tank from its appearance to its removal. Begin looks up the services, starts the show
 * sound timer and builds the component set; a later Ready resets the numbers, picks the
 * controllers and hands the modules to the updater. From then on Progress copies the controllers'
 * wishes into `data` and steps the updater, so modules read their orders from `data` instead of
 * asking the controllers. Destroy hides the tank and reports it, while End clears the listeners
 * and the pending Ready. The `ready` flag gates both Progress methods.
 */
#include "GamePlay/Elements/Tank/TankController.h"

#include "GamePlay/Controller/ILevelController.h"
#include "GamePlay/Controller/Updater.h"
#include "GamePlay/Elements/ICameraShake.h"
#include "GamePlay/Elements/Tank/IFireController.h"
#include "GamePlay/Elements/Tank/IMoveController.h"
#include "Manager/Data/ManagerUserData.h"
#include "Manager/ManagerPool.h"
#include "Manager/ManagerSound.h"
#include "Manager/ServiceLocator.h"
#include "Manager/ServiceUtils.h"
#include "engine/Core/Errors.h"
#include "engine/Engine.h"
#include "engine/Scene/Template.h"
#include "engine/Time/Scheduler.h"

TankController::TankController() { data.Initialize(); }

// ---------------------------------------------------------------- lifecycle

void TankController::Begin() {
    data.ready = false;
    _managerSound = ServiceLocator::GetService<ManagerSound>();
    _managerEvents = ServiceLocator::GetService<ManagerEvents>();
    _managerUserData = ServiceLocator::GetService<ManagerUserData>();
    _levelViewController = ServiceLocator::GetService<ILevelController>();

    auto& scheduler = engine::Engine::Get().scheduler();
    // Cancelling first means a repeated Begin leaves one show sound pending, not two.
    scheduler.Cancel(_showAudioTimer);
    _showAudioTimer = scheduler.Delay(
        kShowAudioDelay, [this] { PlayShowAudio(); }, gameObject());

    // A tank drives its modules through its own updater; one authored without it gets one,
    // rather than failing at the first module it enables.
    if (!gameObject()->GetComponent<Updater>()) gameObject()->AddComponent<Updater>();
    // Has to follow the AddComponent above, so that the set can pick up an updater added just now.
    data2.Build(*gameObject());
}

void TankController::ScheduleReady(float seconds) {
    auto& scheduler = engine::Engine::Get().scheduler();
    scheduler.Cancel(_readyTimer);
    _readyTimer = scheduler.Delay(
        seconds, [this] { Ready(); }, gameObject());
}

void TankController::Ready() {
    _readyTimer = 0;
    InitControl();

    // The full reset clears fields that Default leaves alone, such as moveSpeed and hpLost's
    // companion originHP. ConfigData must come after it, and whatever InitControl wrote into
    // `data` is lost here.
    data = TankData{};
    data.Default();
    ConfigData();

    // Decided after ConfigData, so a value of fireEnable set there is overwritten: it ends up true
    // exactly when a fire controller exists.
    if (_fireController) {
        data.fireEnable = true;
        AddListener(TankEventId::Fire, EventAction::Bind(_fireController, &IFireController::RespondAfterFireABullet));
    } else {
        data.fireEnable = false;
    }

    // A copy: a module's Begin may add components to the object.
    for (ITankModule* module : gameObject()->GetComponents<ITankModule>()) EnableModule(module);

    // Set last, so no control is read and no module is stepped before all of them have been handed
    // over.
    data.ready = true;
}

void TankController::Progress(float deltaTime) {
    if (!data.ready) return;
    // The controls are read before the updater runs, so modules act on this frame's wishes and not
    // on the previous ones.
    if (data.fireEnable && _fireController) data.fire = _fireController->Fire();
    if (data.moveEnable && _moveController) {
        data.movementDirection = _moveController->MovementDirection();
        data.viewDirection = GetViewDirection(data.movementDirection);
    }
    if (Updater* updater = data2.updater.Get()) updater->Progress(deltaTime);
}

void TankController::ProgressFixed() {
    if (!data.ready) return;
    // Reads no controls: fixed steps work with what the last Progress stored.
    if (Updater* updater = data2.updater.Get()) updater->ProgressFixed();
}

void TankController::Destroy() {
    ShakeCamera();
    _levelViewController->EntityDestroy(this);

    if (prefabExplosiion) {
        const engine::Vec2 position = gameObject()->position();
        if (engine::GameObject* explosion = ObjectPoolExtention::Spawn(*prefabExplosiion.target, position, 0.f)) {
            // The explosion hangs under the level's container and not under the tank, so hiding
            // the tank below does not hide it too.
            explosion->SetParent(_levelViewController->OtherObjContainer());
            explosion->SetPosition(position);
        }
    }
    if (explosionAudioClipId != AudioClipId::NotSet) _managerSound->PlayAudio(explosionAudioClipId);

    gameObject()->SetActive(false);
    data.ready = false;
}

void TankController::End() {
    data.ready = false;
    _events.clear();
    // A tank removed while still appearing must not come alive afterwards.
    engine::Engine::Get().scheduler().Cancel(_readyTimer);
    _readyTimer = 0;
    if (Updater* updater = data2.updater.Get()) updater->End();
}

// ---------------------------------------------------------------- directions

ObjectDirection TankController::GetViewDirection(engine::Vec2 direction) const {
    // There is no dead zone: (0.1, -1) gives Right, because a non-zero x wins however small it is.
    if (direction.x > 0.f) return ObjectDirection::Right;
    if (direction.x < 0.f) return ObjectDirection::Left;
    if (direction.y > 0.f) return ObjectDirection::Up;
    if (direction.y < 0.f) return ObjectDirection::Down;
    return data.viewDirection;
}

engine::Vec2 TankController::ConvertViewToMoveDirection(ObjectDirection viewDirection) {
    switch (viewDirection) {
        case ObjectDirection::Up:
            return engine::Vec2::Up();
        case ObjectDirection::Down:
            return engine::Vec2::Down();
        case ObjectDirection::Left:
            return engine::Vec2::Left();
        case ObjectDirection::Right:
            return engine::Vec2::Right();
    }
    // The switch has no default case, so a value outside the four facings, such as zero, ends up
    // here.
    throw engine::ArgumentOutOfRangeError("viewDirection", ToName(viewDirection));
}

// ---------------------------------------------------------------- tank events

void TankController::AddListener(TankEventId id, const EventAction& callback) { _events[id].Add(callback); }

void TankController::DispatcherListener(TankEventId id) {
    // Uses find, as the index operator would create an empty entry for an event nobody listens to.
    auto it = _events.find(id);
    if (it != _events.end()) it->second.Invoke();
}

size_t TankController::ListenerCount(TankEventId id) const {
    auto it = _events.find(id);
    return it == _events.end() ? 0 : it->second.Count();
}

// ---------------------------------------------------------------- modules

void TankController::EnableModule(ITankModule* module) {
    // The module gets its tank before the updater starts it, so its Begin can already use the
    // tank. Begin of this controller must have built `data2` first.
    module->SetTankController(this);
    data2.updater->Begin(module);
}

void TankController::DestroyModule(ITankModule* module) { data2.updater->End(module); }

// ---------------------------------------------------------------- effects, sound, camera

engine::GameObject* TankController::AddEffect(GameEntityId gameEntityId) {
    return AddEffect(_levelViewController->GetPrefab(gameEntityId));
}

engine::GameObject* TankController::AddEffect(const engine::Template& prefabEffect) {
    engine::GameObject* effect = ObjectPoolExtention::Spawn(prefabEffect, gameObject()->position(), 0.f);
    if (!effect) return nullptr;
    const engine::TemplateNode& root = prefabEffect.root();
    effect->SetParent(gameObject());
    // All three local values are written, defaults included, so an instance from the pool keeps no
    // transform from an earlier use.
    effect->SetLocalPosition(root.position.value_or(engine::Vec2::Zero()));
    effect->SetLocalScale(root.scale.value_or(engine::Vec2::One()));
    effect->SetLocalRotation(root.rotation.value_or(0.f));
    return effect;
}

void TankController::ShakeCamera() {
    ICameraShake* camera = ServiceLocator::GetService<ICameraShake>();
    if (!camera) return;
    // An enemy shakes the camera with smaller values than a tank of another team, for example 0.15
    // against 0.25 for the first one.
    if (ServiceUtils::GetTeam(tankId) == Team::Enemies)
        camera->Shake(0.15f, 0.15f, 0.1f);
    else
        camera->Shake(0.25f, 0.3f, 0.25f);
}

void TankController::PlayShowAudio() {
    _showAudioTimer = 0;
    if (showAudioClipId == AudioClipId::NotSet) return;
    _managerSound->PlayAudio(showAudioClipId);
}
