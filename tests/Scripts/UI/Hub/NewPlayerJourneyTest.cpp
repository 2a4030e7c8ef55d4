// A new player's first hours, with taps only (the autopilot steers the tank in the levels):
// the first launch and the tutorial of level 1, the win, the menu and every one of its
// screens, the language changed in the settings, ten classic levels, the world map and the
// first level of an alien region; then a second launch that finds all of it kept.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include "GamePlay/Controller/LevelViewController/LevelViewController.h"
#include "GamePlay/Controller/PlayerController/Autopilot/Autopilot.h"
#include "Manager/Language/ManagerLanguage.h"
#include "Scripts/UI/Hub/HubTestSupport.h"
#include "UI/Popup/ClaimItems/PopupClaimItems.h"
#include "UI/Popup/PopupLanguage/PopupLanguage.h"
#include "UI/Popup/PopupLose/PopupLose.h"
#include "UI/Popup/PopupNotification/PopupNotification.h"
#include "UI/Popup/PopupOfferStarterKit/PopupOfferStarterKit.h"
#include "UI/Popup/PopupQuickNotification/PopupQuickNotification.h"
#include "UI/Popup/PopupRevive.h"
#include "UI/Popup/PopupSetting/PopupSetting.h"
#include "UI/Popup/PopupWin/PopupWin.h"
#include "UI/Popup/Start/PopupStart.h"
#include "UI/Popup/Tutorial/PopupTutorial.h"
#include "UI/Popup/Tutorial/SelectController.h"
#include "UI/Popup/Tutorial/Tutorial1.h"
#include "UI/Popup/World/PopupWorld.h"
#include "UI/Popup/World/UIArea.h"
#include "UI/Scene/City/SceneCity.h"

namespace {

// Longest a level may take before the test gives up on it (game seconds).
constexpr int kLevelFrames = 60 * 240;

class NewPlayerJourneyTest : public HubTest {
protected:
    // The autopilot takes the player's tank of every level from its first frame.
    // Call it once the level's scene is on its way: the pilot of the level before goes with its
    // scene, and the new one is in place before the tank rolls out.
    void PilotTheLevel() {
        ASSERT_TRUE(Until(
            [this] {
                return SceneName() == "SceneGame" && engine_->world().PendingSceneLoad().empty() &&
                       !engine_->world().FindObjectOfType<Autopilot>();
            },
            900));
        engine_->world().CreateObject("Autopilot")->AddComponent<Autopilot>();
    }

    Tutorial1* TutorialPage() {
        if (!PopupTutorial::IsShowing()) return nullptr;
        const std::string name = PopupTutorial::GetInstance()->currentPage();
        for (Tutorial1* page : All<Tutorial1>())
            if (page->gameObject()->name() == name) return page;
        return nullptr;
    }
    // Taps a tutorial page through to its end, near the top where nothing lies on it.
    void ReadTutorial() {
        Tutorial1* page = TutorialPage();
        ASSERT_NE(page, nullptr);
        for (int guard = 0; guard < 10 && PopupTutorial::IsShowing(); ++guard) {
            if (!Until([page] { return page->ready() || !PopupTutorial::IsShowing(); }, 180)) break;
            if (!PopupTutorial::IsShowing()) break;
            ASSERT_TRUE(Tap(page->buttonNext, 0.5f, 0.08f));
            Frames(2);
        }
        ASSERT_TRUE(Until([] { return !PopupTutorial::IsShowing(); }, 120));
    }

