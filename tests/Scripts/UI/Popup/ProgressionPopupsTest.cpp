// The popups of the tank between levels: holes that open with the level total, fitting (and
// emptying) a hole, the bag's merged sale, the upgrade's price bar and its not-enough notice,
// the tank information list, and the science lab's descriptions, purchases and notices.
#include <gtest/gtest.h>

#include "Configs/AudioConfigs.h"
#include "ProgressionTestSupport.h"
#include "UI/Popup/ClaimItems/PopupClaimItems.h"
#include "UI/Popup/Equipment/PopupEquipment.h"
#include "UI/Popup/PopupBag.h"
#include "UI/Popup/PopupQuickNotification/PopupQuickNotification.h"
#include "UI/Popup/PopupScience.h"
#include "UI/Popup/PopupUpgrade.h"
#include "UI/Popup/TankCenter/PopupTankCenter.h"
#include "UI/Popup/TankInfo/PopupTankInfo.h"
#include "engine/Audio/AudioSource.h"
#include "Manager/ServiceUtils.h"
#include "engine/Core/Log.h"

namespace {

using namespace progressiontest;
using P = EEquipmentProperty;

// Drives the tank's popups the way a player would and checks the widgets against the services
// behind them. A case first arranges the shared profile and tables (level total, bag, balances),
// opens a popup, clicks its buttons, lets frames or seconds pass, then reads labels, sounds,
// balances and bag. The popups are single instances, so a pointer taken once still serves after
// the popup closes and is shown again. State arranged before opening or selecting is what the
// widgets show, which makes the order of those steps matter.
class ProgressionPopupsTest : public ProgressionTest {
protected:
    // The base set-up has to come first, since the sound service is used right after it. Loading
    // the shipped audio table lets Playing look up real clips.
    void SetUp() override {
        ProgressionTest::SetUp();
        sound->audioConfigs = AudioConfigs::LoadShared(DefaultAssetsDir() / AudioConfigs::kDefaultFile);
    }
    // Shows the popup and runs 0.4 s of engine time before handing it over, so cases read it after
    // it has had time to open. T needs a static GetInstance and a Show that takes a string.
    template <typename T>
    T* Open() {
        T* popup = T::GetInstance();
        popup->Show("Show");
        Seconds(0.4f);
        return popup;
    }
    // Whether a sound source is playing that clip right now.
    bool Playing(AudioClipId id) {
        // Clips are matched by pointer, so the clip must come from the same table the sound
        // service plays from.
        const engine::AudioClip* clip = sound->audioConfigs->GetAudioClip(id);
        for (const auto& ref : sound->AudioSources())
            if (engine::AudioSource* s = ref.Get(); s && s->playingClip() == clip) return true;
        return false;
    }
    // Gives an empty string while no notice is up, so a missing notice fails as a plain text
    // mismatch.
    std::string Notice() {
        return PopupQuickNotification::IsShowing() ? PopupQuickNotification::GetInstance()->text() : std::string();
    }
};

TEST_F(ProgressionPopupsTest, AHoleOpeningAtTwentyIsLockedAtNineteenAndOpensTheEquipmentPopupAtTwenty) {
    // The shipped table: the fourth hole opens at level 20.
    ASSERT_EQ(equipment->HoleUnlockLevel(3), 20);
    // One level short of the threshold, the last total at which the hole must stay shut. Holes
    // count from 0, so index 3 is the fourth.
    SetLevelTotal(19);
    PopupTankCenter* center = Open<PopupTankCenter>();
    EquipmentHole* hole = center->holes[3].Get();
    ASSERT_NE(hole, nullptr);
    EXPECT_FALSE(hole->frame->activeSelf());
    EXPECT_TRUE(hole->lockObject->activeSelf());
    // A locked hole still takes the click: it answers with the failure sound and a notice, and the
    // equipment popup must stay closed.
    hole->button->Click();
    Frames(1);
    EXPECT_TRUE(Playing(AudioClipId::ButtonFailed));
    EXPECT_EQ(Notice(), "Unlocks at level 20");
    EXPECT_NEAR(PopupQuickNotification::GetInstance()->duration(), 5.f, 0.05f);
    EXPECT_FALSE(PopupEquipment::IsShowing());
    PopupQuickNotification::GetInstance()->Hide("");

    // The tank popup is not reopened here, so the same hole object has to notice the new total by
    // itself.
    SetLevelTotal(20);
    hole->button->Click();
    Seconds(0.4f);
    EXPECT_TRUE(hole->frame->activeSelf());
    ASSERT_TRUE(PopupEquipment::IsShowing());
    EXPECT_EQ(PopupEquipment::GetInstance()->holeChanging(), 3);
}

TEST_F(ProgressionPopupsTest, FittingWithNothingChosenEmptiesTheHoleAndThePopupsClosingRefreshesTheHole) {
    // This piece starts in hole 0, while the next one has hole -1 and only lies in the bag.
    const EquipmentDetail fitted = AddToBag(Piece(1, {Prop(P::HPIncrease, 30.f)}, 1, 0));
    AddToBag(Piece(2, {Prop(P::DamageIncrease, 8.f)}));
    PopupTankCenter* center = Open<PopupTankCenter>();
    // The fitted piece's 30 hit points on top of 300. The unfitted damage piece adds nothing, and
    // the score falls back to 300 once the hole is empty.
    EXPECT_EQ(center->textScore->text(), "330");
    int changes = 0;
    listener = eng->world().CreateObject("Listener");
    // Registered before the first click, so the count covers the whole removal, which must raise
    // the event exactly once.
    events->AddListener(listener, EventId::ChangeEquipment, EventAction::Make([&] { ++changes; }));

    center->holes[0]->button->Click();
    Seconds(0.4f);
    PopupEquipment* popup = PopupEquipment::GetInstance();
    ASSERT_TRUE(popup->currentEquipment());
    EXPECT_EQ(popup->currentEquipment()->id, fitted.id);
    EXPECT_FALSE(popup->selectedEquipment());
    // The popup's bag lists only the pieces that lie in the bag.
    ASSERT_EQ(popup->bag->ShownCells().size(), 1u);
    EXPECT_EQ(popup->fitLabel->key, "unequip");

    // Nothing is selected in the bag, so the fit button works as a removal.
    popup->buttonFit->Click();
    Frames(1);
    EXPECT_TRUE(Playing(AudioClipId::ButtonBoosterOff));
    // The service has already let the piece go one frame after the click; the popup's closing and
    // the refreshed hole are checked half a second later.
    EXPECT_EQ(equipment->GetEquipmentByHoleIndex(0), nullptr);
    Seconds(0.5f);
    EXPECT_FALSE(PopupEquipment::IsShowing());
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(center->holes[0]->cell->gameObject()->activeSelf());
    EXPECT_EQ(center->textScore->text(), "300");

    // Choosing a piece fits it, with the other sound.
    center->holes[0]->button->Click();
    Seconds(0.4f);
    // The first cell is the piece just taken out: it counts as lying in the bag again, and the
    // last check expects id 1 back in the hole.
    BagItem* cell = popup->bag->ShownCells().at(0);
    cell->button->Click();
    EXPECT_FLOAT_EQ(cell->gameObject()->localScale().x, 0.9f);
    EXPECT_EQ(popup->fitLabel->key, "equip");
    popup->buttonFit->Click();
    Frames(1);
    EXPECT_TRUE(Playing(AudioClipId::ButtonBoosterOn));
    EXPECT_EQ(equipment->GetEquipmentByHoleIndex(0)->id, 1);
}

TEST_F(ProgressionPopupsTest, SellingThreePiecesShowsOneClaimListMergedPerItemWithTheDoublingOffer) {
    UseTable(RoundTable());
    AddToBag(Piece(1, {Prop(P::HPIncrease, 30.f)}));                                // 50 gold
    AddToBag(Piece(2, {Prop(P::DamageIncrease, 8.f), Prop(P::HPIncrease, 20.f)}));  // 100 gold
    // Sits in hole 1, so the sale also covers a fitted piece.
    AddToBag(Piece(3, {Prop(P::HPIncrease, 30.f)}, 12, 1));                         // 4070 gold, 18 pieces
    AddToBag(Piece(4, {Prop(P::DamageIncrease, 8.f)}));                             // kept
    const int32_t gold = userData->GetBalance(Items::Gold);
    CountCurrencyUpdates();
    PopupBag* bag = Open<PopupBag>();
    EXPECT_FALSE(bag->buttonSell->interactable);
    for (int32_t id : {1, 2, 3}) bag->bag->CellOf(id)->button->Click();
    EXPECT_TRUE(bag->buttonSell->interactable);
    // The preview follows the latest pick.
    EXPECT_EQ(bag->preview->shown()->id, 3);
    // Pressing a picked piece again puts it back.
    bag->bag->CellOf(2)->button->Click();
    EXPECT_FALSE(bag->preview->shown());
    bag->bag->CellOf(2)->button->Click();
    // A piece picked again joins at the end, so the selection keeps the order of picking, not of
    // ids.
    EXPECT_EQ(bag->selectedItems(), (std::vector<int32_t>{1, 3, 2}));

    bag->buttonSell->Click();
    Frames(2);
    ASSERT_TRUE(PopupClaimItems::IsShowing());
    PopupClaimItems* claim = PopupClaimItems::GetInstance();
    // Gold from the three pieces is added into one entry, 50 + 4070 + 100 = 4220, and the upgrade
    // pieces keep their own entry.
    EXPECT_EQ(claim->itemBalances(),
              (std::vector<ItemBalance>{{Items::Gold, 50 + 4070 + 100}, {Items::PieceEquipmentHPIncrease, 18}}));
    EXPECT_TRUE(claim->canDouble());
    EXPECT_EQ(claim->title->key, "YOUR ITEMS");
    // The gold is already in the balance while the claim popup is still open, and the whole sale
    // raises one currency update, not one for each piece.
    EXPECT_EQ(userData->GetBalance(Items::Gold), gold + 4220);
    EXPECT_EQ(CurrencyUpdates(), 1);
    ASSERT_EQ(userData->data.bag.size(), 1u);
    EXPECT_EQ(bag->bag->ShownCells().size(), 1u);
    EXPECT_TRUE(bag->selectedItems().empty());
    EXPECT_FALSE(bag->buttonSell->interactable);
}

TEST_F(ProgressionPopupsTest, TheUpgradeBarShowsTheBalanceAgainstThePriceAndTooLittleShowsTheNotice) {
    UseTable(RoundTable());
    AddToBag(Piece(1, {Prop(P::HPIncrease, 30.f, 10.f)}));
    PopupUpgrade* popup = Open<PopupUpgrade>();
    EXPECT_TRUE(popup->stepChoose->activeSelf());
    EXPECT_FALSE(popup->stepUpgrade->activeSelf());
    // The bar fills by gold over price and stops at full: 300 of 360 gives about 0.83, while 500
    // of 360 gives 1. The text keeps the true balance, so it can read 500/360.
    const struct {
        int32_t gold;
        float fill;
        const char* text;
    } cases[] = {{300, 300.f / 360.f, "300/360"}, {500, 1.f, "500/360"}, {0, 0.f, "0/360"}};
    BagItem* cell = popup->bag->CellOf(1);
    for (const auto& c : cases) {
        // The balance is set before the cell is pressed, because selecting the piece is what
        // brings up the price.
        SetGold(c.gold);
        cell->button->Click();
        ASSERT_TRUE(popup->stepUpgrade->activeSelf());
        EXPECT_FLOAT_EQ(popup->priceBar->fillAmount, c.fill) << c.text;
        EXPECT_EQ(popup->priceText->text(), c.text);
        cell->button->Click();  // pressing it again goes back to choosing
        EXPECT_TRUE(popup->stepChoose->activeSelf());
    }
    // The preview is the same piece one level up.
    cell->button->Click();
    EXPECT_EQ(popup->currentView->shown()->level(), 1);
    EXPECT_EQ(popup->previewView->shown()->level(), 2);
    // The base of 30 plus 10 for each of two levels makes 50.
    EXPECT_EQ(popup->previewView->ShownRows().at(0)->textValue->text(), "+50");

    // 60 gold short of the price: the refusal must leave both level and gold as they were.
    SetGold(300);
    popup->buttonUpgrade->Click();
    EXPECT_EQ(Notice(), "Not enough " + language->Get("gold") + "!");
    EXPECT_EQ(userData->data.bag[0].level(), 1);
    EXPECT_EQ(userData->GetBalance(Items::Gold), 300);
    PopupQuickNotification::GetInstance()->Hide("");

    SetGold(500);
    // Counting starts after SetGold, so only the upgrade's own payment is counted. It leaves 500 -
    // 360 = 140.
    CountCurrencyUpdates();
    popup->buttonUpgrade->Click();
    Frames(1);
    EXPECT_TRUE(Playing(AudioClipId::UpgradeLevelUp));
    EXPECT_EQ(userData->data.bag[0].level(), 2);
    EXPECT_EQ(userData->GetBalance(Items::Gold), 140);
    EXPECT_EQ(CurrencyUpdates(), 1);
    EXPECT_EQ(popup->currentView->shown()->level(), 2);
    EXPECT_EQ(cell->textLevel->text(), "2");
    EXPECT_TRUE(popup->effects[0]->activeSelf());

    // Every tenth level the price is pieces; too few of them is the same notice.
    userData->data.bag[0].SetLevel(10);
    popup->Hide("");
    popup = Open<PopupUpgrade>();
    popup->bag->CellOf(1)->button->Click();
    EXPECT_EQ(popup->priceText->text(), "0/36");
    popup->buttonUpgrade->Click();
    EXPECT_EQ(Notice(), "Not enough pieces of equipment!");
    EXPECT_EQ(userData->data.bag[0].level(), 10);
}

TEST_F(ProgressionPopupsTest, TheTankInformationListsEveryPropertyWithTheTanksTotalsAndTheCap) {
    EquipmentConfigs table = RoundTable();
    // The unknown kind still gets a row, the fourth, showing 100,000,000, and opening the popup
    // logs a message about it.
    table.availableProperties.push_back(P::Unknown);
    UseTable(table);
    // Three times 0.3 adds up to 0.9, which the list must show cut to the 75% cap.
    for (int i = 0; i < 3; ++i) AddToBag(Piece(i, {Prop(P::AvoidDamageByPercent, 0.3f)}, 1, i));
    AddToBag(Piece(5, {Prop(P::DamageIncrease, 20.f)}, 1, 3));
    // Must exist before the popup opens, since the message is logged while the rows are built.
    engine::LogCapture log;
    PopupTankInfo* info = Open<PopupTankInfo>();
    const auto rows = info->ShownRows();
    ASSERT_EQ(rows.size(), 4u);
    // 100 from the tank plus 20 from the piece in hole 3.
    EXPECT_EQ(rows[0]->textValue->text(), "120");
    EXPECT_EQ(rows[0]->textDescription->text(), language->Get("equip_damage"));
    EXPECT_EQ(rows[0]->icon->sprite, "damage");
    EXPECT_EQ(rows[1]->textValue->text(), "200");
    EXPECT_EQ(rows[2]->textValue->text(), "75% (MAX)");
    EXPECT_EQ(rows[3]->textValue->text(), "100,000,000");
    EXPECT_TRUE(log.Contains("Unknow la unknow!!!"));
}

TEST_F(ProgressionPopupsTest, TheScienceLabDescribesTypesInBuysAndSaysWhatIsMissing) {
    // The lives text shows one less than the value (5 gives 4), the gold bonus turns a fraction
    // into a percentage, and hit points drop their decimals, so 300.9 reads 300.
    const struct {
        EScienceID id;
        float value;
        const char* text;
    } descriptions[] = {{EScienceID::Life, 5.f, "Extra lives: 4"},
                        {EScienceID::Gold, 0.05f, "Gold bonus: 5%"},
                        {EScienceID::Armor, 300.9f, "Tank hit points: 300"}};
    for (const auto& d : descriptions) EXPECT_EQ(PopupScience::Description(d.id, d.value), d.text);

    PopupScience* lab = Open<PopupScience>();
    EXPECT_EQ(lab->selected(), nullptr);
    EXPECT_FALSE(lab->upgrade->activeSelf());
    EXPECT_EQ(lab->description->text(), language->Get("science_not_set"));
    for (auto& e : lab->elements) EXPECT_FLOAT_EQ(e->highlight->color.a, 0.25f);

    // Found by its id, so the order of the elements in the popup does not matter.
    ScienceElement* life = nullptr;
    for (auto& e : lab->elements)
        if (e->scienceID == EScienceID::Life) life = e.Get();
    ASSERT_NE(life, nullptr);
    life->button->Click();
    EXPECT_EQ(lab->selected(), life);
    EXPECT_FLOAT_EQ(life->highlight->color.a, 1.f);
    EXPECT_TRUE(lab->upgrade->activeSelf());
    // The price is asked of the service, which keeps the case valid when the shipped table's costs
    // change.
    const ItemBalance price = science->GetCost(EScienceID::Life);
    EXPECT_EQ(lab->priceText->text(), ServiceUtils::ToString(price.balance, true));
    Seconds(0.3f);  // typed in over 0.2 s
    EXPECT_EQ(lab->description->text(), "Extra lives: 4");

    // One unit short is refused; further down, exactly the price is enough.
    SetBalance(price.item, price.balance - 1);
    lab->buttonUpgrade->Click();
    EXPECT_EQ(Notice(), "Not enough " + smallpopups::ItemDisplayName(price.item) + "!");
    EXPECT_EQ(science->GetScienceData(EScienceID::Life).level, 1);
    PopupQuickNotification::GetInstance()->Hide("");

    SetBalance(price.item, price.balance);
    int uiUpdates = 0;
    listener = eng->world().CreateObject("Listener");
    events->AddListener(listener, EventId::UpdateUI, EventAction::Make([&] { ++uiUpdates; }));
    lab->buttonUpgrade->Click();
    Frames(1);
    EXPECT_EQ(science->GetScienceData(EScienceID::Life).level, 2);
    EXPECT_EQ(life->textLevel->text(), "2");
    EXPECT_EQ(uiUpdates, 1);
    EXPECT_TRUE(Playing(AudioClipId::UpgradeLevelUp_2));
    // Read one frame after the purchase, so the new text appears at once and is not typed in as on
    // selection.
    EXPECT_EQ(lab->description->text(), "Extra lives: 5");
    // The save may still be waiting or may already be written, depending on timing; either one
    // passes.
    EXPECT_TRUE(userData->SaveRequested() || !eng->store().HasUnsavedChanges());
    bool tracked = false;
    // Looks for the upgrade event carrying the science's name, "Life", as a string and not as a
    // number.
    for (const auto& e : sent)
        if (e.name == "science_upgrade")
            for (const auto& p : e.parameters)
                tracked = tracked || (p.name == "science_id" && p.value == decltype(p.value)(std::string("Life")));
    EXPECT_TRUE(tracked);
    EXPECT_TRUE(lab->effects[0]->activeSelf());
}

}  // namespace
