// The shop: packs for gold or gems, its balances, offers for an advert, the free-booster draw,
// and the scroll to a tab's section that must also happen over a paused level.
#include <gtest/gtest.h>

#include <string>

#include "Scripts/UI/Popup/SmallPopupsTestSupport.h"
#include "UI/Popup/PopupQuickNotification/PopupQuickNotification.h"
#include "UI/Popup/PopupShop/PopupShop.h"
#include "UI/Popup/PopupShop/ShopBoosterDetail.h"
#include "UI/Popup/PopupShop/ShopBoosterFreeDetail.h"
#include "UI/Popup/PopupShop/ShopItemDetail.h"
#include "UI/Scene/MenuScene/MenuElements/UICurrency.h"
#include "Manager/ServiceUtils.h"
#include "engine/Core/Errors.h"

namespace {

// Opens the shop, buys through the buttons of its offers and compares balances, counter texts and
// scroll position before and after. Open shows it without naming a tab, while the tests about
// scrolling call Show with an EShop value, which starts a short wait and then a glide. Offers for
// an advert are settled by closing the card that the fixture's cards object recorded. The
// free-booster draw keeps its memory in SessionState, so a test of it clears that list first.
class PopupShopTest : public SmallPopupsTest {
protected:
    PopupShop* Open() {
        PopupShop* popup = PopupShop::GetInstance();
        popup->Show("");
        Frames(2);
        return popup;
    }
    template <typename T>
    T* Offer(PopupShop* shop, const std::string& path) {
        // A wrong path and an object without a T both give null, so callers assert on the result
        // before using it.
        engine::GameObject* o = shop->gameObject()->Find("Panel/Scroll/Content/" + path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    // 1 is the top of the list and smaller values lie further down, which is why a value under 0.5
    // stands for the booster section.
    float ScrollY(PopupShop* shop) { return shop->scrollView->verticalNormalizedPosition(); }
    // The text of the shop's own counter of `currency`.
    std::string BalanceShown(PopupShop* shop, Items currency) {
        for (UICurrency* counter : shop->gameObject()->GetComponentsInChildren<UICurrency>(true))
            if (counter->currency == currency && counter->textBalance.Get()) return counter->textBalance->text();
        // No balance reads like this, so a missing counter shows up as a plain mismatch in the
        // failure message.
        return "(no counter)";
    }
};

struct PackCase {
    const char* name;
    const char* pack;  // in the booster section
    Items currency;
    // Brought to exactly this amount before the purchase, whatever earlier rows left behind.
    int32_t held;
    bool bought;
};

// Opened on the booster tab, as over a level: a purchase that fails says what is missing and
// leaves the list where the player was; the balances at the top follow every purchase.
TEST_F(PopupShopTest, APackIsBoughtWhenAffordableElseTheShopSaysSoAndStaysWhereItWas) {
    // 500 gold is exactly the price: a balance equal to it has to be enough and leaves 0, while
    // 499 misses by one.
    const PackCase cases[] = {
        {"gold pack, enough gold", "BoosterContainer/Pack0", Items::Gold, 500, true},
        {"gold pack, one gold short", "BoosterContainer/Pack0", Items::Gold, 499, false},
        {"gem pack, enough gems", "BoosterContainer/Pack1", Items::BlueGem, 25, true},
        {"gem pack, no gems", "BoosterContainer/Pack1", Items::BlueGem, 0, false},
    };
    CountCurrencyUpdates();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PopupShop* shop = PopupShop::GetInstance();
        shop->Show(EShop::Booster);
        // Long enough for the wait and the glide to end. A list still moving when its position is
        // taken below would fail the check that it stays put.
        Seconds(0.8f);
        auto* pack = Offer<ShopBoosterDetailSoftCurrency>(shop, c.pack);
        ASSERT_NE(pack, nullptr);
        ASSERT_EQ(pack->price.item, c.currency);
        // SetBalance adds its amount to the balance, so the difference is passed: with 120 in hand
        // and 500 wanted that is 380.
        userData->SetBalance(c.currency, c.held - userData->GetBalance(c.currency));
        // The counters on screen follow this event. It is sent before the update count is taken,
        // so it is not mistaken for one caused by the purchase.
        smallpopups::DispatchUpdateCurrency();
        EXPECT_EQ(BalanceShown(shop, c.currency), std::to_string(c.held));
        std::vector<int32_t> before;
        for (const auto& item : pack->commodity) before.push_back(userData->GetBalance(item.item));
        // The counter runs on through all the rows, so each row compares against its own starting
        // value.
        const int updates = CurrencyUpdates();
        const float scrolled = ScrollY(shop);
        ASSERT_LT(scrolled, 0.5f) << "on the booster section";

        pack->buttonBuy->Click();
        // Time enough for an unwanted scroll to begin and show itself in the checks below.
        Seconds(0.7f);

        for (size_t i = 0; i < pack->commodity.size(); ++i)
            EXPECT_EQ(userData->GetBalance(pack->commodity[i].item),
                      before[i] + (c.bought ? pack->commodity[i].balance : 0));
        const int32_t left = c.bought ? c.held - pack->price.balance : c.held;
        EXPECT_EQ(userData->GetBalance(c.currency), left);
        EXPECT_EQ(BalanceShown(shop, c.currency), std::to_string(left));
        // One event per purchase, although the price and several boosters change at once.
        EXPECT_EQ(CurrencyUpdates() - updates, c.bought ? 1 : 0);
        EXPECT_FLOAT_EQ(ScrollY(shop), scrolled) << "the list stays where it was";
        EXPECT_FALSE(shop->IsWaitingToScroll());
        EXPECT_FALSE(shop->IsScrolling());
        if (!c.bought) {
            ASSERT_TRUE(PopupQuickNotification::IsShowing());
            const std::string name = c.currency == Items::Gold ? language->Get("gold") : language->Get("diamond");
            EXPECT_EQ(PopupQuickNotification::GetInstance()->text(), "Not enough " + name + "!");
            // The duration counts down: of the toast's five seconds, the 0.7 waited above are
            // gone, which leaves 4.3.
            EXPECT_NEAR(PopupQuickNotification::GetInstance()->duration(), 5.f - 0.7f, 0.05f);
            // Otherwise the next row that fails to buy could find this toast and pass without one
            // of its own.
            PopupQuickNotification::GetInstance()->Hide("");
        }
        shop->Hide("");
        Seconds(0.5f);
    }
}

// Both balances show as the shop opens, over whatever screen opened it.
TEST_F(PopupShopTest, TheShopShowsTheGoldAndGemBalances) {
    userData->SetBalance(Items::Gold, 12345 - userData->GetBalance(Items::Gold));
    userData->SetBalance(Items::BlueGem, 67 - userData->GetBalance(Items::BlueGem));
    PopupShop* shop = Open();
    // The expected text comes from the same formatter, so the test does not fix how thousands are
    // written.
    EXPECT_EQ(BalanceShown(shop, Items::Gold), ServiceUtils::ToString(12345, true));
    EXPECT_EQ(BalanceShown(shop, Items::BlueGem), "67");
}

TEST_F(PopupShopTest, AnAdvertOfferGrantsOnlyAfterTheRewardedAdvertWasWatched) {
    Seconds(1.5f);  // the first rewarded advert loads
    CountCurrencyUpdates();
    PopupShop* shop = Open();
    auto* gold = Offer<ShopItemDetail>(shop, "GoldContainer/Offer0");
    ASSERT_NE(gold, nullptr);
    const int32_t goldBefore = userData->GetBalance(Items::Gold);
    const int32_t allowance = userData->GetBalance(Items::Ad);
    // Takes SkipAd to zero by adding its own negative; the test then expects a card for each click
    // on the offer.
    userData->SetBalance(Items::SkipAd, -userData->GetBalance(Items::SkipAd));

    // Closed early: nothing.
    gold->buttonBuy->Click();
    Frames(3);
    // There has to be a card before the next line can close one.
    ASSERT_EQ(cards.shown.size(), 1u);
    cards.Close(false);
    Frames(3);
    EXPECT_EQ(userData->GetBalance(Items::Gold), goldBefore);
    EXPECT_EQ(userData->GetBalance(Items::Ad), allowance);
    EXPECT_EQ(CurrencyUpdates(), 0);

    // Watched to the end: the gold, paid with one advert allowance.
    Seconds(1.5f);
    gold->buttonBuy->Click();
    Frames(3);
    // The list of shown cards keeps the first one, so the second advert makes it two.
    ASSERT_EQ(cards.shown.size(), 2u);
    cards.Close(true);
    Frames(3);
    EXPECT_EQ(userData->GetBalance(Items::Gold), goldBefore + gold->commodity.balance);
    EXPECT_EQ(userData->GetBalance(Items::Ad), allowance - 1);
    // Granting the gold and taking the allowance together raise a single event.
    EXPECT_EQ(CurrencyUpdates(), 1);
}

TEST_F(PopupShopTest, TheFreeBoosterIsGrantedAfterTheAdvertAndReplacedByANewDraw) {
    Seconds(1.5f);
    PopupShop* shop = Open();
    ShopBoosterFreeDetail* free = shop->boosterFreeDetail.Get();
    ASSERT_NE(free, nullptr);
    // What the HUD's booster button does.
    free->SetBooster(Items::ItemIce);
    EXPECT_EQ(free->textBalance->text(), "x1");
    const int32_t ice = userData->GetBalance(Items::ItemIce);
    free->buttonBuy->Click();
    Frames(3);
    ASSERT_EQ(cards.shown.size(), 1u);
    cards.Close(true);
    Frames(3);
    EXPECT_EQ(userData->GetBalance(Items::ItemIce), ice + 1);
    // Again a single booster, now from the new draw. The draw may land on any of the eight,
    // ItemIce included, so only the range is checked.
    EXPECT_EQ(free->commodity().balance, 1);
    EXPECT_GE(static_cast<int>(free->commodity().item), static_cast<int>(Items::ItemShieldTank));
    EXPECT_LE(static_cast<int>(free->commodity().item), static_cast<int>(Items::ItemLife));
}

TEST_F(PopupShopTest, ABoosterAlreadyOfferedEverywhereIsTakenFromTheFifthDrawWithoutGrowingTheList) {
    // An empty list takes the first draw and remembers it.
    SessionState::Current().shopFreeBoosters.clear();
    const Items first = ShopBoosterFreeDetail::PickRandomBooster();
    // The draw itself enters its result in the list; the caller adds nothing.
    EXPECT_EQ(SessionState::Current().shopFreeBoosters, std::vector<Items>{first});
    // All eight offered: a booster still comes out, and the list stays as it was.
    SessionState::Current().shopFreeBoosters.clear();
    // The boosters are consecutive enum values, which lets a plain count from the first to the
    // last cover all eight.
    for (int i = static_cast<int>(Items::ItemShieldTank); i <= static_cast<int>(Items::ItemLife); ++i)
        SessionState::Current().shopFreeBoosters.push_back(static_cast<Items>(i));
    // With everything on offer no draw can find a new booster, so insisting on one would never
    // end; the method has to settle for a repeat.
    const Items drawn = ShopBoosterFreeDetail::PickRandomBooster();
    EXPECT_GE(static_cast<int>(drawn), static_cast<int>(Items::ItemShieldTank));
    EXPECT_LE(static_cast<int>(drawn), static_cast<int>(Items::ItemLife));
    EXPECT_EQ(SessionState::Current().shopFreeBoosters.size(), 8u);
}

TEST_F(PopupShopTest, OpeningOnATabWaitsATenthOfAnUnscaledSecondThenGlidesThereEvenWhilePaused) {
    // The variable keeps the hold until the test ends, so the wait and the glide below have to run
    // on unscaled time.
    auto stopHold = eng->time().Hold("test");  // opened from a paused level
    PopupShop* shop = PopupShop::GetInstance();
    // Starting at the top gives the glide a distance to cover.
    shop->scrollView->SetVerticalNormalizedPosition(1.f);
    shop->Show(EShop::Booster);
    Frames(1);
    const float target = shop->CentredPosition(*shop->boosterContainer.Get()).y;
    ASSERT_LT(target, 0.5f) << "the booster section sits low in the shop";
    // About 0.05 seconds in, the tenth of a second is not yet over. The next step reaches about
    // 0.15, which is inside the glide, and the last one about 0.75, when it is done.
    Seconds(0.05f);
    EXPECT_TRUE(shop->IsWaitingToScroll());
    EXPECT_FLOAT_EQ(ScrollY(shop), 1.f);
    Seconds(0.1f);
    EXPECT_FALSE(shop->IsWaitingToScroll());
    EXPECT_TRUE(shop->IsScrolling());
    EXPECT_LT(ScrollY(shop), 1.f);
    // Strictly between start and target: a jump straight to the section would fail here.
    EXPECT_GT(ScrollY(shop), target);
    Seconds(0.6f);
    EXPECT_FALSE(shop->IsScrolling());
    EXPECT_NEAR(ScrollY(shop), target, 1e-4f);
}

TEST_F(PopupShopTest, AValueThatIsNoTabIsAnOutOfRangeErrorAndShowsNothing) {
    PopupShop* shop = PopupShop::GetInstance();
    // The popup must be down beforehand, or the last check could not tell whether the failed call
    // opened it.
    shop->Hide("");
    EXPECT_THROW(shop->Show(static_cast<EShop>(3)), engine::ArgumentOutOfRangeError);
    // The value has to be rejected before anything is shown, so no half-opened shop is left
    // behind.
    EXPECT_FALSE(PopupShop::IsShowing());
}

TEST_F(PopupShopTest, PackTextsShowTheTotalAndTheShortenedPrice) {
    PopupShop* shop = Open();
    auto* pack = Offer<ShopBoosterDetailSoftCurrency>(shop, "BoosterContainer/Pack0");
    ASSERT_NE(pack, nullptr);
    // Counts the boosters of all kinds together, whereas the two visible lines below count the
    // kinds.
    EXPECT_EQ(pack->balance->text(), "x4");
    EXPECT_EQ(pack->textPrice->text(), "500");
    // Content lines for boosters the pack does not hold are hidden.
    int shown = 0;
    // activeSelf is a bool and adds 1 for each visible line.
    for (engine::GameObject* line : pack->gameObject()->Find("Lines")->children()) shown += line->activeSelf();
    EXPECT_EQ(shown, 2);
}

}  // namespace
