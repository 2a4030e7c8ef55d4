// The door transition between scenes, and the utility popups that sit over everything.
#include <gtest/gtest.h>

#include <string>

#include "UI/Popup/PopupLockUI.h"
#include "UI/Popup/PopupTransitionDoorClose.h"
#include "UI/Popup/PopupTransitionDoorOpen.h"
#include "UI/Popup/PopupWaiting.h"
#include "UI/SceneTransition.h"
#include "UiFrameworkTestSupport.h"
#include "engine/Input/Input.h"
#include "engine/Time/Tween.h"
#include "engine/UI/UiEvents.h"
#include "engine/UI/UiImage.h"
#include "engine/UI/UiSystem.h"

namespace {

// Counts the presses that reach it.
class PressCounter : public engine::Component, public engine::IPointerDownHandler {
public:
    // Counts on the press itself, so a release is not needed for a tap to register.
    void OnPointerDown(const engine::PointerEventData&) override { ++presses; }
    int presses = 0;
};

// Replaces scene loading with a small loader, so the tests can see at which moment a scene is
// loaded and what is in it, without the game's real scenes.
class DoorTransitionTest : public UiFrameworkTest {
protected:
    void SetUp() override {
        UiFrameworkTest::SetUp();
        // A name outside this list is refused before the loader runs; the test with the unknown
        // scene relies on that.
        eng->world().SetBuildList({"Here", "There"});
        // "There" gets what every scene of the game has: a popup canvas.
        eng->world().SetSceneLoader([this](engine::Scene& scene) {
            // Counted for whichever scene is asked for, so zero means that no load has reached the
            // loader yet.
            ++loads;
            if (scene.name() == "There") eng->templates().Instantiate("CanvasPopup");
            return true;
        });
    }
    std::string SceneName() { return eng->world().ActiveScene().name(); }

