// Tile colliders: merged rectangles that cover the solid cells exactly, local rebuilds when a
// cell changes, the tile filter, and bodies meeting (or no longer meeting) the cells.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>

#include "engine/Core/Random.h"
#include "PhysicsTestSupport.h"

namespace engine {
namespace {

using namespace physics_test;
using Rect = TilemapCollider2D::Rect;

// Gives rectangles an order and comparison by value, so they can be kept in a std::set and looked
// up after a rebuild.
std::tuple<int, int, int, int> Key(const Rect& r) { return {r.x, r.y, r.width, r.height}; }

// Every solid cell covered by exactly one rectangle, nothing else covered; the world holds one
// fixture per rectangle.
void ExpectExactCover(const Tilemap& map, const TilemapCollider2D& col, const std::set<std::string>& solidTiles = {}) {
    // Counts how many rectangles lie over each x, y; a count of 2 would reveal an overlap.
    std::map<std::pair<int, int>, int> cover;
    for (const Rect& r : col.Rectangles())
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x) ++cover[{x, y}];
    int solid = 0;
    // Visits z as well, while the cover knows only x and y, so this helper suits maps whose bounds
    // are one layer deep. On deeper maps a solid column would be compared once per layer.
    map.bounds().ForEach([&](Cell c) {
        const std::string& t = map.GetTile(c);
        // An empty solidTiles set means that any painted tile is solid.
        bool isSolid = !t.empty() && (solidTiles.empty() || solidTiles.count(t));
        auto it = cover.find({c.x, c.y});
        int n = it == cover.end() ? 0 : it->second;
        if (isSolid) ++solid;
        EXPECT_EQ(n, isSolid ? 1 : 0) << "cell " << c.x << "," << c.y;
    });
    // The loop above looks only inside the map's bounds. Once those cells match, a larger total
    // here means that a rectangle covers cells outside them.
    int covered = 0;
    for (auto& [cell, n] : cover) covered += n;
    EXPECT_EQ(covered, solid) << "rectangles reach outside the solid cells";
    EXPECT_EQ(static_cast<int>(col.Rectangles().size()), col.RectangleCount());
}

// A map painted before its collider is added, so the collider finds the finished cells and builds
// at once, without a step. The cell size is set before that too.
struct Fixture {
    Engine eng;
    GameObject* object = nullptr;
    Tilemap* map = nullptr;
    TilemapCollider2D* col = nullptr;
    explicit Fixture(const std::vector<std::string>& rows, Vec2 cellSize = {1, 1}) {
        object = eng.world().CreateObject("map");
        map = object->AddComponent<Tilemap>();
        map->cellSize = cellSize;
        Paint(*map, rows);
        col = object->AddComponent<TilemapCollider2D>();
    }
};

struct MergeCase {
    const char* name;
    std::vector<std::string> rows;
    int rectangles;
};

class Merges : public ::testing::TestWithParam<MergeCase> {};

TEST_P(Merges, IntoFewRectanglesThatCoverExactly) {
    Fixture f(GetParam().rows);
    EXPECT_EQ(f.col->RectangleCount(), GetParam().rectangles);
    ExpectExactCover(*f.map, *f.col);
    // The map is the only physics object in the scene, so the world's fixture count must equal the
    // rectangle count.
    EXPECT_EQ(f.eng.physics().GetStats().fixtures, GetParam().rectangles);
}

// Checker cells share no edge, so its five cells stay five boxes. The ring splits into its top
// row, its bottom row and one cell on each side; the staircase has four rows of different widths,
// hence four rectangles.
INSTANTIATE_TEST_SUITE_P(
    Shapes, Merges,
    ::testing::Values(MergeCase{"Empty", {"...", "..."}, 0}, MergeCase{"Single", {"#"}, 1},
                      MergeCase{"Block", {"####", "####", "####"}, 1}, MergeCase{"Row", {"######"}, 1},
                      MergeCase{"Column", {"#", "#", "#", "#"}, 1}, MergeCase{"Checker", {"#.#", ".#.", "#.#"}, 5},
                      MergeCase{"Ell", {"#..", "#..", "###"}, 2}, MergeCase{"Ring", {"####", "#..#", "####"}, 4},
                      MergeCase{"Staircase", {"#...", "##..", "###.", "####"}, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TilemapCollider, BattleSizedMapMergesFarBelowOneBoxPerCell) {
    Engine eng;
    GameObject* o = eng.world().CreateObject("map");
    auto* map = o->AddComponent<Tilemap>();
    int cells = 0;
    // Bricks come in 2x2 blocks on a battle map; 40 % of the blocks are painted.
    for (int by = 0; by < 13; ++by)
        for (int bx = 0; bx < 13; ++bx)
            if ((bx * 7 + by * 3) % 5 < 2)
                for (int k = 0; k < 4; ++k, ++cells) map->SetTile(Cell{bx * 2 + k % 2, by * 2 + k / 2, 0}, "brick");
    auto* col = o->AddComponent<TilemapCollider2D>();
    ExpectExactCover(*map, *col);
    // One rectangle per block would be cells / 4, so the limit of cells / 3 leaves room for a few
    // split blocks but not for a box per cell or per row of a block.
    EXPECT_LT(col->RectangleCount(), cells / 3);
}

// Clearing a cell touches only the rectangle that held it: one removed, the rest of it re-merged,
// every other rectangle left alone.
struct ClearCase {
    const char* name;
    Cell cell;
    // The most pieces the rest of the 5x5 block may be cut into. A corner cell leaves at most 2;
    // an edge cell 3, such as the 5x4 part plus two cells on either side of the gap; the centre 4.
    int maxBuilt;
};

class ClearingACell : public ::testing::TestWithParam<ClearCase> {};

TEST_P(ClearingACell, RebuildsOnlyTheRectangleThatHeldIt) {
    // A 5x5 block on the left and a separate 3x1 strip and a column on the right.
    Fixture f({"#####.###", "#####....", "#####...#", "#####...#", "#####...#"});
    ASSERT_EQ(f.col->RectangleCount(), 3);
    std::set<std::tuple<int, int, int, int>> before;
    for (auto& r : f.col->Rectangles()) before.insert(Key(r));
    // Drops the counts of the first build, so that the numbers below belong to the one ClearTile
    // call. That call updates the collider directly; no step runs in between.
    f.col->ResetStats();

    f.map->ClearTile(GetParam().cell);
    const auto& s = f.col->stats();
    EXPECT_EQ(s.rectanglesRemoved, 1);
    EXPECT_GE(s.rectanglesBuilt, 1);
    EXPECT_LE(s.rectanglesBuilt, GetParam().maxBuilt);
    EXPECT_EQ(s.fullRebuilds, 0);
    ExpectExactCover(*f.map, *f.col);
    int untouched = 0;
    // A piece of the cut block cannot equal an old key, because every old rectangle was either
    // that whole block or lies elsewhere. So exactly the strip and the column are found again.
    for (auto& r : f.col->Rectangles()) untouched += before.count(Key(r)) ? 1 : 0;
    EXPECT_EQ(untouched, 2) << "the two rectangles away from the cell are the same as before";
    EXPECT_EQ(f.eng.physics().GetStats().fixtures, f.col->RectangleCount());
}

INSTANTIATE_TEST_SUITE_P(Cells, ClearingACell,
                         ::testing::Values(ClearCase{"Corner", {0, 0, 0}, 2}, ClearCase{"Edge", {2, 0, 0}, 3},
                                           ClearCase{"Centre", {2, 2, 0}, 4}, ClearCase{"TopRow", {4, 4, 0}, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TilemapCollider, ClearingTheLastCellOfARectangleRemovesIt) {
    Fixture f({"#.#"});
    f.col->ResetStats();
    // The rectangle is a single cell, so nothing is left to merge again and no replacement is
    // built.
    f.map->ClearTile(Cell{2, 0, 0});
    EXPECT_EQ(f.col->RectangleCount(), 1);
    EXPECT_EQ(f.col->stats().rectanglesRemoved, 1);
    EXPECT_EQ(f.col->stats().rectanglesBuilt, 0);
}

struct PaintCase {
    const char* name;
    std::vector<std::string> rows;
    Cell cell;
    int rectanglesAfter;
};

class PaintingACell : public ::testing::TestWithParam<PaintCase> {};

TEST_P(PaintingACell, GrowsAStripOrAddsOneBox) {
    Fixture f(GetParam().rows);
    f.col->ResetStats();
    f.map->SetTile(GetParam().cell, "brick");
    EXPECT_EQ(f.col->RectangleCount(), GetParam().rectanglesAfter);
    // A painted cell either becomes a box of its own or replaces one neighbour by a longer
    // rectangle, so at most one is built and one removed.
    EXPECT_LE(f.col->stats().rectanglesBuilt, 1);
    EXPECT_LE(f.col->stats().rectanglesRemoved, 1);
    ExpectExactCover(*f.map, *f.col);
}

// Blank rows and dots count as part of the map's bounds, so painting there does not grow the map.
// Beside the 2x2 block, one cell cannot extend a side two cells high and stays separate. In the
// hole, the cell joins one neighbour: four rectangles remain, not five, and the full 3x3 square is
// not merged into one.
INSTANTIATE_TEST_SUITE_P(Cells, PaintingACell,
                         ::testing::Values(PaintCase{"RowEnd", {"##..", "...."}, {2, 1, 0}, 1},
                                           PaintCase{"RowStart", {".##.", "...."}, {0, 1, 0}, 1},
                                           PaintCase{"ColumnTop", {"....", "#...", "#..."}, {0, 2, 0}, 1},
                                           PaintCase{"ColumnBottom", {"#...", "#...", "...."}, {0, 0, 0}, 1},
                                           PaintCase{"Alone", {"#...", "...."}, {3, 0, 0}, 2},
                                           PaintCase{"BesideABlock", {"##..", "##.."}, {2, 0, 0}, 2},
                                           PaintCase{"InAHole", {"###", "#.#", "###"}, {1, 1, 0}, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

// Random painting and clearing keeps the cover exact after every change.
TEST(TilemapCollider, RandomEditsKeepAnExactCover) {
    Fixture f({"#..........#", "............", "............", "............", "............", "............",
               "............", "............", "............", "............", "............", "#..........#"});
    // The fixed seed makes a failure repeatable, so the edit number reported below leads back to
    // the same change.
    Random rng(42);
    for (int i = 0; i < 300; ++i) {
        // Edits must stay inside the painted 12x12 area, since growing the map would trigger
        // another full read and break the count checked at the end. Some edits change nothing,
        // such as clearing an empty cell, and the cover must survive those too.
        Cell c{rng.Range(0, 12), rng.Range(0, 12), 0};
        if (rng.Range(0, 10) < 6)
            f.map->SetTile(c, "brick");
        else
            f.map->ClearTile(c);
        ExpectExactCover(*f.map, *f.col);
        // Stops at the first bad edit; later edits would only repeat the same mismatch for many
        // cells.
        if (HasFailure()) {
            ADD_FAILURE() << "after edit " << i;
            return;
        }
    }
    // The stats are not reset in this test, so the build made when the collider was added is the
    // one counted here.
    EXPECT_EQ(f.col->stats().fullRebuilds, 1) << "only the first build read the whole map";
    EXPECT_EQ(f.eng.physics().GetStats().fixtures, f.col->RectangleCount());
}

TEST(TilemapCollider, ABodyPassesWhereTheCellWasCleared) {
    // A wall of half-unit cells across the path, two cells thick.
    std::vector<std::string> rows(12, "..##..");
    Fixture f(rows, {0.5f, 0.5f});
    f.object->SetPosition({0, -3});
    Steps(f.eng, 1);
    // The wall spans x 1..2 and y -3..3. A small body heads for it along y = 0.25.
    auto* ball = Ball(f.eng.world(), "ball", {-1, 0.25f}, 0.2f);
    ball->AddComponent<Mover>()->velocity = {3, 0};
    Steps(f.eng, 50);
    // At speed 3, 50 steps of 0.02 would carry the body from -1 to 2, but the wall's face at x = 1
    // stops its centre one radius earlier, at 0.8.
    EXPECT_NEAR(ball->position().x, 0.8f, 0.03f);

    // Open the two cells the body's row crosses (y = 0.25 is row 6 of the map).
    f.col->ResetStats();
    // In x, 1.25 / 0.5 gives column 2 and 1.75 / 0.5 column 3; in y, (0.25 + 3) / 0.5 = 6.5 gives
    // row 6. The opening is 0.5 high and the body 0.4 wide, so it just fits.
    f.map->ClearTile(f.map->WorldToCell({1.25f, 0.25f}));
    f.map->ClearTile(f.map->WorldToCell({1.75f, 0.25f}));
    EXPECT_EQ(f.col->stats().fullRebuilds, 0);
    Steps(f.eng, 50);
    // Another second at speed 3 from 0.8 would end near 3.8, well past the wall's far face at x =
    // 2.
    EXPECT_GT(ball->position().x, 3.f) << "through the gap";
}

TEST(TilemapCollider, OnlyFilteredTilesAreSolid) {
    Engine eng;
    GameObject* o = eng.world().CreateObject("map");
    auto* map = o->AddComponent<Tilemap>();
    Paint(*map, {"##..", "...."}, "brick");
    Paint(*map, {"..##", "...."}, "grass");
    map->SetTile(Cell{0, 0, 0}, "metal");
    auto* col = o->AddComponent<TilemapCollider2D>();
    // The filter is set after the collider has already built, so it must take effect on existing
    // cells right away. Brick and metal then form an L of three cells, which needs two rectangles.
    col->SetTiles({"brick", "metal"});
    ExpectExactCover(*map, *col, {"brick", "metal"});
    EXPECT_EQ(col->RectangleCount(), 2);

    col->ResetStats();
    // What counts is whether a cell's solidity changes, not its tile name. An empty cell turning
    // to grass, grass to water and brick to metal must all leave the rectangles alone.
    map->SetTile(Cell{3, 0, 0}, "grass");
    map->SetTile(Cell{2, 1, 0}, "water");  // grass becomes another non-solid tile
    EXPECT_EQ(col->stats().rectanglesBuilt + col->stats().rectanglesRemoved, 0);
    map->SetTile(Cell{1, 1, 0}, "metal");  // solid stays solid
    EXPECT_EQ(col->stats().rectanglesBuilt + col->stats().rectanglesRemoved, 0);
    // Here a grass cell does become solid, so the cover has to gain it.
    map->SetTile(Cell{3, 1, 0}, "brick");
    ExpectExactCover(*map, *col, {"brick", "metal"});
}

TEST(TilemapCollider, LayersAreFlattened) {
    Engine eng;
    GameObject* o = eng.world().CreateObject("map");
    auto* map = o->AddComponent<Tilemap>();
    map->SetTile(Cell{0, 0, 0}, "brick");
    map->SetTile(Cell{1, 0, 1}, "brick");
    map->SetTile(Cell{1, 0, 0}, "brick");
    auto* col = o->AddComponent<TilemapCollider2D>();
    // A column is solid if any layer has a tile there, so the tiles on z 0 and z 1 merge into one
    // 2x1 rectangle.
    EXPECT_EQ(col->RectangleCount(), 1);
    col->ResetStats();
    map->ClearTile(Cell{1, 0, 1});
    EXPECT_EQ(col->stats().rectanglesRemoved, 0) << "z 0 still fills the column";
    map->ClearTile(Cell{1, 0, 0});
    // Now the column at x = 1 is empty on both layers: the 2x1 rectangle goes and a 1x1 takes its
    // place, which leaves the count at 1.
    EXPECT_EQ(col->RectangleCount(), 1);
    EXPECT_EQ(col->stats().rectanglesRemoved, 1);
}

TEST(TilemapCollider, GrowingTheMapReadsItAgain) {
    Fixture f({"##"});
    f.col->ResetStats();
    // The first cell lies beyond the right and top of the 2x1 map and the second beyond its left,
    // at a negative x. Neither touches the first pair, so three rectangles result.
    f.map->SetTile(Cell{5, 3, 0}, "brick");
    f.map->SetTile(Cell{-2, 0, 0}, "brick");
    EXPECT_GE(f.col->stats().fullRebuilds, 1);
    EXPECT_EQ(f.col->RectangleCount(), 3);
    ExpectExactCover(*f.map, *f.col);
}

TEST(TilemapCollider, ShapesFollowTheObjectsPlaceAndScale) {
    Fixture f({"#"});
    f.object->SetPosition({10, 0});
    f.object->SetLocalScale({2, 2});
    // Called after the move and the scaling so that the shapes take on the new transform; the cell
    // painted next must be placed by it as well.
    f.col->Refresh();
    f.map->SetTile(Cell{1, 0, 0}, "brick");  // a neighbour added after the move
    RaycastHit hit[2];
    ASSERT_EQ(f.eng.physics().RayCast({0, 1}, {1, 0}, 20, LayerMask::All(), hit), 1);
    // At scale 2 the two cells span x 10 to 14 and y 0 to 2. The casts from both sides find the
    // outer faces at 10 and 14, and the ray at y = 4.5 passes above.
    EXPECT_NEAR(hit[0].point.x, 10.f, 1e-3f);
    ASSERT_EQ(f.eng.physics().RayCast({20, 1}, {-1, 0}, 20, LayerMask::All(), hit), 1);
    EXPECT_NEAR(hit[0].point.x, 14.f, 1e-3f);
    EXPECT_EQ(f.eng.physics().RayCast({0, 4.5f}, {1, 0}, 20, LayerMask::All(), hit), 0);
}

TEST(TilemapCollider, TakesItsLayerFromItsObject) {
    Engine eng;
    // The blocking rules between Water, Ally and Bullet come from the shipped layer file, so
    // changing them there can change this test's outcome.
    ASSERT_TRUE(eng.physics().LoadLayers(ShippedLayers()));
    const auto& layers = eng.physics().layers();
    GameObject* o = eng.world().CreateObject("water");
    o->SetLayer(layers.IndexOf("Water"));
    auto* map = o->AddComponent<Tilemap>();
    Paint(*map, {"#", "#", "#"});
    o->SetPosition({2, -1.5f});
    auto* col = o->AddComponent<TilemapCollider2D>();
    EXPECT_EQ(col->layer(), layers.IndexOf("Water"));
    auto* tank = Ball(eng.world(), "tank", {0, 0}, 0.4f, layers.IndexOf("Ally"));
    auto* shot = Ball(eng.world(), "shot", {0, 1}, 0.1f, layers.IndexOf("Bullet"));
    tank->AddComponent<Mover>()->velocity = {3, 0};
    shot->AddComponent<Mover>()->velocity = {3, 0};
    Steps(eng, 50);
    // The map's left face is at x = 2, which stops the tank of radius 0.4 at 1.6. The bullet is
    // not blocked and covers its full 3 units in the 50 steps.
    EXPECT_NEAR(tank->position().x, 1.6f, 0.03f);
    EXPECT_GT(shot->position().x, 2.9f);
    RaycastHit hit[1];
    // The ray starts inside the tank, but neither mask includes its layer, so only the map can
    // answer.
    EXPECT_EQ(eng.physics().RayCast({0, 0}, {1, 0}, 5, LayerMask::FromNames({"Bricks"}), hit), 0);
    EXPECT_EQ(eng.physics().RayCast({0, 0}, {1, 0}, 5, LayerMask::FromNames({"Water"}), hit), 1);
}

TEST(TilemapCollider, ChangesWhileInactiveAreReadOnReturn) {
    Fixture f({"###"});
    f.object->SetActive(false);
    // Deactivating the object removes its fixtures, so the cell is cleared while the collider has
    // no shapes. On return it must read the map afresh and come back as two boxes.
    EXPECT_EQ(f.eng.physics().GetStats().fixtures, 0);
    f.map->ClearTile(Cell{1, 0, 0});
    f.object->SetActive(true);
    EXPECT_EQ(f.col->RectangleCount(), 2);
    ExpectExactCover(*f.map, *f.col);
}

TEST(TilemapCollider, TilemapListedAfterTheColliderIsFoundAtStart) {
    Engine eng;
    GameObject* o = eng.world().CreateObject("map");
    auto* col = o->AddComponent<TilemapCollider2D>();
    auto* map = o->AddComponent<Tilemap>();
    Paint(*map, {"##"});
    // When the collider was added there was no Tilemap to find, and adding and painting one later
    // does not wake it. The first step makes the link; from then on edits are followed at once.
    EXPECT_EQ(col->RectangleCount(), 0);
    Steps(eng, 1);
    EXPECT_EQ(col->RectangleCount(), 1);
    map->ClearTile(Cell{0, 0, 0});
    EXPECT_EQ(col->RectangleCount(), 1);
    // The count is 1 both before and after the clear, so only this check shows that the rectangle
    // shrank to the remaining cell.
    ExpectExactCover(*map, *col);
}

// A body resting against bricks while a cell of the same merged rectangle is shot away: the
// rectangle is rebuilt under it, but the touch goes on, so no end and no second begin. The
// cell goes while contacts are being delivered (here: when another body leaves the map),
// which is the case where the rebuilt touch would otherwise be judged before Box2D sees it.
TEST(TilemapCollider, RebuildUnderATouchingBodyIsNotANewTouch) {
    Fixture f({"#", "#", "#", "#", "#"});
    f.object->SetPosition({2, -2.5f});
    std::vector<std::string> log;
    auto* listener = Listen(f.object, log);
    auto* visitor = Ball(f.eng.world(), "visitor", {1.2f, 2}, 0.3f);
    auto* tank = Ball(f.eng.world(), "tank", {0, -1}, 0.4f);
    auto* visitorMove = visitor->AddComponent<Mover>();
    auto* tankMove = tank->AddComponent<Mover>();
    visitorMove->velocity = {2, 0};
    // The tank has no speed yet, so the visitor touches first and the order of the two begin lines
    // is fixed. It needs 0.5 units at speed 2, about 13 of these 20 steps.
    Steps(f.eng, 20);
    tankMove->velocity = {2, 0};
    Steps(f.eng, 60);
    ASSERT_EQ(log, (std::vector<std::string>{"begin map <- visitor", "begin map <- tank"}));

    // The cleared cell covers y -2.5 to -1.5, while the tank spans -1.4 to -0.6. The tank's own
    // cell stays, though it belongs to the same 1x5 rectangle and is rebuilt with it.
    listener->onEnd = [&](const Contact2D&) { f.map->ClearTile(Cell{0, 0, 0}); };
    log.clear();
    f.col->ResetStats();
    visitorMove->velocity = {-2, 0};
    Steps(f.eng, 20);
    // Without this check the log below could match simply because no rebuild took place.
    ASSERT_EQ(f.col->stats().rectanglesRemoved, 1) << "the tank's rectangle was rebuilt";
    EXPECT_EQ(log, (std::vector<std::string>{"end map <- visitor"}));
}

// The block layer's handler clears the struck cell while contacts are being delivered.
TEST(TilemapCollider, CellClearedByAContactHandler) {
    Fixture f({"#", "#", "#"});
    f.object->SetPosition({3, -1.5f});
    auto* l = f.object->AddComponent<ContactLog>();
    int hits = 0;
    l->onBegin = [&](const Contact2D& c) {
        ++hits;
        // The shot's centre is near x = 2.9 when it touches the face at 3, so its own position
        // would map to a cell outside the wall. Adding 0.3 gives about 3.2, inside the struck
        // cell.
        Vec2 p = c.otherObject->position() + Vec2{0.3f, 0};
        f.map->ClearTile(f.map->WorldToCell(p));
        // Takes the first shot out of play, so that the second alone can show whether the gap is
        // open.
        c.otherObject->SetActive(false);
    };
    for (int i = 0; i < 2; ++i) {
        auto* shot = Ball(f.eng.world(), fmt::format("shot{}", i), {0.f - 2.f * i, 0}, 0.1f);
        shot->AddComponent<Mover>()->velocity = {6, 0};
    }
    // The shots start 2 units apart at speed 6, so they arrive about a third of a second apart,
    // and 1.6 seconds is enough for the second to pass x = 5. The cells above and below the gap
    // remain as two rectangles.
    Steps(f.eng, 80);
    EXPECT_EQ(hits, 1) << "the second shot flies through the cell the first one opened";
    EXPECT_GT(f.eng.world().Find("shot1")->position().x, 5.f);
    EXPECT_EQ(f.col->RectangleCount(), 2);
}

}  // namespace
}  // namespace engine
