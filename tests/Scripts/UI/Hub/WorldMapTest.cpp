// The world map: each region's area by its progress, the final region after the seven others,
// the end of the campaign, the once-only warnings and tutorials with the blocker over the map
// while they are on their way, the reset, and a region's levels played from its area.
#include <gtest/gtest.h>

#include "Scripts/UI/Hub/HubTestSupport.h"
#include "UI/Popup/PopupConfirm/PopupConfirm.h"
#include "UI/Popup/PopupQuickNotification/PopupQuickNotification.h"
#include "UI/Popup/PopupWarning/PopupWarning.h"
#include "UI/Popup/Start/PopupStart.h"
#include "UI/Popup/Tutorial/PopupTutorial.h"
#include "UI/Popup/World/PopupWorld.h"
#include "UI/Popup/World/UIArea.h"

namespace {

// Opens the world map popup over a booted menu scene, runs it frame by frame, and checks which
// warnings, tutorials, area states and banners appear and when the map is locked. The fixture
// supplies a profile at classic level 10. A test sets region progress and the contents already
// seen, then calls Open, counts frames against the five-second waits, and uses CloseAll before
// opening again. The profile carries what was seen from one opening to the next, so the order of
// these steps decides which branch of the map is played.
constexpr int kFiveSeconds = 5 * 60;

class WorldMapTest : public HubTest {
protected:
    // The offer and the rate popup are recorded as dealt with before the wait for quiet, so the
    // map tests start from a settled menu. Classic level 10 is also the value the reset test
    // expects to find untouched.
    void SetUp() override {
        HubTest::SetUp();
        BootInto("SceneMenu");
        Profile().ClaimOfferGift(OfferAndGift::OfferStarterKit);
        Profile().ShowUI(UiName::PopupRate);
        SetClassicLevel(10);
        ASSERT_TRUE(UntilQuiet());
    }
    // Fetches the popup on every call, because the reset destroys it and an old pointer would then
    // dangle. The one frame run here counts towards the waits measured by the tests.
    PopupWorld* Open() {
        PopupWorld* world = PopupWorld::GetInstance();
        world->Show("Show");
        Frames(1);
        return world;
    }
    // Gives null when no area has the region, so callers that don't assert rely on the area being
    // on the map.
    UIArea* Area(EGameType region) {
        for (UIArea* area : All<UIArea>())
            if (area->gameType == region) return area;
        return nullptr;
    }
    // Looks for a showing tutorial before fetching the instance; an empty string means that none
    // is up.
    std::string TutorialPage() {
        return PopupTutorial::IsShowing() ? PopupTutorial::GetInstance()->currentPage() : std::string();
    }
    // Deactivates the objects directly instead of calling Hide. The loop peeks afresh each time
    // and ends because a deactivated popup leaves the stack.
    void CloseAll() {
        for (auto* top = Ui().Peek(UiCategory::Popup); top; top = Ui().Peek(UiCategory::Popup))
            top->gameObject()->SetActive(false);
        Frames(1);
    }
};

TEST_F(WorldMapTest, TheFirstVisitWarnsThenTeachesWithTheMapLockedUntilThen) {
    PopupWorld* world = Open();
    Frames(2);
    EXPECT_TRUE(PopupWarning::IsShowing());
    EXPECT_TRUE(world->locked());
    // With the 3 frames already run this makes 273, short of the 300 of five seconds; the next 60
    // reach 333 and pass it.
    Frames(kFiveSeconds - 30);
    EXPECT_TRUE(world->locked()) << "still waiting for the tutorial";
    Frames(60);
    EXPECT_EQ(TutorialPage(), "tutorial_7");
    EXPECT_FALSE(world->locked());
    // Once per profile.
    CloseAll();
    GoTo("SceneMenu");
    ASSERT_TRUE(UntilQuiet());
    world = Open();
    Frames(2);
    EXPECT_FALSE(PopupWarning::IsShowing());
    EXPECT_FALSE(world->locked());
}

TEST_F(WorldMapTest, AreasShowFirstVisitThenProgressWithABarOfTheirShare) {
    SkipFirstVisitOfWorld();
    // Takes back this one region's first-show mark, so its area counts as never seen. std::remove
    // moves the kept entries forward and erase cuts off the tail; a missing mark changes nothing.
    Profile().data.showedContent.erase(
        std::remove(Profile().data.showedContent.begin(), Profile().data.showedContent.end(),
                    WorldRegions::FirstShowContent(EGameType::AlienNamMy)),
        Profile().data.showedContent.end());
    // Europe is the shipped region of 12 levels.
    const int32_t size = RegionSize(EGameType::AlienChauAu);
    ASSERT_EQ(size, 12);
    SetRegionLevel(EGameType::AlienChauAu, 3);
    Open();
    UIArea* fresh = Area(EGameType::AlienNamMy);
    UIArea* started = Area(EGameType::AlienChauAu);
    ASSERT_TRUE(fresh && started);
    EXPECT_EQ(fresh->lastState(), "first_show");
    EXPECT_EQ(fresh->progressText->text(), "0/11");
    EXPECT_EQ(started->lastState(), "normal_show_progress");
    EXPECT_EQ(started->progressText->text(), "3/12");
    // 3 of 12 levels is a quarter of the 180 wide bar, 45, which lies above the minimum width.
    EXPECT_FLOAT_EQ(started->progressBar->sizeDelta.x, 180.f / 4);
    CloseAll();
    Open();
    // The area pointers are still good here, since CloseAll deactivates the map without destroying
    // it.
    EXPECT_EQ(fresh->lastState(), "normal_hide_progress") << "the first show happens once";
}

TEST_F(WorldMapTest, TheBarNeverGetsNarrowerThanItIsHigh) {
    struct Case {
        int32_t current, max;
        float width;
    };
    // The share of the full width is held between the bar's height and the full width: 1/12 of 180
    // is 15 and is raised to 34, while 14/12 would be 210 and is cut to 180.
    for (const Case& c :
         {Case{0, 12, 34.f}, Case{1, 12, 34.f}, Case{3, 12, 45.f}, Case{12, 12, 180.f}, Case{14, 12, 180.f}})
        EXPECT_FLOAT_EQ(UIArea::BarWidth(180.f, 34.f, c.current, c.max), c.width) << c.current << "/" << c.max;
}

TEST_F(WorldMapTest, TheFinalRegionStaysHiddenAtSixAndComesWithItsWarningAtSeven) {
    SkipFirstVisitOfWorld();
    CompleteRegions(6);
    PopupWorld* world = Open();
    // Waits a second longer than the reveal takes, so a region that came late would still be
    // caught.
    Frames(kFiveSeconds + 60);
    EXPECT_FALSE(world->tamGiacQuy->activeSelf());
    CloseAll();

    CompleteRegions(7);
    world = Open();
    EXPECT_TRUE(world->locked());
    EXPECT_FALSE(world->tamGiacQuy->activeSelf());
    // Two waits follow each other. By frame 306 the region and its warning are up with the map
    // still locked; another 305 frames bring the tutorial, which releases it.
    Frames(kFiveSeconds + 5);
    EXPECT_TRUE(world->tamGiacQuy->activeSelf());
    EXPECT_TRUE(PopupWarning::IsShowing());
    EXPECT_TRUE(world->locked());
    Frames(kFiveSeconds + 5);
    EXPECT_EQ(TutorialPage(), "tutorial_8");
    EXPECT_FALSE(world->locked());
    CloseAll();
    // Later openings show it at once, without the warning.
    world = Open();
    EXPECT_TRUE(world->tamGiacQuy->activeSelf());
    EXPECT_FALSE(world->locked());
}

TEST_F(WorldMapTest, TheCampaignBannerComesAfterSixSecondsTheFirstTimeAndAtOnceAfter) {
    SkipFirstVisitOfWorld();
    CompleteRegions(7);
    // With the final region's warning already seen, the end-game step is the one thing left to
    // hold the lock.
    Profile().ShowContent(WorldRegions::kWorldWarningTamGiacQuy);
    SetRegionLevel(WorldRegions::kFinalRegion, RegionSize(WorldRegions::kFinalRegion));
    PopupWorld* world = Open();
    Frames(10);
    EXPECT_TRUE(world->locked()) << "the first-visit warning was seen, yet the end-game step still waits";
    EXPECT_FALSE(world->missionComplete->activeSelf());
    // This is frame 311: the tutorial of the fifth second is up, the banner of the sixth is not.
    // The 60 frames after it reach 371, past the 360 of six seconds.
    Frames(kFiveSeconds);
    EXPECT_EQ(TutorialPage(), "tutorial_9");
    EXPECT_TRUE(world->locked()) << "the banner is still on its way";
    Frames(60);
    EXPECT_TRUE(world->missionComplete->activeSelf());
    EXPECT_FALSE(world->locked());
    CloseAll();
    world = Open();
    EXPECT_TRUE(world->missionComplete->activeSelf());
    EXPECT_FALSE(world->locked());
}

TEST_F(WorldMapTest, HidingTheMapCancelsItsWaitingSteps) {
    PopupWorld* world = Open();
    Frames(2);
    // The one waiting step is the first-visit tutorial. Hide must drop it at once, and the later
    // wait of 330 frames would expose a step that still fired.
    ASSERT_EQ(world->pendingSteps(), 1);
    world->Hide("");
    EXPECT_EQ(world->pendingSteps(), 0);
    Frames(kFiveSeconds + 30);
    EXPECT_EQ(TutorialPage(), "") << "no tutorial over the menu after the map has gone";
}

TEST_F(WorldMapTest, ACompletedRegionEndsOnceThenStaysEnded) {
    SkipFirstVisitOfWorld();
    CompleteRegions(1);
    Open();
    UIArea* area = Area(WorldRegions::kRegularRegions[0]);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->lastState(), "ending");
    // Gives the ending three seconds to play before the map is closed and opened again.
    Frames(60 * 3);
    CloseAll();
    Open();
    EXPECT_EQ(area->lastState(), "ended");
}

