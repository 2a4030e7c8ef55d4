// The game scene's HUD in the shipped game: a fresh profile boots straight into the first
// level, so every case here plays the real scene with its real layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "GamePlay/Controller/LevelViewController/LevelViewController.h"
#include "GamePlay/Controller/PlayerController/DpadController.h"
#include "GamePlay/Controller/PlayerController/FireUIController.h"
#include "GamePlay/Controller/PlayerController/JoystickController.h"
#include "GamePlay/Elements/Tank/TankController.h"
#include "Manager/Data/ManagerUserData.h"
#include "Manager/AdMulti/ManagerAdMulti.h"
#include "Manager/ManagerEvents.h"
#include "UI/CommonElements/ChooseController.h"
#include "UI/Popup/PopupLose/UITargetRemaining.h"
#include "UI/Popup/PopupPause.h"
#include "UI/Popup/PopupShop/PopupShop.h"
#include "UI/Scene/CanvasPopup.h"
#include "UI/Scene/GameScene/GameSceneElements/ButtonActiveBooster.h"
#include "UI/Scene/GameScene/SceneGame.h"
#include "engine/Engine.h"
#include "engine/Input/Input.h"
#include "engine/Scene/World.h"
#include "engine/UI/UiImage.h"
#include "engine/UI/UiText.h"
#include "support/GameFixture.h"

// Boots a fresh profile into the first level and hands the tests the live scene, level data,
// profile and event dispatcher. Most tests follow one pattern: change the level's or profile's
// records directly, send the matching event, then read the HUD's own objects. Where no frame is
// run between the event and the check, the test also demands that the HUD reacts within the call.
// Tests that wait for popups, count-ups, booster drops or adverts step frames, which keep running
// while the time scale is zero. The pointers are borrowed from the running game and are set once
// SetUp has seen the level playing.
class SceneGameTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Boot(dir.path());
        // Boot, the scene load and the level's start-up.
        for (int i = 0; i < 600 && !Ready(); ++i) Frames(1);
        ASSERT_TRUE(Ready()) << "the level never started";
        SkipLevelTutorials();
        scene = FindScene();
        ASSERT_NE(scene, nullptr);
        level = ServiceLocator::GetService<LevelViewController>();
        profile = ServiceLocator::GetService<ManagerUserData>();
        events = ServiceLocator::GetService<ManagerEvents>();
    }

    bool Ready() {
        // Ready is polled from the first frame of the boot, when the service may not exist yet, so
        // availability is checked before the service is fetched.
        if (!ServiceLocator::ServiceAvailable<LevelViewController>()) return false;
        auto* l = ServiceLocator::GetService<LevelViewController>();
        return l && l->levelState() == LevelState::Playing;
    }
    // Looks the HUD up afresh on each call, so a test can compare the result with the stored scene
    // to learn whether the scene was replaced.
    SceneGame* FindScene() {
        engine::GameObject* hud = engine_->world().Find("GameHud");
        return hud ? hud->GetComponent<SceneGame>() : nullptr;
    }
    engine::GameObject* Hud(const std::string& path) { return scene->gameObject()->Find(path); }
    // One entry per icon in child order, taken from the icon's own switch. Returning the whole
    // list lets a test see which icons are lit, not just how many.
    std::vector<bool> LifeIcons() {
        std::vector<bool> shown;
        for (engine::GameObject* icon : scene->lifes->gameObject()->children()) shown.push_back(icon->activeSelf());
        return shown;
    }
    // Finished rows stay in the container and are only switched off, so counting the children
    // would count them too.
    int VisibleTargetRows() {
        int n = 0;
        for (engine::GameObject* row : scene->targetContainer->children()) n += row->activeSelf() ? 1 : 0;
        return n;
    }
    std::string ScoreText() { return scene->textScore->text(); }

    TempDir dir;
    SceneGame* scene = nullptr;
    LevelViewController* level = nullptr;
    ManagerUserData* profile = nullptr;
    ManagerEvents* events = nullptr;
};

