/*
 * Starts the game from a changed copy of its shipped assets and checks the level that the
 * generator has prepared after a few frames. SetUp makes the copy and adds the generator to the
 * boot scene, the test registers the component type, starts and steps the engine, and TearDown
 * removes the copy.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "Game/GameComponents.h"
#include "Manager/Data/ManagerUserData.h"
#include "Manager/LevelData/ManagerGenLevelData.h"
#include "Manager/ServiceLocator.h"
#include "engine/Engine.h"

namespace {

// The shipped content with the level generator on the boot scene's "Service" object, where
// the game carries it: a first start must come up with the first classic level prepared.
class ManagerGenLevelDataBoot : public ::testing::Test {
protected:
    void SetUp() override {
        SessionState::BeginNew();
        // The process id keeps test processes that run at the same time out of each other's
        // folder; a leftover under the same name is removed first.
        assets_ = std::filesystem::temp_directory_path() / ("ironbrick-genlevel-boot-" + std::to_string(::getpid()));
        std::filesystem::remove_all(assets_);
        std::filesystem::copy(DefaultAssetsDir(), assets_, std::filesystem::copy_options::recursive);
        const auto bootFile = assets_ / "scenes" / "SceneBoot.json";
        nlohmann::json boot = nlohmann::json::parse(std::ifstream(bootFile));
        for (auto& object : boot["objects"])
            if (object.value("name", "") == "Service")
                object["components"].push_back({{"type", "ManagerGenLevelData"}});
        std::ofstream(bootFile) << boot.dump(2);
    }
    void TearDown() override {
        // The engine goes before the session state and the files that it was started with.
        engine_.reset();
        SessionState::BeginNew();
        // With an error code a failed removal does not throw out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(assets_, ec);
    }

    std::filesystem::path assets_;
    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(ManagerGenLevelDataBoot, FirstStartPreparesTheFirstClassicLevel) {
    engine::EngineConfig config;
    config.assetsDir = assets_;
    engine_ = std::make_unique<engine::Engine>(config);
    // Registered before StartGame, so the type name added to the boot scene can be resolved when
    // the scene loads.
    engine_->components().Register<ManagerGenLevelData>("ManagerGenLevelData");
    ASSERT_TRUE(StartGame(*engine_, assets_));
    for (int i = 0; i < 3; ++i) engine_->Step(1.f / 60.f);

    auto* gen = ServiceLocator::GetService<ManagerGenLevelData>();
    auto* user = ServiceLocator::GetService<ManagerUserData>();
    ASSERT_NE(gen, nullptr);
    ASSERT_EQ(user->tmpData.gameType, EGameType::Classic);
    const auto* classic = gen->gamePlayConfigs().Find(EGameType::Classic);
    ASSERT_NE(classic, nullptr);
    ASSERT_FALSE(classic->begin.empty());
    // Prepare splits and shuffles a roster, so equality with the table's entry is certain only
    // while level 1 lists a single kind of ordinary enemy.
    EXPECT_EQ(gen->enemies(), classic->begin[0].data) << "level 1 of a first start";
    EXPECT_EQ(gen->gameMode, EGameMode::DestroyEnemy);
    EXPECT_EQ(user->data.gamePlayData.maxTankAtSameTime, gen->gamePlayConfigs().minTankAtSameTime)
        << "a fresh profile's cap of 0 comes up to the table's floor";
}

}  // namespace
