// The level popups in a booted game: the start popup's booster choice, the revive offer's
// payments and time-out, the win popup's rows and bonus claim, the way on after a win, and the
// lose popup's request to the menu.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "Manager/LevelData/ManagerGenLevelData.h"
#include "Manager/Science/ManagerScience.h"
#include "Manager/ServiceUtils.h"
#include "Configs/GamePlayConfigs.h"
#include <fmt/format.h>
#include "UI/Popup/PopupDifficult.h"
#include "UI/Popup/PopupLose/PopupLose.h"
#include "Manager/Language/ManagerLanguage.h"
#include "UI/Popup/PopupPause.h"
#include "UI/Popup/PopupQuickNotification/PopupQuickNotification.h"
#include "UI/Popup/PopupRevive.h"
#include "UI/Popup/PopupLose/UITargetRemaining.h"
#include "UI/Popup/PopupWin/PopupWin.h"
#include "UI/Popup/PopupWin/UIItemCollectDetail.h"
#include "UI/Popup/PopupShop/PopupShop.h"
#include "UI/Popup/Start/ButtonBooster.h"
#include "UI/Popup/Start/PopupStart.h"
#include "UI/Scene/MenuScene/SceneMenu.h"
#include "engine/Core/Log.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Storage/KeyValueStore.h"
#include "engine/UI/UiImage.h"
#include "Scripts/UI/Popup/LevelPopupTestSupport.h"

namespace {

// Finds the popup's button for one booster by scanning its child components. Returns null when
// there is none, so callers either assert on the result or rely on the booster being offered.
ButtonBooster* BoosterButton(PopupStart* popup, Items booster) {
    for (ButtonBooster* b : popup->gameObject()->GetComponentsInChildren<ButtonBooster>())
        if (b->booster == booster) return b;
    return nullptr;
}

using Balances = std::map<Items, int32_t>;

// A level's gains as a result popup meets them.
struct ResultCase {
    const char* name;
    Balances collected;
    Balances destroyed;
};
const ResultCase kResultCases[] = {
    {"gold, gems and kills", {{Items::Gold, 40}, {Items::BlueGem, 2}}, {{Items::Enemy1, 2}, {Items::Enemy2, 1}}},
    {"nothing but the result's own reward", {}, {}},
};

// Walks the whole item table, so the map has an entry for every item, zero balances included.
// Gains() depends on this, because it reads the second map with at().
Balances ProfileBalances(const ManagerUserData& profile) {
    Balances b;
    for (const auto& entry : EnumTable<Items>::entries) b[entry.value] = profile.GetBalance(entry.value);
    return b;
}

// Keeps only the items whose balance changed, as after minus before. Gold going from 100 to 160
// gives one entry of 60; an unchanged item gives no entry, and a loss would come out negative.
Balances Gains(const Balances& before, const Balances& after) {
    Balances g;
    for (const auto& [item, held] : before)
        if (after.at(item) != held) g[item] = after.at(item) - held;
    return g;
}

// What the rows from the `first` on show, per item.
Balances Shown(const ResultRows& rows, size_t first = 0) {
    Balances shown;
    // Rows of the same item are summed, and rows whose object is gone are skipped. Passing the row
    // count taken before a claim as `first` leaves only the rows added by that claim: with 4 rows
    // before, reading starts at index 4.
    for (size_t i = first; i < rows.all().size(); ++i)
        if (const UIItemCollectDetail* row = rows.all()[i].Get()) shown[row->currency()] += row->balance();
    return shown;
}

}  // namespace

