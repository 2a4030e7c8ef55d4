// Maps saved by the Tiled editor: what each kind of file becomes, where things land, and a
// clear message (never a crash) for every file that cannot be used.
#include "engine/Tilemap/TiledLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Core/Log.h"
#include "engine/Scene/World.h"
#include "engine/Tilemap/TilemapPrint.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Fixture paths are built from the source file's own path, so the tests read the source tree and
// the files must still be there when the tests run.
fs::path Fixtures() { return fs::path(__FILE__).parent_path() / "fixtures"; }
// Four parent steps drop the file name, then Tilemap, engine and tests, which leaves the folder
// that holds both tests and assets. Moving this file up or down a folder changes the number of
// steps needed.
fs::path Assets() { return fs::path(__FILE__).parent_path().parent_path().parent_path().parent_path() / "assets"; }

// Keeps the order in which ForEachTile visits the cells, so a comparison with an expected list
// checks the visiting order as well as the contents: rows from the bottom up, and from left to
// right within a row.
std::vector<std::pair<Cell, std::string>> TilesOf(const Tilemap& map) {
    std::vector<std::pair<Cell, std::string>> out;
    map.ForEachTile([&](Cell c, TileId t) { out.push_back({c, t.name()}); });
    return out;
}

using Tiles = std::vector<std::pair<Cell, std::string>>;

// GoogleTest makes a new fixture object for each test, so every test that uses it starts with its
// own world and an empty result.
class TiledLoaderTest : public ::testing::Test {
protected:
    // Loads a fixture that must be sound and builds it.
    GameObject* Build(const std::string& name, TiledLoadOptions options = {}) {
        // The result is kept in the fixture, not in a local, so that a test can still look at the
        // parsed map after the objects are built, as InfiniteChunkedMap does.
        result = TiledLoader::Load(Fixtures() / name, options);
        // An ASSERT cannot be used in a function that returns a value. A failed load is reported
        // here and goes on to Instantiate, which returns null for a failed result; the callers
        // stop on that null.
        EXPECT_TRUE(result.ok()) << result.ErrorText();
        return TiledLoader::Instantiate(result, world);
    }
    // The path may go through groups, as in "Deco/Inner". A missing object is reported here, but
    // an object without a Tilemap gives a plain null that the caller has to check.
    static Tilemap* Layer(GameObject* root, const std::string& path) {
        GameObject* o = root->Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? o->GetComponent<Tilemap>() : nullptr;
    }

    // The object pointers that Build hands out belong to this world, so they are for use within
    // the one test.
    World world;
    TiledLoadResult result;
};

// ---------------------------------------------------------------- sound files

