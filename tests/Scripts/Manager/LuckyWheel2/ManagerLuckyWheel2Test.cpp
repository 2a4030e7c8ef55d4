// What a spin of each wheel costs and pays: exactly one spin a turn, and what it reports is what
// was credited.
#include "Manager/ServiceUtils.h"
#include "Scripts/UI/Popup/RewardsTestSupport.h"

namespace {
using rewardstest::RewardsTest;

class ManagerLuckyWheel2Test : public RewardsTest {
protected:
    // SetBalance is handed the difference, not the target, because it adds to what is already
    // held: with 3 spins and n = 1 it is passed -2.
    void SetSpins(Items item, int32_t n) { userData->SetBalance(item, n - Balance(item)); }
    LuckyWheel2Configs Segments(std::vector<float> percents) {
        LuckyWheel2Configs t;
        // Each segment gets its index as id and pays 10 gold more than the one before, so weights
        // {50, 30, 20} pay 10, 20 and 30 gold.
        for (size_t i = 0; i < percents.size(); ++i)
            t.data.push_back(
                {static_cast<int32_t>(i), percents[i], {Items::Gold}, {static_cast<int32_t>(10 * (i + 1))}, "x"});
        return t;
    }
};

TEST_F(ManagerLuckyWheel2Test, WithoutASpinNeitherWheelChangesAnything) {
    SetSpins(Items::SpinEquipment, 0);
    SetSpins(Items::SpinPieceOfEquipment, 0);
    // Copied by value, so the later comparison is with the balances as they stood and not with the
    // live data.
    const auto before = userData->data.currencyData;
    const size_t bag = userData->data.bag.size();
    EXPECT_FALSE(wheels->SpinLuckyWheel2().has_value());
    EXPECT_FALSE(wheels->SpinEquipmentWheel(ESpinMode::RandomEquipment).has_value());
    EXPECT_FALSE(wheels->SpinEquipmentWheel(ESpinMode::RandomPiece).has_value());
    EXPECT_EQ(userData->data.currencyData, before);
    EXPECT_EQ(userData->data.bag.size(), bag);
    // An unknown mode throws even when no spins are held, so it can't be mistaken for the empty
    // result that a missing spin gives.
    EXPECT_THROW(wheels->SpinEquipmentWheel(static_cast<ESpinMode>(7)), engine::ArgumentOutOfRangeError);
}

TEST_F(ManagerLuckyWheel2Test, EachModeSpendsOneSpinAndPaysWhatItReports) {
    const auto segments = wheels->EquipmentSegments();
    ASSERT_FALSE(segments.empty());
    SetSpins(Items::SpinEquipment, 2);
    const size_t bag = userData->data.bag.size();
    auto piece = wheels->SpinEquipmentWheel(ESpinMode::RandomEquipment);
    ASSERT_TRUE(piece && piece->equipment);
    EXPECT_EQ(Balance(Items::SpinEquipment), 1);
    ASSERT_EQ(userData->data.bag.size(), bag + 1);
    // The new piece is appended, so the last item in the bag must be the very one the spin
    // reported.
    EXPECT_EQ(userData->data.bag.back().id, piece->equipment->id);
    // The reported segment is an index into EquipmentSegments, and the property found there must
    // be the main property of the piece won. Otherwise the wheel would stop on one thing and pay
    // another.
    EXPECT_EQ(segments[static_cast<size_t>(piece->segment)], piece->equipment->GetMainProperty().property);
    EXPECT_TRUE(userData->SaveRequested());

    // Item and amount vary from spin to spin, so the check is repeated. The single spin is set
    // again each time, which makes 0 the right balance after every turn.
    for (int i = 0; i < 20; ++i) {
        SetSpins(Items::SpinPieceOfEquipment, 1);
        // The whole currency list is saved because the item that will be paid is known only after
        // the spin.
        const auto before = userData->data.currencyData;
        auto pieces = wheels->SpinEquipmentWheel(ESpinMode::RandomPiece);
        ASSERT_TRUE(pieces);
        EXPECT_EQ(Balance(Items::SpinPieceOfEquipment), 0);
        EXPECT_GE(pieces->paid.balance, 2);
        EXPECT_LE(pieces->paid.balance, 10);
        EXPECT_EQ(segments[static_cast<size_t>(pieces->segment)],
                  ServiceUtils::ItemToEquipmentProperty(pieces->paid.item));
        // Stays 0 if the saved list has no entry for the item, so a first payout of that item is
        // checked in the same way.
        int32_t had = 0;
        for (const ItemBalance& b : before)
            if (b.item == pieces->paid.item) had = b.balance;
        EXPECT_EQ(Balance(pieces->paid.item), had + pieces->paid.balance);
    }

    SetSpins(Items::SpinEquipment, 1);
    const auto before = userData->data.currencyData;
    auto prize = wheels->SpinLuckyWheel2();
    ASSERT_TRUE(prize);
    // The prize can itself be equipment spins. One is spent and the prize is then added, so a
    // prize of 3 leaves 1 - 1 + 3 = 3, and any other item leaves 0.
    EXPECT_EQ(Balance(Items::SpinEquipment), prize->paid.item == Items::SpinEquipment ? prize->paid.balance : 0);
    const auto& seg = wheels->configs->data[static_cast<size_t>(prize->segment)];
    // Item and amount are looked up separately, since a segment may combine any of its items with
    // any of its amounts.
    EXPECT_NE(std::find(seg.rewards.begin(), seg.rewards.end(), prize->paid.item), seg.rewards.end());
    EXPECT_NE(std::find(seg.balances.begin(), seg.balances.end(), prize->paid.balance), seg.balances.end());
}

TEST_F(ManagerLuckyWheel2Test, TheDrawWalksTheWeightsAndTheLastSegmentTakesWhatTheyMiss) {
    // The running totals are 50, 80 and 100, and a draw equal to a total still belongs to that
    // segment: 80 gives segment 1, 80.01 gives segment 2.
    const LuckyWheel2Configs t = Segments({50, 30, 20});
    const struct {
        float r;
        int32_t segment;
    } draws[] = {{0.f, 0}, {50.f, 0}, {50.01f, 1}, {80.f, 1}, {80.01f, 2}, {99.99f, 2}};
    for (const auto& d : draws) EXPECT_EQ(t.SegmentFor(d.r), d.segment) << d.r;
    // The weights reach only 20, so a draw of 60 passes both and falls to the last segment. A
    // wheel with no segments has none to fall to and gives -1.
    EXPECT_EQ(Segments({10, 10}).SegmentFor(60.f), 1);
    EXPECT_EQ(LuckyWheel2Configs{}.SegmentFor(1.f), -1);
    // What falls short is still credited as shown.
    wheels->configs = ConfigRef<LuckyWheel2Configs>::Of(Segments({1, 1}));
    // The weights of this wheel add up to 2, so any draw above that depends on the last segment
    // taking it.
    SetSpins(Items::SpinEquipment, 50);
    for (int i = 0; i < 40; ++i) {
        const int32_t gold = Balance(Items::Gold);
        auto prize = wheels->SpinLuckyWheel2();
        ASSERT_TRUE(prize);
        EXPECT_EQ(Balance(Items::Gold), gold + prize->paid.balance);
        EXPECT_GT(prize->paid.balance, 0);
    }
    // This wheel pays only gold, so no spins come back and 50 - 40 = 10 remain.
    EXPECT_EQ(Balance(Items::SpinEquipment), 10);
}

TEST_F(ManagerLuckyWheel2Test, ASegmentPaysAnyOfItsItemsAndAmounts) {
    LuckyWheel2Configs::Data seg{0, 100.f, {Items::Gold, Items::BlueGem}, {100, 200}, "x"};
    std::set<std::pair<Items, int32_t>> seen;
    for (int i = 0; i < 200; ++i) {
        const ItemBalance b = seg.GetItemBalance(eng->random());
        seen.insert({b.item, b.balance});
    }
    // Two items times two amounts make four pairs. Pairing them by position would give only two,
    // and 200 draws make it very unlikely that a possible pair is missed.
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(ManagerLuckyWheel2Test, TheValidatorRefusesWheelsThatCannotPay) {
    // An empty result means the wheel was accepted.
    EXPECT_TRUE(ValidateLuckyWheel2Configs(*wheels->configs, "f").empty());
    EXPECT_FALSE(ValidateLuckyWheel2Configs(LuckyWheel2Configs{}, "f").empty());
    // A zero or negative weight is refused by itself: here the weights still add up to 100, yet
    // the second segment could never be drawn.
    EXPECT_FALSE(ValidateLuckyWheel2Configs(Segments({100, 0}), "f").empty());
    EXPECT_FALSE(ValidateLuckyWheel2Configs(Segments({100, -5}), "f").empty());
}

}  // namespace