TEST_F(SceneGameTest, LifeIconsShowTheLivesLeft) {
    // Five icons are all there are: 7 lives light the same five as 5 do, and 0 lights none. The
    // values go up and down, so icons must be switched back on as well as off.
    const struct {
        int32_t life;
        std::vector<bool> shown;
    } cases[] = {
        {3, {true, true, true, false, false}},   {0, {false, false, false, false, false}},
        {5, {true, true, true, true, true}},     {7, {true, true, true, true, true}},
        {1, {true, false, false, false, false}},
    };
    for (const auto& c : cases) {
        level->Data().Life = c.life;
        // No frame follows, so the icons must be right by the time the dispatcher returns.
        events->DispatcherListener(EventId::UpdateUI);
        EXPECT_EQ(LifeIcons(), c.shown) << c.life << " lives";
    }
}

TEST_F(SceneGameTest, PicturesOfThePlayersTankRedressTheMomentThePaletteChanges) {
    // Reads the sprite's name anew at each use, so it reports the picture of the moment rather
    // than one kept from before the change.
    auto sprite = [&](const std::string& path) { return Hud(path)->GetComponent<engine::UiImage>()->sprite; };
    // The colour-blind case comes first because a new profile would otherwise start on the
    // pictures being tested; going back to Standard then checks the change in the other direction.
    const struct {
        ESidePalette palette;
        std::string life, shield, star;
    } cases[] = {
        {ESidePalette::ColourBlind, "hud_life_cb", "item_shield_tank_cb", "item_star"},
        {ESidePalette::Standard, "hud_life", "item_shield_tank", "item_star"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToName(c.palette));
        profile->data.sidePalette = c.palette;
        // The setting is stored first and announced second: the event is only a signal, and its
        // listeners look up the palette for themselves.
        events->DispatcherListener(EventId::SidePaletteChanged);
        for (engine::GameObject* icon : scene->lifes->gameObject()->children())
            EXPECT_EQ(icon->GetComponent<engine::UiImage>()->sprite, c.life) << icon->name();
        EXPECT_EQ(sprite("Safe/Controls/Boosters/ShieldTank/Icon"), c.shield);
        // Pictures without the player's tank in them stay as they are.
        EXPECT_EQ(sprite("Safe/Controls/Boosters/Star/Icon"), c.star);
    }
}

TEST_F(SceneGameTest, StartUpShowsTheLevelAndOneRowPerTargetAndOpensTheDoors) {
    EXPECT_EQ(profile->tmpData.playTime, 1);
    EXPECT_EQ(engine::Engine::Get().time().timeScale(), 1.f);
    auto* label = Hud("Safe/TopBar/Level")->GetComponent<MultiLanguage>();
    // Levels are stored from zero and shown from one, so a fresh profile's level 0 reads as 1. The
    // space in front belongs to the expected text.
    EXPECT_EQ(label->ext(), " " + std::to_string(profile->level() + 1));
    // With no targets the loop below would check nothing and still pass.
    ASSERT_FALSE(level->Data().Targets.empty());
    EXPECT_EQ(scene->targetRows().size(), level->Data().Targets.size());
    for (size_t i = 0; i < scene->targetRows().size(); ++i) {
        UITargetRemaining* row = scene->targetRows()[i].Get();
        ASSERT_NE(row, nullptr);
        const EntityBalance& target = level->Data().Targets[i];
        // Compares addresses, not values: each row points at the level's own record and so sees
        // later changes to its balance. The list must therefore stay in place for as long as the
        // rows refer to it.
        EXPECT_EQ(row->target(), &target) << "rows follow the level's own records, in order";
        EXPECT_EQ(row->text->text(), "x" + std::to_string(target.balance));
        EXPECT_FALSE(row->image->sprite.empty());
    }
}

