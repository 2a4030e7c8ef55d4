// The menu as the hub: its automatic popups one at a time and once per visit, the pending
// popup a screen of the game scene asked for, the currency counters, the tank showcase with its
// three ways to get a tank, and the screen buttons.
#include <gtest/gtest.h>

#include "Manager/ManagerDateTime.h"
#include "Manager/ManagerEvents.h"
#include "Scripts/UI/Hub/HubTestSupport.h"
#include "UI/Popup/PopupNotification/PopupNotification.h"
#include "UI/Popup/PopupOfferStarterKit/PopupOfferStarterKit.h"
#include "UI/Popup/PopupQuickNotification/PopupQuickNotification.h"
#include "UI/Popup/PopupSetting/PopupSetting.h"
#include "UI/Popup/PopupScience.h"
#include "UI/Popup/PopupShop/PopupShop.h"
#include "UI/Popup/Start/PopupStart.h"
#include "UI/Popup/Tutorial/PopupTutorial.h"
#include "UI/Popup/World/PopupWorld.h"
#include "UI/Scene/MenuScene/MenuElements/UICurrency.h"
#include "UI/Scene/MenuScene/MenuElements/UIEffects.h"
#include "UI/Scene/MenuScene/MenuElements/UITankCenter.h"
#include "UI/Scene/MenuScene/MenuElements/UITankCenterContentView.h"
#include "engine/Core/Errors.h"