TEST_F(LevelPopupTest, StartPopupChoosesOwnedBoostersWithoutSpendingAndCloseClearsThem) {
    BootIntoLevel();
    // The chosen boosters are held statically, not by one level, so a choice left by an earlier
    // test would flip the expected toggles.
    LevelViewController::RemoveAllStartingBooster();
    // OnSetBalance adds its argument to the balance, so the wanted amount is passed as a
    // difference: with 5 held, 2 - 5 = -3 leaves 2.
    Profile().OnSetBalance(Items::ItemShieldTank, 2 - Profile().GetBalance(Items::ItemShieldTank));
    Profile().OnSetBalance(Items::ItemStar, -Profile().GetBalance(Items::ItemStar));
    Profile().OnSetBalance(Items::ItemLife, 1 - Profile().GetBalance(Items::ItemLife));

    PopupStart* popup = PopupStart::GetInstance();
    popup->Show("Show");
    Frames(30);

    // One press and whether the booster is chosen after it. The presses run in order on the same
    // popup, so each expectation builds on the ones before.
    struct Press {
        Items booster;
        bool selectedAfter;
    };
    // Owned: picked, pressed again: put back; unowned: stays out.
    const Press presses[] = {{Items::ItemShieldTank, true},
                             {Items::ItemShieldTank, false},
                             {Items::ItemStar, false},
                             {Items::ItemShieldTank, true},
                             {Items::ItemLife, true}};
    for (const Press& p : presses) {
        ButtonBooster* button = BoosterButton(popup, p.booster);
        ASSERT_NE(button, nullptr) << ToName(p.booster);
        button->OnButtonPressed();
        EXPECT_EQ(LevelViewController::HaveStartingBooster(p.booster), p.selectedAfter) << ToName(p.booster);
    }
    // Two picks and one put-back of the shield leave its balance at 2, since choosing only marks
    // the booster.
    EXPECT_EQ(Profile().GetBalance(Items::ItemShieldTank), 2);
    EXPECT_EQ(Profile().GetBalance(Items::ItemLife), 1);
    // The unowned star opened the shop on its booster tab, offering the star.
    ASSERT_TRUE(PopupShop::IsShowing());
    PopupShop* shop = PopupShop::GetInstance();
    ASSERT_NE(shop->boosterFreeDetail.Get(), nullptr);
    EXPECT_EQ(shop->boosterFreeDetail->commodity().item, Items::ItemStar);
    shop->Hide("Hide");
    // Gives the shop time to hide before the popup beneath it is closed.
    Frames(60);

    popup->OnButtonClosePressed();
    // The shield and the life were still chosen after the last press, so an empty set here is the
    // work of the close button.
    EXPECT_TRUE(LevelViewController::StartingBoosters().empty());
}

TEST_F(LevelPopupTest, StartPopupShowsLevelTitleAndOnlyTargetsStillToDestroy) {
    BootIntoLevel();
    PopupStart* popup = PopupStart::GetInstance();
    popup->Show("Show");
    Frames(5);
    // The stored level counts from zero: level 0 is shown as 1. The leading space is part of the
    // expected text.
    EXPECT_EQ(popup->textLevel->ext(), fmt::format(" {0}", Profile().level() + 1));
    const auto& targets = ServiceLocator::GetService<ManagerGenLevelData>()->GetTargets();
    // There is a row for each target, even a finished one; the loop below checks that rows with
    // nothing left are inactive instead of missing.
    ASSERT_EQ(popup->targetRows().size(), targets.size());
    for (const auto& row : popup->targetRows()) {
        ASSERT_TRUE(row.Get());
        EXPECT_EQ(row->gameObject()->activeSelf(), row->target()->balance > 0);
    }
}

TEST_F(LevelPopupTest, ChosenBoosterSurvivesTheChangeToTheNextLevel) {
    BootIntoLevel();
    Profile().OnSetBalance(Items::ItemShieldTank, 3 - Profile().GetBalance(Items::ItemShieldTank));
    PopupStart* popup = PopupStart::GetInstance();
    popup->Show("Show");
    Frames(20);
    BoosterButton(popup, Items::ItemShieldTank)->OnButtonPressed();
    // The reference goes null once the old controller is destroyed, which is how the test sees
    // that the scene was entered again. A raw pointer could not tell.
    engine::Ref<LevelViewController> oldLevel(&Level());
    Press(popup->gameObject(), "Panel/Play");
    ASSERT_TRUE(Until([&] { return !oldLevel.Get(); }, 120)) << "the game scene is entered again";
    // Read after the old controller is gone, so the choice must outlive the level in which it was
    // made.
    EXPECT_TRUE(LevelViewController::HaveStartingBooster(Items::ItemShieldTank));
    // Choosing did not spend it; the level pays one unit when it drops the booster.
    EXPECT_EQ(Profile().GetBalance(Items::ItemShieldTank), 3);
}

// ------------------------------------------------------------------------ revive offer

struct ReviveCounts {
    int revived = 0;
    int timedOut = 0;
};

class ReviveTest : public LevelPopupTest {
protected:
    // Opens the offer with callbacks that only count. The price is set to 900 after Show, so the
    // tests can work with known sums whatever the level would ask.
    PopupRevive* Offer() {
        PopupRevive* popup = PopupRevive::GetInstance();
        popup->SetReviveCallback([this] { ++counts.revived; }, [this] { ++counts.timedOut; })->Show("Show");
        Profile().tmpData.costRevive = 900;
        return popup;
    }
    // Turns a wanted total into the difference that OnSetBalance expects: with 2500 held,
    // SetGold(1000) passes -1500.
    void SetGold(int32_t gold) { Profile().OnSetBalance(Items::Gold, gold - Profile().GetBalance(Items::Gold)); }
    ReviveCounts counts;
};

