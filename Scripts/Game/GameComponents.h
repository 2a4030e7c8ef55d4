#pragma once
#include <filesystem>
#include <string>

#include "Configs/ConfigReading.h"  // DefaultAssetsDir, for the executables and tests
#include "engine/Engine.h"

// Every component a template or scene file may name.
void RegisterGameComponents(engine::ComponentRegistry& registry);

// Registers the components, reads the build list and loads its first scene (the boot scene),
// or `firstScene` when given (to look at one scene on its own). False, with the reason
// logged, when the content cannot be used.
bool StartGame(engine::Engine& engine, const std::filesystem::path& assetsDir, const std::string& firstScene = "");
// How the game itself starts: checks the content (ContentCheck; every fault logged, then false),
// loads the boot scene, and when `firstScene` names another scene of the build list, has the boot
// object open that one once the services are ready, instead of the menu or the first level.
bool BootGame(engine::Engine& engine, const std::filesystem::path& assetsDir, const std::string& firstScene = "");
