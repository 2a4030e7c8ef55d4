// The gift, daily quest and wheel popups over the services: buttons by state, claims shown in
// the claim popup exactly as credited, and the wheels' turns under the input lock.
#include "Scripts/UI/Popup/LevelPopupTestSupport.h"
#include "RewardsTestSupport.h"
#include "UI/Popup/ClaimItems/PopupClaimItems.h"
#include "UI/Popup/DailyQuest/PopupDailyQuest.h"
#include "UI/Popup/Gift/PopupGift.h"
#include "UI/Popup/LuckyWheel/PopupLuckyWheel.h"
#include "UI/Popup/LuckyWheel2/PopupLuckyWheel2.h"
#include "UI/Popup/PopupConfirm/PopupConfirm.h"
#include "UI/Popup/PopupLockUI.h"
#include "UI/Popup/PopupWin/PopupWin.h"
#include "UI/Popup/Start/PopupStart.h"

namespace {
using rewardstest::RewardsTest;

// Plays through the reward popups by clicking their buttons and compares what the claim popup
// lists with what the balances gained. Cases arrange tickets, quests or the clock, then step
// frames for the interface, or seconds for a turning wheel. Moving the clock while a popup is open
// checks that it keeps up with a new day without being shown again. Claim popups are hidden
// between wheel spins so that the next one is seen to open afresh. The last case boots a level
// instead and checks that a win reaches the quests.
class RewardPopupsTest : public RewardsTest {
protected:
    // SetBalance takes a change, not a total, so the difference is passed: holding 1 and wanting 3
    // passes 2.
    void SetSpins(Items item, int32_t n) { userData->SetBalance(item, n - Balance(item)); }
    // Also false for a null object, and for an active one whose parent is switched off.
    bool Showing(engine::GameObject* o) { return o && o->activeInHierarchy(); }
};

TEST_F(RewardPopupsTest, GiftPackagesShowTheirStateAndAClaimOpensTheClaimPopupWithTheRewards) {
    PopupGift* popup = PopupGift::GetInstance();
    popup->Show("gift_daily", "Show");
    Frames(3);
    const auto normal = popup->NormalPackages();
    ASSERT_EQ(normal.size(), 30u);
    ASSERT_EQ(popup->Packages().size(), 60u);
    GiftPackage* first = normal[0];
    GiftPackage* second = normal[1];
    EXPECT_TRUE(Showing(first->buttonArea.Get()));
    EXPECT_EQ(first->buttonLabel->key, "Claim");
    EXPECT_FALSE(Showing(second->buttonArea.Get()));  // locked: no button at all
    // The list holds the 30 normal packages first, so index 30 is the first premium one.
    GiftPackage* premium = popup->Packages()[30];
    EXPECT_EQ(premium->buttonLabel->key, "active_premium");
    EXPECT_FALSE(premium->buttonClaim->interactable);

    // Copied before the click, so the later comparisons do not depend on what claiming does to the
    // gift's own data.
    const std::vector<ItemBalance> rewards = first->giftData().rewards;
    const int32_t gold = Balance(Items::Gold);
    first->buttonClaim->Click();
    first->buttonClaim->Click();  // a double tap
    Frames(2);
    // The gold goes up once in spite of two clicks.
    EXPECT_EQ(Balance(Items::Gold), gold + rewards[1].balance);
    ASSERT_TRUE(PopupClaimItems::IsShowing());
    EXPECT_EQ(PopupClaimItems::GetInstance()->itemBalances(), rewards);
    EXPECT_FALSE(PopupClaimItems::GetInstance()->canDouble());
    EXPECT_EQ(first->buttonLabel->key, "Claimed");
    EXPECT_FALSE(Showing(first->buttonClaim->gameObject()));
    EXPECT_TRUE(Showing(first->claimedMark.Get()));

    // A day later the second gift gets its button while the popup is open.
    MoveClock(86400);
    Frames(2);
    EXPECT_TRUE(Showing(second->buttonArea.Get()));
}

TEST_F(RewardPopupsTest, QuestRowsPlayClaimOnceAndAreRebuiltForANewSet) {
    // A reference to the service's own list, so the edits below reach the popup; they have to be
    // made before it is shown.
    auto& list = quests->GetDailyQuests();
    ASSERT_GE(list.size(), 2u);
    // 3 of 5 is unfinished and offers to play; the next quest, at 5 of 5, can be claimed.
    list[0].requestAmount = 5, list[0].curAmount = 3;
    list[1].requestAmount = 5, list[1].curAmount = 5;
    list[1].reward = {Items::Gold, 500}, list[1].canClaimX2 = true;
    PopupDailyQuest* popup = PopupDailyQuest::GetInstance();
    popup->Show("Show");
    Frames(2);
    auto rows = popup->Rows();
    ASSERT_EQ(rows.size(), list.size());
    EXPECT_EQ(rows[0]->textProgress->text(), "3/5");
    EXPECT_EQ(rows[0]->buttonLabel->key, "play");
    EXPECT_EQ(rows[0]->buttonImage->sprite, rows[0]->yellow);
    EXPECT_EQ(rows[1]->buttonLabel->key, "Claim");
    EXPECT_EQ(rows[1]->buttonImage->sprite, rows[1]->green);

    rows[0]->button->Click();
    Frames(2);
    EXPECT_TRUE(PopupStart::IsShowing());
    PopupStart::GetInstance()->Hide("");

    const int32_t gold = Balance(Items::Gold);
    // Two clicks in a row must pay the 500 gold only once.
    rows[1]->button->Click();
    rows[1]->button->Click();
    Frames(2);
    EXPECT_EQ(Balance(Items::Gold), gold + 500);
    ASSERT_TRUE(PopupClaimItems::IsShowing());
    // Doubling is offered because the quest was marked with canClaimX2 above.
    EXPECT_TRUE(PopupClaimItems::GetInstance()->canDouble());
    EXPECT_EQ(rows[1]->buttonLabel->key, "Claimed");
    EXPECT_EQ(rows[1]->buttonImage->sprite, rows[1]->gray);
    EXPECT_FALSE(rows[1]->button->interactable);

    // The set's day ends while the popup is open: the rows show the new set.
    MoveClock(static_cast<int64_t>(quests->timeLeft()) + 1);
    Frames(3);
    // Fetched again because the rows are rebuilt; the earlier pointers belong to the old set.
    rows = popup->Rows();
    ASSERT_EQ(rows.size(), quests->GetDailyQuests().size());
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i]->cached(), quests->GetDailyQuests()[i]) << i;
}