TEST_F(ReviveTest, GoldRevivesOnceEvenWhenTappedAgainDuringTheHide) {
    BootIntoLevel();
    SetGold(2000);
    PopupRevive* popup = Offer();
    Frames(10);
    popup->OnButtonReviveByGoldPressed();
    // Pressed again in the same frame, then once more two frames later along with the advert
    // button. All of these must be ignored after the first payment.
    popup->OnButtonReviveByGoldPressed();
    Frames(2);
    popup->OnButtonReviveByGoldPressed();
    popup->OnButtonReviveByAdPressed();
    Frames(60);
    EXPECT_EQ(counts.revived, 1);
    EXPECT_EQ(counts.timedOut, 0);
    // 2000 - 900 = 1100. A second payment would leave 200.
    EXPECT_EQ(Profile().GetBalance(Items::Gold), 1100);
    EXPECT_FALSE(PopupRevive::IsShowing());
}

TEST_F(ReviveTest, CountdownTimesOutExactlyOnceAndLateTapsPayNothing) {
    BootIntoLevel();
    SetGold(2000);
    PopupRevive* popup = Offer();
    // Waits for the offer to answer by itself, with no button pressed.
    ASSERT_TRUE(Until([&] { return popup->answered(); }, 400));
    // About five seconds of physics steps.
    popup->OnButtonReviveByGoldPressed();
    // As long again as the limit above, so a second time-out or a late revive would have time to
    // show up.
    Frames(400);
    EXPECT_EQ(counts.timedOut, 1);
    EXPECT_EQ(counts.revived, 0);
    EXPECT_EQ(Profile().GetBalance(Items::Gold), 2000);
}

TEST_F(ReviveTest, NoThanksTimesOutAtOnce) {
    BootIntoLevel();
    PopupRevive* popup = Offer();
    Frames(5);
    popup->OnButtonClosePressed();
    // The second press finds the offer already answered and must not count another time-out.
    popup->OnButtonClosePressed();
    Frames(30);
    EXPECT_EQ(counts.timedOut, 1);
    EXPECT_EQ(counts.revived, 0);
}

TEST_F(ReviveTest, ShortPurseOpensTheGoldShopAndAPurchaseThereStillRevives) {
    BootIntoLevel();
    SetGold(100);
    PopupRevive* popup = Offer();
    // Lets part of the countdown run before the shop opens, so the wait below starts from a clock
    // that is already partly used.
    Frames(120);
    popup->OnButtonReviveByGoldPressed();
    // 100 gold is short of the 900 asked, so the press pays nothing. It stops the countdown and
    // opens the shop.
    EXPECT_FALSE(popup->progressing());
    ASSERT_TRUE(PopupShop::IsShowing()) << "the shop opens on a short purse";
    // Longer than the 400 frames within which an untouched offer times out, so a countdown still
    // running under the shop would be caught.
    Frames(600);  // the shop is open: the offer waits
    EXPECT_EQ(counts.timedOut, 0);
    SetGold(1000);  // bought in the shop
    PopupShop::GetInstance()->Hide("Hide");
    ASSERT_TRUE(Until([] { return !PopupShop::IsShowing(); }, 120));
    Frames(30);
    // No second press is made: the offer itself completes the payment once the shop has closed and
    // the purse is sufficient.
    EXPECT_EQ(counts.revived, 1);
    // 1000 - 900 = 100. This equals the balance at the start, so the revive count above is what
    // proves that a payment took place.
    EXPECT_EQ(Profile().GetBalance(Items::Gold), 100);
}

TEST_F(ReviveTest, ClosingTheShopWithoutBuyingRestartsTheCountdownFromFull) {
    BootIntoLevel();
    SetGold(100);
    PopupRevive* popup = Offer();
    // Uses up a good part of the countdown first; otherwise a resumed clock could not be told from
    // one restarted at full.
    Frames(180);
    popup->OnButtonReviveByGoldPressed();
    ASSERT_TRUE(PopupShop::IsShowing());
    PopupShop::GetInstance()->Hide("Hide");
    ASSERT_TRUE(Until([] { return !PopupShop::IsShowing(); }, 120));
    EXPECT_TRUE(popup->progressing());
    EXPECT_EQ(counts.revived, 0);
    // The small margin allows for the frames between the shop closing and this check.
    EXPECT_GT(popup->progress(), popup->defaultProgress - 0.1f);
    EXPECT_EQ(Profile().GetBalance(Items::Gold), 100);
}

