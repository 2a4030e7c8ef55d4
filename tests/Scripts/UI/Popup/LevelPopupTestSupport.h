#pragma once
// A booted game for the level popups: the first launch lands in the game scene with its popup
// canvas, level controller and result screens.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "GamePlay/Controller/LevelViewController/LevelViewController.h"
#include "Manager/AdMulti/House/HouseAdNetwork.h"
#include "Manager/AdMulti/ManagerAdMulti.h"
#include "Manager/Data/ManagerUserData.h"
#include "Manager/ServiceLocator.h"
#include "engine/Input/Input.h"
#include "engine/Scene/World.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UiButton.h"
#include "support/GameFixture.h"

class LevelPopupTest : public GameFixture {
protected:
    // Steps frames until `done` holds; false when it never did within `maxFrames`.
    bool Until(const std::function<bool()>& done, int maxFrames = 1200) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    std::string SceneName() { return engine_->world().ActiveScene().name(); }

    // Boots and waits for the level to be played.
    void BootIntoLevel() {
        Boot();
        ASSERT_TRUE(Until([] {
            return ServiceLocator::ServiceAvailable<LevelViewController>() &&
                   ServiceLocator::GetService<LevelViewController>()->levelState() == LevelState::Playing;
        }));
        SkipLevelTutorials();
        // Let the doors open.
        Frames(60);
    }

    ManagerUserData& Profile() { return *ServiceLocator::GetService<ManagerUserData>(); }
    LevelViewController& Level() { return *ServiceLocator::GetService<LevelViewController>(); }
    ManagerAdMulti& Ads() { return *ServiceLocator::GetService<ManagerAdMulti>(); }

    // The button under `root` at `path` ("Panel/Play").
    static engine::UiButton* ButtonAt(engine::GameObject* root, const std::string& path) {
        engine::GameObject* o = root;
        size_t start = 0;
        while (o && start <= path.size()) {
            size_t end = path.find('/', start);
            std::string part = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
            engine::GameObject* next = nullptr;
            for (engine::GameObject* c : o->children())
                if (c->name() == part) next = c;
            o = next;
            if (end == std::string::npos) break;
            start = end + 1;
        }
        return o ? o->GetComponent<engine::UiButton>() : nullptr;
    }
    // A finger on the middle of the button, as a player would press it.
    void Tap(const engine::Ref<engine::UiButton>& button) {
        ASSERT_TRUE(button.Get());
        auto* rect = button->gameObject()->GetComponent<engine::RectTransform>();
        ASSERT_NE(rect, nullptr);
        const engine::Rect r = rect->GetScreenRect();
        const engine::Vec2 at{r.x + r.width / 2, r.y + r.height / 2};
        int clicks = 0;
        const uint64_t listener = button->OnClick().AddListener([&clicks] { ++clicks; });
        engine_->input().InjectPointer(1, engine::PointerPhase::Down, at);
        Frames(1);
        engine_->input().InjectPointer(1, engine::PointerPhase::Up, at);
        Frames(1);
        if (engine::UiButton* b = button.Get()) b->OnClick().RemoveListener(listener);
        EXPECT_EQ(clicks, 1) << "the tap at " << at.x << "," << at.y << " reaches " << button->gameObject()->name();
    }
    static void Press(engine::GameObject* root, const std::string& path) {
        engine::UiButton* b = ButtonAt(root, path);
        ASSERT_NE(b, nullptr) << path;
        b->Click();
    }
};
