#pragma once
#include <filesystem>

#include "engine/Engine.h"

// Every component a template or scene file may name.
void RegisterGameComponents(engine::ComponentRegistry& registry);

// Registers the components, reads the build list and loads the first scene of it (the boot
// scene). False, with the reason logged, when the content cannot be used.
bool StartGame(engine::Engine& engine, const std::filesystem::path& assetsDir);

// The content folder of this build.
std::filesystem::path DefaultAssetsDir();
