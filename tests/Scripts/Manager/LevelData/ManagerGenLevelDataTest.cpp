/*
 * Checks the level generator on a small table: which roster a level gets, how a roster is split
 * into enemies and targets, the game mode and additions that follow from it, the difficulty that
 * moves with wins and defeats, and the grades of enemies. Profile and generator sit on one object
 * and meet in the profile: a test writes region, level, cap or score there, calls the generator,
 * and reads the outcome from either of them. Prepare takes its roster from the profile's region
 * and level, or straight from the caller when one is passed.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Manager/Data/ManagerUserData.h"
#include "Manager/LevelData/ManagerGenLevelData.h"
#include "Manager/ServiceLocator.h"
#include "engine/Core/Log.h"
#include "engine/Engine.h"

namespace {

// Classic: 10 first rosters (TankEnemy1 x1..x10) and 4 cycled ones (TankEnemy2 x1..x4).
// AlienBacMy: 3 first rosters and no cycle. AlienNamMy: only a cycle, written with numbers.
// TankEnemy1 has two caps (4, then 9); only the first counts.
std::filesystem::path FixtureFile() {
    // Found from the path of this source file and not from the working directory, so the source
    // tree must be there when the tests run.
    return std::filesystem::path(__FILE__).parent_path() / "fixtures" / "GamePlayConfigs.json";
}

using E = GameEntityId;

// Makes shuffled lists comparable. The list is taken by value, so the generator's own order is
// untouched, and ties on the entity are settled by balance, which gives doubled entries a fixed
// order too.
std::vector<EntityBalance> Sorted(std::vector<EntityBalance> list) {
    std::sort(list.begin(), list.end(), [](const EntityBalance& a, const EntityBalance& b) {
        return ToInt(a.gameEntity) != ToInt(b.gameEntity) ? ToInt(a.gameEntity) < ToInt(b.gameEntity)
                                                          : a.balance < b.balance;
    });
    return list;
}

std::string Describe(const std::vector<EntityBalance>& list) {
    std::string out;
    for (const auto& e : list) out += fmt::format("{}:{} ", e.gameEntity, e.balance);
    return out;
}

class ManagerGenLevelDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        SessionState::BeginNew();
        auto* object = eng.world().CreateObject("Service");
        user = object->AddComponent<ManagerUserData>();
        // The profile is registered before the generator is added, so it can be found from the
        // generator's creation on.
        ServiceLocator::AddService<ManagerUserData>(user);
        gen = object->AddComponent<ManagerGenLevelData>();
        // A new generator comes with the shipped table; this load replaces it, and the expected
        // numbers below rest on the fixture file.
        ASSERT_TRUE(gen->LoadGamePlayConfigs(FixtureFile()));
    }
    void TearDown() override { SessionState::BeginNew(); }

    // Puts the player at `level` won levels in `region` and prepares.
    void PrepareAt(EGameType region, int32_t level) {
        // Both values must be in place before Prepare, which reads the region first and then that
        // region's own level. The level counts wins, so 0 prepares the first roster.
        user->tmpData.gameType = region;
        user->data.GetUserDataByGameType(region).level = level;
        gen->Prepare();
    }

    // The world owns the components behind user and gen, so both pointers end with their object or
    // with eng.
    engine::Engine eng;
    ManagerUserData* user = nullptr;
    ManagerGenLevelData* gen = nullptr;
};

// --- which roster ---------------------------------------------------------------------------

TEST_F(ManagerGenLevelDataTest, RosterOfEachLevel) {
    struct Case {
        EGameType region;
        int32_t level;
        EntityBalance only;
    };
    const Case cases[] = {
        {EGameType::Classic, 0, {E::TankEnemy1, 1}},
        {EGameType::Classic, 9, {E::TankEnemy1, 10}},  // last first-part roster
        {EGameType::Classic, 10, {E::TankEnemy2, 1}},  // cycle starts
        {EGameType::Classic, 13, {E::TankEnemy2, 4}},
        {EGameType::Classic, 14, {E::TankEnemy2, 1}},  // cycle wraps
        {EGameType::Classic, 15, {E::TankEnemy2, 2}},
        {EGameType::Classic, 10 + 4 * 1000 + 3, {E::TankEnemy2, 4}},
        {EGameType::AlienBacMy, 0, {E::Alien1, 3}},
        {EGameType::AlienNamMy, 0, {E::Alien4, 7}},  // no first part: straight into the cycle
        {EGameType::AlienNamMy, 5, {E::Alien4, 7}},
    };
    for (const auto& c : cases) {
        PrepareAt(c.region, c.level);
        ASSERT_EQ(gen->enemies().size(), 1u) << ToName(c.region) << " level " << c.level;
        EXPECT_EQ(gen->enemies()[0], c.only) << ToName(c.region) << " level " << c.level;
        EXPECT_EQ(gen->gameMode, EGameMode::DestroyEnemy);
    }
}

// AlienBacMy has three rosters, levels 0 to 2, and no cycle, so level 3 is the first without one.
// Prepare must then leave enemies, targets and mode as they were, not clear them.
TEST_F(ManagerGenLevelDataTest, ExhaustedRegionKeepsThePreviousPreparation) {
    PrepareAt(EGameType::AlienBacMy, 2);  // last roster: Alien3 and a headquarters
    EXPECT_FALSE(gen->IsOutOfLevel());
    // auto makes copies here; references would follow the generator's lists and compare them with
    // themselves.
    const auto enemies = gen->enemies();
    const auto other = gen->other();
    ASSERT_EQ(gen->gameMode, EGameMode::ProtectHeadQuarter);

    for (const int32_t level : {3, 4, 50}) {
        PrepareAt(EGameType::AlienBacMy, level);
        EXPECT_TRUE(gen->IsOutOfLevel()) << level;
        EXPECT_EQ(gen->enemies(), enemies) << level;
        EXPECT_EQ(gen->other(), other) << level;
        EXPECT_EQ(gen->gameMode, EGameMode::ProtectHeadQuarter) << level;
    }
}

// Prepare is not called: IsOutOfLevel answers from the table and the profile as they stand. A
// cycle of even one roster, as in AlienNamMy, never runs out, while a region without an entry is
// out at level 0.
TEST_F(ManagerGenLevelDataTest, OutOfLevelOnlyWithoutACycle) {
    struct Case {
        EGameType region;
        int32_t level;
        bool out;
    };
    const Case cases[] = {
        {EGameType::AlienBacMy, 0, false}, {EGameType::AlienBacMy, 2, false},
        {EGameType::AlienBacMy, 3, true},  {EGameType::AlienBacMy, 9, true},
        {EGameType::Classic, 10, false},   {EGameType::Classic, 100000, false},
        {EGameType::AlienNamMy, 0, false}, {EGameType::AlienNamMy, 9, false},
        {EGameType::AlienNamCuc, 0, true},  // no entry at all: nothing to play
    };
    for (const auto& c : cases) {
        user->tmpData.gameType = c.region;
        user->data.GetUserDataByGameType(c.region).level = c.level;
        EXPECT_EQ(gen->IsOutOfLevel(), c.out) << ToName(c.region) << " level " << c.level;
    }
}

// A region missing from the table logs an error and keeps the last preparation, so the enemies of
// Classic level 3 stay although the profile is already in the other region.
TEST_F(ManagerGenLevelDataTest, RegionWithoutEntryIsReportedAndChangesNothing) {
    PrepareAt(EGameType::Classic, 3);
    const auto enemies = gen->enemies();
    engine::LogCapture log;
    PrepareAt(EGameType::AlienNamCuc, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "GamePlayConfigs has no rosters for AlienNamCuc; the level stays as prepared before."));
    EXPECT_EQ(gen->enemies(), enemies);
}

// The maximum is the first part plus the cycle, 10 + 4 = 14 for Classic, and 0 for a region
// without an entry. It does not bound the level: a cycle goes on past it.
TEST_F(ManagerGenLevelDataTest, GetDataCountsBothParts) {
    user->data.GetUserDataByGameType(EGameType::Classic).level = 12;
    user->data.GetUserDataByGameType(EGameType::AlienBacMy).level = 2;
    struct Case {
        EGameType region;
        int32_t current, max;
    };
    const Case cases[] = {
        {EGameType::Classic, 12, 14},
        {EGameType::AlienBacMy, 2, 3},
        {EGameType::AlienNamMy, 0, 1},
        {EGameType::AlienTamGiacQuy, 0, 0},
    };
    for (const auto& c : cases) {
        // Starts at -1, so an output that GetData leaves unwritten shows up even where 0 is
        // expected.
        int32_t current = -1, max = -1;
        gen->GetData(c.region, current, max);
        EXPECT_EQ(current, c.current) << ToName(c.region);
        EXPECT_EQ(max, c.max) << ToName(c.region);
    }
    EXPECT_EQ(user->tmpData.gameType, EGameType::Classic) << "asking about a region does not enter it";
}

// --- one roster: split, mode, additions -------------------------------------------------------

TEST_F(ManagerGenLevelDataTest, ModeIsTheFirstRuleThatApplies) {
    struct Case {
        std::vector<EntityBalance> roster;
        EGameMode mode;
    };
    const Case cases[] = {
        {{{E::TankEnemy1, 5}}, EGameMode::DestroyEnemy},
        {{{E::TankEnemy1, 5}, {E::TankEnemy3Big, 1}}, EGameMode::DestroyBoss},
        {{{E::TankEnemy4Big, 1}}, EGameMode::DestroyBoss},
        {{{E::TankEnemy1, 5}, {E::TankEnemy1Big, 1}, {E::Headquarters, 1}}, EGameMode::ProtectHeadQuarter},
        {{{E::Headquarters, 1}, {E::TankEnemy1, 5}, {E::Ambulance, 1}}, EGameMode::CoverAlly},
        {{{E::Ambulance, 1}, {E::TankEnemySupportUnit, 2}}, EGameMode::HuntEnemySupportUnit},
        {{{E::TankEnemySupportUnit, 2}, {E::CollectItem, 3}}, EGameMode::CollectItems},
        {{{E::TankEnemy1Big, 1},
          {E::Headquarters, 1},
          {E::Ambulance, 1},
          {E::TankEnemySupportUnit, 1},
          {E::CollectItem, 1}},
         EGameMode::CollectItems},
        {{}, EGameMode::DestroyEnemy},
    };
    for (const auto& c : cases) {
        gen->Prepare(c.roster);
        EXPECT_EQ(gen->gameMode, c.mode) << Describe(c.roster);
    }
}

// Ordinary tanks and aliens go to enemies, the rest to other. A big tank is not ordinary:
// TankEnemy2 and TankEnemy2Big from one roster end up in different lists. Only other is compared
// unsorted, because its order must hold.
TEST_F(ManagerGenLevelDataTest, SplitKeepsSpecialEntriesInRosterOrder) {
    struct Case {
        std::vector<EntityBalance> roster;
        std::vector<EntityBalance> enemies;  // as a set: the order is shuffled
        std::vector<EntityBalance> other;    // in roster order
    };
    const Case cases[] = {
        {{{E::TankEnemy1, 3}, {E::TankEnemy6, 2}, {E::Alien1, 4}, {E::Alien10, 1}},
         {{E::TankEnemy1, 3}, {E::TankEnemy6, 2}, {E::Alien1, 4}, {E::Alien10, 1}},
         {}},
        {{{E::TankEnemy2Big, 1}, {E::TankEnemy2, 4}, {E::TankEnemy1Big, 2}},
         {{E::TankEnemy2, 4}},
         {{E::TankEnemy2Big, 1}, {E::TankEnemy1Big, 2}}},
        // Anything that is not an ordinary enemy lands with the targets, recognised or not.
        {{{E::TankAlly1, 1}, {E::TankEnemy3, 2}, {E::Headquarters, 1}},
         {{E::TankEnemy3, 2}},
         {{E::TankAlly1, 1}, {E::Headquarters, 1}}},
    };
    for (const auto& c : cases) {
        gen->Prepare(c.roster);
        EXPECT_EQ(Sorted(gen->enemies()), Sorted(c.enemies)) << Describe(c.roster);
        EXPECT_EQ(gen->other(), c.other) << Describe(c.roster);
    }
}

// The filler's count is set to 999, not raised by it: TankEnemy1 with 4 becomes 999, and a roster
// without it gets a new entry. Support units appear in both lists, while collect items do not join
// the enemies.
TEST_F(ManagerGenLevelDataTest, ModeAdditions) {
    struct Case {
        EGameType region;
        std::vector<EntityBalance> roster;
        std::vector<EntityBalance> enemies;
    };
    const Case cases[] = {
        // Collect items in the classic campaign: TankEnemy1 fills up to 999.
        {EGameType::Classic, {{E::TankEnemy2, 3}, {E::CollectItem, 2}}, {{E::TankEnemy2, 3}, {E::TankEnemy1, 999}}},
        {EGameType::Classic,
         {{E::TankEnemy1, 4}, {E::TankEnemy2, 3}, {E::CollectItem, 2}},
         {{E::TankEnemy1, 999}, {E::TankEnemy2, 3}}},
        {EGameType::Classic, {{E::CollectItem, 2}}, {{E::TankEnemy1, 999}}},
        // In every alien region the filler is Alien1, even where TankEnemy1 is on the roster.
        {EGameType::AlienChauUc, {{E::TankEnemy1, 4}, {E::CollectItem, 3}}, {{E::TankEnemy1, 4}, {E::Alien1, 999}}},
        {EGameType::AlienTamGiacQuy,
         {{E::Alien1, 2}, {E::Alien5, 3}, {E::CollectItem, 3}},
         {{E::Alien1, 999}, {E::Alien5, 3}}},
        // Support units spawn with the enemies and stay targets.
        {EGameType::Classic,
         {{E::TankEnemy1, 4}, {E::TankEnemySupportUnit, 2}},
         {{E::TankEnemy1, 4}, {E::TankEnemySupportUnit, 2}}},
        // Other modes add nothing; the filler is only for collecting.
        {EGameType::Classic, {{E::TankEnemy2, 4}, {E::Headquarters, 1}}, {{E::TankEnemy2, 4}}},
        {EGameType::Classic, {{E::TankEnemy2, 4}, {E::TankEnemy1Big, 1}}, {{E::TankEnemy2, 4}}},
    };
    for (const auto& c : cases) {
        // Set before Prepare, since the region decides which filler is used even when the roster
        // is passed in.
        user->tmpData.gameType = c.region;
        gen->Prepare(c.roster);
        EXPECT_EQ(Sorted(gen->enemies()), Sorted(c.enemies)) << ToName(c.region) << " " << Describe(c.roster);
    }
}

// The filler writes 999 into an entry, so it must work on a copy. Written into the table, it would
// come back at level 0 as Alien1 with 999 in place of 3.
TEST_F(ManagerGenLevelDataTest, PreparingNeverChangesTheTable) {
    PrepareAt(EGameType::AlienBacMy, 1);  // Alien2 x2 + CollectItem: Alien1 filler appended
    // A full copy, to be compared with the generator's table at the end.
    const GamePlayConfigs before = gen->gamePlayConfigs();
    std::vector<EntityBalance> roster{{E::Alien1, 3}, {E::CollectItem, 2}};
    gen->Prepare(roster);
    EXPECT_EQ(roster[0].balance, 3) << "the filler count is set on the prepared copy";
    PrepareAt(EGameType::AlienBacMy, 0);
    EXPECT_EQ(gen->enemies(), (std::vector<EntityBalance>{{E::Alien1, 3}}));
    EXPECT_EQ(gen->gamePlayConfigs(), before);
}

// GetTargets gives a reference to one of the generator's two lists: other when it has entries,
// else enemies. The next Prepare changes what it refers to.
TEST_F(ManagerGenLevelDataTest, TargetsAreTheSpecialEntriesElseTheEnemies) {
    gen->Prepare({{E::TankEnemy1, 4}, {E::TankEnemy2, 2}});
    EXPECT_EQ(&gen->GetTargets(), &gen->enemies());
    EXPECT_EQ(Sorted(gen->GetTargets()), Sorted({{E::TankEnemy1, 4}, {E::TankEnemy2, 2}}));

    gen->Prepare({{E::TankEnemy1, 4}, {E::TankEnemySupportUnit, 2}});
    // The support units also spawn with the enemies, yet they alone are the targets; TankEnemy1 is
    // not counted among them.
    EXPECT_EQ(gen->GetTargets(), (std::vector<EntityBalance>{{E::TankEnemySupportUnit, 2}}));

    gen->Prepare({{E::TankEnemy1, 4}, {E::TankEnemy1Big, 1}, {E::TankEnemy2Big, 1}});
    EXPECT_EQ(gen->GetTargets(), (std::vector<EntityBalance>{{E::TankEnemy1Big, 1}, {E::TankEnemy2Big, 1}}));
}

// The shuffle must draw from the engine's random source, or setting its seed would not bring the
// same order back.
TEST_F(ManagerGenLevelDataTest, ShuffleReplaysWithTheEngineSeed) {
    const std::vector<EntityBalance> roster{{E::TankEnemy1, 1}, {E::TankEnemy2, 2}, {E::TankEnemy3, 3},
                                            {E::TankEnemy4, 4}, {E::TankEnemy5, 5}, {E::TankEnemy6, 6},
                                            {E::Alien1, 7},     {E::Alien2, 8}};
    // The lambda returns a copy of the list, because the next Prepare overwrites the generator's
    // own.
    auto orderWithSeed = [&](uint64_t seed) {
        eng.random().SetSeed(seed);
        gen->Prepare(roster);
        return gen->enemies();
    };
    const auto first = orderWithSeed(42);
    EXPECT_EQ(Sorted(first), Sorted(roster)) << "a permutation of the roster";
    EXPECT_EQ(orderWithSeed(42), first);
    bool anyDiffers = false;
    // A single seed may happen to give the same order, so one difference among five is enough. The
    // eight different entries have 40320 orders, and once a difference is found the short-circuit
    // skips further preparations.
    for (uint64_t seed = 1; seed < 6; ++seed) anyDiffers = anyDiffers || orderWithSeed(seed) != first;
    EXPECT_TRUE(anyDiffers);
}

// GetEnemies turns the prepared list into spawn entries, one for each and in the same order, with
// both counters at 0 and the cap of the type. A type without a configured cap gets 1 and a
// warning.
TEST_F(ManagerGenLevelDataTest, EnemiesCarryTheirTypeCap) {
    engine::LogCapture log;
    eng.random().SetSeed(3);
    gen->Prepare({{E::TankEnemy1, 6}, {E::TankEnemy2, 2}, {E::TankEnemy5, 1}, {E::TankEnemySupportUnit, 2}});
    const auto roster = gen->GetEnemies();
    ASSERT_EQ(roster.size(), gen->enemies().size());
    for (size_t i = 0; i < roster.size(); ++i) {
        EXPECT_EQ(roster[i].enemyId, gen->enemies()[i].gameEntity) << "same order as the prepared enemies";
        EXPECT_EQ(roster[i].amount, gen->enemies()[i].balance);
        EXPECT_EQ(roster[i].spawnAmount, 0);
        EXPECT_EQ(roster[i].destroyAmount, 0);
    }
    auto capOf = [&](GameEntityId id) {
        for (const auto& entry : roster)
            if (entry.enemyId == id) return entry.maxTankAtSameTime;
        // -1 marks a type that is not in the list at all, apart from the cap of 1 for a type with
        // none configured.
        return -1;
    };
    EXPECT_EQ(capOf(E::TankEnemy1), 4) << "the first of two caps counts";
    EXPECT_EQ(capOf(E::TankEnemy2), 3);
    EXPECT_EQ(capOf(E::TankEnemySupportUnit), 1);
    EXPECT_EQ(capOf(E::TankEnemy5), 1) << "no cap configured";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Cannot find unit data TankEnemy5"));
    // One line in all: the types that do have a cap are looked up silently.
    EXPECT_EQ(log.Lines().size(), 1u);
}

// --- adaptive difficulty ----------------------------------------------------------------------

// Fixture bounds: cap 2..5, score 0..20, +3 after a win, -4 after a defeat.
TEST_F(ManagerGenLevelDataTest, UpdateDifficulty) {
    struct Case {
        int32_t cap, score;
        bool win;
        int32_t capAfter, scoreAfter;
    };
    const Case cases[] = {
        {3, 10, true, 4, 13},  {3, 10, false, 2, 6},
        {5, 10, true, 5, 13},   // cap at its top stays; the score still moves
        {2, 10, false, 2, 6},   // cap at its bottom stays
        {4, 19, true, 5, 20},   // score held at maxDifficult
        {4, 2, false, 3, 0},    // score held at baseDifficult
        {9, 30, false, 5, 20},  // out of bounds from an older table: back within, upper bound first
        {0, -7, true, 2, 0},
    };
    for (const auto& c : cases) {
        user->data.gamePlayData.maxTankAtSameTime = c.cap;
        user->data.gamePlayData.difficult = c.score;
        gen->UpdateDifficulty(c.win);
        EXPECT_EQ(user->data.gamePlayData.maxTankAtSameTime, c.capAfter) << c.cap << " " << c.score << " " << c.win;
        EXPECT_EQ(user->data.gamePlayData.difficult, c.scoreAfter) << c.cap << " " << c.score << " " << c.win;
    }
}

// Each result builds on the one before. The score goes 3, 6, 9, then 9 - 4 = 5, 8, 4 and 0, and
// the last defeat would give -4 and is held at 0, while the cap still falls from 3 to 2.
TEST_F(ManagerGenLevelDataTest, WinsAndLossesWalkTheScore) {
    user->data.gamePlayData = {};
    // A change of 0 only applies the bounds: it lifts the fresh profile's cap from 0 to 2, where
    // the walk starts.
    gen->ChangeMaxTankSameTime(0);
    const bool results[] = {true, true, true, false, true, false, false, false};
    const int32_t caps[] = {3, 4, 5, 4, 5, 4, 3, 2};
    const int32_t scores[] = {3, 6, 9, 5, 8, 4, 0, 0};
    for (size_t i = 0; i < std::size(results); ++i) {
        gen->UpdateDifficulty(results[i]);
        EXPECT_EQ(user->data.gamePlayData.maxTankAtSameTime, caps[i]) << "after result " << i;
        EXPECT_EQ(user->data.gamePlayData.difficult, scores[i]) << "after result " << i;
    }
}

// Bounds the wrong way round show which one is tested first: the upper one.
TEST_F(ManagerGenLevelDataTest, ClampTestsTheUpperBoundFirst) {
    GamePlayConfigs inverted = gen->gamePlayConfigs();
    inverted.minTankAtSameTime = 6;
    inverted.maxTankAtSameTime = 4;
    inverted.baseDifficult = 30;
    inverted.maxDifficult = 10;
    inverted.winDifficult = 1;
    gen->SetGamePlayConfigs(inverted);
    struct Case {
        int32_t cap, delta, capAfter;
    };
    const Case cases[] = {{10, 0, 4}, {5, 0, 4}, {4, 1, 4}, {3, 0, 6}, {0, -1, 6}};
    for (const auto& c : cases) {
        user->data.gamePlayData.maxTankAtSameTime = c.cap;
        gen->ChangeMaxTankSameTime(c.delta);
        EXPECT_EQ(user->data.gamePlayData.maxTankAtSameTime, c.capAfter) << c.cap << " + " << c.delta;
    }
    user->data.gamePlayData.difficult = 20;
    gen->UpdateDifficulty(true);
    EXPECT_EQ(user->data.gamePlayData.difficult, 10);
    user->data.gamePlayData.difficult = 5;
    gen->UpdateDifficulty(true);
    EXPECT_EQ(user->data.gamePlayData.difficult, 30);
}

// A profile may hold a cap from before the table's bounds applied. The generator corrects it when
// it starts, without waiting for a result, and does so even as a later copy that is not the
// registered service.
TEST_F(ManagerGenLevelDataTest, StartBringsTheStoredCapWithinBounds) {
    struct Case {
        int32_t stored, after;
    };
    for (const Case c : {Case{0, 2}, Case{3, 3}, Case{99, 5}, Case{-4, 2}}) {
        user->data.gamePlayData.maxTankAtSameTime = c.stored;
        auto* other = eng.world().CreateObject("Later")->AddComponent<ManagerGenLevelData>();
        // Given before the first step, so that the start works with the fixture's bounds and not
        // with those of the shipped table.
        other->SetGamePlayConfigs(gen->gamePlayConfigs());
        eng.Step(1.f / 60.f);
        EXPECT_EQ(user->data.gamePlayData.maxTankAtSameTime, c.after) << c.stored;
        // Removed before the next round, so each stored value meets a newly started generator.
        eng.world().Destroy(other->gameObject());
        eng.Step(1.f / 60.f);
    }
}

// The share of the score in maxDifficult fills the range from 0.75 to 1: a score of 5 out of 20
// gives 0.75 + 0.25 * 5 / 20 = 0.8125.
TEST_F(ManagerGenLevelDataTest, DifficultPercent) {
    struct Case {
        int32_t score;
        float percent;
    };
    for (const Case c : {Case{0, 0.75f}, Case{10, 0.875f}, Case{20, 1.f}, Case{5, 0.8125f}}) {
        user->data.gamePlayData.difficult = c.score;
        EXPECT_FLOAT_EQ(gen->GetDifficultPercent(), c.percent) << c.score;
    }
    GamePlayConfigs flat = gen->gamePlayConfigs();
    // With a maximum of 0 the share would be 0 / 0, which is not a number in floating point; the
    // result must be the bottom of the range.
    flat.maxDifficult = 0;
    gen->SetGamePlayConfigs(flat);
    user->data.gamePlayData.difficult = 0;
    EXPECT_FLOAT_EQ(gen->GetDifficultPercent(), 0.75f) << "no scale to divide by";
}

// --- enemy grades -----------------------------------------------------------------------------

TEST_F(ManagerGenLevelDataTest, StarGrades) {
    struct Case {
        GameEntityId type;
        int32_t a;  // levels completed since the grading began
        int32_t star;
    };
    const Case cases[] = {
        {E::TankEnemy1, 20, 2},
        {E::TankEnemy1, 12, 1},
        {E::TankEnemy1, 16, 1},
        {E::TankEnemy1, 17, 2},
        {E::TankEnemy1, 41, 6},
        {E::TankEnemy2, 21, 1},
        {E::TankEnemy2, 22, 2},
        {E::TankEnemy5, 22, 2},
        {E::TankEnemy6, 70, 10},
        {E::TankEnemy3, 26, 1},
        {E::TankEnemy3, 27, 2},
        {E::TankEnemy4, 31, 1},
        {E::TankEnemy4, 32, 2},
        {E::TankEnemySupportUnit, 32, 2},
        {E::TankEnemySupportUnit, 31, 1},
        {E::TankEnemy1Big, 19, 1},
        {E::TankEnemy1Big, 20, 2},
        {E::TankEnemy2Big, 27, 1},
        {E::TankEnemy2Big, 28, 2},
        {E::TankEnemy3Big, 36, 2},
        {E::TankEnemy4Big, 43, 1},
        {E::TankEnemy4Big, 44, 2},
        // Aliens (and anything not in the table): a / 5 with no offset.
        {E::Alien1, 14, 2},
        {E::Alien1, 9, 1},
        {E::Alien10, 10, 2},
        {E::Alien5, 33, 6},
        {E::Alien3, 0, 1},
        // Fewer levels than the grading's start: still the lowest grade.
        {E::TankEnemy1, -30, 1},
        {E::Alien1, -12, 1},
    };
    for (const auto& c : cases) {
        // The levels of all regions count together, here 40 + 7 = 47. For a = 20 the grading
        // starts at 47 - 20 = 27; a negative a puts the start above the total, for example 77 for
        // -30.
        user->data.userDataByGameTypes = {{EGameType::Classic, 40}, {EGameType::AlienBacMy, 7}};
        user->data.levelCalculateEnemyStar = 47 - c.a;
        EXPECT_EQ(gen->GetStar(c.type), c.star) << ToName(c.type) << " a=" << c.a;
    }
}

// --- registration and wiring ------------------------------------------------------------------

TEST_F(ManagerGenLevelDataTest, RegistersOnceAndLeavesWhenDestroyed) {
    EXPECT_EQ(ServiceLocator::GetService<ManagerGenLevelData>(), gen);
    auto* second = eng.world().CreateObject("Later")->AddComponent<ManagerGenLevelData>();
    EXPECT_EQ(ServiceLocator::GetService<ManagerGenLevelData>(), gen) << "a later copy stays out";
    eng.world().Destroy(second->gameObject());
    eng.Step(1.f / 60.f);
    EXPECT_EQ(ServiceLocator::GetService<ManagerGenLevelData>(), gen) << "destroying the copy keeps the first";
    // The profile sits on the same object and goes with it, so neither gen nor user may be used
    // after the next step.
    eng.world().Destroy(gen->gameObject());
    eng.Step(1.f / 60.f);
    EXPECT_FALSE(ServiceLocator::ServiceAvailable<ManagerGenLevelData>());
}

// Entering a region through the profile prepares its level without a call to Prepare. Level 1 of
// AlienBacMy asks for items, so Alien1 joins Alien2 as the filler with 999.
TEST_F(ManagerGenLevelDataTest, EnteringARegionPreparesItsLevel) {
    user->data.GetUserDataByGameType(EGameType::AlienBacMy).level = 1;
    user->SetGameType(EGameType::AlienBacMy);
    EXPECT_EQ(gen->gameMode, EGameMode::CollectItems);
    EXPECT_EQ(gen->GetTargets(), (std::vector<EntityBalance>{{E::CollectItem, 2}}));
    EXPECT_EQ(Sorted(gen->enemies()), Sorted({{E::Alien2, 2}, {E::Alien1, 999}}));

    // Without the level generator the profile still switches regions.
    SessionState::BeginNew();
    // BeginNew has emptied the locator, so SetGameType finds no generator and must still store the
    // new region.
    user->SetGameType(EGameType::Classic);
    EXPECT_EQ(user->tmpData.gameType, EGameType::Classic);
}

// The capture is opened before the component is made, because the table is read on creation. No
// line at all may appear, which also means that staying out of the locator beside gen is not
// reported. Each game type must have its entry in the shipped table.
TEST_F(ManagerGenLevelDataTest, CreatedWithTheShippedTable) {
    engine::LogCapture log;
    auto* shipped = eng.world().CreateObject("Shipped")->AddComponent<ManagerGenLevelData>();
    EXPECT_TRUE(log.Lines().empty()) << (log.Lines().empty() ? "" : log.Lines()[0].text);
    EXPECT_EQ(shipped->gamePlayConfigs().data.size(), AllValues<EGameType>().size());
}

// A broken table is a logged error naming the file and the entry; what is sound still loads.
TEST_F(ManagerGenLevelDataTest, BrokenTableIsReportedNotFatal) {
    // The process id keeps test processes that run at the same time from sharing the folder.
    const auto dir = std::filesystem::temp_directory_path() / ("ironbrick-genlevel-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "GamePlayConfigs.json";
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // when it is loaded. TankEnemy9 is the one bad value; the entry beside it is sound.
    std::ofstream(file) << R"({"minTankAtSameTime": 1, "maxTankAtSameTime": 4, "baseDifficult": 0,
        "maxDifficult": 10, "winDifficult": 1, "loseDifficult": -1, "maxUnitSameTime": [], "descriptions": [],
        "data": [{"GameType": "Classic", "begin": [{"data": [{"gameEntity": "TankEnemy9", "balance": 2},
                                                             {"gameEntity": "TankEnemy2", "balance": 3}]}],
                  "loop": []}]})";
    engine::LogCapture log;
    // False says that something was refused, not that nothing was loaded: the table is replaced,
    // and level 0 then has TankEnemy2 alone.
    EXPECT_FALSE(gen->LoadGamePlayConfigs(file));
    // One fault gives one line, which must hold the file and the path of the value down to its
    // index, so the entry can be found in a large table.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
    EXPECT_NE(log.Lines()[0].text.find(file.string()), std::string::npos) << log.Lines()[0].text;
    EXPECT_NE(log.Lines()[0].text.find("data[0].begin[0].data[0].gameEntity"), std::string::npos)
        << log.Lines()[0].text;
    PrepareAt(EGameType::Classic, 0);
    EXPECT_EQ(gen->enemies(), (std::vector<EntityBalance>{{E::TankEnemy2, 3}}));

    log.Clear();
    // A file that cannot be read leaves a table without rosters instead of the one loaded before,
    // and "(root)" stands where a fault inside the file would have its path.
    EXPECT_FALSE(gen->LoadGamePlayConfigs(dir / "missing.json"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, (dir / "missing.json").string() + ": (root): cannot be read"));
    PrepareAt(EGameType::Classic, 0);  // no rosters at all: reported, no crash
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "GamePlayConfigs has no rosters for Classic; the level stays as prepared before."));
    std::filesystem::remove_all(dir);
}

}  // namespace
