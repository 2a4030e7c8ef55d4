/*
 * Pins down the enumerations and the small counting records that the rest of the game builds on.
 * The typed suite walks the entry list of each enumeration it is given and checks that value, name
 * and number agree in both directions, while the plain tests fix chosen numbers, list sizes, gaps
 * and runs. These checks complement each other: a round trip cannot see a renumbered value, and a
 * spot check cannot see a dropped one. The record tests then drive MultipleItemBalance and
 * LevelConfigEnemy through their own methods and compare the resulting lists and counters.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include <fmt/format.h>

#include "SubModule/DefineClasses.h"

namespace {

// --- name tables ------------------------------------------------------------------------------

template <class E>
class EnumNameTableTest : public ::testing::Test {};

using AllEnums =
    ::testing::Types<GameEntityId, Items, EGameMode, EGameType, ObjectDirection, Team, LevelState, LevelResult,
                     InitializeStatus, Difficult, UiCategory, UiName, AudioClipId, EventId, TankEventId, EScienceID,
                     EEquipmentProperty, EEnemyMovement, EnemyFireState, EAnchorPoint, ESpinMode, EResetGiftType,
                     ETimeType, OfferAndGift, TankParameter, DefinePlayerPrefsKey, ETrackPlayState, ENUM_Device_Type>;
// Instantiates each TYPED_TEST of this suite once for each type in the list, so adding an
// enumeration to AllEnums is enough to have its name table checked.
TYPED_TEST_SUITE(EnumNameTableTest, AllEnums);

// Goes from value to name and from name back to value using the same entry, so a name attached to
// the wrong value in just one of the two directions is caught.
TYPED_TEST(EnumNameTableTest, EveryValueRoundTripsThroughItsName) {
    using E = TypeParam;
    // With an empty list the loop below would run zero times and the test would pass without
    // checking anything.
    ASSERT_FALSE(AllEntries<E>().empty());
    for (const auto& entry : AllEntries<E>()) {
        SCOPED_TRACE(entry.name);
        EXPECT_EQ(ToName(entry.value), entry.name);
        // FromName returns an optional. An empty one compares unequal to a value, so an unknown
        // name fails here without being dereferenced.
        EXPECT_EQ(FromName<E>(entry.name), entry.value);
        EXPECT_TRUE(IsDefined(entry.value));
    }
}

// Numbers strictly ascending in the list means no two names share a number and none was
// pasted out of place; unique names keep FromName unambiguous.
TYPED_TEST(EnumNameTableTest, NumbersAscendAndNamesAreUnique) {
    using E = TypeParam;
    std::set<std::string> names;
    // Starts below what a 32-bit number can hold, so the first entry passes whatever its number
    // is, negative ones included.
    int64_t previous = INT64_MIN;
    for (const auto& entry : AllEntries<E>()) {
        EXPECT_GT(ToInt(entry.value), previous) << entry.name;
        previous = ToInt(entry.value);
        // insert() reports false in its second member when the name is already in the set, which
        // is how a duplicate is found.
        EXPECT_TRUE(names.insert(entry.name).second) << "duplicate name " << entry.name;
    }
}

// 15 lies in the gap between EventId::BossComing (14) and EventId::LanguageChanged (16), and 29
// follows UiName::PopupWorld (28). Such a value prints as plain decimal digits with its sign, so a
// log line or a message stays readable instead of failing.
TEST(EnumNames, ValueWithoutNameShowsItsNumber) {
    EXPECT_EQ(ToName(static_cast<EventId>(15)), "15");
    EXPECT_EQ(ToName(static_cast<UiName>(29)), "29");
    EXPECT_EQ(ToName(static_cast<Items>(-3)), "-3");
    EXPECT_FALSE(IsDefined(static_cast<EventId>(15)));
    EXPECT_FALSE(IsDefined(static_cast<ObjectDirection>(0)));
}

// The lookup does no case folding and no trimming, and it stays inside the requested enumeration:
// "Spin" is a name in Items, but asking GameEntityId for it gives nothing.
TEST(EnumNames, FromNameIsExact) {
    EXPECT_EQ(FromName<Items>("spin"), std::nullopt);
    EXPECT_EQ(FromName<Items>("Spin "), std::nullopt);
    EXPECT_EQ(FromName<Items>(""), std::nullopt);
    EXPECT_EQ(FromName<GameEntityId>("Spin"), std::nullopt);
    // Several enumerations share a name; each resolves to its own number.
    EXPECT_EQ(FromName<Items>("TankEnemy1Big"), Items::TankEnemy1Big);
    // The same name stands for 50 in Items and 150 in GameEntityId, so casting the number of one
    // enumeration to the other does not convert between them.
    EXPECT_EQ(FromName<GameEntityId>("TankEnemy1Big"), GameEntityId::TankEnemy1Big);
    EXPECT_EQ(FromName<UiName>("____SCENE____"), static_cast<UiName>(100));
}

// The formatter hands the name on as text, so width and alignment apply to it: "Allies" has six
// letters, and ">8" puts two spaces in front. A value without a name formats as its number.
TEST(EnumNames, FormatsByName) {
    EXPECT_EQ(fmt::format("{0} Star {1}", EGameType::AlienChauA, 3), "AlienChauA Star 3");
    EXPECT_EQ(fmt::format("{}", static_cast<GameEntityId>(12345)), "12345");
    EXPECT_EQ(fmt::format("{:>8}", Team::Allies), "  Allies");
}

// --- fixed numbers ------------------------------------------------------------------------------

// The numbers are stored in profiles and used as table keys; these are the ones easiest to get
// wrong (gaps, markers, the order inside long runs).
TEST(EnumNumbers, SpotChecks) {
    // Each row holds the label for the failure message, the number in the code and the number it
    // must have. The expected column is written out by hand on purpose: computing it from a
    // neighbouring value would let a whole run shift unnoticed. The End markers sit one past the
    // last member of their group, for example Alien10 at 409 and AlienEnd at 410, so adding a
    // member moves the marker and breaks its row.
    const std::tuple<const char*, int32_t, int32_t> cases[] = {
        {"GameEntityId::TankBooster", ToInt(GameEntityId::TankBooster), 4},
        {"GameEntityId::TankAllyEnd", ToInt(GameEntityId::TankAllyEnd), 5},
        {"GameEntityId::TankEnemySupportUnit", ToInt(GameEntityId::TankEnemySupportUnit), 106},
        {"GameEntityId::TankEnemyEnd", ToInt(GameEntityId::TankEnemyEnd), 107},
        {"GameEntityId::TankEnemy1Big", ToInt(GameEntityId::TankEnemy1Big), 150},
        {"GameEntityId::TankEnemyBigEnd", ToInt(GameEntityId::TankEnemyBigEnd), 154},
        {"GameEntityId::Headquarters", ToInt(GameEntityId::Headquarters), 200},
        {"GameEntityId::SpawnDetech", ToInt(GameEntityId::SpawnDetech), 202},
        {"GameEntityId::Water", ToInt(GameEntityId::Water), 209},
        {"GameEntityId::Deleted", ToInt(GameEntityId::Deleted), 210},
        {"GameEntityId::CollectItem", ToInt(GameEntityId::CollectItem), 211},
        {"GameEntityId::ParticleStarUp", ToInt(GameEntityId::ParticleStarUp), 301},
        {"GameEntityId::Alien1", ToInt(GameEntityId::Alien1), 400},
        {"GameEntityId::Alien10", ToInt(GameEntityId::Alien10), 409},
        {"GameEntityId::AlienEnd", ToInt(GameEntityId::AlienEnd), 410},
        {"GameEntityId::TankTest", ToInt(GameEntityId::TankTest), 500},
        {"Items::SkipAd", ToInt(Items::SkipAd), 7},
        {"Items::EnemySupport", ToInt(Items::EnemySupport), 14},
        {"Items::TankBooster", ToInt(Items::TankBooster), 15},
        {"Items::CollectItem", ToInt(Items::CollectItem), 16},
        {"Items::TankEnemy1Big", ToInt(Items::TankEnemy1Big), 50},
        {"Items::TankEnemy4Big", ToInt(Items::TankEnemy4Big), 53},
        {"Items::ItemLife", ToInt(Items::ItemLife), 107},
        {"Items::ItemEndIndexForRandom", ToInt(Items::ItemEndIndexForRandom), 108},
        {"Items::TowerBomb", ToInt(Items::TowerBomb), 200},
        {"Items::TowerStar", ToInt(Items::TowerStar), 207},
        {"Items::PieceTankCommon", ToInt(Items::PieceTankCommon), 500},
        {"Items::PieceEquipmentCommon", ToInt(Items::PieceEquipmentCommon), 600},
        {"Items::PieceEquipmentDamageIncrease", ToInt(Items::PieceEquipmentDamageIncrease), 601},
        {"Items::PieceEquipmentDamageIncreaseByPercent", ToInt(Items::PieceEquipmentDamageIncreaseByPercent), 602},
        {"Items::PieceEquipmentDamageCriticalByPercent", ToInt(Items::PieceEquipmentDamageCriticalByPercent), 603},
        {"Items::PieceEquipmentHPIncrease", ToInt(Items::PieceEquipmentHPIncrease), 604},
        {"Items::PieceEquipmentHPIncreaseByPercent", ToInt(Items::PieceEquipmentHPIncreaseByPercent), 605},
        {"Items::PieceEquipmentGenerateShieldWhenHitByPercent",
         ToInt(Items::PieceEquipmentGenerateShieldWhenHitByPercent), 606},
        {"Items::PieceEquipmentAvoidDamageByPercent", ToInt(Items::PieceEquipmentAvoidDamageByPercent), 607},
        {"Items::PieceEquipmentReducedDamageByPercent", ToInt(Items::PieceEquipmentReducedDamageByPercent), 608},
        {"Items::SpinPieceOfEquipment", ToInt(Items::SpinPieceOfEquipment), 701},
        {"Items::Spin", ToInt(Items::Spin), 702},
        {"Items::Ambulance", ToInt(Items::Ambulance), 801},
        {"Items::Alien10", ToInt(Items::Alien10), 909},
        {"Items::AlienEnd", ToInt(Items::AlienEnd), 910},
        {"EGameMode::CollectItems", ToInt(EGameMode::CollectItems), 5},
        {"EGameType::AlienNamCuc", ToInt(EGameType::AlienNamCuc), 8},
        {"ObjectDirection::Up", ToInt(ObjectDirection::Up), 1},
        {"ObjectDirection::Right", ToInt(ObjectDirection::Right), 4},
        {"UiName::PopupDailyQuest", ToInt(UiName::PopupDailyQuest), 20},
        {"UiName::NotSet", ToInt(UiName::NotSet), 21},
        {"UiName::PopupWorld", ToInt(UiName::PopupWorld), 28},
        {"UiName::____SCENE____", ToInt(UiName::____SCENE____), 100},
        {"UiName::SceneMenu", ToInt(UiName::SceneMenu), 101},
        {"AudioClipId::HomeMusic", ToInt(AudioClipId::HomeMusic), 1},
        {"AudioClipId::StartGame", ToInt(AudioClipId::StartGame), 100},
        {"AudioClipId::Button", ToInt(AudioClipId::Button), 127},
        {"AudioClipId::Removed_1", ToInt(AudioClipId::Removed_1), 128},
        {"AudioClipId::ButtonBoosterOn", ToInt(AudioClipId::ButtonBoosterOn), 129},
        {"AudioClipId::UpgradeLevelUp_2", ToInt(AudioClipId::UpgradeLevelUp_2), 132},
        {"AudioClipId::BattleMusic", ToInt(AudioClipId::BattleMusic), 147},
        {"AudioClipId::BulletLoading", ToInt(AudioClipId::BulletLoading), 150},
        {"EventId::BossComing", ToInt(EventId::BossComing), 14},
        {"EventId::LanguageChanged", ToInt(EventId::LanguageChanged), 16},
        {"EScienceID::Gem", ToInt(EScienceID::Gem), 10},
        {"EEquipmentProperty::ReducedDamageByPercent", ToInt(EEquipmentProperty::ReducedDamageByPercent), 8},
        {"EEnemyMovement::OneWay", ToInt(EEnemyMovement::OneWay), 3},
        {"EResetGiftType::OnlineGift", ToInt(EResetGiftType::OnlineGift), 2},
        {"ETimeType::Day", ToInt(ETimeType::Day), 3},
        {"ETrackPlayState::Win", ToInt(ETrackPlayState::Win), 2},
        {"ENUM_Device_Type::Phone", ToInt(ENUM_Device_Type::Phone), 1},
    };
    // The label goes into the message because all rows share this one line, and the two numbers
    // alone would not tell which value moved.
    for (const auto& [name, actual, expected] : cases) EXPECT_EQ(actual, expected) << name;
}

// A value dropped from (or doubled in) a list changes its count.
TEST(EnumNumbers, ValueCounts) {
    // When a value is added or removed deliberately, its count has to change here too. The counts
    // include markers and placeholders, not just values used in play. Of the 53 audio clips, for
    // example, 51 are the run from 100 to 150 that ContiguousRuns checks.
    const std::tuple<const char*, size_t, size_t> cases[] = {
        {"GameEntityId", AllEntries<GameEntityId>().size(), 45},
        {"Items", AllEntries<Items>().size(), 64},
        {"UiName", AllEntries<UiName>().size(), 31},
        {"AudioClipId", AllEntries<AudioClipId>().size(), 53},
        {"EventId", AllEntries<EventId>().size(), 17},
        {"ESidePalette", AllEntries<ESidePalette>().size(), 2},
        {"EScienceID", AllEntries<EScienceID>().size(), 11},
        {"EEquipmentProperty", AllEntries<EEquipmentProperty>().size(), 9},
        {"EGameType", AllEntries<EGameType>().size(), 9},
    };
    for (const auto& [name, actual, expected] : cases) EXPECT_EQ(actual, expected) << name;
}

// A number in a gap must not be recognised as a value. The samples sit at the edges of runs: 6
// comes right after TankAllyEnd (5), 17 right after Items::CollectItem (16), and 99 right before
// StartGame (100). ObjectDirection begins at Up = 1, so a zeroed direction is not a defined one.
TEST(EnumNumbers, GapsStayEmpty) {
    EXPECT_FALSE(IsDefined(static_cast<EventId>(15)));
    EXPECT_FALSE(IsDefined(static_cast<UiName>(29)));
    EXPECT_FALSE(IsDefined(static_cast<ObjectDirection>(0)));
    EXPECT_FALSE(IsDefined(static_cast<AudioClipId>(2)));
    EXPECT_FALSE(IsDefined(static_cast<AudioClipId>(99)));
    EXPECT_FALSE(IsDefined(static_cast<Items>(17)));
    EXPECT_FALSE(IsDefined(static_cast<GameEntityId>(6)));
}

// The runs written one name per number must be contiguous.
TEST(EnumNumbers, ContiguousRuns) {
    // The name counts from one while the number counts from the base: i = 0 gives 400 and
    // "Alien1", i = 9 gives 409 and "Alien10". The loop stops there because 410 and 910 belong to
    // the AlienEnd markers.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(ToName(static_cast<GameEntityId>(400 + i)), "Alien" + std::to_string(i + 1));
        EXPECT_EQ(ToName(static_cast<Items>(900 + i)), "Alien" + std::to_string(i + 1));
    }
    // The bound is inclusive: 100 + 50 is 150, which is BulletLoading. In the next line it is 16,
    // Items::CollectItem.
    for (int i = 0; i <= 50; ++i) EXPECT_TRUE(IsDefined(static_cast<AudioClipId>(100 + i))) << 100 + i;
    for (int i = 0; i <= 16; ++i) EXPECT_TRUE(IsDefined(static_cast<Items>(i))) << i;
}

// --- records ------------------------------------------------------------------------------------

TEST(MultipleItemBalance, StartsEmpty) { EXPECT_TRUE(MultipleItemBalance{}.data.empty()); }

// Add looks for an entry with the same item first and raises its balance, so code reading the bag
// can rely on one entry for each item added this way.
TEST(MultipleItemBalance, SameItemSumsIntoOneEntry) {
    MultipleItemBalance bag;
    bag.Add(ItemBalance{Items::Gold, 100});
    bag.Add(ItemBalance{Items::Gold, 50});
    ASSERT_EQ(bag.data.size(), 1u);
    EXPECT_EQ(bag.data[0], (ItemBalance{Items::Gold, 150}));
}

// Balances are neither clamped at zero nor removed on reaching it: 10 - 10 leaves an entry of 0,
// and another -5 makes it -5. An item's presence in the list therefore does not mean that there is
// a positive amount of it.
TEST(MultipleItemBalance, NegativeLowersButNeverRemoves) {
    MultipleItemBalance bag;
    bag.Add(ItemBalance{Items::RedGem, 10});
    bag.Add(ItemBalance{Items::RedGem, -10});
    ASSERT_EQ(bag.data.size(), 1u);
    EXPECT_EQ(bag.data[0].balance, 0);
    bag.Add(ItemBalance{Items::RedGem, -5});
    ASSERT_EQ(bag.data.size(), 1u);
    EXPECT_EQ(bag.data[0].balance, -5);
}

TEST(MultipleItemBalance, NewItemsAppendInOrderOfFirstAppearance) {
    MultipleItemBalance bag;
    // The list form applies its elements one after the other. SpinEquipment goes 1, then 1 + 2 =
    // 3; Gold goes 5, then 5 - 1 = 4; BlueGem is appended when it first turns up. The order of the
    // result is that of first appearance, not of enumeration numbers: Gold comes second although
    // its number is lower.
    bag.Add({ItemBalance{Items::SpinEquipment, 1}, ItemBalance{Items::Gold, 5}, ItemBalance{Items::SpinEquipment, 2},
             ItemBalance{Items::BlueGem, 3}, ItemBalance{Items::Gold, -1}});
    const std::vector<ItemBalance> expected{{Items::SpinEquipment, 3}, {Items::Gold, 4}, {Items::BlueGem, 3}};
    EXPECT_EQ(bag.data, expected);
}

TEST(MultipleItemBalance, AddingItsOwnDataDoublesEveryEntry) {
    MultipleItemBalance bag;
    bag.Add({ItemBalance{Items::Gold, 5}, ItemBalance{Items::Ad, 2}});
    // The argument is the very vector that Add modifies. The expected result requires each source
    // entry to be counted exactly once, 5 + 5 = 10 and 2 + 2 = 4, with no entry appended. A change
    // to Add must keep this aliasing in mind.
    bag.Add(bag.data);
    const std::vector<ItemBalance> expected{{Items::Gold, 10}, {Items::Ad, 4}};
    EXPECT_EQ(bag.data, expected);
}

TEST(LevelConfigEnemy, EmptyEntryIsAllZero) {
    const LevelConfigEnemy entry;
    EXPECT_EQ(entry.amount, 0);
    EXPECT_EQ(entry.destroyAmount, 0);
    EXPECT_EQ(entry.enemyId, GameEntityId::NotSet);
    EXPECT_EQ(entry.maxTankAtSameTime, 0);
    EXPECT_EQ(entry.spawnAmount, 0);
    // Nothing may be spawned from an entry of amount 0, so a default-built entry is inert without
    // a separate validity flag.
    EXPECT_FALSE(entry.CanSpawn());
    EXPECT_EQ(entry.AmountRemaining(), 0);
}

// The balance of the pair becomes the amount to spawn, and both counters start at zero.
// AmountRemaining is already 7 before the first spawn, because it counts tanks not yet destroyed
// and not tanks on the field.
TEST(LevelConfigEnemy, BuiltFromBalanceAndCap) {
    const LevelConfigEnemy entry(EntityBalance{GameEntityId::TankEnemy3, 7}, 2);
    EXPECT_EQ(entry.enemyId, GameEntityId::TankEnemy3);
    EXPECT_EQ(entry.amount, 7);
    EXPECT_EQ(entry.maxTankAtSameTime, 2);
    EXPECT_EQ(entry.spawnAmount, 0);
    EXPECT_EQ(entry.destroyAmount, 0);
    EXPECT_TRUE(entry.CanSpawn());
    EXPECT_EQ(entry.AmountRemaining(), 7);
}

TEST(LevelConfigEnemy, CountersTrackSpawnsAndKills) {
    LevelConfigEnemy entry(EntityBalance{GameEntityId::TankEnemy1, 2}, 1);
    entry.Spawn();
    // One tank is out and the cap is 1, yet CanSpawn still answers true: it compares spawned with
    // total and ignores maxTankAtSameTime. Code that needs the cap respected has to check it
    // separately.
    EXPECT_TRUE(entry.CanSpawn());
    entry.Spawn();
    EXPECT_FALSE(entry.CanSpawn());
    // Spawning does not lower the remaining amount; only Destroy does. Both tanks are out here,
    // and both still have to be destroyed.
    EXPECT_EQ(entry.AmountRemaining(), 2);
    entry.Destroy();
    EXPECT_EQ(entry.AmountRemaining(), 1);
    EXPECT_FALSE(entry.CanSpawn());
}

// The method closes the entry by adjusting the two counters and leaves the amount alone. With
// amount 5, spawned 3 and destroyed 1, two tanks are alive. Afterwards spawnAmount is 5 and
// destroyAmount is 3, so nothing more can spawn and 5 - 3 = 2 remain, exactly the living ones.
TEST(LevelConfigEnemy, DontSpawnMoreEnemyLeavesOnlyTheAlive) {
    struct Case {
        int32_t amount, spawned, destroyed;
    };
    const Case cases[] = {
        {5, 0, 0},  // nothing on the field yet
        {5, 3, 1},  // two alive, two never spawned
        {5, 3, 3},  // none alive
        {5, 5, 2},  // everything spawned already
        {5, 5, 5},  // everything destroyed
        {0, 0, 0},  // the empty entry
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "amount " << c.amount << " spawned " << c.spawned << " destroyed "
                                        << c.destroyed);
        LevelConfigEnemy entry(EntityBalance{GameEntityId::TankEnemy2, c.amount}, 3);
        // The counters are brought to their starting state through Spawn and Destroy, so the case
        // begins from a state that play can reach.
        for (int i = 0; i < c.spawned; ++i) entry.Spawn();
        for (int i = 0; i < c.destroyed; ++i) entry.Destroy();
        // Taken from the case and not from the entry, because the call below rewrites both
        // counters.
        const int32_t alive = c.spawned - c.destroyed;

        entry.DontSpawnMoreEnemy();
        EXPECT_FALSE(entry.CanSpawn());
        EXPECT_EQ(entry.AmountRemaining(), alive);
        EXPECT_EQ(entry.spawnAmount, c.amount);
        // The tanks that never spawned are booked as destroyed, which is what lets AmountRemaining
        // reach zero once the living ones are gone.
        EXPECT_EQ(entry.destroyAmount, c.amount - alive);

        // Doing it again changes nothing; the alive ones still count down as they die.
        entry.DontSpawnMoreEnemy();
        EXPECT_EQ(entry.AmountRemaining(), alive);
        // With nobody alive there is no tank left to destroy, and one more Destroy would count
        // past the amount.
        if (alive > 0) {
            entry.Destroy();
            EXPECT_EQ(entry.AmountRemaining(), alive - 1);
        }
    }
}

}  // namespace
