// The starting boosters: choosing them, where the carrier drops them, when, and what each costs;
// and what leaving the level in the middle of a drop must leave behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "RewardsTestSupport.h"

namespace {

using namespace rewardstest;

// Steps the engine by hand so that a timed drop can be followed landing by landing. The tests
// choose boosters through the controller's static calls, start the drop on the fixture's
// controller, then read the reward container and the profile's balances to see what was delivered
// and charged.
class StartingBoosterTest : public RewardsFixture {
protected:
    void Give(Items item, int32_t amount) { profile->OnSetBalance(item, amount); }

    // One pickup as seen in the frame it appeared. The event count and the balance are sampled
    // then, not at the end, so a charge can be tied to its own landing.
    struct Landing {
        float at;  // seconds after the drop started
        Items item;
        Vec2 position;
        int currencyEvents;
        int32_t balance;  // of the item, right after it landed
    };

    // Runs 1/100 s frames for `seconds`, writing down every pickup that appears.
    std::vector<Landing> Watch(float seconds, double start) {
        // Pickups are told apart by index: Lying() keeps creation order, so entries from `seen`
        // onwards are new. This holds only while no pickup is hidden during the watch, since a
        // shorter list would make a new one look old. `start` comes from the caller so that
        // consecutive watches share one time zero.
        std::vector<Landing> landings;
        size_t seen = Lying().size();
        const double until = eng->scheduler().ScaledNow() + seconds;
        while (eng->scheduler().ScaledNow() < until) {
            eng->Step(0.01f);
            const std::vector<ItemBase*> now = Lying();
            for (size_t i = seen; i < now.size(); ++i)
                landings.push_back({static_cast<float>(eng->scheduler().ScaledNow() - start), now[i]->item,
                                    now[i]->gameObject()->position(), heard[EventId::UpdateCurrency],
                                    profile->GetBalance(now[i]->item)});
            seen = now.size();
        }
        return landings;
    }
};

TEST_F(StartingBoosterTest, ChoosingRefusesRepeatsAndBoostersThePlayerDoesNotOwn) {
    Give(Items::ItemShieldTank, 1);
    EXPECT_FALSE(LevelViewController::AddStartingBooster(Items::ItemIce)) << "none owned";
    EXPECT_TRUE(LevelViewController::AddStartingBooster(Items::ItemShieldTank));
    EXPECT_FALSE(LevelViewController::AddStartingBooster(Items::ItemShieldTank)) << "already chosen";
    EXPECT_TRUE(LevelViewController::HaveStartingBooster(Items::ItemShieldTank));
    EXPECT_EQ(LevelViewController::StartingBoosters(), std::vector<Items>{Items::ItemShieldTank});

    EXPECT_FALSE(LevelViewController::RemoveStartingBooster(Items::ItemIce));
    EXPECT_TRUE(LevelViewController::RemoveStartingBooster(Items::ItemShieldTank));
    EXPECT_FALSE(LevelViewController::HaveStartingBooster(Items::ItemShieldTank));
    EXPECT_EQ(profile->GetBalance(Items::ItemShieldTank), 1) << "choosing costs nothing yet";
}

TEST_F(StartingBoosterTest, ThreeBoostersLandAtDistinctEmptyCellsNearTheTankOnTimeAndCostOneEach) {
    BuildMap();
    const Cell tankCell{2, 1};
    PlacePlayer(tankCell);
    const Items chosen[] = {Items::ItemShieldTank, Items::ItemIce, Items::ItemLife};
    for (Items item : chosen) {
        // Two of each, so that a balance of 1 after landing shows one unit spent rather than the
        // whole stock cleared.
        Give(item, 2);
        ASSERT_TRUE(LevelViewController::AddStartingBooster(item));
    }
    // Registered after the balances are set, so that any currency event raised by Give stays out
    // of the counts, which must run 1, 2, 3.
    Listen(EventId::UpdateCurrency);

    const double start = eng->scheduler().ScaledNow();
    controller->DropStartingBooster();
    EXPECT_TRUE(LevelViewController::DroppingBooster()) << "marked running at once";
    std::vector<Landing> landings = Watch(2.f, start);
    // A second request while the carrier is on its way starts nothing more.
    controller->DropStartingBooster();
    // The first watch ends at 2 s, before anything is due, and this one runs on to about 5 s, past
    // the last landing expected at 3.8 s. Both pass the same `start`, so the times compare
    // directly.
    std::vector<Landing> rest = Watch(3.f, start);
    landings.insert(landings.end(), rest.begin(), rest.end());

    ASSERT_EQ(landings.size(), 3u);
    const float expectedAt[] = {3.5f, 3.6f, 3.8f};
    std::vector<Cell> cells;
    for (size_t i = 0; i < landings.size(); ++i) {
        SCOPED_TRACE(i);
        // A landing is noticed only after the 0.01 s frame that contains it, so the tolerance is
        // just over one frame.
        EXPECT_NEAR(landings[i].at, expectedAt[i], 0.011f);
        EXPECT_EQ(landings[i].item, chosen[i]);
        EXPECT_EQ(landings[i].currencyEvents, static_cast<int>(i) + 1) << "UpdateCurrency per booster";
        EXPECT_EQ(landings[i].balance, 1) << "one unit spent";
        // Going from position to cell and back must give the identical point; an off-centre drop
        // would come back shifted.
        const Cell cell = map_->WorldPointToCell(landings[i].position);
        EXPECT_EQ(map_->CellToWorldPoint(cell), landings[i].position) << "a cell's centre";
        EXPECT_TRUE(map_->IsEmptyCell(cell));
        // The tank is right of the middle and above it: cells are drawn towards the middle.
        EXPECT_TRUE(cell.x <= tankCell.x && cell.x >= tankCell.x - 4) << cell.x;
        // With the tank at (2, 1) and the middle at -1, both axes run downwards: x may be -2 to 2
        // and y -3 to 1.
        EXPECT_TRUE(cell.y <= tankCell.y && cell.y >= tankCell.y - 4) << cell.y;
        for (Cell other : cells) EXPECT_FALSE(other.x == cell.x && other.y == cell.y) << "distinct cells";
        cells.push_back(cell);
    }

    // The carrier came in from beyond the right edge, at the height of the highest drop.
    ASSERT_EQ(controller->tankContainer->childCount(), 1u);
    // Read some 5 s after the request, and still expected at the point where it entered.
    const Vec2 carrier = controller->tankContainer->GetChild(0)->position();
    float highest = landings[0].position.y;
    for (const Landing& l : landings) highest = std::max(highest, l.position.y);
    EXPECT_FLOAT_EQ(carrier.x, map_->CellToWorldPoint({kMapMax, kMapMax}).x + 3.f);
    EXPECT_FLOAT_EQ(carrier.y, highest);

    EXPECT_TRUE(LevelViewController::StartingBoosters().empty());
    EXPECT_FALSE(LevelViewController::DroppingBooster());
}

TEST_F(StartingBoosterTest, FreePositionsLeanTowardsTheMiddleAndKeepEveryCellTaken) {
    BuildMap();
    // dirX and dirY are the signs in which free cells are expected, seen from the tank.
    struct Case {
        Cell tank;
        int dirX, dirY;
    };
    // The middle of a map from -6 to 5 is at -1 (the sum of the corners' coordinates).
    const Case cases[] = {{{-4, -4}, 1, 1}, {{3, 3}, -1, -1}, {{-1, 2}, 1, -1}, {{0, -1}, -1, 1}};
    // A tank exactly on the middle looks in the positive direction: (-1, 2) gives +1 in x because
    // -1 is not beyond the middle, and -1 in y because 2 is.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tank.x << "," << c.tank.y);
        AllyController* tank = PlacePlayer(c.tank);
        const std::vector<Vec2> positions = controller->GetFreePosition(1);
        EXPECT_GT(positions.size(), 1u) << "every cell taken is returned, not only the first";
        for (Vec2 p : positions) {
            const Cell cell = map_->WorldPointToCell(p);
            // Multiplying by the expected sign lets one range of 0 to 4 serve both directions. For
            // the tank at (3, 3), cell (0, 2) gives dx = 3 and dy = 1.
            const int dx = (cell.x - c.tank.x) * c.dirX, dy = (cell.y - c.tank.y) * c.dirY;
            EXPECT_TRUE(dx >= 0 && dx <= 4 && dy >= 0 && dy <= 4) << cell.x << "," << cell.y;
        }
        // Each case spawns its own tank, so the old one is hidden before the next is placed.
        tank->gameObject()->SetActive(false);
    }
}

