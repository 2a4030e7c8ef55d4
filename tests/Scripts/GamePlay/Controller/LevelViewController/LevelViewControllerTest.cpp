// The level controller on small painted maps: start, lives, maps, spawning, missions and the
// end-of-level flows.
#include <algorithm>

#include "Scripts/GamePlay/Controller/LevelViewController/LevelTestSupport.h"
#include "engine/Core/Log.h"
#include "engine/Physics/Rigidbody2D.h"
#include "engine/Storage/KeyValueStore.h"

namespace leveltest {
namespace {

using E = GameEntityId;

// ---------------------------------------------------------------- start

TEST_F(LevelFixture, TargetsAreClonesOfTheGeneratorsList) {
    // The roster becomes one target, an entry of TankEnemy1 with a balance of 3, which the level
    // takes over when it starts.
    Prepare({{E::TankEnemy1, 3}});
    StartLevel();
    ASSERT_EQ(level->Data().Targets.size(), 1u);
    // Zeroing the level's entry must leave the generator at 3. With a shared entry, the progress
    // of one run would eat into the list that the generator hands out.
    level->Data().Targets[0].balance = 0;
    EXPECT_EQ(levels->GetTargets()[0].balance, 3);
}

// The amounts set here come back in the end-of-level tests: a win credits at least 30 gold, and a
// lost level credits 15 on top of what was collected.
TEST_F(LevelFixture, StartSetsTheTemporaryRewardsAndLogsCompletion) {
    Prepare({{E::TankEnemy1, 3}});
    engine::LogCapture log;
    StartLevel();
    EXPECT_EQ(profile->tmpData.winReward, 30);
    EXPECT_EQ(profile->tmpData.costRevive, 900);
    EXPECT_EQ(profile->tmpData.loseReward, 15);
    EXPECT_TRUE(log.Contains("Level view controller begin."));
    EXPECT_TRUE(log.Contains("Level controller load level completed"));
    EXPECT_TRUE(log.Contains("Level controller init completed"));
    ASSERT_NE(level->TankAlly(), nullptr);
}

// The step lies between 10 and 11 completed levels: 10 still gives 5 lives, 11 gives 7, and 40
// gives no more than 11 does.
TEST_F(LevelFixture, LivesComeFromScienceFromElevenCompletedLevels) {
    struct Case {
        int32_t completed;
        int32_t lives;
    };
    for (const Case c : {Case{0, 5}, Case{10, 5}, Case{11, 7}, Case{40, 7}}) {
        SCOPED_TRACE(c.completed);
        // The fixture is torn down and set up again for each row, so the level and profile of the
        // previous row can't affect the lives read here.
        TearDown();
        SetUp();
        SetCompletedLevels(c.completed);
        Prepare({{E::TankEnemy1, 3}});
        StartLevel();
        EXPECT_EQ(level->Data().Life, c.lives);
    }
}

// With 12 maps, Classic levels up to 10 use the level number as the index. Past that, and in the
// other modes, the total decides, wrapped by the map count: 25 % 12 = 1 for Classic level 11 and
// for AlienNamMy, and 36 % 12 = 0 for AlienChauA. Classic level 10 still gives 10, where the
// wrapped total would give 1.
TEST(LevelMapIndex, FirstTenClassicLevelsPlayTheirOwnMap) {
    struct Case {
        EGameType type;
        int32_t level;
        int32_t total;
        size_t index;
    };
    const Case cases[] = {
        {EGameType::Classic, 7, 25, 7}, {EGameType::Classic, 10, 25, 10},  {EGameType::Classic, 11, 25, 1},
        {EGameType::Classic, 0, 0, 0},  {EGameType::AlienNamMy, 3, 25, 1}, {EGameType::AlienChauA, 7, 36, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("{} level {} total {}", c.type, c.level, c.total));
        EXPECT_EQ(LevelViewController::MapIndex(c.type, c.level, c.total, 12), c.index);
    }
}

TEST_F(LevelFixture, TheChosenMapIsCreatedUnderTheController) {
    // Twelve identical maps make the wrap visible by name alone: the total is 7 + 18 = 25, so the
    // AlienNamMy row lands on index 1 while Classic level 7 keeps index 7.
    SetMaps(std::vector<std::vector<std::string>>(12, kOpenField));
    struct Case {
        EGameType type;
        const char* map;
    };
    for (const Case c : {Case{EGameType::Classic, "TestMap07"}, Case{EGameType::AlienNamMy, "TestMap01"}}) {
        SCOPED_TRACE(c.map);
        // Classic level 7, 25 completed in all.
        profile->data.userDataByGameTypes = {{EGameType::Classic, 7}, {EGameType::AlienNamMy, 18}};
        profile->tmpData.gameType = c.type;
        Prepare({{E::TankEnemy1, 3}});
        StartLevel();
        ASSERT_NE(level->Map(), nullptr);
        EXPECT_EQ(level->Map()->name(), c.map);
        EXPECT_EQ(level->Map()->parent(), level->gameObject());
        // This loop keeps one fixture for both rows, so the old level is destroyed and a frame run
        // before the next one starts. The controller's services are released by then.
        eng->world().Destroy(level->gameObject());
        Frame();
    }
}

TEST_F(LevelFixture, ActionsAddedBeforeTheStartRunAtTheStartAndLaterOnesAtOnce) {
    Prepare({{E::TankEnemy1, 3}});
    MakeLevel();
    int early = 0, late = 0;
    level->AddActionAfterInitComplete([&] { ++early; });
    // Five frames are not enough to finish the start, so the level is still initializing and the
    // queued action has to wait.
    Frames(5);
    EXPECT_EQ(level->levelState(), LevelState::Initializing);
    EXPECT_EQ(early, 0);
    ASSERT_TRUE(RunUntil([&] { return level->levelState() == LevelState::Playing; }, 1.f));
    EXPECT_EQ(early, 1);
    level->AddActionAfterInitComplete([&] { ++late; });
    EXPECT_EQ(late, 1);
    // Thirty further frames show that the queue was used up at the start: an action left in it and
    // run again would raise the count above 1.
    Frames(30);
    EXPECT_EQ(early, 1);
}

// The controller is found under three service types. All three entries must go with the object, or
// a lookup after the level would return a destroyed controller.
TEST_F(LevelFixture, ControllerRegistersItselfAndLeavesCleanly) {
    Prepare({{E::TankEnemy1, 3}});
    StartLevel();
    EXPECT_EQ(ServiceLocator::GetService<LevelViewController>(), level);
    EXPECT_EQ(ServiceLocator::GetService<ILevelController>(), level);
    EXPECT_EQ(ServiceLocator::GetService<ISpawnPositionReceiver>(), level);
    eng->world().Destroy(level->gameObject());
    Frame();
    EXPECT_FALSE(ServiceLocator::ServiceAvailable<LevelViewController>());
    EXPECT_FALSE(ServiceLocator::ServiceAvailable<ILevelController>());
    EXPECT_FALSE(ServiceLocator::ServiceAvailable<ISpawnPositionReceiver>());
}

// ---------------------------------------------------------------- the player's tank

TEST_F(LevelFixture, LivesAreLostOnlyAfterTheFirstLevel) {
    // Both rows start with 5 lives. With nothing completed, three deaths cost nothing; with one
    // level completed they leave 5 - 3 = 2. This is why the defeat tests below set one completed
    // level first.
    struct Case {
        int32_t completed;
        int32_t livesAfterThreeDeaths;
    };
    for (const Case c : {Case{0, 5}, Case{1, 2}}) {
        SCOPED_TRACE(c.completed);
        TearDown();
        SetUp();
        SetCompletedLevels(c.completed);
        Prepare({{E::TankEnemy1, 3}});
        StartLevel();
        for (int i = 0; i < 3; ++i) {
            level->TankAlly()->Destroy();
            // The replacement tank appears in the next frame, so without this step the following
            // pass would not hit a new tank.
            Frame();
        }
        EXPECT_EQ(level->Data().Life, c.livesAfterThreeDeaths);
    }
}

TEST_F(LevelFixture, DestroyedPlayerTankComesBackNextFrameAtAnAllySpawn) {
    Prepare({{E::TankEnemy1, 3}});
    StartLevel();
    TankController* first = level->TankAlly();
    first->Destroy();
    Frame();
    TankController* second = level->TankAlly();
    ASSERT_NE(second, nullptr);
    // The replacement is a different object with its own name, and the old tank is left inactive.
    // Code that holds on to the old pointer therefore doesn't see the new tank and has to ask
    // TankAlly() again.
    EXPECT_NE(second, first);
    EXPECT_TRUE(second->gameObject()->activeSelf());
    EXPECT_FALSE(first->gameObject()->activeSelf());
    // The only ally marker of the open field: column 4 of the bottom row.
    EXPECT_NEAR(second->gameObject()->position().x, 0.5f, 1e-4f);
    EXPECT_NEAR(second->gameObject()->position().y, -3.5f, 1e-4f);
    EXPECT_NE(first->gameObject()->name(), second->gameObject()->name());
}

// ---------------------------------------------------------------- spawning

const std::vector<std::string> kManyGates = {
    "E.E.E.E.E", ".........", ".........", ".........", "....A....",
};

// The tighter limit wins. One type capped at 3 stays at 3 under a global 4; two such types could
// reach 6 but are cut to 4; two types capped at 1 give 2, although the global cap has room.
TEST_F(LevelFixture, PerTypeAndGlobalCapsHoldTheField) {
    struct Case {
        std::vector<EntityBalance> roster;
        int32_t perTypeCap;
        int32_t globalCap;
        size_t alive;
    };
    const Case cases[] = {
        {{{E::TankEnemy1, 20}}, 3, 4, 3},
        {{{E::TankEnemy1, 20}, {E::TankEnemy2, 20}}, 3, 4, 4},
        {{{E::TankEnemy1, 20}, {E::TankEnemy2, 20}}, 1, 4, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("per type {} global {}", c.perTypeCap, c.globalCap));
        TearDown();
        SetUp();
        // Five gates are more than the largest expected count of 4, so the caps and not the gates
        // limit the field.
        SetMaps({kManyGates});
        SetPerTypeCap(E::TankEnemy1, c.perTypeCap);
        SetPerTypeCap(E::TankEnemy2, c.perTypeCap);
        profile->data.gamePlayData.maxTankAtSameTime = c.globalCap;
        Prepare(c.roster);
        StartLevel();
        size_t most = 0;
        for (int i = 0; i < 120; ++i) {
            Frame();
            // The peak over 120 frames is compared for equality, which proves two things at once:
            // the cap is reached, and no frame goes beyond it.
            most = std::max(most, LiveEnemies().size());
        }
        EXPECT_EQ(most, c.alive);
    }
}

TEST_F(LevelFixture, BusySpawnPointsHoldTheWaveUntilAnEnemyMovesAway) {
    SetMaps({{"E.......E", ".........", ".........", "....A...."}});
    Prepare({{E::TankEnemy1, 5}});
    // The per-type cap is raised to the roster size, so the two gates are what stops the wave at 2
    // of 5 enemies.
    SetPerTypeCap(E::TankEnemy1, 5);
    StartLevel();
    Frames(30);
    ASSERT_EQ(LiveEnemies().size(), 2u);
    for (SpawnDetech* point : SpawnPoints()) {
        // Points above the middle are the enemy gates in the top row; the ally marker sits in the
        // bottom row and is left out.
        if (point->gameObject()->position().y > 0.f) {
            EXPECT_TRUE(point->Busy());
        }
    }

    TankController* blocker = LiveEnemies().front();
    const engine::Vec2 gate = blocker->gameObject()->position();
    // Both moves are measured from the gate, not from the blocker's last place. At 0.4 units the
    // gate stays busy and at 0.6 it is free, so the blocking distance lies between the two.
    blocker->gameObject()->SetPosition({gate.x, gate.y - 0.4f});
    Frames(10);
    EXPECT_EQ(LiveEnemies().size(), 2u) << "0.4 units off the gate still blocks it";

    blocker->gameObject()->SetPosition({gate.x, gate.y - 0.6f});
    Frames(2);
    EXPECT_EQ(LiveEnemies().size(), 3u);
}

// The map has no ordinary gate at all. Without the fallback to big gates the roster could not
// enter, and the level could not be won.
TEST_F(LevelFixture, OrdinaryEnemiesUseBigGatesWhenThereAreNoOthers) {
    SetMaps({{"B.......B", ".........", "....A...."}});
    Prepare({{E::TankEnemy1, 5}});
    StartLevel();
    Frames(10);
    EXPECT_EQ(LiveEnemies().size(), 2u);
}

// The big tanks in the roster turn the mission into DestroyBoss. Only one big gate exists, so the
// second boss would have to wait if it could not fall back to the ordinary one.
TEST_F(LevelFixture, TwoBossesComeAtOnceAndTheSecondTakesAnOrdinaryGate) {
    SetMaps({{"E...B....", ".........", "....A...."}});
    Prepare({{E::TankEnemy1Big, 1}, {E::TankEnemy2Big, 1}});
    ASSERT_EQ(levels->gameMode, EGameMode::DestroyBoss);
    StartLevel();
    Frames(3);
    auto bosses = LiveEnemies();
    ASSERT_EQ(bosses.size(), 2u);
    EXPECT_EQ(bosses[0]->tankId, E::TankEnemy1Big);
    EXPECT_EQ(bosses[1]->tankId, E::TankEnemy2Big);
    // On these nine-column maps x is the column minus 3.5: the big gate in column 4 gives 0.5 and
    // the ordinary gate in column 0 gives -3.5.
    EXPECT_NEAR(bosses[0]->gameObject()->position().x, 0.5f, 1e-4f) << "the first takes the big gate";
    EXPECT_NEAR(bosses[1]->gameObject()->position().x, -3.5f, 1e-4f);
    Frames(30);
    EXPECT_EQ(LiveEnemies().size(), 2u) << "no boss is sent twice while one lives";
    // The count is 0 while two bosses are alive, so it can't be used by itself to tell that a boss
    // level is over.
    EXPECT_EQ(level->GetEnemyRemaining(), 0) << "bosses never count in the roster";
}

TEST_F(LevelFixture, AfterDontSpawnMoreEnemyOnlyTheFieldRemains) {
    SetMaps({kManyGates});
    Prepare({{E::TankEnemy1, 6}, {E::TankEnemy2, 6}});
    SetPerTypeCap(E::TankEnemy1, 1);
    SetPerTypeCap(E::TankEnemy2, 1);
    StartLevel();
    Frames(10);
    ASSERT_EQ(LiveEnemies().size(), 2u);
    level->DontSpawnMoreEnemy();
    // Of the 12 enemies in the roster 2 are on the field and 10 are still to come. The call drops
    // those 10, and the remaining count keeps the living ones until they die.
    EXPECT_EQ(level->GetEnemyRemaining(), 2);
    for (const LevelConfigEnemy& entry : level->Enemies()) EXPECT_FALSE(entry.CanSpawn());
    KillAllEnemies();
    Frames(120);
    EXPECT_TRUE(LiveEnemies().empty());
    EXPECT_EQ(level->GetEnemyRemaining(), 0);
}

TEST_F(LevelFixture, SpecialAllyOtherThanHeadquartersOrAmbulanceIsRejected) {
    Prepare({{E::TankEnemy1, 1}});
    StartLevel();
    // The error is caught by hand so that its text can be checked as well: it must name the
    // argument, id. FAIL ends the test if nothing is thrown.
    try {
        level->SpawnSpecialAlly(E::TankEnemy1, {});
        FAIL() << "no error";
    } catch (const engine::ArgumentOutOfRangeError& e) {
        EXPECT_NE(std::string(e.what()).find("id"), std::string::npos);
    }
}

// ---------------------------------------------------------------- missions

TEST_F(LevelFixture, LivesRunningOutInTheFrameOfTheLastKillLoses) {
    // Without a completed level the death would cost no life and the level could not be lost this
    // way.
    SetCompletedLevels(1);
    Prepare({{E::TankEnemy1, 1}});
    StartLevel();
    Frames(3);
    ASSERT_EQ(LiveEnemies().size(), 1u);
    level->Data().Life = 1;
    // The last enemy falls first and the player's last life goes in the same frame. Both end
    // conditions then hold together, and the defeat takes precedence.
    LiveEnemies().front()->Destroy();
    level->TankAlly()->Destroy();
    Frames(3);
    EXPECT_EQ(level->levelResult(), LevelResult::Lose);
}

TEST_F(LevelFixture, HeadquartersLostBeforeTheWinIsSeenStillWins) {
    UseFakeSpecialUnits();
    Prepare({{E::Headquarters, 1}, {E::TankEnemy1, 1}});
    ASSERT_EQ(levels->gameMode, EGameMode::ProtectHeadQuarter);
    StartLevel();
    ASSERT_NE(LastUnit(), nullptr);
    EXPECT_EQ(LastUnit()->begins, 1);
    const int progressed = LastUnit()->progresses;
    Frames(3);
    // Three frames must give three progress calls; a unit listed twice on the updater would show
    // six.
    EXPECT_EQ(LastUnit()->progresses - progressed, 3) << "listed on the ally updater once";
    ASSERT_EQ(LiveEnemies().size(), 1u);
    LiveEnemies().front()->Destroy();
    Frame();  // the dead attacker is cleaned from the field
    // The headquarters dies only after the frame that removed the last attacker, so the next frame
    // finds both the win and the loss due. The order of the two checks decides the result.
    LastUnit()->Kill();
    Frame();
    EXPECT_EQ(level->levelResult(), LevelResult::Win) << "the mission check runs before the headquarters' check";
}

TEST_F(LevelFixture, CollectItemsStopsTheRosterAtTheThirdPickup) {
    SetMaps({kManyGates});
    Prepare({{E::CollectItem, 3}, {E::TankEnemy1, 2}});
    ASSERT_EQ(levels->gameMode, EGameMode::CollectItems);
    StartLevel();
    Frames(10);
    const size_t onField = LiveEnemies().size();
    ASSERT_GT(onField, 0u);
    // Three pickups bring the target from 3 to 0, and the fourth call after the loop checks that
    // the balance is held there.
    for (int i = 0; i < 3; ++i) level->CollectItemMission(Items::CollectItem);
    level->CollectItemMission(Items::CollectItem);
    EXPECT_EQ(level->Data().Targets[0].balance, 0) << "never below 0";
    EXPECT_EQ(level->GetEnemyRemaining(), static_cast<int32_t>(onField));
    Frames(60);
    EXPECT_EQ(LiveEnemies().size(), onField);
    // Collecting everything stops further spawning but doesn't win yet. The enemies already on the
    // field have to be destroyed first.
    EXPECT_EQ(level->levelResult(), LevelResult::NotSet);
    KillAllEnemies();
    Frames(3);
    EXPECT_EQ(level->levelResult(), LevelResult::Win);
}

TEST_F(LevelFixture, CollectItemMissionReportsWrongItemsAndMissingTargets) {
    Prepare({{E::TankEnemy1, 1}});
    StartLevel();
    engine::LogCapture log;
    // The roster holds no collect target. Gold is the wrong kind of item and CollectItem has no
    // target to count against; both calls log a message and return without throwing.
    level->CollectItemMission(Items::Gold);
    level->CollectItemMission(Items::CollectItem);
    EXPECT_TRUE(log.Contains("This mission is not designed yet."));
    EXPECT_TRUE(log.Contains("No mission, yet a mission item was created?"));
}

// ---------------------------------------------------------------- frozen enemies

TEST_F(LevelFixture, FrozenEnemiesStandStill) {
    Prepare({{E::TankEnemy1, 1}});
    StartLevel();
    Frames(3);
    ASSERT_EQ(LiveEnemies().size(), 1u);
    auto* body = LiveEnemies().front()->gameObject()->GetComponent<engine::Rigidbody2D>();
    ASSERT_NE(body, nullptr);
    // The body is given a downward velocity before the freeze, so standing still comes from the
    // freeze and not from an enemy that had no reason to move.
    body->SetLinearVelocity({0.f, -2.f});
    level->Data().EnemyFreeze = 1.f;
    const engine::Vec2 before = body->gameObject()->position();
    Frames(20);
    EXPECT_NEAR(body->gameObject()->position().y, before.y, 1e-3f);
    // The freeze is a countdown that runs while the enemies stand, so it has to be below its
    // starting value of 1 by now.
    EXPECT_LT(level->Data().EnemyFreeze, 1.f);
}

// ---------------------------------------------------------------- end of level

TEST_F(LevelFixture, WinPopupComesOnePointTwoSecondsAfterTheWinOnceNothingLies) {
    Prepare({{E::TankEnemy1, 1}});
    StartLevel();
    const int32_t levelBefore = profile->level();
    Frames(3);
    KillAllEnemies();
    ASSERT_TRUE(RunUntil([&] { return level->levelResult() == LevelResult::Win; }, 1.f));
    const int32_t goldAtWin = profile->GetBalance(Items::Gold);
    // Being decided and being credited are separate steps. Until the popup step, the profile keeps
    // its old level and the player may not leave, since the reward would not have been paid yet.
    EXPECT_EQ(profile->level(), levelBefore) << "the level moves on with its rewards, not before";
    EXPECT_FALSE(level->CanLeaveLevel()) << "decided but not yet credited";
    const double won = eng->scheduler().ScaledNow();
    // The kill may have dropped an item; it flies to the tank, and the popup waits for it.
    double due = -1;
    while (screens.wins == 0 && eng->scheduler().ScaledNow() - won < 13.0) {
        // The first moment at which 1.2 seconds have passed and nothing lies on the ground is
        // noted before the frame runs. The small tolerance absorbs rounding in the summed frame
        // times.
        if (due < 0 && eng->scheduler().ScaledNow() - won >= 1.2 - 1e-4 && level->NoItemLying())
            due = eng->scheduler().ScaledNow();
        Frame();
    }
    ASSERT_EQ(screens.wins, 1);
    ASSERT_GE(due, 0.0);
    EXPECT_NEAR(eng->scheduler().ScaledNow() - due, 0.0, 1.5 * kFrame);
    EXPECT_EQ(level->levelState(), LevelState::Ended);
    EXPECT_TRUE(level->CanLeaveLevel());
    EXPECT_EQ(profile->level(), levelBefore + 1);
    // At least 30 is asked for and not exactly 30, because gold dropped by the killed enemy may be
    // credited as well.
    EXPECT_GE(profile->GetBalance(Items::Gold), goldAtWin + 30) << "in the same step as the level";
    // Thirteen seconds outlast the twelve-second limit on waiting for items, so a late timer would
    // have had its chance to open a second popup.
    RunFor(13.f);
    EXPECT_EQ(screens.wins, 1) << "the later timers find the level ended";
}

TEST_F(LevelFixture, WinCreditsOnceAndSavesTheProfile) {
    Prepare({{E::TankEnemy1, 1}});
    StartLevel();
    const int32_t gold = profile->GetBalance(Items::Gold);
    Frames(3);
    KillAllEnemies();
    ASSERT_TRUE(RunUntil([&] { return screens.wins == 1; }, 13.f));
    // The popup comes in the middle of a frame and the save at the end of one, so a full frame is
    // run before the save request is checked.
    Frame();
    EXPECT_GE(profile->GetBalance(Items::Gold), gold + 30);
    EXPECT_FALSE(profile->SaveRequested()) << "the save ran at the end of the frame";
    EXPECT_TRUE(eng->store().HasKey(ManagerUserData::kProfileKey));
    const int32_t credited = profile->GetBalance(Items::Gold);
    // A second call on an ended level must not pay again. The balance is compared for equality
    // here, since no further income is expected.
    level->ShowWinResult();
    EXPECT_EQ(profile->GetBalance(Items::Gold), credited);
}

TEST_F(LevelFixture, DefeatOffersReviveAfterTwoSecondsAndDecliningCreditsTheLoseReward) {
    SetCompletedLevels(1);
    Prepare({{E::TankEnemy1, 3}});
    StartLevel();
    level->Data().Life = 1;
    level->TankAlly()->Destroy();
    ASSERT_TRUE(RunUntil([&] { return level->levelResult() == LevelResult::Lose; }, 1.f));
    EXPECT_EQ(level->levelState(), LevelState::Pause);
    const double lost = eng->scheduler().ScaledNow();
    ASSERT_TRUE(RunUntil([&] { return screens.revives == 1; }, 3.f));
    EXPECT_NEAR(eng->scheduler().ScaledNow() - lost, 2.0, 2.5 * kFrame);

    level->AddCurrency(Items::Gold, 200);
    // Gold is read after AddCurrency, so the 200 are shown to be still held by the level. They
    // reach the profile at the end together with the lose reward: 200 + 15 = 215.
    const int32_t gold = profile->GetBalance(Items::Gold);
    const int32_t levelBefore = profile->level();
    // The offer hands the screens two callbacks, one for reviving and one for running out of time.
    // Calling the second stands for a declined offer.
    screens.timeout();
    EXPECT_EQ(level->levelState(), LevelState::Ended);
    EXPECT_EQ(screens.loses, 1);
    EXPECT_EQ(profile->GetBalance(Items::Gold), gold + 215);
    EXPECT_EQ(profile->level(), levelBefore);
    // The revive button pressed as the time runs out: nothing happens twice.
    screens.revive();
    screens.timeout();
    EXPECT_EQ(level->levelState(), LevelState::Ended);
    EXPECT_EQ(profile->GetBalance(Items::Gold), gold + 215);
    EXPECT_EQ(screens.loses, 1);
}

TEST_F(LevelFixture, ReviveAfterTheHeadquartersFellRebuildsItInPlace) {
    UseFakeSpecialUnits();
    SetCompletedLevels(1);
    Prepare({{E::Headquarters, 1}, {E::TankEnemy1, 3}});
    StartLevel();
    FakeSpecialUnit* first = LastUnit();
    ASSERT_NE(first, nullptr);
    const engine::Vec2 place = first->gameObject()->position();
    EXPECT_NEAR(place.x, -0.5f, 1e-4f);
    const int32_t lives = level->Data().Life;
    first->Kill();
    ASSERT_TRUE(RunUntil([&] { return screens.revives == 1; }, 3.f));
    screens.revive();
    EXPECT_EQ(level->levelState(), LevelState::Playing);
    EXPECT_EQ(level->levelResult(), LevelResult::NotSet);
    // The revive adds one life even though the headquarters fell and no life had been spent.
    EXPECT_EQ(level->Data().Life, lives + 1);
    FakeSpecialUnit* second = LastUnit();
    ASSERT_NE(second, first);
    EXPECT_EQ(second->gameObject()->position(), place);
    EXPECT_EQ(second->begins, 1);
    screens.timeout();
    EXPECT_EQ(level->levelState(), LevelState::Playing) << "the offer was already answered";
    Frames(3);
    // The fallen unit still exists beside its replacement. If its state were still checked, the
    // level would be lost again right after the revive.
    EXPECT_EQ(level->levelResult(), LevelResult::NotSet) << "the old unit's check stays quiet";
}

TEST_F(LevelFixture, EachReviveRebuildsOnlyTheAmbulanceLostSinceThePreviousOne) {
    UseFakeSpecialUnits();
    SetCompletedLevels(1);
    Prepare({{E::Ambulance, 1}, {E::TankEnemy1, 3}});
    ASSERT_EQ(levels->gameMode, EGameMode::CoverAlly);
    StartLevel();
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        FakeSpecialUnit* unit = LastUnit();
        // The unit is moved by a different amount each round, so a rebuild at its starting place
        // or at the previous round's place would not match.
        unit->gameObject()->SetPosition({unit->gameObject()->position().x + round, 0.f});
        const engine::Vec2 place = unit->gameObject()->position();
        unit->Kill();
        ASSERT_TRUE(RunUntil([&] { return screens.revives == round; }, 3.f));
        screens.revive();
        // One unit is added per round, giving 2 and then 3. Rebuilding both lost ambulances in the
        // second round would give 4.
        EXPECT_EQ(FakeSpecialUnit::All().size(), static_cast<size_t>(round + 1));
        EXPECT_EQ(LastUnit()->gameObject()->position(), place);
    }
    size_t ambulances = 0;
    for (auto* o : level->OtherObjContainer()->children())
        if (o->GetComponent<FakeSpecialUnit>()) ++ambulances;
    EXPECT_EQ(ambulances, 3u);
}

TEST_F(LevelFixture, HeadlessRunWithoutScreensEndsALostLevel) {
    ServiceLocator::RemoveService<ILevelScreens>(&screens);
    SetCompletedLevels(1);
    Prepare({{E::TankEnemy1, 3}});
    StartLevel();
    level->Data().Life = 1;
    level->TankAlly()->Destroy();
    // The capture can begin after the tank's death because the warning comes only with the revive
    // offer, two seconds after the defeat. The three seconds that follow cover it.
    engine::LogCapture log;
    RunFor(3.f);
    EXPECT_EQ(level->levelState(), LevelState::Ended);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No result screens: the revive offer times out at once"));
}

TEST_F(LevelFixture, PauseAndResumeOnlyMoveBetweenPlayingAndPause) {
    Prepare({{E::TankEnemy1, 3}});
    MakeLevel();
    // A pause during the start is ignored. If it took hold, the level would leave the initializing
    // state before its setup was complete.
    level->Pause();
    EXPECT_EQ(level->levelState(), LevelState::Initializing);
    ASSERT_TRUE(RunUntil([&] { return level->levelState() == LevelState::Playing; }, 1.f));
    level->Pause();
    EXPECT_EQ(level->levelState(), LevelState::Pause);
    level->Resume();
    EXPECT_EQ(level->levelState(), LevelState::Playing);
    EXPECT_TRUE(level->CanLeaveLevel());
}

}  // namespace
}  // namespace leveltest

