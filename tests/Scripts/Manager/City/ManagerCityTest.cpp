/*
 * Covers the city service: how it enters and leaves the service registry, and how it answers
 * whether a city is unlocked. The fixture supplies an engine and a registered profile, because the
 * answer comes from the profile's list of unlocked indexes. The last test does without the fixture
 * and loads the shipped city scene, visiting it twice to show that the registration follows the
 * scene's lifetime.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Manager/City/ManagerCity.h"
#include "Manager/Data/ManagerUserData.h"
#include "Manager/Language/ManagerLanguage.h"
#include "Manager/ManagerEvents.h"
#include "Manager/ManagerUi.h"
#include "Manager/ServiceLocator.h"
#include "engine/Core/Errors.h"
#include "engine/Core/Log.h"
#include "engine/Engine.h"
#include "Game/GameComponents.h"
#include "engine/Scene/Template.h"

namespace {

class ManagerCityTest : public ::testing::Test {
protected:
    // The engine member already exists at this point, so the profile can be created in its world
    // and registered before a test makes a city.
    void SetUp() override {
        SessionState::BeginNew();
        profile = eng.world().CreateObject("Service")->AddComponent<ManagerUserData>();
        ServiceLocator::AddService<ManagerUserData>(profile);
    }
    // Runs before the engine member is destroyed, so the components left in the world are torn
    // down with the registry already reset.
    void TearDown() override { SessionState::BeginNew(); }

    // Runs no frame, so a test can examine the component as it is straight after creation.
    ManagerCity* Create(const char* name = "ManagerCity") {
        return eng.world().CreateObject(name)->AddComponent<ManagerCity>();
    }

    engine::Engine eng;
    ManagerUserData* profile = nullptr;
};

TEST_F(ManagerCityTest, FirstCopyRegistersAndOnlyTheRegisteredOneTakesTheEntryAway) {
    ManagerCity* first = Create("First");
    EXPECT_EQ(ServiceLocator::GetService<ManagerCity>(), first);

    ManagerCity* second = Create("Second");
    EXPECT_EQ(ServiceLocator::GetService<ManagerCity>(), first) << "a second copy must not take over";

    // A copy that never held the registration must not clear it on leaving, so the removal has to
    // depend on which instance is registered.
    eng.world().Destroy(second->gameObject());
    eng.Step(1.f / 60.f);
    EXPECT_EQ(ServiceLocator::GetService<ManagerCity>(), first);

    eng.world().Destroy(first->gameObject());
    eng.Step(1.f / 60.f);
    EXPECT_FALSE(ServiceLocator::ServiceAvailable<ManagerCity>());
    // GetService throws when there is no entry; ServiceAvailable is the way to ask without an
    // exception.
    EXPECT_THROW(ServiceLocator::GetService<ManagerCity>(), engine::NullReferenceError);

    // With the entry gone, the next city scene's copy registers again.
    ManagerCity* third = Create("Third");
    EXPECT_EQ(ServiceLocator::GetService<ManagerCity>(), third);
}

TEST_F(ManagerCityTest, CityUnLockedIsWhetherTheProfileListsTheIndex) {
    struct Case {
        std::vector<int32_t> unlocked;
        int32_t index;
        bool expected;
    };
    // The list is a set of single indexes, not a range or a highest level: with 2 and 5 listed, 3
    // stays locked. Index 0 gets no special treatment and is unlocked only when listed.
    const Case cases[] = {
        {{}, 0, false},  // every real profile: nothing unlocks a city
        {{}, -1, false},    {{}, 1, false},     {{2, 5}, 2, true}, {{2, 5}, 5, true},
        {{2, 5}, 0, false}, {{2, 5}, 3, false}, {{0}, 0, true},
    };
    ManagerCity* city = Create();
    eng.Step(1.f / 60.f);
    for (const auto& c : cases) {
        // The same city instance serves all cases while the list changes beneath it, so the answer
        // must be read from the profile at each call and not remembered.
        profile->data.cityUnlocked = c.unlocked;
        EXPECT_EQ(city->CityUnLocked(c.index), c.expected) << "index " << c.index;
    }
}

TEST_F(ManagerCityTest, AnswersBeforeItsFirstFrame) {
    // No step follows, so the lookup of the profile cannot rely on work done in a first frame.
    ManagerCity* city = Create();
    EXPECT_FALSE(city->CityUnLocked(0));
}

TEST_F(ManagerCityTest, WithoutAProfileServiceItIsTheRegistryError) {
    // Drops the profile that SetUp registered. Creating the city still succeeds; only the question
    // that needs the profile throws.
    SessionState::BeginNew();
    ManagerCity* city = Create();
    EXPECT_THROW(city->CityUnLocked(0), engine::NullReferenceError);
}

// The shipped city scene carries the service; leaving the scene takes it out of the registry.
// Only the city scene's file is read, so the test does not depend on what the other scenes
// hold; "Elsewhere" stands for any scene the player goes to next.
TEST(ManagerCitySceneTest, CitySceneCarriesTheServiceForItsLifetime) {
    // There is no fixture here to reset the session, so the test does it at both ends; the inner
    // block makes sure the engine is gone before the second reset.
    SessionState::BeginNew();
    {
        engine::EngineConfig config;
        config.assetsDir = DefaultAssetsDir();
        engine::Engine eng(config);
        // The component types have to be known before the scene file is loaded, since the loader
        // creates them from it.
        RegisterGameComponents(eng.components());
        eng.templates().SetFolder(DefaultAssetsDir() / "templates");
        auto* service = eng.world().CreateObject("Service");
        // Keeps the profile and the language service alive through the scene changes below.
        eng.world().DontDestroyOnLoad(service);
        ServiceLocator::AddService<ManagerUserData>(service->AddComponent<ManagerUserData>());
        // The city's screen listens for currency changes and stacks its popups like any screen.
        ManagerEvents events;
        ManagerUi ui;
        (void)ui.Initialize();
        // These two are locals passed by address, so the registry points to objects that last only
        // until the end of the block.
        ServiceLocator::AddService<ManagerEvents>(&events);
        ServiceLocator::AddService<ManagerUi>(&ui);
        service->AddComponent<ManagerLanguage>();  // registers itself
        eng.world().SetBuildList({"SceneCity", "Elsewhere"});
        const auto cityFile = DefaultAssetsDir() / "scenes" / "SceneCity.json";
        // Any scene but SceneCity is reported as loaded without reading a file, which leaves
        // "Elsewhere" empty. The path is captured by value and the engine by reference.
        eng.world().SetSceneLoader([&eng, cityFile](engine::Scene& scene) {
            return scene.name() != "SceneCity" || eng.templates().LoadScene(scene, cityFile);
        });
        const auto frame = [&eng] { eng.Step(1.f / 60.f); };

        // The second round shows that leaving the scene cleared the entry fully enough for a new
        // copy to register.
        for (int visit = 0; visit < 2; ++visit) {
            SCOPED_TRACE(visit);
            // A fresh capture for each visit, so an error is reported under the visit that caused
            // it.
            engine::LogCapture log;
            ASSERT_TRUE(eng.world().LoadScene("SceneCity"));
            // The load is only requested above; the scene and its service are checked after this
            // frame.
            frame();
            EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "")) << "the city scene must load cleanly";
            ASSERT_EQ(eng.world().ActiveScene().name(), "SceneCity");
            ASSERT_TRUE(ServiceLocator::ServiceAvailable<ManagerCity>());
            ManagerCity* city = ServiceLocator::GetService<ManagerCity>();
            ASSERT_NE(city, nullptr);
            EXPECT_EQ(city->gameObject()->name(), "ManagerCity");
            EXPECT_EQ(city->level, 1);
            EXPECT_EQ(city->prefabConfigs.name(), "PrefabConfigs");
            EXPECT_FALSE(city->CityUnLocked(0));

            ASSERT_TRUE(eng.world().LoadScene("Elsewhere"));
            frame();
            // One frame after the switch the entry must already be gone, so the next scene cannot
            // reach a destroyed city.
            EXPECT_FALSE(ServiceLocator::ServiceAvailable<ManagerCity>());
        }
    }
    SessionState::BeginNew();
}

}  // namespace
