/*
 * Checks how science levels turn into values and prices, how upgrades are paid from the profile
 * and how the bullet science is carried into the profile's bullet data. The profile is registered
 * first, then a science service is created over a small table and run for one frame, which starts
 * it. Calls on the service read and write the levels stored in the profile, so most checks look at
 * both. The last tests use the default table and a booted game instead of the small table.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "Configs/ScienceConfigs.h"
#include "Manager/Data/ManagerUserData.h"
#include "Manager/Science/ManagerScience.h"
#include "Manager/ServiceLocator.h"
#include "engine/Core/Errors.h"
#include "engine/Core/Log.h"
#include "engine/Engine.h"
#include "engine/Scene/Template.h"
#include "support/GameFixture.h"

namespace {

// The order is id, base value, value added per level, currency, base price, price added per level.
// The two growth amounts count from level 1, so level 1 itself gives the base value and the base
// price.
ScienceConfig Row(EScienceID id, float base, float add, Items currency, int32_t cost, int32_t costAdd) {
    return ScienceConfig{id, base, add, currency, cost, costAdd};
}

// A small table with round numbers, so expectations read directly off it.
ScienceConfigs SmallTable() {
    ScienceConfigs t;
    t.data = {
        Row(EScienceID::Armor, 300.f, 30.f, Items::Gold, 150, 75),
        Row(EScienceID::Bullet, 1.f, 1.f, Items::Gold, 600, 900),
        Row(EScienceID::Life, 5.f, 1.f, Items::Gold, 400, 200),
        Row(EScienceID::Gold, 0.05f, 0.01f, Items::BlueGem, 20, 10),
    };
    return t;
}

// Each test gets its own engine and a profile registered before any science service exists,
// because starting the service already works on the profile. The world owns the profile component;
// the raw pointer here is good as long as `eng` keeps that object.
class ManagerScienceTest : public ::testing::Test {
protected:
    void SetUp() override {
        SessionState::BeginNew();
        auto* service = eng.world().CreateObject("Service");
        profile = service->AddComponent<ManagerUserData>();
        ServiceLocator::AddService<ManagerUserData>(profile);
    }
    void TearDown() override { SessionState::BeginNew(); }

    // A science service over `table`, started (its first frame has run).
    ManagerScience* Create(ScienceConfigs table = SmallTable()) {
        auto* science = eng.world().CreateObject("Science")->AddComponent<ManagerScience>();
        // The table must be set between adding the component and the first frame. The step below
        // starts the service, and starting looks up the Bullet row, so a later assignment would
        // leave the start working on the default table.
        science->config = ConfigRef<ScienceConfigs>::Of(std::move(table));
        eng.Step(1.f / 60.f);
        return science;
    }

    // Reads the stored level without going through the service, so unlike GetStats it adds no
    // entry. A 0 therefore means that the science has no entry yet, which is different from a
    // stored level of 1.
    int32_t LevelOf(EScienceID id) const {
        for (const auto& entry : profile->data.scienceData)
            if (entry.scienceID == id) return entry.level;
        return 0;
    }

    engine::Engine eng;
    ManagerUserData* profile = nullptr;
};

TEST(ScienceConfigTest, ValueAndPriceGrowLinearlyWithTheLevel) {
    const ScienceConfig row = Row(EScienceID::Armor, 300.f, 30.f, Items::BlueGem, 20, 10);
    struct Case {
        int32_t level;
        float value;
        int32_t price;
    };
    // Both follow base + add * (level - 1). At level 10 the value is 300 + 9 * 30 = 570 and the
    // price is 20 + 9 * 10 = 110.
    const Case cases[] = {{1, 300.f, 20}, {2, 330.f, 30}, {3, 360.f, 40}, {10, 570.f, 110}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_FLOAT_EQ(row.GetValue(c.level), c.value);
        EXPECT_EQ(row.GetCost(c.level), (ItemBalance{Items::BlueGem, c.price}));
    }
    // No maximum level: a price beyond 32 bits stays the largest amount instead of wrapping.
    EXPECT_EQ(row.GetCost(INT32_MAX).balance, INT32_MAX);
}

TEST_F(ManagerScienceTest, RegistersWhenCreatedUnlessOneIsRegisteredAndLeavesOnlyItsOwnEntry) {
    auto* first = Create();
    EXPECT_EQ(ServiceLocator::GetService<ManagerScience>(), first);
    auto* second = Create();
    EXPECT_EQ(ServiceLocator::GetService<ManagerScience>(), first);

    eng.world().Destroy(second->gameObject());
    // The frame lets the destruction take effect before the registry is looked at. The second
    // service never took the entry, so its end must not remove the first one's.
    eng.Step(1.f / 60.f);
    EXPECT_EQ(ServiceLocator::GetService<ManagerScience>(), first);
    eng.world().Destroy(first->gameObject());
    eng.Step(1.f / 60.f);
    EXPECT_FALSE(ServiceLocator::ServiceAvailable<ManagerScience>());
}

TEST_F(ManagerScienceTest, AScienceNeverBoughtIsLevelOneWithItsBaseValueAndLookingItUpAddsItsEntry) {
    auto* science = Create();
    const size_t before = profile->data.scienceData.size();  // Bullet, looked up when it started
    EXPECT_EQ(LevelOf(EScienceID::Armor), 0);

    EXPECT_FLOAT_EQ(science->GetStats(EScienceID::Armor), 300.f);
    ASSERT_EQ(profile->data.scienceData.size(), before + 1);
    EXPECT_EQ(profile->data.scienceData.back(), (ScienceData{EScienceID::Armor, 1}));

    // The second read finds the entry stored by the first, so the list must not grow again.
    science->GetStats(EScienceID::Armor);
    EXPECT_EQ(profile->data.scienceData.size(), before + 1);
}

TEST_F(ManagerScienceTest, StatsFollowTheStoredLevelAndLogEveryRead) {
    // The levels are stored before Create, so the service starts on them. Armor at level 4 gives
    // 300 + 3 * 30 = 390 and Gold at level 3 gives 0.05 + 2 * 0.01 = 0.07.
    profile->data.scienceData = {{EScienceID::Armor, 4}, {EScienceID::Gold, 3}};
    auto* science = Create();
    // The capture begins after Create so that lines logged while starting don't enter the count of
    // two, one for each read below.
    engine::LogCapture log;
    EXPECT_FLOAT_EQ(science->GetStats(EScienceID::Armor), 390.f);
    EXPECT_FLOAT_EQ(science->GetStats(EScienceID::Gold), 0.07f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Stats Armor: 390"));
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(science->GetCost(EScienceID::Armor), (ItemBalance{Items::Gold, 375}));
}

TEST_F(ManagerScienceTest, AScienceWithoutARowHasNoValueAndNoPrice) {
    auto* science = Create();
    // Asking for the row itself answers null, while the value, price and upgrade calls raise, so
    // only GetScienceConfig can be used to test whether a row exists.
    EXPECT_EQ(science->GetScienceConfig(EScienceID::HomeHP), nullptr);
    try {
        science->GetStats(EScienceID::HomeHP);
        FAIL() << "expected KeyNotFoundError";
    } catch (const engine::KeyNotFoundError& e) {
        EXPECT_EQ(std::string(e.what()), "Science table 'ScienceConfigs' has no row for HomeHP");
    }
    EXPECT_THROW(science->GetCost(EScienceID::HomeHP), engine::KeyNotFoundError);
    EXPECT_THROW(science->Upgrade(EScienceID::HomeHP), engine::KeyNotFoundError);
}

TEST_F(ManagerScienceTest, UpgradePaysThroughTheProfileOrChangesNothing) {
    struct Case {
        const char* name;
        int32_t gold;  // held before; -1: never held
        bool paid;
        int32_t goldAfter;
        int32_t levelAfter;
    };
    // Armor at level 1 costs 150 gold.
    const Case cases[] = {
        {"plenty", 500, true, 350, 2},
        {"exactly the price", 150, true, 0, 2},
        {"one short", 149, false, 149, 1},
        {"never held gold", -1, false, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh profile clears the levels and balances of the case before. It is replaced before
        // Create, since starting adds to it.
        profile->data = UserData();
        // For -1 the balance is not set at all, so the currency list holds no gold entry. The
        // comparison with currencyBefore then shows that a refused upgrade does not add one.
        if (c.gold >= 0) profile->SetBalance(Items::Gold, c.gold);
        auto* science = Create();
        const auto currencyBefore = profile->data.currencyData;

        EXPECT_EQ(science->Upgrade(EScienceID::Armor), c.paid);
        EXPECT_EQ(profile->GetBalance(Items::Gold), c.goldAfter);
        // After a refusal the level is 1 and not 0: the upgrade looked the science up, which
        // stores its entry, but did not raise it.
        EXPECT_EQ(LevelOf(EScienceID::Armor), c.levelAfter);
        if (!c.paid) {
            EXPECT_EQ(profile->data.currencyData, currencyBefore);
        }
        // The service is destroyed and a frame run before the next case, so the next Create does
        // not meet a service that is still registered.
        eng.world().Destroy(science->gameObject());
        eng.Step(1.f / 60.f);
    }
}

TEST_F(ManagerScienceTest, UpgradingAgainPaysTheNextLevelsPrice) {
    profile->SetBalance(Items::Gold, 10000);
    auto* science = Create();
    std::vector<int32_t> paid;
    for (int i = 0; i < 3; ++i) {
        const int32_t before = profile->GetBalance(Items::Gold);
        ASSERT_TRUE(science->Upgrade(EScienceID::Life));
        // The price is measured as the drop in the balance. Levels 1, 2 and 3 cost 400, 600 and
        // 800, and the level 4 reached gives 5 + 3 * 1 = 8 lives.
        paid.push_back(before - profile->GetBalance(Items::Gold));
    }
    EXPECT_EQ(paid, (std::vector<int32_t>{400, 600, 800}));
    EXPECT_FLOAT_EQ(science->GetStats(EScienceID::Life), 8.f);
}

TEST_F(ManagerScienceTest, BulletUpgradeRaisesTheDefaultAndOnlyALowerCarriedLimit) {
    struct Case {
        int32_t carried;  // bulletMaxCount carried from the last level
        int32_t after;
    };
    for (const Case c : {Case{1, 2}, Case{3, 3}}) {
        SCOPED_TRACE(c.carried);
        profile->data = UserData();
        profile->SetBalance(Items::Gold, 600);
        auto* science = Create();
        // Set after Create, because starting the service adjusts the bullet data too and could
        // change the carried value. The upgrade to level 2 gives 1 + 1 = 2: a carried 1 rises to
        // 2, a carried 3 stays.
        profile->data.bulletData.bulletMaxCount = c.carried;

        ASSERT_TRUE(science->Upgrade(EScienceID::Bullet));
        EXPECT_EQ(profile->data.bulletData.bulletMaxCountDefault, 2);
        EXPECT_EQ(profile->data.bulletData.bulletMaxCount, c.after);
        eng.world().Destroy(science->gameObject());
        eng.Step(1.f / 60.f);
    }
}

TEST_F(ManagerScienceTest, StartingBringsTheProfileUpToTheBulletScience) {
    // A profile written before bullet power was stored: everything 0, step 6 of the start
    // sequence has made the carried values 1.
    profile->data.bulletData = PlayerBulletData{1, 0, 1, 0, 0};
    // Level 3 is worth 1 + 2 * 1 = 3. Starting raises the third and fifth values to it and leaves
    // the other three as they were.
    profile->data.scienceData = {{EScienceID::Bullet, 3}};
    Create();
    EXPECT_EQ(profile->data.bulletData, (PlayerBulletData{1, 0, 3, 0, 3}));
}

TEST_F(ManagerScienceTest, StartingWithoutABulletRowLogsAndLeavesTheProfileAlone) {
    ScienceConfigs table = SmallTable();
    // Bullet is the second row of SmallTable, so this index depends on the order there.
    table.data.erase(table.data.begin() + 1);
    // The 2 differs from the 1 that the missing row would have given at level 1, so an overwritten
    // limit would show.
    profile->data.bulletData.bulletMaxCountDefault = 2;
    // Here the capture must begin before Create, because the message is logged while the service
    // starts.
    engine::LogCapture log;
    Create(table);
    EXPECT_EQ(profile->data.bulletData.bulletMaxCountDefault, 2);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error,
                     "Science table 'ScienceConfigs' has no row for Bullet; the bullet limit is left as it is."));
}

// Two conditions must hold together: at least 20 gems, and some row whose price at its current
// level is within the gems held. The case with 19 gems fails on the first, the one with 25 gems on
// the second.
TEST_F(ManagerScienceTest, UpgradeableNeedsTwentyGemsAndANextPriceWithinThem) {
    struct Case {
        const char* name;
        int32_t gems;
        std::vector<ScienceConfig> rows;
        bool upgradeable;
    };
    const Case cases[] = {
        {"19 gems, everything costs 1", 19, {Row(EScienceID::Armor, 1, 1, Items::BlueGem, 1, 0)}, false},
        {"20 gems, a price of 20", 20, {Row(EScienceID::Armor, 1, 1, Items::BlueGem, 20, 10)}, true},
        {"25 gems, every price 30",
         25,
         {Row(EScienceID::Armor, 1, 1, Items::BlueGem, 30, 0), Row(EScienceID::Life, 1, 1, Items::BlueGem, 30, 0)},
         false},
        // Only the amount counts: a gold price of 30 still lights the badge for 40 gems.
        {"40 gems, a gold price of 30", 40, {Row(EScienceID::Armor, 1, 1, Items::Gold, 30, 0)}, true},
        {"no rows", 100, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        profile->data = UserData();
        profile->SetBalance(Items::BlueGem, c.gems);
        ScienceConfigs table;
        table.data = c.rows;
        auto* science = Create(table);
        EXPECT_EQ(science->Upgradeable(), c.upgradeable);
        eng.world().Destroy(science->gameObject());
        eng.Step(1.f / 60.f);
    }
}

TEST_F(ManagerScienceTest, UpgradeableComparesTheNextPriceAtTheCurrentLevel) {
    profile->SetBalance(Items::BlueGem, 25);
    // The level 1 price of 20 would be within the 25 gems, so the answer is false only if the
    // stored level is used.
    profile->data.scienceData = {{EScienceID::Gold, 2}};  // next price 30
    ScienceConfigs table;
    table.data = {Row(EScienceID::Gold, 0.05f, 0.01f, Items::BlueGem, 20, 10)};
    auto* science = Create(table);
    EXPECT_FALSE(science->Upgradeable());
}

TEST_F(ManagerScienceTest, ATemplateNamesTheTableItReads) {
    // The type name has to be known to the engine before a template that uses it is instantiated.
    eng.components().Register<ManagerScience>("ManagerScience");
    eng.templates().AddFromText("Science", R"({"components": [{"type": "ManagerScience",
        "fields": {"config": "ScienceConfigs"}}]})");
    auto* object = eng.templates().Instantiate("Science");
    ASSERT_NE(object, nullptr);
    auto* science = object->GetComponent<ManagerScience>();
    // No frame has run since Instantiate, so registration happens on creation and not on start.
    EXPECT_EQ(ServiceLocator::GetService<ManagerScience>(), science);
    EXPECT_NE(science->GetScienceConfig(EScienceID::Armor), nullptr);

    eng.templates().AddFromText("ScienceElsewhere", R"({"components": [{"type": "ManagerScience",
        "fields": {"config": "ScienceConfigsOfAnotherGame"}}]})");
    // An unknown table name is refused when the template is loaded, before any object is made from
    // it.
    EXPECT_THROW(eng.templates().Load("ScienceElsewhere"), engine::ContentError);
}

// The shipped table through the default reference: the values the first levels start with.
TEST_F(ManagerScienceTest, TheShippedTableGivesEveryBattleScienceAUsableStartValue) {
    // Create is not used here, because it would replace the default table reference that this test
    // is about.
    auto* science = eng.world().CreateObject("Science")->AddComponent<ManagerScience>();
    eng.Step(1.f / 60.f);
    EXPECT_EQ(science->config.name(), "ScienceConfigs");
    for (EScienceID id : ScienceConfigs::kReadByTheGame) {
        SCOPED_TRACE(ToName(id));
        EXPECT_GE(science->GetStats(id), 1.f);
        EXPECT_GT(science->GetCost(id).balance, 0);
    }
    // Before level 11 a level always has 5 lives; the science must not take any away after.
    EXPECT_GE(static_cast<int32_t>(science->GetStats(EScienceID::Life)), 5);
    // Starting stored the bullet limit as a whole number, so the value from the table is truncated
    // the same way before comparing.
    EXPECT_EQ(profile->data.bulletData.bulletMaxCountDefault,
              static_cast<int32_t>(science->GetStats(EScienceID::Bullet)));
}

// On the persistent service object the science service outlives the first scene change and
// works on the profile the boot loaded.
class ManagerScienceBootTest : public GameFixture {};

TEST_F(ManagerScienceBootTest, OnTheServiceObjectItReadsTheBootedProfileAndSurvivesTheSceneChange) {
    auto& eng = Boot();
    auto* service = eng.world().FindWithTag("Service");
    ASSERT_NE(service, nullptr);
    auto* profile = ServiceLocator::GetService<ManagerUserData>();
    // The boot scene carries the service; it starts on the first frame, after this change.
    profile->data.scienceData = {{EScienceID::Bullet, 2}};
    auto* science = service->GetComponent<ManagerScience>();
    ASSERT_NE(science, nullptr);

    // The frames cover both the start of the service and the change to SceneGame. Finding the same
    // pointer registered afterwards shows that the object was kept and not created anew.
    Frames(3);
    EXPECT_EQ(eng.world().ActiveScene().name(), "SceneGame");
    EXPECT_EQ(ServiceLocator::GetService<ManagerScience>(), science);
    EXPECT_EQ(profile->data.bulletData.bulletMaxCountDefault, 2);
    EXPECT_EQ(profile->data.bulletData.bulletMaxCount, 2);
}

}  // namespace
