// One short battle on a tiny walled map, played through the real physics with the shipped tank
// and bullet templates: the player's tank drives into a brick wall, slips around a brick
// corner, shoots one brick cell away and then destroys an enemy tank. Each step runs until its
// condition holds (with a frame limit), so a fault shows as the step that never finished.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "GamePlay/Elements/Map/MapComponents.h"
#include "GamePlay/Elements/Map/MapParse.h"
#include "GamePlay/Elements/Tank/Ally/AllyController.h"
#include "GamePlay/Elements/Tank/Ally/AllyMove.h"
#include "GamePlay/Elements/Tank/Enemy/EnemyController.h"
#include "Scripts/GamePlay/Elements/Map/MapTestSupport.h"
#include "TankTestSupport.h"
#include "engine/Core/Ref.h"
#include "engine/Tilemap/Tilemap.h"

namespace {

using engine::Cell;
using engine::Vec2;

constexpr Vec2 R = Vec2::Right(), L = Vec2::Left(), D = Vec2::Down();

// The 13 x 13 battlefield (cell (x, y) spans [x, x + 1] x [y, y + 1]):
//  - a wall four cells high in column 10 (rows 5..8), across the player's way to the right;
//  - a single brick at (5, 7), behind the player's start, whose lower edge sits just below the
//    player's upper shoulder on the way back, so the tank must slip under it;
//  - the target brick at (1, 6), straight ahead after the slide;
//  - the enemy in the open at (4, 2), below the spot where the player stops.
constexpr int kSize = 13;
const Cell kWall[] = {{10, 5}, {10, 6}, {10, 7}, {10, 8}};
constexpr Cell kCorner{5, 7};
constexpr Cell kTarget{1, 6};
constexpr Vec2 kPlayerStart{6.8f, 6.8f};  // 0.3 above its row's centre: both shoulders meet the wall
constexpr Vec2 kEnemyAt{4.5f, 2.5f};
constexpr float kRadius = 0.45f;

class CombatScenarioTest : public tanktest::TankFixture {
protected:
    void SetUp() override {
        TankFixture::SetUp();
        eng->random().SetSeed(20240611);
        ServiceLocator::AddService<ISpawnPositionReceiver>(&markers);
        maptest::AddLayerTemplates(eng->templates());
    }

    // The painted map, parsed, inside a frame of boundary walls that stops stray bullets.
    MapParse* BuildMap() {
        config = maptest::TestConfig();
        engine::GameObject* map = eng->world().CreateObject("Map01");
        auto* parse = map->AddComponent<MapParse>();
        parse->mapConfig = ConfigRef<MapConfig>::Of(config);
        auto* painted = eng->world().CreateObject("Blocks", map)->AddComponent<engine::Tilemap>();
        for (Cell c : kWall) painted->SetTile(c, "brick");
        painted->SetTile(kCorner, "brick");
        painted->SetTile(kTarget, "brick");
        const float mid = kSize * 0.5f, span = kSize + 2.f;
        Block({mid, -0.5f}, {span, 1.f}, "Bound");
        Block({mid, kSize + 0.5f}, {span, 1.f}, "Bound");
        Block({-0.5f, mid}, {1.f, span}, "Bound");
        Block({kSize + 0.5f, mid}, {1.f, span}, "Bound");
        Frame();
        EXPECT_TRUE(parse->done);
        return parse;
    }

    // Frames until `done` holds; false when it still does not after `limit` frames.
    template <class Condition>
    bool RunUntil(Condition done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }

    Vec2 PlayerAt() const { return player->gameObject()->position(); }