    int loads = 0;
};

TEST_F(DoorTransitionTest, TheNextSceneLoadsOnlyOnceTheClosingDoorsHaveShut) {
    const std::string before = SceneName();
    // Two popups share the work. PopupTransitionDoorOpen sits in the scene being left and plays
    // Closing; PopupTransitionDoorClose covers the new scene, starts in Closed and plays Opening.
    PopupTransitionDoorOpen* doors = SceneTransition::LoadScene("There");
    EXPECT_TRUE(doors->isActiveAndEnabled());
    EXPECT_TRUE(doors->baseAnimator->IsInState("Closing"));
    // The two waits bracket the load: nothing at 0.4 seconds, done by 0.6. A change to the length
    // of the closing animation has to stay within that window or these numbers must move with it.
    Seconds(0.4f);
    EXPECT_EQ(loads, 0);
    EXPECT_EQ(SceneName(), before);
    Seconds(0.2f);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(SceneName(), "There");
}

TEST_F(DoorTransitionTest, TheNewSceneIsCoveredAtOnceAndOpensItsDoorsWhenReady) {
    SceneTransition::LoadScene("There");
    // Run to the frame of the load and stop there: the new scene is already behind doors.
    for (int i = 0; i < 60 && loads == 0; ++i) Frames(1);
    // The loop above gives up after 60 frames, so a load that never comes ends here as a failure
    // instead of hanging.
    ASSERT_EQ(SceneName(), "There");
    ASSERT_TRUE(PopupTransitionDoorClose::IsShowing());
    auto* closed = PopupTransitionDoorClose::GetInstance();
    EXPECT_TRUE(closed->baseAnimator->IsInState("Closed"));
    EXPECT_FALSE(ServiceLocator::ServiceAvailable<PopupTransitionDoorOpen>());  // left with the old scene
    EXPECT_EQ(PopupCount(), 1);

    // The scene's start-up: cover (already covered) and open half a second later.
    SceneTransition::CoverSceneAndOpenAfter(0.5f);
    // Still one popup: covering an already covered scene reuses the doors instead of stacking a
    // second pair.
    EXPECT_EQ(PopupCount(), 1);
    // The checks sit on both sides of the half second: shut at 0.45, opening by 0.55.
    Seconds(0.45f);
    EXPECT_TRUE(closed->baseAnimator->IsInState("Closed"));
    Seconds(0.1f);
    EXPECT_TRUE(closed->baseAnimator->IsInState("Opening"));
    EXPECT_EQ(PopupCount(), 1);  // whoever waits for no popups waits for the doors
    Seconds(0.7f);
    EXPECT_FALSE(PopupTransitionDoorClose::IsShowing());
    EXPECT_EQ(PopupCount(), 0);
    // Arriving has to be cleared once the doors are gone.
    EXPECT_FALSE(SceneTransition::Arriving());
}

TEST_F(DoorTransitionTest, AnUnknownSceneLeavesTheDoorsShutAndSaysSo) {
    // Created before the load is requested, so the error is caught whenever it is logged.
    engine::LogCapture log;
    SceneTransition::LoadScene("Nowhere");
    // Well beyond the 0.6 seconds by which a known scene has loaded in the other tests.
    Seconds(1.f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Scene Nowhere is not in the build list."));
    EXPECT_EQ(loads, 0);
    EXPECT_FALSE(SceneTransition::Arriving());
}

TEST_F(DoorTransitionTest, ClosingDoorsRunWhileTheGameIsPaused) {
    // Held in a named local so that the pause lasts for the whole test. The scene must still
    // change within the usual 0.6 seconds, which means the doors do not depend on scaled time.
    auto stopHold = eng->time().Hold("test");
    SceneTransition::LoadScene("There");
    Seconds(0.6f);
    EXPECT_EQ(SceneName(), "There");
}

TEST_F(DoorTransitionTest, ASceneNotEnteredThroughTheDoorsIsNotCovered) {
    // Goes to the world directly, past SceneTransition. The new scene still receives its popup
    // canvas from the loader, yet no door popup may be created on it.
    eng->world().LoadScene("There");
    Frames(1);
    EXPECT_FALSE(ServiceLocator::ServiceAvailable<PopupTransitionDoorClose>());
    EXPECT_EQ(PopupCount(), 0);
}

// ---------------------------------------------------------------- blockers

struct BlockerCase {
    const char* name;
    void (*show)();
    void (*hide)();
};

class PopupBlocksInputTest : public UiFrameworkTest, public ::testing::WithParamInterface<BlockerCase> {
protected:
    // A full-screen target in a canvas below the popups.
    PressCounter* MakeTarget() {
        engine::GameObject* root = eng->world().CreateObject("SceneCanvas");
        // The object stays inactive while its components are added, so they are all in place when
        // it is switched on. The target below is built the same way.
        root->SetActive(false);
        root->AddComponent<engine::RectTransform>();
        root->AddComponent<engine::Canvas>();
        root->SetActive(true);
        engine::GameObject* o = eng->world().CreateObject("Target", root);
        o->SetActive(false);
        // Stretched over its parent, so taps in the middle and near the corner both land on it.
        o->AddComponent<engine::RectTransform>()->Stretch();
        o->AddComponent<engine::UiImage>();
        auto* counter = o->AddComponent<PressCounter>();
        o->SetActive(true);
        return counter;
    }
    // Presses and releases over two frames with the same pointer id, so that the next tap starts
    // as a new press.
    void Tap(engine::Vec2 at) {
        eng->input().InjectPointer(1, engine::PointerPhase::Down, at);
        Frames(1);
        eng->input().InjectPointer(1, engine::PointerPhase::Up, at);
        Frames(1);
    }
};

TEST_P(PopupBlocksInputTest, NothingBelowTheBlockerIsPressedWhileItIsShown) {
    PressCounter* target = MakeTarget();
    Frames(1);
    Tap({540.f, 960.f});
    // Proves that the target can be reached at all; without this, an unchanged count later would
    // say nothing about the blocker.
    ASSERT_EQ(target->presses, 1);
    GetParam().show();
    Frames(20);
    Tap({540.f, 960.f});
    // A second tap near the corner, because a blocker has to cover the whole screen and not just
    // its centre.
    Tap({20.f, 20.f});
    EXPECT_EQ(target->presses, 1);
    GetParam().hide();
    // Leaves time for the hide animation or the opening doors to finish before the target is tried
    // again.
    Frames(60);
    Tap({540.f, 960.f});
    // Exactly one more than before: the taps made while blocked were dropped, not kept for later.
    EXPECT_EQ(target->presses, 2);
}

// Shows the closed doors through SceneTransition without loading a scene. The last argument names
// each test after its case, so the names must stay free of spaces and punctuation and must differ
// from each other.
INSTANTIATE_TEST_SUITE_P(Blockers, PopupBlocksInputTest,
                         ::testing::Values(BlockerCase{"Lock", [] { PopupLockUI::GetInstance()->Show(""); },
                                                       [] { PopupLockUI::GetInstance()->Hide(""); }},
                                           BlockerCase{"Waiting", [] { PopupWaiting::GetInstance()->Show("Show"); },
                                                       [] { PopupWaiting::GetInstance()->Hide("Hide"); }},
                                           BlockerCase{"ClosedDoors", [] { SceneTransition::CoverScene(); },
                                                       [] { SceneTransition::OpenDoors(); }}),
                         [](const auto& info) { return std::string(info.param.name); });

using PopupWaitingTest = UiFrameworkTest;

TEST_F(PopupWaitingTest, TheSpinnerTurnsOnUnscaledTimeFromTheFirstActivationUntilDestroyed) {
    auto stopHold = eng->time().Hold("test");
    PopupWaiting* waiting = PopupWaiting::GetInstance();
    engine::GameObject* spinner = waiting->image.Get();
    ASSERT_NE(spinner, nullptr);
    Seconds(0.25f);
    // 90 degrees in a quarter of a second is one full turn per second. The tolerance of 6 degrees
    // equals a sixtieth of a second of turning.
    EXPECT_NEAR(spinner->localRotation(), 90.f, 6.f);
    waiting->Hide("");
    waiting->Show("");
    EXPECT_TRUE(waiting->RotateTween().IsActive());  // one tween, not a second one
    Seconds(1.f);
    EXPECT_TRUE(waiting->RotateTween().IsActive());
    // The handle is copied out before the popup is destroyed, so the tween can still be asked
    // about afterwards without touching the popup.
    engine::TweenHandle tween = waiting->RotateTween();
    waiting->Destroy();
    Frames(1);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(ServiceLocator::ServiceAvailable<PopupWaiting>());
}

}  // namespace
