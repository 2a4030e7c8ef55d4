/*
 * Runs the advert service against the house network in simulated time and checks what a caller and
 * the player would notice: callbacks, cards, notices, tracked events, load requests and the time
 * scale. A typical test boots the service, waits until the first adverts have loaded, asks for a
 * show, closes the card by hand and then checks the results. Many tables rebuild the whole fixture
 * for each row, so that no advert, balance or event leaks into the next one. Events are often
 * cleared after the boot, which leaves only those of the show under test.
 */
#include <gtest/gtest.h>

#include "Manager/AdMulti/Base/AdUnitDefault.h"
#include "Manager/AdMulti/Mediation/MediationAdBuilder.h"
#include "Manager/AdMulti/Mediation/Rewarded.h"
#include "AdTestSupport.h"
#include "engine/Core/Log.h"
#include "engine/Time/Scheduler.h"

namespace {

using namespace adtest;

class ManagerAdMultiTest : public AdFixture {};

// Fills in only the unit and the format; the other fields keep the defaults of HouseAdInfo.
HouseAdInfo InfoOf(const std::string& unit, const std::string& format) {
    HouseAdInfo info;
    info.adUnitIdentifier = unit;
    info.adFormat = format;
    return info;
}

// ---- interstitial due rules

TEST_F(ManagerAdMultiTest, InterstitialIsDueOnlyWithAdvertsOnAndMoreThanTwoLevels) {
    // The rows with 2 and 3 levels mark the boundary: 2 is still too few, 3 is enough. The last
    // two rows have enough levels and are held back by one other condition each.
    struct Case {
        int32_t levelTotal;
        bool adOn;
        bool premium;
        bool shown;
    } cases[] = {
        {0, true, false, false}, {2, true, false, false},  {3, true, false, true},
        {7, true, false, true},  {3, false, false, false}, {7, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "levelTotal " << c.levelTotal << " adOn " << c.adOn << " premium "
                                        << c.premium);
        // The test framework has already run SetUp once before the body, so each row first takes
        // that world down and then builds its own. The last world is taken down by the framework.
        TearDown();
        SetUp();
        if (c.premium)
            BootAdsLoaded<PremiumAdMulti>();
        else
            BootAdsLoaded();
        // Set after the boot, like adOn below, so the rows show that both are looked at when the
        // advert is requested.
        SetLevelTotal(c.levelTotal);
        userData->tmpData.adOn = c.adOn;
        sent.clear();
        int closed = 0;
        ads->ShowInterstitialAd([&] { ++closed; }, UiName::PopupWin, "win");
        if (!c.shown) {
            // When no advert is due, the close action has to run within the call itself, as no
            // frame passes here. A caller that moves on in this action would otherwise be stuck.
            EXPECT_EQ(closed, 1);
            EXPECT_TRUE(cards.shown.empty());
            EXPECT_TRUE(sent.empty());
            continue;
        }
        EXPECT_EQ(closed, 0) << "the close action waits for the advert";
        ASSERT_EQ(cards.shown.size(), 1u);
        EXPECT_FALSE(cards.shown[0].card.rewarded);
        cards.Close(true);
        EXPECT_EQ(closed, 1);
        // Two more seconds would bring out a second run of the close action from a later frame,
        // and they also cover the 1 s load of the next advert.
        Seconds(2.f);
        EXPECT_EQ(closed, 1);
    }
}

TEST_F(ManagerAdMultiTest, RemovedAdvertsAtBootLeaveNoInterstitialUnitButRewardedStillWorks) {
    BootAdsLoaded<PremiumAdMulti>();
    // The unit type tells the two cases apart: AdUnitDefault is the placeholder, so the network
    // was never asked for an interstitial and its request count stays 0.
    EXPECT_NE(dynamic_cast<AdUnitDefault*>(ads->Unit(EAdType::Interstitial)), nullptr);
    EXPECT_NE(dynamic_cast<Rewarded*>(ads->Unit(EAdType::Rewarded)), nullptr);
    EXPECT_EQ(Network().LoadRequests(false), 0);
    // Even the unconditional debug button finds nothing to show.
    ads->ShowInterstitialAdTest();
    EXPECT_TRUE(cards.shown.empty());

    int rewarded = 0;
    ads->ShowRewardedAd([&] { ++rewarded; }, UiName::PopupRevive, "revive", true);
    ASSERT_EQ(cards.shown.size(), 1u);
    cards.Close(true);
    EXPECT_EQ(rewarded, 1);
}

TEST_F(ManagerAdMultiTest, BeforeTheNetworkIsReadyInterstitialsCloseAndRewardedShowTheNotice) {
    // The network is started but no frame has run: every type still has its placeholder.
    ads = service->AddComponent<ManagerAdMulti>();
    // BootAds cannot be used here because it runs two frames, after which the placeholders would
    // already be replaced.
    ads->settings = std::make_shared<const GameSettings>(TestSettings());
    ServiceLocator::AddService<ManagerAdMulti>(ads);
    ads->Initialize();
    SetLevelTotal(5);
    int closed = 0, rewarded = 0;
    ads->ShowInterstitialAd([&] { ++closed; }, UiName::PopupLose, "lose");
    ads->ShowRewardedAd([&] { ++rewarded; }, UiName::PopupWin, "double_reward", true);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(rewarded, 0);
    // The single notice belongs to the rewarded request, since the interstitial ends silently. It
    // reads "ad_not_ready" because the fixture starts with a reachable network.
    ASSERT_EQ(notices.notices.size(), 1u);
    EXPECT_EQ(notices.notices[0], std::make_pair(std::string("ad_not_ready"), std::string("ok")));
}

// ---- loading

TEST_F(ManagerAdMultiTest, AFailedLoadIsRetriedOnceAfterTwoMinutesThenWaitsForTheNextShow) {
    BootAds(TestSettings(HouseAdMode::FailLoad));
    auto* unit = ads->Unit(EAdType::Rewarded);
    EXPECT_EQ(Network().LoadRequests(true), 1);
    Seconds(1.5f);  // the first attempt fails
    EXPECT_TRUE(unit->LoadCycleRunning()) << "the wait belongs to the cycle";
    // A show attempt during the wait does not start a second cycle.
    unit->Load();
    // The first answer came about 1 s in; the retry is due 120 s after it.
    Seconds(119.f);
    // About 120.5 s have passed since the first request: 1 s until its answer and only 119.5 s of
    // the 120 s wait. The next second brings the total to about 121.5 s, past the retry at 121 s.
    // A second cycle started by Load above would already show up as a count of 2.
    EXPECT_EQ(Network().LoadRequests(true), 1);
    Seconds(1.f);
    EXPECT_EQ(Network().LoadRequests(true), 2);
    Seconds(600.f);
    // Ten minutes are five times the retry wait, so a cycle that kept retrying would be noticed.
    EXPECT_EQ(Network().LoadRequests(true), 2) << "given up after the second attempt";
    EXPECT_FALSE(unit->LoadCycleRunning());

    int rewarded = 0;
    ads->ShowRewardedAd([&] { ++rewarded; }, UiName::PopupRevive, "revive", false);
    EXPECT_EQ(rewarded, 0);
    EXPECT_EQ(notices.notices.size(), 1u);
    // The show does not wait for the advert it asks for: the notice appears at once, and the new
    // request is already counted without a frame in between.
    EXPECT_EQ(Network().LoadRequests(true), 3) << "the show attempt starts a new cycle";

    // Once the network serves adverts again, the new cycle's retry brings one in.
    Network().SetMode(HouseAdMode::Ok);
    // The time covers 1 s until the third request fails, 120 s of waiting and 1 s for the fourth
    // to load. The third still fails although the mode changed before its answer was due, so a
    // request keeps the mode it was made under.
    Seconds(122.f);
    EXPECT_EQ(Network().LoadRequests(true), 4);
    EXPECT_TRUE(unit->IsLoaded());
}

TEST_F(ManagerAdMultiTest, EveryShowPreloadsTheNextAdvert) {
    struct Case {
        const char* name;
        HouseAdMode mode;
        bool watched;
    } cases[] = {{"watched", HouseAdMode::Ok, true},
                 {"closed early", HouseAdMode::Ok, false},
                 {"display failed", HouseAdMode::FailShow, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        BootAdsLoaded(TestSettings(c.mode));
        auto* unit = ads->Unit(EAdType::Rewarded);
        ASSERT_TRUE(unit->IsLoaded());
        // The count is compared with this one, so the row checks what the show adds and not how
        // many requests the boot made.
        const int loadsBefore = Network().LoadRequests(true);
        ads->ShowRewardedAd([] {}, UiName::PopupRevive, "revive", false);
        EXPECT_FALSE(unit->IsLoaded()) << "an advert is good for one show";
        // With FailShow no card appears, and Close would fail the test on an empty list.
        if (c.mode == HouseAdMode::Ok) cards.Close(c.watched);
        Frames(2);
        // Exactly one more request, whichever way the show ended; two would mean that both the
        // show and its end had started a load.
        EXPECT_EQ(Network().LoadRequests(true), loadsBefore + 1);
        if (c.mode == HouseAdMode::FailShow) Network().SetMode(HouseAdMode::Ok);
        Seconds(1.5f);
        EXPECT_TRUE(unit->IsLoaded());
    }
}

// ---- skip-ad items

TEST_F(ManagerAdMultiTest, ASkipAdItemPaysForTheRewardWhenTheHookAllowsIt) {
    // The third row holds an item but the caller does not allow its use, so the advert is shown
    // and the item stays. In the last row only one of three items is spent.
    struct Case {
        const char* name;
        int32_t skipAds;
        bool useSkipAd;
        bool advertShown;
        int32_t skipAdsAfter;
    } cases[] = {{"one item, allowed", 1, true, false, 0},
                 {"no item, allowed", 0, true, true, 0},
                 {"one item, free tank", 1, false, true, 1},
                 {"three items, allowed", 3, true, false, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        BootAdsLoaded();
        // SetBalance takes a change and not a target, hence the difference: to reach 3 from a
        // balance of 1 it passes 2.
        userData->SetBalance(Items::SkipAd, c.skipAds - userData->GetBalance(Items::SkipAd));
        int currencyUpdates = 0;
        // Added after the balance has been set up, so that only an update caused by the show can
        // be counted.
        events->AddListener(service, EventId::UpdateCurrency, EventAction::Make([&] { ++currencyUpdates; }));
        sent.clear();
        int rewarded = 0;
        ads->ShowRewardedAd([&] { ++rewarded; }, UiName::SceneMenu, "free_tank", c.useSkipAd);
        EXPECT_EQ(userData->GetBalance(Items::SkipAd), c.skipAdsAfter);
        if (c.advertShown) {
            EXPECT_EQ(rewarded, 0);
            ASSERT_EQ(cards.shown.size(), 1u);
            // The path with an advert leaves the balance alone, so it has no currency change to
            // announce.
            EXPECT_EQ(currencyUpdates, 0);
            cards.Close(true);
            EXPECT_EQ(rewarded, 1);
        } else {
            // Paying with an item gives the reward within the call, with no card to close. The
            // change must also be announced once, so displays can refresh, and a save requested,
            // so the spent item does not come back.
            EXPECT_EQ(rewarded, 1);
            EXPECT_TRUE(cards.shown.empty());
            EXPECT_TRUE(sent.empty()) << "nothing tracked without an advert";
            EXPECT_EQ(currencyUpdates, 1);
            EXPECT_TRUE(userData->SaveRequested());
        }
    }
}

// ---- outcomes and tracking

TEST_F(ManagerAdMultiTest, RewardedOutcomesDecideTheRewardTheNoticeAndTheTracking) {
    // A row lists the events in exact order, without the reward marker, which is added below. A
    // null notice means that none may appear.
    struct Case {
        const char* name;
        HouseAdMode mode;
        bool watched;
        bool online;
        bool rewarded;
        std::vector<SentEvent> expected;
        const char* notice;
    };
    auto track = [](const std::string& result) {
        return TrackEvent("track_ad_rewarded", "PopupRevive", "revive", result);
    };
    // The value has to be the double 0.0. Parameter values are variants, which are equal only if
    // they hold the same type, so an integer 0 would not match.
    const SentEvent impression{"ad_impression",
                               {{"ad_platform", "test_platform"},
                                {"ad_source", "House"},
                                {"ad_unit_name", "test-rewarded"},
                                {"ad_format", "REWARDED"},
                                {"value", 0.0},
                                {"currency", "USD"}}};
    const Case cases[] = {
        {"watched, online",
         HouseAdMode::Ok,
         true,
         true,
         true,
         {track("ad_call_have_internet"),
          impression,
          track("ad_completed_have_internet"),
          {"conversion_ad_rewarded_completed", {}}},
         nullptr},
        {"watched, offline",
         HouseAdMode::Ok,
         true,
         false,
         true,
         {track("ad_call_no_internet"),
          impression,
          track("ad_completed_no_internet"),
          {"conversion_ad_rewarded_completed", {}}},
         nullptr},
        {"closed early, online",
         HouseAdMode::Ok,
         false,
         true,
         false,
         {track("ad_call_have_internet"), impression, track("ad_not_loaded_have_internet")},
         "ad_not_ready"},
        {"closed early, offline",
         HouseAdMode::Ok,
         false,
         false,
         false,
         {track("ad_call_no_internet"), impression, track("ad_not_loaded_no_internet")},
         "ad_no_internet"},
        {"display failed",
         HouseAdMode::FailShow,
         true,
         true,
         false,
         {track("ad_call_have_internet"), track("ad_not_loaded_have_internet")},
         "ad_not_ready"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        BootAdsLoaded(TestSettings(c.mode));
        // The connection changes only after the advert has loaded, so a loaded advert can still be
        // shown and rewarded offline. Only the ending of the result texts and the choice of notice
        // depend on it.
        engine_->device().reachability =
            c.online ? engine::NetworkReachability::ViaCarrierDataNetwork : engine::NetworkReachability::NotReachable;
        sent.clear();
        int rewarded = 0;
        ads->ShowRewardedAd(
            [&] {
                ++rewarded;
                // The marker goes into the same list as the tracked events, which makes the order
                // of reward and tracking part of the comparison.
                sent.push_back({"<reward>", {}});
            },
            UiName::PopupRevive, "revive", true);
        if (c.mode == HouseAdMode::Ok) {
            ASSERT_EQ(cards.shown.size(), 1u);
            EXPECT_TRUE(cards.shown[0].card.rewarded);
            cards.Close(c.watched);
        } else {
            // There is no card to close here, so two frames give the display failure time to come
            // through.
            Frames(2);
            EXPECT_TRUE(cards.shown.empty());
        }
        auto expected = c.expected;
        // The reward runs last, after the completed and the conversion events. Interstitials
        // differ: their close action runs before the end is tracked.
        if (c.rewarded) expected.push_back({"<reward>", {}});
        EXPECT_EQ(sent, expected);
        EXPECT_EQ(rewarded, c.rewarded ? 1 : 0);
        if (c.notice) {
            ASSERT_EQ(notices.notices.size(), 1u);
            EXPECT_EQ(notices.notices[0].first, c.notice);
            EXPECT_EQ(notices.notices[0].second, "ok");
        } else {
            EXPECT_TRUE(notices.notices.empty());
        }
    }
}

TEST_F(ManagerAdMultiTest, InterstitialCloseActionAlwaysRunsOnceBeforeTheEndIsTracked) {
    // An interstitial closed early still counts as completed, conversion included, unlike a
    // rewarded advert. In the last row the boot only waits until the first load has failed, so
    // there is no advert to show.
    struct Case {
        const char* name;
        HouseAdMode mode;
        bool watched;
        const char* endResult;
        bool conversion;
    } cases[] = {{"watched", HouseAdMode::Ok, true, "ad_completed_have_internet", true},
                 {"closed early", HouseAdMode::Ok, false, "ad_completed_have_internet", true},
                 {"display failed", HouseAdMode::FailShow, true, "ad_not_loaded_have_internet", false},
                 {"not loaded", HouseAdMode::FailLoad, true, "ad_not_loaded_have_internet", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        BootAdsLoaded(TestSettings(c.mode));
        SetLevelTotal(3);
        sent.clear();
        int closed = 0;
        ads->ShowInterstitialAd(
            [&] {
                ++closed;
                sent.push_back({"<close>", {}});
            },
            UiName::PopupPause, "go_menu");
        // The two failing rows never get a card, so closing depends on whether one was shown.
        if (!cards.shown.empty()) cards.Close(c.watched);
        Frames(2);
        EXPECT_EQ(closed, 1);
        std::vector<std::string> names;
        // An impression is reported only when a card really appears. Leaving it out lets one
        // expected list serve every row.
        for (const auto& e : sent)
            if (e.name != "ad_impression") names.push_back(e.name);
        std::vector<std::string> expected = {"track_ad_interstitial", "<close>", "track_ad_interstitial"};
        if (c.conversion) expected.push_back("conversion_ad_interstitial_completed");
        EXPECT_EQ(names, expected);
        // The request and its end are tracked under the same name. The loop keeps overwriting the
        // pointer, so it stops at the last one, the end, whose result text is the one to compare.
        const SentEvent* end = nullptr;
        for (const auto& e : sent)
            if (e.name == "track_ad_interstitial") end = &e;
        ASSERT_NE(end, nullptr);
        EXPECT_EQ(*end, TrackEvent("track_ad_interstitial", "PopupPause", "go_menu", c.endResult));
        EXPECT_TRUE(notices.notices.empty()) << "interstitials never show the notice";
    }
}

TEST_F(ManagerAdMultiTest, ASecondRequestWhileOneIsPendingIsRefusedAndTheFirstStillCompletes) {
    BootAdsLoaded();
    int first = 0, second = 0;
    ads->ShowRewardedAd([&] { ++first; }, UiName::PopupWin, "double_reward", false);
    ads->ShowRewardedAd([&] { ++second; }, UiName::PopupRevive, "revive", false);
    ASSERT_EQ(cards.shown.size(), 1u) << "only one card";

    // The refused request ends at once with its own context, and without a notice.
    ASSERT_GE(sent.size(), 3u);
    // The refused request must carry its own popup and description. Had it overwritten the stored
    // ones, the first request would later be tracked as "revive".
    EXPECT_EQ(sent.back(), TrackEvent("track_ad_rewarded", "PopupRevive", "revive", "ad_cannot_show_have_internet"));
    EXPECT_TRUE(notices.notices.empty());

    cards.Close(true);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(sent.back().name, "conversion_ad_rewarded_completed");
    // The conversion is the very last event, so the completion sits just before it. It still names
    // PopupWin and double_reward, the context of the first request.
    EXPECT_EQ(sent[sent.size() - 2],
              TrackEvent("track_ad_rewarded", "PopupWin", "double_reward", "ad_completed_have_internet"));
    // If the pending mark stayed set, every later rewarded request would be refused.
    EXPECT_FALSE(ads->Unit(EAdType::Rewarded)->ShowPending());
}

TEST_F(ManagerAdMultiTest, AStrayRewardDoesNotCountForTheNextShowing) {
    BootAdsLoaded();
    // The event is raised by hand below, without any card, because the normal path gives a reward
    // only as part of a showing.
    const HouseAdInfo info = InfoOf("test-rewarded", "REWARDED");
    // A reward report arriving while no advert is on screen (a late one of an earlier showing).
    Network().RewardedCallbacks.OnAdReceivedRewardEvent.Raise("test-rewarded", HouseReward{}, info);
    int rewarded = 0;
    ads->ShowRewardedAd([&] { ++rewarded; }, UiName::PopupGift, "gift_1", false);
    // Closing early is what exposes the mistake: a reward kept from before the show would now be
    // paid out.
    cards.Close(false);
    EXPECT_EQ(rewarded, 0);
    EXPECT_EQ(notices.notices.size(), 1u);

    // A reward during the next showing counts only for it, and only once.
    Seconds(1.5f);
    // The next advert was requested around the previous show and takes 1 s to load, so without the
    // wait above this request would find nothing to show.
    ads->ShowRewardedAd([&] { ++rewarded; }, UiName::PopupGift, "gift_2", false);
    cards.Close(true);
    EXPECT_EQ(rewarded, 1);
    Seconds(1.5f);
    ads->ShowRewardedAd([&] { ++rewarded; }, UiName::PopupGift, "gift_3", false);
    cards.Close(false);
    EXPECT_EQ(rewarded, 1);
    // The mark has to be clear after the showing as well, or the next one would start out as
    // earned.
    EXPECT_FALSE(static_cast<Rewarded*>(ads->Unit(EAdType::Rewarded))->Earned());
}

TEST_F(ManagerAdMultiTest, ACardClosedTwiceReportsOnce) {
    BootAdsLoaded();
    int rewarded = 0;
    ads->ShowRewardedAd([&] { ++rewarded; }, UiName::PopupRevive, "revive", false);
    // Takes a copy of the callback, so that the same card can report its end several times, as a
    // double tap might do.
    auto closed = cards.shown.at(0).callbacks.closed;
    closed(true);
    closed(true);
    closed(false);
    EXPECT_EQ(rewarded, 1);
    // The last call reports an early close. It must not add a notice after the reward has already
    // been given.
    EXPECT_TRUE(notices.notices.empty());
}

// ---- revenue

TEST_F(ManagerAdMultiTest, RevenueIsReportedAsAnImpressionAndNegativeRevenueIsDropped) {
    BootAdsLoaded();
    // Zero is the boundary and is still reported; only values below it are dropped.
    struct Case {
        double revenue;
        bool reported;
    } cases[] = {{0.0, true}, {0.0125, true}, {-0.001, false}, {-1.0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.revenue);
        sent.clear();
        // A new capture for each row, so a warning logged for an earlier row cannot satisfy this
        // one.
        engine::LogCapture log;
        HouseAdInfo info{"unit-x", "INTER", "House", "net-place", "place", c.revenue};
        // Called directly with a unit that is not in the settings, so neither a load nor a card is
        // involved and the info passed in is the only source of the revenue.
        MediationAdBuilder::OnAdRevenuePaidEvent("unit-x", info);
        if (!c.reported) {
            EXPECT_TRUE(sent.empty());
            bool warned = false;
            for (const auto& line : log.Lines())
                if (line.level == engine::LogLevel::Warning && line.text.find("negative") != std::string::npos)
                    warned = true;
            EXPECT_TRUE(warned);
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        // The platform comes from the settings and the source, unit, format and value from the
        // info. The network's placement name is only logged and does not appear among the
        // parameters.
        EXPECT_EQ(sent[0], (SentEvent{"ad_impression",
                                      {{"ad_platform", "test_platform"},
                                       {"ad_source", "House"},
                                       {"ad_unit_name", "unit-x"},
                                       {"ad_format", "INTER"},
                                       {"value", c.revenue},
                                       {"currency", "USD"}}}));
        EXPECT_TRUE(
            log.Contains(fmt::format("revenue: {} _ countryCode: XX _ networkName: House _ adUnitIdentifier: "
                                     "unit-x _ placement: place _ networkPlacement: net-place",
                                     c.revenue)));
    }
}

TEST_F(ManagerAdMultiTest, ImpressionsWaitForAnalyticsToBeReadyLikeEveryOtherEvent) {
    BootAdsLoaded();
    // A fresh analytics service that has not finished its start-up check.
    auto* other = engine_->world().CreateObject("Other")->AddComponent<ManagerAnalytics>();
    std::vector<std::string> received;
    other->onEventSent = [&](const std::string& name, const std::vector<EventParameter>&) { received.push_back(name); };
    // Confirms that the new service has taken the place of the fixture's one. Otherwise the
    // impression would go to a service that is already ready, and the empty list below would prove
    // nothing.
    ASSERT_EQ(ServiceLocator::GetService<ManagerAnalytics>(), other);
    MediationAdBuilder::OnAdRevenuePaidEvent("unit-x", InfoOf("unit-x", "INTER"));
    Frames(3);
    ASSERT_TRUE(other->Ready());
    // The service has become ready in the meantime and still received nothing, so an impression
    // raised too early is dropped and not kept for later.
    EXPECT_TRUE(received.empty());
}

// ---- the game underneath

TEST_F(ManagerAdMultiTest, TheGameIsPausedWhileAnAdvertCoversItAndResumesAfter) {
    struct Case {
        float scaleBefore;
        bool rewarded;
    } cases[] = {{1.f, true}, {1.f, false}, {0.5f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scaleBefore << " rewarded " << c.rewarded);
        TearDown();
        SetUp();
        BootAdsLoaded();
        SetLevelTotal(3);
        // Stays empty in the rows at normal speed. It is declared inside the loop so that the hold
        // ends before the next row takes the engine down.
        engine::TimeHold slowed;
        if (c.scaleBefore < 1.f) slowed = engine_->time().Hold("slow motion", c.scaleBefore);
        int fired = 0;
        // Runs on game time, so it stands still while the time scale is 0.
        engine_->scheduler().Delay(0.5f, [&] { ++fired; });
        if (c.rewarded)
            ads->ShowRewardedAd([] {}, UiName::PopupRevive, "revive", false);
        else
            ads->ShowInterstitialAd([] {}, UiName::PopupWin, "win");
        ASSERT_EQ(cards.shown.size(), 1u);
        EXPECT_EQ(engine_->time().timeScale(), 0.f);
        EXPECT_TRUE(Network().CardOnScreen());
        // These are real seconds: the engine keeps stepping while no game time passes, so the
        // half-second timer must not fire.
        Seconds(10.f);
        EXPECT_EQ(fired, 0) << "game timers wait behind the advert";
        cards.Close(true);
        // Closing the card returns to the scale from before the advert, not simply to 1. In the
        // last row the slow motion is still held, so the result is 0.5.
        EXPECT_EQ(engine_->time().timeScale(), c.scaleBefore);
        EXPECT_FALSE(Network().CardOnScreen());
        // Two real seconds at scale 0.5 are one second of game time, enough for the half-second
        // timer even in the slowest row.
        Seconds(2.f);
        EXPECT_EQ(fired, 1);
    }
}

TEST_F(ManagerAdMultiTest, WithoutACardScreenTheAdvertIsWatchedToTheEndOfItsCountdown) {
    ServiceLocator::RemoveService<IHouseAdPresenter>(&cards);
    BootAdsLoaded();
    int rewarded = 0;
    ads->ShowRewardedAd([&] { ++rewarded; }, UiName::PopupRevive, "revive", false);
    EXPECT_EQ(engine_->time().timeScale(), 0.f);
    // The test settings count down 5 s, so nothing is earned after 4.5 s and the reward is there
    // after 5.5 s. The countdown has to run on real time, because the game's time scale is 0
    // throughout.
    Seconds(4.5f);
    EXPECT_EQ(rewarded, 0);
    Seconds(1.f);
    EXPECT_EQ(rewarded, 1);
    EXPECT_EQ(engine_->time().timeScale(), 1.f);
}

TEST_F(ManagerAdMultiTest, ACardOnScreenMakesAnyOtherDisplayFail) {
    BootAdsLoaded();
    SetLevelTotal(3);
    int rewarded = 0, closed = 0;
    ads->ShowRewardedAd([&] { ++rewarded; }, UiName::PopupRevive, "revive", false);
    // This is another unit, so it is not refused as a pending request. It gets as far as the
    // network, which has only one place for a card.
    ads->ShowInterstitialAd([&] { ++closed; }, UiName::PopupWin, "win");
    Frames(2);
    EXPECT_EQ(closed, 1) << "the interstitial failed to display and closed";
    EXPECT_EQ(cards.shown.size(), 1u);
    // The failed display must not release the pause that belongs to the rewarded card, or the game
    // would run on behind it.
    EXPECT_EQ(engine_->time().timeScale(), 0.f) << "still paused for the card on screen";
    cards.Close(true);
    EXPECT_EQ(rewarded, 1);
    EXPECT_EQ(engine_->time().timeScale(), 1.f);
}

TEST_F(ManagerAdMultiTest, TearingDownMidAdvertOrMidRetryLeavesNothingToCallBack) {
    struct Case {
        const char* name;
        bool destroyEngine;
    } cases[] = {{"service object destroyed", false}, {"engine gone", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        GameSettings settings = TestSettings();
        settings.units.interstitial = "";  // never loads: its cycle sits in the two-minute wait
        BootAdsLoaded(settings);
        int rewarded = 0;
        ads->ShowRewardedAd([&] { ++rewarded; }, UiName::PopupRevive, "revive", false);
        ASSERT_EQ(cards.shown.size(), 1u);
        ASSERT_TRUE(ads->Unit(EAdType::Interstitial)->LoadCycleRunning());
        // The callback is copied because it is called after its service has been destroyed, as a
        // slow card screen would do.
        auto closed = cards.shown[0].callbacks.closed;
        if (c.destroyEngine) {
            engine_.reset();
        } else {
            engine_->world().Destroy(service);
            // Longer than the two-minute retry wait, so a timer that survived its owner would fire
            // within this time.
            Seconds(200.f);
        }
        // A card screen that outlives the service closes its card late: nobody is left to hear it.
        closed(true);
        EXPECT_EQ(rewarded, 0);
        // With the engine gone there is nothing left to step.
        if (!c.destroyEngine) Seconds(1.f);
        SessionState::BeginNew();
    }
}

TEST_F(ManagerAdMultiTest, AThrowingCallbackIsLoggedAndTheServiceCarriesOn) {
    BootAdsLoaded();
    engine::LogCapture log;
    // The exception is thrown only when the card below is closed, inside the handling of that
    // close. It must end in the log and not reach the card screen.
    ads->ShowRewardedAd([] { throw std::runtime_error("reward broke"); }, UiName::PopupRevive, "revive", false);
    cards.Close(true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Advert request (rewarded) failed: reward broke"));
    Seconds(1.5f);
    int rewarded = 0;
    // Works only if the failed request has released the unit and the next advert was still loaded
    // in spite of the exception.
    ads->ShowRewardedAd([&] { ++rewarded; }, UiName::PopupRevive, "revive", false);
    cards.Close(true);
    EXPECT_EQ(rewarded, 1);
}

// ---- notices and debug

TEST_F(ManagerAdMultiTest, WithoutANoticeScreenTheNoticeIsLogged) {
    ServiceLocator::RemoveService<INoticePresenter>(&notices);
    // The presenter is removed before the request, and in this mode no advert can load, so the
    // request is bound to end in a notice.
    BootAds(TestSettings(HouseAdMode::FailLoad));
    engine::LogCapture log;
    ads->ShowRewardedAdTest();
    EXPECT_TRUE(log.Contains("Ad notice: ad_not_ready [ok]"));
    engine_->device().reachability = engine::NetworkReachability::NotReachable;
    // The text is chosen when the notice is shown: the same service gives another key as soon as
    // the device is offline.
    ads->ShowDialogConfirm();
    EXPECT_TRUE(log.Contains("Ad notice: ad_no_internet [ok]"));
}

TEST_F(ManagerAdMultiTest, DebugButtonsShowWithoutConditionsOrTracking) {
    BootAdsLoaded();
    SetLevelTotal(0);
    // With no levels and adverts off, a normal interstitial request would just run its close
    // action, so a card below proves that the debug button skips these rules.
    userData->tmpData.adOn = false;
    sent.clear();
    engine::LogCapture log;
    ads->ShowInterstitialAdTest();
    ASSERT_EQ(cards.shown.size(), 1u);
    cards.Close(true);
    ads->ShowRewardedAdTest();
    ASSERT_EQ(cards.shown.size(), 2u);
    cards.Close(true);
    EXPECT_TRUE(log.Contains("Rewarded ad completed"));
    // Impressions come from the network's revenue report and not from the tracking of a request,
    // so the debug buttons still cause them.
    for (const auto& e : sent) EXPECT_EQ(e.name, "ad_impression");
    ads->OnDebug();
    EXPECT_TRUE(log.Contains("House ads debug: mode ok, initialised true, card on screen false"));
}

TEST_F(ManagerAdMultiTest, TheCommandLineModeWinsOverTheSettings) {
    // Set on the class and not on one network, so it would reach the following tests too. The
    // fixture therefore clears it in both SetUp and TearDown.
    HouseAdNetwork::SetCommandLineMode(HouseAdMode::FailShow);
    BootAdsLoaded(TestSettings(HouseAdMode::Ok));
    EXPECT_EQ(Network().Mode(), HouseAdMode::FailShow);
    int rewarded = 0;
    ads->ShowRewardedAd([&] { ++rewarded; }, UiName::PopupRevive, "revive", false);
    Frames(2);
    EXPECT_TRUE(cards.shown.empty());
    EXPECT_EQ(rewarded, 0);
    EXPECT_EQ(notices.notices.size(), 1u);
}

TEST_F(ManagerAdMultiTest, SlowLoadsTakeTheirTime) {
    BootAds(TestSettings(HouseAdMode::Slow));
    auto* unit = ads->Unit(EAdType::Rewarded);
    // The slow delay is 30 s in the test settings: after 29 s the advert is still on its way,
    // after 30.5 s it has arrived.
    Seconds(29.f);
    EXPECT_FALSE(unit->IsLoaded());
    Seconds(1.5f);
    EXPECT_TRUE(unit->IsLoaded());
}

TEST_F(ManagerAdMultiTest, TheNetworkGetsTheTestDeviceParameter) {
    BootAds();
    // Key and value are the test device pair from TestSettings. A missing key makes at() throw,
    // which also fails the test.
    EXPECT_EQ(Network().ExtraParameters().at("test_key"), "test_value");
}

}  // namespace
