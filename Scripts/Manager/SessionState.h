#pragma once
// What one game session remembers outside its scenes: the service registry, the choices carried
// from one scene to the next (the start popup's boosters, the popup the menu opens on arrival),
// the level's delivery of starting boosters, counters and once-only marks. It is the one piece
// of mutable state of the game that is not part of a scene; nothing else in game code is static
// and mutable.
//
// A new session begins when the game starts (StartGame), when the simulator plays its next run
// and when a test boots again: BeginNew() drops everything of the session before and keeps only
// the launch choices, so no run can depend on the runs before it in the same process.
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "Configs/GameSettings.h"
#include "SubModule/DefineClasses.h"
#include "engine/Core/Ref.h"
#include "engine/Time/Tween.h"

class IService;

class SessionState {
public:
    // What the command line chose: it holds for every session of the process.
    struct Launch {
        std::optional<HouseAdMode> adsMode;
        bool analyticsToStdout = false;
    };

    struct ServiceEntry {
        std::any service;
        std::string typeName;
    };

    static SessionState& Current();
    // Ends the current session (its plain services are destroyed) and starts a fresh one.
    static void BeginNew();

    Launch launch;

    // --- the registry
    std::map<std::type_index, ServiceEntry> services;
    std::vector<std::unique_ptr<IService>> plainServices;
    InitializeStatus initializeStatus = InitializeStatus::Unknown;

    // --- carried between scenes
    // The boosters picked in the start popup, delivered by the level that follows.
    std::vector<Items> carriedBoosters;
    // The popup the menu opens when it next arrives (the lose popup's shortcuts).
    UiName menuShowUI = UiName::NotSet;
    // The boosters offered free by the shop, kept so a reopened shop offers the same ones.
    std::vector<Items> shopFreeBoosters;

    // The tweens of the scene the doors are opening on (see SceneTransition).
    engine::Ref<engine::Tweens> arrivingDoors;

    // --- the level's starting boosters (set before the game scene exists)
    std::vector<Items> boosterStarting;
    bool droppingBooster = false;
    uint32_t boosterDropRun = 0;

    // The language look-up the language service installs for the shared text helpers.
    std::function<std::string(const std::string& key)> localize;

    // --- once per session
    // The shield-when-hit skill's trial has been given.
    bool shieldWhenHitTrialed = false;
    // The settings popup's debug code typed so far.
    std::string settingsTestMode;
    // The mediation's platform and country, for the revenue events.
    std::string adPlatform;
    std::string adCountryCode;

    // --- serial numbers of things that need an identity within the session
    uint64_t nextEventSerial = 0;
    uint64_t nextColliderSerial = 0;
    uint64_t nextHealthSerial = 0;

    // True the first time `key` is asked in this session: for warnings said once.
    bool FirstTime(const std::string& key) { return _said.insert(key).second; }

    // Keeps an object alive for the rest of the session (presenters the services point at).
    template <typename T>
    T& Keep(std::unique_ptr<T> object) {
        T& ref = *object;
        _kept.push_back(std::shared_ptr<void>(std::move(object)));
        return ref;
    }

private:
    std::set<std::string> _said;
    std::vector<std::shared_ptr<void>> _kept;
};