    // Closes the popup on top with a tap on its close button.
    bool CloseTop() {
        auto* top = Ui().Peek(UiCategory::Popup);
        if (!top) return true;
        engine::UiButton* close = nullptr;
        if (PopupQuickNotification::IsShowing() &&
            top->gameObject() == PopupQuickNotification::GetInstance()->gameObject())
            close = PopupQuickNotification::GetInstance()->buttonClose.Get();
        else if (PopupNotification::IsShowing() && top->gameObject() == PopupNotification::GetInstance()->gameObject())
            close = PopupNotification::GetInstance()->buttonClose.Get();
        else if (PopupClaimItems::IsShowing() && top->gameObject() == PopupClaimItems::GetInstance()->gameObject())
            close = PopupClaimItems::GetInstance()->buttonClaim.Get();  // what was received is taken
        else
            top->gameObject()->VisitDepthFirst([&](engine::GameObject* o) {
                if (!close && o->activeInHierarchy() && o->name() == "Close")
                    close = o->GetComponent<engine::UiButton>();
            });
        if (!close) {
            ADD_FAILURE() << "no close button on " << top->gameObject()->name();
            return false;
        }
        const std::string name = top->gameObject()->name();
        Frames(30);  // its show animation ends
        EXPECT_TRUE(Tap(close)) << "the close button of " << name;
        const bool closed = Until([top, this] { return Ui().Peek(UiCategory::Popup) != top; }, 120);
        EXPECT_TRUE(closed) << name << " stays up after its close button";
        return closed;
    }
    // Closes every popup, top first.
    void CloseAll() {
        for (int guard = 0; guard < 12 && PopupCount() > 0; ++guard)
            if (!CloseTop()) return;
        EXPECT_EQ(PopupCount(), 0) << "popups keep coming";
    }
    // Where the journey is, for whoever reads a failing run.
    void Note(const std::string& what) {
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - _began;
        std::fprintf(stderr, "journey %5.1fs: %s\n", spent.count(), what.c_str());
    }

    // Plays the level under way to its end; true for a win. A defeat declines the revive.
    bool PlayToTheEnd() {
        bool decided = Until(
            [this] {
                if (PopupRevive::IsShowing()) Tap(PopupRevive::GetInstance()->buttonNoThanks);
                return PopupWin::IsShowing() || PopupLose::IsShowing();
            },
            kLevelFrames);
        EXPECT_TRUE(decided) << "the level comes to an end";
        Frames(120);
        return PopupWin::IsShowing();
    }
    const std::chrono::steady_clock::time_point _began = std::chrono::steady_clock::now();