TEST_F(ReviveTest, AdvertStopsTheCountdownAndAWatchedAdvertRevives) {
    BootIntoLevel();
    // Takes away any skip ticket. With one held, the advert button would revive at once and no
    // advert would run.
    Profile().OnSetBalance(Items::SkipAd, -Profile().GetBalance(Items::SkipAd));
    // The unit is tested for null before IsLoaded, as it may not exist yet in the first frames.
    ASSERT_TRUE(Until([this] { return Ads().Unit(EAdType::Rewarded) && Ads().Unit(EAdType::Rewarded)->IsLoaded(); }));
    PopupRevive* popup = Offer();
    Frames(200);  // most of the countdown gone
    popup->OnButtonReviveByAdPressed();
    EXPECT_FALSE(popup->progressing());
    // The house card runs five seconds, past the countdown's end.
    ASSERT_TRUE(Until([&] { return counts.revived + counts.timedOut > 0; }, 900));
    Frames(30);
    EXPECT_EQ(counts.revived, 1);
    EXPECT_EQ(counts.timedOut, 0);
}

TEST_F(ReviveTest, AdvertWithoutRewardRestartsTheCountdownFromFull) {
    BootIntoLevel();
    Profile().OnSetBalance(Items::SkipAd, -Profile().GetBalance(Items::SkipAd));
    // The network now fails when asked to show, so the offer gets its control back without a
    // reward.
    Ads().HouseNetwork()->SetMode(HouseAdMode::FailShow);
    PopupRevive* popup = Offer();
    Frames(200);
    popup->OnButtonReviveByAdPressed();
    // The offer waits for the advert's outcome before its clock runs again, so progress is only
    // read after that.
    ASSERT_TRUE(Until([&] { return !popup->waitingForAd(); }, 900));
    EXPECT_TRUE(popup->progressing());
    EXPECT_GT(popup->progress(), popup->defaultProgress - 0.2f);
    EXPECT_EQ(counts.revived, 0);
    EXPECT_EQ(counts.timedOut, 0);
    // The restarted clock is a real one: left alone, it ends in the usual single time-out.
    ASSERT_TRUE(Until([&] { return counts.timedOut == 1; }, 400));
}

TEST_F(ReviveTest, SkipAdTicketRevivesAtOnce) {
    BootIntoLevel();
    Profile().OnSetBalance(Items::SkipAd, 1 - Profile().GetBalance(Items::SkipAd));
    PopupRevive* popup = Offer();
    Frames(5);
    popup->OnButtonReviveByAdPressed();
    Frames(30);
    EXPECT_EQ(counts.revived, 1);
    // The ticket is the price here: one held before, none after, and no advert to wait for.
    EXPECT_EQ(Profile().GetBalance(Items::SkipAd), 0);
}

// ------------------------------------------------------------------------ win popup

