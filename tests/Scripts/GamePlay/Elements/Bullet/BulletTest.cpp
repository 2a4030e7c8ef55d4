// Bullets in the physics world, with the shipped bullet templates and physics layers: what
// they touch, what the touched thing takes, and what is left of the bullet.
#include "GamePlay/Elements/Bullet/BulletBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GamePlay/Elements/Bullet/BulletAlien.h"
#include "engine/Animation/AnimationPlayer.h"
#include "engine/Core/Log.h"
#include "GamePlay/Elements/Map/MapComponents.h"
#include "GamePlay/Elements/Map/MapParse.h"
#include "Scripts/GamePlay/Elements/Map/MapTestSupport.h"
#include "Scripts/GamePlay/Elements/Tank/Module/CombatTestSupport.h"
#include "engine/Tilemap/Tilemap.h"

using engine::Vec2;

namespace {

// Each test has the same shape: set up tanks, walls or tiles, shoot, step frames, then read three
// traces: whether the bullet's object is still active, which impact effects lie under
// `level.others`, and how often each sound was played. A bullet that has gone is switched off
// rather than deleted, so its pointer, position and components can still be read afterwards.
class BulletTest : public combattest::CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        RegisterMapComponents(eng->components());
        ServiceLocator::AddService<ISpawnPositionReceiver>(&markers);
        auto& lib = eng->templates();
        // The text goes through `fmt::format`, so literal braces are doubled and only `{0}` is
        // replaced. The first letter picks the template key: "SoftBlocks" is stored under
        // "TestSoft" and "HardBlocks" under "TestHard", while the object inside keeps its full
        // name.
        for (const char* name : {"SoftBlocks", "HardBlocks"})
            lib.AddFromText(std::string("Test") + (name[0] == 'S' ? "Soft" : "Hard"),
                            fmt::format(R"({{"version": 1, "name": "{0}", "layer": 1, "components": [
                {{"type": "Tilemap"}}, {{"type": "TilemapCollider2D"}},
                {{"type": "Brick", "fields": {{"bricks": "", "layerMask": ["Bricks"]}}}}]}})",
                                        name));
        lib.AddFromText("TestShadow", R"({"version": 1, "name": "Shadow", "components": [{"type": "Tilemap"},
            {"type": "Shadow", "fields": {"tileShadows": "", "shadow": "shadow"}}]})");
        lib.AddFromText("TestWater", R"({"version": 1, "name": "Water", "layer": 2, "components": [
            {"type": "Tilemap"}, {"type": "TilemapCollider2D"}, {"type": "Water"}]})");
        lib.AddFromText("TestSpawns", R"({"version": 1, "name": "SpawnPositions", "components": [
            {"type": "Tilemap"}, {"type": "SpawnPosition"}]})");
    }

    // A parsed map of one layer painted with `tiles` (cells one unit wide, (0, 0) at the origin).
    MapParse* Map(const std::vector<std::pair<engine::Cell, std::string>>& tiles) {
        config = maptest::TestConfig();
        engine::GameObject* map = eng->world().CreateObject("Map07");
        auto* parse = map->AddComponent<MapParse>();
        parse->mapConfig = ConfigRef<MapConfig>::Of(config);
        auto* tm = eng->world().CreateObject("Blocks", map)->AddComponent<engine::Tilemap>();
        for (const auto& [cell, tile] : tiles) tm->SetTile(cell, tile);
        // The config and all tiles must be in place before this frame, because the map has to be
        // parsed by the end of it. A tile set later would miss the parse.
        Frames(1);
        EXPECT_TRUE(parse->done);
        return parse;
    }

    // Frames until `bullet` is gone or `seconds` have passed.
    void FlyUntilGone(BulletBase* bullet, float seconds = 2.f) {
        // Running out of time is not a failure here. The bullet is then simply still active, so
        // callers must check `activeSelf()` themselves.
        for (float t = 0.f; t < seconds && bullet->gameObject()->activeSelf(); t += kStep) Frames(1);
    }

    // Finished effects stay under the container as inactive children waiting for reuse, hence the
    // `activeSelf()` filter. An impact shows for only about 0.22 seconds, so call this soon after
    // the bullet has gone.
    std::vector<engine::GameObject*> Effects() const {
        std::vector<engine::GameObject*> out;
        for (engine::GameObject* o : level.others->children())
            if (o->activeSelf() && o->name() == "BulletImpact") out.push_back(o);
        return out;
    }

    maptest::FakeLevel markers;
    MapConfig config;
};