TEST_F(TiledLoaderTest, TinyFiniteMap) {
    GameObject* root = Build("tiny.tmj");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), "tiny");
    EXPECT_EQ(root->localPosition(), Vec2(0, 0));
    ASSERT_EQ(root->childCount(), 2u);
    EXPECT_EQ(root->GetChild(0)->name(), "Walls");
    EXPECT_EQ(root->GetChild(1)->name(), "Hidden");

    Tilemap* walls = Layer(root, "Walls");
    ASSERT_NE(walls, nullptr);
    // Tiled's row 0 is the top row: cells y = -1; row 1 is y = -2. Visited bottom row first.
    EXPECT_EQ(TilesOf(*walls), (Tiles{{{1, -2}, "brick"}, {{0, -1}, "brick"}, {{2, -1}, "water"}}));
    // Bounds are written as lowest cell, then size: columns 0 to 2 and rows -2 to -1, six cells in
    // all although only three are painted.
    EXPECT_EQ(walls->bounds(), (CellBounds{{0, -2, 0}, {3, 2, 1}})) << "the whole map, painted or not";
    // Tiled keeps flips in the high bits of the gid. The cell above still reads as plain "brick",
    // so the bits must be split off before the tile is looked up and then kept beside it.
    EXPECT_EQ(walls->GetFlip({1, -2}), TileFlipHorizontal);
    EXPECT_EQ(walls->GetFlip({0, -1}), TileFlipNone);
    EXPECT_EQ(walls->cellSize, Vec2(1, 1)) << "16 px tiles are still one unit";
    EXPECT_TRUE(walls->visible);
    EXPECT_EQ(walls->sortingOrder, 0);
    // The map's top-left corner is the root's origin.
    EXPECT_EQ(walls->CellToWorld({0, -1}), Vec2(0, -1));
    // World points round down to a cell: 2.5 gives column 2 and -0.5 gives row -1, not row 0.
    EXPECT_EQ(walls->WorldToCell({2.5f, -0.5f}), (Cell{2, -1}));

    Tilemap* hidden = Layer(root, "Hidden");
    ASSERT_NE(hidden, nullptr);
    // Visibility in Tiled lands on the Tilemap's own flag and leaves the object active, so its
    // components can still be found and read.
    EXPECT_FALSE(hidden->visible);
    EXPECT_FALSE(hidden->IsShown());
    EXPECT_TRUE(hidden->gameObject()->activeSelf()) << "hidden in Tiled is not inactive";
    EXPECT_FLOAT_EQ(hidden->opacity, 0.25f);
    EXPECT_EQ(hidden->sortingOrder, 1);
    EXPECT_EQ(TilesOf(*hidden), (Tiles{{{2, -2}, "water"}}));

    auto* data = root->GetComponent<TiledMapData>();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->width, 3);
    EXPECT_EQ(data->height, 2);
    // The map data keeps the tile size in pixels, although the cells built from it are one unit
    // wide.
    EXPECT_EQ(data->tileWidth, 16);
    EXPECT_EQ(data->properties.GetString("title"), "Tiny");
    EXPECT_EQ(data->properties.GetInt("level"), 3);
    EXPECT_FLOAT_EQ(data->properties.GetFloat("speed"), 1.5f);
    EXPECT_FLOAT_EQ(data->properties.GetFloat("level"), 3.f) << "whole numbers read as floats";
    EXPECT_TRUE(data->properties.GetBool("boss"));
    EXPECT_EQ(data->properties.GetString("tint"), "#ff00ff00");
    EXPECT_EQ(data->properties.Find("tint")->type, "color");
    // A property of the wrong type gives the caller's fallback, just as a missing one does on the
    // next line.
    EXPECT_EQ(data->properties.GetInt("title", -1), -1) << "a text is not a number";
    EXPECT_EQ(data->properties.GetString("nothing", "none"), "none");
    auto* info = root->Find("Walls")->GetComponent<TiledLayerInfo>();
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->properties.GetBool("solid"));
    EXPECT_EQ(info->id, 1);

    // Named tiles, with their pictures (paths relative to the map's folder, never opened).
    ASSERT_EQ(data->tiles.size(), 2u) << "the unnamed tile is not listed";
    const TiledTile* brick = data->FindTile("brick");
    ASSERT_NE(brick, nullptr);
    EXPECT_EQ(brick->className, "wall");
    EXPECT_EQ(brick->image, "../art/brick.svg");
    EXPECT_EQ(brick->imageWidth, 16);
    EXPECT_EQ(brick->tileset, "mini");
}

TEST_F(TiledLoaderTest, CentredOriginNumbersCellsAroundZero) {
    GameObject* root = Build("tiny.tmj", {TiledOrigin::Centre});
    ASSERT_NE(root, nullptr);
    Tilemap* walls = Layer(root, "Walls");
    ASSERT_NE(walls, nullptr);
    // 3 x 2: columns -1..1, rows 0 (top) and -1; the odd width leaves half a cell to the root.
    EXPECT_EQ(walls->bounds(), (CellBounds{{-1, -1, 0}, {3, 2, 1}}));
    // These are the same three tiles as in the top-left numbering, each moved by (-1, +1): the
    // brick at (1, -2) is now at (0, -1).
    EXPECT_EQ(TilesOf(*walls), (Tiles{{{0, -1}, "brick"}, {{-1, 0}, "brick"}, {{1, 0}, "water"}}));
    // Columns -1 to 1 cover x from -1 to 2, whose middle is 0.5, so the root moves by -0.5. Rows
    // -1 and 0 cover y from -1 to 1, already centred, so y stays 0.
    EXPECT_EQ(root->localPosition(), Vec2(-0.5f, 0.f));
    // The map's box is centred on the parent's origin.
    EXPECT_EQ(walls->CellToWorld({-1, -1}), Vec2(-1.5f, -1.f));
    // Cell (2, 1) lies one step past the top-right cell, so its lower-left corner is the top-right
    // corner of the whole map.
    EXPECT_EQ(walls->CellToWorld({2, 1}), Vec2(1.5f, 1.f));
}