TEST_F(LevelPopupTest, WinRowsJoinSameRewardItemsAndTheBonusPaysThreeTimesOnlyAfterTheAdvert) {
    BootIntoLevel();
    Profile().OnSetBalance(Items::SkipAd, -Profile().GetBalance(Items::SkipAd));
    LevelData& data = Level().Data();
    // Empties whatever the booted level has already gathered, so the sums below come only from the
    // values set here.
    data.CollectedItems.clear();
    data.DestroyedTanks.clear();
    data.EarnedItems.clear();
    data.CollectedItems[Items::Gold] = 40;
    data.DestroyedTanks[Items::Enemy1] = 2;
    data.DestroyedTanks[Items::Enemy2] = 1;
    // The rewards are read from the level, not written as numbers, because both the item and its
    // amount depend on the level's data.
    const ItemBalance r1 = Level().GetTankDestroyReward(GameEntityId::TankEnemy1);
    const ItemBalance r2 = Level().GetTankDestroyReward(GameEntityId::TankEnemy2);

    PopupWin* popup = PopupWin::GetInstance();
    popup->Show("Show");
    ASSERT_TRUE(Until([&] { return popup->rowsShown(); }, 60));
    Frames(200);  // every delayed row shown and counted
    const ResultRows& rows = popup->rows();
    ASSERT_NE(rows.Cached(r1.item), nullptr);
    // Each part is shown as it is credited, raised by the science on its own.
    ManagerScience& science = *ServiceLocator::GetService<ManagerScience>();
    // The parts are raised one by one and then added, not summed first. The second kill and the 40
    // gold count only if they pay the same item as the first kill, since only then do they share
    // its row.
    const int32_t expectedFirst = science.RewardWithScienceBonus(r1.item, 2 * r1.balance) +
                                  (r2.item == r1.item ? science.RewardWithScienceBonus(r2.item, r2.balance) : 0) +
                                  (r1.item == Items::Gold ? science.RewardWithScienceBonus(Items::Gold, 40) : 0);
    EXPECT_EQ(rows.Cached(r1.item)->balance(), expectedFirst);
    EXPECT_EQ(rows.Cached(Items::Enemy1)->balance(), 2);
    EXPECT_EQ(rows.Cached(Items::Enemy2)->balance(), 1);
    // Every row has a picture: a destroyed tank shows its unit, a reward its currency.
    for (Items item : {Items::Enemy1, Items::Enemy2, r1.item}) {
        const engine::UiImage* icon = rows.Cached(item)->icon();
        ASSERT_NE(icon, nullptr);
        EXPECT_NE(engine::Engine::Get().renderer().FindSprite(icon->sprite), nullptr)
            << ToName(item) << " row draws '" << icon->sprite << "'";
    }
    const size_t rowsBefore = rows.all().size();

    ASSERT_TRUE(Until([this] { return Ads().Unit(EAdType::Rewarded) && Ads().Unit(EAdType::Rewarded)->IsLoaded(); }));
    const int32_t goldBefore = Profile().GetBalance(Items::Gold);
    popup->OnButtonX2RewardPressed();
    Frames(60);  // the advert is still running
    // Nothing may be credited while the advert is still up; the press alone earns nothing.
    EXPECT_EQ(Profile().GetBalance(Items::Gold), goldBefore);
    // Claimed gains arrive as new rows, so a growing row count marks the moment of the claim.
    ASSERT_TRUE(Until([&] { return rows.all().size() > rowsBefore; }, 900));
    // Each credit of the level's gold is raised by the Gold science (5 % at its first level).
    int32_t goldBonus = science.RewardWithScienceBonus(Items::Gold, 3 * 40);
    // Makes sure the science really raises the amount: 3 * 40 is 120, and 5 % on top gives 126.
    // Without a raise, the test could not tell whether the bonus goes through the science.
    EXPECT_GT(goldBonus, 3 * 40);
    // Kills add to the gold only when their reward is gold. Two kills at 10 each would add 3 * 2 *
    // 10 = 60 before the science.
    if (r1.item == Items::Gold) goldBonus += science.RewardWithScienceBonus(Items::Gold, 3 * 2 * r1.balance);
    if (r2.item == Items::Gold) goldBonus += science.RewardWithScienceBonus(Items::Gold, 3 * r2.balance);
    EXPECT_EQ(Profile().GetBalance(Items::Gold), goldBefore + goldBonus);
    EXPECT_FALSE(popup->x2Reward->activeSelf());
    // Taken once.
    const size_t rowsAfter = rows.all().size();
    popup->OnButtonX2RewardPressed();
    Frames(600);
    EXPECT_EQ(rows.all().size(), rowsAfter);
    EXPECT_EQ(Profile().GetBalance(Items::Gold), goldBefore + goldBonus);
}

