#pragma once
// A level controller on a small painted map, for the drops, boosters and rewards: the tank
// fixture's services, pickup templates made in memory for every item a level drops, a carrier
// template, and the controller itself, woken (so it is registered and hears its own
// destruction) but kept from starting, so every test drives the operations it is about
// directly, independent of the level's start flow.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "Configs/DropItemConfigs.h"
#include "Configs/EnemyRewardConfigs.h"
#include "Configs/PrefabConfigs.h"
#include "GamePlay/Controller/LevelViewController/LevelViewController.h"
#include "GamePlay/Elements/Item/ItemBase.h"
#include "GamePlay/Elements/Item/SpriteAndItemComponents.h"
#include "GamePlay/Elements/Map/MapComponents.h"
#include "GamePlay/Elements/Map/MapParse.h"
#include "GamePlay/Elements/Tank/Ally/AllyController.h"
#include "GamePlay/Elements/Tank/CombatComponentsRegistry.h"
#include "Scripts/GamePlay/Elements/Map/MapTestSupport.h"
#include "Scripts/GamePlay/Elements/Tank/TankTestSupport.h"
#include "engine/Tilemap/Tilemap.h"

// The controller's drop state, for tests only.
struct LevelRewardsProbe {
    static LevelResult& Result(LevelViewController& c) { return c._levelResult; }
    static int32_t& CollectMissionCounter(LevelViewController& c) { return c._fixRandCollectMission; }
    static int32_t& StarCounter(LevelViewController& c) { return c._fixRandDropItemStar; }
    static int32_t& StarsDropped(LevelViewController& c) { return c.itemStarDropped; }
    static std::vector<DropData>& DropTable(LevelViewController& c) { return c._dropData; }
    static std::vector<engine::Ref<ItemBase>>& Cache(LevelViewController& c) { return c._cachedItems; }
    static std::vector<engine::Ref<TankController>>& Enemies(LevelViewController& c) { return c._tankEnemy; }
    // What the game scene's end does to a running drop.
    static void StopBoosterDrop(LevelViewController& c) { c.StopStartingBoosterDrop(); }
    // What a level's end pays.
    static void PayLevelRewards(LevelViewController& c, int32_t endReward) { c.PayLevelRewards(endReward); }
    static bool& Dropping() { return SessionState::Current().droppingBooster; }
};

namespace rewardstest {

using engine::Cell;
using engine::Vec2;

// Every item a level may drop, each with a pickup template of its own.
inline const Items kDroppable[] = {Items::Gold,           Items::RedGem,         Items::BlueGem,
                                   Items::SpinEquipment,  Items::CollectItem,    Items::ItemShieldTank,
                                   Items::ItemShieldHome, Items::ItemHealthTank, Items::ItemHealthHome,
                                   Items::ItemStar,       Items::ItemIce,        Items::ItemAttackEnemies,
                                   Items::ItemLife};

class RewardsFixture : public tanktest::TankFixture {
protected:
    // The painted map spans cells (kMapMin, kMapMin) to (kMapMax, kMapMax), centred on the world
    // origin like the shipped maps.
    static constexpr int kMapMin = -6;
    static constexpr int kMapMax = 5;