TEST_F(TiledLoaderTest, DemoMapIsThirteenSquareAroundTheOrigin) {
    result = TiledLoader::Load(Assets() / "maps" / "demo.tmj", {TiledOrigin::Centre});
    ASSERT_TRUE(result.ok()) << result.ErrorText();
    GameObject* root = TiledLoader::Instantiate(result, world);
    ASSERT_NE(root, nullptr);
    Tilemap* ground = root->GetComponentInChildren<Tilemap>();
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->gameObject()->name(), "Ground");
    // Thirteen is odd on both axes, so the cells run from -6 to 6 with one cell in the middle. The
    // half-cell shift of the root then puts the centre of cell (0, 0), not its corner, on the
    // world origin.
    EXPECT_EQ(ground->bounds(), (CellBounds{{-6, -6, 0}, {13, 13, 1}}));
    EXPECT_EQ(ground->TileCount(), 169u);
    EXPECT_EQ(ground->GetCellCenterWorld({0, 0}), Vec2(0, 0));
    EXPECT_EQ(ground->GetCellCenterWorld({-6, 6}), Vec2(-6, 6));
    std::map<std::string, int> kinds;
    for (auto* map : root->GetComponentsInChildren<Tilemap>())
        map->ForEachTile([&](Cell, TileId t) { ++kinds[t.name()]; });
    // Indexing adds a missing name with a count of 0, so after this loop the map holds at least
    // these five names. The size check that follows therefore proves that no other kind of tile
    // occurs.
    for (const char* name : {"ground", "brick", "metal", "water", "cover"}) EXPECT_GT(kinds[name], 0) << name;
    EXPECT_EQ(kinds.size(), 5u);
    auto* data = root->GetComponent<TiledMapData>();
    ASSERT_NE(data, nullptr);
    const TiledTile* brick = data->FindTile("brick");
    ASSERT_NE(brick, nullptr);
    EXPECT_EQ(brick->image, "../sprites/brick.svg");
}

TEST_F(TiledLoaderTest, InfiniteChunkedMap) {
    GameObject* root = Build("infinite.tmj");
    ASSERT_NE(root, nullptr);
    Tilemap* map = Layer(root, "Chunks");
    ASSERT_NE(map, nullptr);
    // Chunk (-16, -16): column -16 row -16 and column -1 row -1; chunk (0, 0): column 1 row 1,
    // painted with the second tileset (firstgid 10).
    EXPECT_EQ(TilesOf(*map), (Tiles{{{1, -2}, "cover"}, {{-1, 0}, "metal"}, {{-16, 15}, "ground"}}));
    // Painted columns run from -16 to 1 and painted rows from -2 to 15, which is 18 each way.
    EXPECT_EQ(map->bounds(), (CellBounds{{-16, -2, 0}, {18, 18, 1}})) << "the painted cells, not the chunks";
    EXPECT_TRUE(result.map.infinite);
}

TEST_F(TiledLoaderTest, InfiniteMapCentresOnItsPaintedCells) {
    GameObject* root = Build("infinite.tmj", {TiledOrigin::Centre});
    ASSERT_NE(root, nullptr);
    Tilemap* map = Layer(root, "Chunks");
    ASSERT_NE(map, nullptr);
    // The painted box is 18 x 18, so its lowest cell moves from (-16, -2) to (-9, -9), which is a
    // shift of (7, -7) for every tile.
    EXPECT_EQ(map->bounds(), (CellBounds{{-9, -9, 0}, {18, 18, 1}}));
    EXPECT_EQ(root->localPosition(), Vec2(0, 0)) << "even sizes need no half cell";
}