namespace {

// These tests boot a game into the menu scene, shape the profile, and check what the menu shows by
// itself, what its buttons open and what changes in the profile. Where the automatic popups
// matter, the profile is set first and GoTo then makes a fresh visit, so that the arrival checks
// run against it. Elsewhere the starter kit is claimed beforehand to keep that offer away, and the
// handlers are called directly or through taps. The tests share the popup stack and the pending
// popup request, which is static and survives a scene load.
class MenuHubTest : public HubTest {
protected:
    void TearDown() override {
        // The request belongs to no scene, so one left behind by a test that stopped halfway would
        // still be pending when the next test in the process reaches its menu.
        SceneMenu::ShowOnArrival(UiName::NotSet);
        HubTest::TearDown();
    }
    UITankCenterContentView* Showcase() { return engine_->world().FindObjectOfType<UITankCenterContentView>(); }
    // Tanks count from 1, so 3 looks for the item at Tank1 + 2; this relies on the tank items
    // being consecutive in Items. Cards on inactive objects are found too, and the result is null
    // when no card matches.
    UITankCenter* Card(int tank) {
        for (UITankCenter* card : All<UITankCenter>())
            if (card->commodity.item == static_cast<Items>(static_cast<int>(Items::Tank1) + tank - 1)) return card;
        return nullptr;
    }
    // The automatic popup now up, by what the menu can open on its own.
    std::string AutomaticPopupUp() {
        if (PopupOfferStarterKit::IsShowing()) return "starter";
        // The rating prompt is a tutorial page as well, so it reads as "tutorial_6" here. The
        // starter kit is tested first and wins if both are up.
        if (PopupTutorial::IsShowing()) return PopupTutorial::GetInstance()->currentPage();
        if (PopupStart::IsShowing()) return "start";
        return "";
    }
    // The instance is used unchecked, so callers first wait until the offer is showing.
    void CloseStarterKit() { PopupOfferStarterKit::GetInstance()->Hide(""); }
};

TEST_F(MenuHubTest, TheStarterKitIsOfferedFromTheFirstWonLevelAndOncePerVisitWhileDeclined) {
    struct Case {
        int32_t levelTotal;
        bool offered;
    };
    // 0 and 1 stand on either side of the threshold; 3 shows that the offer is not tied to the
    // first win alone.
    for (const Case& c : {Case{0, false}, Case{1, true}, Case{3, true}}) {
        SCOPED_TRACE(c.levelTotal);
        BootInto("SceneMenu");
        SetClassicLevel(c.levelTotal);
        // The level was set after the menu had already started, so a second visit is needed for
        // its checks to see it.
        GoTo("SceneMenu");
        // For the row without an offer the wait runs its full 180 frames and returns false, which
        // is the expected value there.
        EXPECT_EQ(Until([] { return PopupOfferStarterKit::IsShowing(); }, 180), c.offered);
        if (!c.offered) continue;
        // Declined: it does not come back at the next checks of this visit...
        CloseStarterKit();
        Frames(120);
        EXPECT_FALSE(PopupOfferStarterKit::IsShowing()) << "once per visit";
        EXPECT_FALSE(Menu()->checking()) << "nothing else is due, so the menu stops checking";
        // ...but at the next visit of the menu.
        GoTo("SceneMenu");
        EXPECT_TRUE(Until([] { return PopupOfferStarterKit::IsShowing(); }, 180));
    }
}

TEST_F(MenuHubTest, TheRatingPromptComesOnceEverFromTenLevelsAndIsRecordedOnlyOnceUp) {
    BootInto("SceneMenu");
    // With nine levels the unclaimed starter kit would be due too, and "starter" would be read
    // where nothing is expected.
    Profile().ClaimOfferGift(OfferAndGift::OfferStarterKit);
    SetClassicLevel(9);
    GoTo("SceneMenu");
    Frames(90);
    EXPECT_EQ(AutomaticPopupUp(), "");
    // A visit that shows nothing must not use up the one showing, or the prompt would be missing
    // at level 10.
    EXPECT_FALSE(Profile().IsShowedUI(UiName::PopupRate));

    SetClassicLevel(10);
    GoTo("SceneMenu");
    Frames(90);
    EXPECT_EQ(AutomaticPopupUp(), "tutorial_6");
    // Read while the prompt is still open: the record is made by its coming up, not by its being
    // closed.
    EXPECT_TRUE(Profile().IsShowedUI(UiName::PopupRate));
    PopupTutorial::GetInstance()->Hide("");

    // The level is still 10, so only the record can keep the prompt away on this visit.
    GoTo("SceneMenu");
    Frames(90);
    EXPECT_EQ(AutomaticPopupUp(), "") << "once ever";
}

TEST_F(MenuHubTest, TheScienceShortcutOpensAfterTheStarterKitAndTheRatingPrompt) {
    BootInto("SceneMenu");
    // Twelve levels make both automatic popups due in the same visit: the starter kit from 1 and
    // the rating prompt from 10.
    SetClassicLevel(12);
    // Asked for before the scene loads, as a screen of another scene would do it; the menu finds
    // the request on arrival.
    SceneMenu::ShowOnArrival(UiName::PopupScience);
    GoTo("SceneMenu");
    // The doors first, then the offer.
    ASSERT_TRUE(Until([this] { return AutomaticPopupUp() == "starter"; }, 120));
    EXPECT_EQ(SceneMenu::PendingOnArrival(), UiName::PopupScience) << "waits behind the offer";
    CloseStarterKit();
    ASSERT_TRUE(Until([this] { return AutomaticPopupUp() == "tutorial_6"; }, 60)) << "then the rating prompt";
    EXPECT_EQ(SceneMenu::PendingOnArrival(), UiName::PopupScience);
    PopupTutorial::GetInstance()->Hide("");
    // Then the science screen is asked for (through the popup factory), and the request is spent.
    ASSERT_TRUE(Until([] { return SceneMenu::PendingOnArrival() == UiName::NotSet; }, 60));
    EXPECT_TRUE(PopupScience::IsShowing());
}

TEST_F(MenuHubTest, APendingStartPopupGivesWayToAnAutomaticOne) {
    BootInto("SceneMenu");
    // Two levels are enough for the starter kit but too few for the rating prompt, so exactly one
    // automatic popup competes with the request.
    SetClassicLevel(2);
    SceneMenu::ShowOnArrival(UiName::PopupStart);
    GoTo("SceneMenu");
    ASSERT_TRUE(Until([this] { return AutomaticPopupUp() == "starter"; }, 120));
    // Unlike the science request, which waits its turn, a start request is dropped as soon as the
    // offer is up.
    EXPECT_EQ(SceneMenu::PendingOnArrival(), UiName::NotSet);
    CloseStarterKit();
    Frames(60);
    EXPECT_FALSE(PopupStart::IsShowing());
}

TEST_F(MenuHubTest, ThePendingPopupTableOpensEachScreenOnceAndRefusesOthers) {
    BootInto("SceneMenu");
    Profile().ClaimOfferGift(OfferAndGift::OfferStarterKit);
    // ShowUI is called by hand below, so the popup count must start at zero for each row to be
    // judged by what it opened.
    ASSERT_TRUE(UntilQuiet());
    for (UiName name : {UiName::PopupStart, UiName::PopupTankCenter, UiName::PopupUpgrade, UiName::PopupLuckyWheel,
                        UiName::PopupScience, UiName::NotSet}) {
        SCOPED_TRACE(ToName(name));
        SceneMenu::ShowOnArrival(name);
        EXPECT_NO_THROW(Menu()->ShowUI());
        EXPECT_EQ(SceneMenu::PendingOnArrival(), UiName::NotSet);
        EXPECT_EQ(PopupCount() > 0, name != UiName::NotSet) << "something came up for the player";
        if (PopupStart::IsShowing()) {
            // Opening the start popup from the menu also chooses the campaign to be played.
            EXPECT_EQ(Profile().tmpData.gameType, EGameType::Classic);
        }
        // Deactivating the top object takes it off the popup stack; the inner loop relies on that,
        // since it ends only when Peek returns null.
        for (int i = 0; i < 3 && PopupCount() > 0; ++i) {
            // Whatever opened goes away again before the next row.
            for (auto* top = Ui().Peek(UiCategory::Popup); top; top = Ui().Peek(UiCategory::Popup))
                top->gameObject()->SetActive(false);
        }
    }
    // A name outside the table is refused with an exception instead of being passed over in
    // silence, while NotSet above is accepted and opens nothing.
    SceneMenu::ShowOnArrival(UiName::PopupWin);
    EXPECT_THROW(Menu()->ShowUI(), engine::ArgumentOutOfRangeError);
}

TEST_F(MenuHubTest, TheWorldButtonOpensTheMapFromTenLevelsAndTellsWhyBefore) {
    BootInto("SceneMenu");
    Profile().ClaimOfferGift(OfferAndGift::OfferStarterKit);
    SetClassicLevel(9);
    ASSERT_TRUE(UntilQuiet());
    Menu()->OnBtnWorldPressed();
    EXPECT_TRUE(PopupNotification::IsShowing());
    EXPECT_FALSE(PopupWorld::IsShowing());
    PopupNotification::GetInstance()->Hide("");
    // Only the level changes between the two presses, with no new visit, so the button has to
    // judge the level at the moment it is pressed.
    SetClassicLevel(10);
    Menu()->OnBtnWorldPressed();
    EXPECT_TRUE(PopupWorld::IsShowing());
}

TEST_F(MenuHubTest, EveryScreenButtonReachesItsScreenWithATap) {
    BootInto("SceneMenu");
    Profile().ClaimOfferGift(OfferAndGift::OfferStarterKit);
    SetClassicLevel(10);
    // Ten levels unlock the world map but also make the rating prompt due; marking it as shown
    // keeps it from covering the buttons.
    Profile().ShowUI(UiName::PopupRate);
    GoTo("SceneMenu");
    ASSERT_TRUE(UntilQuiet());
    // Fetched after GoTo, because the visit replaces the scene and the menu object with its
    // buttons.
    SceneMenu* menu = Menu();
    const std::vector<std::pair<const char*, engine::UiButton*>> buttons = {
        {"start", menu->buttonStart.Get()},
        {"world", menu->buttonWorld.Get()},
        {"shop", menu->buttonShop.Get()},
        {"spin", menu->buttonSpin.Get()},
        {"bag", menu->buttonBag.Get()},
        {"upgrade", menu->buttonUpgrade.Get()},
        {"quest", menu->buttonQuest.Get()},
        {"settings", menu->buttonSetting.Get()},
        {"tank", menu->buttonTank.Get()},
        {"daily gift", menu->buttonDailyGift.Get()},
        {"online gift", menu->buttonOnlineGift.Get()},
        {"science", menu->buttonScience.Get()}};
    for (auto [name, button] : buttons) {
        SCOPED_TRACE(name);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(Tap(button)) << "the tap reaches the button";
        Frames(30);
        EXPECT_GT(PopupCount(), 0) << "a screen (or the notice that it cannot open) is up";
        // Every popup has to go, not just the top one, as a remaining one could take the tap meant
        // for the next button.
        for (auto* top = Ui().Peek(UiCategory::Popup); top; top = Ui().Peek(UiCategory::Popup))
            top->gameObject()->SetActive(false);
        Frames(2);
    }
    // The city is a scene of its own.
    EXPECT_TRUE(Tap(menu->buttonCity));
    // This comes last because leaving the menu scene ends the life of the buttons collected above.
    ASSERT_TRUE(Until([this] { return SceneName() == "SceneCity"; }, 300));
}

TEST_F(MenuHubTest, CountersShortenTheirBalanceAndOpenTheShopOnTheirTab) {
    BootInto("SceneMenu");
    Profile().ClaimOfferGift(OfferAndGift::OfferStarterKit);
    ASSERT_TRUE(UntilQuiet());
    // OnSetBalance adds an amount to the balance, so the difference is passed: from 200 gold it
    // would add 1300 to reach 1500.
    Profile().OnSetBalance(Items::Gold, 1500 - Profile().GetBalance(Items::Gold));
    ServiceLocator::GetService<ManagerEvents>()->DispatcherListener(EventId::UpdateCurrency);
    for (UICurrency* counter : All<UICurrency>()) {
        if (counter->currency != Items::Gold) continue;
        EXPECT_EQ(counter->textBalance->text(), "1.5K");
        counter->OnButtonShopPressed();
        EXPECT_TRUE(PopupShop::IsShowing());
        // No frame has run since the press, so the scroll to the tab is still waiting to be
        // carried out.
        EXPECT_TRUE(PopupShop::GetInstance()->IsWaitingToScroll());
    }
}

TEST_F(MenuHubTest, TankPricesReadInThousands) {
    struct Case {
        int32_t amount;
        const char* text;
    };
    // Prices round to whole thousands, so 1500 reads "2K" where a currency counter shows "1.5K";
    // zero keeps its suffix.
    for (const Case& c : {Case{1500, "2K"}, Case{20000, "20K"}, Case{1000, "1K"}, Case{0, "0K"}})
        EXPECT_EQ(UITankCenter::PriceText(c.amount), c.text) << c.amount;
    EXPECT_EQ(UITankCenter::WaitText(120), "02:00");
    EXPECT_EQ(UITankCenter::WaitText(59), "00:59");
}

TEST_F(MenuHubTest, TheShowcaseWrapsRoundAndLetsAPressDuringAGlideGo) {
    BootInto("SceneMenu");
    Profile().ClaimOfferGift(OfferAndGift::OfferStarterKit);
    ASSERT_TRUE(UntilQuiet());
    UITankCenterContentView* view = Showcase();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->index(), 0);
    view->OnChangeTankPressed(-1);
    // Indices run from 0 to 2, so one step down from 0 lands on 2, which is the third tank.
    EXPECT_EQ(view->index(), 2) << "below the first is the last";
    EXPECT_EQ(Profile().data.tankPreviewing, GameEntityId::TankAlly3);
    EXPECT_FALSE(view->previewing()) << "an arrow stops the automatic preview for good";
    EXPECT_TRUE(view->moving());
    view->OnChangeTankPressed(+1);
    EXPECT_EQ(view->index(), 2) << "the press during the glide is let go";
    ASSERT_TRUE(Until([view] { return !view->moving(); }, 60));
    // This press counts because the glide has ended: 2 + 1 passes the last index and returns to 0.
    view->OnChangeTankPressed(+1);
    EXPECT_EQ(view->index(), 0) << "past the last is the first";
}

