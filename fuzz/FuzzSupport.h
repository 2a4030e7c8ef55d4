#pragma once
// What every fuzz target shares: one quiet engine for the whole process (the parsers reach the
// world, the store and the component registry through it), and a loud stop for a broken promise.
#include <cstdio>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "Game/GameComponents.h"
#include "engine/Core/Log.h"
#include "engine/Engine.h"
#include "engine/Physics/Physics.h"
#include "engine/Scene/Template.h"

namespace fuzz {

// Built on first use and never torn down: libFuzzer ends the process with exit().
inline engine::Engine& QuietEngine(bool withGameComponents = false) {
    static engine::Engine* eng = [withGameComponents] {
        // Rejected input is the common case here; millions of warnings would drown the report.
        engine::Log::SetStderrEnabled(false);
        engine::EngineConfig config;
        config.assetsDir = DefaultAssetsDir();
        auto* e = new engine::Engine(config);
        if (withGameComponents) {
            RegisterGameComponents(e->components());
            e->templates().SetFolder(DefaultAssetsDir() / "templates");
            e->physics().LoadLayers(DefaultAssetsDir() / "physics" / "layers.json");
        }
        return e;
    }();
    return *eng;
}

// A file or folder of this process's own scratch folder (removed when the process ends), for the
// readers that only read files.
inline std::filesystem::path ScratchPath(const std::string& name) {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("ironbrick-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(d);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(
                std::filesystem::temp_directory_path() / ("ironbrick-fuzz-" + std::to_string(getpid())), ec);
        });
        return d;
    }();
    return dir / name;
}

// A property of the parser that must hold for every input; a failure is a finding.
[[noreturn]] inline void Broken(std::string_view what) {
    std::fprintf(stderr, "fuzz: broken promise: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

}  // namespace fuzz