TEST_F(StartingBoosterTest, InAPocketWithOneFreeCellTheSecondBoosterFallsOnTheTank) {
    // The tank stands on cover in the corner of the map, the cells around it are metal but one.
    const Cell tankCell{-5, -5};
    const Cell freeCell{-3, -2};
    // The tank at (-5, -5) lies below the middle on both axes, so the cells considered are the 5 x
    // 5 square up to (-1, -1). Metal fills 23 of its 25 cells, leaving the tank's own and the free
    // one. The tank's cell is cover, which does not count as empty, so it cannot be picked as a
    // free cell.
    std::vector<Cell> blocks;
    for (int x = tankCell.x; x <= tankCell.x + 4; ++x)
        for (int y = tankCell.y; y <= tankCell.y + 4; ++y)
            if (!(x == tankCell.x && y == tankCell.y) && !(x == freeCell.x && y == freeCell.y))
                blocks.push_back({x, y});
    BuildMap(blocks, {tankCell});
    AllyController* tank = PlacePlayer(tankCell);
    const Vec2 tankAt = tank->gameObject()->position();

    // Two positions are asked for where one cell is free; the shortfall is made up with the tank's
    // position, after the free cell.
    const std::vector<Vec2> positions = controller->GetFreePosition(2);
    ASSERT_EQ(positions.size(), 2u);
    EXPECT_EQ(positions[0], map_->CellToWorldPoint(freeCell));
    EXPECT_EQ(positions[1], tankAt);

    // The same through a drop.
    Give(Items::ItemShieldTank, 1);
    Give(Items::ItemStar, 1);
    ASSERT_TRUE(LevelViewController::AddStartingBooster(Items::ItemShieldTank));
    ASSERT_TRUE(LevelViewController::AddStartingBooster(Items::ItemStar));
    controller->DropStartingBooster();
    // Long enough for both, as a second booster lands about 3.6 s after the request.
    RunFor(4.f);
    const std::vector<ItemBase*> lying = Lying();
    ASSERT_EQ(lying.size(), 2u);
    EXPECT_EQ(map_->WorldPointToCell(lying[0]->gameObject()->position()), freeCell);
    EXPECT_EQ(lying[1]->gameObject()->position(), tankAt);
}