TEST_F(RewardPopupsTest, TheSecondWheelTurnsUnderTheLockAndShowsWhatItCredited) {
    SetSpins(Items::SpinEquipment, 3);
    PopupLuckyWheel2* popup = PopupLuckyWheel2::GetInstance();
    popup->Show("Show");
    Frames(2);
    EXPECT_TRUE(popup->turn().idle());
    const float idleFrom = popup->turn().angle();
    Seconds(1.f);
    // 360 degrees in 20 s is 18 a second, and clockwise makes the angle fall.
    EXPECT_NEAR(popup->turn().angle(), idleFrom - 18.f, 0.5f);  // a turn every 20 s, clockwise

    // The first two spins after showing take 5 s and the third only 1 s.
    const float expectedSeconds[] = {5.f, 5.f, 1.f};
    for (float seconds : expectedSeconds) {
        // A copy taken before the click, so it still holds the balances from before the ticket was
        // spent and the prize credited.
        const auto before = userData->data.currencyData;
        popup->buttonSpin->Click();
        ASSERT_TRUE(popup->turn().turning());
        EXPECT_FLOAT_EQ(popup->turn().spinSeconds(), seconds);
        EXPECT_TRUE(PopupLockUI::IsShowing());
        popup->buttonSpin->Click();  // pressed again while it turns: nothing
        // Checked 0.1 s before the end and again 0.1 s after it, so a turn that is too short or
        // too long fails.
        Seconds(seconds - 0.1f);
        EXPECT_TRUE(popup->turn().turning());
        EXPECT_FALSE(PopupClaimItems::IsShowing());
        Seconds(0.2f);
        ASSERT_FALSE(popup->turn().turning());
        EXPECT_FALSE(PopupLockUI::IsShowing());
        ASSERT_TRUE(PopupClaimItems::IsShowing());
        const auto shown = PopupClaimItems::GetInstance()->itemBalances();
        ASSERT_EQ(shown.size(), 1u);
        // The wheel stops on the prize's segment.
        const auto& segments = wheels->configs->data;
        bool onSegment = false;
        // The two fmod steps bring the difference into 0 to 360 whichever sign it has: -90 becomes
        // 270. A result near 0 means the wheel rests on that segment, whose rewards must then
        // include the item shown.
        for (size_t i = 0; i < segments.size(); ++i)
            if (std::fmod(
                    std::fmod(popup->turn().angle() - WheelTurn::SegmentAngle(static_cast<int32_t>(i), 8), 360.f) +
                        360.f,
                    360.f) < 0.01f)
                onSegment = std::find(segments[i].rewards.begin(), segments[i].rewards.end(), shown[0].item) !=
                            segments[i].rewards.end();
        EXPECT_TRUE(onSegment);
        // Stays 0 when the item had no entry before the spin.
        int32_t had = 0;
        for (const ItemBalance& b : before)
            if (b.item == shown[0].item) had = b.balance;
        // When the prize is itself a ticket, the same balance also paid for the spin: 3 held and 2
        // won leaves 3 + 2 - 1 = 4.
        const int32_t spent = shown[0].item == Items::SpinEquipment ? 1 : 0;
        EXPECT_EQ(Balance(shown[0].item), had + shown[0].balance - spent);
        // Left open, it would fail the next round's check that no claim shows while the wheel
        // turns.
        PopupClaimItems::GetInstance()->Hide("");
    }
    EXPECT_EQ(popup->spinCount(), 3);
    // Shown again, the first spins are long again.
    popup->Hide("");
    popup->Show("Show");
    EXPECT_EQ(popup->spinCount(), 0);
}

