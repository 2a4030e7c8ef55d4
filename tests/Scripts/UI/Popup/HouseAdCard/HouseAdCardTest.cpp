// The house advert card on screen: the reward only for a card watched to the end, the game
// paused underneath while it is up, and a card that never leaves the network waiting.
#include <gtest/gtest.h>

#include <string>

#include "Scripts/UI/Popup/SmallPopupsTestSupport.h"
#include "Manager/AdMulti/House/IHouseAdPresenter.h"
#include "UI/Popup/HouseAdCard/HouseAdCardView.h"
#include "UI/Popup/SmallPopupComponents.h"

namespace {

// Fixture for the card tests. After the base set-up it registers its own presenter in the service
// locator by address, so the object has to be a member that lives as long as the test body.
class HouseAdCardTest : public SmallPopupsTest {
protected:
    void SetUp() override {
        SmallPopupsTest::SetUp();
        ServiceLocator::AddService<IHouseAdPresenter>(&presenter);
        Seconds(1.5f);  // the first adverts load
    }
    // Looks the card up by object name on every call and keeps nothing, so null means no card is
    // up. The tests use it both to fetch the card and to prove that it is gone.
    HouseAdCardView* Card() {
        engine::GameObject* o = eng->world().Find("HouseAdCard");
        return o ? o->GetComponent<HouseAdCardView>() : nullptr;
    }
    HouseAdCardPresenter presenter;
};

struct CardCase {
    const char* name;
    float closeAfter;  // unscaled seconds on screen
    bool rewarded;
};

TEST_F(HouseAdCardTest, OnlyACardWatchedToTheEndGrantsTheRewardAndTheGameIsPausedUnderIt) {
    // The two middle times sit on either side of the five second countdown: 4.8 must pay nothing
    // and 5.1 must pay once.
    const CardCase cases[] = {
        {"closed at once", 0.f, false},
        {"closed a moment before the end", 4.8f, false},
        {"watched to the end", 5.1f, true},
        {"left open long after", 12.f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int rewards = 0;
        ads->ShowRewardedAd([&rewards] { ++rewards; }, UiName::PopupShop, "card_test", false);
        Frames(2);
        HouseAdCardView* card = Card();
        ASSERT_NE(card, nullptr);
        EXPECT_FLOAT_EQ(eng->time().timeScale(), 0.f);
        EXPECT_TRUE(card->card().rewarded);
        // The scale is already 0 here, so this value must not move while Seconds() runs. The card
        // therefore has to count in unscaled time.
        const float gameTime = eng->time().time;
        Seconds(c.closeAfter);
        EXPECT_FLOAT_EQ(eng->time().time, gameTime) << "game time stands still under the card";
        // Comparing pointers rules out a card that closed and was replaced. In the last case the
        // same card is still up after 12 seconds.
        ASSERT_EQ(Card(), card) << "the card waits for its close button";
        card->buttonClose->Click();
        Frames(3);
        EXPECT_EQ(Card(), nullptr);
        EXPECT_FLOAT_EQ(eng->time().timeScale(), 1.f);
        EXPECT_EQ(rewards, c.rewarded ? 1 : 0);
        Seconds(1.5f);  // the next advert loads
    }
}

TEST_F(HouseAdCardTest, TheCardShowsItsPromotionTranslatedWithItsCountdown) {
    userData->data.language = "fr";
    ads->ShowRewardedAd([] {}, UiName::PopupShop, "card_test", false);
    Frames(2);
    HouseAdCardView* card = Card();
    ASSERT_NE(card, nullptr);
    const std::string key = card->card().promotionKey;
    // rfind with position 0 matches only at the start, so this is a prefix test.
    ASSERT_EQ(key.rfind("house_ad_", 0), 0u);
    EXPECT_EQ(card->title->text(), language->Get(key, "fr"));
    // Rules out a title that is just the untranslated key.
    EXPECT_NE(card->title->text(), key);
    EXPECT_EQ(card->art->sprite, HouseAdCardView::ArtFor(key));
    EXPECT_EQ(card->countdown->text(), "5");
    Seconds(2.f);
    EXPECT_EQ(card->countdown->text(), "3");
    // Together with the 2 seconds above this makes 5.1, just past the end, where the number gives
    // way to the hint.
    Seconds(3.1f);
    EXPECT_EQ(card->countdown->text(), "");
    EXPECT_EQ(card->closeHint->text(), language->Get("house_ad_reward_ready", "fr"));
    card->OnClosePressed();
    Frames(2);
}

TEST_F(HouseAdCardTest, EveryPromotionOfTheNetworkHasItsOwnArtAndTranslations) {
    for (const char* key : {"house_ad_science", "house_ad_daily_quest", "house_ad_lucky_wheel", "house_ad_world_map",
                            "house_ad_tank_center"}) {
        SCOPED_TRACE(key);
        // Must be an assert: at(key) below throws when the key is absent.
        ASSERT_EQ(language->data().count(key), 1u);
        for (const auto& code : ManagerLanguage::LanguageCodes())
            EXPECT_FALSE(language->data().at(key).at(code).empty());
        const std::string art = HouseAdCardView::ArtFor(key);
        EXPECT_TRUE(std::filesystem::exists(DefaultAssetsDir() / "sprites/ui/small/adverts" / (art + ".svg"))) << art;
    }
}

TEST_F(HouseAdCardTest, ACardDestroyedUnderThePlayerStillEndsTheAdvert) {
    int rewards = 0;
    ads->ShowRewardedAd([&rewards] { ++rewards; }, UiName::PopupShop, "card_test", false);
    Frames(2);
    HouseAdCardView* card = Card();
    ASSERT_NE(card, nullptr);
    Seconds(1.f);
    // Removes the object without its close button, one second in, so the advert has to end by
    // another way and without the reward.
    eng->world().Destroy(card->gameObject());
    Frames(3);
    EXPECT_FLOAT_EQ(eng->time().timeScale(), 1.f);
    EXPECT_EQ(rewards, 0);
    // The network takes the next request again.
    Seconds(1.5f);
    ads->ShowRewardedAd([&rewards] { ++rewards; }, UiName::PopupShop, "card_test", false);
    Frames(2);
    EXPECT_NE(Card(), nullptr);
}

TEST_F(HouseAdCardTest, HeadlessRunsKeepTheNetworksOwnPresenter) {
    // The engine of these tests has no window: registration leaves the card presenter out.
    ServiceLocator::RemoveService<IHouseAdPresenter>(&presenter);
    // Both registered presenters have to go, or the check below would find one that the install
    // call did not add.
    ServiceLocator::RemoveService<IHouseAdPresenter>(&cards);
    InstallSmallPopupPresenters(*eng);
    EXPECT_FALSE(ServiceLocator::ServiceAvailable<IHouseAdPresenter>());
    EXPECT_TRUE(ServiceLocator::ServiceAvailable<INoticePresenter>());
}

}  // namespace
