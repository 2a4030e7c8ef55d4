/*
 * Ties component classes to the names used in content files and starts the game from an assets
 * folder. Both ways to start go through PrepareGame, which has to succeed before any scene is
 * loaded, because it registers the types, sets the template folder and installs the scene loader.
 * StartGame then loads the wanted scene directly. BootGame checks all the content first, loads the
 * first scene of the build list, and leaves any other wanted scene with the ServiceRuntime it
 * finds there.
 */
#include "Game/GameComponents.h"

#include <algorithm>
#include <chrono>

#include <fstream>

#include <nlohmann/json.hpp>

#include "Configs/ContentCheck.h"
#include "engine/Content/JsonLimits.h"
#include "GamePlay/Controller/LevelViewController/LevelComponents.h"
#include "GamePlay/Controller/PlayerController/PlayerControlComponents.h"
#include "GamePlay/Controller/Updater.h"
#include "GamePlay/Elements/Item/SpriteAndItemComponents.h"
#include "GamePlay/Elements/LevelAmbienceComponents.h"
#include "GamePlay/Elements/Map/MapComponents.h"
#include "GamePlay/Elements/SpecialUnitComponents.h"
#include "GamePlay/Elements/Tank/Enemy/EnemyAiComponents.h"
#include "GamePlay/Elements/Tank/CombatComponentsRegistry.h"
#include "GamePlay/Elements/Tank/TankComponentsRegistry.h"
#include "Manager/AdMulti/AdComponents.h"
#include "Manager/Data/ManagerUserData.h"
#include "Manager/Equipment/ManagerEquipment.h"
#include "Manager/City/ManagerCity.h"
#include "Manager/LevelData/ManagerGenLevelData.h"
#include "Manager/Language/LanguageComponents.h"
#include "Manager/ManagerResources.h"
#include "Manager/ManagerSound.h"
#include "Manager/Science/ManagerScience.h"
#include "Manager/ServiceRuntime.h"
#include "Game/Debug/DebugOnObject.h"
#include "Game/Debug/MapPreview.h"
#include "Game/Debug/ShowFPS.h"
#include "UI/Popup/LevelPopupComponents.h"
#include "UI/Popup/ProgressionPopupComponents.h"
#include "UI/Popup/RewardPopupComponents.h"
#include "UI/Popup/SmallPopupComponents.h"
#include "UI/HubComponents.h"
#include "UI/Scene/GameScene/GameSceneComponents.h"
#include "UI/UiComponents.h"
#include "engine/Core/Log.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/Template.h"

// The text given with each class is the key that content files write as a component's type, so it
// has to stay as it is when a class is renamed, or the files that use it must change too.
void RegisterGameComponents(engine::ComponentRegistry& registry) {
    registry.Register<ServiceRuntime>("ServiceRuntime");
    registry.Register<ManagerUserData>("ManagerUserData");
    RegisterAdAndAnalyticsComponents(registry);
    registry.Register<ManagerResources>("ManagerResources");
    registry.Register<ManagerScience>("ManagerScience");
    registry.Register<ManagerEquipment>("ManagerEquipment");
    registry.Register<ManagerSound>("ManagerSound");
    registry.Register<ManagerGenLevelData>("ManagerGenLevelData");
    registry.Register<ManagerCity>("ManagerCity");
    registry.Register<Updater>("Updater");
    RegisterUiFrameworkComponents(registry);
    RegisterMapComponents(registry);
    RegisterTankComponents(registry);
    RegisterCombatComponents(registry);
    RegisterSpriteAndItemComponents(registry);
    RegisterLevelAmbienceComponents(registry);
    RegisterLevelComponents(registry);
    RegisterEnemyAiComponents(registry);
    RegisterSpecialUnitComponents(registry);
    RegisterLanguageComponents(registry);
    RegisterPlayerControlComponents(registry);
    RegisterGameSceneComponents(registry);
    RegisterLevelPopupComponents(registry);
    RegisterSmallPopupComponents(registry);
    RegisterProgressionPopupComponents(registry);
    RegisterRewardComponents(registry);
    RegisterHubComponents(registry);
    registry.Register<DebugOnObject>("DebugOnObject");
    registry.Register<ShowFPS>("ShowFPS");
    registry.Register<MapPreview>("MapPreview");
}