TEST_F(TiledLoaderTest, GroupLayersNestAndPassDownVisibilityOpacityAndOffset) {
    GameObject* root = Build("group.tmj");
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->childCount(), 3u);
    EXPECT_EQ(root->GetChild(0)->name(), "Base");
    EXPECT_EQ(root->GetChild(1)->name(), "Deco");
    EXPECT_EQ(root->GetChild(2)->name(), "Top");
    GameObject* deco = root->Find("Deco");
    EXPECT_EQ(deco->localPosition(), Vec2(1, -2)) << "offset 32, 64 px of 32 px tiles, y flipped";
    auto* groupInfo = deco->GetComponent<TiledLayerInfo>();
    ASSERT_NE(groupInfo, nullptr);
    EXPECT_EQ(groupInfo->kind, TiledLayerKind::Group);
    EXPECT_EQ(groupInfo->className, "decor");
    EXPECT_EQ(groupInfo->properties.GetInt("depth"), 2);
    // The layer info keeps what the file says about the group itself. The effect of a hidden group
    // shows on the tilemaps below it.
    EXPECT_FALSE(groupInfo->visible);

    Tilemap* inner = Layer(root, "Deco/Inner");
    ASSERT_NE(inner, nullptr);
    EXPECT_FALSE(inner->visible) << "inside a hidden group";
    EXPECT_FLOAT_EQ(inner->opacity, 0.25f) << "0.5 of a 0.5 group";
    EXPECT_TRUE(inner->gameObject()->GetComponent<TiledLayerInfo>()->visible) << "its own flag is kept";
    EXPECT_EQ(TilesOf(*inner), (Tiles{{{0, -1}, "cover"}}));
    // The cell's centre is (0.5, -0.5) in its own layer, and the group's offset of (1, -2) brings
    // it to (1.5, -2.5). The next line takes the same way back.
    EXPECT_EQ(inner->GetCellCenterWorld({0, -1}), Vec2(1.5f, -2.5f));
    EXPECT_EQ(inner->WorldToCell({1.5f, -2.5f}), (Cell{0, -1}));

    // Hierarchy order is draw order.
    EXPECT_EQ(Layer(root, "Base")->sortingOrder, 0);
    // Only tile layers use up a sorting number. The group "Deco" and the object layer "Marks" take
    // none, so the three tilemaps get 0, 1 and 2 without gaps.
    EXPECT_EQ(inner->sortingOrder, 1);
    EXPECT_EQ(Layer(root, "Top")->sortingOrder, 2);
    std::vector<std::string> order;
    // The search goes depth first, so "Inner" inside the group comes before "Top", the group's
    // next sibling.
    for (auto* m : root->GetComponentsInChildren<Tilemap>()) order.push_back(m->gameObject()->name());
    EXPECT_EQ(order, (std::vector<std::string>{"Base", "Inner", "Top"}));
    EXPECT_EQ(root->Find("Deco/Marks")->GetComponent<Tilemap>(), nullptr) << "object layers hold no tiles";
}

