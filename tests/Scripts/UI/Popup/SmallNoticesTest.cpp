// The small popups other screens borrow: the boss warning, the toast, the confirm dialog (and
// the advert notice it shows), the typewriter text and the rating popup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SmallPopupsTestSupport.h"
#include "GamePlay/Elements/IWarningBanner.h"
#include "Manager/AdMulti/INoticePresenter.h"
#include "Manager/InAppReviewController/ReviewController.h"
#include "UI/Popup/PopupConfirm/PopupConfirm.h"
#include "UI/Popup/PopupNotification/PopupNotification.h"
#include "UI/Popup/PopupNotification/TextRunEffect.h"
#include "UI/Popup/PopupOfferStarterKit/PopupOfferStarterKit.h"
#include "engine/Core/Log.h"
#include "UI/Popup/PopupQuickNotification/PopupQuickNotification.h"
#include "UI/Popup/PopupRate/PopupRate.h"
#include "UI/Popup/PopupWarning/PopupWarning.h"

namespace {

using Button = PopupConfirm::ButtonIndex;

// Adds nothing to the base fixture; it only gives these tests their own suite name. Each TEST_F
// runs on a new fixture object with its own engine.
class SmallNoticesTest : public SmallPopupsTest {};

// The two waits bracket the limit: still up at 6.4 s, gone by 6.6 s. Three rounds show that a
// warning which has hidden can be shown again and gets the same full time.
TEST_F(SmallNoticesTest, TheWarningBannerHides6Point5SecondsAfterEveryShowing) {
    // The battlefield reaches the banner through the registry, before the popup exists.
    ASSERT_TRUE(ServiceLocator::ServiceAvailable<IWarningBanner>());
    IWarningBanner* banner = ServiceLocator::GetService<IWarningBanner>();
    for (int showing = 1; showing <= 3; ++showing) {
        SCOPED_TRACE(showing);
        banner->ShowWarning();
        ASSERT_TRUE(PopupWarning::IsShowing());
        Seconds(6.4f);
        EXPECT_TRUE(PopupWarning::IsShowing());
        Seconds(0.2f);
        EXPECT_FALSE(PopupWarning::IsShowing());
    }
}

TEST_F(SmallNoticesTest, ASecondWarningWhileTheFirstIsUpGetsItsOwnFullTime) {
    IWarningBanner* banner = ServiceLocator::GetService<IWarningBanner>();
    banner->ShowWarning();
    Seconds(3.f);
    banner->ShowWarning();
    Seconds(6.f);  // 9 s after the first showing
    EXPECT_TRUE(PopupWarning::IsShowing());
    Seconds(0.6f);
    EXPECT_FALSE(PopupWarning::IsShowing());
}

TEST_F(SmallNoticesTest, AToastShownFor5SecondsWhilePausedStillHidesAfter5Seconds) {
    // The hold stops game time while Seconds goes on stepping the engine in real time, so the
    // toast can only hide if it counts unscaled seconds. The handle stays in a local until the
    // test ends.
    auto stopHold = eng->time().Hold("test");
    PopupQuickNotification::GetInstance()->SetKeyAndShow("ads_on", 5.f);
    EXPECT_EQ(PopupQuickNotification::GetInstance()->text(), language->Get("ads_on"));
    Seconds(4.9f);
    EXPECT_TRUE(PopupQuickNotification::IsShowing());
    Seconds(0.6f);  // past 5 s and through the hide clip
    EXPECT_FALSE(PopupQuickNotification::IsShowing());
}

TEST_F(SmallNoticesTest, TheAdvertNoticeIsShownTranslatedInTheConfirmDialog) {
    struct Case {
        const char* language;
        engine::NetworkReachability network;
        const char* descriptionKey;
    };
    // Each network state appears with two languages. Only the English row may equal the English
    // text, so the other three also prove that the profile's language was used.
    const Case cases[] = {
        {"en", engine::NetworkReachability::ViaLocalAreaNetwork, "ad_not_ready"},
        {"fr", engine::NetworkReachability::ViaLocalAreaNetwork, "ad_not_ready"},
        {"vi", engine::NetworkReachability::NotReachable, "ad_no_internet"},
        {"zh-cn", engine::NetworkReachability::NotReachable, "ad_no_internet"},
    };
    // The registered presenter is the confirm dialog's, not a log line.
    ASSERT_TRUE(ServiceLocator::ServiceAvailable<INoticePresenter>());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        userData->data.language = c.language;
        eng->device().reachability = c.network;
        ads->ShowDialogConfirm();
        ASSERT_TRUE(PopupConfirm::IsShowing());
        // Not GetInstance: fetching the dialog clears it.
        PopupConfirm* confirm = ServiceLocator::GetService<PopupConfirm>();
        // Translated, not the key and, outside English, not the English text.
        const std::string expected = language->Get(c.descriptionKey, c.language);
        EXPECT_EQ(confirm->DescriptionText(), expected);
        // The expected text comes from a lookup too, so equality alone would also pass if both
        // sides were the bare key.
        EXPECT_NE(confirm->DescriptionText(), c.descriptionKey);
        if (std::string(c.language) != "en") {
            EXPECT_NE(expected, language->Get(c.descriptionKey, "en"));
        }
        EXPECT_EQ(language->data().count(c.descriptionKey), 1u);
        EXPECT_TRUE(confirm->IsButtonShown(Button::BtnGreen));
        EXPECT_EQ(confirm->ButtonLabel(Button::BtnGreen), language->Get("ok", c.language));
        // The press starts the hide and half a second sees it through, so the next case begins
        // with no dialog up.
        confirm->OnButtonPressed(Button::BtnGreen);
        Seconds(0.5f);
        EXPECT_FALSE(PopupConfirm::IsShowing());
    }
}

