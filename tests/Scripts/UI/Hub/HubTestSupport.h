#pragma once
// A booted game taken to one of the hub screens (the menu, the city), with taps as a player
// makes them and the few profile set-ups the hub's rules turn on.
#include <gtest/gtest.h>

#include <string>

#include "Manager/City/WorldRegions.h"
#include "Manager/Data/ManagerUserData.h"
#include "Manager/LevelData/ManagerGenLevelData.h"
#include "Manager/ManagerUi.h"
#include "Manager/ServiceLocator.h"
#include "Manager/SessionState.h"
#include "Scripts/UI/Popup/LevelPopupTestSupport.h"
#include "UI/Scene/MenuScene/SceneMenu.h"
#include "engine/Input/Input.h"
#include "engine/UI/RectTransform.h"

class HubTest : public LevelPopupTest {
protected:
    static SceneMenu* Menu() { return engine::Engine::Get().world().FindObjectOfType<SceneMenu>(); }
    // Every component of that type in the world, active or not.
    template <typename T>
    std::vector<T*> All() {
        std::vector<T*> out;
        engine_->world().ForEachObject([&](engine::GameObject* o) {
            if (T* c = o->GetComponent<T>()) out.push_back(c);
        });
        return out;
    }
    ManagerGenLevelData& Levels() { return *ServiceLocator::GetService<ManagerGenLevelData>(); }
    ManagerUi& Ui() { return *ServiceLocator::GetService<ManagerUi>(); }
    int PopupCount() { return Ui().GetCount(UiCategory::Popup); }

    // Boots (in memory unless a folder is given) and goes to a scene, waiting for it to start.
    void BootInto(const std::string& scene, const std::filesystem::path& dir = {}) {
        Boot(dir);
        // Adverts need a connection.
        engine_->device().reachability = engine::NetworkReachability::ViaLocalAreaNetwork;
        // The boot scene hands over to the first scene of the launch before anything else.
        ASSERT_TRUE(Until([this] {
            return ServiceLocator::ServiceAvailable<ManagerGenLevelData>() && Profile().tmpData.ready &&
                   engine_->world().PendingSceneLoad().empty() && SceneName() != "SceneBoot";
        }));
        // The level-1 tutorial of a first launch must not stop the clock of these tests.
        for (const char* page : {"tutorial_1", "tutorial_2", "tutorial_3", "tutorial_4", "tutorial_5"})
            Profile().data.showedTutorial.push_back(page);
        GoTo(scene);
    }
    // Loads the scene again even when it is the one shown (a fresh visit).
    void GoTo(const std::string& scene) {
        engine_->world().LoadScene(scene);
        ASSERT_TRUE(Until([&] { return engine_->world().PendingSceneLoad().empty() && SceneName() == scene; }));
        Frames(2);
    }
    // Until the doors are open and nothing else is up.
    bool UntilQuiet(int maxFrames = 600) {
        return Until([this] { return PopupCount() == 0; }, maxFrames);
    }

    // A finger on the middle of the object's rectangle: true when the button there clicked.
    // `fx`, `fy`: where in the rectangle, from its top-left corner (a full-screen button is
    // better tapped where nothing of the page lies over it).
    bool Tap(engine::UiButton* button, float fx = 0.5f, float fy = 0.5f) {
        if (!button) return false;
        auto* rect = button->gameObject()->GetComponent<engine::RectTransform>();
        if (!rect) return false;
        const engine::Rect r = rect->GetScreenRect();
        const engine::Vec2 at{r.x + r.width * fx, r.y + r.height * fy};
        int clicks = 0;
        const uint64_t listener = button->OnClick().AddListener([&clicks] { ++clicks; });
        engine_->input().InjectPointer(1, engine::PointerPhase::Down, at);
        Frames(1);
        engine_->input().InjectPointer(1, engine::PointerPhase::Up, at);
        Frames(1);
        button->OnClick().RemoveListener(listener);
        return clicks == 1;
    }
    bool Tap(const engine::Ref<engine::UiButton>& button, float fx = 0.5f, float fy = 0.5f) {
        return Tap(button.Get(), fx, fy);
    }

    // The profile's levels: `classic` won in the classic campaign.
    void SetClassicLevel(int32_t classic) {
        Profile().SetLevel(-9999, EGameType::Classic);
        Profile().SetLevel(classic, EGameType::Classic);
    }
    // Completes (or sets) a region's level count.
    void SetRegionLevel(EGameType region, int32_t level) {
        Profile().SetLevel(-9999, region);
        Profile().SetLevel(level, region);
    }
    int32_t RegionSize(EGameType region) {
        int32_t current = 0, max = 0;
        Levels().GetData(region, current, max);
        return max;
    }
    void CompleteRegions(int count) {
        for (int i = 0; i < count; ++i) {
            const EGameType region = WorldRegions::kRegularRegions[static_cast<size_t>(i)];
            SetRegionLevel(region, RegionSize(region));
        }
    }
    void SkipFirstVisitOfWorld() {
        Profile().ShowContent(WorldRegions::kWorldWarning);
        for (EGameType region : WorldRegions::kAlienRegions)
            Profile().ShowContent(WorldRegions::FirstShowContent(region));
    }
};