TEST_F(MenuHubTest, FiveSkipAdsBuyATankAtOnceFourNeedOneAdvert) {
    BootInto("SceneMenu");
    Profile().ClaimOfferGift(OfferAndGift::OfferStarterKit);
    ASSERT_TRUE(UntilQuiet());
    UITankCenter* card = Card(2);
    ASSERT_NE(card, nullptr);
    ASSERT_EQ(Profile().GetBalance(Items::Tank2), 0);

    Profile().OnSetBalance(Items::SkipAd, 5 - Profile().GetBalance(Items::SkipAd));
    card->OnButtonBuyByAdPressed();
    EXPECT_EQ(Profile().GetBalance(Items::Tank2), 1);
    // The price by adverts is five items, and all five are spent in the same call that grants the
    // tank.
    EXPECT_EQ(Profile().GetBalance(Items::SkipAd), 0);
    EXPECT_FALSE(card->buttonBuy->activeSelf());
    EXPECT_TRUE(card->buttonSelect->activeSelf());

    UITankCenter* heavy = Card(3);
    ASSERT_NE(heavy, nullptr);
    // The amount is added, and the purchase above left zero, so the balance is exactly 4, one
    // short of the price.
    Profile().OnSetBalance(Items::SkipAd, 4);
    // Headless, the house advert plays to its end by itself, once one has loaded.
    Frames(120);
    heavy->OnButtonBuyByAdPressed();
    ASSERT_TRUE(Until([this] { return Profile().GetBalance(Items::Tank3) == 1; }, 60 * 60))
        << "skip-ads " << Profile().GetBalance(Items::SkipAd) << ""
        << "the advert brings the fifth item and the tank";
    EXPECT_EQ(Profile().GetBalance(Items::SkipAd), 0);
    // The next advert waits two minutes, shown as 02:00 counting down.
    EXPECT_GT(heavy->AdvertWaitLeft(), 110);
    // At 60 frames a second this is just over one second, enough for a countdown that refreshes
    // each second to replace the price label.
    Frames(65);
    EXPECT_TRUE(heavy->coldownText->gameObject()->activeSelf());
    EXPECT_FALSE(heavy->priceAdText->gameObject()->activeSelf());
}

