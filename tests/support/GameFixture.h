#pragma once
// A booted game for tests: a fresh engine on a temporary data folder, the game's components
// and content, and the registry emptied before and after.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "Configs/ConfigRef.h"
#include "Configs/TutorialConfigs.h"
#include "Game/GameComponents.h"
#include "Manager/Data/ManagerUserData.h"
#include "Manager/ServiceLocator.h"
#include "engine/Engine.h"
#include "engine/Platform/Device.h"

class TempDir {
public:
    TempDir() {
        static int counter = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("ironbrick-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

class GameFixture : public ::testing::Test {
protected:
    void SetUp() override { SessionState::BeginNew(); }
    void TearDown() override {
        engine_.reset();
        SessionState::BeginNew();
    }

    // Starts an engine on `dataDir` (in memory when empty) and loads the boot scene.
    engine::Engine& Boot(const std::filesystem::path& dataDir = {}) {
        engine_.reset();
        SessionState::BeginNew();
        engine::EngineConfig config;
        config.dataDir = dataDir;
        config.assetsDir = DefaultAssetsDir();
        engine_ = std::make_unique<engine::Engine>(config);
        EXPECT_TRUE(StartGame(*engine_, DefaultAssetsDir()));
        return *engine_;
    }

    // The same in memory, drawing off screen on a phone of that size and safe area, as a
    // --screenshot run does; false when the game did not start.
    bool BootOffscreen(int width, int height, engine::SafeAreaInsets insets = {}) {
        engine_.reset();
        SessionState::BeginNew();
        engine::EngineConfig config;
        config.assetsDir = DefaultAssetsDir();
        config.offscreenWidth = width;
        config.offscreenHeight = height;
        engine_ = std::make_unique<engine::Engine>(config);
        engine_->device().SetScreenSize(width, height);
        engine_->device().SetSafeAreaInsets(insets);
        return StartGame(*engine_, DefaultAssetsDir());
    }

    // Marks the level tutorials of the shipped table as seen, so a test playing the first
    // levels of a fresh profile is not stopped by a page 3 s into the level. Call it once the
    // profile is loaded (the level plays) and before those 3 s are up.
    void SkipLevelTutorials() {
        auto* profile = ServiceLocator::GetService<ManagerUserData>();
        for (const TutorialConfigData& row : ConfigRef<TutorialConfigs>()->data)
            profile->data.showedTutorial.push_back(row.tutorialName);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_->Step(1.f / 60.f);
    }

    std::unique_ptr<engine::Engine> engine_;
};