// The chained setters fill a dialog that GetInstance has just cleared. BtnYellow is set twice on
// purpose: the label follows the last call while the action of the first call stays.
TEST_F(SmallNoticesTest, TheConfirmDialogStartsEmptyKeepsTheFirstActionAndRunsItOnceHidden) {
    std::vector<std::string> ran;
    PopupConfirm* confirm = PopupConfirm::GetInstance();
    confirm->SetTitle("T")
        ->SetDescription("D")
        ->SetButtonText(Button::BtnYellow, "first", [&ran] { ran.push_back("first"); })
        ->SetButtonText(Button::BtnYellow, "second", [&ran] { ran.push_back("second"); })
        ->Show("Show");
    EXPECT_EQ(confirm->ButtonLabel(Button::BtnYellow), "second");
    EXPECT_FALSE(confirm->IsButtonShown(Button::BtnGreen));
    EXPECT_FALSE(confirm->IsButtonShown(Button::BtnClose));
    Seconds(0.5f);
    confirm->OnButtonPressed(Button::BtnYellow);
    EXPECT_TRUE(ran.empty()) << "the action waits for the hide animation";
    Seconds(0.5f);
    // Comparing the whole list shows that the first action ran exactly once and the second not at
    // all.
    EXPECT_EQ(ran, std::vector<std::string>{"first"});

    // The next fetch starts over: no buttons, no actions.
    confirm = PopupConfirm::GetInstance();
    EXPECT_FALSE(confirm->IsButtonShown(Button::BtnYellow));
    EXPECT_FALSE(confirm->HasAction(Button::BtnYellow));
}

TEST_F(SmallNoticesTest, TypingOutTenCharactersOverOneSecond) {
    struct Case {
        float elapsed;
        size_t shown;
    };
    // The count is the elapsed share of the text, rounded down: 0.999 s of 1 s over 10 characters
    // is 9.99, so 9 are shown. Past the end it stops at the length, so 3 s gives 10 and not 30.
    for (const Case c : {Case{0.f, 0}, Case{0.5f, 5}, Case{0.999f, 9}, Case{1.f, 10}, Case{3.f, 10}})
        EXPECT_EQ(TextRunEffect::VisibleCount(c.elapsed, 1.f, 10), c.shown) << c.elapsed;
    // Through the notification, in whole characters of a non-Latin text.
    userData->data.language = "ru";
    PopupNotification* popup = PopupNotification::GetInstance();
    popup->SetKeyAndShow("ok");
    TextRunEffect* effect = popup->description.Get();
    ASSERT_NE(effect, nullptr);
    const std::string full = language->Get("ok", "ru");
    effect->Run(full, 1.f);
    EXPECT_EQ(effect->text->text(), "");
    effect->Advance(1.f);
    EXPECT_EQ(effect->text->text(), full);
}

// One answer to the rating popup. The stars are pressed in every case, even where the button's
// event does not carry them: the rate14 case chooses 2 and still expects "1234". The button field
// is a key that the test loop maps to a handler.
struct RateCase {
    const char* name;
    int stars;  // chosen before the button
    const char* button;
    adtest::SentEvent event;
    bool opensStore;
};

