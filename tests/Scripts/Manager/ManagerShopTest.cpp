/*
 * Checks a purchase in soft currency from start to end: the balance is tested against the price,
 * the price is taken, the goods are added and logged, and one of two optional actions runs.
 * Balances are read back through the user data service, and a log capture opened just before the
 * purchase holds only its lines.
 */
#include <gtest/gtest.h>

#include "Manager/Data/ManagerUserData.h"
#include "Manager/ServiceLocator.h"
#include "Manager/Shop/ManagerShop.h"
#include "engine/Core/Log.h"
#include "support/GameFixture.h"

namespace {

class ManagerShopTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Boot();
        userData = ServiceLocator::GetService<ManagerUserData>();
        shop = ServiceLocator::GetService<ManagerShop>();
    }
    ManagerUserData* userData = nullptr;
    ManagerShop* shop = nullptr;
};

TEST_F(ManagerShopTest, PaysGrantsAndLogsEachItem) {
    userData->SetBalance(Items::Gold, 500);
    engine::LogCapture log;
    int ok = 0, failed = 0;
    shop->Buy(
        {Items::Gold, 300}, {{Items::ItemStar, 2}, {Items::ItemIce, 1}}, [&] { ++ok; }, [&] { ++failed; });
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(userData->GetBalance(Items::Gold), 200);
    EXPECT_EQ(userData->GetBalance(Items::ItemStar), 2);
    EXPECT_EQ(userData->GetBalance(Items::ItemIce), 1);
    std::vector<std::string> expected = {"Buy soft currency and get:", "Item ItemStar: 2", "Item ItemIce: 1"};
    // One heading, then one line for each item in the order it was passed.
    EXPECT_EQ(log.Texts(), expected);
}

TEST_F(ManagerShopTest, TooSmallABalanceRunsOnlyTheFailureAction) {
    userData->SetBalance(Items::Gold, 100);
    engine::LogCapture log;
    int ok = 0, failed = 0;
    // The price is one more than the balance, the closest case that must fail.
    shop->Buy(
        {Items::Gold, 101}, {{Items::ItemStar, 2}}, [&] { ++ok; }, [&] { ++failed; });
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(userData->GetBalance(Items::Gold), 100);
    EXPECT_EQ(userData->GetBalance(Items::ItemStar), 0);
    EXPECT_TRUE(log.Lines().empty());
    // Without actions nothing runs and nothing breaks.
    shop->Buy({Items::Gold, 101}, {{Items::ItemStar, 2}});
}

TEST_F(ManagerShopTest, EmptyCommodityPaysAndLogsOnlyTheFirstLine) {
    userData->SetBalance(Items::BlueGem, 10);
    engine::LogCapture log;
    int ok = 0;
    // The price equals the whole balance, which is enough: 10 - 10 leaves 0. An empty list of
    // goods still counts as a success.
    shop->Buy({Items::BlueGem, 10}, {}, [&] { ++ok; });
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(userData->GetBalance(Items::BlueGem), 0);
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"Buy soft currency and get:"});
}

}  // namespace