TEST_F(RewardPopupsTest, WithoutATicketTheWheelsOfferAPlayTheQuestsOrNothing) {
    SetSpins(Items::SpinEquipment, 0);
    PopupLuckyWheel2* popup = PopupLuckyWheel2::GetInstance();
    popup->Show("Show");
    Frames(2);
    popup->buttonSpin->Click();
    Frames(2);
    EXPECT_FALSE(popup->turn().turning());
    // Neither turning nor idle: the wheel stands still while the question is open, and idles again
    // once it is answered.
    EXPECT_FALSE(popup->turn().idle());
    ASSERT_TRUE(PopupConfirm::IsShowing());
    PopupConfirm* confirm = ServiceLocator::GetService<PopupConfirm>();
    using B = PopupConfirm::ButtonIndex;
    EXPECT_EQ(confirm->DescriptionText(), language->Get("not_enough_ticket"));
    EXPECT_TRUE(confirm->IsButtonShown(B::BtnYellow));
    EXPECT_TRUE(confirm->IsButtonShown(B::BtnGreen));
    EXPECT_TRUE(confirm->IsButtonShown(B::BtnPurple));
    // Closing carries no action of its own, which is the choice of doing nothing.
    EXPECT_FALSE(confirm->HasAction(B::BtnClose));
    // The purple button leads to the daily quests.
    confirm->OnButtonPressed(B::BtnPurple);
    Seconds(1.f);
    EXPECT_TRUE(popup->turn().idle());
    EXPECT_TRUE(PopupDailyQuest::IsShowing());
}

TEST_F(RewardPopupsTest, TheEquipmentWheelShowsItsModeAndItsPrize) {
    PopupLuckyWheel* popup = PopupLuckyWheel::GetInstance();
    popup->Show("Show");
    Frames(2);
    // The button of the current mode is the disabled one, so the popup starts in equipment mode.
    EXPECT_FALSE(popup->buttonModeEquipment->interactable);
    EXPECT_TRUE(popup->buttonModePiece->interactable);
    popup->OnButtonModePressed(ESpinMode::RandomPiece);
    EXPECT_EQ(popup->mode, ESpinMode::RandomPiece);
    EXPECT_EQ(popup->description->key, "wheel_random_piece");
    // This mode pays with its own kind of ticket, separate from the one used for whole equipment
    // below.
    SetSpins(Items::SpinPieceOfEquipment, 1);
    popup->buttonSpin->Click();
    ASSERT_TRUE(popup->turn().turning());
    // The ticket is spent as the spin starts, before the prize is known to the player.
    EXPECT_EQ(Balance(Items::SpinPieceOfEquipment), 0);
    Seconds(5.2f);
    ASSERT_TRUE(PopupClaimItems::IsShowing());
    EXPECT_TRUE(PopupClaimItems::GetInstance()->canDouble());
    PopupClaimItems::GetInstance()->Hide("");

    popup->OnButtonModePressed(ESpinMode::RandomEquipment);
    SetSpins(Items::SpinEquipment, 1);
    const size_t bag = userData->data.bag.size();
    popup->buttonSpin->Click();
    Seconds(5.2f);
    ASSERT_TRUE(PopupClaimItems::IsShowing());
    // The prize goes into the bag as one new piece. The claim popup shows it as a single view and
    // does not offer to double it.
    EXPECT_EQ(userData->data.bag.size(), bag + 1);
    EXPECT_FALSE(PopupClaimItems::GetInstance()->canDouble());
    EXPECT_EQ(PopupClaimItems::GetInstance()->viewCount(), 1u);
}

// A separate fixture because the win popup is tested from inside a booted level.
class WinQuestTest : public LevelPopupTest {};

TEST_F(WinQuestTest, TheWinPopupCountsTheWonLevelForTheDailyQuests) {
    BootIntoLevel();
    ManagerDailyQuest* quests = ServiceLocator::GetService<ManagerDailyQuest>();
    auto& list = quests->GetDailyQuests();
    // Emptied so that the win quest is the only one and sits at index 0.
    list.clear();
    // A deep copy, so lowering the requested amount does not change the shared quest table.
    Quest win = quests->dailyQuestConfig->GetQuestData(QuestEnum::Win)->DeepCopy();
    // With one win asked for, showing the win popup once must complete the quest.
    win.requestAmount = 1;
    list.push_back(win);
    PopupWin::GetInstance()->Show("Show");
    Frames(5);
    EXPECT_TRUE(list[0].completed());
    EXPECT_TRUE(quests->HasCompletedQuest());
}

}  // namespace
