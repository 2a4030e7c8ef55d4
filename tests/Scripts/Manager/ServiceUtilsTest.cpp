/*
 * Checks the stateless helpers shared by the game: conversions between items, entities and
 * equipment properties, display texts, number formats, clamping, shuffling and device questions.
 * Enum conversions are tested over whole number ranges as well as by name, so that unnamed values
 * and end markers are covered. Texts pass through a replaceable localizer, which is shared state
 * and is reset after each test that may set it. Shuffles are compared with a second generator of
 * the same seed, down to the number of draws.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <numeric>
#include <string>
#include <tuple>
#include <vector>

#include "Manager/ServiceUtils.h"
#include "engine/Core/Errors.h"
#include "engine/Core/Random.h"
#include "engine/Engine.h"
#include "engine/Platform/Device.h"

namespace {

// Runs `call`, expecting an out-of-range error that names `param`.
template <class Call>
void ExpectOutOfRange(Call call, const std::string& param, const std::string& context) {
    // Only the expected error type is caught, so any other exception ends the test as a failure.
    // ADD_FAILURE records a missing error without leaving, so loops go on to their next value.
    try {
        call();
        ADD_FAILURE() << context << ": no error raised";
    } catch (const engine::ArgumentOutOfRangeError& e) {
        EXPECT_EQ(e.ParamName(), param) << context;
    }
}

// Both ends of a range belong to it, so a single number is written twice, as in {211, 211}.
bool InRanges(int32_t v, std::initializer_list<std::pair<int32_t, int32_t>> ranges) {
    for (const auto& [lo, hi] : ranges)
        if (v >= lo && v <= hi) return true;
    return false;
}

// Every number from below the first to past the last entity value, named or not.
constexpr int32_t kFirstProbe = -2;
constexpr int32_t kLastProbe = 1000;

// --- items and entities -----------------------------------------------------------------------

TEST(ServiceUtilsIdentity, ItemToEntityTable) {
    // Currencies, equipment pieces and the end marker have no entity. They answer NotSet instead
    // of raising, unlike the way back through EntityToItem.
    const std::pair<Items, GameEntityId> cases[] = {
        {Items::Tank1, GameEntityId::TankAlly1},
        {Items::Tank3, GameEntityId::TankAlly3},
        {Items::Enemy1, GameEntityId::TankEnemy1},
        {Items::Enemy6, GameEntityId::TankEnemy6},
        {Items::EnemySupport, GameEntityId::TankEnemySupportUnit},
        {Items::TankBooster, GameEntityId::TankBooster},
        {Items::CollectItem, GameEntityId::CollectItem},
        {Items::TankEnemy1Big, GameEntityId::TankEnemy1Big},
        {Items::TankEnemy4Big, GameEntityId::TankEnemy4Big},
        {Items::Headquarters, GameEntityId::Headquarters},
        {Items::Ambulance, GameEntityId::Ambulance},
        {Items::Alien1, GameEntityId::Alien1},
        {Items::Alien10, GameEntityId::Alien10},
        {Items::Gold, GameEntityId::NotSet},
        {Items::SkipAd, GameEntityId::NotSet},
        {Items::ItemStar, GameEntityId::NotSet},
        {Items::PieceEquipmentHPIncrease, GameEntityId::NotSet},
        {Items::AlienEnd, GameEntityId::NotSet},
    };
    for (const auto& [item, entity] : cases) EXPECT_EQ(ServiceUtils::ItemToEntity(item), entity) << ToName(item);
}

TEST(ServiceUtilsIdentity, EveryMappedItemRoundTrips) {
    int mapped = 0;
    for (const Items item : AllValues<Items>()) {
        const GameEntityId entity = ServiceUtils::ItemToEntity(item);
        if (entity == GameEntityId::NotSet) continue;
        // The count keeps the loop from passing emptily: if ItemToEntity answered NotSet for
        // everything, no other check here would run.
        ++mapped;
        EXPECT_EQ(ServiceUtils::EntityToItem(entity), item) << ToName(item);
        // An item and its entity carry the same name except for the player's tanks and enemies.
        if (ToName(item) != ToName(entity)) {
            EXPECT_TRUE(ToName(entity).find("Tank") == 0) << ToName(item) << " -> " << ToName(entity);
        }
    }
    // 3 tanks, 6 enemies, the support unit, the booster, the mission item, 4 bosses,
    // headquarters, ambulance and 10 aliens.
    EXPECT_EQ(mapped, 28);
}

TEST(ServiceUtilsIdentity, EntityToItemCoversExactlyTheMappedEntities) {
    for (int32_t v = kFirstProbe; v <= kLastProbe; ++v) {
        const auto entity = static_cast<GameEntityId>(v);
        // These ranges hold 4 + 7 + 4 + 2 + 1 + 10 = 28 numbers, the same count as the mapped
        // items above. A new entity with an item must be added to both tests.
        const bool mapped = InRanges(v, {{1, 4}, {100, 106}, {150, 153}, {200, 201}, {211, 211}, {400, 409}});
        if (mapped) {
            EXPECT_EQ(ServiceUtils::ItemToEntity(ServiceUtils::EntityToItem(entity)), entity) << v;
        } else {
            ExpectOutOfRange([&] { ServiceUtils::EntityToItem(entity); }, "gameEntityId", std::to_string(v));
        }
    }
    EXPECT_EQ(ServiceUtils::EntityToItem(GameEntityId::Headquarters), Items::Headquarters);
    // The item number 800 lies outside the entity ranges listed above, so the conversion cannot be
    // a plain cast between the two enums.
    EXPECT_EQ(ToInt(ServiceUtils::EntityToItem(GameEntityId::Headquarters)), 800);
}

TEST(ServiceUtilsIdentity, EntityToItemErrorCarriesTheValue) {
    try {
        ServiceUtils::EntityToItem(GameEntityId::TankEnemyBigEnd);
        FAIL() << "no error raised";
    } catch (const engine::ArgumentOutOfRangeError& e) {
        EXPECT_EQ(e.ParamName(), "gameEntityId");
        // The error carries the name of the value, not its number, for an entity that has one.
        EXPECT_EQ(e.ActualValue(), "TankEnemyBigEnd");
    }
}

TEST(ServiceUtilsIdentity, TeamBossAndEnemyOverEveryNumber) {
    for (int32_t v = kFirstProbe; v <= kLastProbe; ++v) {
        const auto entity = static_cast<GameEntityId>(v);
        // Everything outside these two ranges counts as an enemy team member, including NotSet,
        // negative numbers and numbers without a name.
        const bool ally = InRanges(v, {{1, 4}, {200, 201}});
        EXPECT_EQ(ServiceUtils::GetTeam(entity), ally ? Team::Allies : Team::Enemies) << v;
        EXPECT_EQ(ServiceUtils::IsBoss(entity), InRanges(v, {{150, 153}})) << v;
        // IsEnemy is narrower than the team: 106 and the bosses at 150 to 153 are on the enemy
        // team but are not enemies here. The last range also runs to 410, one past the last alien
        // that has an item.
        EXPECT_EQ(ServiceUtils::IsEnemy(entity), InRanges(v, {{100, 105}, {400, 410}})) << v;
    }
}

TEST(ServiceUtilsIdentity, NamedTeamCases) {
    EXPECT_EQ(ServiceUtils::GetTeam(GameEntityId::TankBooster), Team::Allies);
    EXPECT_EQ(ServiceUtils::GetTeam(GameEntityId::Ambulance), Team::Allies);
    EXPECT_EQ(ServiceUtils::GetTeam(GameEntityId::TankEnemySupportUnit), Team::Enemies);
    EXPECT_EQ(ServiceUtils::GetTeam(GameEntityId::NotSet), Team::Enemies);
    EXPECT_EQ(ServiceUtils::GetTeam(GameEntityId::TankAllyEnd), Team::Enemies);
    EXPECT_TRUE(ServiceUtils::IsEnemy(GameEntityId::AlienEnd));
    EXPECT_FALSE(ServiceUtils::IsEnemy(GameEntityId::TankEnemySupportUnit));
    EXPECT_FALSE(ServiceUtils::IsEnemy(GameEntityId::TankEnemy1Big));
    EXPECT_FALSE(ServiceUtils::IsBoss(GameEntityId::TankEnemyBigEnd));
}

// --- equipment properties ------------------------------------------------------------------------

TEST(ServiceUtilsEquipment, PropertiesPairWithTheirPieceByName) {
    for (int32_t v = 1; v <= 8; ++v) {
        const auto property = static_cast<EEquipmentProperty>(v);
        const Items piece = ServiceUtils::EquipmentPropertyToItem(property);
        // The pairing is checked by name, so HPIncrease must belong to PieceEquipmentHPIncrease.
        // Renaming a member in one enum alone breaks this test.
        EXPECT_EQ(ToName(piece), "PieceEquipment" + ToName(property));
        EXPECT_EQ(ServiceUtils::ItemToEquipmentProperty(piece), property);
    }
}

TEST(ServiceUtilsEquipment, OutsideTheRangeRaises) {
    // Valid properties run from 1 to 8, so 0 and 9 are the nearest misses. The 601 checks that an
    // item number is not accepted as a property.
    for (int32_t v : {-1, 0, 9, 601}) {
        ExpectOutOfRange([&] { ServiceUtils::EquipmentPropertyToItem(static_cast<EEquipmentProperty>(v)); }, "id",
                         "property " + std::to_string(v));
    }
    // 600 and 609 are the neighbours of the eight pieces. 600 raises here although ToString still
    // has a text for it.
    for (int32_t v : {0, 1, 8, 500, 600, 609, 700}) {
        ExpectOutOfRange([&] { ServiceUtils::ItemToEquipmentProperty(static_cast<Items>(v)); }, "id",
                         "item " + std::to_string(v));
    }
}

// --- display texts -------------------------------------------------------------------------------

class ServiceUtilsText : public ::testing::Test {
protected:
    // The localizer is kept outside the test object, and one test installs a lambda that refers to
    // a local vector. Resetting it here keeps later calls from reaching that vector after it is
    // gone.
    void TearDown() override { ServiceUtils::SetLocalizer({}); }
};

TEST_F(ServiceUtilsText, ItemTextsWithoutLanguageServiceShowKeys) {
    EXPECT_EQ(ServiceUtils::ToString(Items::Gold), "gold");
    EXPECT_EQ(ServiceUtils::ToString(Items::RedGem), "ruby");
    EXPECT_EQ(ServiceUtils::ToString(Items::BlueGem), "diamond");
}

TEST_F(ServiceUtilsText, OnlyCurrenciesAreLocalised) {
    // Records each key the localizer is asked for. The comparison at the end shows that the ad
    // skip and the equipment pieces get fixed texts without a lookup.
    std::vector<std::string> asked;
    ServiceUtils::SetLocalizer([&](const std::string& key) {
        asked.push_back(key);
        return "<" + key + ">";
    });
    EXPECT_EQ(ServiceUtils::ToString(Items::Gold), "<gold>");
    EXPECT_EQ(ServiceUtils::ToString(Items::RedGem), "<ruby>");
    EXPECT_EQ(ServiceUtils::ToString(Items::BlueGem), "<diamond>");
    EXPECT_EQ(ServiceUtils::ToString(Items::SkipAd), "ad skip");
    EXPECT_EQ(ServiceUtils::ToString(Items::PieceTankCommon), "pieces of equipment");
    EXPECT_EQ(asked, (std::vector<std::string>{"gold", "ruby", "diamond"}));
}

TEST_F(ServiceUtilsText, EveryOtherItemRaises) {
    for (const Items item : AllValues<Items>()) {
        const int32_t v = ToInt(item);
        // Numbers up to 2 are left to the tests above, which check the currency texts.
        if (v <= 2) continue;
        if (item == Items::SkipAd || InRanges(v, {{500, 500}, {600, 608}})) {
            EXPECT_EQ(ServiceUtils::ToString(item), item == Items::SkipAd ? "ad skip" : "pieces of equipment")
                << ToName(item);
        } else {
            ExpectOutOfRange([&] { ServiceUtils::ToString(item); }, "item", ToName(item));
        }
    }
}

TEST(ServiceUtilsNames, TankKeys) {
    EXPECT_EQ(ServiceUtils::ToString(GameEntityId::TankAlly1), "tank_1");
    EXPECT_EQ(ServiceUtils::ToString(GameEntityId::TankAlly2), "tank_2");
    EXPECT_EQ(ServiceUtils::ToString(GameEntityId::TankAlly3), "tank_3");
    // Only the three numbered player tanks have a key. The booster raises as well, although
    // GetTeam counts it as an ally.
    for (GameEntityId other :
         {GameEntityId::NotSet, GameEntityId::TankBooster, GameEntityId::TankAllyEnd, GameEntityId::TankEnemy1}) {
        ExpectOutOfRange([&] { ServiceUtils::ToString(other); }, "eTank", ToName(other));
    }
}

TEST(ServiceUtilsNames, TrackPlayStates) {
    EXPECT_EQ(ServiceUtils::ToString(ETrackPlayState::Start), "start");
    EXPECT_EQ(ServiceUtils::ToString(ETrackPlayState::Lose), "lose");
    EXPECT_EQ(ServiceUtils::ToString(ETrackPlayState::Win), "win");
    ExpectOutOfRange([] { ServiceUtils::ToString(static_cast<ETrackPlayState>(3)); }, "eState", "3");
    ExpectOutOfRange([] { ServiceUtils::ToString(static_cast<ETrackPlayState>(-1)); }, "eState", "-1");
}

// --- number formats ------------------------------------------------------------------------------

TEST(ServiceUtilsNumbers, BalanceText) {
    // Shortening divides by 1000 and keeps one decimal unless the balance is a whole number of
    // thousands. That test looks at the balance, not at the rounded text: 999999 becomes 999.999,
    // rounds to 1,000.0 and keeps its decimal, while 1000000 gives 1,000K. INT32_MIN is listed
    // because its positive counterpart does not fit in 32 bits.
    const std::tuple<int32_t, bool, const char*> cases[] = {
        {0, true, "0"},
        {999, true, "999"},
        {1000, true, "1K"},
        {1000, false, "1,000"},
        {1250, false, "1,250"},
        {1250, true, "1.3K"},  // an exact half rounds away from zero
        {1500, true, "1.5K"},
        {1050, true, "1.1K"},
        {1999, true, "2.0K"},  // not a whole thousand, so one decimal stays
        {2000, true, "2K"},
        {999999, true, "1,000.0K"},
        {1000000, true, "1,000K"},
        {1000000, false, "1,000,000"},
        {1234567, true, "1,234.6K"},
        {-1500, true, "-1,500"},  // only balances of 1000 and more shorten
        {-1250, false, "-1,250"},
        {INT32_MAX, false, "2,147,483,647"},
        {INT32_MIN, false, "-2,147,483,648"},
    };
    for (const auto& [balance, shortened, expected] : cases)
        EXPECT_EQ(ServiceUtils::ToString(balance, shortened), expected) << balance << (shortened ? " short" : "");
}

TEST(ServiceUtilsNumbers, FormatsRoundHalvesAwayFromZero) {
    // printf would give "2", "-2", "0" and "1.2" for the first four: it rounds halves to even.
    const std::tuple<double, int, const char*> n[] = {
        {2.5, 0, "3"},
        {-2.5, 0, "-3"},
        {0.5, 0, "1"},
        {1.25, 1, "1.3"},
        {9.95, 1, "10.0"},
        {999.5, 0, "1,000"},
        {-0.4, 0, "0"},
        {-0.0, 0, "0"},
        {0.0001, 2, "0.00"},
        {1234.5, 1, "1,234.5"},
        {1234567.891, 2, "1,234,567.89"},
        {12, 2, "12.00"},
    };
    // FormatN groups thousands and rounds before it groups, so 999.5 becomes 1,000. A value that
    // rounds to zero loses its minus sign, as -0.4 shows.
    for (const auto& [value, decimals, expected] : n)
        EXPECT_EQ(ServiceUtils::FormatN(value, decimals), expected) << value << " N" << decimals;

    // FormatF rounds the same way but writes no thousands separators: -1234.56 gives -1235.
    EXPECT_EQ(ServiceUtils::FormatF(1234.5, 1), "1234.5");
    EXPECT_EQ(ServiceUtils::FormatF(-1234.56, 0), "-1235");
    EXPECT_EQ(ServiceUtils::FormatN(1250, 0), "1,250");
    EXPECT_EQ(ServiceUtils::FormatN(1250, 1), "1,250.0");
    EXPECT_EQ(ServiceUtils::FormatF(int64_t{-7}, 2), "-7.00");
}

TEST(ServiceUtilsNumbers, FloatsAreReadToSevenDigits) {
    // 1.05f is 1.0499999523...; shown as a designer typed it, it rounds up.
    EXPECT_EQ(ServiceUtils::FormatN(1.05f, 1), "1.1");
    EXPECT_EQ(ServiceUtils::FormatF(0.1f + 0.2f, 2), "0.30");
    // The nearest float to 123456789 is 123456792. Cut to seven significant digits it is
    // 123456800, so the last digits shown are zeros.
    EXPECT_EQ(ServiceUtils::FormatN(123456789.0f, 0), "123,456,800");
}

TEST(ServiceUtilsNumbers, DigitsPadAfterTheSign) {
    const std::tuple<int64_t, int, const char*> cases[] = {
        {5, 2, "05"}, {0, 2, "00"}, {59, 2, "59"}, {123, 2, "123"}, {-5, 2, "-05"}, {7, 0, "7"},
    };
    // The digit count is a minimum and leaves out the sign: -5 with two digits becomes -05, and
    // 123 is not shortened.
    for (const auto& [value, digits, expected] : cases) EXPECT_EQ(ServiceUtils::FormatD(value, digits), expected);
}

TEST(ServiceUtilsNumbers, StatValues) {
    // Values above 1 are shown as plain amounts and values up to 1 as percentages with at most one
    // decimal, written only when needed: 0.05 gives 5%, 0.125 gives 12.5%.
    const std::pair<float, const char*> cases[] = {
        {1.5f, "2"},                                        // above 1: a whole number, half away from zero, no percent
        {2.5f, "3"},   {1234.4f, "1,234"}, {1.0f, "100%"},  // 1 itself is a percentage
        {0.05f, "5%"}, {0.125f, "12.5%"},  {0.5f, "50%"},  {0.07f, "7%"}, {0.333f, "33.3%"}, {0.0f, "0%"},
    };
    for (const auto& [value, expected] : cases) EXPECT_EQ(ServiceUtils::ValueToString(value), expected) << value;
}

TEST(ServiceUtilsNumbers, SecondToTimeDropsWholeDays) {
    // The hours are what is left after whole days. 90061 is 86400 + 3661, which shows one hour,
    // one minute and one second; 360000 is four days and 14400 seconds, which shows four hours.
    const std::pair<int32_t, const char*> cases[] = {
        {0, "00h:00m:00s"},     {59, "00h:00m:59s"},    {3725, "01h:02m:05s"},   {86399, "23h:59m:59s"},
        {86400, "00h:00m:00s"}, {90061, "01h:01m:01s"}, {360000, "04h:00m:00s"},
    };
    for (const auto& [seconds, expected] : cases) EXPECT_EQ(ServiceUtils::SecondToTime(seconds), expected) << seconds;
}

// --- clamp and shuffle ---------------------------------------------------------------------------

TEST(ServiceUtilsClamp, UpperBoundIsTestedFirst) {
    // With min 10 and max 0, the value 5 is above max and gives 0. The value -5 is not above max
    // but is below min, so it gives 10. Testing the lower bound first would turn the 5 into 10.
    const std::tuple<int, int, int, int> cases[] = {
        {5, 0, 10, 5},
        {-1, 0, 10, 0},
        {11, 0, 10, 10},
        {0, 0, 10, 0},
        {10, 0, 10, 10},
        // Inverted bounds show the order of the tests: above max gives max, else below min gives min.
        {5, 10, 0, 0},
        {-5, 10, 0, 10},
    };
    for (const auto& [value, min, max, expected] : cases)
        EXPECT_EQ(ServiceUtils::Clamp(value, min, max), expected) << value << " in " << min << ".." << max;
    EXPECT_FLOAT_EQ(ServiceUtils::Clamp(1.5f, 0.0f, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(ServiceUtils::Clamp(-0.5f, 0.0f, 1.0f), 0.0f);
}

// Gives 0 to n - 1 in order, so a shuffled copy can be sorted back and compared. For n = 0 the
// result is empty.
std::vector<int> Iota(int n) {
    std::vector<int> v(static_cast<size_t>(n));
    std::iota(v.begin(), v.end(), 0);
    return v;
}

TEST(ServiceUtilsShuffle, SameSeedSameOrderAndAPermutation) {
    auto a = Iota(20), b = Iota(20);
    engine::Random ra(1234), rb(1234);
    ServiceUtils::Shuffle(a, ra);
    ServiceUtils::Shuffle(b, rb);
    EXPECT_EQ(a, b);
    // The seeds are fixed, so this check and the one with the other seed give the same answer on
    // every run.
    EXPECT_NE(a, Iota(20));
    auto sorted = a;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, Iota(20));

    auto c = Iota(20);
    engine::Random rc(4321);
    ServiceUtils::Shuffle(c, rc);
    EXPECT_NE(a, c);
}

// A seed must replay a level exactly, so the draws themselves are fixed: j from i up to but
// excluding the count, for i from 0 to count - 2, and nothing more.
TEST(ServiceUtilsShuffle, ReplaysTheDocumentedDraws) {
    // Sizes 0 and 1 must draw nothing at all; size 5 takes four draws.
    for (int n : {0, 1, 2, 5, 13}) {
        auto shuffled = Iota(n);
        engine::Random used(99);
        ServiceUtils::Shuffle(shuffled, used);

        auto expected = Iota(n);
        engine::Random reference(99);
        // This loop is the reference order. Range leaves out its upper end, so j can be i itself,
        // which lets an element stay in place, and cannot be n.
        for (int i = 0; i < n - 1; ++i) std::swap(expected[i], expected[reference.Range(i, n)]);
        EXPECT_EQ(shuffled, expected) << n;
        // Equal orders alone would not reveal an extra draw at the end. Comparing the next raw
        // number from both generators does, because one draw too many would shift it.
        EXPECT_EQ(used.NextU32(), reference.NextU32()) << "draw count differs for " << n;
    }
}

// Every order of three is equally likely (a swap with any index, or one that never lets an
// element stay, would skew these counts).
TEST(ServiceUtilsShuffle, AllOrdersEquallyLikely) {
    engine::Random random(7);
    std::map<std::vector<int>, int> counts;
    constexpr int kTrials = 6000;
    for (int t = 0; t < kTrials; ++t) {
        auto v = Iota(3);
        ServiceUtils::Shuffle(v, random);
        ++counts[v];
    }
    ASSERT_EQ(counts.size(), 6u);
    // Each of the six orders is expected 6000 / 6 = 1000 times. The spread of such a count is
    // about 29, so 90 allows roughly three times that, and the fixed seed keeps the result
    // repeatable.
    for (const auto& [order, count] : counts) EXPECT_NEAR(count, kTrials / 6, 90) << order[0] << order[1] << order[2];
}

TEST(ServiceUtilsShuffle, WorksForAnyElementType) {
    std::vector<std::string> names{"a", "b", "c", "d"};
    engine::Random random(3);
    ServiceUtils::Shuffle(names, random);
    // Sorting brings back the start order only if the shuffle neither lost nor doubled a string.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c", "d"}));
}

// --- device --------------------------------------------------------------------------------------

TEST(ServiceUtilsDevice, InternetSuffix) {
    engine::Device device;
    const std::pair<engine::NetworkReachability, const char*> cases[] = {
        {engine::NetworkReachability::NotReachable, "popup_no_internet"},
        {engine::NetworkReachability::ViaCarrierDataNetwork, "popup_have_internet"},
        {engine::NetworkReachability::ViaLocalAreaNetwork, "popup_have_internet"},
    };
    for (const auto& [reachability, expected] : cases) {
        device.reachability = reachability;
        EXPECT_EQ(ServiceUtils::StringWithInternetState("popup", device), expected);
    }
}

TEST(ServiceUtilsDevice, TabletBelowOnePointFiveFive) {
    // The longer side is divided by the shorter one, so turning the screen changes nothing. 1920 /
    // 1080 is about 1.78 and means phone, 2048 / 1536 is about 1.33 and means tablet. 1549 / 1000
    // = 1.549 is just below the limit.
    const std::tuple<int, int, ENUM_Device_Type> cases[] = {
        {1080, 1920, ENUM_Device_Type::Phone},   // 16:9
        {1920, 1080, ENUM_Device_Type::Phone},   // the same screen held sideways
        {1536, 2048, ENUM_Device_Type::Tablet},  // 4:3
        {2048, 1536, ENUM_Device_Type::Tablet}, {1000, 1549, ENUM_Device_Type::Tablet},
        {1000, 1550, ENUM_Device_Type::Phone},  // exactly 1.55 is not below it
        {1000, 1000, ENUM_Device_Type::Tablet},
    };
    engine::Device device;
    for (const auto& [width, height, expected] : cases) {
        device.screenWidth = width;
        device.screenHeight = height;
        EXPECT_EQ(ServiceUtils::GetDeviceType(device), expected) << width << "x" << height;
    }
}

// The forms without arguments read the live engine.
TEST(ServiceUtilsDevice, ReadsTheEngine) {
    engine::EngineConfig config;
    config.seed = 5;
    // The calls below are given no device or generator and find this engine by themselves, so it
    // has to exist before them.
    engine::Engine engine(config);
    engine.device().reachability = engine::NetworkReachability::ViaLocalAreaNetwork;
    engine.device().screenWidth = 1536;
    engine.device().screenHeight = 2048;
    engine.device().versionCode = 42;
    EXPECT_EQ(ServiceUtils::StringWithInternetState("x"), "x_have_internet");
    EXPECT_EQ(ServiceUtils::GetDeviceType(), ENUM_Device_Type::Tablet);
    EXPECT_EQ(ServiceUtils::GetVersionCode(), 42);

    auto viaEngine = Iota(10);
    // This uses the engine's own generator. It matches a new one seeded with 5 only while nothing
    // has drawn from the engine before, so a call that draws must not be added above.
    ServiceUtils::Shuffle(viaEngine);
    auto viaSeed = Iota(10);
    engine::Random random(5);
    ServiceUtils::Shuffle(viaSeed, random);
    EXPECT_EQ(viaEngine, viaSeed);
}

}  // namespace
