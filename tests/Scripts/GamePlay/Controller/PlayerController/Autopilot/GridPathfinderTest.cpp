// Path-finding over tiny maps: around metal, through a brick when that is cheaper than the
// way round, never over water, and to the nearest of several goals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GamePlay/Controller/PlayerController/Autopilot/GridPathfinder.h"

namespace {

// Rows top first: '.' empty, '#' brick, 'M' metal, '~' water, 'S' start, 'G' goal.
struct Maze {
    GridPathfinder grid;
    GridPoint start;
    explicit Maze(const std::vector<std::string>& rows, int32_t brickCost = 3) {
        const int32_t h = static_cast<int32_t>(rows.size());
        const int32_t w = static_cast<int32_t>(rows[0].size());
        grid.Reset(w, h);
        grid.brickCost = brickCost;
        for (int32_t r = 0; r < h; ++r)
            for (int32_t x = 0; x < w; ++x) {
                const GridPoint p{x, h - 1 - r};
                switch (rows[static_cast<size_t>(r)][static_cast<size_t>(x)]) {
                    case '#':
                        grid.Set(p, GridCellKind::Brick);
                        break;
                    case 'M':
                        grid.Set(p, GridCellKind::Metal);
                        break;
                    case '~':
                        grid.Set(p, GridCellKind::Water);
                        break;
                    case 'S':
                        start = p;
                        break;
                    default:
                        break;
                }
            }
        for (int32_t r = 0; r < h; ++r)
            for (int32_t x = 0; x < w; ++x)
                if (rows[static_cast<size_t>(r)][static_cast<size_t>(x)] == 'G') grid.AddGoal({x, h - 1 - r});
    }
};

struct PathCase {
    const char* name;
    std::vector<std::string> rows;
    bool found;
    int32_t cost;  // of the path, when found
    int32_t bricksCrossed;
};

const PathCase kCases[] = {
    {"StraightAcrossOpenGround", {"S...G"}, true, 4, 0},
    {"AroundAMetalWall", {"S.M.G", "..M..", "....."}, true, 8, 0},
    {"ThroughABrickWhenTheWayRoundIsLonger", {"S.#.G", "MMMM.", "....."}, true, 4 + 3, 1},
    {"AroundABrickWhenThatIsCheaper", {"S.#.G", ".....", "....."}, true, 6, 0},
    {"NoPathOverWater", {"S.~.G", "..~..", "..~.."}, false, 0, 0},
    {"NoPathThroughMetal", {"SMG"}, false, 0, 0},
    {"TheNearerOfTwoGoals", {"G...S.G"}, true, 2, 0},
};

class GridPathfinderCases : public ::testing::TestWithParam<PathCase> {};

TEST_P(GridPathfinderCases, FindsTheCheapestWay) {
    const PathCase& c = GetParam();
    Maze m(c.rows);
    std::vector<GridPoint> path;
    ASSERT_EQ(m.grid.FindPath(m.start, path), c.found);
    if (!c.found) {
        EXPECT_TRUE(path.empty());
        return;
    }
    EXPECT_EQ(m.grid.lastCost(), c.cost);
    // Each step is to a neighbour, over passable cells, and the path ends on a goal.
    GridPoint at = m.start;
    int32_t bricks = 0;
    for (const GridPoint& p : path) {
        EXPECT_EQ(std::abs(p.x - at.x) + std::abs(p.y - at.y), 1);
        EXPECT_TRUE(m.grid.Passable(p));
        if (m.grid.At(p) == GridCellKind::Brick) ++bricks;
        at = p;
    }
    EXPECT_EQ(bricks, c.bricksCrossed);
    std::vector<GridPoint> again;
    Maze fresh(c.rows);
    fresh.grid.ClearGoals();
    fresh.grid.AddGoal(at);
    EXPECT_TRUE(fresh.grid.FindPath(m.start, again)) << "the path must end on a goal cell";
}

INSTANTIATE_TEST_SUITE_P(Maps, GridPathfinderCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

TEST(GridPathfinder, StartingOnAGoalIsAnEmptyPath) {
    Maze m({"SG"});
    m.grid.AddGoal(m.start);
    std::vector<GridPoint> path{{9, 9}};
    EXPECT_TRUE(m.grid.FindPath(m.start, path));
    EXPECT_TRUE(path.empty());
}

TEST(GridPathfinder, RepeatedSearchesGiveTheSameAnswer) {
    // The search reuses its buffers (stamps instead of clearing): a second search on a changed
    // grid must not see the first one's costs.
    Maze m({"S.#.G", "MMMM.", "....."});
    std::vector<GridPoint> path;
    ASSERT_TRUE(m.grid.FindPath(m.start, path));
    EXPECT_EQ(m.grid.lastCost(), 7);
    m.grid.Set({2, 2}, GridCellKind::Metal);  // the brick becomes metal: walled in
    EXPECT_FALSE(m.grid.FindPath(m.start, path));
    EXPECT_TRUE(path.empty());
    m.grid.Set({2, 2}, GridCellKind::Empty);
    ASSERT_TRUE(m.grid.FindPath(m.start, path));
    EXPECT_EQ(m.grid.lastCost(), 4);
}

TEST(GridPathfinder, GoalsOnBlockedCellsAreIgnored) {
    Maze m({"S.M~"});
    m.grid.AddGoal({2, 0});
    m.grid.AddGoal({3, 0});
    EXPECT_EQ(m.grid.GoalCount(), 0u);
    std::vector<GridPoint> path;
    EXPECT_FALSE(m.grid.FindPath(m.start, path));
}

TEST(GridPathfinder, OutsideTheGridIsMetal) {
    GridPathfinder g;
    g.Reset(2, 2);
    EXPECT_EQ(g.At({-1, 0}), GridCellKind::Metal);
    EXPECT_EQ(g.At({0, 2}), GridCellKind::Metal);
    EXPECT_FALSE(g.Passable({2, 0}));
}

}  // namespace
