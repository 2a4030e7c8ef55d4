// A minute of battle on a small walled map: a plodder, a roamer and a hunter from the shipped
// templates roam around four brick pillars while the player's tank stands still in the open.
// None of them may stand still longer than its behaviours allow, and between them they must
// shoot at the player and hit it. The seed is fixed, so the minute replays exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "EnemyAiTestSupport.h"
#include "GamePlay/Elements/Tank/Ally/AllyController.h"
#include "Manager/ManagerEvents.h"

namespace {

using namespace enemyaitest;

constexpr int kSize = 13;
constexpr float kMinute = 60.f;
// A stopped tank is asked again after the calm of its last decision (0.1 s) and a step or two
// to notice it stands; anything beyond half a second is a tank that has got stuck.
constexpr float kLongestAllowedStandstill = 0.5f;

struct Watched {
    const char* name;
    Vec2 start;
    EnemyController* tank = nullptr;
    Vec2 last{};
    float still = 0.f;
    float longestStill = 0.f;
    float aiming = 0.f;
    int shots = 0;
};

class EnemyAiScenarioTest : public EnemyAiFixture {
protected:
    void SetUp() override {
        EnemyAiFixture::SetUp();
        eng->random().SetSeed(4242);
        // The player's tank must outlast the minute: armour far above what the enemies deal.
        science->config = ConfigRef<ScienceConfigs>::Of(tanktest::TestScience(50.f, 1e7f));
    }

    // Four 2 x 2 pillars round an open middle, boundary walls round the map.
    void BuildMap() {
        Arena(kSize, kSize);
        for (int px : {2, 9})
            for (int py : {2, 9}) Bricks(px, py, px + 1, py + 1);
    }

    // The hunter stops on purpose when an ally it sees along an axis is within four collider
    // radii: that wait is aiming, not being stuck.
    bool AimingAtPlayer(const Watched& w) const {
        const EnemyMoveController* move = Move(w.tank);
        const Vec2 d = player->gameObject()->position() - w.tank->gameObject()->position();
        const bool onAxis = std::fabs(d.x) < 0.5f || std::fabs(d.y) < 0.5f;
        return onAxis && d.Length() <= 4.f * move->ColliderRadius() + 0.05f &&
               std::find(move->data.movements.begin(), move->data.movements.end(), EEnemyMovement::Cruise) !=
                   move->data.movements.end();
    }

    AllyController* player = nullptr;
};

TEST_F(EnemyAiScenarioTest, ThreeStylesKeepMovingForAMinuteAndShootThePlayerTheyCanSee) {
    BuildMap();
    player = Spawn<AllyController>("TankAlly1", {6.5f, 6.5f});
    ASSERT_NE(player, nullptr);
    ASSERT_EQ(player->gameObject()->tag(), "Ally");
    controls.direction = Vec2(0.f, 0.f);
    controls.fire = false;

    std::vector<Watched> enemies = {
        {"plodder TankEnemy1", {0.5f, 11.5f}},
        {"roamer TankEnemy2", {11.5f, 11.5f}},
        {"hunter TankEnemy3", {11.5f, 0.5f}},
    };
    const char* templates[] = {"TankEnemy1", "TankEnemy2", "TankEnemy3"};
    for (size_t i = 0; i < enemies.size(); ++i) {
        enemies[i].tank = Spawn<EnemyController>(templates[i], enemies[i].start);
        ASSERT_NE(enemies[i].tank, nullptr);
        Start(enemies[i].tank);
    }
    // The styles the templates promise.
    EXPECT_EQ(Move(enemies[0].tank)->data.movements, std::vector<EEnemyMovement>{EEnemyMovement::Normal});
    EXPECT_EQ(Move(enemies[1].tank)->data.movements,
              (std::vector<EEnemyMovement>{EEnemyMovement::Normal, EEnemyMovement::Random}));
    EXPECT_EQ(Move(enemies[2].tank)->data.movements.front(), EEnemyMovement::Cruise);

    StartReady(player);
    for (Watched& w : enemies) {
        ASSERT_TRUE(w.tank->data.ready) << w.name;
        w.tank->AddListener(TankEventId::Fire, EventAction::Make([&w] { ++w.shots; }));
        w.last = w.tank->gameObject()->position();
    }
    const Vec2 playerAt = player->gameObject()->position();
    int hits = 0;
    int32_t lastLost = player->data.hpLost;

    const double until = eng->scheduler().ScaledNow() + kMinute;
    while (eng->scheduler().ScaledNow() < until) {
        Frame();
        for (Watched& w : enemies) {
            const Vec2 at = w.tank->gameObject()->position();
            const bool stood = (at - w.last).SqrLength() < 1e-8f;
            w.last = at;
            if (!stood) {
                w.still = 0.f;
            } else if (AimingAtPlayer(w)) {
                w.aiming += kFrame;
                w.still = 0.f;
            } else {
                w.still += kFrame;
                w.longestStill = std::max(w.longestStill, w.still);
            }
        }
        if (player->data.hpLost != lastLost) {
            ++hits;
            lastLost = player->data.hpLost;
        }
    }

    ASSERT_TRUE(player->data.ready) << "the player outlived the minute";
    EXPECT_TRUE(Near(player->gameObject()->position(), playerAt, 0.2f)) << "the player held its place";
    int shots = 0;
    for (const Watched& w : enemies) {
        SCOPED_TRACE(w.name);
        ASSERT_TRUE(w.tank->data.ready);
        EXPECT_LE(w.longestStill, kLongestAllowedStandstill);
        EXPECT_GT(w.shots, 20) << "it fires about once a second";
        shots += w.shots;
        RecordProperty(std::string(w.name) + " longest standstill",
                       fmt::format("{:.2f} s (aiming {:.1f} s), {} shots", w.longestStill, w.aiming, w.shots));
    }
    EXPECT_GE(hits, 3) << "they found and shot the player (" << shots << " shots in all)";
    EXPECT_GT(enemies[2].aiming, 1.f) << "the hunter found the player and stopped to aim at it";
    RecordProperty("hits on the player", hits);
}

}  // namespace
