#pragma once
// The tank entity: one object made from a template, with this controller (a subclass), its
// live numbers (`data`), its own element updater and a set of modules (components of the same
// object implementing ITankModule). The controller asks its move and fire controllers what the
// tank wants; the modules do the work.
//
// Lifecycle: the level's updater starts the tank (Begin) and it appears, visible but inert;
// a timer then runs Ready, which configures it and enables its modules, and it acts until it is
// destroyed (Destroy: hidden, reported to the level) and finally removed by the level's updater
// (End). Only while `data.ready` are the controls read and the modules driven.
#include <functional>
#include <map>
#include <type_traits>

#include "GamePlay/Elements/IElement.h"
#include "GamePlay/Elements/Tank/ITankModule.h"
#include "GamePlay/Elements/Tank/TankComponents.h"
#include "GamePlay/Elements/Tank/TankData.h"
#include "Manager/ManagerEvents.h"
#include "SubModule/DefineClasses.h"
#include "engine/Core/Math.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"
#include "engine/Time/Scheduler.h"

class IFireController;
class ILevelController;
class IMoveController;
class ManagerSound;
class ManagerUserData;

class TankController : public engine::Component, public IElement {
public:
    // Seconds from Begin to PlayShowAudio.
    static constexpr float kShowAudioDelay = 2.f;

    // What this tank is; authored (the headquarters and the ambulance set it themselves).
    GameEntityId tankId = GameEntityId::NotSet;
    TankData data;
    // Found at Begin.
    ManagerUserData* _managerUserData = nullptr;
    ILevelController* _levelViewController = nullptr;
    // Built at Begin.
    TankComponents data2;

    TankController();

    // --- element (driven by the level's updater)
    void Progress(float deltaTime) override;
    void ProgressFixed() override;
    // Finds its services, schedules the show sound and builds data2 (adding an Updater when the
    // template has none). Subclasses schedule Ready.
    void Begin() override;
    // Stops the tank, clears its events, calls off a Ready still pending and queues every module
    // on its updater (which is never advanced again, so they stay un-ended).
    void End() override;
    // The tank dies (called by its health module).
    virtual void Destroy();
    // Picks the move and fire controllers.
    virtual void InitControl() = 0;
    // Sets the numbers of this kind of tank, after Ready reset them to their defaults.
    virtual void ConfigData() {}

    // Configures and starts the tank; run by a timer a while after Begin.
    void Ready();
    bool CanUpdate() const { return data.ready; }

    // The facing for a wanted movement: x decides before y; (0, 0) keeps the current facing.
    ObjectDirection GetViewDirection(engine::Vec2 direction) const;
    // The unit vector of a facing; anything outside Up..Right raises ArgumentOutOfRangeError
    // naming "viewDirection".
    static engine::Vec2 ConvertViewToMoveDirection(ObjectDirection viewDirection);

    // --- tank events (only TankEventId::Fire, raised after every shot)
    void AddListener(TankEventId id, const EventAction& callback);
    // Every callback of `id` in the order added; nothing when it has none.
    void DispatcherListener(TankEventId id);
    // Registrations of `id` (for inspection).
    size_t ListenerCount(TankEventId id) const;

    // --- modules
    // The object's existing T, or a new one added to it; enabled either way (a module already
    // driven is not started again), so the caller can renew its settings.
    template <class T>
    T* AddModule();
    // Hands the module this tank and starts it on the tank's updater unless it is already driven.
    void EnableModule(ITankModule* module);
    // Ends the module: its End runs, and it leaves, at the updater's next step.
    void DestroyModule(ITankModule* module);

    // --- effects, sound, camera
    // An instance of the level's template for that entity, attached to the tank.
    engine::GameObject* AddEffect(GameEntityId gameEntityId);
    // An instance of `prefabEffect` from the pool, made a child of the tank with the template's
    // own local position, rotation and scale.
    engine::GameObject* AddEffect(const engine::Template& prefabEffect);
    void ShakeCamera();
    void PlayShowAudio();
    // One of this tank's bullets disappeared.
    void BulletDisableResponse() { data.bulletCount -= 1; }

    IMoveController* moveController() const { return _moveController; }
    IFireController* fireController() const { return _fireController; }

protected:
    // The fields every tank template may set; subclasses call it from their Describe.
    template <class C>
    static void DescribeTank(engine::TypeBuilder<C>& t);

    // Runs Ready once, `seconds` from now, bound to this object.
    void ScheduleReady(float seconds);

    // Explosion shown where the tank was destroyed; may be left unset (no explosion).
    engine::TemplateRef prefabExplosiion;
    AudioClipId explosionAudioClipId = AudioClipId::TankExplosion;
    // Played kShowAudioDelay seconds after Begin unless NotSet.
    AudioClipId showAudioClipId = AudioClipId::NotSet;

    std::map<TankEventId, EventMulticast> _events;
    IFireController* _fireController = nullptr;
    ManagerEvents* _managerEvents = nullptr;
    ManagerSound* _managerSound = nullptr;
    IMoveController* _moveController = nullptr;

private:
    engine::TimerId _showAudioTimer = 0;
    engine::TimerId _readyTimer = 0;
};

template <class T>
T* TankController::AddModule() {
    static_assert(std::is_base_of_v<engine::Component, T> && std::is_base_of_v<ITankModule, T>,
                  "a tank module is a component implementing ITankModule");
    T* module = gameObject()->GetComponent<T>();
    if (!module) module = gameObject()->AddComponent<T>();
    EnableModule(module);
    return module;
}

template <class C>
void TankController::DescribeTank(engine::TypeBuilder<C>& t) {
    t.Field("tankId", static_cast<GameEntityId C::*>(&TankController::tankId))
        .Field("prefabExplosiion", static_cast<engine::TemplateRef C::*>(&TankController::prefabExplosiion))
        .Field("explosionAudioClipId", static_cast<AudioClipId C::*>(&TankController::explosionAudioClipId))
        .Field("showAudioClipId", static_cast<AudioClipId C::*>(&TankController::showAudioClipId));
}
