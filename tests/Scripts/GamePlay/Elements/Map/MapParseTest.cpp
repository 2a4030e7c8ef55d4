/*
 * Tests how MapParse turns the painted layers of a map into one container tile map per configured
 * kind, and how it answers questions about cells and damage states. MakeMap gives a map that has
 * not started, so a test can still move, resize or switch off its layers; Frame() then lets it
 * start, sort the tiles and set `done`. Parse gives a map whose containers are ready at once.
 * MapParse is also found through the ServiceLocator, which the tests share with the spawn receiver
 * `level`, so a test that disturbs these services has to restore them.
 */
#include "GamePlay/Elements/Map/MapParse.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GamePlay/Elements/IElement.h"
#include "MapTestSupport.h"
#include "engine/Core/Errors.h"
#include "engine/Core/Log.h"

namespace {

using engine::Cell;
using maptest::MapFixture;
using maptest::TestConfig;
using E = GameEntityId;

class MapParseTest : public MapFixture {};

// Writes down the order in which the parser starts the containers.
std::vector<std::string>* g_begins = nullptr;

// A container element that leaves a trace of its start. The label comes from the template's
// "fields" through Describe, so templates with the same component can be told apart in the
// recorded order.
class RecordingElement : public engine::Component, public IElement {
public:
    std::string label;
    static void Describe(engine::TypeBuilder<RecordingElement>& t) { t.Field("label", &RecordingElement::label); }
    void Begin() override {
        // The list exists only while the order test runs; at other times the pointer is null and
        // nothing is written.
        if (g_begins) g_begins->push_back(label);
    }
    void End() override {}
};

// ---------------------------------------------------------------- the grid

TEST_F(MapParseTest, CornerCellsAndInsideTestOfACentred13By13Map) {
    MapParse* parse = MakeMap(TestConfig(), {{"Ground", {}}});
    // The layer has no tiles to take a size from, so its bounds are set by hand, before the map
    // starts. Origin -6 with size 13 makes the last cell -6 + 13 - 1 = 6 on both axes.
    parse->gameObject()->GetComponentInChildren<engine::Tilemap>()->SetBounds({{-6, -6, 0}, {13, 13, 1}});
    Frame();

    const struct {
        EAnchorPoint anchor;
        Cell cell;
    } corners[] = {{EAnchorPoint::TopLeft, {-6, 6, 0}},
                   {EAnchorPoint::TopRight, {6, 6, 0}},
                   {EAnchorPoint::BottomLeft, {-6, -6, 0}},
                   {EAnchorPoint::BottomRight, {6, -6, 0}}};
    for (const auto& c : corners) {
        SCOPED_TRACE(ToName(c.anchor));
        EXPECT_EQ(parse->GetAnchorPoint(c.anchor), c.cell);
    }

    // Both edges belong to the map: 6 and -6 are inside, 7 and -7 are not. The z value plays no
    // part, so z 5 and z -4 count as inside although the bounds are one cell deep.
    const struct {
        Cell cell;
        bool inside;
    } cells[] = {{{6, 6, 0}, true},   {{-6, -6, 0}, true}, {{7, 0, 0}, false}, {{0, -7, 0}, false},
                 {{-7, 6, 0}, false}, {{6, 7, 0}, false},  {{0, 0, 5}, true},  {{3, -2, -4}, true}};
    for (const auto& c : cells) {
        SCOPED_TRACE(::testing::Message() << c.cell.x << "," << c.cell.y << "," << c.cell.z);
        EXPECT_EQ(parse->IsCellInside(c.cell), c.inside);
    }
}

TEST_F(MapParseTest, AnAnchorOutsideTheEnumerationIsAnArgumentError) {
    MapParse* parse = Parse(TestConfig(), {{"Ground", {{{0, 0}, "brick"}}}});
    // A try block instead of EXPECT_THROW, because the name of the refused parameter is checked as
    // well.
    try {
        parse->GetAnchorPoint(static_cast<EAnchorPoint>(4));
        FAIL() << "no error";
    } catch (const engine::ArgumentOutOfRangeError& e) {
        EXPECT_EQ(e.ParamName(), "anchorPoint");
    }
}

TEST_F(MapParseTest, WorldPointsAndCellsFollowTheRootTileMap) {
    MapParse* parse = MakeMap(TestConfig(), {{"Ground", {{{0, 0}, "brick"}}}, {"Top", {}}});
    // Cell (0, 0) now starts at (-6.5, -6.5). World point 0 lies 6.5 cells further, which rounds
    // down to cell 6, and the centre of that cell is -6.5 + 6 + 0.5 = 0. On the half-size grid of
    // the second layer the same point would fall in cell 13.
    parse->gameObject()->SetPosition({-6.5f, -6.5f});
    // A second layer on another grid must not change the map's grid.
    parse->gameObject()->GetChild(1)->GetComponent<engine::Tilemap>()->cellSize = {0.5f, 0.5f};
    Frame();
    // The root is the tile map of the first layer, so the order of the children decides which grid
    // the map uses.
    EXPECT_EQ(parse->GetTileMapRoot(), parse->gameObject()->GetChild(0)->GetComponent<engine::Tilemap>());
    EXPECT_EQ(parse->WorldPointToCell({0.f, 0.f}), (Cell{6, 6, 0}));
    EXPECT_EQ(parse->WorldPointToCell({-6.5f, -6.4f}), (Cell{0, 0, 0}));
    engine::Vec2 centre = parse->CellToWorldPoint({6, 6, 0});
    EXPECT_FLOAT_EQ(centre.x, 0.f);
    EXPECT_FLOAT_EQ(centre.y, 0.f);
}

TEST_F(MapParseTest, ContainersLieOnTheRootGridWhereverThePaintedLayersSit) {
    MapParse* parse = MakeMap(TestConfig(), {{"Blocks", {{{0, 0}, "brick"}, {{-3, 2}, "water"}}}});
    parse->gameObject()->SetPosition({10.f, 0.f});
    // A map loaded centred has its layers half a cell off the map object's origin.
    parse->gameObject()->GetChild(0)->SetLocalPosition({-0.5f, -0.5f});
    Frame();
    // The root grid starts at (10 - 0.5, 0 - 0.5) = (9.5, -0.5), which puts the centre of cell (0,
    // 0) at (10, 0). A container left at the map object's own origin would have it at (10.5, 0.5),
    // half a cell off the painted picture.
    engine::Tilemap* root = parse->GetTileMapRoot();
    for (E kind : {E::SoftBlocks, E::Water}) {
        engine::Tilemap* container = parse->GetTilemap(kind);
        EXPECT_EQ(container->GetCellCenterWorld({0, 0}), root->GetCellCenterWorld({0, 0})) << ToName(kind);
    }
    // Lining up the grids does not renumber cells: a tile keeps the cell it was painted in.
    EXPECT_EQ(TileAt(parse, E::SoftBlocks, {0, 0}), "brick");
    EXPECT_EQ(TileAt(parse, E::Water, {-3, 2}), "water");
    // The shadow layer keeps its template's offset from that grid.
    const engine::Vec2 shadowAt =
        parse->GetTilemap(E::Shadow)->GetCellCenterWorld({0, 0}) - root->GetCellCenterWorld({0, 0});
    // A tolerance is needed because the offset is the difference of two float positions near 10,
    // where the last digits are lost.
    EXPECT_NEAR(shadowAt.x, 0.08f, 1e-5f);
    EXPECT_NEAR(shadowAt.y, -0.08f, 1e-5f);
}

// Terrain may be painted on any layer, so a cell is only empty when no layer holds a tile there.
TEST_F(MapParseTest, IsEmptyCellLooksAtEveryPaintedLayer) {
    MapParse* parse = Parse(TestConfig(), {{"Blocks", {{{0, 0}, "brick"}, {{3, 3}, "brick"}}},
                                           {"Water", {{{1, 0}, "water"}}},
                                           {"Markers", {{{2, 0}, "ally_position"}}}});
    EXPECT_FALSE(parse->IsEmptyCell({0, 0, 0}));
    EXPECT_FALSE(parse->IsEmptyCell({1, 0, 0})) << "water painted on the second layer";
    EXPECT_FALSE(parse->IsEmptyCell({2, 0, 0})) << "a marker on the third layer";
    EXPECT_TRUE(parse->IsEmptyCell({1, 1, 0}));
    // A hit that clears a container's cell does not empty the painted map.
    parse->GetTilemap(E::SoftBlocks)->ClearTile({0, 0, 0});
    // The answer comes from the painted layers, which keep their tiles, and not from the
    // containers, which change during play.
    EXPECT_FALSE(parse->IsEmptyCell({0, 0, 0}));
}

// ---------------------------------------------------------------- start-up

TEST_F(MapParseTest, RegistersWhenCreatedAndLeavesWhenDestroyed) {
    // No Frame() has run yet, so the entry must come from creating the component and not from its
    // start.
    MapParse* first = MakeMap(TestConfig(), {{"Blocks", {}}});
    EXPECT_EQ(ServiceLocator::GetService<MapParse>(), first) << "registered before it starts";
    EXPECT_FALSE(first->done);
    MapParse* second = MakeMap(TestConfig(), {{"Blocks", {}}}, "Map08");
    EXPECT_EQ(ServiceLocator::GetService<MapParse>(), second) << "the newer map replaces";

    // By now the entry belongs to the second map. A map that is destroyed may take out only its
    // own entry; removing it blindly would leave the level without a map.
    eng->world().Destroy(first->gameObject());
    Frame();
    EXPECT_EQ(ServiceLocator::GetService<MapParse>(), second) << "the old map leaves the newer entry alone";
    eng->world().Destroy(second->gameObject());
    Frame();
    EXPECT_FALSE(ServiceLocator::ServiceAvailable<MapParse>());
}

// The tile's kind decides the container, not the layer it was painted on: metal_hp1 lies on the
// layer named "Water" and still goes to HardBlocks, which therefore collects cells from two
// layers.
TEST_F(MapParseTest, SortsEveryPaintedTileIntoTheContainerOfItsKindAndHidesThePaintedLayers) {
    MapParse* parse = MakeMap(TestConfig(), {{"Blocks", {{{0, 0}, "brick"}, {{1, 0}, "metal"}, {{-2, 3}, "brick_hp1"}}},
                                             {"Water", {{{0, 1}, "water"}, {{4, -1}, "metal_hp1"}}}});
    EXPECT_FALSE(parse->done);
    Frame();
    ASSERT_TRUE(parse->done);

    EXPECT_EQ(TileAt(parse, E::SoftBlocks, {0, 0}), "brick");
    EXPECT_EQ(TileAt(parse, E::SoftBlocks, {-2, 3}), "brick_hp1");
    EXPECT_EQ(TileAt(parse, E::HardBlocks, {1, 0}), "metal");
    EXPECT_EQ(TileAt(parse, E::HardBlocks, {4, -1}), "metal_hp1");
    EXPECT_EQ(TileAt(parse, E::Water, {0, 1}), "water");
    // The counts show that no tile was copied twice or put in a second container: 2 + 2 + 1 are
    // the five painted cells. The two HardBlocks cells, (1, 0) and (4, -1), do not touch, so the
    // collider below cannot join them and has two rectangles.
    EXPECT_EQ(parse->GetTilemap(E::SoftBlocks)->TileCount(), 2u);
    EXPECT_EQ(parse->GetTilemap(E::HardBlocks)->TileCount(), 2u);
    EXPECT_EQ(parse->GetTilemap(E::Water)->TileCount(), 1u);

    // Containers are children of the map object; the painted layers are hidden, tiles kept.
    EXPECT_EQ(parse->GetTilemap(E::Water)->gameObject()->parent(), parse->gameObject());
    for (engine::Tilemap* painted : parse->PaintedTilemaps()) {
        EXPECT_FALSE(painted->gameObject()->activeSelf()) << painted->gameObject()->name();
        EXPECT_GT(painted->TileCount(), 0u);
    }
    // The block layer's collider was built from the sorted cells.
    EXPECT_EQ(
        parse->GetTilemap(E::HardBlocks)->gameObject()->GetComponent<engine::TilemapCollider2D>()->RectangleCount(), 2);
}

TEST_F(MapParseTest, ATileMapOnTheMapObjectItselfIsTheRootAndIsHiddenWithoutHidingTheContainers) {
    // Built by hand, because here a tile map has to sit on the map object itself as well as on a
    // child.
    engine::GameObject* map = eng->world().CreateObject("Map09");
    auto* own = map->AddComponent<engine::Tilemap>();
    own->SetTile({0, 0}, "brick");
    auto* parse = map->AddComponent<MapParse>();
    parse->mapConfig = ConfigRef<MapConfig>::Of(TestConfig());
    engine::GameObject* child = eng->world().CreateObject("Blocks", map);
    child->AddComponent<engine::Tilemap>()->SetTile({5, 5}, "metal");
    Frame();

    ASSERT_TRUE(parse->done);
    EXPECT_EQ(parse->GetTileMapRoot(), own);
    EXPECT_TRUE(map->activeSelf());
    // The containers are children of this object, so deactivating it would switch them off too.
    // Only the drawing of its own tile map is turned off, while child layers are deactivated as a
    // whole.
    EXPECT_FALSE(own->visible);
    EXPECT_TRUE(parse->GetTilemap(E::SoftBlocks)->gameObject()->activeInHierarchy());
    EXPECT_EQ(TileAt(parse, E::HardBlocks, {5, 5}), "metal");
}

TEST_F(MapParseTest, AnInactiveLayerIsNotPainted) {
    MapParse* parse = MakeMap(TestConfig(), {{"Blocks", {{{0, 0}, "brick"}}}, {"Draft", {{{1, 1}, "brick"}}}});
    // Switched off before the first frame, so the start already finds it inactive. Its brick at
    // (1, 1) must not reach the container, and the layer is missing from PaintedTilemaps() as
    // well.
    parse->gameObject()->GetChild(1)->SetActive(false);
    Frame();
    EXPECT_EQ(parse->GetTilemap(E::SoftBlocks)->TileCount(), 1u);
    EXPECT_EQ(parse->PaintedTilemaps().size(), 1u);
}

// Containers come from the configuration and not from the tiles found, so all four exist even when
// nothing is painted.
TEST_F(MapParseTest, AMapWithEmptyLayersStillFinishes) {
    MapParse* parse = Parse(TestConfig(), {{"Blocks", {}}, {"Spawns", {}}});
    for (E kind : {E::SoftBlocks, E::HardBlocks, E::Shadow, E::Water})
        EXPECT_EQ(parse->GetTilemap(kind)->TileCount(), 0u) << ToName(kind);
    EXPECT_TRUE(level.spawns.empty());
    EXPECT_TRUE(level.uniques.empty());
}

TEST_F(MapParseTest, ContainersAreMadeAndStartedInConfigOrder) {
    eng->components().Register<RecordingElement>("RecordingElement");
    auto& lib = eng->templates();
    // In the format string doubled braces stand for single ones in the JSON, and {0} puts the
    // label in twice: as the template name, which becomes the object's name, and as the field that
    // Begin() records.
    for (const char* label : {"A", "B", "C"})
        lib.AddFromText(std::string("Rec") + label,
                        fmt::format(R"({{"version": 1, "name": "{0}", "components": [{{"type": "Tilemap"}},
                            {{"type": "RecordingElement", "fields": {{"label": "{0}"}}}}]}})",
                                    label));
    MapConfig config;
    // The order C, A, B is not alphabetical, so sorting by template name could not pass unnoticed.
    config.containerPrefab = {{E::Water, "RecC"}, {E::SoftBlocks, "RecA"}, {E::Cloud, "RecB"}};
    std::vector<std::string> begins;
    g_begins = &begins;
    MapParse* parse = Parse(config, {{"Blocks", {}}});
    // Must happen before `begins` goes out of scope, or the global would point to a dead vector.
    g_begins = nullptr;
    EXPECT_EQ(begins, (std::vector<std::string>{"C", "A", "B"}));
    std::vector<std::string> children;
    for (engine::GameObject* c : parse->gameObject()->children()) children.push_back(c->name());
    // The painted layer stays first and the containers are added behind it, so the child index of
    // a painted layer does not shift.
    EXPECT_EQ(children, (std::vector<std::string>{"Blocks", "C", "A", "B"}));
}

