#pragma once
// The game booted as the executable boots it (boot scene, services, content), for benchmarks
// that measure whole frames and starts. Headless: the null renderer (or the off-screen software
// one at a given size), null audio, an in-memory store unless a data folder is given.
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "Configs/ConfigRef.h"
#include "Configs/TutorialConfigs.h"
#include "Game/GameComponents.h"
#include "Manager/Data/ManagerUserData.h"
#include "Manager/ServiceLocator.h"
#include "engine/Core/Log.h"
#include "engine/Engine.h"
#include "engine/Scene/World.h"

namespace bench {

constexpr float kFrame = 1.f / 60.f;

class BootedGame {
public:
    // A picture size draws every frame through the off-screen software renderer; a cache
    // folder keeps the atlas pages it rasterises (none: every start rasterises them).
    explicit BootedGame(const std::filesystem::path& dataDir = {}, uint64_t seed = 1, int width = 0, int height = 0,
                        const std::filesystem::path& cacheDir = {}) {
        // A benchmark's output is its table; the game's own chatter would bury it.
        engine::Log::SetStderrLevel(engine::LogLevel::Error);
        SessionState::BeginNew();
        engine::EngineConfig config;
        config.headless = true;
        config.seed = seed;
        config.dataDir = dataDir;
        config.assetsDir = AssetsDir();
        config.offscreenWidth = width;
        config.offscreenHeight = height;
        config.cacheDir = cacheDir;
        eng = std::make_unique<engine::Engine>(config);
        ok = StartGame(*eng, config.assetsDir);
    }
    ~BootedGame() {
        eng.reset();
        SessionState::BeginNew();
    }
    BootedGame(const BootedGame&) = delete;
    BootedGame& operator=(const BootedGame&) = delete;

    // This build's content, or the folder in IRONBRICK_BENCH_ASSETS (to measure other content
    // with the same build).
    static std::filesystem::path AssetsDir() {
        const char* other = std::getenv("IRONBRICK_BENCH_ASSETS");
        return other && *other ? std::filesystem::path(other) : DefaultAssetsDir();
    }

    void Frame() { eng->Step(kFrame); }
    // Frames until `done` holds; false when it did not within `maxFrames`.
    template <typename F>
    bool RunUntil(F&& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }

    // The benchmarks measure battles: a fresh profile's tutorial pages would hold the level's
    // time under them, so they count as seen. Called once the profile is there, before the
    // level's tutorial comes up.
    static void CountTutorialsSeen() {
        if (auto* profile = ServiceLocator::TryGetService<ManagerUserData>())
            for (const TutorialConfigData& row : ConfigRef<TutorialConfigs>()->data)
                profile->data.showedTutorial.push_back(row.tutorialName);
    }

    std::unique_ptr<engine::Engine> eng;
    bool ok = false;
};

}  // namespace bench