namespace {

// Registers the game, points the engine at the content and reads the build list into `scenes`
// (the boot scene first); false, with an error logged, when the list cannot be used.
bool PrepareGame(engine::Engine& engine, const std::filesystem::path& assetsDir, std::vector<std::string>& scenes) {
    RegisterGameComponents(engine.components());
    engine.templates().SetFolder(assetsDir / "templates");

    std::filesystem::path buildFile = assetsDir / "scenes" / "build.json";
    std::string why;
    const auto buildText = engine::ReadTextFileLimited(buildFile, why);
    // A file that cannot be read and a text that cannot be parsed both end up as a null value
    // here, so the shape check below handles them together with a wrong layout.
    nlohmann::json build =
        buildText ? engine::ParseJsonLimited(*buildText, why).value_or(nlohmann::json()) : nlohmann::json();
    if (!build.is_object() || !build.contains("scenes") || !build["scenes"].is_array() || build["scenes"].empty()) {
        engine::Log::Error("{}: expected {{\"scenes\": [names...]}} with the boot scene first.", buildFile.string());
        return false;
    }
    // Names are added as they are checked, so a bad entry in the middle returns false with the
    // earlier names already in the list. Both callers drop the list in that case.
    for (auto& s : build["scenes"]) {
        if (!s.is_string()) {
            engine::Log::Error("{}: scene names must be texts.", buildFile.string());
            return false;
        }
        scenes.push_back(s.get<std::string>());
    }
    auto& world = engine.world();
    world.SetBuildList(scenes);
    auto scenesDir = assetsDir / "scenes";
    // The folder is captured by value because the local variable is gone when the loader runs; the
    // engine is captured by reference and has to outlive the loader. A scene called SceneGame is
    // read from scenes/SceneGame.json.
    world.SetSceneLoader([&engine, scenesDir](engine::Scene& scene) {
        return engine.templates().LoadScene(scene, scenesDir / (scene.name() + ".json"));
    });
    return true;
}

}  // namespace

// The wanted scene is not compared with the build list here. The load is processed at once, so the
// result tells whether the scene really loaded, before any frame is stepped.
bool StartGame(engine::Engine& engine, const std::filesystem::path& assetsDir, const std::string& firstScene) {
    std::vector<std::string> scenes;
    if (!PrepareGame(engine, assetsDir, scenes)) return false;
    auto& world = engine.world();
    return world.LoadScene(firstScene.empty() ? scenes.front() : firstScene) && world.ProcessSceneLoad();
}

bool BootGame(engine::Engine& engine, const std::filesystem::path& assetsDir, const std::string& firstScene) {
    std::vector<std::string> scenes;
    if (!PrepareGame(engine, assetsDir, scenes)) return false;

    const auto started = std::chrono::steady_clock::now();
    // This needs PrepareGame to have run, since it works with the engine's registered types and
    // the list of scenes. It is timed with the steady clock, which a change of the system time
    // does not disturb.
    const std::vector<std::string> faults = ContentCheck::Run(engine, assetsDir, scenes);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    for (const std::string& fault : faults) engine::Log::Error("Unusable content: {}", fault);
    if (!faults.empty()) return false;
    engine::Log::Info("Content checked in {:.1f} ms", ms);

    // Checked before anything is loaded, so a mistyped name fails here and not after the services
    // have begun to start.
    if (!firstScene.empty() && std::find(scenes.begin(), scenes.end(), firstScene) == scenes.end()) {
        engine::Log::Error("Scene '{}' is not in the build list.", firstScene);
        return false;
    }
    auto& world = engine.world();
    // The boot scene is loaded even when another one is asked for; the wanted name is handed over
    // afterwards.
    if (!world.LoadScene(scenes.front()) || !world.ProcessSceneLoad()) return false;
    if (firstScene.empty() || firstScene == scenes.front()) return true;
    // The services come first, whatever scene is asked for: the boot object starts them and
    // then opens the asked scene instead of its own choice.
    ServiceRuntime* runtime = world.FindObjectOfType<ServiceRuntime>();
    if (!runtime) {
        engine::Log::Error("The boot scene '{}' has no ServiceRuntime to start the services before '{}'.",
                           scenes.front(), firstScene);
        return false;
    }
    runtime->SetFirstScene(firstScene);
    return true;
}
