// The loop a player lives in, end to end on one data folder and through the real popups with
// taps on their buttons: the first launch plays level 1, a win leads through the win popup to
// level 2, a defeat through the revive offer and the lose popup home, every level's end reaches
// the store, and the next launch opens the menu where the player left.
#include <gtest/gtest.h>

#include <string>

#include "GamePlay/Controller/LevelViewController/LevelViewController.h"
#include "Manager/AdMulti/ManagerAdMulti.h"
#include "Manager/Data/ManagerUserData.h"
#include "Manager/Language/MultiLanguage.h"
#include "Manager/ServiceLocator.h"
#include "Scripts/UI/Popup/LevelPopupTestSupport.h"
#include "Manager/AdMulti/House/HouseAdNetwork.h"
#include "UI/Popup/PopupLose/PopupLose.h"
#include "UI/Popup/PopupRevive.h"
#include "UI/Popup/PopupWin/PopupWin.h"
#include "UI/Popup/PopupOfferStarterKit/PopupOfferStarterKit.h"
#include "UI/Popup/Start/PopupStart.h"
#include "UI/Scene/MenuScene/SceneMenu.h"
#include "engine/Input/Input.h"
#include "engine/Storage/KeyValueStore.h"
#include "engine/UI/RectTransform.h"

namespace {

// Enough for a level-1 roster to spawn and be destroyed: waves come every few seconds.
constexpr int kFramesToWin = 60 * 180;

class PlayLoopTest : public LevelPopupTest {
protected:
    std::string StoredProfile() { return engine_->store().GetString("data"); }

    // The popup is up and its show animation is over (taps reach it).
    template <typename P>
    bool UntilShown(int maxFrames = 1200) {
        if (!Until([] { return P::IsShowing(); }, maxFrames)) return false;
        Frames(90);
        return P::IsShowing();
    }

    bool UntilPlaying(int maxFrames = 1200) {
        return Until(
            [this] {
                return SceneName() == "SceneGame" && ServiceLocator::ServiceAvailable<LevelViewController>() &&
                       Level().levelState() == LevelState::Playing;
            },
            maxFrames);
    }

    // The menu scene's controller (a scene component, not a registered service).
    static SceneMenu* Menu() { return engine::Engine::Get().world().FindObjectOfType<SceneMenu>(); }

    // A house advert is on screen (headless runs watch it to its end by themselves).
    bool AdvertOnScreen() {
        HouseAdNetwork* network = Ads().HouseNetwork();
        return network && network->CardOnScreen();
    }

