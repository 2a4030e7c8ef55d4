// A pickup on its own: its amount, its lifetime, its flight into a tank, its quest count and
// its sounds.
#include <gtest/gtest.h>

#include <set>

#include "ItemTestSupport.h"
#include "Configs/PrefabConfigs.h"
#include "Manager/ServiceUtils.h"
#include "engine/Physics/PhysicsLayers.h"
#include "engine/Animation/Animator.h"
#include "engine/Render/SpriteRenderer.h"

namespace itemtest {
namespace {

using ItemBaseTest = PickupFixture;

// `allowed` is the complete set of results: the test compares for equality, so both a stray number
// and a missing one fail.
struct ValueCase {
    IntPair value;
    std::set<int32_t> allowed;
    const char* what;
};

TEST_F(ItemBaseTest, ValueIsTheFirstNumberAloneOrADrawBelowTheSecond) {
    const ValueCase cases[] = {
        {{5, 0}, {5}, "x alone"},
        {{5, 8}, {5, 6, 7}, "from x up to y - 1, never y"},
        {{0, 8}, {0}, "x of 0 gives nothing"},
        {{1, 2}, {1}, "a range of one"},
    };
    for (const auto& c : cases) {
        ItemBase* pickup = Pickup(Items::Gold, {20.f, 20.f}, c.value);
        ASSERT_NE(pickup, nullptr);
        std::set<int32_t> seen;
        // With three equally likely values the chance that one never shows up in 300 draws is
        // about (2/3)^300, which is practically nil.
        for (int i = 0; i < 300; ++i) seen.insert(pickup->GetValue());
        EXPECT_EQ(seen, c.allowed) << c.what;
    }
}

TEST_F(ItemBaseTest, VanishesFifteenSecondsAfterItAppeared) {
    ItemBase* pickup = Pickup(Items::Gold, {20.f, 20.f});
    EXPECT_FLOAT_EQ(pickup->RemainingLifetime(), ItemBase::kLifetime);
    RunFor(14.9f);
    EXPECT_TRUE(pickup->gameObject()->activeSelf());
    // 14.9 + 0.15 = 15.05 seconds, just past the lifetime, so the two checks enclose the moment it
    // vanishes.
    RunFor(0.15f);
    EXPECT_FALSE(pickup->gameObject()->activeSelf());

    // A pickup from the pool waits its full time again.
    pickup->gameObject()->SetActive(true);
    EXPECT_FLOAT_EQ(pickup->RemainingLifetime(), ItemBase::kLifetime);
    RunFor(14.9f);
    EXPECT_TRUE(pickup->gameObject()->activeSelf());
}

TEST_F(ItemBaseTest, FlightWaitsItsDelayAndArrivesAfterDistanceOverTen) {
    // 4 units away with a delay of 0.3 s: there 0.3 + 4 / 10 = 0.7 s after the call.
    engine::GameObject* target = eng->world().CreateObject("Target");
    target->SetPosition({0.f, 0.f});
    ItemBase* pickup = Pickup(Items::Gold, {4.f, 0.f});
    // Uses up 10 of the 15 seconds first. Otherwise the check after `MoveToCharacter` could not
    // tell a restarted lifetime from an untouched one.
    RunFor(10.f);
    ASSERT_LT(pickup->RemainingLifetime(), 6.f);

    pickup->MoveToCharacter(target, 0.3f);
    // The call restarts the lifetime, so a pickup about to vanish does not disappear in the middle
    // of its flight.
    EXPECT_FLOAT_EQ(pickup->RemainingLifetime(), ItemBase::kLifetime);
    RunFor(0.28f);
    EXPECT_FLOAT_EQ(pickup->gameObject()->position().x, 4.f) << "still waiting";
    // 0.28 + 0.32 = 0.6 seconds, still before the arrival at 0.7. The next 0.12 bring it to 0.72,
    // just after.
    RunFor(0.32f);
    EXPECT_GT(engine::Vec2::Distance(pickup->gameObject()->position(), target->position()), 0.01f)
        << "not there before 0.7 s";
    RunFor(0.12f);
    EXPECT_LT(engine::Vec2::Distance(pickup->gameObject()->position(), target->position()), 1e-4f);
    EXPECT_FALSE(pickup->FlySequence().IsActive());
}

TEST_F(ItemBaseTest, FlightFollowsAMovingTarget) {
    engine::GameObject* target = eng->world().CreateObject("Target");
    target->SetPosition({0.f, 0.f});
    ItemBase* pickup = Pickup(Items::Gold, {3.f, 0.f});
    pickup->MoveToCharacter(target, 0.f);
    // The target drives away upwards, 3 units per second, while the pickup flies (0.3 s).
    int frames = 0;
    // At 0.05 units a frame and 3 units per second, a frame is 1/60 second, so a flight of 0.3
    // seconds takes 18 frames, or 19 with the one that finishes it. The limit of 60 keeps a flight
    // that never ends from hanging the test.
    while (pickup->FlySequence().IsActive() && frames < 60) {
        target->SetPosition(target->position() + engine::Vec2{0.f, 0.05f});
        Frame();
        ++frames;
    }
    EXPECT_NEAR(frames, 19, 1);
    // 18 frames of 0.05 are 0.9 units, so the target is clearly away from where the flight began
    // and the distance check below cannot pass by reaching the old spot.
    EXPECT_GT(target->position().y, 0.85f);
    EXPECT_LT(engine::Vec2::Distance(pickup->gameObject()->position(), target->position()), 1e-4f);
}

TEST_F(ItemBaseTest, MoveInTargetLocalSpaceEndsOnThePointOfTheTargetAsItIsThen) {
    engine::GameObject* target = eng->world().CreateObject("Target");
    target->SetPosition({2.f, 1.f});
    target->SetRotation(90.f);
    target->SetLocalScale({2.f, 2.f});
    engine::GameObject* mover = eng->world().CreateObject("Mover");
    ServiceUtils::DOMoveInTargetLocalSpace(mover, target, {1.f, 0.f}, 0.5f);
    RunFor(0.25f);
    // Moved halfway through the 0.5 seconds. An end point fixed at the start would be (2, 3),
    // while one that follows the target is (2, 5).
    target->SetPosition({2.f, 3.f});
    RunFor(0.3f);
    // (1, 0) turned a quarter and doubled: 2 units above the target.
    EXPECT_NEAR(mover->position().x, 2.f, 1e-4f);
    EXPECT_NEAR(mover->position().y, 5.f, 1e-4f);
}

TEST_F(ItemBaseTest, FlightEndsWhenThePickupGoesBackToThePool) {
    engine::GameObject* target = eng->world().CreateObject("Target");
    ItemBase* pickup = Pickup(Items::Gold, {4.f, 0.f});
    pickup->MoveToCharacter(target, 0.1f);
    // The delay of 0.1 is over and a quarter of the 0.4 second flight is done, so the pickup is
    // switched off in mid-air.
    RunFor(0.2f);
    pickup->gameObject()->SetActive(false);
    EXPECT_FALSE(pickup->FlySequence().IsActive());

    pickup->gameObject()->SetPosition({4.f, 0.f});
    pickup->gameObject()->SetActive(true);
    // Longer than the 0.5 seconds the old flight needed in all, so any remainder of it would have
    // moved the pickup from x 4.
    RunFor(0.6f);
    EXPECT_FLOAT_EQ(pickup->gameObject()->position().x, 4.f) << "a pooled pickup starts still";
}

TEST_F(ItemBaseTest, TakingCountsGoldAndBlueGemsOncePerPickupForTheDailyQuests) {
    struct Case {
        Items item;
        IntPair value;
        std::vector<QuestEnum> tracked;
    };
    // The amounts 500 and 3 show that a pickup counts once and not by its worth. Items with an
    // empty list must not report a quest at all.
    const Case cases[] = {
        {Items::Gold, {500, 0}, {QuestEnum::CollectGold}},
        {Items::BlueGem, {3, 0}, {QuestEnum::CollectBlueGem}},
        {Items::RedGem, {3, 0}, {}},
        {Items::ItemStar, {1, 0}, {}},
        {Items::SpinEquipment, {1, 0}, {}},
    };
    for (const auto& c : cases) {
        quests.tracked.clear();
        ItemBase* pickup = Pickup(c.item, {20.f, 20.f}, c.value);
        pickup->Collect();
        EXPECT_EQ(quests.tracked, c.tracked) << ToName(c.item);
        EXPECT_FALSE(pickup->gameObject()->activeSelf()) << ToName(c.item);
        // Taken already: a second call changes nothing.
        pickup->Collect();
        EXPECT_EQ(quests.tracked, c.tracked) << ToName(c.item);
    }
}

TEST_F(ItemBaseTest, TakingPlaysTheHideSoundUnlessNotSet) {
    Pickup(Items::Gold, {20.f, 20.f}, {1, 0}, AudioClipId::TakeGold)->Collect();
    EXPECT_EQ(Played("sfx/take_gold"), 1u);
    // With `NotSet` there is no clip name to look for, so the total number of plays is compared,
    // which would catch a sound of any kind.
    const uint64_t before = eng->audio().PlayCount();
    Pickup(Items::Gold, {20.f, 20.f}, {1, 0}, AudioClipId::NotSet)->Collect();
    EXPECT_EQ(eng->audio().PlayCount(), before);
}

TEST_F(ItemBaseTest, ShippedPickupSoundsItsShowSoundAsItAppears) {
    engine::GameObject* o = eng->templates().Instantiate("ItemGold", level->rewardContainer, engine::Vec2{20.f, 20.f});
    ASSERT_NE(o, nullptr);
    Frames(2);
    EXPECT_EQ(Played("sfx/drop_gold"), 1u);
    // Back from the pool, it appears again.
    o->SetActive(false);
    o->SetActive(true);
    Frames(2);
    // `Played` counts over the whole history, so 2 means one more sound for the second appearance.
    EXPECT_EQ(Played("sfx/drop_gold"), 2u);
}

// Every pickup the level can place has a template that is a trigger on the pickup layer and
// is the item its row says, with an icon that exists.
TEST_F(ItemBaseTest, ShippedPickupTemplatesMatchTheirRows) {
    std::vector<std::string> errors;
    const PrefabConfigs table = PrefabConfigs::LoadFile(DefaultAssetsDir() / PrefabConfigs::kDefaultFile, errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    const int itemLayer = eng->physics().layers().IndexOf("Item");
    ASSERT_GE(itemLayer, 0);
    std::set<Items> rows;
    for (const ItemPrefab& row : table.itemPrefabs) {
        rows.insert(row.item);
        SCOPED_TRACE(row.prefab);
        engine::GameObject* o =
            eng->templates().Instantiate(row.prefab, level->rewardContainer, engine::Vec2{30.f, 30.f});
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->layer(), itemLayer);
        auto* collider = o->GetComponent<engine::CircleCollider2D>();
        ASSERT_NE(collider, nullptr);
        EXPECT_TRUE(collider->isTrigger());
        auto* item = o->GetComponent<ItemBase>();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->item, row.item);
        // A template whose value starts at 0 would give the player nothing, as the value test
        // above shows.
        EXPECT_GE(item->GetValue(), 1);
        auto* animator = o->GetComponent<engine::Animator>();
        ASSERT_NE(animator, nullptr);
        EXPECT_EQ(animator->CurrentState(), "Appear");
        auto* icon = o->GetComponentInChildren<engine::SpriteRenderer>();
        ASSERT_NE(icon, nullptr);
        // Only the file name without its extension is compared, at any depth below the sprites
        // folder, so an icon may move between subfolders but not change its name.
        bool found = false;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(DefaultAssetsDir() / "sprites"))
            found = found || entry.path().stem() == icon->sprite;
        EXPECT_TRUE(found) << icon->sprite;
    }
    // The loop above checks just the rows that exist. This one catches an item whose row is
    // missing from the table.
    for (Items item :
         {Items::Gold, Items::RedGem, Items::BlueGem, Items::CollectItem, Items::ItemShieldTank, Items::ItemShieldHome,
          Items::ItemHealthTank, Items::ItemHealthHome, Items::ItemStar, Items::ItemIce, Items::ItemAttackEnemies,
          Items::ItemLife, Items::SpinEquipment, Items::SpinPieceOfEquipment})
        EXPECT_TRUE(rows.count(item)) << ToName(item);
}

}  // namespace
}  // namespace itemtest