TEST_F(MenuHubTest, DuringTheAdvertWaitTheButtonDoesNothing) {
    BootInto("SceneMenu");
    Profile().ClaimOfferGift(OfferAndGift::OfferStarterKit);
    ASSERT_TRUE(UntilQuiet());
    engine_->clock().Set(engine_->clock().Now());
    auto* clock = ServiceLocator::GetService<ManagerDateTime>();
    // Stores the end of the wait under the key the cards use, as if an advert had just been
    // watched, so none has to be played here.
    clock->Set(UITankCenter::key, engine_->clock().Now().AddSeconds(UITankCenter::kAdvertWaitSeconds));
    UITankCenter* card = Card(2);
    ASSERT_NE(card, nullptr);
    card->UpdateAdvertWait();
    EXPECT_EQ(card->coldownText->text(), "02:00");
    Frames(130);
    // 130 frames are a little over two seconds, so about 01:57 is left; comparing four characters
    // accepts anything from 01:50 to 01:59.
    EXPECT_EQ(card->coldownText->text().substr(0, 4), "01:5") << "counting down each second";
    card->OnButtonBuyByAdPressed();
    Frames(60 * 20);
    // An advert would have brought a skip-ad item, so a balance of zero shows that the press
    // earned nothing.
    EXPECT_EQ(Profile().GetBalance(Items::SkipAd), 0);
    EXPECT_EQ(Profile().GetBalance(Items::Tank2), 0);
}