// What a player reads on the win popup is what the win paid: the win reward, the pick-ups and
// the destroyed enemies' rewards, each raised by the shipped science tables; the bonus rows are
// what the advert's claim added on top.
TEST_F(LevelPopupTest, WinRowsShowExactlyWhatThePlainAndTheBonusClaimsCredited) {
    for (const ResultCase& c : kResultCases) {
        SCOPED_TRACE(c.name);
        // Each case boots again, so that neither a finished level nor an open popup is carried
        // over.
        BootIntoLevel();
        Profile().OnSetBalance(Items::SkipAd, -Profile().GetBalance(Items::SkipAd));
        Frames(5);
        LevelData& data = Level().Data();
        data.CollectedItems = c.collected;
        data.DestroyedTanks = c.destroyed;
        // Taken after the gains are planted but before the level ends. Planting them changes only
        // the level's data, so the difference later is what the win itself paid.
        const Balances before = ProfileBalances(Profile());

        // A game mode that reports a win at once sends the level through its own ending, crediting
        // included, instead of just opening the popup.
        Level().AddGameMode([] { return LevelResult::Win; });
        ASSERT_TRUE(Until([] { return PopupWin::IsShowing() && PopupWin::GetInstance()->rowsShown(); }, 1500));
        Frames(200);  // every delayed row shown and counted
        PopupWin* popup = PopupWin::GetInstance();
        const Balances afterWin = ProfileBalances(Profile());
        // The plain claim is measured from the profile and not calculated, so the rows are
        // compared with money actually paid.
        const Balances plain = Gains(before, afterWin);
        Balances shown = Shown(popup->rows());
        // An assert, because plain.at(Items::Gold) below would throw without the entry.
        ASSERT_GT(plain.count(Items::Gold), 0u) << "at least the win reward";
        for (const auto& [item, amount] : plain) EXPECT_EQ(shown[item], amount) << ToName(item);
        for (const auto& [tank, count] : c.destroyed) EXPECT_EQ(shown[tank], count) << ToName(tank);
        // Counts distinct items, as Shown() has already joined equal ones. Paid items and
        // destroyed tanks are separate keys: two currencies paid and two kinds of tank destroyed
        // make four.
        EXPECT_EQ(shown.size(), plain.size() + c.destroyed.size()) << "nothing shown that was not paid";
        if (c.collected.count(Items::Gold)) {
            EXPECT_GT(plain.at(Items::Gold), c.collected.at(Items::Gold)) << "the science raised the gold";
        }

        const size_t rowsBefore = popup->rows().all().size();
        ASSERT_TRUE(
            Until([this] { return Ads().Unit(EAdType::Rewarded) && Ads().Unit(EAdType::Rewarded)->IsLoaded(); }));
        popup->OnButtonX2RewardPressed();
        ASSERT_TRUE(Until([&] { return popup->rows().all().size() > rowsBefore; }, 900));
        Frames(200);
        // Measured from the balances after the win, so the plain claim is not counted a second
        // time.
        const Balances bonus = Gains(afterWin, ProfileBalances(Profile()));
        shown = Shown(popup->rows(), rowsBefore);
        ASSERT_FALSE(bonus.empty());
        // Compares the whole maps, so a missing row and a row too many both fail.
        EXPECT_EQ(shown, bonus);
    }
}

// A region state to set up and the button expected for it. The outOfLevel field is both an input
// and a check: the test asserts that the generator agrees before it looks at the popup.
struct WayOnCase {
    EGameType gameType;
    bool outOfLevel;
    bool nextShown;
    bool worldShown;
};

TEST_F(LevelPopupTest, NextAndWorldButtonsFollowTheEndOfTheRegion) {
    BootIntoLevel();
    auto* generator = ServiceLocator::GetService<ManagerGenLevelData>();
    // A region with no cycle whose first part is done has no level left.
    EGameType exhaustible = EGameType::Classic;
    ConfigRef<GamePlayConfigs> configs;
    // Classic doubles as the mark for "none found", so it is left out of the search, and the
    // assert below stops the test if no other region lacks a cycle.
    for (const GamePlayConfig& c : configs->data)
        if (c.loop.empty() && c.GameType != EGameType::Classic) exhaustible = c.GameType;
    ASSERT_NE(exhaustible, EGameType::Classic) << "needs a region without a cycle";

    const WayOnCase cases[] = {
        {EGameType::Classic, false, true, false},
        {exhaustible, false, true, false},
        {exhaustible, true, false, true},
    };
    for (const WayOnCase& c : cases) {
        Profile().tmpData.gameType = c.gameType;
        const int32_t level = Profile().levelByGameType(c.gameType);
        // SetLevel adds to the level: -level brings it back to 0, while 10000 carries it past the
        // end of a region without a cycle.
        Profile().SetLevel(c.outOfLevel ? 10000 : -level, c.gameType);
        ASSERT_EQ(generator->IsOutOfLevel(), c.outOfLevel) << ToName(c.gameType);
        // A popup from the case before would be handed back by GetInstance, so it is destroyed
        // even when hidden, and a frame passes before a new one is made.
        if (PopupWin::IsShowing() || ServiceLocator::ServiceAvailable<PopupWin>()) PopupWin::GetInstance()->Destroy();
        Frames(1);
        PopupWin* popup = PopupWin::GetInstance();
        popup->Show("Show");
        Frames(2);
        EXPECT_EQ(popup->btnNextLevel->activeSelf(), c.nextShown) << ToName(c.gameType);
        EXPECT_EQ(popup->btnWorld->activeSelf(), c.worldShown) << ToName(c.gameType);
    }
}