// ---------------------------------------------------------------- the layers

TEST_F(BulletTest, EachSidesBulletsMeetTheOtherSidesTanksAndBulletsAndTheSameObstacles) {
    const engine::PhysicsLayers& layers = eng->physics().layers();
    // Both indexes go into `Collide` below, so the test stops here if either layer has no valid
    // number.
    ASSERT_GE(Layer("AllyBullet"), 0);
    ASSERT_GE(Layer("EnemyBullet"), 0);
    // Templates name their layer by number, as "TestWater" does with 2, so inserting a layer among
    // the older ones would silently move objects to the wrong layer.
    EXPECT_EQ(Layer("Bullet"), 7) << "the older layers keep their numbers";
    EXPECT_EQ(Layer("Cover"), 9);
    struct Case {
        const char* layer;
        bool ally, enemy;  // by AllyBullet, by EnemyBullet
    };
    // The first four rows mirror each other: a side's bullets pass its own tanks and bullets and
    // meet the other side's. The next four stop both sides, the last four stop neither.
    const Case cases[] = {
        {"Ally", false, true},   {"Enemy", true, false}, {"AllyBullet", false, true}, {"EnemyBullet", true, false},
        {"Bricks", true, true},  {"Bound", true, true},  {"Other", true, true},       {"Default", true, true},
        {"Water", false, false}, {"Item", false, false}, {"Cover", false, false},     {"Bullet", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layer);
        EXPECT_EQ(layers.Collide(Layer("AllyBullet"), Layer(c.layer)), c.ally);
        EXPECT_EQ(layers.Collide(Layer("EnemyBullet"), Layer(c.layer)), c.enemy);
    }
}