TEST_F(SceneGameTest, TargetRowsFollowTheCountsAndHideAtZero) {
    // A reference, because the rows watch these very records; changing a copy would leave the HUD
    // as it was.
    auto& targets = level->Data().Targets;
    ASSERT_FALSE(targets.empty());
    targets[0].balance = 2;
    events->DispatcherListener(EventId::UpdateUI);
    EXPECT_EQ(scene->targetRows()[0]->text->text(), "x2");
    for (auto& t : targets) t.balance = 0;
    events->DispatcherListener(EventId::UpdateUI);
    EXPECT_EQ(VisibleTargetRows(), 0);
    // A level whose targets are all done before the rows are built shows none either.
    scene->InitTargets();
    EXPECT_EQ(VisibleTargetRows(), 0);
}

TEST_F(SceneGameTest, SwitchingTheControlShowsTheOtherAtOnceAndTheTankFollows) {
    // The tank appears some time after the level starts, so it is asked for again after each frame
    // until it reports ready.
    TankController* tank = nullptr;
    for (int i = 0; i < 300 && !(tank && tank->data.ready); ++i) {
        Frames(1);
        tank = level->TankAlly();
    }
    ASSERT_TRUE(tank && tank->data.ready);
    auto* chooser = Hud("Safe/Controls/Chooser")->GetComponent<ChooseController>();
    ASSERT_NE(chooser, nullptr);
    engine::GameObject* dpad = scene->dpadController.Get();
    engine::GameObject* joystick = scene->joystickController.Get();
    ASSERT_TRUE(profile->data.useDPadController) << "a new profile starts on the pad";
    // Both sides are compared as IMoveController pointers, since a class with several bases may
    // have a different address for each of them.
    EXPECT_EQ(tank->moveController(), static_cast<IMoveController*>(dpad->GetComponent<DpadController>()));

    // The profile starts on the pad, so the first press leads to the joystick. Four presses go
    // each way twice, which also shows that a control works again after it has been hidden.
    const bool expectDpad[] = {false, true, false, true};
    for (bool useDpad : expectDpad) {
        // Nothing advances a frame between this call and the checks below, so the stored setting,
        // the shown control, the registered service and the tank must all have changed inside it.
        chooser->Change();
        EXPECT_EQ(profile->data.useDPadController, useDpad);
        EXPECT_EQ(dpad->activeSelf(), useDpad) << "no frame in between";
        EXPECT_EQ(joystick->activeSelf(), !useDpad);
        // The two components are different classes, so each is cast to the shared interface to
        // give the conditional expression a single type.
        IMoveController* shown = useDpad ? static_cast<IMoveController*>(dpad->GetComponent<DpadController>())
                                         : static_cast<IMoveController*>(joystick->GetComponent<JoystickController>());
        EXPECT_EQ(ServiceLocator::GetService<IMoveController>(), shown);
        EXPECT_EQ(tank->moveController(), shown) << "the tank takes the shown control";
        EXPECT_EQ(Hud("Safe/Controls/Chooser/DpadIcon")->activeSelf(), useDpad);
    }
}

TEST_F(SceneGameTest, TwoQuickScoreCountUpsEndAtTheExactScore) {
    level->Data().Score = 100;
    events->DispatcherListener(EventId::UpdateScore);
    // Six frames are enough to start the count and too few to finish it, which is what the two
    // bounds below rely on.
    Frames(6);
    const int shownMidway = std::stoi(ScoreText());
    EXPECT_GT(shownMidway, 0);
    EXPECT_LT(shownMidway, 100) << "counting, not jumping";
    // The score changes again while the first count towards 100 is still running, so two counts
    // write to the same text.
    level->Data().Score = 250;
    events->DispatcherListener(EventId::UpdateScore);
    EXPECT_EQ(scene->runningCountUps(), 2u);
    // Long enough for both counts to end. The text must then read 250: the older count must not
    // have the last word with its own target of 100.
    Frames(40);
    EXPECT_EQ(scene->runningCountUps(), 0u);
    EXPECT_EQ(ScoreText(), "250");
    EXPECT_EQ(scene->cachedScore(), 250);
}