// ---------------------------------------------------------------- rules of the end and the waves

namespace leveltest {
namespace {

// An item that can never be reached (it lies outside the map) holds the win popup back until
// twelve seconds after the win, no longer; one that is picked up lets the popup come at once.
class WinWait : public LevelFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(WinWait, ALyingItemHoldsTheWinPopupTwelveSecondsAtMostAndAPickedOneNotAtAll) {
    const bool pickedUp = GetParam();
    Prepare({{E::TankEnemy1, 1}});
    StartLevel();
    Frames(3);
    KillAllEnemies();
    ASSERT_TRUE(RunUntil([&] { return level->levelResult() == LevelResult::Win; }, 1.f));
    const double won = eng->scheduler().ScaledNow();
    // The item is dropped after the win is decided, so it can only delay the popup and has no
    // influence on the result.
    level->DropItem(Items::Gold, 1, {400.f, 400.f});
    ASSERT_FALSE(level->NoItemLying());
    if (pickedUp) {
        // Three seconds are well past the usual 1.2, so a missing popup at this point is due to
        // the lying item.
        RunFor(3.f);
        EXPECT_EQ(screens.wins, 0) << "still lying: no popup";
        // Deactivating the items is enough for them to count as no longer lying; no tank has to
        // reach them.
        for (engine::GameObject* item : level->RewardContainer()->children()) item->SetActive(false);
    }
    ASSERT_TRUE(RunUntil([&] { return screens.wins == 1; }, 13.f));
    // The picked-up case ends at about 3 seconds because that is when the items vanish, and the
    // other case at the limit of 12.
    EXPECT_NEAR(eng->scheduler().ScaledNow() - won, pickedUp ? 3.0 : 12.0, 3 * kFrame);
}

INSTANTIATE_TEST_SUITE_P(Items, WinWait, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "PickedUp" : "NeverReachable"); });

