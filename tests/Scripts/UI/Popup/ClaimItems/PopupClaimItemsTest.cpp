// The claim popup: what was just received, merged per item, in rows of five; its doubling
// button pays the listed items once more after a rewarded advert, exactly once.
#include <gtest/gtest.h>

#include "Scripts/UI/Popup/SmallPopupsTestSupport.h"
#include "UI/Popup/BagElements/BagItem.h"
#include "UI/Popup/ClaimItems/PopupClaimItems.h"
#include "UI/Popup/ClaimItems/UIClaimBagItemDetail.h"
#include "UI/Popup/ClaimItems/UIItemDetails.h"
#include "UI/Popup/PopupShop/PopupShop.h"
#include "UI/Popup/PopupShop/ShopBoosterDetail.h"

namespace {

// Hands lists of items and equipment to the claim popup and reads back its merged balances, its
// views, its frame height and what the player is paid. The popup is one shared instance, so a
// second Show adds to the open list, while Hide empties it. The doubling tests first let an advert
// load and bring the SkipAd balance to zero, then press the button and close the advert through
// the support's cards. Gold is read before Show, which itself pays nothing, so any difference
// comes from the doubling.
class PopupClaimItemsTest : public SmallPopupsTest {
protected:
    PopupClaimItems* Claim() { return PopupClaimItems::GetInstance(); }
    // Keeps the order of the views but passes over those that are gone or have no UIItemDetails,
    // such as equipment cells, so an index here can differ from the index in views().
    std::vector<UIItemDetails*> Details(PopupClaimItems* popup) {
        std::vector<UIItemDetails*> out;
        for (auto& ref : popup->views())
            if (engine::GameObject* view = ref.Get())
                if (auto* d = view->GetComponent<UIItemDetails>()) out.push_back(d);
        return out;
    }
    float FrameHeight(PopupClaimItems* popup) { return popup->frame->rectSize().y; }
};

TEST_F(PopupClaimItemsTest, TheFrameGrowsByRowsOfFiveAndHasAtLeastOneRow) {
    const struct {
        size_t views;
        float height;
    } cases[] = {{0, 250.f}, {1, 250.f}, {5, 250.f}, {6, 500.f}, {7, 500.f}, {10, 500.f}, {11, 750.f}};
    // Rows are the views divided by five, rounded up, at least one, and each is 250 high: 6 views
    // need two rows, 500, and 11 need three, 750.
    for (const auto& c : cases) EXPECT_FLOAT_EQ(PopupClaimItems::FrameHeight(c.views), c.height) << c.views;

    PopupClaimItems* popup = Claim();
    std::vector<ItemBalance> seven;
    // Seven consecutive enum values give seven different items; equal ones would merge into fewer
    // views.
    for (int i = 0; i < 7; ++i) seven.push_back({static_cast<Items>(static_cast<int>(Items::ItemShieldTank) + i), 1});
    popup->Show(seven, false);
    Frames(2);
    EXPECT_EQ(popup->viewCount(), 7u);
    EXPECT_FLOAT_EQ(FrameHeight(popup), 500.f);
    // Hiding empties the list. Without it the gold would join the seven as an eighth view and the
    // frame would stay at 500.
    popup->Hide("");
    popup->Show({{Items::Gold, 10}}, false);
    Frames(2);
    EXPECT_FLOAT_EQ(FrameHeight(popup), 250.f);
}

TEST_F(PopupClaimItemsTest, ItemsOfOneKindShowAsOneViewAndTheViewsAppearOneAfterAnother) {
    PopupClaimItems* popup = Claim();
    popup->Show({{Items::Gold, 100}, {Items::BlueGem, 5}, {Items::Gold, 50}, {Items::ItemIce, 1}}, false);
    ASSERT_EQ(popup->itemBalances().size(), 3u);
    // 100 and 50 gold merge at the place of the first gold entry, leaving three items in the order
    // they first came.
    EXPECT_EQ(popup->itemBalances()[0], (ItemBalance{Items::Gold, 150}));
    auto details = Details(popup);
    ASSERT_EQ(details.size(), 3u);
    EXPECT_EQ(details[0]->text->text(), "x150");
    const float delays[] = {0.2f, 0.4f, 0.6f};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(details[i]->delay(), delays[i], 1e-4f);
        EXPECT_FALSE(details[i]->shown());
    }
    // The first is covered by the popup's own sound; later ones play ItemShow.
    EXPECT_FALSE(details[0]->playSound());
    EXPECT_TRUE(details[1]->playSound());
    EXPECT_TRUE(details[2]->playSound());
    // 0.3 s lies between the first delay of 0.2 and the second of 0.4; the further 0.4 s makes 0.7
    // and passes the third at 0.6.
    Seconds(0.3f);
    EXPECT_TRUE(details[0]->shown());
    EXPECT_FALSE(details[1]->shown());
    Seconds(0.4f);
    EXPECT_TRUE(details[2]->shown());