TEST_F(SceneGameTest, TestControlThatWouldReachLevelZeroDoesNothing) {
    const int32_t before = profile->level();
    // The deltas below are meaningful only from the first level, where none of them leads on to a
    // later one.
    ASSERT_EQ(before, 0) << "a fresh profile plays the first level";
    const int32_t deltas[] = {0, -1, -5};
    for (int32_t delta : deltas) {
        scene->OnBtnTestLevelPressed(delta);
        Frames(2);
        EXPECT_EQ(profile->level(), before) << delta;
        // A scene change would bring a different HUD, so finding the same object again shows that
        // the level was not reloaded.
        EXPECT_EQ(FindScene(), scene) << "no scene change for " << delta;
    }
}

TEST_F(SceneGameTest, TestControlsShowOnlyInDebugMode) {
    EXPECT_FALSE(profile->data._debug);
    EXPECT_FALSE(scene->testControls->activeSelf());
}

TEST_F(SceneGameTest, PauseButtonStopsTimeUnderThePausePopupAndContinueResumes) {
    ASSERT_TRUE(ServiceLocator::ServiceAvailable<CanvasPopup>()) << "the game scene carries the popup canvas";
    scene->buttonPause->Click();
    // Checked before any frame runs: the press itself must stop time, not the popup once it has
    // appeared.
    EXPECT_EQ(engine::Engine::Get().time().timeScale(), 0.f);
    Frames(60);
    ASSERT_TRUE(PopupPause::IsShowing());
    // A second press while the popup is up opens nothing more.
    scene->buttonPause->Click();
    // One Continue must be enough. Had the second press taken another stop, the time scale would
    // still be zero after this one.
    PopupPause::GetInstance()->OnButtonContinuePressed();
    Frames(60);
    EXPECT_EQ(engine::Engine::Get().time().timeScale(), 1.f);
    EXPECT_FALSE(PopupPause::IsShowing());
}

TEST_F(SceneGameTest, BoosterButtonsShowTheStockAndSpendOneWhenCalledIn) {
    auto* button = Hud("Safe/Controls/Boosters/Star")->GetComponent<ButtonActiveBooster>();
    ASSERT_NE(button, nullptr);
    auto* amount = Hud("Safe/Controls/Boosters/Star/Badge/Amount")->GetComponent<engine::UiText>();
    // SetBalance adds, so the difference is passed: from a stock of 5 this adds -3 and leaves 2.
    profile->SetBalance(Items::ItemStar, 2 - profile->GetBalance(Items::ItemStar));
    events->DispatcherListener(EventId::UpdateCurrency);
    EXPECT_EQ(amount->text(), "2");

    button->OnButtonPressed();
    // Accepts either state, because the drop may still be on its way or already finished with the
    // stock down to 1.
    EXPECT_TRUE(LevelViewController::HaveStartingBooster(Items::ItemStar) || profile->GetBalance(Items::ItemStar) == 1)
        << "the drop is under way or done";
    // A second press while it drops changes nothing.
    button->OnButtonPressed();
    // Gives the drop time to land. A stock of 1 afterwards proves that the second press cost
    // nothing; had it counted, the stock would be 0.
    Frames(240);
    EXPECT_EQ(profile->GetBalance(Items::ItemStar), 1);
    EXPECT_EQ(amount->text(), "1");
    EXPECT_FALSE(LevelViewController::HaveStartingBooster(Items::ItemStar));
}

