/*
 * Checks how the pool hands out, counts and forgets the copies it makes of a template. The fixture
 * boots the game, registers a small template from text and fetches the pool from the service
 * locator. An instance is free when it is inactive, so the tests give one back by deactivating it
 * and not through a call to the pool.
 */
#include <gtest/gtest.h>

#include "Manager/ManagerPool.h"
#include "Manager/ServiceLocator.h"
#include "engine/Scene/Template.h"
#include "support/GameFixture.h"

namespace {

class ManagerPoolTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        auto& eng = Boot();
        eng.templates().AddFromText("Spark", R"({"version":1,"name":"Spark","children":[{"name":"Glow"}]})");
        spark = &eng.templates().Load("Spark");
        pool = ServiceLocator::GetService<ManagerPool>();
    }
    const engine::Template* spark = nullptr;
    ManagerPool* pool = nullptr;
};

TEST_F(ManagerPoolTest, ReusesOnlyInactiveInstances) {
    engine::GameObject* a = pool->Spawn(*spark, {1, 2}, 90);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(a->position(), (engine::Vec2{1, 2}));
    EXPECT_FLOAT_EQ(a->rotation(), 90);

    engine::GameObject* b = pool->Spawn(*spark, {3, 4}, 0);
    EXPECT_NE(a, b) << "every instance active: a new one";
    EXPECT_EQ(pool->CountInstances(*spark), 2u);

    b->SetActive(false);
    engine::GameObject* c = pool->Spawn(*spark, {5, 6}, 180);
    EXPECT_EQ(c, b) << "the deactivated one comes back";
    EXPECT_TRUE(c->activeSelf());
    // A reused instance takes the new position, so nothing of its earlier place remains.
    EXPECT_EQ(c->position(), (engine::Vec2{5, 6}));
    EXPECT_EQ(pool->CountInstances(*spark), 2u);
}

TEST_F(ManagerPoolTest, PrefillMakesIdleInstancesThatSpawnHandsOutWithoutMakingMore) {
    engine::GameObject* busy = pool->Spawn(*spark, {0, 0}, 0);
    // Three waiting besides the one in use, and asking again for as many makes none.
    engine::GameObject* idle = pool->Prefill(*spark, 3);
    ASSERT_NE(idle, nullptr);
    EXPECT_FALSE(idle->activeSelf());
    // One busy and three idle make four.
    EXPECT_EQ(pool->CountInstances(*spark), 4u);
    // The number asked for is how many should be waiting, not how many to add. Three idle ones
    // already cover two.
    EXPECT_EQ(pool->Prefill(*spark, 2)->activeSelf(), false);
    EXPECT_EQ(pool->CountInstances(*spark), 4u);
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* o = pool->Spawn(*spark, {1, 1}, 0);
        EXPECT_NE(o, busy);
        EXPECT_TRUE(o->activeSelf());
    }
    EXPECT_EQ(pool->CountInstances(*spark), 4u) << "the filled ones were used first";
    pool->Spawn(*spark, {1, 1}, 0);
    // All four are active by now, so a fifth has to be made.
    EXPECT_EQ(pool->CountInstances(*spark), 5u);
}

TEST_F(ManagerPoolTest, ClearAllPoolForgetsOldInstances) {
    engine::GameObject* a = pool->Spawn(*spark, {0, 0}, 0);
    a->SetActive(false);
    pool->ClearAllPool();
    engine::GameObject* b = pool->Spawn(*spark, {0, 0}, 0);
    // The first one is inactive and would have been reused had the pool not forgotten it.
    EXPECT_NE(a, b);
    EXPECT_FALSE(a->activeSelf()) << "clearing destroys nothing and reactivates nothing";
}

TEST_F(ManagerPoolTest, InstancesDestroyedWithTheirSceneAreNeverHandedOut) {
    engine::GameObject* a = pool->Spawn(*spark, {0, 0}, 0);
    engine::Ref<engine::GameObject> ref(a);
    a->SetActive(false);
    engine_->world().LoadScene("SceneCity");
    // The frame lets the scene change take effect. After it the raw pointer must not be used, only
    // the reference, which reads as empty.
    Frames(1);
    EXPECT_FALSE(ref);
    engine::GameObject* b = pool->Spawn(*spark, {0, 0}, 0);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->activeSelf());
}

TEST_F(ManagerPoolTest, StaticShortcutUsesTheRegisteredPool) {
    engine::GameObject* a = ObjectPoolExtention::Spawn(*spark, {7, 7}, 0);
    // Counting on the fixture's pool proves that the shortcut used that one.
    EXPECT_EQ(pool->CountInstances(*spark), 1u);
    EXPECT_EQ(a->position(), (engine::Vec2{7, 7}));
}

}  // namespace