    void SetUp() override {
        TankFixture::SetUp();
        RegisterCombatComponents(eng->components());
        RegisterSpriteAndItemComponents(eng->components());
        RegisterMapComponents(eng->components());
        eng->random().SetSeed(7);
        LevelViewController::RemoveAllStartingBooster();
        LevelRewardsProbe::Dropping() = false;

        auto& lib = eng->templates();
        PrefabConfigs& prefabs = prefabTable;
        for (Items item : kDroppable) {
            const std::string name = fmt::format("TestDrop_{0}", item);
            lib.AddFromText(name, fmt::format(R"({{"version": 1, "name": "{0}", "layer": 8, "components": [
                {{"type": "ItemBase", "fields": {{"item": {1}, "value": [1, 0]}}}}]}})",
                                              name, ToInt(item)));
            prefabs.itemPrefabs.push_back({item, name});
        }
        lib.AddFromText("TestCarrier", R"({"version": 1, "name": "Carrier"})");
        prefabs.tankPrefabs.push_back({GameEntityId::TankBooster, "TestCarrier"});
        AddMapTemplates();

        engine::GameObject* root = eng->world().CreateObject("LevelViewController");
        controller = root->AddComponent<LevelViewController>();
        // Woken and registered, but never started: the tests drive it.
        controller->SetEnabled(false);
        controller->prefabConfigs = ConfigRef<PrefabConfigs>::Of(prefabs);
        controller->tankContainer = eng->world().CreateObject("TankContainer", root);
        controller->bulletContainer = eng->world().CreateObject("BulletContainer", root);
        controller->rewardContainer = eng->world().CreateObject("RewardContainer", root);
        controller->otherObjContainer = eng->world().CreateObject("OtherObjContainer", root);
        // The tanks of these tests report to the fake level, the map's markers to a recorder.
        ServiceLocator::AddService<ILevelController>(level);
        ServiceLocator::AddService<ISpawnPositionReceiver>(&markers);
    }

    void TearDown() override {
        LevelViewController::RemoveAllStartingBooster();
        LevelRewardsProbe::Dropping() = false;
        TankFixture::TearDown();
    }

    void AddMapTemplates() { maptest::AddLayerTemplates(eng->templates()); }

    // A parsed 12 x 12 map: metal in two opposite corners gives its extent, `blocks` are more
    // metal cells and `covers` are cover cells (a tank may stand on those; they are not empty).
    MapParse* BuildMap(const std::vector<Cell>& blocks = {}, const std::vector<Cell>& covers = {}) {
        engine::GameObject* map = eng->world().CreateObject("Map01");
        map_ = map->AddComponent<MapParse>();
        map_->mapConfig = ConfigRef<MapConfig>::Of(maptest::TestConfig());
        auto* painted = eng->world().CreateObject("Blocks", map)->AddComponent<engine::Tilemap>();
        painted->SetTile({kMapMin, kMapMin}, "metal");
        painted->SetTile({kMapMax, kMapMax}, "metal");
        for (Cell c : blocks) painted->SetTile(c, "metal");
        for (Cell c : covers) painted->SetTile(c, "cover");
        Frame();
        EXPECT_TRUE(map_->done);
        return map_;
    }

    // The player's tank, standing (not started) at the centre of `cell` of the built map.
    AllyController* PlacePlayer(Cell cell) {
        auto* tank = Spawn<AllyController>("TankAlly1", map_->CellToWorldPoint(cell));
        controller->SetTankAlly(tank);
        return tank;
    }

    // The pickups lying under the reward container, in creation order.
    std::vector<ItemBase*> Lying() const {
        std::vector<ItemBase*> items;
        for (engine::GameObject* o : controller->rewardContainer->children())
            if (o->activeSelf())
                if (auto* item = o->GetComponent<ItemBase>()) items.push_back(item);
        return items;
    }
    // Hides every pickup, as if each had been taken.
    void TakeAll() {
        for (ItemBase* item : Lying()) item->gameObject()->SetActive(false);
    }
    std::map<Items, int> CountLying() const {
        std::map<Items, int> n;
        for (ItemBase* item : Lying()) n[item->item] += 1;
        return n;
    }

    void Listen(EventId id) {
        if (!listener) listener = eng->world().CreateObject("BusListener");
        bus.AddListener(listener, id, EventAction::Make([this, id] { ++heard[id]; }));
    }

    maptest::FakeLevel markers;
    // The controller's template table: a pickup per droppable item and the carrier.
    PrefabConfigs prefabTable;
    LevelViewController* controller = nullptr;
    MapParse* map_ = nullptr;
    engine::GameObject* listener = nullptr;
    std::map<EventId, int> heard;
};

}  // namespace rewardstest
