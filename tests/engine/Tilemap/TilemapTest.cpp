// Tile maps on their own: points to cells and back, the allocated region, the visiting
// order, change listeners and visibility.
#include "engine/Tilemap/Tilemap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/Core/Errors.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/Template.h"
#include "engine/Scene/World.h"
#include "engine/Tilemap/TilemapPrint.h"

namespace engine {
namespace {

// ---------------------------------------------------------------- points and cells

struct PointCase {
    const char* what;
    // Together with the object's position and scale this fixes the grid: take the position from
    // the point, divide by the scale, divide by the cell size, then round down. For "scaled
    // object", x is 3.9 / 2 / 1 = 1.95, cell 1, and y is -0.1 / 2 / 1 = -0.05, cell -1.
    Vec2 cellSize;
    Vec2 objectPosition;
    Vec2 objectScale;
    Vec2 point;
    // The cases name only x and y, so z stays zero and the comparison also checks that WorldToCell
    // answers in layer 0 when no layer is given.
    Cell expected;
};

TEST(TilemapSpace, WorldPointToCell) {
    // Edges must survive float error. In the tenth-cell case 0.1f + 0.2f rounds to slightly more
    // than three times 0.1f, so for the negative y a quotient floored at double precision would
    // fall into cell -4, while the expected cell is -3.
    const PointCase cases[] = {
        {"origin", {1, 1}, {0, 0}, {1, 1}, {0, 0}, {0, 0}},
        {"inside the first cell", {1, 1}, {0, 0}, {1, 1}, {0.99f, 0.5f}, {0, 0}},
        {"negative half", {1, 1}, {0, 0}, {1, 1}, {-0.5f, -0.5f}, {-1, -1}},
        {"negative edge belongs to the cell above it", {1, 1}, {0, 0}, {1, 1}, {-1, -1}, {-1, -1}},
        {"just below a negative edge", {1, 1}, {0, 0}, {1, 1}, {-1.01f, -2.01f}, {-2, -3}},
        {"right/top edge belongs to the next cell", {1, 1}, {0, 0}, {1, 1}, {1, 3}, {1, 3}},
        {"wide and tall cells", {0.5f, 2}, {0, 0}, {1, 1}, {1.0f, -2.0f}, {2, -1}},
        {"wide and tall cells, inside", {0.5f, 2}, {0, 0}, {1, 1}, {1.2f, 3.9f}, {2, 1}},
        {"tenth cells on an edge (float sum)", {0.1f, 0.1f}, {0, 0}, {1, 1}, {0.1f + 0.2f, -(0.1f + 0.2f)}, {3, -3}},
        {"probe step cells", {0.17857f, 0.17857f}, {0, 0}, {1, 1}, {0.17857f * 7, -0.17857f * 3}, {7, -3}},
        {"moved object", {1, 1}, {10, -5}, {1, 1}, {10, -5}, {0, 0}},
        {"moved object, just left of its origin", {1, 1}, {10, -5}, {1, 1}, {9.99f, -5}, {-1, 0}},
        {"scaled object", {1, 1}, {0, 0}, {2, 2}, {3.9f, -0.1f}, {1, -1}},
        {"half-cell offset map", {1, 1}, {-0.5f, -0.5f}, {1, 1}, {0, 0}, {0, 0}},
        {"half-cell offset map, edge", {1, 1}, {-0.5f, -0.5f}, {1, 1}, {-0.5f, 6.5f}, {0, 7}},
    };
    World world;
    for (const auto& c : cases) {
        GameObject* o = world.CreateObject("map");
        // The object has no parent, so its local position and scale are also its world ones and
        // the table values apply directly.
        o->SetLocalPosition(c.objectPosition);
        o->SetLocalScale(c.objectScale);
        auto* map = o->AddComponent<Tilemap>();
        map->cellSize = c.cellSize;
        EXPECT_EQ(map->WorldToCell(c.point), c.expected) << c.what;
    }
}

TEST(TilemapSpace, CornersAndCentres) {
    World world;
    GameObject* o = world.CreateObject("map");
    // Shifting the map by half a cell puts the cell centres on whole coordinates: cell -6 starts
    // at -0.5 - 6 = -6.5 and its centre is at -6.
    o->SetLocalPosition({-0.5f, -0.5f});
    auto* map = o->AddComponent<Tilemap>();
    EXPECT_EQ(map->CellToWorld({0, 0}), Vec2(-0.5f, -0.5f));
    EXPECT_EQ(map->GetCellCenterWorld({0, 0}), Vec2(0, 0));
    EXPECT_EQ(map->GetCellCenterWorld({-6, 6}), Vec2(-6, 6));
    // Changing the size on a map already in use must take effect at once, so conversions cannot
    // rely on values kept from earlier calls. Cell (-1, 3) now starts at (-0.5 - 2, -0.5 + 1.5) =
    // (-2.5, 1), and its centre lies half a cell further on, at (-1.5, 1.25).
    map->cellSize = {2, 0.5f};
    EXPECT_EQ(map->CellToWorld({-1, 3}), Vec2(-2.5f, 1.0f));
    EXPECT_EQ(map->GetCellCenterWorld({-1, 3}), Vec2(-1.5f, 1.25f));
    // Local space leaves out the object's position, so this is just the cell index times the cell
    // size.
    EXPECT_EQ(map->CellToLocal({-1, 3}), Vec2(-2.f, 1.5f));
    // The anchor is a fraction of the cell measured from its lower-left corner: 0 keeps x at -2.5,
    // and 1 lifts y by a full cell height, from 1.0 to 1.5.
    map->tileAnchor = {0.f, 1.f};
    EXPECT_EQ(map->GetTileAnchorWorld({-1, 3}), Vec2(-2.5f, 1.5f));
    // z names a layer of the grid; it never moves the cell.
    EXPECT_EQ(map->GetCellCenterWorld({-1, 3, 7}), map->GetCellCenterWorld({-1, 3, 0}));
    EXPECT_EQ(map->WorldToCell({0, 0}, 5).z, 5);
}

TEST(TilemapSpace, RoundTripsThroughCentreAndCorner) {
    struct Setup {
        Vec2 cellSize;
        Vec2 position;
        float rotation;
        Vec2 scale;
    };
    // The setups mix sizes with no exact float form, large offsets, a quarter turn and uneven
    // scale, since each adds its own rounding to the way out and the way back.
    const Setup setups[] = {
        {{1, 1}, {0, 0}, 0, {1, 1}},
        {{0.5f, 0.5f}, {3.25f, -7.5f}, 0, {1, 1}},
        {{0.17857f, 0.17857f}, {0, 0}, 0, {1, 1}},
        {{3, 0.25f}, {-100, 40}, 0, {1, 1}},
        {{1, 1}, {2, 2}, 90, {1, 1}},
        {{1, 2}, {0, 0}, 0, {0.5f, 3}},
    };
    World world;
    for (const auto& s : setups) {
        GameObject* o = world.CreateObject("map");
        o->SetLocalPosition(s.position);
        o->SetLocalRotation(s.rotation);
        o->SetLocalScale(s.scale);
        auto* map = o->AddComponent<Tilemap>();
        map->cellSize = s.cellSize;
        // Negative indices matter as much as positive ones: the centre of cell -1 is at -0.5
        // cells, which rounding toward zero would turn into cell 0.
        for (int32_t y = -25; y <= 25; ++y)
            for (int32_t x = -25; x <= 25; ++x) {
                Cell c{x, y, 0};
                // ASSERT ends the test at the first mismatch; otherwise one broken setup could
                // report up to 51 * 51 = 2601 cells.
                ASSERT_EQ(map->WorldToCell(map->GetCellCenterWorld(c)), c) << "centre, cell size " << s.cellSize.x;
                // A cell's own lower-left corner lies on its edges: it must come back to it.
                if (s.rotation == 0.f) {
                    // A turned map is left out because sine and cosine can leave a tiny residue
                    // that pushes a corner to the wrong side of its edge. A centre is half a cell
                    // from the nearest edge, so it can be checked under rotation too.
                    ASSERT_EQ(map->WorldToCell(map->CellToWorld(c)), c) << "corner, cell size " << s.cellSize.x;
                }
            }
    }
}

TEST(TilemapSpace, NonPositiveCellSizeIsAnError) {
    // The map has no GameObject here, and the size check must still come through as this error.
    // Zero is tried on x and a negative on y, so both axes need checking.
    Tilemap map;
    map.cellSize = {0, 1};
    EXPECT_THROW(map.WorldToCell({1, 1}), ArgumentOutOfRangeError);
    map.cellSize = {1, -1};
    // EXPECT_THROW checks only the type, so the exception is caught by hand to read which
    // parameter it names. FAIL is reached only if nothing was thrown.
    try {
        map.WorldToCell({1, 1});
        FAIL();
    } catch (const ArgumentOutOfRangeError& e) {
        EXPECT_EQ(e.ParamName(), "cellSize");
    }
}

// ---------------------------------------------------------------- tiles and names

TEST(TilemapTiles, NamesAreInternedOncePerProcess) {
    // The name table is shared by the whole process, so these names carry a prefix of their own.
    // The "never-used" one must not be interned by any other test in the same binary, or the Find
    // below would return a real id.
    TileId a = TileId::Intern("tilemap-test-brick");
    EXPECT_EQ(TileId::Intern("tilemap-test-brick"), a);
    EXPECT_EQ(TileId::Find("tilemap-test-brick"), a);
    EXPECT_NE(TileId::Intern("tilemap-test-metal"), a);
    EXPECT_TRUE(TileId::Find("tilemap-test-never-used").empty());
    EXPECT_TRUE(TileId::Intern("").empty());
    EXPECT_EQ(a.name(), "tilemap-test-brick");
    EXPECT_EQ(TileId{}.name(), "");
}

TEST(TilemapTiles, SetGetClearAndCount) {
    Tilemap map;
    EXPECT_EQ(map.GetTile({0, 0}), "");
    EXPECT_FALSE(map.HasTile({100, -100, 3}));
    map.SetTile({1, 2}, "brick");
    // Flip flags are bits and may be combined; GetFlip has to return the same combination.
    map.SetTile({-3, 2}, "metal", TileFlipHorizontal | TileFlipDiagonal);
    EXPECT_EQ(map.GetTile({1, 2}), "brick");
    EXPECT_EQ(map.GetTileId({-3, 2}), TileId::Find("metal"));
    EXPECT_EQ(map.GetFlip({-3, 2}), TileFlipHorizontal | TileFlipDiagonal);
    EXPECT_EQ(map.GetTile({0, 2}), "");     // inside the region, never painted
    EXPECT_EQ(map.GetTile({1, 2, 1}), "");  // another z
    EXPECT_EQ(map.TileCount(), 2u);
    map.SetTile({1, 2}, "water");  // replace: still two
    EXPECT_EQ(map.TileCount(), 2u);
    map.ClearTile({1, 2});
    map.ClearTile({1, 2});
    map.ClearTile({50, 50});  // outside: nothing to do, region unchanged
    EXPECT_EQ(map.TileCount(), 1u);
    EXPECT_FALSE(map.HasTile({1, 2}));
    EXPECT_EQ(map.GetFlip({1, 2}), 0);
    // The region still spans both cells ever painted, x from -3 to 1, which is 1 - (-3) + 1 = 5
    // wide. Neither clearing (1, 2) nor the clear outside at (50, 50) altered it.
    EXPECT_EQ(map.bounds(), (CellBounds{{-3, 2, 0}, {5, 1, 1}}));
    map.SetTile({-3, 2}, TileId{}, TileFlipVertical);  // the empty id clears, whatever the flip
    EXPECT_EQ(map.TileCount(), 0u);
    // The flip passed along with the empty id is not kept, so an empty cell reads as flip 0.
    EXPECT_EQ(map.GetFlip({-3, 2}), 0);
}

// ---------------------------------------------------------------- the allocated region

TEST(TilemapBounds, GrowsWithEveryTileAndCompressesToThePainted) {
    Tilemap map;
    EXPECT_TRUE(map.bounds().IsEmpty());
    struct Step {
        Cell cell;
        CellBounds after;
    };
    // The steps build on each other and must stay in this order. After (2, 3) and (-1, 5) the
    // region runs over x -1..2 and y 3..5, hence size (4, 3, 1); the last step stretches y to
    // -4..5 and z to 0..2.
    const Step steps[] = {
        {{2, 3}, {{2, 3, 0}, {1, 1, 1}}},
        {{-1, 5}, {{-1, 3, 0}, {4, 3, 1}}},
        {{0, 4}, {{-1, 3, 0}, {4, 3, 1}}},        // inside: no change
        {{0, -4, 2}, {{-1, -4, 0}, {4, 10, 3}}},  // z grows too
    };
    for (const auto& s : steps) {
        map.SetTile(s.cell, "brick");
        EXPECT_EQ(map.bounds(), s.after) << "after " << s.cell;
    }
    EXPECT_EQ(map.origin(), (Cell{-1, -4, 0}));
    EXPECT_EQ(map.size(), (Cell{4, 10, 3}));
    // These two tiles were the ones holding the region open at its low y, high z and low x sides.
    // What is left, (2, 3) and (0, 4), spans origin (0, 3) and size (3, 2, 1).
    map.ClearTile({0, -4, 2});
    map.ClearTile({-1, 5});
    EXPECT_EQ(map.bounds(), (CellBounds{{-1, -4, 0}, {4, 10, 3}})) << "clearing keeps the region";
    EXPECT_EQ(map.PaintedBounds(), (CellBounds{{0, 3, 0}, {3, 2, 1}}));
    // PaintedBounds only reports the tight box; CompressBounds makes it the map's region. The
    // surviving tiles must keep their cell coordinates although the origin moves.
    map.CompressBounds();
    EXPECT_EQ(map.bounds(), (CellBounds{{0, 3, 0}, {3, 2, 1}}));
    EXPECT_EQ(map.GetTile({2, 3}), "brick");
    EXPECT_EQ(map.GetTile({0, 4}), "brick");
    EXPECT_EQ(map.TileCount(), 2u);
    map.ClearTile({2, 3});
    map.ClearTile({0, 4});
    map.CompressBounds();
    EXPECT_TRUE(map.bounds().IsEmpty());
}

// Storage grows with spare room and moves every tile when it does: paint in an order that
// grows it on every side and check nothing got lost or moved.
TEST(TilemapBounds, GrowingKeepsEveryTile) {
    Tilemap map;
    std::vector<Cell> cells;
    // Two layers of 21 by 21 cells, 882 in all, with gaps between them so that stray tiles would
    // have empty cells to show up in.
    for (int32_t z = 0; z < 2; ++z)
        for (int32_t y = -30; y <= 30; y += 3)
            for (int32_t x = -40; x <= 40; x += 4) cells.push_back({x, y, z});
    // A fixed seed makes the painting order repeat from run to run with the same standard library,
    // so a failure can be reproduced.
    std::mt19937 rng(7);
    std::shuffle(cells.begin(), cells.end(), rng);
    std::map<std::pair<int, int>, std::string> names;
    for (size_t i = 0; i < cells.size(); ++i) {
        // Five names in rotation let the read-back notice many tiles that landed in the wrong
        // cell, which a single name would hide.
        std::string name = "t" + std::to_string(i % 5);
        map.SetTile(cells[i], name);
        ASSERT_EQ(map.GetTile(cells[i]), name);
    }
    for (size_t i = 0; i < cells.size(); ++i) ASSERT_EQ(map.GetTile(cells[i]), "t" + std::to_string(i % 5)) << cells[i];
    EXPECT_EQ(map.TileCount(), cells.size());
    EXPECT_EQ(map.bounds(), (CellBounds{{-40, -30, 0}, {81, 61, 2}}));
    size_t seen = 0;
    // ForEachCell also visits empty cells, here 81 * 61 * 2 = 9882 of them, so counting the
    // non-empty ids finds copies left behind by a move.
    map.ForEachCell([&](Cell, TileId t) { seen += t ? 1 : 0; });
    EXPECT_EQ(seen, cells.size()) << "no tile outside the painted cells";
}

TEST(TilemapBounds, SetBoundsDropsOutsideAndKeepsInside) {
    Tilemap map;
    map.SetTile({0, 0}, "a");
    map.SetTile({5, 5}, "b");
    std::vector<Cell> cleared;
    // Records only changes that leave a cell empty, so it shows which tiles SetBounds dropped.
    map.AddChangeListener([&](const Tilemap&, const TileChange& c) {
        if (!c.after) cleared.push_back(c.cell);
    });
    // Bounds are an origin and a size, not two corners: -2 with size 13 covers -2 to 10.
    map.SetBounds({{-2, -2, 0}, {13, 13, 1}});  // grows: keeps both
    EXPECT_EQ(map.bounds(), (CellBounds{{-2, -2, 0}, {13, 13, 1}}));
    EXPECT_EQ(map.GetTile({5, 5}), "b");
    EXPECT_TRUE(cleared.empty());
    // The new region covers 3 to 6 on both axes, so (5, 5) stays. The tile at (0, 0) is lost, and
    // listeners hear of it as an ordinary clear.
    map.SetBounds({{3, 3, 0}, {4, 4, 1}});  // shrinks past (0, 0)
    EXPECT_EQ(cleared, (std::vector<Cell>{{0, 0, 0}}));
    EXPECT_EQ(map.GetTile({0, 0}), "");
    EXPECT_EQ(map.GetTile({5, 5}), "b");
    EXPECT_EQ(map.TileCount(), 1u);
    // Growing again must not bring the dropped tile back.
    map.SetBounds({{-2, -2, 0}, {13, 13, 1}});
    EXPECT_EQ(map.GetTile({0, 0}), "");
    EXPECT_THROW(map.SetBounds({{0, 0, 0}, {-1, 2, 1}}), ArgumentOutOfRangeError);
}

TEST(TilemapBounds, ClearEmptiesEverythingOncePerTile) {
    Tilemap map;
    map.SetTile({0, 0}, "a");
    map.SetTile({2, 1}, "b");
    map.SetTile({-4, 0, 1}, "a");
    int changes = 0;
    auto id = map.AddChangeListener([&](const Tilemap&, const TileChange& c) {
        ++changes;
        EXPECT_FALSE(c.after);
        EXPECT_TRUE(c.before);
    });
    map.Clear();
    // The listener has to go before the next SetTile, since painting reports a non-empty tile and
    // would fail its checks.
    map.RemoveChangeListener(id);
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(map.TileCount(), 0u);
    EXPECT_TRUE(map.bounds().IsEmpty());
    map.SetTile({7, 7}, "a");
    // The region starts afresh at the new cell; if the old origin had survived Clear, it would
    // stretch back to (-4, 0).
    EXPECT_EQ(map.bounds(), (CellBounds{{7, 7, 0}, {1, 1, 1}}));
}

// ---------------------------------------------------------------- visiting order

TEST(TilemapIteration, XFastestThenYThenZ) {
    Tilemap map;
    // Painted out of order on purpose of the check: a map that visited in order of painting would
    // not match the sorted list expected below.
    const std::vector<Cell> painted = {{1, -1, 1}, {-1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {-1, -1, 0}, {0, -1, 1}};
    for (const auto& c : painted) map.SetTile(c, "x");
    ASSERT_EQ(map.bounds(), (CellBounds{{-1, -1, 0}, {3, 3, 2}}));

    std::vector<Cell> every, expectedEvery;
    for (int z = 0; z <= 1; ++z)
        for (int y = -1; y <= 1; ++y)
            for (int x = -1; x <= 1; ++x) expectedEvery.push_back({x, y, z});
    map.ForEachCell([&](Cell c, TileId) { every.push_back(c); });
    EXPECT_EQ(every, expectedEvery);

    std::vector<Cell> tiles;
    map.ForEachTile([&](Cell c, TileId t) {
        EXPECT_EQ(t.name(), "x");
        tiles.push_back(c);
    });
    const std::vector<Cell> expectedTiles = {{-1, -1, 0}, {-1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0, -1, 1}, {1, -1, 1}};
    EXPECT_EQ(tiles, expectedTiles);
    // The same order as the cells' own ordering.
    EXPECT_TRUE(std::is_sorted(tiles.begin(), tiles.end()));
}

// A visitor that empties the cells it visits (the spawn reader, a brick sweep) still sees
// every painted cell exactly once.
TEST(TilemapIteration, VisitorMayChangeTheMap) {
    Tilemap map;
    for (int x = 0; x < 5; ++x) map.SetTile({x, 0}, "x");
    int visits = 0;
    map.ForEachTile([&](Cell c, TileId) {
        ++visits;
        map.ClearTile(c);
        // Painting at y = 3 makes the region grow in the middle of the visit, so the iteration
        // must not depend on the storage or bounds staying put. Five tiles are cleared and five
        // painted, which leaves the count at 5.
        map.SetTile({c.x, 3}, "y");  // outside the region read at the start: not visited
    });
    EXPECT_EQ(visits, 5);
    EXPECT_EQ(map.TileCount(), 5u);
    EXPECT_EQ(map.GetTile({4, 3}), "y");
}

// ---------------------------------------------------------------- change listeners

TEST(TilemapListeners, OneCallPerRealChange) {
    Tilemap map;
    std::vector<TileChange> seen;
    auto id = map.AddChangeListener([&](const Tilemap& m, const TileChange& c) {
        EXPECT_EQ(&m, &map);
        EXPECT_EQ(m.GetTileId(c.cell), c.after) << "called after the cell changed";
        seen.push_back(c);
    });
    TileId brick = TileId::Intern("brick"), metal = TileId::Intern("metal");
    struct Op {
        Cell cell;
        TileId tile;
        uint8_t flip;
        bool changes;
    };
    const Op ops[] = {
        {{0, 0}, brick, 0, true},
        {{0, 0}, brick, 0, false},                // same tile: no call
        {{0, 0}, brick, TileFlipVertical, true},  // same tile, new flip
        {{0, 0}, metal, TileFlipVertical, true},
        {{0, 0}, TileId{}, 0, true},
        {{0, 0}, TileId{}, 0, false},  // already empty
        {{9, 9}, TileId{}, 0, false},  // outside, empty
    };
    size_t expected = 0;
    for (const auto& op : ops) {
        map.SetTile(op.cell, op.tile, op.flip);
        if (op.changes) ++expected;
        // Checking after each operation stops at the first one that reports too much or too
        // little, and keeps the indexing of seen below within range.
        ASSERT_EQ(seen.size(), expected);
    }
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].before, TileId{});
    EXPECT_EQ(seen[0].after, brick);
    EXPECT_EQ(seen[0].cell, (Cell{0, 0}));
    EXPECT_EQ(seen[1].before, brick);
    // A change of flip alone still counts: the tile is brick before and after, and only the flip
    // fields differ.
    EXPECT_EQ(seen[1].flipBefore, 0);
    EXPECT_EQ(seen[1].flipAfter, TileFlipVertical);
    EXPECT_EQ(seen[2].before, brick);
    EXPECT_EQ(seen[2].after, metal);
    EXPECT_EQ(seen[3].before, metal);
    EXPECT_EQ(seen[3].after, TileId{});
    EXPECT_EQ(seen[3].flipBefore, TileFlipVertical);
    map.RemoveChangeListener(id);
    map.SetTile({1, 1}, brick);
    EXPECT_EQ(seen.size(), expected);
    EXPECT_EQ(map.ChangeListenerCount(), 0u);
}

TEST(TilemapListeners, AddAndRemoveFromInsideACall) {
    Tilemap map;
    std::vector<std::string> log;
    // The ids live outside the listeners because the first one captures them by reference, and
    // second gets its value only after that lambda has been created.
    Tilemap::ListenerId second = 0, added = 0;
    map.AddChangeListener([&](const Tilemap&, const TileChange& c) {
        log.push_back("first " + std::to_string(c.cell.x));
        if (c.cell.x == 0) {
            map.RemoveChangeListener(second);  // removed before its turn in this same change
            // A listener added during a change sits that change out, so the log has "added 1" but
            // no "added 0". The new lambda outlives this call, so it may use log, which belongs to
            // the test, but must not refer to the parameter c.
            added = map.AddChangeListener(
                [&](const Tilemap&, const TileChange& d) { log.push_back("added " + std::to_string(d.cell.x)); });
        }
    });
    second = map.AddChangeListener(
        [&](const Tilemap&, const TileChange& c) { log.push_back("second " + std::to_string(c.cell.x)); });
    map.SetTile({0, 0}, "a");
    map.SetTile({1, 0}, "a");
    EXPECT_EQ(log, (std::vector<std::string>{"first 0", "first 1", "added 1"}));
    EXPECT_EQ(map.ChangeListenerCount(), 2u);
    map.RemoveChangeListener(added);
    map.RemoveChangeListener(added);  // twice is harmless
    map.RemoveChangeListener(0);
    EXPECT_EQ(map.ChangeListenerCount(), 1u);
}

// A collider rebuilding itself may touch the map it listens to (e.g. clear a neighbour).
TEST(TilemapListeners, ChangesMadeByAListenerAreReportedToo) {
    Tilemap map;
    for (int x = 0; x < 3; ++x) map.SetTile({x, 0}, "brick");
    std::vector<Cell> cleared;
    map.AddChangeListener([&](const Tilemap& m, const TileChange& c) {
        cleared.push_back(c.cell);
        Cell right{c.cell.x + 1, c.cell.y};
        // The map arrives as const, so the change goes through the captured one and nests:
        // clearing 0 calls this again for 1, then 2, and stops there as cell 3 is empty. Recording
        // before clearing is what gives the order 0, 1, 2.
        if (m.HasTile(right)) map.ClearTile(right);
    });
    map.ClearTile({0, 0});
    EXPECT_EQ(cleared, (std::vector<Cell>{{0, 0}, {1, 0}, {2, 0}}));
    EXPECT_EQ(map.TileCount(), 0u);
}

// ---------------------------------------------------------------- visibility

TEST(TilemapVisibility, HiddenMapsKeepTheirTilesAndAreNotShown) {
    World world;
    GameObject* parent = world.CreateObject("map");
    GameObject* layer = world.CreateObject("layer", parent);
    auto* map = layer->AddComponent<Tilemap>();
    map->SetTile({0, 0}, "brick");
    EXPECT_TRUE(map->IsShown());
    map->SetVisible(false);
    EXPECT_FALSE(map->IsShown());
    EXPECT_EQ(map->GetTile({0, 0}), "brick");
    EXPECT_EQ(map->WorldToCell({0.5f, 0.5f}), (Cell{0, 0}));
    // Visibility is put back before the next switch is tried, so each of the three, visible flag,
    // active parent and enabled component, is shown to hide the map by itself.
    map->SetVisible(true);
    parent->SetActive(false);
    EXPECT_FALSE(map->IsShown()) << "an inactive object is not drawn";
    EXPECT_EQ(map->GetTile({0, 0}), "brick");
    parent->SetActive(true);
    map->SetEnabled(false);
    EXPECT_FALSE(map->IsShown());
}

// Container templates carry a tile map with authored settings.
TEST(TilemapTemplate, FieldsAreAuthorable) {
    World world;
    ComponentRegistry registry;
    // The name registered here is the one the template's "type" refers to, so it has to be in
    // place before the template is used.
    registry.Register<Tilemap>("Tilemap");
    TemplateLibrary library(registry, world);
    library.AddFromText("Shadows", R"({"version": 1, "name": "Shadows", "components": [{"type": "Tilemap",
        "fields": {"cellSize": [0.5, 0.25], "tileAnchor": [0, 0], "visible": false, "opacity": 0.5, "sortingOrder": -2}}]})");
    GameObject* o = library.Instantiate("Shadows");
    ASSERT_NE(o, nullptr);
    auto* map = o->GetComponent<Tilemap>();
    ASSERT_NE(map, nullptr);
    // The authored values 0.5 and 0.25 are exact in binary, so comparing floats for equality is
    // sound here.
    EXPECT_EQ(map->cellSize, Vec2(0.5f, 0.25f));
    EXPECT_EQ(map->tileAnchor, Vec2(0, 0));
    EXPECT_FALSE(map->visible);
    EXPECT_EQ(map->opacity, 0.5f);
    EXPECT_EQ(map->sortingOrder, -2);
}

}  // namespace
}  // namespace engine