    // Destroys whatever enemy shows up until the win popup is up; `advertSeen` tells whether a
    // house advert came first.
    bool WinTheLevel(bool& advertSeen, bool& advertOverWinPopup) {
        advertSeen = advertOverWinPopup = false;
        return Until(
            [&] {
                if (AdvertOnScreen()) {
                    advertSeen = true;
                    advertOverWinPopup = advertOverWinPopup || PopupWin::IsShowing();
                }
                if (Level().levelState() == LevelState::Playing && Level().levelResult() == LevelResult::NotSet)
                    Level().AttackAllEnemy();
                return PopupWin::IsShowing() && !AdvertOnScreen();
            },
            kFramesToWin);
    }
};

TEST_F(PlayLoopTest, FirstLaunchWinsLevelOneLosesLevelTwoGoesHomeAndTheNextLaunchOpensTheMenu) {
    TempDir dir;
    Boot(dir.path());

    // ---- first launch: straight into level 1
    ASSERT_TRUE(UntilPlaying()) << "the first launch plays a level";
    // The level's tutorial has its own test; this one is about the loop around it.
    SkipLevelTutorials();
    EXPECT_EQ(Profile().data.session, 1);
    EXPECT_EQ(Profile().level(), 0);
    Frames(60);
    const std::string beforeWin = StoredProfile();

    // ---- win it: every enemy that shows up is destroyed
    bool advertSeen = false, advertOverWinPopup = false;
    ASSERT_TRUE(WinTheLevel(advertSeen, advertOverWinPopup)) << "level 1 is won and the win popup comes";
    EXPECT_EQ(Level().levelResult(), LevelResult::Win);
    EXPECT_EQ(Profile().level(), 1);
    // The first levels show no interstitial: it is due only later in the game.
    EXPECT_FALSE(advertSeen);
    EXPECT_FALSE(Ads().IsInterstitialDue());
    ASSERT_TRUE(Until([&] { return StoredProfile() != beforeWin; }, 120)) << "the win reaches the store";
    const int32_t goldAfterWin = Profile().GetBalance(Items::Gold);
    EXPECT_GT(goldAfterWin, 0) << "the win's gold is credited";

    // ---- Next: after the very first win the way on is home, where the start popup opens
    ASSERT_TRUE(UntilShown<PopupWin>());
    Tap(PopupWin::GetInstance()->buttonNext);
    ASSERT_TRUE(Until([&] { return SceneName() == "SceneMenu" && Menu() != nullptr; }, 600));
    Frames(90);
    SceneMenu* menu = Menu();
    ASSERT_TRUE(menu->textLevel.Get());
    EXPECT_EQ(menu->textLevel->ext(), " 2") << "the menu shows the next classic level";
    // After the first win the menu offers the starter kit by itself; the player closes it.
    if (UntilShown<PopupOfferStarterKit>(120)) {
        PopupOfferStarterKit::GetInstance()->OnButtonClosePressed();
        Frames(60);
    }
    Tap(menu->buttonStart);
    ASSERT_TRUE(UntilShown<PopupStart>());
    Tap(PopupStart::GetInstance()->buttonPlay);

    // ---- level 2 loads and is lost; the revive offer is declined
    ASSERT_TRUE(UntilPlaying()) << "Play enters level 2";
    EXPECT_EQ(Profile().level(), 1);
    Frames(60);
    const std::string beforeDefeat = StoredProfile();
    Level().AddGameMode([] { return LevelResult::Lose; });
    ASSERT_TRUE(UntilShown<PopupRevive>()) << "a defeat offers a revive";
    Tap(PopupRevive::GetInstance()->buttonNoThanks);
    ASSERT_TRUE(UntilShown<PopupLose>()) << "declining it shows the lose popup";
    EXPECT_FALSE(PopupRevive::IsShowing());
    EXPECT_EQ(Level().levelState(), LevelState::Ended);
    EXPECT_EQ(Profile().level(), 1) << "a lost level is not passed";
    ASSERT_TRUE(Until([&] { return StoredProfile() != beforeDefeat; }, 120)) << "the defeat reaches the store";
    const int32_t goldAfterDefeat = Profile().GetBalance(Items::Gold);
    EXPECT_GE(goldAfterDefeat, goldAfterWin);

    // ---- Home
    Tap(PopupLose::GetInstance()->buttonHome);
    ASSERT_TRUE(Until([&] { return SceneName() == "SceneMenu" && Menu() != nullptr; }, 600)) << "home is the menu";
    Frames(60);
    const std::string lastStored = StoredProfile();

    // ---- the next launch on the same data folder: the menu, where the player left
    Boot(dir.path());
    ASSERT_TRUE(Until([&] { return Menu() != nullptr; }, 600));
    EXPECT_EQ(SceneName(), "SceneMenu");
    EXPECT_EQ(Profile().data.session, 2);
    EXPECT_EQ(Profile().level(), 1);
    EXPECT_EQ(Profile().GetBalance(Items::Gold), goldAfterDefeat);
    EXPECT_FALSE(lastStored.empty());
    Frames(90);
    menu = Menu();
    ASSERT_TRUE(menu->textLevel.Get());
    EXPECT_EQ(menu->textLevel->ext(), " 2");
}

// Later in the game a win is worth an interstitial: the house advert comes first, the win
// popup after it, and Next goes on through the start popup to the following level.
TEST_F(PlayLoopTest, LaterWinShowsTheAdvertFirstAndNextPlaysTheFollowingLevelThroughTheStartPopup) {
    TempDir dir;
    Boot(dir.path());
    ASSERT_TRUE(UntilPlaying());
    SkipLevelTutorials();
    Profile().SetLevel(3);
    ASSERT_TRUE(Ads().IsInterstitialDue());
    Frames(30);

    bool advertSeen = false, advertOverWinPopup = false;
    ASSERT_TRUE(WinTheLevel(advertSeen, advertOverWinPopup));
    EXPECT_TRUE(advertSeen) << "the interstitial is due";
    EXPECT_FALSE(advertOverWinPopup) << "the win popup waits for the advert's end";
    EXPECT_EQ(Profile().level(), 4);

    ASSERT_TRUE(UntilShown<PopupWin>());
    engine::Ref<LevelViewController> wonLevel(&Level());
    Tap(PopupWin::GetInstance()->buttonNext);
    ASSERT_TRUE(UntilShown<PopupStart>()) << "Next opens the start popup over the game scene";
    EXPECT_EQ(SceneName(), "SceneGame");
    EXPECT_EQ(PopupStart::GetInstance()->textLevel->ext(), " 5");
    Tap(PopupStart::GetInstance()->buttonPlay);
    ASSERT_TRUE(Until([&] { return !wonLevel.Get(); }, 600)) << "Play loads the game scene anew";
    ASSERT_TRUE(UntilPlaying()) << "the following level plays";
    EXPECT_EQ(Profile().level(), 4);
}

}  // namespace
