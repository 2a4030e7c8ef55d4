/*
 * Checks that config tables turn JSON into rows, that their lookups choose the right row, and that
 * problems come back as errors or exceptions. Reading tests pass inline text through ReadText, or
 * load files with LoadFile, and compare both the surviving rows and the exact messages. Lookup
 * tests mostly fill a table by hand, with duplicate and absent keys, since the first matching row
 * has to win. The prefab tests also need a live engine, because there a table row is just a name
 * that the template library must resolve.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Configs/ConfigReading.h"
#include "Configs/ConfigRef.h"
#include "Configs/DropItemConfigs.h"
#include "Configs/EnemyRewardConfigs.h"
#include "Configs/PrefabConfigs.h"
#include "Configs/ResourceConfigs.h"
#include "Configs/ScienceConfigs.h"
#include "Configs/TowerConfigs.h"
#include "Configs/TutorialConfigs.h"
#include "Game/GameComponents.h"
#include "Manager/ManagerResources.h"
#include "Manager/ServiceLocator.h"
#include "engine/Content/JsonReader.h"
#include "engine/Core/Errors.h"
#include "engine/Engine.h"
#include "engine/Scene/Template.h"

namespace {

// Parses the text and lets the table type read itself under the file name t.json, which is why
// expected messages start with that name. The reader's errors replace whatever the caller's vector
// held. Without a vector, row problems go unnoticed here, so a test that cares about them must
// pass one. Text that is not JSON makes nlohmann's parse throw, which fails the test.
template <class T>
T ReadText(const std::string& text, std::vector<std::string>* errors = nullptr) {
    engine::JsonReader reader("t.json", nlohmann::json::parse(text));
    T table = T::Read(reader);
    if (errors) *errors = reader.Errors();
    return table;
}

// ---------------------------------------------------------------------------------------------
// Reading

TEST(ConfigReadingTest, EnumerationsReadByNameOrNumberAndAnythingElseIsAnErrorOfTheRow) {
    // The item column is the value expected after the read, also for failing rows: those expect
    // Gold, the value the variable starts with. Both successful rows use another item, so a read
    // that reports success without storing anything is caught.
    struct Case {
        const char* json;
        bool ok;
        Items item;
        const char* error;
    };
    const Case cases[] = {
        {R"({"item": "BlueGem"})", true, Items::BlueGem, ""},
        {R"({"item": 105})", true, Items::ItemIce, ""},
        {R"({"item": "Gld"})", false, Items::Gold, "t.json: item: 'Gld' is not a value of Items"},
        {R"({"item": "gold"})", false, Items::Gold, "t.json: item: 'gold' is not a value of Items"},
        {R"({"item": 17})", false, Items::Gold, "t.json: item: 17 is not a value of Items"},
        {R"({"item": 1.5})", false, Items::Gold, "t.json: item: expected the name of a Items value"},
        {R"({})", false, Items::Gold, "t.json: item: missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        engine::JsonReader reader("t.json", nlohmann::json::parse(c.json));
        Items item = Items::Gold;
        EXPECT_EQ(ReadEnum(reader, "item", item), c.ok);
        EXPECT_EQ(item, c.item);
        if (c.ok) {
            EXPECT_TRUE(reader.Ok());
        } else {
            // Comparing the whole vector also proves that one bad value gives exactly one message,
            // with no follow-up error.
            EXPECT_EQ(reader.Errors(), std::vector<std::string>{c.error});
        }
    }
}

TEST(ConfigReadingTest, ARowWithAProblemIsLeftOutAndTheOthersAreKept) {
    std::vector<std::string> errors;
    // Five rows go in and the middle three each have one fault: a balance that is text, an unknown
    // tank name and an absent balance.
    auto t = ReadText<EnemyRewardConfigs>(R"({"configs": [
        {"tankId": "TankEnemy1", "itemBalance": {"item": "Gold", "balance": 5}},
        {"tankId": "TankEnemy2", "itemBalance": {"item": "Gold", "balance": "six"}},
        {"tankId": "TankEnemyX", "itemBalance": {"item": "Gold", "balance": 7}},
        {"tankId": "TankEnemy4", "itemBalance": {"item": "Gold"}},
        {"tankId": "TankEnemy5", "itemBalance": {"item": "Gold", "balance": 12}}]})",
                                          &errors);
    // The kept rows close up: input rows 0 and 4 become configs[0] and configs[1]. The error
    // messages below still count by input position, so configs[3] there means the fourth row of
    // the JSON, not a row of the table.
    ASSERT_EQ(t.configs.size(), 2u);
    EXPECT_EQ(t.configs[0].tankId, GameEntityId::TankEnemy1);
    EXPECT_EQ(t.configs[1], (EnemyRewardConfig{GameEntityId::TankEnemy5, {Items::Gold, 12}}));
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "t.json: configs[1].itemBalance.balance: expected a whole number",
                          "t.json: configs[2].tankId: 'TankEnemyX' is not a value of GameEntityId",
                          "t.json: configs[3].itemBalance.balance: missing",
                      }));
}

TEST(ConfigReadingTest, AFileThatCannotBeUsedGivesAnEmptyTableAndSaysWhy) {
    std::vector<std::string> errors;
    // LoadFile must come back normally with an empty table when the path does not exist; the
    // reason arrives through the errors vector, not as an exception.
    auto t = TutorialConfigs::LoadFile("/no/such/dir/TutorialConfigs.json", errors);
    EXPECT_TRUE(t.data.empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("cannot be read"), std::string::npos) << errors[0];
}

TEST(ConfigReadingTest, EveryShippedTableReadsWithoutAProblem) {
    const auto dir = DefaultAssetsDir();
    std::vector<std::string> errors;
    // Row counts are checked as well as errors, because a file with an empty list could read
    // without a problem and still leave the game with nothing to look up.
    EXPECT_FALSE(PrefabConfigs::LoadFile(dir / PrefabConfigs::kDefaultFile, errors).tankPrefabs.empty());
    EXPECT_FALSE(ResourceConfigs::LoadFile(dir / ResourceConfigs::kDefaultFile, errors).listImageData.empty());
    EXPECT_FALSE(DropItemConfigs::LoadFile(dir / DropItemConfigs::kDefaultFile, errors).data.empty());
    EXPECT_FALSE(EnemyRewardConfigs::LoadFile(dir / EnemyRewardConfigs::kDefaultFile, errors).configs.empty());
    // Eight is the full set of towers: the AddMissingTower test below starts from one row and
    // appends seven.
    EXPECT_EQ(TowerConfigs::LoadFile(dir / TowerConfigs::kDefaultFile, errors).data.size(), 8u);
    EXPECT_FALSE(TutorialConfigs::LoadFile(dir / TutorialConfigs::kDefaultFile, errors).data.empty());
    EXPECT_FALSE(ScienceConfigs::LoadFile(dir / ScienceConfigs::kDefaultFile, errors).data.empty());
    EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
}

// ---------------------------------------------------------------------------------------------
// PrefabConfigs

PrefabConfigs SmallPrefabs() {
    PrefabConfigs t;
    // The three TankEnemy1 rows carry different names, so the result of a lookup tells which list
    // and which row it came from.
    t.tankPrefabs = {{GameEntityId::TankEnemy1, "TankEnemy1"}, {GameEntityId::TankEnemy1, "TankEnemy1Old"}};
    t.otherPrefabs = {{GameEntityId::TankEnemy1, "NotThisOne"}, {GameEntityId::Headquarters, "Headquarters"}};
    t.itemPrefabs = {{Items::ItemStar, "ItemStar"}};
    // GetMap takes a position in this list, so the order matters: 0 is Map00, 1 is Map01, and 2 is
    // already out of range.
    t.maps = {"Map00", "Map01"};
    // PopupMissing comes first on purpose: a popup search has to step over an entry without a
    // template to reach the ones behind it.
    t.popups = {"PopupMissing", "PopupStartFile", "PopupWin"};
    return t;
}

TEST(PrefabConfigsTest, EntityLookupPrefersTheTanksThenTheOtherObjectsAndTakesTheFirstRow) {
    const PrefabConfigs t = SmallPrefabs();
    struct Case {
        GameEntityId id;
        const char* prefab;  // nullptr: none
    };
    const Case cases[] = {
        {GameEntityId::TankEnemy1, "TankEnemy1"},  // both lists, and twice among the tanks
        {GameEntityId::Headquarters, "Headquarters"},
        {GameEntityId::Ambulance, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToName(c.id));
        const std::string* name = t.FindPrefabName(c.id);
        if (!c.prefab) {
            EXPECT_EQ(name, nullptr);
        } else {
            // ASSERT, not EXPECT, because the next line dereferences the pointer and must not run
            // when the lookup found nothing.
            ASSERT_NE(name, nullptr);
            EXPECT_EQ(*name, c.prefab);
        }
    }
    ASSERT_NE(t.FindPrefabName(Items::ItemStar), nullptr);
    EXPECT_EQ(*t.FindPrefabName(Items::ItemStar), "ItemStar");
    EXPECT_EQ(t.FindPrefabName(Items::ItemIce), nullptr);
}

// Gives each test a fresh engine whose library holds templates for part of SmallPrefabs. Map00,
// Headquarters and PopupMissing are listed in that table but get no template here, which supplies
// the missing-template cases.
class PrefabConfigsEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The component types are registered before any template text is added, so that templates
        // naming a component such as ManagerResources can be resolved.
        RegisterGameComponents(eng.components());
        auto& library = eng.templates();
        library.AddFromText("TankEnemy1", R"({"name": "TankEnemy1"})");
        library.AddFromText("ItemStar", R"({"name": "ItemStar"})");
        library.AddFromText("Map01", R"({"name": "Map01"})");
        // Found by the object's name, not the template's.
        library.AddFromText("PopupStartFile", R"({"name": "PopupStart"})");
        library.AddFromText("PopupWin", R"({"name": "PopupWin"})");
    }
    // googletest calls TearDown before it destroys the fixture object, so the session is reset
    // while eng still exists. The call is static, so it acts on state that is not held in this
    // fixture.
    void TearDown() override { SessionState::BeginNew(); }
    engine::Engine eng;
};

TEST_F(PrefabConfigsEngineTest, GetPrefabGivesTheTemplateOrStopsTheCaller) {
    const PrefabConfigs t = SmallPrefabs();
    EXPECT_EQ(t.GetPrefab(GameEntityId::TankEnemy1).name(), "TankEnemy1");
    EXPECT_EQ(t.GetPrefab(Items::ItemStar).name(), "ItemStar");
    EXPECT_EQ(t.GetMap(1).name(), "Map01");

    // A try block is used where the message or parameter name is checked too. FAIL ends the test
    // if nothing is thrown, and an exception of another type escapes to googletest and fails it as
    // well.
    try {
        t.GetPrefab(GameEntityId::Ambulance);
        FAIL() << "expected KeyNotFoundError";
    } catch (const engine::KeyNotFoundError& e) {
        EXPECT_EQ(std::string(e.what()), "PrefabConfigs has no template for entity Ambulance");
    }
    EXPECT_THROW(t.GetPrefab(Items::ItemLife), engine::KeyNotFoundError);
    // A row whose template is missing is the library's content error.
    EXPECT_THROW(t.GetPrefab(GameEntityId::Headquarters), engine::ContentError);
    // Index 0 is inside the list but its template is absent, hence a content error. Index 2 is one
    // past the two maps, so it fails earlier with a range error that names the parameter.
    EXPECT_THROW(t.GetMap(0), engine::ContentError);
    try {
        t.GetMap(2);
        FAIL() << "expected ArgumentOutOfRangeError";
    } catch (const engine::ArgumentOutOfRangeError& e) {
        EXPECT_EQ(e.ParamName(), "index");
    }
}

TEST_F(PrefabConfigsEngineTest, PopupsAreFoundByTheirObjectNameSkippingMissingTemplates) {
    const PrefabConfigs t = SmallPrefabs();
    // The search key is the name written inside the template, PopupStart, while name() of the
    // result is the library's name, PopupStartFile. Searching by the library name must therefore
    // find nothing.
    const engine::Template* start = t.GetPopup("PopupStart");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->name(), "PopupStartFile");
    EXPECT_EQ(t.GetPopup("PopupStartFile"), nullptr);
    // Unlike GetPrefab, a listed popup whose template is absent gives nullptr here and does not
    // throw.
    EXPECT_EQ(t.GetPopup("PopupMissing"), nullptr);
    ASSERT_NE(t.GetPopup("PopupWin"), nullptr);
}

TEST_F(PrefabConfigsEngineTest, ManagerResourcesFindsPopupsInItsTemplateTable) {
    auto* resources = eng.world().CreateObject("Resources")->AddComponent<ManagerResources>();
    // Wraps a table built in the test, so the component uses these three popups instead of the
    // shipped table.
    resources->prefabConfigs = ConfigRef<PrefabConfigs>::Of(SmallPrefabs());
    ASSERT_NE(resources->GetPopup("PopupWin"), nullptr);
    EXPECT_EQ(resources->GetPopup("PopupRate"), nullptr);
}

TEST_F(PrefabConfigsEngineTest, ATemplateNamesItsTablesOrGetsTheShippedOnes) {
    auto& library = eng.templates();
    library.AddFromText("Resources", R"({"components": [{"type": "ManagerResources"}]})");
    // An explicit null for resourceConfigs must end up the same as leaving the field out: the loop
    // below expects the default table name for both templates.
    library.AddFromText("ResourcesNamed", R"({"components": [{"type": "ManagerResources",
        "fields": {"prefabConfigs": "PrefabConfigs", "resourceConfigs": null}}]})");
    library.AddFromText("ResourcesBroken", R"({"components": [{"type": "ManagerResources",
        "fields": {"prefabConfigs": "NoSuchTable"}}]})");

    for (const char* name : {"Resources", "ResourcesNamed"}) {
        SCOPED_TRACE(name);
        auto* object = library.Instantiate(name);
        ASSERT_NE(object, nullptr);
        auto* resources = object->GetComponent<ManagerResources>();
        EXPECT_EQ(resources->prefabConfigs.name(), "PrefabConfigs");
        EXPECT_EQ(resources->resourceConfigs.name(), "ResourceConfigs");
        // Looks up a row through the reference, so a reference that has the right name but no
        // usable rows would fail.
        EXPECT_NE(resources->prefabConfigs->FindPrefabName(GameEntityId::TankAlly1), nullptr);
    }
    // Loading the template is enough to raise the error; no object has to be instantiated from it.
    try {
        library.Load("ResourcesBroken");
        FAIL() << "expected ContentError";
    } catch (const engine::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("no table 'NoSuchTable'"), std::string::npos) << e.what();
    }
}

// ---------------------------------------------------------------------------------------------
// ResourceConfigs

TEST(ResourceConfigsTest, AnItemsPictureIsTheFirstRowThatCoversTheAmount) {
    ResourceConfigs t;
    // The last number of a row is the largest amount it covers, inclusive, so rows of one item
    // must stand in rising order. The gem row between the gold rows shows that the item is
    // compared too.
    t.listImageData = {{Items::Gold, "gold_100", "gold", 100},
                       {Items::BlueGem, "gem_any", "diamond", 99999},
                       {Items::Gold, "gold_500", "gold", 500},
                       {Items::Gold, "gold_99999", "gold", 99999}};
    struct Case {
        Items item;
        int32_t amount;
        const char* sprite;
    };
    // For Gold 101 the first gold row stops at 100 and is passed over, so the next one, up to 500,
    // gives gold_500. An amount of 100000 is beyond the last limit of 99999 and yields an empty
    // name, as does an item without rows.
    const Case cases[] = {
        {Items::Gold, 150, "gold_500"}, {Items::Gold, 0, "gold_100"},   {Items::Gold, 100, "gold_100"},
        {Items::Gold, 101, "gold_500"}, {Items::Gold, 500, "gold_500"}, {Items::Gold, 501, "gold_99999"},
        {Items::Gold, 100000, ""},      {Items::BlueGem, 3, "gem_any"}, {Items::RedGem, 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToName(c.item) + " " + std::to_string(c.amount));
        EXPECT_EQ(t.GetSprite(c.item, c.amount), c.sprite);
    }
    EXPECT_EQ(t.GetData({Items::Gold, 150}), t.listImageData[2]);
    // Finding no row returns a default ImageData, not an error, so callers have to expect an empty
    // picture.
    EXPECT_EQ(t.GetData({Items::Gold, 100000}), ImageData{});
}

TEST(ResourceConfigsTest, EquipmentAndHolePicturesPickTheVariantAndAreEmptyWithoutARow) {
    ResourceConfigs t;
    // The flag passed to GetSprite picks between the two names of a row. The second HPIncrease row
    // must never be chosen.
    t.listImageEquipmentData = {{EEquipmentProperty::HPIncrease, "hp", "hp_glow"},
                                {EEquipmentProperty::HPIncrease, "hp_second", "hp_second_glow"}};
    t.listImageEquipmentHole = {{2, "frame_2", "piece_2"}};
    EXPECT_EQ(t.GetSprite(EEquipmentProperty::HPIncrease, false), "hp");
    EXPECT_EQ(t.GetSprite(EEquipmentProperty::HPIncrease, true), "hp_glow");
    EXPECT_EQ(t.GetSprite(EEquipmentProperty::AvoidDamageByPercent, true), "");
    // The overload taking a number searches the hole list by the first value of the row, not by
    // position: 2 finds the single row at index 0.
    EXPECT_EQ(t.GetSprite(2, false), "frame_2");
    EXPECT_EQ(t.GetSprite(2, true), "piece_2");
    EXPECT_EQ(t.GetSprite(3, true), "");
}

// ---------------------------------------------------------------------------------------------
// Rewards, tutorials, towers

TEST(EnemyRewardConfigsTest, TheFirstRowPaysAndAMissingTypeIsAnAuthoringFault) {
    EnemyRewardConfigs t;
    t.configs = {{GameEntityId::TankEnemy1, {Items::Gold, 5}}, {GameEntityId::TankEnemy1, {Items::Gold, 50}}};
    EXPECT_EQ(t.GetReward(GameEntityId::TankEnemy1), (ItemBalance{Items::Gold, 5}));
    // Find reports an absent type with nullptr, while GetReward throws for the same type, so the
    // choice of method decides who handles the gap.
    EXPECT_EQ(t.Find(GameEntityId::Alien3), nullptr);
    try {
        t.GetReward(GameEntityId::Alien3);
        FAIL() << "expected KeyNotFoundError";
    } catch (const engine::KeyNotFoundError& e) {
        EXPECT_EQ(std::string(e.what()), "EnemyRewardConfigs has no reward for Alien3");
    }
}

TEST(TutorialConfigsTest, ALevelGetsItsFirstRowOrNone) {
    auto t = ReadText<TutorialConfigs>(R"({"data": [
        {"level": 1, "tutorialName": "tutorial_1"}, {"level": 3, "tutorialName": "tutorial_3"},
        {"level": 3, "tutorialName": "tutorial_3b"}]})");
    ASSERT_NE(t.GetTutorials(3), nullptr);
    EXPECT_EQ(t.GetTutorials(3)->tutorialName, "tutorial_3");
    EXPECT_EQ(t.GetTutorials(2), nullptr);
    // Levels are matched by value. Treating the level as a position would wrongly return the row
    // of level 1 for 0.
    EXPECT_EQ(t.GetTutorials(0), nullptr);
}

TEST(TowerConfigsTest, AddMissingTowerAppendsTheAbsentTowersInOrderWithTheDefaults) {
    struct Case {
        const char* name;
        std::vector<Items> present;
        std::vector<Items> appended;
    };
    // The expected order comes from kTowers itself, so the empty and complete cases follow that
    // list if it changes; the TowerIce case spells its seven towers out and has to be edited by
    // hand.
    const std::vector<Items> all(TowerConfigs::kTowers.begin(), TowerConfigs::kTowers.end());
    const Case cases[] = {
        {"TowerIce present",
         {Items::TowerIce},
         {Items::TowerBomb, Items::TowerLife, Items::TowerStar, Items::TowerHealthHome, Items::TowerHealthTank,
          Items::TowerShieldHome, Items::TowerShieldTank}},
        {"empty", {}, all},
        {"complete", all, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TowerConfigs t;
        for (Items tower : c.present) {
            TowerData row;
            row.eTowerId = tower;
            // Level 3 differs from the default 0, so an existing row that gets overwritten or
            // reset shows up in the last loop.
            row.level = 3;
            t.data.push_back(row);
        }
        EXPECT_EQ(t.AddMissingTower(), static_cast<int>(c.appended.size()));
        // The sizes must match before the loop below indexes behind the present rows. With
        // TowerIce present that is 1 + 7 = 8 rows, and the appended ones start at index 1.
        ASSERT_EQ(t.data.size(), c.present.size() + c.appended.size());
        for (size_t i = 0; i < c.appended.size(); ++i) {
            const TowerData& row = t.data[c.present.size() + i];
            EXPECT_EQ(row.eTowerId, c.appended[i]);
            EXPECT_EQ(row.level, 0);
            EXPECT_EQ(row.activeCost, (ItemBalance{Items::BlueGem, 10}));
            EXPECT_EQ(row.upgradeCost, (ItemBalance{Items::BlueGem, 10}));
            EXPECT_EQ(row.reward, (ItemBalance{Items::ItemIce, 1}));
            EXPECT_EQ(row.claimDuration, 14400.f);
            EXPECT_EQ(row.towerPositionIndex, 0);
        }
        // Rows already there are left as they were.
        for (size_t i = 0; i < c.present.size(); ++i) EXPECT_EQ(t.data[i].level, 3);
    }
}

TEST(TowerConfigsTest, TheWrittenTableReadsBackTheSame) {
    TowerConfigs t;
    // Filling an empty table gives all eight rows, which makes indexes 2 and 5 below valid.
    t.AddMissingTower();
    // These two edits move fields away from their defaults, so a field lost in writing cannot be
    // hidden by a default on reading. 1800.5 has an exact float value, so comparing with == is
    // sound.
    t.data[2].claimDuration = 1800.5f;
    t.data[5].reward = {Items::ItemStar, 2};
    std::vector<std::string> errors;
    auto back = ReadText<TowerConfigs>(t.ToJson(), &errors);
    EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
    EXPECT_EQ(back, t);
    // Towers must be written by name, not by number, and without spaces around the colon, since
    // the search is for the literal text.
    EXPECT_NE(t.ToJson().find("\"eTowerId\":\"TowerBomb\""), std::string::npos);
    EXPECT_EQ(ReadText<TowerConfigs>(TowerConfigs().ToJson()), TowerConfigs());
}

}  // namespace