TEST_F(LevelPopupTest, NextAfterTheFirstWonLevelGoesHomeLaterOpensTheStartPopup) {
    for (int total : {1, 2}) {
        BootIntoLevel();
        // Passes the difference, so the level ends up at `total`; the assert below confirms that
        // the total over all regions agrees, since the test is about the first win.
        Profile().SetLevel(total - Profile().level());
        ASSERT_EQ(Profile().levelTotal(), total);
        PopupWin* popup = PopupWin::GetInstance();
        popup->Show("Show");
        Frames(30);
        popup->OnButtonNextPressed();
        Frames(5);
        if (total == 1) {
            EXPECT_FALSE(PopupStart::IsShowing());
            EXPECT_TRUE(Until([this] { return SceneName() == "SceneMenu"; }, 120));
        } else {
            EXPECT_TRUE(PopupStart::IsShowing());
            // The start popup opens over the finished level; the scene changes only in the
            // first-win case.
            EXPECT_EQ(SceneName(), "SceneGame");
        }
    }
}

// ------------------------------------------------------------------------ lose popup and the menu

// A defeat pays the lose reward, what was picked up and the destroyed enemies' rewards, raised
// by the science; the popup shows exactly that (and the enemies destroyed), not the raw
// pick-ups. With nothing destroyed the kills section is left out.
TEST_F(LevelPopupTest, LoseRowsShowTheKillsAndExactlyWhatTheDefeatCreditedToTheProfile) {
    for (const ResultCase& c : kResultCases) {
        SCOPED_TRACE(c.name);
        BootIntoLevel();
        Frames(5);
        LevelData& data = Level().Data();
        data.CollectedItems = c.collected;
        data.DestroyedTanks = c.destroyed;
        const Balances before = ProfileBalances(Profile());

        // As in the win test, the level ends by its own rules, so the rewards are truly credited.
        Level().AddGameMode([] { return LevelResult::Lose; });
        // A defeat first offers a revive. Declining it is what leads on to the lose popup.
        ASSERT_TRUE(Until([] { return PopupRevive::IsShowing(); }, 600));
        Frames(30);
        PopupRevive::GetInstance()->OnButtonClosePressed();
        ASSERT_TRUE(Until([] { return PopupLose::IsShowing() && PopupLose::GetInstance()->rowsShown(); }, 600));
        Frames(200);  // every row counted up
        PopupLose* popup = PopupLose::GetInstance();

        Balances shown = Shown(popup->rows());
        Balances credited = Gains(before, ProfileBalances(Profile()));
        // An assert, because credited[] adds a zero entry when gold is missing, and that would
        // distort the size comparison further down.
        ASSERT_GE(credited[Items::Gold], 15) << "at least the lose reward";
        for (const auto& [item, amount] : credited) EXPECT_EQ(shown[item], amount) << ToName(item);
        for (const auto& [tank, count] : c.destroyed) EXPECT_EQ(shown[tank], count) << ToName(tank);
        // Nothing shown that was not credited or destroyed.
        EXPECT_EQ(shown.size(), credited.size() + c.destroyed.size());
        EXPECT_EQ(popup->destroyedHeader->activeSelf(), !c.destroyed.empty());
        EXPECT_EQ(popup->destroyedTanksContainer->activeSelf(), !c.destroyed.empty());
    }
}

TEST_F(LevelPopupTest, LoseShortcutAsksTheMenuForItsScreenAndTheMenuTakesTheRequest) {
    BootIntoLevel();
    // The request is static and could be left over from another test, so it is cleared first.
    SceneMenu::ShowOnArrival(UiName::NotSet);
    PopupLose* popup = PopupLose::GetInstance();
    popup->Show("Show");
    Frames(30);
    Press(popup->gameObject(), "Panel/Shortcuts/Science");
    // Checked before the menu scene is entered, because the menu clears the request when it takes
    // it.
    EXPECT_EQ(SceneMenu::PendingOnArrival(), UiName::PopupScience);
    ASSERT_TRUE(Until([this] { return SceneName() == "SceneMenu"; }, 120));
    Frames(90);  // the doors open after half a second, then the check takes the request
    EXPECT_EQ(SceneMenu::PendingOnArrival(), UiName::NotSet);
}

TEST_F(LevelPopupTest, MenuOpensARequestedStartPopupOnceTheDoorsAreOpen) {
    BootIntoLevel();
    SceneMenu::ShowOnArrival(UiName::PopupStart);
    engine_->world().LoadScene("SceneMenu");
    Frames(5);
    // The scene is loaded by now but the request has to wait; opening at once would put the popup
    // behind closed doors.
    EXPECT_FALSE(PopupStart::IsShowing());  // the doors are still shut
    ASSERT_TRUE(Until([] { return PopupStart::IsShowing(); }, 120));
    EXPECT_EQ(SceneMenu::PendingOnArrival(), UiName::NotSet);
}

