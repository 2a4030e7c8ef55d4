// The tutorial: the level's page 3 s after a classic level starts, once per profile, never in an
// alien region; the pages' steps, which only a finished step lets go on; the controller choice;
// and the stop of game time while a page is up.
#include <gtest/gtest.h>

#include <algorithm>

#include "GamePlay/Controller/LevelViewController/LevelViewController.h"
#include "GamePlay/Controller/Tutorial/TutorialController.h"
#include "Manager/InAppReviewController/ReviewController.h"
#include "Scripts/UI/Hub/HubTestSupport.h"
#include "UI/Popup/Tutorial/PopupTutorial.h"
#include "UI/Popup/Tutorial/SelectController.h"
#include "UI/Popup/Tutorial/Tutorial1.h"
#include "UI/Scene/GameScene/SceneGame.h"

namespace {

class TutorialTest : public HubTest {
protected:
    Tutorial1* Page(const std::string& name) {
        for (Tutorial1* page : All<Tutorial1>())
            if (page->gameObject()->name() == name) return page;
        return nullptr;
    }
    bool Shown(const std::string& page) {
        const auto& shown = Profile().data.showedTutorial;
        return std::find(shown.begin(), shown.end(), page) != shown.end();
    }
    bool TimeStopped() { return engine_->time().timeScale() == 0.f; }
    // Waits until the page's step has arrived, then taps on.
    void Continue(Tutorial1* page) {
        ASSERT_TRUE(Until([page] { return page->ready(); }, 120));
        // Near the top, where no bubble, choice or button of the page lies.
        EXPECT_TRUE(Tap(page->buttonNext, 0.5f, 0.08f));
    }
};

TEST_F(TutorialTest, ClassicLevelOneShowsItsPageAfterThreeSecondsFrozenAndNeverAgain) {
    Boot();
    ASSERT_TRUE(Until([this] {
        return ServiceLocator::ServiceAvailable<LevelViewController>() && Level().levelState() == LevelState::Playing;
    }));
    EXPECT_FALSE(PopupTutorial::IsShowing());
    ASSERT_TRUE(Until([] { return PopupTutorial::IsShowing(); }, 60 * 4)) << "3 s after the scene started";
    EXPECT_EQ(PopupTutorial::GetInstance()->currentPage(), "tutorial_1");
    EXPECT_TRUE(Shown("tutorial_1"));
    EXPECT_TRUE(TimeStopped()) << "the game is frozen under the page";
    const float gameTime = engine_->time().time;
    Frames(120);
    EXPECT_FLOAT_EQ(engine_->time().time, gameTime);

    // Through its three steps: the choice, steering, firing.
    Tutorial1* page = Page("tutorial_1");
    ASSERT_NE(page, nullptr);
    for (int step = 0; step < 3; ++step) Continue(page);
    ASSERT_TRUE(Until([] { return !PopupTutorial::IsShowing(); }, 120));
    EXPECT_FALSE(TimeStopped()) << "the level runs again";

    // Replaying the level: no page.
    GoTo("SceneGame");
    Frames(60 * 5);
    EXPECT_FALSE(PopupTutorial::IsShowing());
}

TEST_F(TutorialTest, AnAlienRegionNeverShowsTheLevelsPage) {
    BootInto("SceneMenu");
    Profile().data.showedTutorial.clear();
    Profile().SetGameType(EGameType::AlienNamMy);
    GoTo("SceneGame");
    Frames(60 * 5);
    EXPECT_FALSE(PopupTutorial::IsShowing());
    EXPECT_FALSE(Shown("tutorial_1"));
    auto* controller = engine_->world().FindObjectOfType<TutorialController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_FALSE(controller->ShowTutorial());
}

TEST_F(TutorialTest, StepsGoOnOnlyOnceArrivedAndAThreeStepPageHidesAfterTheThird) {
    BootInto("SceneMenu");
    PopupTutorial* popup = PopupTutorial::GetInstance()->SetTutorial("tutorial_7");
    ASSERT_NE(popup, nullptr);
    popup->Show("");
    Tutorial1* page = Page("tutorial_7");
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->tutorialCount, 3);
    // A tap while the first step is still arriving does nothing.
    page->Next();
    EXPECT_EQ(page->count(), 0);
    ASSERT_TRUE(Until([page] { return page->ready(); }, 120));
    page->Next();
    EXPECT_EQ(page->count(), 1);
    // A double tap counts once: the second step has not arrived yet.
    page->Next();
    EXPECT_EQ(page->count(), 1);
    Continue(page);
    EXPECT_EQ(page->count(), 2);
    EXPECT_TRUE(PopupTutorial::IsShowing());
    Continue(page);
    EXPECT_EQ(page->count(), 3);
    EXPECT_TRUE(page->hiding());
    // Taps during the hide read nothing past the end.
    page->Ready();
    page->Next();
    EXPECT_EQ(page->count(), 3);
    ASSERT_TRUE(Until([] { return !PopupTutorial::IsShowing(); }, 120));
    EXPECT_FALSE(TimeStopped());
}