TEST_F(MenuHubTest, BuyingWithoutEnoughGoldOpensTheGoldShopAndSelectingSwitchesTank) {
    BootInto("SceneMenu");
    Profile().ClaimOfferGift(OfferAndGift::OfferStarterKit);
    ASSERT_TRUE(UntilQuiet());
    UITankCenter* card = Card(2);
    ASSERT_NE(card, nullptr);
    card->OnButtonBuyPressed();
    EXPECT_TRUE(PopupShop::IsShowing());
    EXPECT_EQ(Profile().GetBalance(Items::Tank2), 0);
    PopupShop::GetInstance()->Hide("");

    // The price is added to whatever gold is there, so the balance covers it whatever the profile
    // started with.
    Profile().OnSetBalance(Items::Gold, card->price.balance);
    card->OnButtonBuyPressed();
    EXPECT_EQ(Profile().GetBalance(Items::Tank2), 1);
    // Buying only grants the tank; selecting it is a separate press, after which the card no
    // longer offers the select button.
    card->OnButtonSelectPressed();
    EXPECT_EQ(Profile().data.tankSelecting, GameEntityId::TankAlly2);
    EXPECT_FALSE(card->buttonSelect->activeSelf());
}

TEST_F(MenuHubTest, TheCelebrationPlaysAtMostOnceEveryThreeSeconds) {
    BootInto("SceneMenu");
    Profile().ClaimOfferGift(OfferAndGift::OfferStarterKit);
    ASSERT_TRUE(UntilQuiet());
    UIEffects* effects = engine_->world().FindObjectOfType<UIEffects>();
    ASSERT_NE(effects, nullptr);
    auto* events = ServiceLocator::GetService<ManagerEvents>();
    events->DispatcherListener(EventId::UpgradeLevel);
    EXPECT_FLOAT_EQ(effects->delay(), UIEffects::kQuietSeconds);
    Frames(60);
    // The remaining time is taken right before the second event with no frame between, so any
    // difference could only come from the event restarting the wait.
    const float left = effects->delay();
    events->DispatcherListener(EventId::UpgradeLevel);
    EXPECT_FLOAT_EQ(effects->delay(), left) << "ignored during the quiet time";
    // Together with the 60 frames above this makes 190, just past the 180 of three seconds, so the
    // next event starts a full quiet time again.
    Frames(130);
    events->DispatcherListener(EventId::UpgradeLevel);
    EXPECT_FLOAT_EQ(effects->delay(), UIEffects::kQuietSeconds);
}

}  // namespace