// At the cap the next enemy waits a delay drawn between 1 and 5 seconds; below the cap the
// field fills at once.
TEST_F(LevelFixture, AtTheCapTheNextEnemyWaitsOneToFiveSeconds) {
    profile->data.gamePlayData.maxTankAtSameTime = 2;
    // Twelve rounds replace 12 enemies on top of the first 2, which makes 14 of 40, so the roster
    // can't run dry during the test.
    Prepare({{E::TankEnemy1, 40}});
    StartLevel();
    ASSERT_TRUE(RunUntil([&] { return LiveEnemies().size() == 2u; }, 2.f));
    float lowest = 10.f, highest = 0.f;
    for (int round = 0; round < 12; ++round) {
        const float delay = level->Data().delayNextSpawnEnemy;
        // The lower bound gives way by one frame, as a frame may already have been counted off the
        // drawn delay when it is read.
        EXPECT_GE(delay, 1.f - kFrame);
        EXPECT_LE(delay, 5.f);
        lowest = std::min(lowest, delay);
        highest = std::max(highest, delay);
        LiveEnemies().front()->Destroy();
        Frame();
        const double freed = eng->scheduler().ScaledNow();
        ASSERT_TRUE(RunUntil([&] { return LiveEnemies().size() == 2u; }, 6.f));
        EXPECT_NEAR(eng->scheduler().ScaledNow() - freed, delay, 0.6f) << "the refill waited its delay";
    }
    // If the delays are spread evenly over the four-second range, twelve draws fall within one
    // second of each other about twice in a million runs.
    EXPECT_GT(highest - lowest, 1.f) << "the delays are drawn, not fixed";
}