TEST_F(LevelPopupTest, ADecidedLevelCanBeLeftNeitherHomeNorByReplayUntilItsResultRuns) {
    BootIntoLevel();
    Frames(5);
    LevelViewController& level = Level();
    level.AddGameMode([] { return LevelResult::Win; });
    // Catches the gap between the decision and the running of the result. Leaving in that gap is
    // what the buttons must refuse.
    ASSERT_TRUE(Until([&] { return level.levelResult() == LevelResult::Win; }, 60));
    ASSERT_FALSE(level.CanLeaveLevel());
    // Read while the win is decided but not yet booked, so the last check can tell one advance
    // from none or two.
    const int32_t levelBefore = Profile().level();
    for (const char* button : {"replay", "home"}) {
        SCOPED_TRACE(button);
        PopupPause* popup = PopupPause::OpenOverGame();
        Frames(30);
        if (std::string(button) == "replay")
            popup->OnButtonReplayPressed();
        else
            popup->OnButtonMenuPressed();
        Frames(30);
        EXPECT_TRUE(PopupPause::IsShowing()) << "the pause popup stays: the level is ending";
        EXPECT_FALSE(PopupStart::IsShowing());
        // The pause popup stops game time, so it has to be closed for the next round and for the
        // level to go on to its result.
        popup->OnButtonContinuePressed();
        Frames(30);
    }
    // The result runs; the level and its rewards come together.
    ASSERT_TRUE(Until([&] { return level.CanLeaveLevel(); }, 900));
    // Exactly one level is gained, although both replay and home were tried in between.
    EXPECT_EQ(Profile().level(), levelBefore + 1);
}

TEST_F(LevelPopupTest, PauseStopsTimeAndContinueRestoresIt) {
    BootIntoLevel();
    PopupPause* popup = PopupPause::OpenOverGame();
    // Read without a frame in between: time must stop as the popup opens.
    EXPECT_EQ(engine_->time().timeScale(), 0.f);
    Frames(30);
    popup->OnButtonContinuePressed();
    Frames(30);
    EXPECT_EQ(engine_->time().timeScale(), 1.f);
    EXPECT_FALSE(PopupPause::IsShowing());
}

// The adverts switch of the pause popup tells the player what it did, on screen.
TEST_F(LevelPopupTest, PauseAdvertSwitchShowsItsNotice) {
    BootIntoLevel();
    PopupPause* popup = PopupPause::OpenOverGame();
    Frames(30);
    // The press flips this flag, so the old value tells which notice to expect: adverts on before
    // means the text for off.
    const bool before = Profile().tmpData.adOn;
    popup->OnButtonAdPressed();
    ASSERT_TRUE(PopupQuickNotification::IsShowing());
    EXPECT_EQ(PopupQuickNotification::GetInstance()->text(),
              ServiceLocator::GetService<ManagerLanguage>()->Get(before ? "ads_off" : "ads_on"));
}

// The difficulty popup marks the current choice (Normal at first) and keeps a new one.
TEST_F(LevelPopupTest, DifficultyPopupShowsTheCurrentChoiceAndKeepsANewOne) {
    BootIntoLevel();
    PopupDifficult* popup = PopupDifficult::GetInstance();
    popup->Show("Show");
    Frames(30);
    // Reads the choice from what is drawn: a button counts as marked when its image has the "on"
    // sprite. The button's target graphic comes first, its own image is the fallback, and with
    // neither it counts as unmarked.
    auto marked = [popup] {
        std::vector<bool> on;
        for (const auto& b : popup->buttons) {
            const engine::UiImage* image = b->targetGraphic.Get();
            if (!image) image = b->gameObject()->GetComponent<engine::UiImage>();
            on.push_back(image && image->sprite == popup->spriteOn);
        }
        return on;
    };
    ASSERT_EQ(popup->buttons.size(), 3u);
    EXPECT_EQ(marked(), (std::vector<bool>{false, true, false}));
    popup->OnButtonDifficultPressed(ToInt(Difficult::Hard));
    // The old mark must go as the new one appears, with no frame in between.
    EXPECT_EQ(marked(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(PopupDifficult::Current(), Difficult::Hard);
    // The choice is also in the key-value store under the popup's key, not only in memory.
    EXPECT_EQ(engine_->store().GetInt(PopupDifficult::kStoreKey), ToInt(Difficult::Hard));
}
