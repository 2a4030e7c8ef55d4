// Every shipped tank template, started the way a level starts it: it must become ready with
// the modules its kind needs, on its side's physics layer, with a body that fits its corridor,
// and without a single error logged.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "GamePlay/Elements/Tank/Ally/AllyController.h"
#include "GamePlay/Elements/Tank/Enemy/EnemyController.h"
#include "GamePlay/Elements/Tank/Module/HeadQuarterHealth.h"
#include "GamePlay/Elements/Tank/Module/TankCollectItems.h"
#include "GamePlay/Elements/Tank/Module/TankColliderBase.h"
#include "GamePlay/Elements/Tank/Module/TankFireBase.h"
#include "GamePlay/Elements/Tank/Module/TankHealthBase.h"
#include "GamePlay/Elements/Tank/Module/TankMoveBase.h"
#include "GamePlay/Elements/Tank/Module/TankSpriteBase.h"
#include "GamePlay/Elements/Tank/ModuleAlien/AlienSprite.h"
#include "TankTestSupport.h"
#include "engine/Core/Log.h"

namespace {

using tanktest::TankFixture;

// The tank rows of the shipped template table, plus the booster (dropped by its plane, which
// is what the table maps its id to).
std::vector<std::string> TankTemplateNames() {
    std::ifstream in(DefaultAssetsDir() / "configs" / "PrefabConfigs.json");
    // The last argument turns parse exceptions off, so a missing or broken file gives a discarded
    // value and then an empty list. The checks for 25 names and 21 enemies fail in that case,
    // while a plain loop over the names would simply not run.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    std::vector<std::string> names;
    if (j.is_discarded()) return names;
    for (const auto& row : j["tankPrefabs"]) names.push_back(row["prefab"].get<std::string>());
    names.push_back("TankBooster");
    return names;
}

// The split follows what the tests expect to differ: layer, body size, number of barrels, kind of
// sprite and controller.
enum class Kind { Player, Enemy, Boss, Alien };

// Works on the numeric order of the ids. The End values are exclusive, and an id outside the
// player, alien and big ranges counts as an ordinary enemy, so a new id placed outside its range
// is judged by the wrong expectations.
Kind KindOf(GameEntityId id) {
    const int v = static_cast<int>(id);
    if (v < static_cast<int>(GameEntityId::TankAllyEnd)) return Kind::Player;
    if (v >= static_cast<int>(GameEntityId::Alien1) && v < static_cast<int>(GameEntityId::AlienEnd)) return Kind::Alien;
    if (v >= static_cast<int>(GameEntityId::TankEnemy1Big) && v < static_cast<int>(GameEntityId::TankEnemyBigEnd))
        return Kind::Boss;
    return Kind::Enemy;
}

class TankTemplatesTest : public TankFixture {
protected:
    void SetUp() override {
        // The base set-up has to come first, since it creates both the level and the engine used
        // in the next line.
        TankFixture::SetUp();
        // Replaces the bare bubble template of the base fixture with the shipped one, so errors
        // from the real shield also reach the log check.
        level->prefabs[GameEntityId::TankArmor] = &eng->templates().Load("ShieldTank");
    }
    // Returns the texts instead of a count, so a failed comparison with an empty list prints the
    // messages themselves.
    static std::vector<std::string> Errors(const engine::LogCapture& log) {
        std::vector<std::string> out;
        for (const auto& line : log.Lines())
            if (line.level == engine::LogLevel::Error) out.push_back(line.text);
        return out;
    }
};

TEST_F(TankTemplatesTest, TheTableNamesEveryTankKindOnce) {
    const std::vector<std::string> names = TankTemplateNames();
    ASSERT_EQ(names.size(), 25u);
    // A set drops duplicates, so the sizes agree only when each name occurs once.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
}

TEST_F(TankTemplatesTest, EveryTankBecomesReadyWithTheModulesOfItsKindAndLogsNoError) {
    const int ally = eng->physics().layers().IndexOf("Ally");
    const int enemy = eng->physics().layers().IndexOf("Enemy");
    for (const std::string& name : TankTemplateNames()) {
        SCOPED_TRACE(name);
        // A fresh capture for each tank, opened before Spawn, ties load errors to the template
        // named in the trace.
        engine::LogCapture log;
        auto* tank = Spawn(name);
        ASSERT_NE(tank, nullptr);
        // Nothing drives it during the check, so the enemies stay where they are.
        tank->data.moveEnable = false;
        StartReady(tank);
        engine::GameObject* o = tank->gameObject();
        const Kind kind = KindOf(tank->tankId);
        // The kind above comes from the tank's id, so the id must match the template it was read
        // from, or the checks below would test the wrong expectations.
        EXPECT_EQ(ToName(tank->tankId), name);

        // Side, body and the modules every fighting tank has.
        EXPECT_EQ(o->layer(), kind == Kind::Player ? ally : enemy);
        // These two are assertions because later lines need them: the radius read from the
        // collider is used again for the bullet positions.
        ASSERT_TRUE(tank->data2.circleCollider2D);
        ASSERT_TRUE(tank->data2.rigidbody2D);
        const float radius = tank->data2.circleCollider2D->radius();
        if (kind == Kind::Boss) {
            EXPECT_GT(radius, 0.9f);
            EXPECT_LT(radius, 1.f) << "a boss fits a two-cell corridor";
        } else {
            EXPECT_GE(radius, 0.4f);
            EXPECT_LE(radius, 0.45f) << "fits a one-cell corridor";
        }
        EXPECT_TRUE(tank->data2.updater);
        EXPECT_TRUE(tank->data2.tankMoveBase);
        EXPECT_TRUE(tank->data2.tankColliderBase);
        ASSERT_TRUE(tank->data2.tankHealthBase);
        EXPECT_TRUE(tank->data2.tankHealthBase->healthBar);
        EXPECT_TRUE(tank->data2.tankHealthBase->container);
        EXPECT_GT(tank->data2.tankHealthBase->MaxHealth(), 0);

        // A gun with a point per facing and a bullet per power level.
        ASSERT_TRUE(tank->data2.tankFireBase);
        TankFireBase* gun = tank->data2.tankFireBase.Get();
        EXPECT_EQ(gun->bulletPrefabs.size(), 3u);
        for (const auto& bullet : gun->bulletPrefabs) EXPECT_TRUE(bullet);
        // Goes through pointers to the four lists, so each is checked in place without a copy.
        for (auto* list : {&gun->fireUp, &gun->fireDown, &gun->fireLeft, &gun->fireRight}) {
            EXPECT_FALSE(list->empty());
            for (const auto& p : *list) EXPECT_TRUE(p);
        }
        if (kind == Kind::Boss) {
            EXPECT_GE(gun->fireUp.size(), 2u) << "a boss fires from several barrels";
        }
        for (ObjectDirection facing : {ObjectDirection::Up, ObjectDirection::Right}) {
            // The facing is set before the positions are asked for, because they depend on it.
            tank->data.viewDirection = facing;
            const engine::Vec2 ahead = TankController::ConvertViewToMoveDirection(facing);
            // The dot product measures how far a bullet starts ahead of the centre along the
            // facing. With radius 0.45 and facing right, an offset of {0.5, 0.1} gives 0.5 and
            // passes, while {0.4, 0.3} gives 0.4 and fails although it is 0.5 long.
            for (engine::Vec2 p : gun->GetBulletsPosition())
                EXPECT_GT(engine::Vec2::Dot(p - o->position(), ahead), radius) << "bullets leave outside the body";
        }

        // The look: an ordinary rig or an alien's, on the child "Rig".
        engine::GameObject* rig = o->Find("Rig");
        ASSERT_NE(rig, nullptr);
        auto* player = rig->GetComponent<engine::AnimationPlayer>();
        ASSERT_NE(player, nullptr);
        EXPECT_NE(player->GetRig(), nullptr);
        if (kind == Kind::Alien) {
            auto* sprite = o->GetComponent<AlienSprite>();
            ASSERT_NE(sprite, nullptr);
            EXPECT_EQ(sprite->skeletonAnimation.Get(), player);
            // The name ends in an underscore because a view is appended to it, as in
            // "Alien1_Side".
            EXPECT_EQ(sprite->firstSkinName, name + "_");
            EXPECT_EQ(sprite->rigConfigs.size(), 4u);
        } else {
            ASSERT_TRUE(tank->data2.tankSpriteBase);
            EXPECT_EQ(tank->data2.tankSpriteBase->skeletonAnimation.Get(), player);
            EXPECT_EQ(tank->data2.tankSpriteBase->rigConfigs.size(), 4u);
        }

        // The side's own parts.
        EXPECT_EQ(o->GetComponent<TankCollectItems>() != nullptr, kind == Kind::Player);
        EXPECT_EQ(o->GetComponent<AllyController>() != nullptr, kind == Kind::Player);
        EXPECT_EQ(o->GetComponent<EnemyController>() != nullptr, kind != Kind::Player);

        EXPECT_EQ(Errors(log), std::vector<std::string>{});
        // The updater lets go of the tank before its object is destroyed. The frame then completes
        // the destruction, so the next tank does not appear on top of this one at the same spot.
        level->updater->End(tank);
        eng->world().Destroy(o);
        Frame();
    }
}

// Each enemy kind plays differently: no two share all their authored numbers.
TEST_F(TankTemplatesTest, NoTwoEnemyKindsShareTheirAuthoredNumbers) {
    // The key holds seven numbers, and two kinds clash only when all seven are equal. Sharing six
    // of them is allowed.
    std::set<std::tuple<float, float, int32_t, int32_t, int32_t, int32_t, int32_t>> seen;
    int enemies = 0;
    for (const std::string& name : TankTemplateNames()) {
        // The tanks are never started here, so the numbers compared are the ones stored in the
        // templates.
        engine::GameObject* o = eng->templates().Instantiate(name, level->tankContainer, {});
        ASSERT_NE(o, nullptr) << name;
        if (auto* e = o->GetComponent<EnemyController>()) {
            ++enemies;
            // The second member of insert's result is false when an equal tuple is already in the
            // set, which names the later of the two kinds.
            EXPECT_TRUE(seen.insert({e->speedConfig, e->bulletSpeedConfig, e->bulletLevelConfig,
                                     e->bulletMaxCountConfig, e->hpConfig, e->damageConfig, e->maxHitToDie})
                            .second)
                << name;
            EXPECT_GE(e->maxHitToDie, 1) << name;
        }
        eng->world().Destroy(o);
    }
    // The other four of the 25 names have no EnemyController. The exact count also keeps the test
    // from passing on an empty or shortened list.
    EXPECT_EQ(enemies, 21);
}

// The headquarters and the ambulance: bodies that take hits, without gun or controls yet.
TEST_F(TankTemplatesTest, TheStructuresCarryTheirHealthContactsAndLook) {
    for (const char* name : {"Headquarters", "Ambulance"}) {
        SCOPED_TRACE(name);
        engine::LogCapture log;
        // Instantiated directly, because Spawn records a failure for an object without a
        // TankController.
        engine::GameObject* o = eng->templates().Instantiate(name, level->tankContainer, {});
        ASSERT_NE(o, nullptr);
        // One frame lets the components start, so errors they log then are captured as well.
        Frame();
        EXPECT_NE(o->GetComponent<TankColliderBase>(), nullptr);
        EXPECT_NE(o->GetComponent<Updater>(), nullptr);
        auto* health = o->GetComponent<TankHealthBase>();
        ASSERT_NE(health, nullptr);
        // Both count hits rather than damage and raise HomeTakeDamage (stop, shield, warning).
        EXPECT_NE(dynamic_cast<HeadQuarterHealth*>(health), nullptr);
        EXPECT_EQ(o->GetComponent<TankFireBase>(), nullptr);
        EXPECT_EQ(o->GetComponent<TankMoveBase>(), nullptr);
        engine::GameObject* rig = o->Find("Rig");
        ASSERT_NE(rig, nullptr);
        ASSERT_NE(rig->GetComponent<engine::AnimationPlayer>(), nullptr);
        // A player can exist without a rig, so the rig is checked separately.
        EXPECT_NE(rig->GetComponent<engine::AnimationPlayer>()->GetRig(), nullptr);
        EXPECT_EQ(Errors(log), std::vector<std::string>{});
        eng->world().Destroy(o);
        Frame();
    }
}

}  // namespace