    void TapPlayOnStartPopup() {
        ASSERT_TRUE(Until([] { return PopupStart::IsShowing(); }, 300));
        Frames(30);
        ASSERT_TRUE(Tap(PopupStart::GetInstance()->buttonPlay));
    }
};

TEST_F(NewPlayerJourneyTest, FromTheFirstLaunchToAnAlienRegionWithTapsAndTheNextLaunchKeepsIt) {
    TempDir dir;
    Boot(dir.path());
    engine_->device().reachability = engine::NetworkReachability::ViaLocalAreaNetwork;

    // ---- first launch: level 1 and its tutorial
    PilotTheLevel();
    ASSERT_TRUE(Until([] { return PopupTutorial::IsShowing(); }, 60 * 6)) << "the level's tutorial comes up";
    EXPECT_EQ(PopupTutorial::GetInstance()->currentPage(), "tutorial_1");
    auto* choice = engine_->world().FindObjectOfType<SelectController>();
    ASSERT_NE(choice, nullptr);
    Tutorial1* first = TutorialPage();
    ASSERT_TRUE(Until([first] { return first->ready(); }, 120));
    ASSERT_TRUE(Tap(choice->buttonJoystick));
    EXPECT_FALSE(Profile().data.useDPadController);
    ASSERT_TRUE(Tap(first->buttonSelectComplete));
    ReadTutorial();
    // The autopilot was handed the tank again by the control change; it plays level 1 out.
    ASSERT_TRUE(PlayToTheEnd()) << "level 1 is won";
    EXPECT_EQ(Profile().levelByGameType(EGameType::Classic), 1);
    ASSERT_TRUE(Tap(PopupWin::GetInstance()->buttonNext)) << "after the first win the way leads home";

    // ---- the menu: the starter kit, then every screen
    Note("the menu");
    ASSERT_TRUE(Until([this] { return SceneName() == "SceneMenu"; }, 600));
    ASSERT_TRUE(Until([] { return PopupOfferStarterKit::IsShowing(); }, 300));
    Frames(30);
    ASSERT_TRUE(Tap(PopupOfferStarterKit::GetInstance()->buttonClaim));
    Frames(60);
    CloseAll();
    EXPECT_TRUE(Profile().IsOfferGiftClaimed(OfferAndGift::OfferStarterKit));
    Frames(30);
    SceneMenu* menu = Menu();
    // Each button and the screen it opens; the world map is still locked after one level and
    // says so (it opens for real further on).
    const std::pair<engine::UiButton*, const char*> screens[] = {
        {menu->buttonWorld.Get(), "PopupNotification"}, {menu->buttonShop.Get(), "PopupShop"},
        {menu->buttonSpin.Get(), "PopupLuckyWheel2"},   {menu->buttonBag.Get(), "PopupBag"},
        {menu->buttonUpgrade.Get(), "PopupUpgrade"},    {menu->buttonQuest.Get(), "PopupDailyQuest"},
        {menu->buttonSetting.Get(), "PopupSetting"},    {menu->buttonTank.Get(), "PopupTankCenter"},
        {menu->buttonDailyGift.Get(), "PopupGift"},     {menu->buttonOnlineGift.Get(), "PopupGift"},
        {menu->buttonScience.Get(), "PopupScience"},    {menu->buttonStart.Get(), "PopupStart"},
    };
    for (const auto& [button, screen] : screens) {
        ASSERT_NE(button, nullptr);
        SCOPED_TRACE(button->gameObject()->name());
        Note("menu button " + button->gameObject()->name());
        ASSERT_TRUE(Tap(button));
        Frames(20);
        auto* top = Ui().Peek(UiCategory::Popup);
        ASSERT_NE(top, nullptr) << "its screen came up";
        EXPECT_EQ(top->gameObject()->name(), screen);
        CloseAll();
    }
    // The city and back.
    Note("the city");
    ASSERT_TRUE(Tap(menu->buttonCity));
    ASSERT_TRUE(Until([this] { return SceneName() == "SceneCity" && PopupCount() == 0; }, 600));
    auto* city = engine_->world().FindObjectOfType<SceneCity>();
    ASSERT_NE(city, nullptr);
    ASSERT_TRUE(Tap(city->buttonMenu));
    ASSERT_TRUE(Until([this] { return SceneName() == "SceneMenu" && PopupCount() == 0; }, 600));

    // ---- the language, changed in the settings
    Note("the language");
    menu = Menu();
    ASSERT_TRUE(Tap(menu->buttonSetting));
    Frames(30);
    ASSERT_TRUE(Tap(PopupSetting::GetInstance()->buttonLanguage));
    ASSERT_TRUE(Until([] { return PopupLanguage::IsShowing(); }, 60));
    Frames(30);
    engine::UiButton* french = nullptr;
    for (const auto& [code, button] : PopupLanguage::GetInstance()->buttons())
        if (code == "fr") french = button.Get();
    ASSERT_TRUE(Tap(french));
    EXPECT_EQ(Profile().data.language, "fr");
    CloseAll();
    auto* language = ServiceLocator::GetService<ManagerLanguage>();
    const std::string levelWord = MultiLanguage::ToUpper(language->Get("level", "fr"));
    ASSERT_NE(menu->textLevel.Get(), nullptr);
    auto* label = menu->textLevel->gameObject()->GetComponent<engine::UiText>();
    EXPECT_EQ(label->text().rfind(levelWord, 0), 0u) << "the menu reads '" << label->text() << "'";

    // ---- ten classic levels
    Note("ten classic levels");
    ASSERT_TRUE(Tap(menu->buttonStart));
    TapPlayOnStartPopup();
    for (int attempt = 0; attempt < 25 && Profile().levelByGameType(EGameType::Classic) < 10; ++attempt) {
        PilotTheLevel();
        // Later levels have their own pages: read them as they come.
        if (Until([] { return PopupTutorial::IsShowing(); }, 60 * 4)) ReadTutorial();
        const bool won = PlayToTheEnd();
        Note("classic level " + std::to_string(Profile().levelByGameType(EGameType::Classic)) +
             (won ? " won" : " lost"));
        if (Profile().levelByGameType(EGameType::Classic) >= 10) break;
        if (won)
            ASSERT_TRUE(Tap(PopupWin::GetInstance()->buttonNext));
        else
            ASSERT_TRUE(Tap(PopupLose::GetInstance()->buttonReplay));
        TapPlayOnStartPopup();
    }
    ASSERT_EQ(Profile().levelByGameType(EGameType::Classic), 10) << "ten classic levels won";
    ASSERT_TRUE(Tap(PopupWin::GetInstance()->buttonHome));
    ASSERT_TRUE(Until([this] { return SceneName() == "SceneMenu"; }, 600));

    // ---- the rating prompt, then the world map and an alien region
    Note("the rating prompt and the world map");
    ASSERT_TRUE(Until([] { return PopupTutorial::IsShowing(); }, 300));
    EXPECT_EQ(PopupTutorial::GetInstance()->currentPage(), "tutorial_6");
    ReadTutorial();
    ASSERT_TRUE(Until([this] { return PopupCount() == 0; }, 300));
    menu = Menu();
    ASSERT_TRUE(Tap(menu->buttonWorld));
    ASSERT_TRUE(Until([] { return PopupWorld::IsShowing(); }, 60));
    ASSERT_TRUE(Until([] { return PopupTutorial::IsShowing(); }, 60 * 7)) << "the first visit's warning and tutorial";
    EXPECT_EQ(PopupTutorial::GetInstance()->currentPage(), "tutorial_7");
    ReadTutorial();
    UIArea* southAmerica = nullptr;
    for (UIArea* area : All<UIArea>())
        if (area->gameType == EGameType::AlienNamMy) southAmerica = area;
    ASSERT_NE(southAmerica, nullptr);
    Frames(60);
    ASSERT_TRUE(Tap(southAmerica->buttonSelect));
    TapPlayOnStartPopup();
    PilotTheLevel();
    ASSERT_TRUE(Until(
        [this] {
            return ServiceLocator::ServiceAvailable<LevelViewController>() &&
                   Level().levelState() == LevelState::Playing;
        },
        600));
    EXPECT_EQ(Profile().tmpData.gameType, EGameType::AlienNamMy);
    Frames(60 * 5);
    EXPECT_FALSE(PopupTutorial::IsShowing()) << "alien levels have no level tutorial";
    const bool alienWon = PlayToTheEnd();
    Note(std::string("the first alien level ") + (alienWon ? "won" : "lost"));
    Frames(60);

    // ---- a second launch keeps all of it
    Note("the second launch");
    engine_.reset();
    SessionState::BeginNew();
    Boot(dir.path());
    ASSERT_TRUE(Until([this] { return SceneName() == "SceneMenu"; }, 600)) << "later launches open the menu";
    EXPECT_EQ(Profile().levelByGameType(EGameType::Classic), 10);
    EXPECT_EQ(Profile().levelByGameType(EGameType::AlienNamMy), alienWon ? 1 : 0);
    EXPECT_EQ(Profile().data.language, "fr");
    EXPECT_FALSE(Profile().data.useDPadController);
    EXPECT_TRUE(Profile().IsShowedUI(UiName::PopupRate));
    EXPECT_TRUE(Profile().IsOfferGiftClaimed(OfferAndGift::OfferStarterKit));
    EXPECT_TRUE(Profile().IsShowedContent(WorldRegions::kWorldWarning));
    const auto& shown = Profile().data.showedTutorial;
    EXPECT_NE(std::find(shown.begin(), shown.end(), "tutorial_1"), shown.end());
}

}  // namespace
