/*
 * Checks the rules WorldRegions draws from two services: the stored level of a region in
 * ManagerUserData and its level count in the table held by ManagerGenLevelData. Completion, the
 * opening of the world map, the final region, the end of the game and the world reset all follow
 * from these two numbers and a list of contents already shown. The fixture runs both services in
 * an engine with a small table; the tests write levels straight into the user data, and World()
 * answers from that state. SetUp registers the user data, creates the level service, hands it the
 * table and steps one frame before a test asks anything. The shipped-table test at the end does
 * without the fixture, whose table would replace the shipped one.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Configs/GamePlayConfigs.h"
#include "Manager/City/WorldRegions.h"
#include "Manager/Data/ManagerUserData.h"
#include "Manager/LevelData/ManagerGenLevelData.h"
#include "Manager/ServiceLocator.h"
#include "engine/Core/Errors.h"
#include "engine/Engine.h"

namespace {

using G = EGameType;

// A region entry of `begin` one-enemy rosters and `loop` cycled ones.
GamePlayConfig Region(G gameType, int begin, int loop = 0) {
    // The tests read how many rosters there are, not what is in them. Region(G::AlienChauUc, 3, 2)
    // gives Alien1 rosters numbered 1 to 3 in begin and Alien2 rosters numbered 1 and 2 in loop,
    // so its level count is 5.
    GamePlayConfig region;
    region.GameType = gameType;
    for (int i = 0; i < begin; ++i) region.begin.push_back({{EntityBalance{GameEntityId::Alien1, i + 1}}});
    for (int i = 0; i < loop; ++i) region.loop.push_back({{EntityBalance{GameEntityId::Alien2, i + 1}}});
    return region;
}

// Level counts chosen so that no two regions share one: a rule reading the wrong region's
// count shows. Classic has a cycle; AlienChauUc has rosters in both parts (3 + 2).
const std::map<G, int> kLevelCount = {
    {G::AlienBacMy, 2},   {G::AlienNamMy, 3},  {G::AlienChauAu, 4}, {G::AlienChauA, 6},
    {G::AlienChauPhi, 7}, {G::AlienChauUc, 5}, {G::AlienNamCuc, 8}, {G::AlienTamGiacQuy, 9},
};

// Nine regions: Classic with 4 + 6 = 10 levels, and the eight of kLevelCount. Classic is not in
// that map, so tests that need its count use 10 or ask GetProgress.
GamePlayConfigs SmallTable() {
    GamePlayConfigs t;
    t.minTankAtSameTime = 1;
    t.maxTankAtSameTime = 4;
    t.maxUnitSameTime = {{GameEntityId::Alien1, 3}, {GameEntityId::Alien2, 3}, {GameEntityId::TankEnemy1, 3}};
    t.data.push_back(Region(G::Classic, 4, 6));
    // The split 3 + 2 has to add up to the 5 that kLevelCount holds for AlienChauUc. The tests
    // take their target levels from the map, so changing one without the other would make them aim
    // at the wrong level.
    for (const auto& [region, count] : kLevelCount)
        t.data.push_back(region == G::AlienChauUc ? Region(region, 3, 2) : Region(region, count));
    return t;
}

// user and levels are plain pointers to components made in the world of eng, so they are usable
// just as long as eng lives. eng is a member, which means TearDown still runs with both components
// in place.
class WorldRegionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A new session is begun before the first service is registered and again in TearDown, so
        // a test neither starts from nor leaves behind the session of another.
        SessionState::BeginNew();
        auto* object = eng.world().CreateObject("Service");
        user = object->AddComponent<ManagerUserData>();
        // The user data is registered by hand here, while ManagerGenLevelData registers itself
        // when it is created.
        ServiceLocator::AddService<ManagerUserData>(user);
        levels = object->AddComponent<ManagerGenLevelData>();
        // Set before the first step, so the frame already runs with the small table.
        levels->SetGamePlayConfigs(SmallTable());
        eng.Step(1.f / 60.f);
    }
    void TearDown() override { SessionState::BeginNew(); }

    // Writes the stored number itself, with no check against the region's count, which lets a test
    // go past the end. GetUserDataByGameType adds an entry for a region that has none, so this
    // also works after the list was cleared.
    void SetLevel(G region, int32_t level) { user->data.GetUserDataByGameType(region).level = level; }
    // Puts the seven regular regions exactly at their counts, the lowest level that completes
    // them. The final region and Classic keep the levels they had.
    void CompleteAllRegular() {
        for (const G region : WorldRegions::kRegularRegions) SetLevel(region, kLevelCount.at(region));
    }
    int32_t LevelOf(G region) { return user->levelByGameType(region); }

    // Built anew on each call, so no answer can rest on something an earlier WorldRegions object
    // kept.
    WorldRegions World() { return WorldRegions(*user, *levels); }

    engine::Engine eng;
    ManagerUserData* user = nullptr;
    ManagerGenLevelData* levels = nullptr;
};

// --- the regions ------------------------------------------------------------------------------

TEST(WorldRegionsOrderTest, RegionsAndTheirOrder) {
    const std::vector<G> regular(WorldRegions::kRegularRegions.begin(), WorldRegions::kRegularRegions.end());
    EXPECT_EQ(regular, (std::vector<G>{G::AlienBacMy, G::AlienNamMy, G::AlienChauAu, G::AlienChauA, G::AlienChauPhi,
                                       G::AlienChauUc, G::AlienNamCuc}));
    EXPECT_EQ(WorldRegions::kFinalRegion, G::AlienTamGiacQuy);
    // The alien regions are the regular ones in the same order with the final region last. The
    // content keys and the entries added by a reset are expected in this order too.
    std::vector<G> all = regular;
    all.push_back(G::AlienTamGiacQuy);
    EXPECT_EQ(std::vector<G>(WorldRegions::kAlienRegions.begin(), WorldRegions::kAlienRegions.end()), all);

    struct Case {
        G region;
        bool alien;
        bool regular;
    };
    // The value 9 belongs to none of the regions listed here. It has to come out as neither alien
    // nor regular, just like Classic, instead of being taken for a region.
    const Case cases[] = {
        {G::Classic, false, false},        {G::AlienNamMy, true, true},       {G::AlienBacMy, true, true},
        {G::AlienChauPhi, true, true},     {G::AlienChauAu, true, true},      {G::AlienChauA, true, true},
        {G::AlienChauUc, true, true},      {G::AlienTamGiacQuy, true, false}, {G::AlienNamCuc, true, true},
        {static_cast<G>(9), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToName(c.region));
        EXPECT_EQ(WorldRegions::IsAlienRegion(c.region), c.alien);
        EXPECT_EQ(WorldRegions::IsRegularRegion(c.region), c.regular);
    }
}

// The two prefixes differ in their ending: "first_show" is followed directly by the name,
// "area_complete_" brings its own underscore. The keys are compared with stored ones, so a changed
// prefix or enumeration name would no longer match what a profile has recorded.
TEST(WorldRegionsOrderTest, ContentKeysAreThePrefixAndTheEnumerationName) {
    struct Case {
        G region;
        const char* firstShow;
        const char* areaComplete;
    };
    const Case cases[] = {
        {G::AlienNamMy, "first_showAlienNamMy", "area_complete_AlienNamMy"},
        {G::AlienTamGiacQuy, "first_showAlienTamGiacQuy", "area_complete_AlienTamGiacQuy"},
        {G::AlienNamCuc, "first_showAlienNamCuc", "area_complete_AlienNamCuc"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WorldRegions::FirstShowContent(c.region), c.firstShow);
        EXPECT_EQ(WorldRegions::AreaCompleteContent(c.region), c.areaComplete);
    }
    // Three world keys come first, then for each alien region area_complete before first_show,
    // which makes 3 + 2 * 8 = 19. The comparison is between vectors, so the order counts as well
    // as the content.
    const std::vector<std::string> expected = {
        "world_warning",
        "world_warning_tam_giac_quy",
        "end_game_tutorial",
        "area_complete_AlienBacMy",
        "first_showAlienBacMy",
        "area_complete_AlienNamMy",
        "first_showAlienNamMy",
        "area_complete_AlienChauAu",
        "first_showAlienChauAu",
        "area_complete_AlienChauA",
        "first_showAlienChauA",
        "area_complete_AlienChauPhi",
        "first_showAlienChauPhi",
        "area_complete_AlienChauUc",
        "first_showAlienChauUc",
        "area_complete_AlienNamCuc",
        "first_showAlienNamCuc",
        "area_complete_AlienTamGiacQuy",
        "first_showAlienTamGiacQuy",
    };
    EXPECT_EQ(WorldRegions::ResetContents(), expected);
}

// --- completion -------------------------------------------------------------------------------

TEST_F(WorldRegionsTest, ARegionIsCompleteOnceItsLevelReachesItsCount) {
    // Progress holds the current level and the level count, and the current level is not cut to
    // the count: level 3 of 2 reads as {3, 2} and is complete because 3 >= 2. The count is begin
    // plus loop, so Classic needs 4 + 6 = 10 and is still open at 9.
    struct Case {
        G region;
        int32_t level;
        WorldRegions::Progress progress;
        bool complete;
    };
    const Case cases[] = {
        {G::AlienBacMy, 0, {0, 2}, false},
        {G::AlienBacMy, 1, {1, 2}, false},
        {G::AlienBacMy, 2, {2, 2}, true},
        {G::AlienBacMy, 3, {3, 2}, true},  // past the end (debug buttons) is still complete
        {G::AlienNamCuc, 7, {7, 8}, false},
        {G::AlienNamCuc, 8, {8, 8}, true},
        {G::AlienChauUc, 3, {3, 5}, false},  // the begin part alone is not the count
        {G::AlienChauUc, 5, {5, 5}, true},   // begin 3 + loop 2
        {G::AlienTamGiacQuy, 8, {8, 9}, false},
        {G::AlienTamGiacQuy, 9, {9, 9}, true},
        {G::Classic, 9, {9, 10}, false},
        {G::Classic, 10, {10, 10}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(fmt::format("{} at {}", c.region, c.level));
        SetLevel(c.region, c.level);
        EXPECT_EQ(World().GetProgress(c.region), c.progress);
        EXPECT_EQ(World().IsComplete(c.region), c.complete);
    }
}

TEST_F(WorldRegionsTest, ARegionNeverPlayedStartsAtZeroAndGetsItsEntry) {
    // Looks through the list itself, because asking by GetUserDataByGameType would add the very
    // entry whose absence is being checked.
    const auto hasEntry = [this] {
        for (const auto& entry : user->data.userDataByGameTypes)
            if (entry.GameType == G::AlienChauA) return true;
        return false;
    };
    ASSERT_FALSE(hasEntry());
    // Reading the progress has a side effect: a region without an entry gets one at level 0, and
    // the last check of this test relies on it.
    EXPECT_EQ(World().GetProgress(G::AlienChauA), (WorldRegions::Progress{0, 6}));
    EXPECT_FALSE(World().IsComplete(G::AlienChauA));
    EXPECT_TRUE(hasEntry());
}

TEST_F(WorldRegionsTest, ARegionWithoutRostersCountsNoLevelsAndIsComplete) {
    GamePlayConfigs t = SmallTable();
    // Takes the region out of the table altogether. Its count becomes 0, and as 0 >= 0 holds, it
    // is complete at level 0. A region left out of a table therefore cannot hold back a rule that
    // waits for completion.
    std::erase_if(t.data, [](const GamePlayConfig& r) { return r.GameType == G::AlienNamMy; });
    levels->SetGamePlayConfigs(t);
    EXPECT_EQ(World().GetProgress(G::AlienNamMy), (WorldRegions::Progress{0, 0}));
    EXPECT_TRUE(World().IsComplete(G::AlienNamMy));
}

// Winning level after level: a region without a cycle runs out exactly when it becomes
// complete; one with a cycle becomes complete and still offers the next level.
TEST_F(WorldRegionsTest, WinningThroughARegionCompletesItAndOnlyACycleKeepsItGoing) {
    struct Case {
        G region;
        bool cycles;
    };
    for (const Case c : {Case{G::AlienNamMy, false}, Case{G::AlienChauUc, true}, Case{G::Classic, true}}) {
        SCOPED_TRACE(ToName(c.region));
        // IsOutOfLevel and user->SetLevel work on the game type chosen here, while World() is told
        // the region in each call. Both have to speak of the same region for the checks to agree.
        user->SetGameType(c.region);
        // Asked of the table and not taken from kLevelCount, since Classic has no entry in that
        // map.
        const int32_t count = World().GetProgress(c.region).levelCount;
        for (int32_t won = 0; won < count; ++won) {
            EXPECT_FALSE(World().IsComplete(c.region)) << won;
            EXPECT_FALSE(levels->IsOutOfLevel()) << won;
            // The argument is a step, not a level: each call adds one. For AlienNamMy with 3
            // levels the checks run at 0, 1 and 2, and the third win makes it complete.
            user->SetLevel(1);
        }
        EXPECT_TRUE(World().IsComplete(c.region));
        // After its 5 levels AlienChauUc goes on with the 2 rosters of its loop, whereas
        // AlienNamMy has no loop and runs out.
        EXPECT_EQ(levels->IsOutOfLevel(), !c.cycles);
    }
}

// --- the world map, the final region, the end of the game --------------------------------------

TEST_F(WorldRegionsTest, WorldMapOpensFromTenLevelsInAll) {
    struct Case {
        std::map<G, int32_t> levels;
        bool open;
    };
    // The sum over all regions decides, with 10 as the threshold, and Classic counts like any
    // other: 5 + 2 + 2 = 9 is too few, 5 + 2 + 3 = 10 is enough. The last case reaches 10 in a
    // single region, past that region's own count of 8.
    const Case cases[] = {
        {{}, false},
        {{{G::Classic, 9}}, false},
        {{{G::Classic, 10}}, true},
        {{{G::Classic, 11}}, true},
        {{{G::Classic, 5}, {G::AlienBacMy, 2}, {G::AlienNamMy, 2}}, false},  // 9 in all
        {{{G::Classic, 5}, {G::AlienBacMy, 2}, {G::AlienNamMy, 3}}, true},   // 10 in all
        {{{G::AlienNamCuc, 10}}, true},
    };
    for (const auto& c : cases) {
        // The levels are summed, so entries left from the case before would raise the total of
        // this one.
        user->data.userDataByGameTypes.clear();
        for (const auto& [region, level] : c.levels) SetLevel(region, level);
        SCOPED_TRACE(fmt::format("levelTotal {}", user->levelTotal()));
        EXPECT_EQ(World().CanOpenWorldMap(), c.open);
    }
    EXPECT_STREQ(WorldRegions::kWorldMapLockedNotice, "ufo");
}

TEST_F(WorldRegionsTest, FinalRegionWaitsForEverySevenRegularRegions) {
    EXPECT_FALSE(World().IsFinalRegionAvailable());
    // Each regular region in turn left one level short of its count.
    for (const G shortRegion : WorldRegions::kRegularRegions) {
        SCOPED_TRACE(ToName(shortRegion));
        CompleteAllRegular();
        // One level short is enough to keep the final region shut. For AlienBacMy that is 1 of 2;
        // setting it back to 2 opens the final region again, which shows that this region alone
        // made the difference.
        SetLevel(shortRegion, kLevelCount.at(shortRegion) - 1);
        EXPECT_FALSE(World().IsFinalRegionAvailable());
        SetLevel(shortRegion, kLevelCount.at(shortRegion));
        EXPECT_TRUE(World().IsFinalRegionAvailable());
    }
    // The final region's own progress and the classic campaign play no part.
    SetLevel(G::AlienTamGiacQuy, 0);
    SetLevel(G::Classic, 0);
    EXPECT_TRUE(World().IsFinalRegionAvailable());
}

TEST_F(WorldRegionsTest, FinalRegionOpensWhicheverOrderTheRegionsAreCompletedIn) {
    std::vector<G> order(WorldRegions::kRegularRegions.rbegin(), WorldRegions::kRegularRegions.rend());
    for (size_t i = 0; i < order.size(); ++i) {
        // Asked before the region at i is completed, so the message gives the number complete at
        // that moment: 0 to 6 in turn, and the seventh opens the final region.
        EXPECT_FALSE(World().IsFinalRegionAvailable()) << i << " regions complete";
        SetLevel(order[i], kLevelCount.at(order[i]));
    }
    EXPECT_TRUE(World().IsFinalRegionAvailable());
}

TEST_F(WorldRegionsTest, GameIsFinishedWhenTheFinalRegionIsCompleteAndTheEndShowsOnce) {
    struct Case {
        bool regularComplete;
        int32_t finalLevel;
        bool endRecorded;
        bool finished;
        bool showEnd;
    };
    // Finished means that the final region has reached its 9 levels, whatever the regular ones
    // stand at. The end is shown when the game is finished and "end_game_tutorial" is not recorded
    // yet; in the last case the key is recorded but the level is 8, so neither holds.
    const Case cases[] = {
        {true, 0, false, false, false}, {true, 8, false, false, false},  // one short
        {true, 9, false, true, true},   {true, 10, false, true, true},
        {true, 9, true, true, false},   // the end sequence was shown already
        {false, 9, false, true, true},  // the final region alone decides
        {true, 8, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(fmt::format("regular {} final {} recorded {}", c.regularComplete, c.finalLevel, c.endRecorded));
        // Both lists go before each case. Otherwise regions completed earlier would still count
        // where regularComplete is false, and a recorded end would suppress the next one.
        user->data.userDataByGameTypes.clear();
        user->data.showedContent.clear();
        if (c.regularComplete) CompleteAllRegular();
        SetLevel(G::AlienTamGiacQuy, c.finalLevel);
        if (c.endRecorded) user->ShowContent("end_game_tutorial");
        EXPECT_EQ(World().IsGameFinished(), c.finished);
        EXPECT_EQ(World().ShouldShowEndGame(), c.showEnd);
    }
}

// --- the world reset ----------------------------------------------------------------------------

TEST_F(WorldRegionsTest, ResetReturnsEveryAlienRegionToZeroAndForgetsTheWorldContents) {
    SetLevel(G::Classic, 25);
    CompleteAllRegular();
    SetLevel(G::AlienChauA, 3);
    SetLevel(G::AlienNamMy, 12000);  // beyond what a fixed step of the button would clear
    SetLevel(G::AlienTamGiacQuy, 9);
    for (const auto& content : WorldRegions::ResetContents()) user->ShowContent(content);
    // Contents the reset must leave: other screens', and the classic campaign's own keys.
    user->data.showedContent.insert(user->data.showedContent.begin(), "tutorial_1");
    user->data.showedContent.push_back("first_showClassic");
    user->data.showedContent.push_back("area_complete_Classic");
    user->data.showedContent.push_back("world_warning");  // a stored duplicate goes too
    user->data.showedContent.push_back("World_warning");  // not the same key
    user->data.gamePlayData.difficult = 7;
    user->OnSetBalance(Items::Gold, 300);
    user->data.cityUnlocked = {4};
    user->tmpData.gameType = G::AlienChauAu;

    // A copy taken just before the reset and then changed in the two ways the reset may change it:
    // the shown contents and the alien levels. Comparing the whole profile against it also catches
    // a reset that touches gold, difficulty or unlocked cities.
    UserData expected = user->data;
    expected.showedContent = {"tutorial_1", "first_showClassic", "area_complete_Classic", "World_warning"};
    for (auto& entry : expected.userDataByGameTypes)
        if (entry.GameType != G::Classic) entry.level = 0;

    World().ResetWorld();

    EXPECT_EQ(user->data, expected);
    EXPECT_EQ(user->data.showedContent, expected.showedContent);
    for (const G region : WorldRegions::kAlienRegions) {
        SCOPED_TRACE(ToName(region));
        EXPECT_EQ(LevelOf(region), 0);
        EXPECT_FALSE(user->IsShowedContent(WorldRegions::FirstShowContent(region)));
        EXPECT_FALSE(user->IsShowedContent(WorldRegions::AreaCompleteContent(region)));
    }
    EXPECT_EQ(LevelOf(G::Classic), 25);
    EXPECT_EQ(user->levelTotal(), 25);
    // The chosen game type lives in tmpData, outside user->data, so the comparison above does not
    // cover it.
    EXPECT_EQ(user->tmpData.gameType, G::AlienChauAu);
    EXPECT_FALSE(World().IsFinalRegionAvailable());
    EXPECT_FALSE(World().IsGameFinished());
    EXPECT_FALSE(World().ShouldShowEndGame());
    EXPECT_TRUE(World().CanOpenWorldMap());  // the classic share still opens it
    EXPECT_TRUE(user->SaveRequested());
}

TEST_F(WorldRegionsTest, ResetOfAFreshProfileOnlyAddsZeroEntries) {
    user->data.userDataByGameTypes.clear();
    SetLevel(G::Classic, 4);
    World().ResetWorld();
    // Classic, set first, is entry 0, and the reset appends the eight alien regions in the order
    // of kAlienRegions, hence nine entries and the i + 1 below.
    ASSERT_EQ(user->data.userDataByGameTypes.size(), 9u);
    EXPECT_EQ(user->data.userDataByGameTypes[0], (UserDataByGameType{G::Classic, 4}));
    for (size_t i = 0; i < WorldRegions::kAlienRegions.size(); ++i)
        EXPECT_EQ(user->data.userDataByGameTypes[i + 1], (UserDataByGameType{WorldRegions::kAlienRegions[i], 0}));
    EXPECT_EQ(user->levelTotal(), 4);
    EXPECT_TRUE(user->data.showedContent.empty());
}

// --- the services -------------------------------------------------------------------------------

TEST_F(WorldRegionsTest, FromServicesUsesTheRegisteredOnesAndNeedsBoth) {
    // The level service registered itself when created.
    EXPECT_EQ(ServiceLocator::GetService<ManagerGenLevelData>(), levels);
    // This takes away the registration, not the component, so the same pointer can be registered
    // again further down. FromServices throws while the level service is missing instead of
    // returning an object without one.
    ServiceLocator::RemoveService<ManagerGenLevelData>(levels);
    EXPECT_THROW(WorldRegions::FromServices(), engine::NullReferenceError);
    ServiceLocator::AddService<ManagerGenLevelData>(levels);
    // Level 2 of 2 exists in this fixture's user data, so the answer below can be true only if
    // FromServices found these very services.
    SetLevel(G::AlienBacMy, 2);
    EXPECT_TRUE(WorldRegions::FromServices().IsComplete(G::AlienBacMy));
}

// The shipped level table: nothing of the world is open or finished on a fresh profile.
TEST(WorldRegionsShippedTest, FreshProfileHasEveryAlienRegionAheadOfIt) {
    SessionState::BeginNew();
    engine::Engine eng;
    auto* object = eng.world().CreateObject("Service");
    auto* user = object->AddComponent<ManagerUserData>();
    ServiceLocator::AddService<ManagerUserData>(user);
    auto* levels = object->AddComponent<ManagerGenLevelData>();
    eng.Step(1.f / 60.f);
    WorldRegions world(*user, *levels);
    for (const G region : WorldRegions::kAlienRegions) {
        SCOPED_TRACE(ToName(region));
        const auto progress = world.GetProgress(region);
        EXPECT_EQ(progress.currentLevel, 0);
        // A count of 0 would make the region complete at level 0, and a fresh profile would then
        // start with part of the world already finished.
        EXPECT_GT(progress.levelCount, 0);
        EXPECT_FALSE(progress.complete());
    }
    EXPECT_FALSE(world.CanOpenWorldMap());
    EXPECT_FALSE(world.IsFinalRegionAvailable());
    EXPECT_FALSE(world.IsGameFinished());
    // Runs while eng and both components still exist, as TearDown does for the fixture.
    SessionState::BeginNew();
}

}  // namespace