    // A second list while open adds to the first.
    popup->Show({{Items::BlueGem, 5}, {Items::ItemStar, 2}}, false);
    ASSERT_EQ(popup->itemBalances().size(), 4u);
    // The gems keep their second place and grow from 5 to 10, while the star is new and goes to
    // the end.
    EXPECT_EQ(popup->itemBalances()[1], (ItemBalance{Items::BlueGem, 10}));
    EXPECT_EQ(Details(popup)[1]->text->text(), "x10");
}

TEST_F(PopupClaimItemsTest, PiecesOfEquipmentComeFirstAsCellsInTheirQualitysColour) {
    EquipmentDetail piece(7);
    piece.properties = {{EEquipmentProperty::HPIncrease, 20.f, 4.f, 0},
                        {EEquipmentProperty::AvoidDamageByPercent, 0.05f, 0.01f, 0}};
    PopupClaimItems* popup = Claim();
    popup->Show({piece}, {{Items::Gold, 40}}, false);
    ASSERT_EQ(popup->viewCount(), 2u);
    // The piece takes the first view although it has no entry in itemBalances, which is why two
    // views stand against one balance below.
    auto* cell = popup->views()[0]->GetComponent<UIClaimBagItemDetail>();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->bagItem->cachedEquipmentDetail().id, 7);
    EXPECT_EQ(cell->bagItem->icon->sprite, "hp_glow");
    EXPECT_EQ(cell->bagItem->background->sprite, "piece_frame_2");
    EXPECT_FALSE(cell->bagItem->pressable());
    EXPECT_EQ(cell->effects[0]->color, cell->qualityColorEffect[1]);
    // Pieces are never doubled.
    EXPECT_EQ(popup->itemBalances().size(), 1u);
}

TEST_F(PopupClaimItemsTest, DoublingPaysTheListedItemsOnceMoreAfterTheAdvertAndThenGoesAway) {
    Seconds(1.5f);  // the first rewarded advert loads
    CountCurrencyUpdates();
    // SetBalance takes a change, not a total, so the negated balance leaves zero. With no SkipAd
    // to spend, the press has to show a real advert.
    userData->SetBalance(Items::SkipAd, -userData->GetBalance(Items::SkipAd));
    const int32_t gold = userData->GetBalance(Items::Gold);
    PopupClaimItems* popup = Claim();
    popup->Show({{Items::Gold, 500}}, true);
    Frames(2);
    ASSERT_TRUE(popup->canDouble());
    ASSERT_TRUE(popup->x2Reward->activeSelf());

    Click(popup->gameObject(), "Safe/Panel/X2");
    Frames(3);
    ASSERT_EQ(cards.shown.size(), 1u);
    cards.Close(true);
    Frames(3);
    EXPECT_EQ(userData->GetBalance(Items::Gold), gold + 500);
    EXPECT_EQ(CurrencyUpdates(), 1);
    // Either the save is already asked for or nothing is left unsaved; both mean that the payment
    // will be kept.
    EXPECT_TRUE(userData->SaveRequested() || !eng->store().HasUnsavedChanges());
    EXPECT_FALSE(popup->x2Reward->activeSelf());
    EXPECT_FALSE(popup->canDouble());
    auto details = Details(popup);
    // The doubled gold comes as a second view beside the first instead of raising the first one's
    // number.
    ASSERT_EQ(details.size(), 2u);
    EXPECT_NEAR(details[1]->delay(), 0.3f, 1e-4f);

    // Pressing again does nothing.
    popup->OnButtonX2Pressed();
    Seconds(1.5f);
    EXPECT_EQ(cards.shown.size(), 1u);
    EXPECT_EQ(userData->GetBalance(Items::Gold), gold + 500);
}