// A revive gives the bullet level and shot count the player carried back to the profile and so
// to the tank made again; declining it starts the next level from the defaults.
TEST_F(LevelFixture, ReviveRestoresTheCarriedBulletsToTheProfileAndTheNewTank) {
    SetCompletedLevels(1);
    Prepare({{E::TankEnemy1, 3}});
    StartLevel();
    TankController* first = level->TankAlly();
    ASSERT_NE(first, nullptr);
    first->data.bulletLevel = 3;
    first->data.bulletMaxCount = 2;
    // The controller is told of the new values while the tank still lives, so they can be given
    // back after its death.
    level->UpdateBulletData();
    level->Data().Life = 1;
    first->Destroy();
    ASSERT_TRUE(RunUntil([&] { return screens.revives == 1; }, 3.f));
    // During the offer the profile is already back at level 1, so declining needs no further reset
    // and the revive alone brings 3 and 2 back.
    EXPECT_EQ(profile->data.bulletData.bulletLevel, 1) << "cached while the offer runs";
    screens.revive();
    EXPECT_EQ(profile->data.bulletData.bulletLevel, 3);
    EXPECT_EQ(profile->data.bulletData.bulletMaxCount, 2);
    // The pointer may be null or still the old tank for a while, and a new tank has its bullet
    // data only once it is ready, so all three are checked before reading it.
    ASSERT_TRUE(RunUntil(
        [&] { return level->TankAlly() && level->TankAlly() != first && level->TankAlly()->data.ready; }, 5.f));
    EXPECT_EQ(level->TankAlly()->data.bulletLevel, 3);
    EXPECT_EQ(level->TankAlly()->data.bulletMaxCount, 2);
}

}  // namespace
}  // namespace leveltest
