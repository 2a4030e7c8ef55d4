#include "Game/GameComponents.h"

#include <fstream>

#include <nlohmann/json.hpp>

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
#include "UI/Popup/SmallPopupComponents.h"
#include "UI/Scene/GameScene/GameSceneComponents.h"
#include "UI/UiComponents.h"
#include "engine/Core/Log.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/Template.h"

void RegisterGameComponents(engine::ComponentRegistry& registry) {
    registry.Register<ServiceRuntime>("ServiceRuntime");
    registry.Register<ManagerUserData>("ManagerUserData");
    RegisterAdAndAnalyticsComponents(registry);
    registry.Register<ManagerResources>("ManagerResources");
    registry.Register<ManagerScience>("ManagerScience");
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
    registry.Register<DebugOnObject>("DebugOnObject");
    registry.Register<ShowFPS>("ShowFPS");
    registry.Register<MapPreview>("MapPreview");
}

bool StartGame(engine::Engine& engine, const std::filesystem::path& assetsDir, const std::string& firstScene) {
    RegisterGameComponents(engine.components());
    engine.templates().SetFolder(assetsDir / "templates");

    std::filesystem::path buildFile = assetsDir / "scenes" / "build.json";
    std::ifstream in(buildFile);
    nlohmann::json build = nlohmann::json::parse(in, nullptr, false);
    if (!in || build.is_discarded() || !build.contains("scenes") || !build["scenes"].is_array() ||
        build["scenes"].empty()) {
        engine::Log::Error("{}: expected {{\"scenes\": [names...]}} with the boot scene first.", buildFile.string());
        return false;
    }
    std::vector<std::string> scenes;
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
    world.SetSceneLoader([&engine, scenesDir](engine::Scene& scene) {
        return engine.templates().LoadScene(scene, scenesDir / (scene.name() + ".json"));
    });
    return world.LoadScene(firstScene.empty() ? scenes.front() : firstScene) && world.ProcessSceneLoad();
}