// Object positions are root-local units, with the same flip and offsets as the cells.
TEST_F(TiledLoaderTest, ObjectLayerPositions) {
    GameObject* root = Build("group.tmj");
    ASSERT_NE(root, nullptr);
    auto* data = root->GetComponent<TiledMapData>();
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->objects.size(), 4u);
    // Position is the point the object hangs from and centre is the middle of its box, both
    // relative to the root. They are the same for points and polygons, which have size 0.
    struct Expect {
        const char* name;
        TiledShape shape;
        Vec2 position, centre, size;
        float rotation;
    };
    // Offsets of the group and the layer: 48, 64 px = 1.5, -2 units.
    const Expect expected[] = {
        {"p", TiledShape::Point, {3, -3}, {3, -3}, {0, 0}, 0},
        // 64 x 32 box turned 90 degrees clockwise about its top-left corner.
        {"r", TiledShape::Rectangle, {1.5f, -2}, {1, -3}, {2, 1}, -90},
        // Tile objects hang from their bottom-left corner.
        {"t", TiledShape::Tile, {1.5f, -4}, {2, -3.5f}, {1, 1}, 0},
        {"poly", TiledShape::Polygon, {2.5f, -3}, {2.5f, -3}, {0, 0}, 0},
    };
    // Objects are matched by index, so the expected rows must keep the order in which the loader
    // lists them. The count asserted above keeps the index in range.
    for (size_t i = 0; i < 4; ++i) {
        const TiledObject& o = data->objects[i];
        const Expect& e = expected[i];
        EXPECT_EQ(o.name, e.name);
        EXPECT_EQ(o.shape, e.shape) << e.name;
        // Positions and centres are compared with a tolerance, because offsets and turns can leave
        // small rounding errors.
        EXPECT_NEAR(o.position.x, e.position.x, 1e-5f) << e.name;
        EXPECT_NEAR(o.position.y, e.position.y, 1e-5f) << e.name;
        EXPECT_NEAR(o.centre.x, e.centre.x, 1e-5f) << e.name;
        EXPECT_NEAR(o.centre.y, e.centre.y, 1e-5f) << e.name;
        // The size is that of the unturned box: "r" stays 2 x 1 although it stands upright after
        // its turn.
        EXPECT_EQ(o.size, e.size) << e.name;
        // Tiled counts degrees clockwise with y pointing down. With y pointing up the sign
        // changes, so 90 becomes -90.
        EXPECT_EQ(o.rotation, e.rotation) << e.name;
        EXPECT_EQ(o.layer, "Marks");
    }
    const TiledObject* p = data->FindObject("p");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->type, "spawn");
    EXPECT_EQ(p->properties.GetString("team"), "allies");
    EXPECT_EQ(data->ObjectsOfType("zone").size(), 1u);
    const TiledObject* t = data->FindObject("t");
    EXPECT_EQ(t->tile.name(), "ground");
    EXPECT_EQ(t->flip, TileFlipHorizontal);
    EXPECT_FALSE(t->visible);
    const TiledObject* poly = data->FindObject("poly");
    ASSERT_EQ(poly->points.size(), 3u);
    // Polygon points are stored relative to the root, not to the object: one unit right of (2.5,
    // -3) is (3.5, -3), and one unit down is (2.5, -4).
    EXPECT_EQ(poly->points[1], Vec2(3.5f, -3));
    EXPECT_EQ(poly->points[2], Vec2(2.5f, -4));

    // An object sits in the cell a tile painted under it would: point p (3, -3) is the
    // lower-left corner of cell (3, -3) of the root's grid; the centre of the tile object
    // "t" lies in the middle of the cell below-right of the group's first cell.
    Tilemap* base = Layer(root, "Base");
    EXPECT_EQ(base->WorldToCell(data->ToWorld(p->position)), (Cell{3, -3}));
    // The centre (2, -3.5) rounds down to column 2, row -4.
    EXPECT_EQ(base->WorldToCell(data->ToWorld(t->centre)), (Cell{2, -4}));
    // Moving the map moves its objects' world points with it.
    root->SetLocalPosition({10, 10});
    // Stored positions do not change when the root moves. ToWorld applies the root's present
    // position, so (3, -3) becomes (13, 7).
    EXPECT_EQ(data->ToWorld(p->position), Vec2(13, 7));
}

TEST_F(TiledLoaderTest, ExternalAtlasTileset) {
    GameObject* root = Build("external.tmj");
    ASSERT_NE(root, nullptr);
    Tilemap* map = Layer(root, "Layer");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(TilesOf(*map), (Tiles{{{0, -1}, "gem"}, {{1, -1}, "rock"}}));
    const TiledTile* gem = root->GetComponent<TiledMapData>()->FindTile("gem");
    ASSERT_NE(gem, nullptr);
    // Tile 3 of a 2-column sheet with margin 1 and spacing 2: column 1, row 1.
    EXPECT_EQ(gem->image, "tilesets/sheet.png");
    // The left edge is margin + column * (tile width + spacing) = 1 + 1 * (8 + 2) = 11. The top
    // edge works out the same for row 1.
    EXPECT_EQ(gem->imageX, 11);
    EXPECT_EQ(gem->imageY, 11);
    EXPECT_EQ(gem->imageWidth, 8);
    EXPECT_EQ(gem->tileset, "atlas");
}

// The same text loads the same from memory; relative tileset paths start at the named file.
TEST_F(TiledLoaderTest, LoadFromTextUsesTheGivenPathForTilesets) {
    std::ifstream in(Fixtures() / "external.tmj");
    std::stringstream ss;
    ss << in.rdbuf();
    TiledLoadResult r = TiledLoader::LoadFromText(ss.str(), Fixtures() / "external.tmj");
    ASSERT_TRUE(r.ok()) << r.ErrorText();
    ASSERT_EQ(r.map.layers.size(), 1u);
    EXPECT_EQ(r.map.layers[0].cells.size(), 2u);
    // The text is the same, but its tileset is now looked for under a folder that does not hold
    // it. This failure shows that the path argument, and not the working folder, decides where
    // tilesets are found.
    TiledLoadResult elsewhere = TiledLoader::LoadFromText(ss.str(), "/nowhere/external.tmj");
    EXPECT_FALSE(elsewhere.ok());
}