// The tile "cover" is defined as Cloud, but this configuration has no Cloud container. That costs
// only this tile and a warning; the brick beside it is still sorted. A tile without any definition
// is an error instead, as the next test shows.
TEST_F(MapParseTest, ATileWhoseKindHasNoContainerIsLeftOutWithAWarning) {
    engine::LogCapture log;
    MapParse* parse = Parse(TestConfig(), {{"Blocks", {{{0, 0}, "cover"}, {{1, 0}, "brick"}}}});
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "This tile has no definition. Tile name: cover entity id: Cloud"));
    EXPECT_EQ(TileAt(parse, E::SoftBlocks, {1, 0}), "brick");
    EXPECT_THROW(parse->GetTilemap(E::Cloud), engine::KeyNotFoundError);
}

// A broken configuration or map is reported, naming the map and what is wrong, and the level
// still gets its `done`.
TEST_F(MapParseTest, ConfigurationAndMapFaultsAreReportedAndTheMapStillFinishes) {
    eng->templates().AddFromText("NoTilemap", R"({"version": 1, "name": "X", "components": [{"type": "Water"}]})");
    eng->templates().AddFromText("NoElement", R"({"version": 1, "name": "X", "components": [{"type": "Tilemap"}]})");
    // One broken map and what must be left of it. `change` spoils the configuration or the
    // services before the map is made, and `after` looks at the finished map, to show which part
    // still works.
    struct Case {
        const char* what;
        void (*change)(MapConfig&);
        std::vector<Layer> layers;
        std::string error;  // a part of the error line
        void (*after)(MapParse*);
    };
    // Repeated faults are gathered: "bush" is painted twice but gives one line, with the first
    // cell and the count 2. For duplicates the first row in the configuration wins. A container
    // without a Tilemap is dropped with its tiles, whereas one without an element is reported and
    // still holds them.
    const Case cases[] = {
        {"painted tile without definition",
         [](MapConfig&) {},
         {{"Blocks", {{{0, 0}, "bush"}, {{2, 1}, "bush"}, {{1, 0}, "brick"}}}},
         "Map 'Map07': tile 'bush' has no definition in MapConfig (first at cell (0, 0, 0) of layer 'Blocks', 2 "
         "cell(s))",
         [](MapParse* p) { EXPECT_EQ(p->GetTilemap(E::SoftBlocks)->TileCount(), 1u); }},
        {"tile defined twice",
         [](MapConfig& c) {
             // The brick must still turn up in SoftBlocks, so the later definition may not
             // overwrite the earlier one.
             c.tileDefines.push_back({E::HardBlocks, engine::TileId::Intern("brick")});
         },
         {{"Blocks", {{{0, 0}, "brick"}}}},
         "Map 'Map07': tile 'brick' is defined twice in MapConfig (SoftBlocks and HardBlocks); the first (SoftBlocks) "
         "is used",
         [](MapParse* p) {
             EXPECT_EQ(p->GetTilemap(E::SoftBlocks)->GetTile({0, 0}), "brick");
         }},
        {"damage state twice",
         [](MapConfig& c) {
             c.brickDatas.push_back({E::SoftBlocks, engine::TileId::Intern("brick"), 1, 7});
         },
         {{"Blocks", {{{0, 0}, "brick"}}}},
         "Map 'Map07': tile 'brick' has two damage states in MapConfig (hp 2 and hp 7); the first (hp 2) is used",
         [](MapParse* p) { EXPECT_EQ(p->GetBrickData("brick").hp, 2); }},
        {"kind with two containers",
         [](MapConfig& c) {
             c.containerPrefab.push_back({E::Water, "TestSoft"});
         },
         {{"Blocks", {{{0, 0}, "water"}}}},
         "Map 'Map07': MapConfig lists two containers for Water ('TestWater' and 'TestSoft'); only 'TestWater' is made",
         [](MapParse* p) { EXPECT_EQ(p->GetTilemap(E::Water)->gameObject()->name(), "Water"); }},
        {"container without tile map",
         [](MapConfig& c) { c.containerPrefab[3].prefab = "NoTilemap"; },
         {{"Blocks", {{{0, 0}, "water"}}}},
         "Map 'Map07': the Water container template 'NoTilemap' has no Tilemap; Water tiles are left out",
         [](MapParse* p) { EXPECT_FALSE(p->HasContainer(E::Water)); }},
        {"container without element",
         [](MapConfig& c) { c.containerPrefab[3].prefab = "NoElement"; },
         {{"Blocks", {{{0, 0}, "water"}}}},
         "Map 'Map07': the Water container template 'NoElement' has no element",
         [](MapParse* p) {
             EXPECT_EQ(p->GetTilemap(E::Water)->GetTile({0, 0}), "water");
         }},
        {"container template missing",
         [](MapConfig& c) { c.containerPrefab[3].prefab = "NoSuchTemplate"; },
         {{"Blocks", {{{0, 0}, "water"}}}},
         "Map 'Map07': the Water container template 'NoSuchTemplate' could not be made; Water tiles are left out",
         [](MapParse* p) { EXPECT_FALSE(p->HasContainer(E::Water)); }},
        {"no tile map at all",
         [](MapConfig&) {},
         {},
         "Map 'Map07' has no painted tile map",
         [](MapParse* p) { EXPECT_THROW(p->GetTileMapRoot(), engine::NullReferenceError); }},
        {"a layer whose start fails (no level controller)",
         [](MapConfig&) { SessionState::BeginNew(); },
         {{"Spawns", {{{0, 0}, "ally_position"}}}},
         "Map 'Map07': starting the SpawnDetech layer failed: Service ISpawnPositionReceiver not available",
         [](MapParse*) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // `config` has to be changed before MakeMap. In the last case `change` also drops the
        // registered services, and a map made earlier would lose its own entry too.
        MapConfig config = TestConfig();
        c.change(config);
        engine::LogCapture log;
        MapParse* parse = MakeMap(config, c.layers);
        Frame();
        // Checked for each fault, because a level that waits for `done` would otherwise hang on a
        // broken map.
        EXPECT_TRUE(parse->done);
        bool found = false;
        // The text has to appear in a line of level Error; the same words in a warning do not
        // count. On failure the whole log is printed.
        for (const auto& line : log.Lines())
            if (line.level == engine::LogLevel::Error && line.text.find(c.error) != std::string::npos) found = true;
        EXPECT_TRUE(found) << ::testing::PrintToString(log.Texts());
        c.after(parse);
        // The map is destroyed and a frame run, so that the next case begins without it.
        eng->world().Destroy(parse->gameObject());
        Frame();
        // The last case leaves the locator without a spawn receiver. Registering it again after
        // each case keeps the cases independent of their order.
        ServiceLocator::AddService<ISpawnPositionReceiver>(&level);
    }
}

// ---------------------------------------------------------------- damage states

TEST_F(MapParseTest, BrickDataLookups) {
    MapConfig config = TestConfig();
    // Shares kind and hp with "brick" but stands behind it, so the test can tell a lookup that
    // takes the first match from one that returns them all.
    config.brickDatas.push_back({E::SoftBlocks, engine::TileId::Intern("brick_b"), 1, 2});
    MapParse* parse = Parse(config, {{"Blocks", {{{0, 0}, "brick"}}}});

    // By tile name: the configured record itself.
    const BrickData& shared = parse->GetBrickData("metal");
    // Equal addresses prove that both calls return the same record and not two equal copies.
    EXPECT_EQ(&shared, &parse->GetBrickData("metal"));
    EXPECT_EQ(shared.level, 2);
    EXPECT_THROW(parse->GetBrickData("no_such_tile"), engine::KeyNotFoundError);
    // Water is a known tile with a container, but it has no damage state, so it is as much a
    // missing key as an unknown name.
    EXPECT_THROW(parse->GetBrickData("water"), engine::KeyNotFoundError);

    // By kind and hp: a fresh copy of the first record each time.
    BrickData clone = parse->GetBrickData(E::SoftBlocks, 2);
    EXPECT_EQ(clone.tile.name(), "brick");
    clone.hp = 0;
    clone.level = 3;
    BrickData again = parse->GetBrickData(E::SoftBlocks, 2);
    EXPECT_EQ(again.hp, 2);
    EXPECT_EQ(again.level, 1);
    // The lookup by name shows that changing the copy has not reached the configured record
    // either. If it had, one damaged cell would change the state of every brick.
    EXPECT_EQ(parse->GetBrickData("brick").hp, 2);
    EXPECT_THROW(parse->GetBrickData(E::SoftBlocks, 3), engine::KeyNotFoundError);

    // Every look of a state, in config order.
    std::vector<std::string> looks;
    for (const BrickData* d : parse->GetBrickDatas(E::SoftBlocks, 2)) looks.push_back(d->tile.name());
    EXPECT_EQ(looks, (std::vector<std::string>{"brick", "brick_b"}));
    // A state that does not exist gives an empty list here, while the lookup of a single record
    // above throws, so callers have to handle the two differently.
    EXPECT_TRUE(parse->GetBrickDatas(E::HardBlocks, 5).empty());
}

TEST_F(MapParseTest, AKindWithoutContainerIsAMissingKey) {
    MapParse* parse = Parse(TestConfig(), {{"Blocks", {}}});
    // The lookup throws instead of returning null; where a kind may be absent, HasContainer
    // answers without an exception.
    EXPECT_THROW(parse->GetTilemap(E::Headquarters), engine::KeyNotFoundError);
}

}  // namespace