    maptest::FakeLevel markers;
    MapConfig config;
    AllyController* player = nullptr;
};

TEST_F(CombatScenarioTest, ThePlayerStopsAtAWallSlipsPastACornerClearsABrickAndDestroysAnEnemy) {
    MapParse* parse = BuildMap();
    engine::Tilemap* bricks = parse->GetTilemap(GameEntityId::SoftBlocks);
    ASSERT_NE(bricks, nullptr);
    Brick* brick = bricks->gameObject()->GetComponent<Brick>();
    ASSERT_NE(brick, nullptr);
    ASSERT_NE(brick->GetCellState(kTarget), nullptr);
    ASSERT_EQ(brick->GetCellState(kTarget)->hp, 2);

    player = Spawn<AllyController>("TankAlly1", kPlayerStart);
    auto* enemy = Spawn<EnemyController>("TankEnemy1", kEnemyAt);
    ASSERT_TRUE(player && enemy);
    // The enemy's own steering and trigger: it holds still and never shoots back.
    WithFakeAi(enemy);
    const engine::Ref<engine::GameObject> enemyObject = enemy->gameObject();
    Start(enemy);
    StartReady(player);
    ASSERT_TRUE(enemy->data.ready);
    ASSERT_EQ(enemy->data.originHP, player->data.damage) << "one of the player's hits is enough";
    ASSERT_EQ(PlayerAt(), kPlayerStart);
    engine::Rigidbody2D* body = player->data2.rigidbody2D.Get();
    ASSERT_NE(body, nullptr);

    // 1. Right, into the wall: the tank comes to rest with its nose on the wall's face.
    {
        SCOPED_TRACE("into the wall");
        controls.direction = R;
        float lastX = PlayerAt().x;
        int still = 0;
        ASSERT_TRUE(RunUntil(
            [&] {
                const float x = PlayerAt().x;
                still = (x > 8.f && x - lastX < 1e-4f) ? still + 1 : 0;
                lastX = x;
                return still >= 10;
            },
            300));
        EXPECT_NEAR(PlayerAt().x, kWall[0].x - kRadius, 0.03f);
        EXPECT_NEAR(PlayerAt().y, kPlayerStart.y, 1e-3f) << "both shoulders on the wall: no slide";
        EXPECT_EQ(player->data.viewDirection, ObjectDirection::Right);
    }

    // 2. Left, under the corner brick: the upper shoulder meets it, the tank slips down and
    //    then drives straight on beneath it.
    {
        SCOPED_TRACE("around the corner");
        controls.direction = L;
        bool slid = false;
        ASSERT_TRUE(RunUntil(
            [&] {
                const Vec2 v = body->linearVelocity();
                if (v.x < 0.f && v.y < 0.f) slid = true;
                return PlayerAt().x < kCorner.x - kRadius - 0.05f;
            },
            400));
        controls.direction = Vec2::Zero();
        Frames(2);
        EXPECT_TRUE(slid);
        const Vec2 p = PlayerAt();
        EXPECT_LT(p.y + kRadius, kCorner.y + 1e-3f) << "below the brick's lower edge";
        EXPECT_GT(p.y, kCorner.y - kRadius - 0.08f) << "no lower than it needed";
        EXPECT_EQ(player->data.viewDirection, ObjectDirection::Left);
    }
    const Vec2 firingSpot = PlayerAt();

    // 3. Fire left at the target brick until its cell is gone (two hits), then let go.
    {
        SCOPED_TRACE("clear a brick");
        controls.fire = true;
        ASSERT_TRUE(RunUntil([&] { return brick->GetCellState(kTarget)->hp == 0; }, 600));
        controls.fire = false;
        Frames(60);  // a shot fired on the last frame goes into the boundary
        EXPECT_EQ(player->data.bulletCount, 0);
    }

    // 4. Turn down (one frame of steering) and fire at the enemy until it is reported destroyed.
    {
        SCOPED_TRACE("destroy the enemy");
        controls.direction = D;
        Frame();
        controls.direction = Vec2::Zero();
        Frame();
        ASSERT_EQ(player->data.viewDirection, ObjectDirection::Down);
        controls.fire = true;
        ASSERT_TRUE(RunUntil([&] { return !level->destroyed.empty(); }, 600));
        controls.fire = false;
        Frames(60);
    }

    // Final state of the battlefield.
    const Vec2 p = PlayerAt();
    EXPECT_NEAR(p.x, firingSpot.x, 0.01f) << "it shot standing still";
    EXPECT_NEAR(p.y, firingSpot.y, 0.06f) << "one frame of turning only";
    EXPECT_TRUE(player->data.ready);
    EXPECT_EQ(player->data.hpLost, 0);

    EXPECT_EQ(brick->GetCellState(kTarget)->hp, 0);
    EXPECT_FALSE(bricks->HasTile(kTarget)) << "the cleared cell is empty";
    // Pushing against bricks costs them nothing: only the shot cell changed.
    for (Cell c : kWall) EXPECT_EQ(brick->GetCellState(c)->hp, 2) << c.x << "," << c.y;
    EXPECT_EQ(brick->GetCellState(kCorner)->hp, 2);
    EXPECT_TRUE(bricks->HasTile(kCorner));

    EXPECT_EQ(level->destroyed, (std::vector<TankController*>{enemy}));
    ASSERT_TRUE(enemyObject);
    EXPECT_FALSE(enemyObject->activeSelf());
    EXPECT_FALSE(enemy->data.ready);
}

}  // namespace