TEST_F(SceneGameTest, UnownedBoosterOpensTheShopOverThePausedLevel) {
    auto* button = Hud("Safe/Controls/Boosters/Ice")->GetComponent<ButtonActiveBooster>();
    // Empties the stock, because a press with ice in hand would call the booster in instead of
    // opening the shop.
    profile->SetBalance(Items::ItemIce, -profile->GetBalance(Items::ItemIce));
    button->OnButtonPressed();
    EXPECT_FALSE(LevelViewController::HaveStartingBooster(Items::ItemIce));
    // Asserted before the shop has had a frame to open, so no part of the level runs on in
    // between.
    EXPECT_EQ(engine::Engine::Get().time().timeScale(), 0.f) << "the level waits while the shop is up";
    Frames(60);
    ASSERT_TRUE(PopupShop::IsShowing());
    PopupShop::GetInstance()->OnButtonClosePressed();
    Frames(60);
    EXPECT_FALSE(PopupShop::IsShowing());
    EXPECT_EQ(engine::Engine::Get().time().timeScale(), 1.f) << "closing the shop resumes the level";
}

// Whatever stops the level (the pause popup, the shop, an advert) holds its own stop: the level
// goes on only when the last of them is gone, whichever goes first.
TEST_F(SceneGameTest, StopsOverStopsResumeTheLevelOnlyWhenTheLastOneEnds) {
    enum class Step { OpenPause, ClosePause, OpenShop, CloseShop, StartAdvert, AwaitAdvertEnd };
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    // The orders matter more than the pairs. In the pause popup closed before the advert ends, the
    // stops held after each step are 1, 2, 1, 0, so the time scale must read 0, 0, 0, 1. A single
    // flag cleared by whichever stop ends first would let the level run at the third step.
    const Case cases[] = {
        {"an advert over the pause popup",
         {Step::OpenPause, Step::StartAdvert, Step::AwaitAdvertEnd, Step::ClosePause}},
        {"the shop over the pause popup", {Step::OpenPause, Step::OpenShop, Step::CloseShop, Step::ClosePause}},
        {"the pause popup during an advert",
         {Step::StartAdvert, Step::OpenPause, Step::AwaitAdvertEnd, Step::ClosePause}},
        {"the pause popup closed before the advert ends",
         {Step::OpenPause, Step::StartAdvert, Step::ClosePause, Step::AwaitAdvertEnd}},
        {"the pause popup closed before the shop",
         {Step::OpenShop, Step::OpenPause, Step::ClosePause, Step::CloseShop}},
    };
    auto* ads = ServiceLocator::GetService<ManagerAdMulti>();
    auto* booster = Hud("Safe/Controls/Boosters/Ice")->GetComponent<ButtonActiveBooster>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case must begin with the level running; a stop left behind by the previous case
        // would make every later result misleading.
        ASSERT_EQ(engine_->time().timeScale(), 1.f);
        bool advertEnded = false;
        int open = 0;  // stops the steps have taken and not yet given back
        for (Step step : c.steps) {
            switch (step) {
                case Step::OpenPause:
                    // Opened directly rather than through the HUD's button, so the popup can also
                    // be raised while the shop or an advert is up.
                    PopupPause::OpenOverGame();
                    ++open;
                    break;
                case Step::ClosePause:
                    PopupPause::GetInstance()->OnButtonContinuePressed();
                    Frames(60);
                    ASSERT_FALSE(PopupPause::IsShowing());
                    --open;
                    break;
                case Step::OpenShop:
                    // With no ice in stock, pressing the booster button is what opens the shop.
                    // The press is called on the button itself, so it works over the pause popup
                    // too.
                    profile->SetBalance(Items::ItemIce, -profile->GetBalance(Items::ItemIce));
                    booster->OnButtonPressed();
                    Frames(60);
                    ASSERT_TRUE(PopupShop::IsShowing());
                    ++open;
                    break;
                case Step::CloseShop:
                    PopupShop::GetInstance()->OnButtonClosePressed();
                    Frames(60);
                    ASSERT_FALSE(PopupShop::IsShowing());
                    --open;
                    break;
                case Step::StartAdvert:
                    // The advert loads while frames go by, and its unit may not exist at first, so
                    // it is tested for null before being asked. Later cases wait here again for a
                    // loaded advert.
                    for (int i = 0;
                         i < 600 && !(ads->Unit(EAdType::Rewarded) && ads->Unit(EAdType::Rewarded)->IsLoaded()); ++i)
                        Frames(1);
                    advertEnded = false;
                    ads->ShowRewardedAd([] {}, UiName::PopupShop, "stop_nesting_test", false);
                    Frames(2);
                    ASSERT_EQ(engine_->time().timeScale(), 0.f) << "the advert stops the level";
                    ++open;
                    break;
                // The end is recognised by the advert's own name leaving the list of holders. The
                // time scale cannot tell, because it stays at zero while a pause popup is still
                // open.
                case Step::AwaitAdvertEnd:
                    // The headless card is watched to its end on real time.
                    for (int i = 0; i < 900 && !engine_->time().Holders().empty() && !advertEnded; ++i) {
                        Frames(1);
                        const auto holders = engine_->time().Holders();
                        advertEnded = std::find(holders.begin(), holders.end(), "advert card") == holders.end();
                    }
                    // Also fails if the advert was gone before this step began, since the loop
                    // then never sees it leave. In the case that closes the popup first, the
                    // advert must therefore outlast the 60 frames spent closing it.
                    ASSERT_TRUE(advertEnded);
                    --open;
                    break;
            }
            // The running count is the test's own model, checked after each step and not only at
            // the end. The number in the message is the step's place in the enum: 0 is OpenPause,
            // 4 is StartAdvert.
            EXPECT_EQ(engine_->time().timeScale(), open > 0 ? 0.f : 1.f) << "after step " << static_cast<int>(step);
        }
        // The time scale alone does not show who is holding it; an empty list proves that every
        // stop was given back.
        EXPECT_TRUE(engine_->time().Holders().empty());
    }
}

