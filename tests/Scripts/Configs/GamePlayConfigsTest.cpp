/*
 * Tests how gameplay tables are generated, stored as JSON, checked and shipped. The generator
 * cases draw from seeded engine::Random objects and compare the rosters with tables written out
 * here. The reading cases put JSON into a Scratch folder and look at both the loaded table and the
 * list of messages. The content checks start from the table SoundTable builds, break one thing in
 * it and expect one message. The last group loads the shipped file once per suite and shares it
 * between its cases, so those cases must only read it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Configs/GamePlayConfigs.h"
#include "Game/GameComponents.h"
#include "engine/Core/Errors.h"
#include "engine/Core/Random.h"

namespace {

using E = GameEntityId;

std::filesystem::path ShippedFile() { return DefaultAssetsDir() / GamePlayConfigs::kDefaultFile; }

// A folder of its own for files a case writes.
class Scratch {
public:
    Scratch() {
        // The process id keeps test programs running side by side apart, and the counter does the
        // same for Scratch objects within one process: the first folder ends in -0, the next in
        // -1.
        static int n = 0;
        dir_ = std::filesystem::temp_directory_path() /
               ("ironbrick-gameplayconfigs-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        std::filesystem::create_directories(dir_);
    }
    ~Scratch() {
        // The error_code overload reports a failed removal instead of throwing. A destructor is
        // noexcept by default, so an exception here would end the whole test program.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::filesystem::path Write(const std::string& name, const std::string& text) const {
        const auto file = dir_ / name;
        // The stream is a temporary that closes at the end of this statement, so the text is
        // flushed before the caller opens the file. Binary mode keeps line breaks as given, and
        // writing the same name again replaces the old text.
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

private:
    std::filesystem::path dir_;
};

// Passes only if the call throws ArgumentOutOfRangeError carrying the expected parameter name.
// Another type of exception is not caught here; it leaves the helper and ends the calling test, so
// the remaining values of its loop are not tried.
template <class Call>
void ExpectOutOfRange(Call call, const std::string& param, const std::string& context) {
    try {
        call();
        ADD_FAILURE() << context << ": no error raised";
    } catch (const engine::ArgumentOutOfRangeError& e) {
        EXPECT_EQ(e.ParamName(), param) << context;
    }
}

// Adds up the counts, not the entries: two enemy entries with balances 3 and 2 give 5. Entries
// IsRosterEnemy turns down add nothing.
int32_t EnemyCount(const ListEntityBalance& roster) {
    int32_t n = 0;
    for (const auto& e : roster.data)
        if (IsRosterEnemy(e.gameEntity)) n += e.balance;
    return n;
}

// --- the generator ----------------------------------------------------------------------------

// The cycle's missions: one 33-level pattern played twice.
constexpr int32_t kModePattern[33] = {2, 0, 3, 0, 4, 5, 0, 1, 3, 0, 4, 5, 3, 2, 1, 0, 4,
                                      3, 0, 2, 5, 4, 1, 2, 0, 4, 3, 5, 2, 0, 1, 3, 4};
// Written out for all 66 levels because, unlike the modes, the difficulties do not repeat after
// 33. Levels 0 and 33 share mode 2 but have difficulties 1 and 4.
constexpr int32_t kDifficulties[66] = {1, 2, 2, 3, 1, 3, 2, 5, 1, 2, 4, 1, 2, 3, 5, 2, 1, 2, 3, 4, 1, 3,
                                       5, 2, 1, 3, 4, 1, 4, 2, 5, 3, 2, 4, 2, 5, 3, 5, 1, 2, 3, 4, 5, 3,
                                       5, 2, 5, 2, 4, 3, 4, 5, 1, 4, 1, 3, 5, 2, 4, 5, 1, 2, 3, 4, 5, 3};

// The counts each difficulty can give each of TankEnemy1..4 (zeros left out of the roster).
const std::map<int32_t, std::vector<std::set<int32_t>>> kCountSets = {
    {1, {{10, 15, 20}, {2, 3, 4, 5}, {}, {}}},
    {2, {{8, 12, 15}, {5, 8, 10}, {2, 4, 6}, {}}},
    {3, {{10, 15, 20}, {5, 10}, {5, 8, 10}, {2, 3, 4}}},
    {4, {{10, 15, 20}, {}, {3, 5, 7}, {3, 4, 5}}},
    {5, {{15, 20, 25}, {5, 6, 7}, {2, 4, 5}, {3, 4, 5}}},
};
// The position in this array is also the index into the inner lists of kCountSets, so both must
// keep the same order.
constexpr GameEntityId kTypes[4] = {E::TankEnemy1, E::TankEnemy2, E::TankEnemy3, E::TankEnemy4};

TEST(GamePlayConfigsAutoGen, CycleFollowsTheModeAndDifficultySequences) {
    for (int32_t i = 0; i < 66; ++i) {
        // The index modulo 33 folds the second half back onto the pattern, so level 40 is compared
        // with pattern entry 7.
        EXPECT_EQ(GamePlayConfigs::kAutoGenModes[i], kModePattern[i % 33]) << i;
        EXPECT_EQ(GamePlayConfigs::kAutoGenDifficulties[i], kDifficulties[i]) << i;
    }
    GamePlayConfigs c;
    c.mode1Loop.resize(3);  // replaced, not appended to
    // The seed only makes the run repeatable. The checks below accept whichever of the listed
    // counts is drawn.
    engine::Random random(11);
    c.AutoGenMode1(random);
    // This has to stop the test on failure, because the loop indexes 66 rosters.
    ASSERT_EQ(c.mode1Loop.size(), 66u);
    for (int32_t i = 0; i < 66; ++i) {
        const auto& roster = c.mode1Loop[static_cast<size_t>(i)].data;
        const auto mode = static_cast<EGameMode>(kModePattern[i % 33]);
        const int32_t difficulty = kDifficulties[i];
        // The mode is worked out from the entries alone, so this proves that the added entry, or
        // its absence, leads back to the mode the level was generated for.
        EXPECT_EQ(DeriveGameMode(roster), mode) << "roster " << i;
        // Enemies first, TankEnemy1..4 in order, each from its difficulty's counts.
        size_t k = 0;
        // k moves on only when a type matches, so a type left out for a zero count is passed over.
        // With TankEnemy1, TankEnemy3 and a mission entry, t = 0 takes entry 0, t = 1 takes
        // nothing, t = 2 takes entry 1, and k ends at 2. Enemies out of order stay unconsumed and
        // fail the size check below.
        for (size_t t = 0; t < 4; ++t) {
            if (k < roster.size() && roster[k].gameEntity == kTypes[t]) {
                EXPECT_TRUE(kCountSets.at(difficulty)[t].count(roster[k].balance))
                    << "roster " << i << " " << ToName(kTypes[t]) << " x" << roster[k].balance;
                ++k;
            }
        }
        // This overload takes no random generator, so calling it again gives the entry the cycle
        // must contain without disturbing the sequence of draws.
        const auto special = GamePlayConfigs::AutoGen(mode, difficulty);
        ASSERT_EQ(roster.size(), k + special.size()) << "roster " << i << ": enemies, then the mode's entry";
        // A mode may add no entry, as ModeEntries shows for DestroyEnemy, and special[0] would
        // then read past the end of an empty list.
        if (!special.empty()) {
            EXPECT_EQ(roster.back(), special[0]) << "roster " << i;
        }
    }
}

// Collects the counts seen over many rosters and compares them with the full sets. The generator
// picks from lists of three or four values, so the chance of missing a given one in 400 rosters is
// at most about 0.75 to the power 400.
TEST(GamePlayConfigsAutoGen, EnemyCountsComeFromTheDifficultysLists) {
    engine::Random random(5);
    for (const auto& [difficulty, sets] : kCountSets) {
        std::vector<std::set<int32_t>> seen(4);
        std::vector<int> drawsOf(4, 0);
        for (int n = 0; n < 400; ++n) {
            const auto roster = GamePlayConfigs::AutoGen(difficulty, random);
            int32_t last = -1;
            for (const auto& e : roster) {
                // For an entity outside the four types, find returns the end and the index becomes
                // 4. The assertion that follows stops the test before seen is indexed with it.
                const auto t = static_cast<size_t>(std::find(std::begin(kTypes), std::end(kTypes), e.gameEntity) -
                                                   std::begin(kTypes));
                ASSERT_LT(t, 4u) << ToName(e.gameEntity);
                // Strictly greater rejects both a wrong order and a repeated type: a second
                // TankEnemy2 would compare 1 with 1 and fail. Starting last at -1 lets index 0
                // pass.
                EXPECT_GT(static_cast<int32_t>(t), last) << "one entry per type, in type order";
                last = static_cast<int32_t>(t);
                seen[t].insert(e.balance);
                ++drawsOf[t];
            }
        }
        // Comparing whole sets catches a value that never came up as well as one that should not
        // exist. An empty set, such as TankEnemy2 at difficulty 4, means the type must be absent
        // from all 400 rosters, and an entry with a count of 0 would fail too.
        for (size_t t = 0; t < 4; ++t) EXPECT_EQ(seen[t], sets[t]) << "difficulty " << difficulty << " type " << t;
    }
    // The repeated value of difficulty 3's TankEnemy2 list (5, 5, 10) comes up twice as often.
    int fives = 0, tens = 0;
    // Two chances in three for 5 make about 600 fives and 300 tens in 900 rosters.
    for (int n = 0; n < 900; ++n)
        for (const auto& e : GamePlayConfigs::AutoGen(3, random))
            if (e.gameEntity == E::TankEnemy2) (e.balance == 5 ? fives : tens)++;
    // The bounds put the ratio between 1.5 and 2.5. With 300 tens, the fives must lie above 450
    // and below 750; a list without the repeat would give about 450 of each and fail, since 450 is
    // not above 675.
    EXPECT_GT(fives, tens * 3 / 2);
    EXPECT_LT(fives, tens * 5 / 2);
}

// One draw per type even from a list of zeros, so a seed gives the same cycle as the recipe.
TEST(GamePlayConfigsAutoGen, DrawsOncePerTypeEvenFromZeroLists) {
    // Each row holds a difficulty and the lengths of its four lists in type order. The 4 at
    // difficulty 1 belongs to TankEnemy2, whose counts there are 2, 3, 4 and 5. The types with an
    // empty set in kCountSets still have a length here because their zeros are drawn as well.
    const std::pair<int32_t, std::vector<int32_t>> cases[] = {
        {1, {3, 4, 3, 3}}, {2, {3, 3, 3, 3}}, {4, {3, 3, 3, 3}}, {5, {3, 3, 3, 3}}};
    for (const auto& [difficulty, sizes] : cases) {
        // Both generators start from one seed, so they stay in step only while they are asked for
        // the same draws.
        engine::Random generated(77), mirror(77);
        GamePlayConfigs::AutoGen(difficulty, generated);
        for (const int32_t size : sizes) mirror.Range(0, size);
        // The next raw number shows whether both have advanced equally. If AutoGen skipped its
        // zero lists, it would be two draws behind at difficulty 1 and the numbers would differ.
        EXPECT_EQ(generated.NextU32(), mirror.NextU32()) << "difficulty " << difficulty;
    }
}

TEST(GamePlayConfigsAutoGen, SameSeedSameCycle) {
    // Each call makes its own table and generator, so nothing can carry over from one cycle to the
    // next.
    auto cycle = [](uint64_t seed) {
        GamePlayConfigs c;
        engine::Random random(seed);
        c.AutoGenMode1(random);
        return c.mode1Loop;
    };
    EXPECT_EQ(cycle(7), cycle(7));
    // Without this, a generator that ignored its random source would pass the line above.
    EXPECT_NE(cycle(7), cycle(8));
}

TEST(GamePlayConfigsAutoGen, ModeEntries) {
    struct Case {
        EGameMode mode;
        int32_t diff;
        std::vector<EntityBalance> entries;
    };
    // The hunt rows show a lower limit: difficulty 1 still gives 2 support units. The collect rows
    // show an upper limit: difficulty 5 still gives 3 items.
    const Case cases[] = {
        {EGameMode::DestroyEnemy, 3, {}},
        {EGameMode::DestroyBoss, 5, {{E::TankEnemy1Big, 1}}},
        {EGameMode::ProtectHeadQuarter, 1, {{E::Headquarters, 1}}},
        {EGameMode::CoverAlly, 4, {{E::Ambulance, 1}}},
        {EGameMode::HuntEnemySupportUnit, 1, {{E::TankEnemySupportUnit, 2}}},
        {EGameMode::HuntEnemySupportUnit, 2, {{E::TankEnemySupportUnit, 2}}},
        {EGameMode::HuntEnemySupportUnit, 3, {{E::TankEnemySupportUnit, 3}}},
        {EGameMode::CollectItems, 2, {{E::CollectItem, 2}}},
        {EGameMode::CollectItems, 3, {{E::CollectItem, 3}}},
        {EGameMode::CollectItems, 5, {{E::CollectItem, 3}}},
    };
    // Whole lists are compared, so an additional entry fails just as a wrong count does.
    for (const auto& c : cases)
        EXPECT_EQ(GamePlayConfigs::AutoGen(c.mode, c.diff), c.entries) << ToName(c.mode) << " " << c.diff;
}

TEST(GamePlayConfigsAutoGen, OutOfRangeArguments) {
    engine::Random random(1);
    // 0 and 6 lie directly beside the accepted difficulties 1 to 5 and catch a bound that is off
    // by one; -1 and 100 lie further out.
    for (const int32_t d : {0, 6, -1, 100})
        ExpectOutOfRange([&] { GamePlayConfigs::AutoGen(d, random); }, "difficult", "difficulty " + std::to_string(d));
    // 6 is the first number after CollectItems, which is 5. The difficulty is a valid 2, so only
    // the mode can be the cause. The two overloads also name their difficulty parameter
    // differently: "difficult" above, "diff" below.
    for (const int32_t m : {6, -1, 99})
        ExpectOutOfRange([&] { GamePlayConfigs::AutoGen(static_cast<EGameMode>(m), 2); }, "gameMode",
                         "mode " + std::to_string(m));
    for (const int32_t d : {0, 6})
        ExpectOutOfRange([&] { GamePlayConfigs::AutoGen(EGameMode::CollectItems, d); }, "diff",
                         "diff " + std::to_string(d));
}

// --- reading and writing ----------------------------------------------------------------------

TEST(GamePlayConfigsFile, WrittenTableReadsBackEqual) {
    // The bounds get values that differ from each other, with a negative one among them, so that
    // two fields swapped between writing and reading would show up.
    GamePlayConfigs c;
    c.minTankAtSameTime = 1;
    c.maxTankAtSameTime = 7;
    c.baseDifficult = 2;
    c.maxDifficult = 40;
    c.winDifficult = 4;
    c.loseDifficult = -6;
    c.maxUnitSameTime = {{E::TankEnemy1, 3}, {E::Alien10, 1}};
    // Quotes, a backslash, a letter outside ASCII and a line break need correct escaping or
    // encoding to survive the trip through JSON.
    c.descriptions = {{EGameMode::CoverAlly, "say \"hi\"", "naïve \\ line\nbreak"}};
    c.mode1Begin = {ListEntityBalance{{{E::TankEnemy2, 2}}}};
    engine::Random random(3);
    c.AutoGenMode1(random);
    // Covers the empty shapes as well: a roster without entries, a region without a loop and one
    // without opening rosters. The Classic loop reuses the generated cycle, so c.mode1Loop has to
    // be filled before this.
    c.data = {
        {EGameType::AlienChauUc, {ListEntityBalance{{{E::Alien7, 2}, {E::CollectItem, 3}}}, ListEntityBalance{}}, {}},
        {EGameType::Classic, {}, c.mode1Loop}};
    Scratch scratch;
    std::vector<std::string> errors;
    const auto back = GamePlayConfigs::LoadFile(scratch.Write("t.json", c.ToJson()), errors);
    // The text after << is evaluated only when the check fails, and then errors has a first
    // element.
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(back, c);
}

TEST(GamePlayConfigsFile, EnumerationsByNameOrNumber) {
    Scratch scratch;
    // Gives the same values in both spellings: 400 and "Alien1" are one entity, and 7 and
    // "AlienTamGiacQuy" are one region.
    const auto file = scratch.Write("t.json", R"({"minTankAtSameTime": 1, "maxTankAtSameTime": 2,
        "baseDifficult": 0, "maxDifficult": 1, "winDifficult": 0, "loseDifficult": 0,
        "maxUnitSameTime": [{"gameEntity": 400, "balance": 2}, {"gameEntity": "Alien1", "balance": 3}],
        "descriptions": [{"gameMode": 5, "title": "t", "description": "d"}],
        "data": [{"GameType": 7, "begin": [], "loop": []}, {"GameType": "AlienTamGiacQuy", "begin": [], "loop": []}]})");
    std::vector<std::string> errors;
    const auto c = GamePlayConfigs::LoadFile(file, errors);
    // The text has nothing for mode1Begin or mode1Loop, so this also pins down that a file may
    // leave them out.
    EXPECT_TRUE(errors.empty());
    // Reading keeps both caps of Alien1 and both entries of the region. Repeats are not a reading
    // error; ValidateGamePlayConfigs reports them.
    EXPECT_EQ(c.maxUnitSameTime, (std::vector<EntityBalance>{{E::Alien1, 2}, {E::Alien1, 3}}));
    ASSERT_EQ(c.descriptions.size(), 1u);
    EXPECT_EQ(c.descriptions[0].gameMode, EGameMode::CollectItems);
    ASSERT_EQ(c.data.size(), 2u);
    EXPECT_EQ(c.data[0].GameType, EGameType::AlienTamGiacQuy);
    EXPECT_EQ(c.data[1].GameType, EGameType::AlienTamGiacQuy);
}

// Every broken file is a list of messages naming the file and the entry; the sound rest loads.
TEST(GamePlayConfigsFile, BrokenFilesAreReportedByFileAndEntry) {
    // The fragments are joined into whole files below. This one and caps end in a comma, so
    // another key must follow them; that is why "data" comes last in the joined texts. Cases that
    // break a bound or a description write those keys out themselves.
    const std::string head = R"("minTankAtSameTime": 1, "maxTankAtSameTime": 2, "baseDifficult": 0,
        "maxDifficult": 10, "winDifficult": 1, "loseDifficult": -1, "descriptions": [],)";
    const std::string caps = R"("maxUnitSameTime": [{"gameEntity": "TankEnemy1", "balance": 2}],)";
    const std::string classic =
        R"({"GameType": "Classic", "begin": [{"data": [{"gameEntity": "TankEnemy1", "balance": 4}]}], "loop": []})";
    struct Case {
        std::string name;
        std::string text;
        std::string expected;  // part of the message after "<file>: "
        // Number of entries left in data after loading. A region whose own name is unknown is
        // dropped, so Classic and Mars leave 1, while a region with a fault further inside stays,
        // so the TankEnemy9 case leaves 2.
        size_t regionsKept;
    };
    // Indexes in the messages count from 0: data[1].begin[1].data[0] is the first entry of the
    // second roster of the second region.
    const Case cases[] = {
        {"not json", "{ this is not json", "(root): not valid JSON", 0},
        {"a list", "[1, 2]", "(root): expected an object", 0},
        {"missing bound",
         R"({"minTankAtSameTime": 1, "maxTankAtSameTime": 2, "baseDifficult": 0,
            "winDifficult": 1, "loseDifficult": -1, "descriptions": [], )" +
             caps + R"("data": [)" + classic + "]}",
         "maxDifficult: missing", 1},
        {"bound as text",
         R"({"minTankAtSameTime": 1, "maxTankAtSameTime": 2, "baseDifficult": 0,
            "maxDifficult": "ten", "winDifficult": 1, "loseDifficult": -1, "descriptions": [], )" +
             caps + R"("data": []})",
         "maxDifficult: expected a whole number", 0},
        {"unknown entity name",
         "{" + head + caps + R"("data": [)" + classic +
             R"(, {"GameType": "AlienBacMy", "begin": [{"data": [{"gameEntity": "Alien1", "balance": 2}]},
                {"data": [{"gameEntity": "TankEnemy9", "balance": 2}]}], "loop": []}]})",
         "data[1].begin[1].data[0].gameEntity: 'TankEnemy9' is not a value of GameEntityId", 2},
        {"unknown entity number",
         "{" + head + R"("maxUnitSameTime": [{"gameEntity": 999, "balance": 2}], "data": [)" + classic + "]}",
         "maxUnitSameTime[0].gameEntity: 999 is not a value of GameEntityId", 1},
        {"unknown region",
         "{" + head + caps + R"("data": [)" + classic + R"(, {"GameType": "Mars", "begin": [], "loop": []}]})",
         "data[1].GameType: 'Mars' is not a value of EGameType", 1},
        {"region without loop", "{" + head + caps + R"("data": [{"GameType": "Classic", "begin": []}]})",
         "data[0].loop: missing", 1},
        {"roster not an object", "{" + head + caps + R"("data": [{"GameType": "Classic", "begin": [7], "loop": []}]})",
         "data[0].begin[0]: expected an object", 1},
        {"balance as text",
         "{" + head + R"("maxUnitSameTime": [{"gameEntity": "TankEnemy1", "balance": "two"}], "data": [)" + classic +
             "]}",
         "maxUnitSameTime[0].balance: expected a whole number", 1},
        {"description without title",
         R"({"minTankAtSameTime": 1, "maxTankAtSameTime": 2, "baseDifficult": 0, "maxDifficult": 10,
            "winDifficult": 1, "loseDifficult": -1, )" +
             caps + R"("descriptions": [{"gameMode": "CoverAlly", "description": "d"}], "data": [)" + classic + "]}",
         "descriptions[0].title: missing", 1},
    };
    Scratch scratch;
    for (const auto& c : cases) {
        // The same name is written again for each case, which replaces the text of the case
        // before.
        const auto file = scratch.Write("GamePlayConfigs.json", c.text);
        std::vector<std::string> errors;
        GamePlayConfigs loaded;
        // Faults in a file must arrive through errors, not as an exception, even when the text is
        // not JSON at all.
        EXPECT_NO_THROW(loaded = GamePlayConfigs::LoadFile(file, errors)) << c.name;
        ASSERT_FALSE(errors.empty()) << c.name;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. It applies to each message, including those beyond the expected one.
        for (const auto& e : errors) EXPECT_EQ(e.rfind(file.string() + ": ", 0), 0u) << c.name << ": " << e;
        // One fault may lead to several messages, so the expected one only has to be among them,
        // at any place in the list.
        const bool found = std::any_of(errors.begin(), errors.end(), [&](const std::string& e) {
            return e.rfind(file.string() + ": " + c.expected, 0) == 0;
        });
        EXPECT_TRUE(found) << c.name << ": got " << errors.front();
        EXPECT_EQ(loaded.data.size(), c.regionsKept) << c.name;
    }
    std::vector<std::string> errors;
    // The file "x" is written only to learn the folder's path; absent.json is never created.
    GamePlayConfigs::LoadFile(scratch.Write("x", "").parent_path() / "absent.json", errors);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find("absent.json: (root): cannot be read"), std::string::npos) << errors.front();
}

// --- content checks ---------------------------------------------------------------------------

// The smallest sound table: one roster per region, caps for what they spawn, every mode described.
GamePlayConfigs SoundTable() {
    GamePlayConfigs c;
    c.minTankAtSameTime = 2;
    c.maxTankAtSameTime = 5;
    c.baseDifficult = 0;
    c.maxDifficult = 10;
    c.winDifficult = 1;
    c.loseDifficult = -2;
    // The order matters to the cases that change this list by position: TankEnemy1 is 0,
    // TankEnemy2 is 1 and TankEnemySupportUnit is 2. A cap added later lands at 4.
    c.maxUnitSameTime = {{E::TankEnemy1, 3}, {E::TankEnemy2, 2}, {E::TankEnemySupportUnit, 1}, {E::Alien1, 3}};
    // Follows the order of the enumeration, which puts DestroyEnemy at 0 and CoverAlly at 3, where
    // later cases expect them.
    for (const EGameMode mode : AllValues<EGameMode>()) c.descriptions.push_back({mode, "title", "description"});
    // Makes nine regions in enumeration order, with Classic at 0, AlienChauPhi at 3 and
    // AlienNamCuc at 8. Later cases rely on these positions, and a region they append becomes
    // data[9].
    for (const EGameType type : AllValues<EGameType>()) {
        const GameEntityId enemy = type == EGameType::Classic ? E::TankEnemy1 : E::Alien1;
        c.data.push_back({type, {ListEntityBalance{{{enemy, 3}}}}, {}});
    }
    return c;
}

TEST(GamePlayConfigsValidate, SoundTablePasses) {
    // Comparing with an empty list, rather than asking whether it is empty, prints the unexpected
    // messages on failure.
    EXPECT_EQ(ValidateGamePlayConfigs(SoundTable()), std::vector<std::string>{});
    // Two different bosses, support units with a cap, collecting with the filler capped: all fine.
    auto c = SoundTable();
    // The bosses and the collect items have no cap in SoundTable and still pass, unlike TankEnemy4
    // in the next test. TankEnemy1 is capped, which the collecting levels need even where their
    // roster does not list it.
    c.data[0].begin = {ListEntityBalance{{{E::TankEnemy1, 3}, {E::TankEnemy1Big, 1}, {E::TankEnemy2Big, 1}}},
                       ListEntityBalance{{{E::TankEnemy2, 3}, {E::TankEnemySupportUnit, 2}}},
                       ListEntityBalance{{{E::TankEnemy2, 3}, {E::CollectItem, 2}}},
                       ListEntityBalance{{{E::CollectItem, 2}}}, ListEntityBalance{{{E::TankEnemy1Big, 1}}}};
    c.data[0].loop = {ListEntityBalance{{{E::TankEnemy1, 3}, {E::Ambulance, 1}}}};
    EXPECT_EQ(ValidateGamePlayConfigs(c), std::vector<std::string>{});
}

TEST(GamePlayConfigsValidate, EachFaultIsOneMessageNamingFileAndEntry) {
    using Roster = std::vector<EntityBalance>;
    // The roster is captured by value because the returned function runs later, in the loop at the
    // end, when this parameter no longer exists.
    auto classicRoster = [](Roster roster) {
        return [roster](GamePlayConfigs& c) { c.data[0].begin[0].data = roster; };
    };
    auto alienRoster = [](Roster roster) {  // data[3] is AlienChauPhi
        return [roster](GamePlayConfigs& c) { c.data[3].begin[0].data = roster; };
    };
    struct Case {
        std::string name;
        std::function<void(GamePlayConfigs&)> change;
        std::string where;   // the entry named
        std::string reason;  // a part of the message
    };
    // Each change must cause exactly one fault, so a new case has to leave the rest of the table
    // valid, including the caps of whatever its roster spawns.
    const Case cases[] = {
        {"region without entry", [](GamePlayConfigs& c) { c.data.erase(c.data.begin() + 8); }, "data",
         "no entry of AlienNamCuc"},
        {"region twice", [](GamePlayConfigs& c) { c.data.push_back(c.data[2]); }, "data[9] (AlienBacMy)",
         "second entry of AlienBacMy"},
        {"region without rosters", [](GamePlayConfigs& c) { c.data[1].begin.clear(); }, "data[1] (AlienNamMy)",
         "no rosters"},
        {"enemy without cap", classicRoster({{E::TankEnemy1, 3}, {E::TankEnemy4, 2}}),
         "data[0].begin[0] (Classic level 1).data[1]", "TankEnemy4 has no cap"},
        {"support unit without cap",
         [](GamePlayConfigs& c) {
             // Removing the cap alone is no fault, because SoundTable spawns no support units. The
             // loop roster that follows supplies the need for it.
             c.maxUnitSameTime.erase(c.maxUnitSameTime.begin() + 2);
             c.data[0].loop = {ListEntityBalance{{{E::TankEnemy1, 3}, {E::TankEnemySupportUnit, 2}}}};
         },
         "data[0].loop[0] (Classic cycle 1).data[1]", "TankEnemySupportUnit has no cap"},
        {"collect filler without cap",
         [](GamePlayConfigs& c) {
             // Takes away the cap of TankEnemy1 and replaces the only roster that listed it. What
             // still needs the cap is the filling of the collecting level, so the message names
             // the roster and not one of its entries.
             c.maxUnitSameTime.erase(c.maxUnitSameTime.begin());
             c.data[0].begin[0].data = {{E::TankEnemy2, 3}, {E::CollectItem, 2}};
         },
         "data[0].begin[0] (Classic level 1)", "TankEnemy1 has no cap in maxUnitSameTime (it fills"},
        {"empty roster", classicRoster({}), "data[0].begin[0] (Classic level 1)", "empty roster"},
        {"not a roster entity", classicRoster({{E::TankEnemy1, 3}, {E::TankAlly1, 1}}),
         "data[0].begin[0] (Classic level 1).data[1]", "TankAlly1 is neither an enemy nor a mission entry"},
        {"range marker", alienRoster({{E::Alien1, 3}, {E::AlienEnd, 1}}),
         "data[3].begin[0] (AlienChauPhi level 1).data[1]", "AlienEnd only marks"},
        {"boss in a hunt", classicRoster({{E::TankEnemy1, 3}, {E::TankEnemySupportUnit, 1}, {E::TankEnemy1Big, 1}}),
         "data[0].begin[0] (Classic level 1).data[2]", "TankEnemy1Big is a target a HuntEnemySupportUnit level never"},
        {"support unit while collecting", classicRoster({{E::TankEnemySupportUnit, 1}, {E::CollectItem, 2}}),
         "data[0].begin[0] (Classic level 1).data[0]", "TankEnemySupportUnit is a target a CollectItems level never"},
        {"boss with a headquarters", classicRoster({{E::TankEnemy1, 3}, {E::TankEnemy2Big, 1}, {E::Headquarters, 1}}),
         "data[0].begin[0] (Classic level 1).data[1]", "TankEnemy2Big is a target a ProtectHeadQuarter level never"},
        {"headquarters with an ambulance", classicRoster({{E::TankEnemy1, 3}, {E::Headquarters, 1}, {E::Ambulance, 1}}),
         "data[0].begin[0] (Classic level 1).data[1]", "Headquarters is a target a CoverAlly level never"},
        {"same enemy twice", classicRoster({{E::TankEnemy1, 3}, {E::TankEnemy2, 1}, {E::TankEnemy1, 2}}),
         "data[0].begin[0] (Classic level 1).data[2]", "TankEnemy1 appears twice (first at data[0])"},
        {"same boss twice", classicRoster({{E::TankEnemy1Big, 1}, {E::TankEnemy1Big, 1}}),
         "data[0].begin[0] (Classic level 1).data[1]", "TankEnemy1Big appears twice"},
        {"zero count", alienRoster({{E::Alien1, 0}}), "data[3].begin[0] (AlienChauPhi level 1).data[0]",
         "Alien1 has a count of 0"},
        {"headquarters alone", classicRoster({{E::Headquarters, 1}}), "data[0].begin[0] (Classic level 1)",
         "won the moment it starts"},
        {"cap of zero", [](GamePlayConfigs& c) { c.maxUnitSameTime[1].balance = 0; }, "maxUnitSameTime[1]",
         "TankEnemy2 has a cap of 0"},
        {"cap twice",
         [](GamePlayConfigs& c) {
             // The differing value 9 shows that a second cap is refused by its entity, whatever
             // its number.
             c.maxUnitSameTime.push_back({E::TankEnemy1, 9});
         },
         "maxUnitSameTime[4]", "second cap of TankEnemy1"},
        {"cap bounds crossed", [](GamePlayConfigs& c) { c.maxTankAtSameTime = 1; }, "maxTankAtSameTime",
         "below minTankAtSameTime 2"},
        {"cap floor zero", [](GamePlayConfigs& c) { c.minTankAtSameTime = 0; }, "minTankAtSameTime", "use 1 or more"},
        {"no difficulty scale", [](GamePlayConfigs& c) { c.maxDifficult = 0; }, "maxDifficult", "must be above 0"},
        {"base above top", [](GamePlayConfigs& c) { c.baseDifficult = 11; }, "baseDifficult",
         "must lie between 0 and maxDifficult 10"},
        {"win eases", [](GamePlayConfigs& c) { c.winDifficult = -1; }, "winDifficult", "easier after a win"},
        {"loss hardens", [](GamePlayConfigs& c) { c.loseDifficult = 3; }, "loseDifficult", "harder after a defeat"},
        {"mode without description", [](GamePlayConfigs& c) { c.descriptions.erase(c.descriptions.begin() + 3); },
         "descriptions", "no description of CoverAlly"},
        {"description without title", [](GamePlayConfigs& c) { c.descriptions[0].title.clear(); }, "descriptions[0]",
         "DestroyEnemy has no title key"},
    };
    for (const auto& c : cases) {
        // A new table for each case keeps one change from reaching the next.
        auto table = SoundTable();
        c.change(table);
        const auto problems = ValidateGamePlayConfigs(table, "levels.json");
        // Exactly one message, so a fault must not draw further complaints. The test stops here
        // otherwise, since problems[0] is read below, and the conditions keep the failure text
        // from reading elements that do not exist.
        ASSERT_EQ(problems.size(), 1u) << c.name << (problems.empty() ? "" : ": " + problems[0])
                                       << (problems.size() > 1 ? " / " + problems[1] : "");
        // The closing colon makes the match exact: a message for data[0].begin[0].data[1] does not
        // pass for one that should name the roster alone.
        const std::string prefix = "levels.json: " + c.where + ": ";
        EXPECT_EQ(problems[0].rfind(prefix, 0), 0u) << c.name << ": " << problems[0];
        EXPECT_NE(problems[0].find(c.reason), std::string::npos) << c.name << ": " << problems[0];
    }
}

// --- the shipped table ------------------------------------------------------------------------

class ShippedGamePlayConfigs : public ::testing::Test {
protected:
    // Runs once before the first case of the suite. The messages are kept instead of checked here,
    // so that one case can report them in full.
    static void SetUpTestSuite() {
        errors_ = new std::vector<std::string>();
        table_ = new GamePlayConfigs(GamePlayConfigs::LoadFile(ShippedFile(), *errors_));
    }
    static void TearDownTestSuite() {
        delete table_;
        delete errors_;
    }
    // Returns a reference, so it has nothing to give back for a missing region. The exception
    // makes the calling case fail with the region's name instead of following a null pointer.
    static const GamePlayConfig& Region(EGameType type) {
        const auto* region = table_->Find(type);
        if (!region) throw std::runtime_error("no region " + ToName(type));
        return *region;
    }
    static inline GamePlayConfigs* table_ = nullptr;
    static inline std::vector<std::string>* errors_ = nullptr;
};

TEST_F(ShippedGamePlayConfigs, ReadsCleanlyAndPassesTheContentChecks) {
    EXPECT_EQ(*errors_, std::vector<std::string>{});
    // Reading and content are separate checks: an entry that could not be read is reported in
    // errors_, while this judges only what was loaded.
    EXPECT_EQ(ValidateGamePlayConfigs(*table_, ShippedFile().string()), std::vector<std::string>{});
}

TEST_F(ShippedGamePlayConfigs, ClassicCycleIsTheGeneratorsWithSeedOne) {
    GamePlayConfigs generated;
    // The shipped cycle is tied to this seed. A change to the generator's lists, their order or
    // the number of draws makes the file disagree until its cycle is generated again.
    engine::Random random(1);
    generated.AutoGenMode1(random);
    EXPECT_EQ(table_->mode1Loop, generated.mode1Loop);
    // The file holds the cycle twice, as mode1Loop and as the loop of the Classic region, and both
    // copies have to be kept equal.
    EXPECT_EQ(Region(EGameType::Classic).loop, generated.mode1Loop);
}

TEST_F(ShippedGamePlayConfigs, ClassicOpensGently) {
    const auto& begin = Region(EGameType::Classic).begin;
    // The loop below reads ten levels, so a shorter list must stop the test here.
    ASSERT_GE(begin.size(), 10u);
    EXPECT_LE(EnemyCount(begin[0]), 6);
    EXPECT_EQ(DeriveGameMode(begin[0].data), EGameMode::DestroyEnemy) << "the tutorial level";
    int32_t first = 0, all = 0;
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_LE(EnemyCount(begin[i]), 16) << "level " << i + 1;
        for (const auto& e : begin[i].data) {
            if (!IsRosterEnemy(e.gameEntity)) continue;
            all += e.balance;
            if (e.gameEntity == E::TankEnemy1) first += e.balance;
        }
    }
    // Whole-number form of a share above 70 percent over the first ten levels together. 36 of 50
    // passes with 360 against 350, while 35 of 50 fails because the two sides are equal.
    EXPECT_GT(first * 10, all * 7) << "mostly TankEnemy1 while the player learns";
}

TEST_F(ShippedGamePlayConfigs, AlienRegionsGrowHarderInWorldOrder) {
    // This order differs from the enumeration's, where AlienNamMy comes before AlienBacMy, so it
    // has to be written out.
    const EGameType order[] = {EGameType::AlienBacMy,  EGameType::AlienNamMy,     EGameType::AlienChauAu,
                               EGameType::AlienChauA,  EGameType::AlienChauPhi,   EGameType::AlienChauUc,
                               EGameType::AlienNamCuc, EGameType::AlienTamGiacQuy};
    double previousMean = 0;
    int32_t previousStrongest = 0;
    for (const EGameType type : order) {
        const auto& region = Region(type);
        EXPECT_TRUE(region.loop.empty()) << ToName(type) << " must be able to end";
        EXPECT_GE(region.begin.size(), 10u) << ToName(type);
        EXPECT_LE(region.begin.size(), 20u) << ToName(type);
        std::set<EGameMode> modes;
        int32_t strongest = 0, total = 0;
        for (const auto& roster : region.begin) {
            modes.insert(DeriveGameMode(roster.data));
            total += EnemyCount(roster);
            for (const auto& e : roster.data) {
                if (!IsRosterEnemy(e.gameEntity)) continue;
                // Compares entity numbers, so it relies on the aliens being numbered from Alien1
                // upwards, above the tanks that must not appear here.
                EXPECT_GE(ToInt(e.gameEntity), ToInt(E::Alien1)) << ToName(type) << ": aliens only";
                strongest = std::max(strongest, ToInt(e.gameEntity));
            }
        }
        EXPECT_EQ(modes.size(), 6u) << ToName(type) << " has every kind of mission";
        // Regions may have 10 to 20 levels, so the average is compared and not the sum: 60 enemies
        // in 10 levels average 6 and count as harder than 100 in 20, which average 5.
        const double mean = static_cast<double>(total) / static_cast<double>(region.begin.size());
        EXPECT_GT(mean, previousMean) << ToName(type);
        // The average must rise with each region, but the strongest alien may stay the same from
        // one region to the next.
        EXPECT_GE(strongest, previousStrongest) << ToName(type);
        previousMean = mean;
        previousStrongest = strongest;
    }
    // After the loop this still holds the value of the last region in the order, AlienTamGiacQuy.
    EXPECT_EQ(previousStrongest, ToInt(E::Alien10)) << "the final region brings the strongest alien";
}

}  // namespace