// ---------------------------------------------------------------- broken files

struct BrokenCase {
    // A file may appear in several cases, each looking for a different message from the same load.
    const char* file;
    std::vector<std::string> says;  // every one must appear in one message
};

TEST(TiledLoaderErrors, EveryBrokenFileNamesItselfAndTheProblem) {
    // Problems are gathered by layer, not by cell: "unknown-gid.tmj" gives one message for "Walls"
    // and one for "More", which names its first bad cell and counts the others. A loader that
    // stopped at the first problem would fail the second of these cases.
    const BrokenCase cases[] = {
        {"not-json.tmj", {"not valid JSON"}},
        {"map.tmx", {"not valid JSON", "XML", ".tmj"}},
        {"root-array.tmj", {"expected a JSON object"}},
        {"missing-tilewidth.tmj", {"map", "missing \"tilewidth\""}},
        {"missing-layers.tmj", {"missing \"layers\""}},
        {"isometric.tmj", {"orientation \"isometric\" is not supported", "orthogonal"}},
        {"tileset-as-map.tmj", {"\"tileset\"", "not a Tiled map"}},
        {"unknown-gid.tmj", {"layer \"Walls\"", "column 2, row 1", "unknown gid 9"}},
        {"unknown-gid.tmj", {"layer \"More\"", "column 0, row 1", "unknown gid 9", "and 2 more cells"}},
        {"unnamed-tile.tmj", {"layer \"Floor\"", "column 0, row 0", "tile 1 of", "\"t\"", "\"name\"", "and 1 more"}},
        {"name-not-string.tmj", {"layer \"Floor\"", "column 0, row 0", "\"name\" property is of type int"}},
        {"base64-zlib.tmj", {"layer \"Packed\"", "base64", "zlib", "not supported", "CSV"}},
        {"base64.tmj", {"layer \"Packed\"", "base64", "not supported", "CSV"}},
        {"missing-tileset.tmj", {"tilesets[0]", "tilesets/nope.tsj", "not found"}},
        {"xml-tileset.tmj", {"tilesets/old.tsx", "XML", ".tsj"}},
        {"bad-tileset.tmj", {"broken.tsj", "not valid JSON"}},
        {"short-data.tmj", {"layer \"Short\"", "holds 5 gids", "= 6"}},
        {"not-a-gid.tmj", {"layer \"L\"", "\"data\"[1] is not a gid"}},
        {"infinite-no-chunks.tmj", {"layer \"NoChunks\"", "missing \"chunks\""}},
        {"object-template.tmj", {"layer \"Objs\"", "object template", "detached"}},
        {"no-such-file.tmj", {"cannot be read"}},
    };
    for (const auto& c : cases) {
        fs::path file = Fixtures() / "broken" / c.file;
        TiledLoadResult r = TiledLoader::Load(file);
        ASSERT_FALSE(r.ok()) << c.file;
        // Every message is checked here, including those that no case asks for.
        for (const auto& e : r.errors) {
            // The message names the file at fault: the map, or the tileset it points at.
            bool namesFile = e.find(c.file) != std::string::npos || e.find(".tsj") != std::string::npos;
            EXPECT_TRUE(namesFile) << c.file << ": " << e;
        }
        // All the fragments have to be in the same message. Fragments spread over two messages do
        // not count, so the layer, the cell and the problem must be told together.
        bool found = false;
        for (const auto& e : r.errors) {
            bool all = true;
            for (const auto& s : c.says) all = all && e.find(s) != std::string::npos;
            found = found || all;
        }
        EXPECT_TRUE(found) << c.file << " said:\n" << r.ErrorText();
    }
}