// The level played with keys only, as a desktop window would: the tank drives and shoots.
TEST_F(SceneGameTest, KeysDriveAndFireThePlayersTank) {
    TankController* tank = nullptr;
    // Keys pressed before the tank is ready would have nothing to drive, so the test waits for it
    // and gives up after 300 frames.
    for (int i = 0; i < 300 && !(tank && tank->data.ready); ++i) {
        Frames(1);
        tank = level->TankAlly();
    }
    ASSERT_TRUE(tank && tank->data.ready);
    // Copied by value, so it still holds the starting place after the tank has moved.
    const engine::Vec2 start = tank->gameObject()->position();
    auto& input = engine::Engine::Get().input();
    input.InjectKey(engine::Key::Up, true);
    Frames(20);
    EXPECT_EQ(tank->data.movementDirection, (engine::Vec2{0, 1}));
    input.InjectKey(engine::Key::Up, false);
    // Pressed in the same frame as Up is released, like a player rolling from one key to the next;
    // the tank must end up with the new direction alone.
    input.InjectKey(engine::Key::Left, true);
    Frames(20);
    EXPECT_EQ(tank->data.movementDirection, (engine::Vec2{-1, 0}));
    input.InjectKey(engine::Key::Left, false);
    Frames(2);
    EXPECT_EQ(tank->data.movementDirection, (engine::Vec2{0, 0})) << "letting go stops the tank";
    const engine::Vec2 end = tank->gameObject()->position();
    // The moves run along different axes, so they cannot cancel out and bring the tank back to
    // where it began.
    EXPECT_NE(start, end) << "the tank moved";

    input.InjectKey(engine::Key::Space, true);
    Frames(2);
    EXPECT_TRUE(tank->data.fire);
    input.InjectKey(engine::Key::Space, false);
    Frames(2);
    EXPECT_FALSE(tank->data.fire);
}