TEST_F(TutorialTest, AnUnknownPageShowsNothingAndLeavesTimeAlone) {
    BootInto("SceneMenu");
    EXPECT_EQ(PopupTutorial::GetInstance()->SetTutorial("tutorial_99"), nullptr);
    Frames(2);
    EXPECT_FALSE(PopupTutorial::IsShowing());
    EXPECT_FALSE(TimeStopped());
}

TEST_F(TutorialTest, TheRateButtonAsksForOneReviewPerPrompt) {
    BootInto("SceneMenu");
    PopupTutorial::GetInstance()->SetTutorial("tutorial_6")->Show("");
    Tutorial1* page = Page("tutorial_6");
    ASSERT_NE(page, nullptr);
    page->RateNow();
    EXPECT_EQ(All<ReviewController>().size(), 0u) << "not before the step has arrived";
    ASSERT_TRUE(Until([page] { return page->ready(); }, 120));
    page->RateNow();
    page->RateNow();
    Frames(1);
    EXPECT_EQ(All<ReviewController>().size(), 1u);
}

TEST_F(TutorialTest, ChoosingTheJoystickSwitchesTheHudAtOnce) {
    Boot();
    ASSERT_TRUE(Until([] { return PopupTutorial::IsShowing(); }, 60 * 10));
    auto* choice = engine_->world().FindObjectOfType<SelectController>();
    ASSERT_NE(choice, nullptr);
    SceneGame* hud = engine_->world().FindObjectOfType<SceneGame>();
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(Profile().data.useDPadController);
    Frames(60);
    EXPECT_TRUE(Tap(choice->buttonJoystick));
    EXPECT_FALSE(Profile().data.useDPadController);
    EXPECT_TRUE(Profile().IsShowedUI(UiName::PopupSelectController));
    ASSERT_NE(hud->joystickController.Get(), nullptr);
    EXPECT_TRUE(hud->joystickController->activeSelf()) << "the HUD shows the joystick under the page";
    EXPECT_TRUE(Tap(choice->buttonDPad));
    EXPECT_TRUE(Profile().data.useDPadController);
    EXPECT_FALSE(hud->joystickController->activeSelf());
    // The choice's confirm button shows once the step has arrived, and goes on.
    Tutorial1* page = Page("tutorial_1");
    ASSERT_TRUE(Until([page] { return page->ready(); }, 120));
    EXPECT_TRUE(page->btnSelectControllerComplete->activeSelf());
    EXPECT_TRUE(Tap(page->buttonSelectComplete));
    EXPECT_EQ(page->count(), 1);
}

TEST_F(TutorialTest, TheGuideSpeaksFromTheBubblesRightEdgeInArabicAndFromItsLeftInEnglish) {
    BootInto("SceneMenu");
    for (const auto& [language, align] :
         {std::pair{"ar", engine::UiHorizontalAlign::Right}, std::pair{"en", engine::UiHorizontalAlign::Left}}) {
        SCOPED_TRACE(language);
        Profile().data.language = language;
        PopupTutorial* popup = PopupTutorial::GetInstance()->SetTutorial("tutorial_7");
        ASSERT_NE(popup, nullptr);
        popup->Show("");
        Frames(2);
        Tutorial1* page = Page("tutorial_7");
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->text->text->horizontalAlign, align);
        popup->Hide("");
        Frames(1);
    }
}

}  // namespace
