/*
 * Starts the complete game through GameFixture and checks the state it comes up in: which scene is
 * opened, which services are registered and in what order, and how the service object lives on
 * across scene loads. Boot brings the services up, and the frames after it let the scene change
 * happen. The later tests repeat part of the start-up, through the boot scene or by calling
 * Initialize directly, and expect the first set of services to stay in place.
 */
#include <gtest/gtest.h>

#include "Game/GameComponents.h"
#include "Manager/AdMulti/ManagerAdMulti.h"
#include "Manager/Data/ManagerUserData.h"
#include "Manager/ManagerDateTime.h"
#include "Manager/ManagerEvents.h"
#include "Manager/ManagerPool.h"
#include "Manager/ManagerUi.h"
#include "Manager/ServiceLocator.h"
#include "Manager/ServiceRuntime.h"
#include "Manager/Shop/ManagerShop.h"
#include "engine/Core/Log.h"
#include "engine/Storage/KeyValueStore.h"
#include "support/GameFixture.h"

namespace {

class BootTest : public GameFixture {};

TEST_F(BootTest, FirstLaunchGoesToTheGameLaterOnesToTheMenu) {
    // One folder for all three launches; the saved profile in it is what makes the second and
    // third count as later ones.
    TempDir dir;
    // The session number grows by one per launch, and only session 1 leads straight into the game.
    struct Case {
        int launch;
        const char* scene;
        int session;
    } cases[] = {{1, "SceneGame", 1}, {2, "SceneMenu", 2}, {3, "SceneMenu", 3}};
    for (const auto& c : cases) {
        engine::LogCapture log;
        auto& eng = Boot(dir.path());
        EXPECT_EQ(ServiceLocator::GetInitializeStatus(), InitializeStatus::Done) << c.launch;
        // Initialisation is already done when Boot returns, as checked above, but the scene is
        // looked at only after these frames.
        Frames(2);
        EXPECT_EQ(eng.world().ActiveScene().name(), c.scene) << "launch " << c.launch;
        auto* userData = ServiceLocator::GetService<ManagerUserData>();
        EXPECT_EQ(userData->data.session, c.session);
        EXPECT_EQ(userData->tmpData.gameType, EGameType::Classic);
        EXPECT_EQ(eng.device().sleepTimeout, -1);
        EXPECT_EQ(eng.device().targetFrameRate, 60);
        // Quitting saves the profile, so the next launch counts on.
        eng.Quit();
    }
}

TEST_F(BootTest, ServicesAreRegisteredAndInitialisedInOrder) {
    engine::LogCapture log;
    Boot();
    std::vector<std::string> lines;
    // Initialisation messages are picked out by prefix and compared as a whole list, so a service
    // that is missing, added or moved fails the test, as does one reporting anything but true.
    for (auto& t : log.Texts())
        if (t.starts_with("Service Manager")) lines.push_back(t);
    std::vector<std::string> expected = {
        "Service ManagerUserData initialized: true", "Service ManagerAdMulti initialized: true",
        "Service ManagerEvents initialized: true",   "Service ManagerDateTime initialized: true",
        "Service ManagerUi initialized: true",       "Service ManagerPool initialized: true",
        "Service ManagerShop initialized: true"};
    EXPECT_EQ(lines, expected);
    // The log only shows that initialisation ran; these lines check separately that each service
    // can be found in the registry.
    EXPECT_TRUE(ServiceLocator::ServiceAvailable<ManagerUserData>());
    EXPECT_TRUE(ServiceLocator::ServiceAvailable<ManagerAdMulti>());
    EXPECT_TRUE(ServiceLocator::ServiceAvailable<ManagerEvents>());
    EXPECT_TRUE(ServiceLocator::ServiceAvailable<ManagerDateTime>());
    EXPECT_TRUE(ServiceLocator::ServiceAvailable<ManagerUi>());
    EXPECT_TRUE(ServiceLocator::ServiceAvailable<ManagerPool>());
    EXPECT_TRUE(ServiceLocator::ServiceAvailable<ManagerShop>());
}

TEST_F(BootTest, ServiceObjectSurvivesSceneLoadsAndCarriesTheTag) {
    auto& eng = Boot();
    Frames(2);
    engine::GameObject* service = eng.world().FindWithTag("Service");
    ASSERT_NE(service, nullptr);
    // Belonging to the persistent scene is what lets the object outlive the load of SceneCity
    // below.
    EXPECT_EQ(service->scene(), &eng.world().PersistentScene());
    EXPECT_NE(service->GetComponent<ManagerUserData>(), nullptr);
    EXPECT_NE(service->GetComponent<ManagerAdMulti>(), nullptr);
    eng.world().LoadScene("SceneCity");
    Frames(1);
    // Compares the pointer, so a fresh object carrying the same tag would not pass.
    EXPECT_EQ(eng.world().FindWithTag("Service"), service);
}

TEST_F(BootTest, ASecondServiceObjectDestroysItself) {
    auto& eng = Boot();
    Frames(2);
    auto* firstUserData = ServiceLocator::GetService<ManagerUserData>();
    // Opened after the first boot, so whatever it holds comes from the second service object.
    engine::LogCapture log;
    // The boot scene loaded again brings a second service object.
    eng.world().LoadScene("SceneBoot");
    Frames(3);
    EXPECT_TRUE(log.Contains("Service runtime existed."));
    // Without this warning, the second object must have given up before it called Initialize
    // again.
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "Service locator already initialize."));
    EXPECT_EQ(eng.world().FindObjectsWithTag("Service").size(), 1u);
    // The registry must still point to the first profile, or progress held in memory would be
    // swapped for another copy.
    EXPECT_EQ(ServiceLocator::GetService<ManagerUserData>(), firstUserData);
    // No second scene change was issued from the boot scene.
    EXPECT_EQ(eng.world().ActiveScene().name(), "SceneBoot");
}

TEST_F(BootTest, InitializeAgainOnlyWarns) {
    auto& eng = Boot();
    engine::LogCapture log;
    engine::GameObject* service = eng.world().FindWithTag("Service");
    auto* userData = ServiceLocator::GetService<ManagerUserData>();
    // Called directly on the live service object, which bypasses the check that stops a second
    // boot object.
    auto task = ServiceLocator::Initialize(service);
    // The repeated call has nothing to wait for, so its task is finished on return without a frame
    // being run.
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Service locator already initialize."));
    EXPECT_EQ(ServiceLocator::GetService<ManagerUserData>(), userData);
    // A second pass through the set-up would have attached another ManagerUserData to the same
    // object.
    EXPECT_EQ(service->GetComponents<ManagerUserData>().size(), 1u);
}

}  // namespace
