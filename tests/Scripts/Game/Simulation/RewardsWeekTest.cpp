// A week in an afternoon: the real boot on a fixed clock, gifts claimed through the gift
// popup, quests completed by levels the autopilot plays and claimed through the quest popup,
// the second wheel spun with every ticket, the clock moved on day by day (and back once).
// Whatever changed the balances outside the levels is exactly what the claim popup showed.
#include <gtest/gtest.h>

#include <map>

#include "Game/GameComponents.h"
#include "Manager/DailyQuest/Manager/ManagerDailyQuest.h"
#include "Manager/Data/ManagerUserData.h"
#include "Manager/ManagerGift/ManagerGift.h"
#include "Manager/ServiceLocator.h"
#include "Game/Simulation/LevelSimulator.h"
#include "UI/Popup/ClaimItems/PopupClaimItems.h"
#include "UI/Scene/CanvasPopup.h"
#include "UI/Popup/DailyQuest/PopupDailyQuest.h"
#include "UI/Popup/Gift/PopupGift.h"
#include "UI/Popup/LuckyWheel2/PopupLuckyWheel2.h"
#include "engine/Engine.h"
#include "engine/Scene/Template.h"
#include "engine/UI/UiButton.h"

namespace {

using Balances = std::map<Items, int64_t>;

class RewardsWeek {
public:
    explicit RewardsWeek(GameSession& s) : session(s), eng(s.engine()) {}

    Balances Snapshot() const {
        Balances out;
        for (const ItemBalance& b : Profile()->data.currencyData) out[b.item] = b.balance;
        return out;
    }
    ManagerUserData* Profile() const { return ServiceLocator::GetService<ManagerUserData>(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) eng.Step(GameSession::kStep);
    }
    // Popups need the scene's popup canvas; a level leaves none behind.
    void EnsureCanvas() {
        if (!ServiceLocator::ServiceAvailable<CanvasPopup>()) eng.templates().Instantiate("CanvasPopup");
        Frames(2);
    }
    // What the claim popup lists, added to `shown`, then it is claimed away.
    void TakeClaim() {
        ASSERT_TRUE(PopupClaimItems::IsShowing());
        for (const ItemBalance& b : PopupClaimItems::GetInstance()->itemBalances()) shown[b.item] += b.balance;
        PopupClaimItems::GetInstance()->Hide("");
        Frames(1);
    }

    void ClaimGifts(const char* calendar) {
        EnsureCanvas();
        PopupGift* popup = PopupGift::GetInstance();
        popup->Show(calendar, "Show");
        Frames(2);
        for (GiftPackage* package : popup->NormalPackages()) {
            if (!ServiceLocator::GetService<ManagerGift>()->CanClaim(package->giftData().id)) continue;
            package->buttonClaim->Click();
            package->buttonClaim->Click();  // an impatient second tap pays nothing
            TakeClaim();
            ++giftsClaimed;
        }
        popup->Hide("");
    }

    void ClaimQuests() {
        EnsureCanvas();
        PopupDailyQuest* popup = PopupDailyQuest::GetInstance();
        popup->Show("Show");
        Frames(2);
        for (QuestDetail* row : popup->Rows()) {
            if (!row->cached().completed() || row->cached().claimed) continue;
            row->button->Click();
            TakeClaim();
            ++questsClaimed;
        }
        popup->Hide("");
    }

    void SpinAll() {
        EnsureCanvas();
        PopupLuckyWheel2* popup = PopupLuckyWheel2::GetInstance();
        popup->Show("Show");
        Frames(2);
        while (Profile()->GetBalance(Items::SpinEquipment) > 0) {
            popup->buttonSpin->Click();
            shown[Items::SpinEquipment] -= 1;  // the ticket the spin costs
            for (int i = 0; i < 400 && popup->turn().turning(); ++i) Frames(1);
            TakeClaim();
            ++spins;
        }
        popup->Hide("");
    }

    GameSession& session;
    engine::Engine& eng;
    Balances shown;
    int giftsClaimed = 0, questsClaimed = 0, spins = 0;
};

TEST(RewardsWeek, AWeekOfGiftsQuestsAndSpinsAddsUpToWhatThePopupsShowed) {
    GameSession session(DefaultAssetsDir(), 5);
    ASSERT_TRUE(session.ok()) << session.error();
    RewardsWeek week(session);
    ManagerDailyQuest* quests = ServiceLocator::GetService<ManagerDailyQuest>();
    ManagerGift* gifts = ServiceLocator::GetService<ManagerGift>();
    engine::Clock& clock = session.engine().clock();

    Balances levels;  // what the levels themselves changed
    int32_t level = 1;
    const Balances start = week.Snapshot();
    for (int day = 0; day < 7; ++day) {
        week.ClaimGifts("gift_daily");
        clock.Set(clock.Now().AddSeconds(31 * 60));  // half an hour online
        week.Frames(1);
        week.ClaimGifts("gift_online");
        for (int played = 0; played < 1; ++played) {
            const Balances before = week.Snapshot();
            const LevelOutcome outcome = session.PlayLevel(EGameType::Classic, level, {}, 240.f);
            if (outcome.result == LevelResult::Win) ++level;
            for (const auto& [item, n] : week.Snapshot())
                levels[item] += n - (before.count(item) ? before.at(item) : 0);
        }
        week.ClaimQuests();
        week.SpinAll();
        if (day == 3) {
            // The player sets the clock back two hours, then right again: nothing pays twice.
            clock.Set(clock.Now().AddSeconds(-2 * 3600));
            session.engine().SetFocus(false);
            session.engine().SetFocus(true);
            week.Frames(2);
            week.ClaimGifts("gift_daily");
            week.ClaimQuests();
            clock.Set(clock.Now().AddSeconds(2 * 3600));
        }
        // Away until the same time tomorrow.
        session.engine().SetFocus(false);
        clock.Set(clock.Now().AddSeconds(86400 - 31 * 60));
        session.engine().SetFocus(true);
        week.Frames(2);
        EXPECT_GE(quests->timeLeft(), 0.0);
    }

    const Balances end = week.Snapshot();
    for (Items item : {Items::Gold, Items::BlueGem, Items::SpinEquipment, Items::ItemAttackEnemies,
                       Items::ItemShieldTank, Items::ItemLife}) {
        const auto get = [item](const Balances& b) { return b.count(item) ? b.at(item) : 0; };
        EXPECT_EQ(get(end) - get(start), get(levels) + get(week.shown)) << ToName(item);
    }
    // A week of the daily calendar and seven online calendars.
    EXPECT_EQ(week.giftsClaimed, 7 + 7 * 8);
    EXPECT_GE(week.questsClaimed, 1);
    EXPECT_GE(week.spins, 1);
    EXPECT_GE(level, 3) << "the autopilot won too few levels to complete a quest";
    EXPECT_TRUE(gifts->IsClaimed("gift_daily_7_normal"));
    EXPECT_FALSE(gifts->Unlocked("gift_daily_9_normal"));
}

}  // namespace