TEST(TiledLoaderErrors, AFailedResultBuildsNothingAndLogsWhy) {
    World world;
    TiledLoadResult r = TiledLoader::Load(Fixtures() / "broken" / "unknown-gid.tmj");
    ASSERT_FALSE(r.ok());
    LogCapture log;
    // The errors are expected, so they are kept off the console. The setting is global; it is
    // turned back on before any check of the outcome.
    Log::SetStderrEnabled(false);
    GameObject* built = TiledLoader::Instantiate(r, world);
    Log::SetStderrEnabled(true);
    EXPECT_EQ(built, nullptr);
    // A null return alone could leave objects behind, so the world is counted too.
    size_t objects = 0;
    world.ForEachObject([&](GameObject*) { ++objects; });
    EXPECT_EQ(objects, 0u);
    // Looks at error lines only; the same words at another level do not count.
    auto said = [&](const std::string& part) {
        for (const auto& l : log.Lines())
            if (l.level == LogLevel::Error && l.text.find(part) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(said("unknown-gid.tmj: layer \"Walls\""));
    // The two problems are the messages for the layers "Walls" and "More". The summary comes in
    // addition to the single messages, not in their place.
    EXPECT_TRUE(said("unknown-gid.tmj: the map was not built (2 problems)"));
}

// Damage of any single value in a sound map (wrong type, missing, negative) comes back as a
// result: sound or with messages naming the file, never an exception or a crash.
TEST(TiledLoaderErrors, AnySingleCorruptedValueIsAResultNotACrash) {
    std::ifstream in(Fixtures() / "group.tmj");
    nlohmann::json original = nlohmann::json::parse(in);
    std::vector<nlohmann::json::json_pointer> places;
    // Collects a pointer to every object, array and value it reaches, parents before children,
    // with at most six elements from each array to limit the work. The lambda is handed to itself
    // so that it can recurse, and this needs the written return type.
    auto walk = [&](const nlohmann::json& j, const nlohmann::json::json_pointer& at, auto& self) -> void {
        places.push_back(at);
        if (j.is_object())
            for (auto& [k, v] : j.items()) self(v, at / k, self);
        else if (j.is_array())
            for (size_t i = 0; i < j.size() && i < 6; ++i) self(j[i], at / i, self);
    };
    // The walk starts with the empty pointer, so the document as a whole is one of the places to
    // be damaged.
    walk(original, nlohmann::json::json_pointer(), walk);
    // One value for each JSON type. The large number has a fraction and also does not fit in 32
    // bits, so it tests both limits of an integer field.
    const nlohmann::json replacements[] = {
        nullptr, "text", -1, 4294967296.5, nlohmann::json::array(), nlohmann::json::object(), true};
    for (const auto& at : places) {
        for (const auto& with : replacements) {
            // Each trial starts from the sound map, so exactly one place is damaged at a time.
            nlohmann::json copy = original;
            copy[at] = with;
            TiledLoadResult r;
            ASSERT_NO_THROW(r = TiledLoader::LoadFromText(copy.dump(), Fixtures() / "group.tmj")) << at.to_string();
            // Success is not required or ruled out, since some replacements, such as another text
            // for a name, leave a usable map. Only the messages are checked.
            for (const auto& e : r.errors) ASSERT_NE(e.find("group.tmj"), std::string::npos) << e;
        }
        nlohmann::json copy = original;
        // The root has no parent to be erased from, so it is only replaced, not removed.
        if (!at.empty()) {
            // Objects erase by key and arrays by index, which the pointer holds as text. The two
            // erase calls return different types, so both are cast to void to fit in one
            // conditional.
            copy[at.parent_pointer()].is_object() ? (void)copy[at.parent_pointer()].erase(at.back())
                                                  : (void)copy[at.parent_pointer()].erase(std::stoul(at.back()));
            ASSERT_NO_THROW(TiledLoader::LoadFromText(copy.dump(), Fixtures() / "group.tmj")) << at.to_string();
        }
    }
    // Every cut of the text is a result too.
    std::string text = original.dump();
    // Starts with the empty text and stops short of the full length. The closing brace of the root
    // object is therefore missing each time, and none of the cuts can be valid JSON.
    for (size_t n = 0; n < text.size(); n += 7) {
        TiledLoadResult r = TiledLoader::LoadFromText(text.substr(0, n), Fixtures() / "group.tmj");
        EXPECT_FALSE(r.ok()) << n;
    }
}

}  // namespace
}  // namespace engine
