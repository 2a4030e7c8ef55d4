// The tank between levels as a player goes through it, with fingers on the screen: two new
// pieces in the bag, one fitted in the tank centre (the score moves), upgraded with gold, the
// other sold (the claim popup shows the refund), a science bought; every step reaches the store
// at once, and the next launch finds all of it.
#include <gtest/gtest.h>

#include "Manager/Equipment/ManagerEquipment.h"
#include "Manager/Science/ManagerScience.h"
#include "Scripts/UI/Popup/LevelPopupTestSupport.h"
#include "UI/Popup/ClaimItems/PopupClaimItems.h"
#include "UI/Popup/Equipment/PopupEquipment.h"
#include "UI/Popup/PopupBag.h"
#include "UI/Popup/PopupScience.h"
#include "UI/Popup/PopupUpgrade.h"
#include "UI/Popup/TankCenter/PopupTankCenter.h"
#include "engine/Storage/KeyValueStore.h"

namespace {

class TankFlowTest : public LevelPopupTest {
protected:
    ManagerEquipment& Equipment() { return *ServiceLocator::GetService<ManagerEquipment>(); }
    ManagerScience& Science() { return *ServiceLocator::GetService<ManagerScience>(); }
    template <typename P>
    bool UntilShown() {
        if (!Until([] { return P::IsShowing(); }, 300)) return false;
        Frames(30);  // the show animation
        return P::IsShowing();
    }
    template <typename P>
    bool UntilHidden() {
        return Until([] { return !P::IsShowing(); }, 300);
    }
    // What was asked to be kept is on disk a frame later.
    bool Saved() {
        Frames(2);
        return !Profile().SaveRequested() && !engine_->store().HasUnsavedChanges();
    }
    // The bag cell of a piece in a bag list.
    engine::Ref<engine::UiButton> CellButton(Bag* bag, int32_t id) {
        BagItem* cell = bag ? bag->CellOf(id) : nullptr;
        return cell ? cell->button : engine::Ref<engine::UiButton>();
    }
};

TEST_F(TankFlowTest, FitUpgradeSellAndScienceByTouchAndTheNextLaunchKeepsThemAll) {
    TempDir dir;
    Boot(dir.path());
    ASSERT_TRUE(
        Until([this] { return ServiceLocator::ServiceAvailable<ManagerUserData>() && Profile().tmpData.ready; }));
    Frames(10);
    // The player leaves; the second launch opens the menu, where the tank centre belongs.
    engine_->Quit();
    Boot(dir.path());
    ASSERT_TRUE(Until([this] { return SceneName() == "SceneMenu"; }));
    Frames(60);  // the doors open

    // Won pieces (as the equipment wheel gives them) and some gold.
    const EquipmentDetail first = Equipment().CollectARandomEquipment();
    const EquipmentDetail second = Equipment().CollectARandomEquipment();
    Profile().SetBalance(Items::Gold, 5000);
    ASSERT_TRUE(Saved()) << "a won piece is kept at once";

    PopupTankCenter* center = PopupTankCenter::GetInstance();
    center->Show("Show");
    ASSERT_TRUE(UntilShown<PopupTankCenter>());
    EXPECT_EQ(center->textScore->text(), "300");

    // Fit the first piece into hole 0.
    Tap(center->holes[0]->button);
    ASSERT_TRUE(UntilShown<PopupEquipment>());
    PopupEquipment* fit = PopupEquipment::GetInstance();
    EXPECT_EQ(fit->holeChanging(), 0);
    Tap(CellButton(fit->bag.Get(), first.id));
    ASSERT_TRUE(fit->selectedEquipment());
    EXPECT_EQ(fit->selectedEquipment()->id, first.id);
    Tap(fit->buttonFit);
    ASSERT_TRUE(UntilHidden<PopupEquipment>());
    Frames(5);
    EXPECT_EQ(Equipment().GetEquipmentByHoleIndex(0)->id, first.id);
    const std::string fittedScore = center->textScore->text();
    EXPECT_NE(fittedScore, "300") << "the score follows the fitted piece";
    ASSERT_TRUE(center->holes[0]->cell->gameObject()->activeSelf());
    EXPECT_TRUE(Saved());

    // Upgrade it with gold.
    Tap(center->buttonUpgrade);
    ASSERT_TRUE(UntilShown<PopupUpgrade>());
    PopupUpgrade* upgrade = PopupUpgrade::GetInstance();
    Tap(CellButton(upgrade->bag.Get(), first.id));
    ASSERT_TRUE(upgrade->cachedEquipmentDetail());
    const ItemBalance price = Equipment().GetUpgradeCost(*Equipment().GetEquipmentById(first.id));
    ASSERT_EQ(price.item, Items::Gold);
    Tap(upgrade->buttonUpgrade);
    EXPECT_EQ(Equipment().GetEquipmentById(first.id)->level(), 2);
    EXPECT_EQ(Profile().GetBalance(Items::Gold), 5000 - price.balance);
    EXPECT_TRUE(Saved());
    Tap(upgrade->buttonClose);
    ASSERT_TRUE(UntilHidden<PopupUpgrade>());
    EXPECT_NE(center->textScore->text(), fittedScore) << "the upgrade raises the score";

    // Sell the second one.
    const int32_t goldBeforeSale = Profile().GetBalance(Items::Gold);
    Tap(center->buttonBag);
    ASSERT_TRUE(UntilShown<PopupBag>());
    PopupBag* bag = PopupBag::GetInstance();
    Tap(CellButton(bag->bag.Get(), second.id));
    Tap(bag->buttonSell);
    EXPECT_EQ(Equipment().GetEquipmentById(second.id), nullptr);
    const int32_t refund = second.GetQuality() * 100 / 2;
    EXPECT_EQ(Profile().GetBalance(Items::Gold), goldBeforeSale + refund);
    ASSERT_TRUE(UntilShown<PopupClaimItems>());
    EXPECT_EQ(PopupClaimItems::GetInstance()->itemBalances(), (std::vector<ItemBalance>{{Items::Gold, refund}}));
    EXPECT_TRUE(Saved());
    Tap(PopupClaimItems::GetInstance()->buttonClaim);
    ASSERT_TRUE(UntilHidden<PopupClaimItems>());
    Tap(bag->buttonClose);
    ASSERT_TRUE(UntilHidden<PopupBag>());
    Tap(center->buttonClose);
    ASSERT_TRUE(UntilHidden<PopupTankCenter>());

    // A science.
    PopupScience* lab = PopupScience::GetInstance();
    lab->Show("Show");
    ASSERT_TRUE(UntilShown<PopupScience>());
    ScienceElement* armor = nullptr;
    for (auto& e : lab->elements)
        if (e->scienceID == EScienceID::Armor) armor = e.Get();
    ASSERT_NE(armor, nullptr);
    Tap(armor->button);
    const ItemBalance sciencePrice = Science().GetCost(EScienceID::Armor);
    const int32_t goldBeforeScience = Profile().GetBalance(sciencePrice.item);
    Tap(lab->buttonUpgrade);
    EXPECT_EQ(Science().GetScienceData(EScienceID::Armor).level, 2);
    EXPECT_EQ(armor->textLevel->text(), "2");
    EXPECT_EQ(Profile().GetBalance(sciencePrice.item), goldBeforeScience - sciencePrice.balance);
    EXPECT_TRUE(Saved());
    const int32_t goldAtEnd = Profile().GetBalance(Items::Gold);

    // The next launch: everything kept.
    Boot(dir.path());
    ASSERT_TRUE(Until([this] { return SceneName() == "SceneMenu"; }));
    ASSERT_EQ(Profile().data.bag.size(), 1u);
    EXPECT_EQ(Profile().data.bag[0].id, first.id);
    EXPECT_EQ(Profile().data.bag[0].holeIndex, 0);
    EXPECT_EQ(Profile().data.bag[0].level(), 2);
    EXPECT_EQ(Science().GetScienceData(EScienceID::Armor).level, 2);
    EXPECT_EQ(Profile().GetBalance(Items::Gold), goldAtEnd);
    EXPECT_EQ(Equipment().GetTotalScore() > 300.f, true);
}

}  // namespace
