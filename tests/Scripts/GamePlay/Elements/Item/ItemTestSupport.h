#pragma once
// Battlefields for the pickup tests: the tank fixture's services, a level stand-in that writes
// down every level operation a pickup asks for, a daily quest stand-in, a player tank that can
// take pickups, and pickups of any item.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "Scripts/GamePlay/Elements/Tank/TankTestSupport.h"
#include "GamePlay/Elements/Item/IDailyQuestTracker.h"
#include "GamePlay/Elements/Item/ItemBase.h"
#include "GamePlay/Elements/Item/SpriteAndItemComponents.h"
#include "GamePlay/Elements/Tank/CombatComponentsRegistry.h"
#include "GamePlay/Elements/Tank/Module/TankCollectItems.h"
#include "engine/Physics/Collider2D.h"

namespace itemtest {

// The level operations a pickup can ask for, in the order asked.
class RecordingLevel : public tanktest::FakeLevel {
public:
    struct Currency {
        Items item;
        int32_t amount;
        bool operator==(const Currency&) const = default;
    };
    std::vector<Currency> currencies;
    std::vector<Items> missions;
    int freezes = 0;
    int attacks = 0;
    int bulletUpdates = 0;

    void AddCurrency(Items currency, int32_t balance) override { currencies.push_back({currency, balance}); }
    void CollectItemMission(Items item) override { missions.push_back(item); }
    void FreezeAllEnemy() override { ++freezes; }
    void AttackAllEnemy() override { ++attacks; }
    void UpdateBulletData() override { ++bulletUpdates; }

    // Every operation a pickup may ask for, so a test can tell "nothing happened".
    int Operations() const {
        return static_cast<int>(currencies.size() + missions.size()) + freezes + attacks + bulletUpdates;
    }
};

class FakeQuests : public IDailyQuestTracker {
public:
    std::vector<QuestEnum> tracked;
    void Track(QuestEnum quest) override { tracked.push_back(quest); }
};

// Science values a pickup reads: the tank shield lasts 8 seconds.
inline ScienceConfigs PickupScience() {
    ScienceConfigs t = tanktest::TestScience();
    t.data.push_back({EScienceID::TankArmor, 8.f, 0.f, Items::Gold, 100, 0});
    return t;
}

class PickupFixture : public tanktest::TankFixture {
protected:
    void SetUp() override {
        TankFixture::SetUp();
        RegisterCombatComponents(eng->components());
        RegisterSpriteAndItemComponents(eng->components());
        science->config = ConfigRef<ScienceConfigs>::Of(PickupScience());

        // The recording level takes over the fake one's place (its updater and containers).
        engine::GameObject* levelObject = eng->world().CreateObject("RecordingLevel");
        recording = levelObject->AddComponent<RecordingLevel>();
        recording->updater = levelObject->AddComponent<Updater>();
        recording->tankContainer = level->tankContainer;
        recording->bulletContainer = level->bulletContainer;
        recording->rewardContainer = level->rewardContainer;
        recording->otherObjContainer = level->otherObjContainer;
        recording->prefabs = level->prefabs;
        eng->templates().AddFromText("TestRegenEffect", R"({"version": 1, "name": "RegenEffect"})");
        eng->templates().AddFromText("TestStarEffect", R"({"version": 1, "name": "StarEffect"})");
        recording->prefabs[GameEntityId::ParticleRegenHealth] = &eng->templates().Load("TestRegenEffect");
        recording->prefabs[GameEntityId::ParticleStarUp] = &eng->templates().Load("TestStarEffect");
        ServiceLocator::AddService<ILevelController>(recording);
        level = recording;
        ServiceLocator::AddService<IDailyQuestTracker>(&quests);

        // A player tank that can take pickups (it does not steer: tests move it).
        eng->templates().AddFromText("PickupTank", R"({
            "version": 1, "name": "PickupTank", "layer": 4,
            "components": [
                {"type": "Rigidbody2D", "fields": {"bodyType": 0, "linearDamping": 1950, "fixedRotation": true}},
                {"type": "CircleCollider2D", "fields": {"radius": 0.45}},
                {"type": "Updater"},
                {"type": "AllyController", "fields": {"tankId": 1}},
                {"type": "TankColliderBase"},
                {"type": "TankHealthBase"},
                {"type": "TankCollectItems"}]})");
        // The same tank without a pickup module: contacts reach it but nobody accepts a pickup.
        eng->templates().AddFromText("PlainTank", R"({
            "version": 1, "name": "PlainTank", "layer": 4,
            "components": [
                {"type": "Rigidbody2D", "fields": {"bodyType": 0, "linearDamping": 1950, "fixedRotation": true}},
                {"type": "CircleCollider2D", "fields": {"radius": 0.45}},
                {"type": "Updater"},
                {"type": "AllyController", "fields": {"tankId": 1}},
                {"type": "TankColliderBase"}]})");

        // Clips for the pickups' sounds, so a test can hear them.
        auto table = std::make_shared<AudioConfigs>(*sound->audioConfigs);
        for (auto [id, name] :
             {std::pair{AudioClipId::DropGold, "sfx/drop_gold"}, std::pair{AudioClipId::TakeGold, "sfx/take_gold"},
              std::pair{AudioClipId::DropItem, "sfx/drop_item"}, std::pair{AudioClipId::TakeStar, "sfx/take_star"}}) {
            MakeClip(name);
            table->audioData.push_back({id, name});
        }
        sound->audioConfigs = table;
    }

    // A pickup of `item` worth `value`, under the level's reward container at `position`.
    ItemBase* Pickup(Items item, engine::Vec2 position, IntPair value = {1, 0},
                     AudioClipId hide = AudioClipId::NotSet) {
        const std::string name = fmt::format("TestPickup_{0}_{1}_{2}_{3}", ToInt(item), value.x, value.y, ToInt(hide));
        if (!eng->templates().Has(name))
            eng->templates().AddFromText(name,
                                         fmt::format(R"({{"version": 1, "name": "Pickup", "layer": 8, "components": [
                    {{"type": "CircleCollider2D", "fields": {{"isTrigger": true, "radius": 0.35}}}},
                    {{"type": "ItemBase", "fields": {{"item": {0}, "value": [{1}, {2}], "hideAudioClipId": {3}}}}}]}})",
                                                     ToInt(item), value.x, value.y, ToInt(hide)));
        engine::GameObject* o = eng->templates().Instantiate(name, level->rewardContainer, position);
        EXPECT_NE(o, nullptr);
        return o ? o->GetComponent<ItemBase>() : nullptr;
    }

    // A started player tank that has finished appearing.
    TankController* ReadyTank(engine::Vec2 position = {}, const std::string& templateName = "PickupTank") {
        TankController* tank = Spawn(templateName, position);
        if (!tank) return nullptr;
        StartReady(tank);
        return tank;
    }

    int BusCount(EventId id) { return heard[id]; }
    // Counts every raise of `id` from now on.
    void Listen(EventId id) {
        if (!listener) listener = eng->world().CreateObject("BusListener");
        bus.AddListener(listener, id, EventAction::Make([this, id] { ++heard[id]; }));
    }

    size_t Played(const std::string& clipName) const {
        const engine::AudioClip* clip = eng->audio().FindClip(clipName);
        size_t n = 0;
        for (const auto& r : eng->audio().History())
            if (clip && r.clip == clip) ++n;
        return n;
    }

    FakeQuests quests;
    RecordingLevel* recording = nullptr;
    engine::GameObject* listener = nullptr;
    std::map<EventId, int> heard;
};

}  // namespace itemtest