TEST_F(SmallNoticesTest, EveryRatingAnswerIsTrackedAndOnlyFiveStarsOpenTheStore) {
    // The later row has 5 stars chosen and opens nothing, so the store depends on the button as
    // well as on the stars. The two rate rows, 5 against 4, show the star limit.
    const RateCase cases[] = {
        {"rate with 5 stars", 5, "rate", {"track_rate", {{"star_count", "5"}}}, true},
        {"rate with 4 stars", 4, "rate", {"track_rate", {{"star_count", "4"}}}, false},
        {"one to four stars", 2, "rate14", {"track_rate", {{"star", "1234"}}}, false},
        {"five stars", 5, "rate5", {"track_rate", {{"star", "5"}}}, true},
        {"later", 5, "later", {"track_rate", {{"stars", 0}}}, false},
    };
    std::vector<std::string> opened;
    auto previousOpener = ReviewController::UrlOpener();
    ReviewController::UrlOpener() = [&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        opened.clear();
        PopupRate* rate = PopupRate::GetInstance();
        rate->Show("Show");
        Seconds(0.4f);
        rate->OnButtonStarsPressed(c.stars);
        // Events from showing the popup and choosing stars are dropped here, so the single event
        // expected below belongs to the button.
        sent.clear();
        const std::string b = c.button;
        if (b == "rate") rate->OnButtonRatePressed();
        if (b == "rate14") rate->OnButtonRate14Star();
        if (b == "rate5") rate->OnButtonRate5StarPressed();
        if (b == "later") rate->OnButtonLaterPressed();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0], c.event);
        EXPECT_TRUE(opened.empty()) << "the store page waits for the popup to go";
        Seconds(0.5f);
        EXPECT_FALSE(PopupRate::IsShowing());
        EXPECT_EQ(opened.size(), c.opensStore ? 1u : 0u);
    }
    // The replacement refers to the local list of opened pages, which ends with this test, so the
    // earlier opener goes back in.
    ReviewController::UrlOpener() = previousOpener;
    // "stars" is a number, the others are texts.
    EXPECT_TRUE(std::holds_alternative<int64_t>(adtest::SentEvent{"x", {{"stars", 0}}}.parameters[0].value));
    EXPECT_TRUE(userData->IsShowedUI(UiName::PopupRate));
}

TEST_F(SmallNoticesTest, StarsAreYellowUpToTheChosenCount) {
    PopupRate* rate = PopupRate::GetInstance();
    rate->Show("Show");
    Frames(2);
    // The counts fall, so stars lit by an earlier choice have to turn gray again. With 3 chosen,
    // indexes 0 to 2 are yellow and the rest gray.
    for (int count : {5, 3, 1}) {
        rate->OnButtonStarsPressed(count);
        for (size_t i = 0; i < rate->stars.size(); ++i)
            EXPECT_EQ(rate->stars[i]->sprite, static_cast<int>(i) < count ? rate->starYellow : rate->starGray)
                << count << " " << i;
    }
}

}  // namespace

namespace {

TEST_F(SmallNoticesTest, TheStarterKitGivesOneOfEachBoosterOnceAndTellsTheCounters) {
    CountCurrencyUpdates();
    // Balances in enum order from ItemShieldTank to ItemLife. The check after the claim finds item
    // i at index i - 100, so this range must start at value 100.
    std::vector<int32_t> before;
    for (int i = static_cast<int>(Items::ItemShieldTank); i <= static_cast<int>(Items::ItemLife); ++i)
        before.push_back(userData->GetBalance(static_cast<Items>(i)));
    PopupOfferStarterKit* kit = PopupOfferStarterKit::GetInstance();
    kit->Show("Show");
    Seconds(0.4f);
    kit->OnButtonClaimPressed();
    EXPECT_EQ(CurrencyUpdates(), 0) << "the kit is claimed once the popup has gone";
    Seconds(0.5f);
    EXPECT_FALSE(PopupOfferStarterKit::IsShowing());
    for (int i = static_cast<int>(Items::ItemShieldTank); i <= static_cast<int>(Items::ItemLife); ++i)
        EXPECT_EQ(userData->GetBalance(static_cast<Items>(i)), before[i - 100] + 1) << i;
    EXPECT_TRUE(userData->IsOfferGiftClaimed(OfferAndGift::OfferStarterKit));
    // One update for the whole kit, not one for each booster given.
    EXPECT_EQ(CurrencyUpdates(), 1);

    engine::LogCapture log;
    // Claim is called directly on the hidden popup, without the button. The offer is already
    // marked as claimed in the profile, so the call returns false, adds no unit and sends no
    // further update.
    EXPECT_FALSE(kit->Claim());
    EXPECT_EQ(userData->GetBalance(Items::ItemLife), before.back() + 1);
    EXPECT_EQ(CurrencyUpdates(), 1);
    bool warned = false;
    for (const auto& line : log.Lines()) warned |= line.text == "Offer OfferStarterKit was already claimed.";
    EXPECT_TRUE(warned);
}

}  // namespace