TEST_F(PopupClaimItemsTest, AnAdvertThatEndsAfterTheListWasClaimedPaysNothing) {
    Seconds(1.5f);
    userData->SetBalance(Items::SkipAd, -userData->GetBalance(Items::SkipAd));
    const int32_t gold = userData->GetBalance(Items::Gold);
    PopupClaimItems* popup = Claim();
    popup->Show({{Items::Gold, 500}}, true);
    popup->OnButtonX2Pressed();
    Frames(3);
    ASSERT_EQ(cards.shown.size(), 1u);
    // The advert was started for 500 gold, but its list is forgotten here and another one is open
    // when it ends. The reward must neither pay the old list nor touch the new one.
    popup->Hide("");
    popup->Show({{Items::BlueGem, 3}}, false);
    cards.Close(true);
    Frames(3);
    EXPECT_EQ(userData->GetBalance(Items::Gold), gold);
    EXPECT_EQ(popup->itemBalances(), (std::vector<ItemBalance>{{Items::BlueGem, 3}}));
}

TEST_F(PopupClaimItemsTest, ClaimingHidesThePopupRunsItsHideCallbackAndForgetsTheList) {
    PopupClaimItems* popup = Claim();
    int hidden = 0;
    // The last argument runs when the popup hides; counting its calls shows that it runs exactly
    // once.
    popup->Show({{Items::Gold, 20}}, false, {}, [&] { ++hidden; });
    Seconds(0.5f);
    Click(popup->gameObject(), "Safe/Panel/Claim");
    Seconds(0.5f);
    EXPECT_FALSE(PopupClaimItems::IsShowing());
    EXPECT_EQ(hidden, 1);
    EXPECT_TRUE(popup->itemBalances().empty());
    EXPECT_EQ(popup->viewCount(), 0u);
}

TEST_F(PopupClaimItemsTest, AShopPurchaseOpensTheClaimPopupWithTheGoodsAndNoDoubling) {
    PopupShop* shop = PopupShop::GetInstance();
    shop->Show("");
    Frames(2);
    engine::GameObject* o = shop->gameObject()->Find("Panel/Scroll/Content/BoosterContainer/Pack0");
    ASSERT_NE(o, nullptr);
    auto* pack = o->GetComponent<ShopBoosterDetailSoftCurrency>();
    // Adds exactly the price, so the purchase can't fail for want of funds.
    userData->SetBalance(pack->price.item, pack->price.balance);
    pack->buttonBuy->Click();
    Frames(2);
    ASSERT_TRUE(PopupClaimItems::IsShowing());
    PopupClaimItems* popup = Claim();
    // Builds the expected list with the same merging type, so the comparison holds for a pack with
    // several goods too.
    MultipleItemBalance goods;
    goods.Add(pack->commodity);
    EXPECT_EQ(popup->itemBalances(), goods.data);
    EXPECT_FALSE(popup->canDouble());
    EXPECT_EQ(popup->title->key, "YOUR ITEMS");
}

}  // namespace