TEST_F(WorldMapTest, AFreedRegionIsInertAndItsCounterStaysAtTheEnd) {
    SkipFirstVisitOfWorld();
    const EGameType region = WorldRegions::kRegularRegions[0];
    const int32_t size = RegionSize(region);
    SetRegionLevel(region, size);
    Open();
    // Calls the handler directly. A level equal to the region's size means nothing is left to
    // play, so the press gives a notification and must not move the counter past the size.
    Area(region)->OnBtnSelectPressed();
    EXPECT_FALSE(PopupStart::IsShowing());
    EXPECT_TRUE(PopupQuickNotification::IsShowing());
    EXPECT_EQ(Profile().levelByGameType(region), size);
}

TEST_F(WorldMapTest, ChoosingARegionPlaysItsNextLevel) {
    SkipFirstVisitOfWorld();
    SetRegionLevel(EGameType::AlienNamMy, 2);
    Open();
    UIArea* area = Area(EGameType::AlienNamMy);
    ASSERT_NE(area, nullptr);
    Frames(60);
    EXPECT_TRUE(Tap(area->buttonSelect));
    EXPECT_EQ(Profile().tmpData.gameType, EGameType::AlienNamMy);
    EXPECT_TRUE(PopupStart::IsShowing());
}

TEST_F(WorldMapTest, TheResetAsksFirstThenPutsEveryAlienRegionBackAndLeavesTheClassicLevel) {
    CompleteRegions(7);
    // Marks every region's completion as seen as well, so the profile is that of a finished
    // campaign before the reset.
    for (EGameType region : WorldRegions::kAlienRegions)
        Profile().ShowContent(WorldRegions::AreaCompleteContent(region));
    SkipFirstVisitOfWorld();
    Profile().ShowContent(WorldRegions::kWorldWarningTamGiacQuy);
    PopupWorld* world = Open();
    // The button asks first; saying no keeps everything (a fetch of the dialog would clear it).
    ASSERT_TRUE(Tap(world->buttonReset));
    ASSERT_TRUE(Until([] { return PopupConfirm::IsShowing(); }, 60));
    Frames(30);
    // Green is the refusal and yellow, pressed in the second round, the consent.
    ASSERT_TRUE(Tap(ServiceLocator::GetService<PopupConfirm>()->buttonGreen));
    Frames(60);
    EXPECT_TRUE(PopupWorld::IsShowing());
    for (EGameType region : WorldRegions::kRegularRegions)
        EXPECT_EQ(Profile().levelByGameType(region), RegionSize(region)) << "kept after no";
    ASSERT_TRUE(Tap(world->buttonReset));
    ASSERT_TRUE(Until([] { return PopupConfirm::IsShowing(); }, 60));
    Frames(30);
    ASSERT_TRUE(Tap(ServiceLocator::GetService<PopupConfirm>()->buttonYellow));
    // From here the old map pointer is dead until Open assigns a new one.
    ASSERT_TRUE(Until([] { return !ServiceLocator::ServiceAvailable<PopupWorld>(); }, 120)) << "destroyed when hidden";
    for (EGameType region : WorldRegions::kAlienRegions) EXPECT_EQ(Profile().levelByGameType(region), 0);
    EXPECT_EQ(Profile().levelByGameType(EGameType::Classic), 10);
    EXPECT_FALSE(Profile().IsShowedContent(WorldRegions::kWorldWarning));
    // A fresh map plays the first visit again.
    world = Open();
    Frames(2);
    EXPECT_TRUE(PopupWarning::IsShowing());
    EXPECT_EQ(Area(EGameType::AlienNamMy)->lastState(), "first_show");
}

}  // namespace