TEST_F(BulletTest, TheShippedBulletsFlyOnTheirSidesLayerAsTriggers) {
    struct Case {
        const char* name;
        const char* layer;
        bool hard;
    };
    const Case cases[] = {
        {"BulletPlayer1", "AllyBullet", false}, {"BulletPlayer2", "AllyBullet", false},
        {"BulletPlayer3", "AllyBullet", true},  {"BulletEnemy1", "EnemyBullet", false},
        {"BulletEnemy2", "EnemyBullet", false}, {"BulletEnemy3", "EnemyBullet", false},
        {"BulletBoss", "EnemyBullet", true},    {"BulletAlien", "EnemyBullet", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Speed 0 keeps the bullet at the origin, so only its template's settings are under test.
        BulletBase* bullet = Shoot(c.name, {}, Vec2::Up(), 0.f);
        EXPECT_EQ(bullet->gameObject()->layer(), Layer(c.layer));
        EXPECT_EQ(bullet->hardBullet, c.hard);
        EXPECT_TRUE(bullet->gameObject()->GetComponent<engine::CircleCollider2D>()->isTrigger());
        EXPECT_TRUE(bullet->rigid2d);
        EXPECT_TRUE(bullet->trailRenderer);
        EXPECT_TRUE(bullet->bulletSprite);
        EXPECT_TRUE(bullet->explosionEffect);
        // All the bullets are shot at the same point, and ally and enemy bullets meet. One left
        // active could cancel a bullet of a later case.
        bullet->gameObject()->SetActive(false);
    }
}

// ---------------------------------------------------------------- obstacles and tanks

TEST_F(BulletTest, ABulletThatHitsABrickCostsItOneHitPointAndGoesWithASound) {
    // Cell (0, 3) covers x from 0 to 1 and y from 3 to 4. The bullet starts at x 0.5, in the
    // middle of that column, and needs about 0.4 seconds for the 4 units at speed 10.
    MapParse* parse = Map({{{0, 3}, "brick"}});
    BulletBase* bullet = Shoot("BulletPlayer1", {0.5f, -1.f}, Vec2::Up(), 10.f, nullptr, 500);
    FlyUntilGone(bullet);
    ASSERT_FALSE(bullet->gameObject()->activeSelf());
    // Shows that the bullet went at the brick's lower edge near y 3 and not somewhere on the way.
    EXPECT_GT(bullet->gameObject()->position().y, 2.5f);
    Brick* brick = parse->GetTilemap(GameEntityId::SoftBlocks)->gameObject()->GetComponent<Brick>();
    EXPECT_EQ(brick->GetCellState({0, 3})->hp, 1) << "one hit point, whatever the damage";
    ASSERT_EQ(Effects().size(), 1u);
    EXPECT_EQ(Effects()[0]->position(), bullet->gameObject()->position());
    EXPECT_EQ(Plays(kWall), 1);
}

TEST_F(BulletTest, TheBoundaryStopsABulletLikeAWall) {
    engine::GameObject* wall = eng->world().CreateObject("Wall");
    wall->SetLayer(Layer("Bound"));
    wall->SetPosition({0.f, 3.f});
    // The box is 1 unit high around y 3, so its lower edge is at 2.5, which a bullet at speed 7
    // reaches in under 0.4 seconds.
    wall->AddComponent<engine::BoxCollider2D>()->SetSize({10.f, 1.f});
    BulletBase* bullet = Shoot("BulletEnemy1", {}, Vec2::Up(), 7.f);
    FlyUntilGone(bullet);
    EXPECT_FALSE(bullet->gameObject()->activeSelf());
    EXPECT_EQ(Effects().size(), 1u);
    EXPECT_EQ(Plays(kWall), 1);
}

// The player's tank fires at an enemy tank: the enemy takes the bullet's damage, the bullet
// goes without a wall sound, and the shooter may fire again.
TEST_F(BulletTest, ABulletThatHitsAnEnemyTankDealsItsDamageAndFreesTheShot) {
    combattest::TestTank* shooter = MakeTank({0.f, 0.f}, "Ally");
    shooter->numbers.damage = 35;
    AddGun(shooter, {"BulletPlayer1"});
    Start(shooter);
    shooter->data.viewDirection = ObjectDirection::Right;

    combattest::TestTank* target = MakeTank({3.f, 0.f}, "Enemy");
    // Without a fire input of its own the target cannot answer when `fire.want` is raised below,
    // which leaves the shooter's bullet as the only one in flight.
    target->fire = nullptr;
    TankHealthBase* health = AddHealth(target);
    Start(target);

    fire.want = true;
    shooter->Progress(kStep);
    // The trigger is held for a single `Progress` call, so exactly one bullet leaves the gun and
    // the index 0 below is certain to be that shot.
    fire.want = false;
    ASSERT_EQ(FlyingBullets().size(), 1u);
    BulletBase* bullet = FlyingBullets()[0];
    FlyUntilGone(bullet);

    EXPECT_FALSE(bullet->gameObject()->activeSelf());
    EXPECT_EQ(target->data.hpLost, 35);
    EXPECT_TRUE(health->container->activeSelf());
    // The count was raised by the shot and must drop back when the bullet goes, whatever it hit. A
    // count left at 1 would keep the shot taken.
    EXPECT_EQ(shooter->data.bulletCount, 0);
    EXPECT_EQ(Effects().size(), 1u);
    EXPECT_EQ(Plays(kWall), 0);
    EXPECT_EQ(Plays(kMetal), 1) << "the tank's own hit sound";
}

// Whichever side of the touch hears it first, a tank destroyed by the hit is still a tank to
// the bullet: no wall sound.
TEST_F(BulletTest, ABulletThatDestroysATankGoesAsFromATank) {
    combattest::TestTank* target = MakeTank({0.f, 2.f}, "Enemy");
    // 30 hit points against 35 damage: a single hit destroys the tank, so its destruction and the
    // bullet's end come from the same contact.
    target->numbers.originHP = 30;
    AddHealth(target);
    Start(target);
    BulletBase* bullet = Shoot("BulletPlayer1", {}, Vec2::Up(), 10.f, nullptr, 35);
    FlyUntilGone(bullet);
    EXPECT_FALSE(bullet->gameObject()->activeSelf());
    ASSERT_EQ(level.destroyed.size(), 1u);
    EXPECT_FALSE(target->gameObject()->activeSelf());
    EXPECT_EQ(Effects().size(), 1u);
    EXPECT_EQ(Plays(kWall), 0);
}

TEST_F(BulletTest, ABulletPassesThroughTanksOfItsOwnSide) {
    combattest::TestTank* friendly = MakeTank({0.f, 2.f}, "Enemy");
    AddHealth(friendly);
    Start(friendly);
    BulletBase* bullet = Shoot("BulletEnemy1", {}, Vec2::Up(), 7.f, nullptr, 50);
    Frames(50);  // one second: well past the tank
    EXPECT_TRUE(bullet->gameObject()->activeSelf());
    // One second at speed 7 brings the bullet to about y 7, while the tank stands at y 2. A bullet
    // stopped or held up by the tank would not get beyond 5.
    EXPECT_GT(bullet->gameObject()->position().y, 5.f);
    EXPECT_EQ(friendly->data.hpLost, 0);
}

TEST_F(BulletTest, ATankStillAppearingStopsTheBulletButTakesNoDamage) {
    combattest::TestTank* target = MakeTank({0.f, 2.f}, "Enemy");
    // 50 damage would leave a tank of 100 hit points alive, so a hit wrongly taken would show up
    // in `hpLost`.
    target->numbers.originHP = 100;
    AddHealth(target);
    target->Begin();  // not ready yet
    BulletBase* bullet = Shoot("BulletPlayer1", {}, Vec2::Up(), 10.f, nullptr, 50);
    FlyUntilGone(bullet);
    EXPECT_FALSE(bullet->gameObject()->activeSelf());
    EXPECT_EQ(target->data.hpLost, 0);
    EXPECT_EQ(Effects().size(), 1u);
}

// ---------------------------------------------------------------- bullets meeting

TEST_F(BulletTest, OpposingBulletsCancelUnlessHard) {
    struct Case {
        const char* up;    // fired upwards from below
        const char* down;  // fired downwards from above
        bool upSurvives, downSurvives;
        int effects;
    };
    // The number of effects equals the number of bullets that go, since each one leaves its own
    // impact. That same number serves below for the metal sounds.
    const Case cases[] = {
        {"BulletPlayer1", "BulletEnemy1", false, false, 2},
        {"BulletPlayer3", "BulletEnemy1", true, false, 1},  // a hard bullet flies on
        {"BulletPlayer1", "BulletBoss", false, true, 1},
        {"BulletPlayer3", "BulletBoss", true, true, 0},     // two hard bullets ignore each other
        {"BulletPlayer1", "BulletPlayer2", true, true, 0},  // one side's bullets never meet
        {"BulletEnemy1", "BulletAlien", true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.up << " against " << c.down);
        BulletBase* up = Shoot(c.up, {0.f, -2.f}, Vec2::Up(), 7.f);
        BulletBase* down = Shoot(c.down, {0.f, 2.f}, Vec2::Down(), 7.f);
        // Sound counts add up over the whole test, so each case compares with the count at its own
        // start.
        const int metalBefore = Plays(kMetal);
        // Until one goes (their effects last a moment only), or well past each other.
        for (int f = 0; f < 40 && up->gameObject()->activeSelf() && down->gameObject()->activeSelf(); ++f) Frames(1);
        // The loop ends as soon as one bullet has gone. This extra frame lets the other one go too
        // before the survivors are judged.
        Frames(1);
        EXPECT_EQ(up->gameObject()->activeSelf(), c.upSurvives);
        EXPECT_EQ(down->gameObject()->activeSelf(), c.downSurvives);
        if (c.upSurvives) {
            EXPECT_EQ(up->rigid2d->linearVelocity(), Vec2(0.f, 7.f)) << "on its course";
        }
        const std::vector<engine::GameObject*> effects = Effects();
        ASSERT_EQ(effects.size(), static_cast<size_t>(c.effects));
        EXPECT_EQ(Plays(kMetal) - metalBefore, c.effects) << "the hard-object sound, once per bullet gone";
        for (engine::GameObject* fx : effects) {
            // At speed 7 a bullet covers 0.14 units in one step of 0.02 seconds, so the contact
            // can be noticed up to about that far from the exact middle.
            EXPECT_NEAR(fx->position().y, 0.f, 0.15f) << "midway between the two";
            EXPECT_EQ(fx->position(), effects[0]->position()) << "both on the same point";
            // An effect still showing would be counted again by the next case.
            fx->SetActive(false);
        }
        // Survivors are cleared away because every case shoots along the same line.
        up->gameObject()->SetActive(false);
        down->gameObject()->SetActive(false);
        Frames(1);
    }
}

// ---------------------------------------------------------------- effects

// The pooled effects play their animation once from the start on every spawn and switch
// themselves off when it is over, ready to be reused.
TEST_F(BulletTest, EffectsPlayOnceAndGoBackToTheirPool) {
    struct Case {
        const char* name;
        const char* animation;
        float seconds;  // how long it shows
    };
    const Case cases[] = {{"BulletImpact", "hit", 0.22f}, {"TankExplosion", "explode", 1.05f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        const engine::Template& prefab = eng->templates().Load(c.name);
        // The second round spawns the object that the first one gave back. It shows that the
        // animation restarts rather than staying at its end, and the instance count of 1 below
        // proves the reuse.
        for (int spawn = 0; spawn < 2; ++spawn) {
            engine::GameObject* fx = pool.Spawn(prefab, {1.f, 1.f}, 0.f);
            fx->SetParent(level.others);
            auto* player = fx->GetComponent<engine::AnimationPlayer>();
            ASSERT_NE(player, nullptr);
            Frames(1);
            EXPECT_EQ(player->CurrentAnimation(), c.animation);
            EXPECT_LT(player->Time(), 0.05f) << "from the start, every spawn";
            // For "BulletImpact" this is about 8 frames, which with the one above makes roughly
            // 0.18 of its 0.22 seconds. The 6 frames after the check bring it to about 0.3, safely
            // past the end.
            Frames(static_cast<int>((c.seconds - 0.06f) / kStep));
            EXPECT_TRUE(fx->activeSelf()) << "still showing";
            Frames(6);
            EXPECT_FALSE(fx->activeSelf()) << "gone back to the pool";
        }
        EXPECT_EQ(pool.CountInstances(prefab), 1u);
        for (const engine::LogLine& line : log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    }
}

// ---------------------------------------------------------------- the alien's bullet

TEST_F(BulletTest, TheAlienBulletsPictureSpinsOnceASecondUntilTheBulletIsDestroyed) {
    // Speed 0 keeps the bullet in place and away from obstacles, so the spin is the only motion.
    auto* bullet = static_cast<BulletAlien*>(Shoot("BulletAlien", {}, Vec2::Right(), 0.f));
    engine::GameObject* picture = bullet->bulletSprite->gameObject();
    EXPECT_EQ(picture->localRotation(), 0.f) << "not turned to its heading";
    Frames(1);
    ASSERT_TRUE(bullet->IsSpinning());
    const float start = picture->localRotation();
    // 4 steps of 0.0625 make exactly 0.25 seconds. `start` was read after one frame, when the
    // picture had turned only a few degrees, so adding 90 does not cross the wrap at 360.
    Frames(4, 0.0625f);
    EXPECT_NEAR(picture->localRotation() - start, 90.f, 0.5f) << "a quarter turn in a quarter second";
    // Another full second carries the spin past the end of its first turn. The angle must wrap
    // back into 0 to 360 instead of growing.
    Frames(16, 0.0625f);
    EXPECT_TRUE(bullet->IsSpinning()) << "round after round";
    EXPECT_GE(picture->localRotation(), 0.f);
    EXPECT_LT(picture->localRotation(), 360.f);

    // Counted just before the destruction, so the difference of one is the spin's own tween. Left
    // running, it would keep turning a picture that no longer exists.
    const int tweens = eng->tweens().ActiveCount();
    eng->world().Destroy(bullet->gameObject());
    Frames(1);
    EXPECT_EQ(eng->tweens().ActiveCount(), tweens - 1);
}

}  // namespace
