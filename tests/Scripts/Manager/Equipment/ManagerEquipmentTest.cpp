// The equipment service: the quality roll, property rolls, prices in gold and pieces, the
// sale refund, the sums with their cap, fitting, the bag's order, and the shipped table.
#include <gtest/gtest.h>

#include <set>

#include "Scripts/UI/Popup/ProgressionTestSupport.h"
#include "Manager/ServiceUtils.h"

namespace {

using namespace progressiontest;
using P = EEquipmentProperty;

// Every test starts from RoundTable, and the prices, ranges and level limits expected below rest
// on its numbers. A test that needs other values takes a fresh RoundTable, changes a field and
// calls UseTable again; the next test gets the plain table back through SetUp.
class ManagerEquipmentTest : public ProgressionTest {
protected:
    void SetUp() override {
        ProgressionTest::SetUp();
        UseTable(RoundTable());
    }
};

// The roll r is compared with a running sum of the percents, and a sum equal to r is enough. With
// 60, 30 and 10 the sums are 60, 90 and 100, so r = 60 gives quality 1, 61 gives 2 and 91 gives 3.
// With 50, 30 and 10 the sum ends at 90, so r = 91 finds no entry and falls back to quality 1.
TEST_F(ManagerEquipmentTest, TheQualityRollWalksTheTableAndFallsBackToOneWhenThePercentsFallShort) {
    const struct {
        std::vector<EquipmentConfigs::QualityRandom> table;
        int32_t r;
        int32_t quality;
    } cases[] = {
        {{{1, 60}, {2, 30}, {3, 10}}, 1, 1},   {{{1, 60}, {2, 30}, {3, 10}}, 60, 1},
        {{{1, 60}, {2, 30}, {3, 10}}, 61, 2},  {{{1, 60}, {2, 30}, {3, 10}}, 90, 2},
        {{{1, 60}, {2, 30}, {3, 10}}, 91, 3},  {{{1, 60}, {2, 30}, {3, 10}}, 100, 3},
        {{{1, 50}, {2, 30}, {3, 10}}, 90, 3},  {{{1, 50}, {2, 30}, {3, 10}}, 91, 1},
        {{{1, 50}, {2, 30}, {3, 10}}, 100, 1},
    };
    for (const auto& c : cases) {
        // A new copy for each case, so that only the quality percents differ from the common
        // table.
        EquipmentConfigs t = RoundTable();
        t.qualityRandoms = c.table;
        UseTable(t);
        EXPECT_EQ(equipment->QualityFor(c.r), c.quality) << "r = " << c.r;
    }
}

TEST_F(ManagerEquipmentTest, ANewPieceHasItsQualitysPropertiesTheFirstMainAndKindsMayRepeat) {
    EquipmentConfigs t = RoundTable();
    // With a single kind on offer, a piece of quality 3 can only be filled by repeating it. A roll
    // that insisted on different kinds could not pass.
    t.availableProperties = {P::HPIncrease};
    UseTable(t);
    const EquipmentDetail first = equipment->GetNewEquipment(1);
    const EquipmentDetail piece = equipment->GetNewEquipment(3);
    // Ids are handed out when a piece is made, not when it is collected: the first piece never
    // enters the bag and still uses up an id.
    EXPECT_EQ(piece.id, first.id + 1);
    EXPECT_EQ(piece.GetQuality(), 3);
    EXPECT_EQ(piece.level(), 1);
    EXPECT_EQ(piece.holeIndex, -1);
    for (const auto& p : piece.properties) {
        EXPECT_EQ(p.property, P::HPIncrease);
        EXPECT_EQ(p.level, 0);  // base value only until the first upgrade
    }
    // A main property gets the whole per-level value, the others half.
    EXPECT_FLOAT_EQ(piece.properties[0].addStatsPerLevel, 10.f);
    // Half of the main property's 10. The position in the list decides this, as all three
    // properties are of the same kind.
    EXPECT_FLOAT_EQ(piece.properties[1].addStatsPerLevel, 5.f);
    EXPECT_FLOAT_EQ(piece.properties[2].addStatsPerLevel, 5.f);
    // Not in the bag until collected.
    EXPECT_TRUE(userData->data.bag.empty());
    // Unlike GetNewEquipment, this call also stores the piece in the bag, under an id of its own.
    const EquipmentDetail collected = equipment->CollectARandomEquipment();
    ASSERT_EQ(userData->data.bag.size(), 1u);
    EXPECT_EQ(userData->data.bag[0].id, collected.id);
    EXPECT_NE(collected.id, piece.id);

    // With a main kind asked for, only the main property changes.
    UseTable(RoundTable());
    // Quality 2 leaves room for a second, freely rolled property, so only the main one can be
    // checked. Its step of 0.02 is the full value and not the halved one.
    const EquipmentDetail mained = equipment->GetNewEquipment(2, P::AvoidDamageByPercent);
    EXPECT_EQ(mained.GetMainProperty().property, P::AvoidDamageByPercent);
    EXPECT_FLOAT_EQ(mained.GetMainProperty().addStatsPerLevel, 0.02f);
}

TEST_F(ManagerEquipmentTest, WholeNumberRangesExcludeTheirTopAndFractionRangesIncludeBothEnds) {
    std::set<int> whole;
    // Both start on the far side of the range, so the first draw replaces each of them.
    float low = 1.f, high = 0.f;
    // Enough draws to make a chance failure negligible. If the rolls are spread evenly, one given
    // whole number out of five is missed with a probability of 0.8 to the power of 400.
    for (int i = 0; i < 400; ++i) {
        const EquipmentProperty w = equipment->GetNewEquipmentProperty(P::DamageIncrease, true);
        // The cast drops any fraction, so the two sides are equal only for a whole number.
        EXPECT_EQ(w.baseStats, static_cast<float>(static_cast<int>(w.baseStats)));
        whole.insert(static_cast<int>(w.baseStats));
        const EquipmentProperty f = equipment->GetNewEquipmentProperty(P::AvoidDamageByPercent, false);
        EXPECT_GE(f.baseStats, 0.05f);
        EXPECT_LE(f.baseStats, 0.1f);
        low = std::min(low, f.baseStats);
        high = std::max(high, f.baseStats);
    }
    // Comparing whole sets checks two things at once: each value from 5 to 9 came up, and no 10
    // ever did.
    EXPECT_EQ(whole, (std::set<int>{5, 6, 7, 8, 9}));
    // Not stuck on whole numbers or one end.
    EXPECT_LT(low, 0.055f);
    // The limits 0.055 and 0.095 mark off the lowest and the highest tenth of the range from 0.05
    // to 0.1, and the draws must reach both.
    EXPECT_GT(high, 0.095f);
}

// From level 1 to 9 the gold price is 240 + 120 x level: 360 at level 1 and 1320 at level 9. After
// the tenth level it starts again lower, at 480 for level 11, which is a third above level 1. The
// price in pieces grows by the same third, from 36 to 48.
TEST_F(ManagerEquipmentTest, UpgradesCostGoldExceptEveryTenthLevelWhichCostsPiecesOfTheMainKind) {
    const struct {
        int32_t level;
        ItemBalance price;
    } cases[] = {
        {1, {Items::Gold, 360}},
        {9, {Items::Gold, 1320}},
        {10, {Items::PieceEquipmentHPIncrease, 36}},
        {11, {Items::Gold, 480}},
        {20, {Items::PieceEquipmentHPIncrease, 48}},
    };
    for (const auto& c : cases) {
        // The main property picks the item that pays for levels 10 and 20, here the pieces for
        // HPIncrease.
        const EquipmentDetail piece = Piece(1, {Prop(P::HPIncrease, 20.f, 10.f)}, c.level);
        EXPECT_EQ(equipment->GetUpgradeCost(piece), c.price) << "level " << c.level;
    }
}

// `piece` is a copy of what lies in the bag. Upgrade changes the entry in the bag, so all results
// are read from userData and not from `piece`.
TEST_F(ManagerEquipmentTest, AnUpgradePaysItsPriceAndTheFirstOneAddsTwoStepsElseNothingChanges) {
    const EquipmentDetail piece =
        AddToBag(Piece(4, {Prop(P::HPIncrease, 20.f, 10.f), Prop(P::AvoidDamageByPercent, 0.05f, 0.01f)}));
    CountCurrencyUpdates();

    // One gold short of the price of 360. A refused upgrade must leave the gold and the level
    // alone and must not ask for a save.
    SetGold(359);
    EXPECT_FALSE(equipment->Upgrade(piece));
    EXPECT_EQ(userData->GetBalance(Items::Gold), 359);
    EXPECT_EQ(userData->data.bag[0].level(), 1);
    EXPECT_FALSE(userData->SaveRequested());

    SetGold(400);
    // An ASSERT, because everything checked after it describes an upgraded piece.
    ASSERT_TRUE(equipment->Upgrade(piece));
    EXPECT_EQ(userData->GetBalance(Items::Gold), 40);
    const EquipmentDetail& up = userData->data.bag[0];
    EXPECT_EQ(up.level(), 2);
    // Level 0 to 2 at once: base + 2 steps.
    EXPECT_FLOAT_EQ(up.properties[0].GetStats(), 40.f);
    // 0.05 + 2 x 0.01: the double first step applies to the other properties as well as to the
    // main one.
    EXPECT_FLOAT_EQ(up.properties[1].GetStats(), 0.07f);
    EXPECT_TRUE(userData->SaveRequested());
    EXPECT_EQ(CurrencyUpdates(), 0);  // the screen raises it
    ASSERT_FALSE(sent.empty());
    const auto names = SentNames();
    // Other events may be sent too, so the test looks for the name anywhere in the list.
    EXPECT_NE(std::find(names.begin(), names.end(), "upgrade_item"), names.end());

    // At level 10 the price is pieces: too few pieces, nothing happens.
    userData->data.bag[0].SetLevel(10);
    // Plenty of gold and one piece too few, which shows that gold is not taken in place of missing
    // pieces.
    SetGold(100000);
    SetBalance(Items::PieceEquipmentHPIncrease, 35);
    EXPECT_FALSE(equipment->Upgrade(userData->data.bag[0]));
    EXPECT_EQ(userData->data.bag[0].level(), 10);
    EXPECT_EQ(userData->GetBalance(Items::Gold), 100000);
    SetBalance(Items::PieceEquipmentHPIncrease, 36);
    EXPECT_TRUE(equipment->Upgrade(userData->data.bag[0]));
    EXPECT_EQ(userData->GetBalance(Items::PieceEquipmentHPIncrease), 0);

    // A piece that is not in the bag cannot be upgraded.
    EXPECT_FALSE(equipment->Upgrade(Piece(99, {Prop(P::HPIncrease, 1.f)})));
}

// The refund is half of a base value plus all upgrades paid so far. The base is 100 for each
// property: quality 3 at level 1 gives 300 / 2 = 150. Level 2 with one property gives (100 + 360)
// / 2 = 230. For level 12 the gold adds up to 8140, so 4070 comes back, along with 18 of the 36
// pieces.
TEST_F(ManagerEquipmentTest, ASaleTakesThePieceAwayAndRefundsHalfOfWhatWentIntoIt) {
    const struct {
        const char* name;
        EquipmentDetail piece;
        std::vector<ItemBalance> refund;
    } cases[] = {
        {"level 1, quality 3",
         Piece(1, {Prop(P::HPIncrease, 20.f), Prop(P::HPIncrease, 20.f), Prop(P::DamageIncrease, 5.f)}),
         {{Items::Gold, 150}}},
        {"level 2, quality 1", Piece(2, {Prop(P::HPIncrease, 20.f)}, 2), {{Items::Gold, 230}}},
        // 100 + the gold of levels 1-9 and 11, and the 36 pieces of level 10.
        {"level 12, quality 1",
         Piece(3, {Prop(P::HPIncrease, 20.f)}, 12, 0),
         {{Items::Gold, (100 + 360 + 480 + 600 + 720 + 840 + 960 + 1080 + 1200 + 1320 + 480) / 2},
          {Items::PieceEquipmentHPIncrease, 18}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        userData->data.bag.clear();
        // A second piece that must still be there after the sale.
        AddToBag(Piece(50, {Prop(P::DamageIncrease, 5.f)}));
        AddToBag(c.piece);
        std::vector<int32_t> before;
        // Balances carry over from one case to the next, as only the bag is cleared. The refund is
        // therefore checked as a difference.
        for (const auto& r : c.refund) before.push_back(userData->GetBalance(r.item));
        // The order counts in this comparison: gold comes first, then the pieces.
        EXPECT_EQ(equipment->SellEquipment(c.piece), c.refund);
        ASSERT_EQ(userData->data.bag.size(), 1u);
        EXPECT_EQ(userData->data.bag[0].id, 50);
        for (size_t i = 0; i < c.refund.size(); ++i)
            EXPECT_EQ(userData->GetBalance(c.refund[i].item), before[i] + c.refund[i].balance);
    }
    // Selling what is not there pays nothing.
    EXPECT_TRUE(equipment->SellEquipment(Piece(77, {Prop(P::HPIncrease, 1.f)})).empty());
}

TEST_F(ManagerEquipmentTest, OnlyFittedPiecesCountAndTheDefensivePercentagesStopAtThreeQuarters) {
    // With nothing fitted the score is the base damage of 100 plus the base HP of 200. The sums at
    // the end of this test start from the same two values.
    EXPECT_FLOAT_EQ(equipment->GetTotalScore(), 300.f);
    // The pieces go into holes 0, 1 and 2. Their sum of 0.9 is over the cap, so 0.75 is expected.
    for (int i = 0; i < 3; ++i) AddToBag(Piece(i, {Prop(P::AvoidDamageByPercent, 0.3f)}, 1, i));
    AddToBag(Piece(9, {Prop(P::AvoidDamageByPercent, 0.3f)}));  // in the bag: does not count
    EXPECT_FLOAT_EQ(equipment->GetStats(P::AvoidDamageByPercent), 0.75f);
    EXPECT_TRUE(ManagerEquipment::IsMaxPercent(P::AvoidDamageByPercent, 0.75f));
    EXPECT_FALSE(ManagerEquipment::IsMaxPercent(P::AvoidDamageByPercent, 0.74f));
    // A flat value has no cap, however large it is.
    EXPECT_FALSE(ManagerEquipment::IsMaxPercent(P::DamageIncrease, 5.f));

    userData->data.bag.clear();
    // Two properties of one kind on one piece both count.
    AddToBag(
        Piece(1, {Prop(P::DamageIncrease, 10.f), Prop(P::DamageIncrease, 10.f), Prop(P::DamageIncreaseByPercent, 0.5f)},
              1, 0));
    AddToBag(Piece(
        2, {Prop(P::HPIncrease, 100.f), Prop(P::ReducedDamageByPercent, 0.25f), Prop(P::DamageCriticalByPercent, 0.1f)},
        1, 1));
    // Flat values are added before the percentage applies: (100 + 10 + 10) x (1 + 0.5) = 180.
    EXPECT_FLOAT_EQ(equipment->GetDamage(), 120.f * 1.5f);
    EXPECT_FLOAT_EQ(equipment->GetHp(), 300.f);
    // Damage counts with its critical share, 180 x 1.1 = 198. HP adds 300, and the damage
    // reduction adds twice its share of the HP, 300 x 0.25 x 2 = 150. The score is 648.
    EXPECT_FLOAT_EQ(equipment->GetTotalScore(), 180.f * 1.1f + 300.f + 300.f * 0.25f * 2.f);
}

TEST_F(ManagerEquipmentTest, ChangingAHoleSendsItsPieceBackAndFitsTheNewOne) {
    const EquipmentDetail a = AddToBag(Piece(1, {Prop(P::HPIncrease, 1.f)}, 1, 2));
    const EquipmentDetail b = AddToBag(Piece(2, {Prop(P::HPIncrease, 1.f)}));
    // The arguments are the hole, the piece that leaves it and the piece that goes in. Either
    // piece may be null.
    equipment->ChangeEquipment(2, &a, &b);
    EXPECT_EQ(equipment->GetEquipmentById(1)->holeIndex, -1);
    EXPECT_EQ(equipment->GetEquipmentById(2)->holeIndex, 2);
    EXPECT_EQ(equipment->GetEquipmentByHoleIndex(2)->id, 2);
    EXPECT_TRUE(userData->SaveRequested());

    // `a` is a copy taken while the piece was in hole 2 and still says so. The service must go by
    // the id, and must not disturb piece 2, which is in that hole now.
    equipment->ChangeEquipment(1, nullptr, &a);
    EXPECT_EQ(equipment->GetEquipmentById(1)->holeIndex, 1);
    EXPECT_EQ(equipment->GetEquipmentById(2)->holeIndex, 2);
    // Nothing chosen: the hole is emptied.
    equipment->ChangeEquipment(1, &a, nullptr);
    EXPECT_EQ(equipment->GetEquipmentByHoleIndex(1), nullptr);
}

TEST_F(ManagerEquipmentTest, TheBagListsFittedPiecesFirstThenByQualityLevelAndMainPropertyKeepingTies) {
    AddToBag(Piece(1, {Prop(P::DamageIncrease, 1.f)}));
    AddToBag(Piece(2, {Prop(P::DamageIncrease, 1.f), Prop(P::HPIncrease, 1.f)}));
    AddToBag(Piece(3, {Prop(P::DamageIncrease, 1.f)}, 3));
    AddToBag(Piece(4, {Prop(P::HPIncrease, 1.f)}));
    AddToBag(Piece(5, {Prop(P::DamageIncrease, 1.f)}, 1, 0));
    AddToBag(Piece(6, {Prop(P::DamageIncrease, 1.f)}, 1, 2));
    AddToBag(Piece(7, {Prop(P::DamageIncrease, 1.f)}));
    auto ids = [](const std::vector<EquipmentDetail>& list) {
        std::vector<int32_t> out;
        for (const auto& p : list) out.push_back(p.id);
        return out;
    };
    // Fitted pieces lead, with hole 2 before hole 0. Then come piece 2 with two properties, piece
    // 3 with level 3 and piece 4 with HP as its main property. Pieces 1 and 7 are equal in all of
    // this and keep the order in which they were added.
    EXPECT_EQ(ids(equipment->GetBag(true)), (std::vector<int32_t>{6, 5, 2, 3, 4, 1, 7}));
    EXPECT_EQ(ids(equipment->GetBag(false)), (std::vector<int32_t>{2, 3, 4, 1, 7}));
    // The fitted pieces alone come as hole 0, then hole 2, the reverse of their order in GetBag.
    EXPECT_EQ(ids(equipment->GetEquipment(true)), (std::vector<int32_t>{5, 6}));
}

TEST_F(ManagerEquipmentTest, APieceADamagedSaveLeftWithoutPropertiesIsNeverUpgradedAndSellsForNothing) {
    // Without properties there is no main property to take a price from, so neither pricing nor
    // sorting may rely on one.
    const EquipmentDetail broken = AddToBag(Piece(8, {}, 3));
    AddToBag(Piece(9, {Prop(P::HPIncrease, 1.f)}));
    SetGold(10000);
    EXPECT_FALSE(equipment->Upgrade(broken));
    EXPECT_EQ(userData->GetBalance(Items::Gold), 10000);
    EXPECT_EQ(equipment->GetBag(true).size(), 2u);
    // The piece was in the bag, so the answer is one entry of 0 gold. A piece that is not in the
    // bag gives an empty list instead.
    EXPECT_EQ(equipment->SellEquipment(broken), (std::vector<ItemBalance>{{Items::Gold, 0}}));
    EXPECT_EQ(userData->data.bag.size(), 1u);
}

// A hole opens as soon as the level total reaches its limit: hole 1 is closed at 4 and open at 5,
// hole 2 is closed at 19 and open at 20. Holes 3 and -1 have no entry, so even a total of 99 does
// not open them.
TEST_F(ManagerEquipmentTest, HolesOpenAtTheirLevelAndAHoleOutsideTheTableIsClosed) {
    const struct {
        int32_t levelTotal;
        int32_t hole;
        bool open;
    } cases[] = {{1, 0, true},  {4, 1, false},  {5, 1, true},   {19, 2, false},
                 {20, 2, true}, {99, 3, false}, {99, -1, false}};
    for (const auto& c : cases) {
        SetLevelTotal(c.levelTotal);
        EXPECT_EQ(equipment->IsHoleUnlocked(c.hole), c.open) << c.levelTotal << " hole " << c.hole;
    }
}

TEST_F(ManagerEquipmentTest, RandomPiecesAreOneAvailableKindInTheRangeAndArePaid) {
    for (int i = 0; i < 50; ++i) {
        // Both ends of the range can be drawn, so 3 and 5 are valid amounts.
        const ItemBalance pieces = equipment->CollectRandomPieces(3, 5);
        EXPECT_GE(pieces.balance, 3);
        EXPECT_LE(pieces.balance, 5);
        const P kind = ServiceUtils::ItemToEquipmentProperty(pieces.item);
        EXPECT_TRUE(kind == P::DamageIncrease || kind == P::HPIncrease || kind == P::AvoidDamageByPercent);
    }
}

TEST_F(ManagerEquipmentTest, DescriptionsAreTheTranslatedPropertyTexts) {
    EXPECT_EQ(equipment->GetDescription(P::HPIncrease), language->Get("equip_hp"));
    // The key's spelling has to match the language table, where the language tests look for it in
    // this same form.
    EXPECT_EQ(equipment->GetDescription(P::DamageCriticalByPercent), language->Get("equip_criitical"));
    EXPECT_EQ(equipment->GetDescription(P::Unknown), "");
}

// The shipped table: every piece the roll can make has a price at every level, and the first
// upgrades cost about what a couple of levels pay (the classic levels pay 70-250 gold).
TEST(ShippedEquipmentConfigs, EveryRollablePieceIsPricedAndEarlyUpgradesCostAFewLevelsOfGold) {
    std::vector<std::string> errors;
    const EquipmentConfigs t = EquipmentConfigs::LoadFile(DefaultAssetsDir() / EquipmentConfigs::kDefaultFile, errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    ASSERT_FALSE(t.availableProperties.empty());
    for (EEquipmentProperty p : t.availableProperties) {
        ASSERT_NE(t.FindStats(p), nullptr) << ToName(p);
        const auto* u = t.FindUpgrade(p);
        ASSERT_NE(u, nullptr) << ToName(p);
        for (int32_t q : t.RollableQualities()) {
            const auto* c = t.FindCostIncrease(q);
            ASSERT_NE(c, nullptr) << q;
            // The price of the upgrade from level 1. For example, a costIncrease of 0.2, a base of
            // 200 and 0.5 per level give 1.2 x 200 x 1.5 = 360 gold, which lies inside the limits
            // below.
            const float first = (1.f + c->costIncrease) * u->costBaseCoin * (1.f + u->costExtCoinPerLevelByPercent);
            EXPECT_GE(first, 150.f) << ToName(p) << " q" << q;
            EXPECT_LE(first, 500.f) << ToName(p) << " q" << q;
        }
    }
    EXPECT_EQ(t.holeLevelUnlocked.front(), 0) << "a new player can fit a first piece";
    // One description for each kind on offer, so adding a kind to the table means adding its text
    // too.
    EXPECT_EQ(t.descriotions.size(), t.availableProperties.size());
}

}  // namespace