TEST_F(StartingBoosterTest, NothingChosenDropsNothingAndLeavesNoMark) {
    BuildMap();
    PlacePlayer({0, 0});
    controller->DropStartingBooster();
    EXPECT_FALSE(LevelViewController::DroppingBooster());
    // Waits past 3.5 s, when a first booster would have landed.
    RunFor(4.f);
    EXPECT_TRUE(Lying().empty());
    EXPECT_EQ(controller->tankContainer->childCount(), 0u) << "no carrier for nothing";
}

TEST_F(StartingBoosterTest, LeavingTheLevelDuringADropStopsItAndChargesNothingUndelivered) {
    BuildMap();
    PlacePlayer({0, 0});
    Give(Items::ItemShieldTank, 1);
    Give(Items::ItemIce, 1);
    ASSERT_TRUE(LevelViewController::AddStartingBooster(Items::ItemShieldTank));
    ASSERT_TRUE(LevelViewController::AddStartingBooster(Items::ItemIce));
    controller->DropStartingBooster();
    // Stops between the request and the first landing at 3.5 s, so both boosters are still
    // undelivered.
    RunFor(2.f);
    ASSERT_TRUE(LevelViewController::DroppingBooster());

    // The game scene ends: its controller goes with it.
    eng->world().Destroy(controller->gameObject());
    // Lying() and TakeAll() go through this pointer, so they must not be used from here on; the
    // checks below read the new controller's container instead.
    controller = nullptr;
    Frame();
    // The mark lives in the session state, not in the controller, so destroying the object does
    // not by itself clear it.
    EXPECT_FALSE(LevelViewController::DroppingBooster()) << "the running mark must not outlive the level";
    EXPECT_TRUE(LevelViewController::StartingBoosters().empty());
    // Reaches about 5 s after the request, when both boosters would have landed had the sequence
    // gone on.
    RunFor(3.f);
    EXPECT_EQ(profile->GetBalance(Items::ItemShieldTank), 1) << "nothing was delivered, nothing paid";
    EXPECT_EQ(profile->GetBalance(Items::ItemIce), 1);

    // The next level can drop boosters again.
    engine::GameObject* root = eng->world().CreateObject("NextLevel");
    // Wired by hand with what this drop uses. The map is an object of its own, not a child of the
    // destroyed controller, so it still serves here.
    auto* next = root->AddComponent<LevelViewController>();
    next->SetEnabled(false);
    next->prefabConfigs = ConfigRef<PrefabConfigs>::Of(prefabTable);
    next->tankContainer = eng->world().CreateObject("Tanks", root);
    next->rewardContainer = eng->world().CreateObject("Rewards", root);
    next->SetTankAlly(Spawn<AllyController>("TankAlly1", {0.5f, 0.5f}));
    // The choice has to be made again because the list was emptied with the old level; it is
    // accepted because the unit was never spent.
    ASSERT_TRUE(LevelViewController::AddStartingBooster(Items::ItemIce));
    next->DropStartingBooster();
    RunFor(4.f);
    EXPECT_EQ(next->rewardContainer->childCount(), 1u);
    EXPECT_EQ(profile->GetBalance(Items::ItemIce), 0);
}

TEST_F(StartingBoosterTest, StoppingADropForgetsItEvenWhileItsObjectLives) {
    BuildMap();
    PlacePlayer({0, 0});
    Give(Items::ItemLife, 1);
    ASSERT_TRUE(LevelViewController::AddStartingBooster(Items::ItemLife));
    controller->DropStartingBooster();
    RunFor(1.5f);
    // Unlike the destroyed controller above, this one stays alive, so the pending sequence has to
    // be cancelled by the stop itself. Waiting 3 s more reaches 4.5 s, past the landing time.
    LevelRewardsProbe::StopBoosterDrop(*controller);
    EXPECT_FALSE(LevelViewController::DroppingBooster());
    RunFor(3.f);
    EXPECT_TRUE(Lying().empty()) << "the stale sequence must not deliver";
    EXPECT_EQ(profile->GetBalance(Items::ItemLife), 1);
}

}  // namespace
