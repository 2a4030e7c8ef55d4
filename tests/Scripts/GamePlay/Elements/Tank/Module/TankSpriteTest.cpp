// The sprite modules of tanks and aliens: animation and skin names per facing and state, the
// per-facing placement (the side view mirrored for left), redrawing only on a change, and the
// firing animations with their redraw.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "GamePlay/Elements/Item/SpriteAndItemComponents.h"
#include "GamePlay/Elements/Tank/Module/TankSpriteBase.h"
#include "GamePlay/Elements/Tank/ModuleAlien/AlienSprite.h"
#include "GamePlay/Elements/Tank/TankController.h"
#include "Manager/ServiceLocator.h"
#include "engine/Animation/AnimationLibrary.h"
#include "engine/Animation/AnimationPlayer.h"
#include "engine/Core/Errors.h"
#include "engine/Engine.h"
#include "engine/Scene/Template.h"
#include "engine/Scene/World.h"

namespace {

using engine::Vec2;
// Matches none of the four facings; the name lookups must refuse it.
constexpr ObjectDirection kNoFacing = static_cast<ObjectDirection>(0);

// A tank whose numbers the test sets by hand.
class SpriteTestTank : public TankController {
public:
    // Left empty so that no control is set up and the directions written by the test stay as they
    // are.
    void InitControl() override {}
};

// The letter after the state is the view: a for up, b for both sides, c for down. A shoot
// animation of 0.6 s played at a pace of 2 lasts 0.3 s, longer than the 0.25 s until the redraw,
// so the redraw cuts it off.
const char* kTankRig = R"({"version": 1, "parts": [{"name": "Body", "sprite": "hull"}], "animations": {
    "idle_a": {"frames": [{"duration": 1}]}, "run_a": {"frames": [{"duration": 1}]}, "shoot_a": {"frames": [{"duration": 0.6}]},
    "idle_b": {"frames": [{"duration": 1}]}, "run_b": {"frames": [{"duration": 1}]}, "shoot_b": {"frames": [{"duration": 0.6}]},
    "idle_c": {"frames": [{"duration": 1}]}, "run_c": {"frames": [{"duration": 1}]}, "shoot_c": {"frames": [{"duration": 0.6}]}}})";

// A skin swaps a part of the sprite names: under Alien3_Back, alien_front_body becomes
// alien_back_body, while Alien3_Front changes nothing. The attacks last 0.7 s, long enough to be
// still running when the redraw comes.
const char* kAlienRig = R"({"version": 1, "parts": [{"name": "Body", "sprite": "alien_front_body"}],
  "skins": {"Alien3_Back": {"replace": {"_front_": "_back_"}}, "Alien3_Side": {"replace": {"_front_": "_side_"}},
            "Alien3_Front": {}},
  "animations": {
    "Back_Idle": {"frames": [{"duration": 1}]}, "Back_Walk": {"frames": [{"duration": 1}]}, "Back_Attack": {"frames": [{"duration": 0.7}]},
    "Side_Idle": {"frames": [{"duration": 1}]}, "Side_Walk": {"frames": [{"duration": 1}]}, "Side_Attack": {"frames": [{"duration": 0.7}]},
    "Front_Idle": {"frames": [{"duration": 1}]}, "Front_Walk": {"frames": [{"duration": 1}]}, "Front_Attack": {"frames": [{"duration": 0.7}]}}})";

// Up sits a little forward, Left is the side view mirrored, Right the side view as drawn;
// Down has no entry.
const char* kRigConfigs = R"([
    {"direction": "Up", "localPosition": [0, 0.1], "localScale": [1, 1]},
    {"direction": 3, "localPosition": [0.02, 0, 5], "localScale": [-1, 1]},
    {"direction": "Right", "localPosition": [-0.02, 0], "localScale": [1, 1]}])";

// Builds an engine with one tank template and two alien templates, all with the same placements. A
// test calls Make, then SetTankController, and then moves things on in two separate ways: Drive
// gives the module one frame with chosen directions, and RunFor lets the engine's time pass, which
// the animation and the delayed redraw after a shot depend on.
class SpriteFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.f / 60.f;

    void SetUp() override {
        // The session state lives outside the fixture, so it is renewed here before the engine is
        // built and again in TearDown once the engine is gone.
        SessionState::BeginNew();
        eng = std::make_unique<engine::Engine>();
        // Component types and rigs go in ahead of the templates, which refer to them by name.
        eng->components().Register<SpriteTestTank>("SpriteTestTank");
        RegisterSpriteAndItemComponents(eng->components());
        engine::AnimationLibrary::Current().AddRigFromText("test_tank", kTankRig);
        engine::AnimationLibrary::Current().AddRigFromText("test_alien", kAlienRig);
        eng->templates().AddFromText("SpriteTank", std::string(R"({"version": 1, "name": "SpriteTank",
            "components": [{"type": "SpriteTestTank"},
                           {"type": "TankSpriteBase", "fields": {"skeletonAnimation": "Rig", "rigConfigs": )") +
                                                       kRigConfigs + R"(}}],
            "children": [{"name": "Rig", "components": [{"type": "AnimationPlayer", "fields": {"rig": "test_tank"}}]}]})");
        // The two templates differ only in haveFireAnim. The rig's scale of 0.5 and pace of 0.8
        // are deliberately not 1, so the tests can tell the rig's own values from plain defaults.
        for (bool attack : {true, false})
            eng->templates().AddFromText(attack ? "Alien" : "AlienNoAttack",
                                         std::string(R"({"version": 1, "name": "Alien",
            "components": [{"type": "SpriteTestTank"},
                           {"type": "AlienSprite", "fields": {"skeletonAnimation": "Rig", "firstSkinName": "Alien3_",
                                                              "haveFireAnim": )") +
                                             (attack ? "true" : "false") + R"(, "rigConfigs": )" + kRigConfigs + R"(}}],
            "children": [{"name": "Rig", "scale": [0.5, 0.5],
                          "components": [{"type": "AnimationPlayer", "fields": {"rig": "test_alien", "timeScale": 0.8,
                                                                               "initialSkin": "Alien3_Front"}}]}]})");
    }
    void TearDown() override {
        eng.reset();
        SessionState::BeginNew();
    }

    // Returns the module before it is tied to its tank, so a test can first upset the player and
    // then see what SetTankController puts right. Another call points tank, player and rig at the
    // new object.
    template <class Sprite>
    Sprite* Make(const std::string& templateName) {
        engine::GameObject* o = eng->templates().Instantiate(templateName);
        EXPECT_NE(o, nullptr);
        tank = o->GetComponent<SpriteTestTank>();
        player = o->Find("Rig")->GetComponent<engine::AnimationPlayer>();
        rig = player->gameObject();
        return o->GetComponent<Sprite>();
    }
    // The tank's numbers for this frame, then the module's frame.
    template <class Sprite>
    void Drive(Sprite* sprite, Vec2 movement, ObjectDirection facing) {
        // Both directions must be written before Progress, which compares them with the ones last
        // drawn. Neither the scheduler nor the animation's time moves here, so a test can drive
        // several frames and still expect the same Time().
        tank->data.movementDirection = movement;
        tank->data.viewDirection = facing;
        sprite->Progress(kFrame);
    }
    void RunFor(float seconds) {
        // Runs whole frames of 1/60 s, so 0.1 s takes 6 of them. The 1e-6 in the loop condition
        // keeps rounding in the summed time from adding one frame too many.
        const double until = eng->scheduler().ScaledNow() + seconds;
        while (eng->scheduler().ScaledNow() < until - 1e-6) eng->Step(kFrame);
    }

    // Owns the world in which the objects behind the three pointers below live, so those pointers
    // are no longer valid once TearDown has reset it.
    std::unique_ptr<engine::Engine> eng;
    SpriteTestTank* tank = nullptr;
    engine::AnimationPlayer* player = nullptr;
    engine::GameObject* rig = nullptr;
};

// ---------------------------------------------------------------- names

struct NameCase {
    Vec2 movement;
    ObjectDirection facing;
    const char* tankAnimation;
    const char* alienAnimation;
    const char* alienSkin;
};

// One table feeds the same input to both naming schemes: a tank's name is the state and then the
// letter of the view, an alien's is the view and then the state. Left and Right share their names
// because the mirroring is left to the placement.
TEST(SpriteNames, PerFacingAndState) {
    const NameCase cases[] = {
        {{0, 0}, ObjectDirection::Up, "idle_a", "Back_Idle", "Alien3_Back"},
        {{0, 1}, ObjectDirection::Up, "run_a", "Back_Walk", "Alien3_Back"},
        {{0, 0}, ObjectDirection::Down, "idle_c", "Front_Idle", "Alien3_Front"},
        {{0, -1}, ObjectDirection::Down, "run_c", "Front_Walk", "Alien3_Front"},
        {{-1, 0}, ObjectDirection::Left, "run_b", "Side_Walk", "Alien3_Side"},
        {{0, 0}, ObjectDirection::Left, "idle_b", "Side_Idle", "Alien3_Side"},
        {{1, 0}, ObjectDirection::Right, "run_b", "Side_Walk", "Alien3_Side"},
        {{0, 0}, ObjectDirection::Right, "idle_b", "Side_Idle", "Alien3_Side"},
        // The movement decides the state, the facing the view, even when they disagree.
        {{1, 0}, ObjectDirection::Up, "run_a", "Back_Walk", "Alien3_Back"},
        // Rounding noise is no movement.
        {{1e-6f, 0}, ObjectDirection::Down, "idle_c", "Front_Idle", "Alien3_Front"},
    };
    // Needs neither rig nor tank, since the skin is just firstSkinName followed by the view:
    // "Alien3_" and "Side" give "Alien3_Side".
    AlienSprite alien;
    alien.firstSkinName = "Alien3_";
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << ToName(c.facing) << " " << c.movement.x << "," << c.movement.y);
        EXPECT_EQ(TankSpriteBase::GetAnimationName(c.movement, c.facing), c.tankAnimation);
        EXPECT_EQ(AlienSprite::GetAnimationName(c.movement, c.facing), c.alienAnimation);
        EXPECT_EQ(alien.GetSkin(c.facing), c.alienSkin);
    }
}

TEST(SpriteNames, AFacingOutsideTheFourRaisesNamingIt) {
    AlienSprite alien;
    for (ObjectDirection bad : {kNoFacing, static_cast<ObjectDirection>(5)}) {
        // The tank's lookup is tried with movement and the alien's without, so a bad facing must
        // be refused in either state, and by the suffix and skin lookups as well.
        const std::function<void()> calls[] = {
            [&] {
                TankSpriteBase::GetAnimationName({0, 1}, bad);
            },
            [&] { TankSpriteBase::GetSuffix(bad); },
            [&] {
                AlienSprite::GetAnimationName({0, 0}, bad);
            },
            [&] { alien.GetSkin(bad); },
        };
        for (const auto& call : calls) {
            // Caught by hand because the parameter name has to be read from the error. An
            // exception of another type passes this handler and fails the test.
            try {
                call();
                ADD_FAILURE() << "no error for " << ToInt(bad);
            } catch (const engine::ArgumentOutOfRangeError& e) {
                EXPECT_EQ(e.ParamName(), "objectDirection");
            }
        }
    }
}

TEST(SpriteNames, DirectionsDifferBeyondASquaredToleranceOf1e10) {
    struct Case {
        Vec2 current, previous;
        bool changed;
    };
    // 1e-6 squared is 1e-12, below the tolerance of 1e-10, so it counts as no change; 1e-4 squared
    // is 1e-8, above it. The pair near 1 shows that the difference is measured and not the length
    // of either vector.
    const Case cases[] = {
        {{0, 0}, {0, 0}, false},         {{1e-6f, 0}, {0, 0}, false}, {{1e-4f, 0}, {0, 0}, true},
        {{1, 0}, {1 + 1e-6f, 0}, false}, {{0, 1}, {1, 0}, true},      {{0, 0}, {0, -1}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SpriteDirectionChanged(c.current, c.previous), c.changed)
            << c.current.x << "," << c.current.y << " vs " << c.previous.x << "," << c.previous.y;
}

// ---------------------------------------------------------------- ordinary tanks

using TankSpriteTest = SpriteFixture;

TEST_F(TankSpriteTest, StartsIdleFacingUp) {
    TankSpriteBase* sprite = Make<TankSpriteBase>("SpriteTank");
    // Pace, animation and loop flag are all set wrong first, so the checks below pass only if
    // SetTankController sets each of them.
    player->timeScale = 3.f;
    player->SetAnimation("run_c", false);
    sprite->SetTankController(tank);
    EXPECT_EQ(player->CurrentAnimation(), "idle_a");
    EXPECT_TRUE(player->loop);
    EXPECT_FLOAT_EQ(player->timeScale, 1.f);
    // This subscription is what lets the firing tests send a shot through the tank's event instead
    // of calling the module.
    EXPECT_EQ(tank->ListenerCount(TankEventId::Fire), 1u);
}

TEST_F(TankSpriteTest, RedrawsOnEachChangeAndPlacesTheRigPerFacing) {
    struct Step {
        Vec2 movement;
        ObjectDirection facing;
        const char* animation;
        Vec2 position;
        Vec2 scale;
        const char* what;
    };
    // The steps share one sprite and build on each other: Down has no entry, so it must keep the
    // position and mirrored scale of the Left step before it and not fall back to (1, 1).
    const Step steps[] = {
        {{0, 1}, ObjectDirection::Up, "run_a", {0, 0.1f}, {1, 1}, "up"},
        {{-1, 0}, ObjectDirection::Left, "run_b", {0.02f, 0}, {-1, 1}, "left: the side view mirrored"},
        {{0, 0}, ObjectDirection::Left, "idle_b", {0.02f, 0}, {-1, 1}, "stopping keeps the placement"},
        {{0, -1}, ObjectDirection::Down, "run_c", {0.02f, 0}, {-1, 1}, "no entry for down: placement kept"},
        {{1, 0}, ObjectDirection::Right, "run_b", {-0.02f, 0}, {1, 1}, "right: the side view as drawn"},
    };
    TankSpriteBase* sprite = Make<TankSpriteBase>("SpriteTank");
    sprite->SetTankController(tank);
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        Drive(sprite, s.movement, s.facing);
        EXPECT_EQ(player->CurrentAnimation(), s.animation);
        EXPECT_FLOAT_EQ(player->timeScale, 1.f);
        EXPECT_EQ(rig->localPosition(), s.position);
        EXPECT_EQ(rig->localScale(), s.scale);
        // The module keeps the directions it drew last, and the next frame is compared with these
        // to decide on a redraw.
        EXPECT_EQ(sprite->Data().preViewDirection, s.facing);
        EXPECT_EQ(sprite->Data().preMovementDirection, s.movement);
    }
}

TEST_F(TankSpriteTest, KeepsPlayingWhileNothingChanges) {
    TankSpriteBase* sprite = Make<TankSpriteBase>("SpriteTank");
    sprite->SetTankController(tank);
    Drive(sprite, {-1, 0}, ObjectDirection::Left);
    // Moves the animation off 0, so that a restart would show up in Time() below.
    player->Advance(0.4f);
    for (int i = 0; i < 5; ++i) Drive(sprite, {-1, 0}, ObjectDirection::Left);
    // About 1e-6 away from the direction last drawn, which is within the tolerance, so this must
    // not cause a redraw either.
    Drive(sprite, {-1 + 1e-6f, 0}, ObjectDirection::Left);
    EXPECT_EQ(player->CurrentAnimation(), "run_b");
    EXPECT_FLOAT_EQ(player->Time(), 0.4f) << "not restarted";
}

TEST_F(TankSpriteTest, AShotInterruptsAndTheRedrawFollowsTheLastShot) {
    TankSpriteBase* sprite = Make<TankSpriteBase>("SpriteTank");
    sprite->SetTankController(tank);
    Drive(sprite, {1, 0}, ObjectDirection::Right);

    tank->DispatcherListener(TankEventId::Fire);
    EXPECT_EQ(player->CurrentAnimation(), "shoot_b");
    EXPECT_FLOAT_EQ(player->timeScale, 2.f);
    EXPECT_TRUE(player->loop) << "the loop flag is left as it was";
    RunFor(0.1f);
    EXPECT_GT(player->Time(), 0.f);

    // A second shot 0.1 s later starts the shoot animation over and moves the redraw.
    tank->DispatcherListener(TankEventId::Fire);
    EXPECT_EQ(player->CurrentAnimation(), "shoot_b");
    EXPECT_FLOAT_EQ(player->Time(), 0.f);
    // Now 0.3 s after the first shot and 0.2 s after the second. Had the first shot's redraw
    // stayed pending, run_b would be back already.
    RunFor(0.2f);
    EXPECT_EQ(player->CurrentAnimation(), "shoot_b") << "0.25 s after the first shot, not the second";
    RunFor(0.1f);
    // There was no Drive call since the shots: the delayed redraw brings run_b back by itself,
    // from the directions the tank still has.
    EXPECT_EQ(player->CurrentAnimation(), "run_b");
    EXPECT_FLOAT_EQ(player->timeScale, 1.f);
}

TEST_F(TankSpriteTest, ShootAnimationPerFacing) {
    const std::pair<ObjectDirection, const char*> cases[] = {{ObjectDirection::Up, "shoot_a"},
                                                             {ObjectDirection::Down, "shoot_c"},
                                                             {ObjectDirection::Left, "shoot_b"},
                                                             {ObjectDirection::Right, "shoot_b"}};
    TankSpriteBase* sprite = Make<TankSpriteBase>("SpriteTank");
    sprite->SetTankController(tank);
    for (auto [facing, animation] : cases) {
        Drive(sprite, {0, 0}, facing);
        // No time passes between the cases, so earlier redraws are still pending, and the
        // animation must follow the facing just driven and not that of an earlier shot.
        sprite->Fire();
        EXPECT_EQ(player->CurrentAnimation(), animation) << ToName(facing);
    }
}

// ---------------------------------------------------------------- aliens

using AlienSpriteTest = SpriteFixture;

TEST_F(AlienSpriteTest, RemembersTheRigsOwnScaleAndPaceAndStartsFrontIdle) {
    AlienSprite* sprite = Make<AlienSprite>("Alien");
    // Both values are there before a tank is set, so they were taken from the rig when the object
    // was made. The pace of 3 set next comes too late to be remembered and gives way to 0.8.
    EXPECT_EQ(sprite->originSpriteScale, (Vec2{0.5f, 0.5f}));
    EXPECT_FLOAT_EQ(sprite->originTimeScale, 0.8f);
    player->timeScale = 3.f;
    sprite->SetTankController(tank);
    EXPECT_EQ(player->CurrentAnimation(), "Front_Idle");
    EXPECT_TRUE(player->loop);
    EXPECT_FLOAT_EQ(player->timeScale, 0.8f);
    // The template's Alien3_Front is cleared once the module has taken over the skin.
    EXPECT_EQ(player->initialSkin, "");
}

TEST_F(AlienSpriteTest, SkinAnimationAndPlacementPerFacing) {
    struct Step {
        Vec2 movement;
        ObjectDirection facing;
        const char* animation;
        const char* skin;
        // The placement's scale times the rig's own 0.5, so Left's (-1, 1) becomes (-0.5, 0.5).
        // Down has no entry and keeps what Left set.
        Vec2 scale;
    };
    const Step steps[] = {
        {{0, 1}, ObjectDirection::Up, "Back_Walk", "Alien3_Back", {0.5f, 0.5f}},
        {{-1, 0}, ObjectDirection::Left, "Side_Walk", "Alien3_Side", {-0.5f, 0.5f}},
        {{0, 0}, ObjectDirection::Left, "Side_Idle", "Alien3_Side", {-0.5f, 0.5f}},
        {{0, 0}, ObjectDirection::Down, "Front_Idle", "Alien3_Front", {-0.5f, 0.5f}},
        {{1, 0}, ObjectDirection::Right, "Side_Walk", "Alien3_Side", {0.5f, 0.5f}},
    };
    AlienSprite* sprite = Make<AlienSprite>("Alien");
    sprite->SetTankController(tank);
    for (const auto& s : steps) {
        SCOPED_TRACE(s.animation);
        Drive(sprite, s.movement, s.facing);
        EXPECT_EQ(player->CurrentAnimation(), s.animation);
        EXPECT_EQ(player->Skin(), s.skin);
        EXPECT_TRUE(player->loop);
        EXPECT_FLOAT_EQ(player->timeScale, 0.8f);
        EXPECT_EQ(rig->localScale(), s.scale);
    }
}

TEST_F(AlienSpriteTest, AttackPlaysOnceFasterThenTheWalkComesBack) {
    AlienSprite* sprite = Make<AlienSprite>("Alien");
    sprite->SetTankController(tank);
    EXPECT_EQ(tank->ListenerCount(TankEventId::Fire), 1u);
    Drive(sprite, {-1, 0}, ObjectDirection::Left);
    tank->DispatcherListener(TankEventId::Fire);
    EXPECT_EQ(player->CurrentAnimation(), "Side_Attack");
    // Unlike a tank's shoot animation, an attack turns looping off, so the redraw has to turn it
    // on again for the walk.
    EXPECT_FALSE(player->loop);
    // Twice the rig's own pace of 0.8, just as an ordinary tank goes from 1 to 2.
    EXPECT_FLOAT_EQ(player->timeScale, 1.6f);
    RunFor(0.25f);
    EXPECT_EQ(player->CurrentAnimation(), "Side_Attack");
    // Brings the time since the shot to 0.35 s. At a pace of 1.6 the 0.7 s attack would last about
    // 0.44 s, so it is the redraw that ends it and not the end of the animation.
    RunFor(0.1f);
    EXPECT_EQ(player->CurrentAnimation(), "Side_Walk");
    EXPECT_TRUE(player->loop);
    EXPECT_FLOAT_EQ(player->timeScale, 0.8f);
}

TEST_F(AlienSpriteTest, WithoutAnAttackAShotChangesNothing) {
    AlienSprite* sprite = Make<AlienSprite>("AlienNoAttack");
    sprite->SetTankController(tank);
    // With haveFireAnim off the module never subscribes, so the shot below finds no Fire listener.
    EXPECT_EQ(tank->ListenerCount(TankEventId::Fire), 0u);
    Drive(sprite, {0, -1}, ObjectDirection::Down);
    player->Advance(0.3f);
    tank->DispatcherListener(TankEventId::Fire);
    RunFor(0.4f);
    EXPECT_EQ(player->CurrentAnimation(), "Front_Walk");
    // From 0.3 s, another 0.4 s at a pace of 0.8 leads to about 0.62 s, still inside the 1 s
    // animation, so the time has not wrapped round.
    EXPECT_GT(player->Time(), 0.3f) << "kept walking";
}

// ---------------------------------------------------------------- authored placements

TEST_F(TankSpriteTest, PlacementsAreReadByNameOrNumberWithAnOptionalDepth) {
    TankSpriteBase* sprite = Make<TankSpriteBase>("SpriteTank");
    // Stops the test on a wrong count, because the lines below index into the list.
    ASSERT_EQ(sprite->rigConfigs.size(), 3u);
    EXPECT_EQ(sprite->rigConfigs[0], (RigConfig{ObjectDirection::Up, {0, 0.1f}, {1, 1}}));
    // The template writes this direction as the number 3 and gives the position a third value of
    // 5; the 3 is read as Left and the 5 leaves no trace in the two-part position.
    EXPECT_EQ(sprite->rigConfigs[1], (RigConfig{ObjectDirection::Left, {0.02f, 0}, {-1, 1}}));
    EXPECT_EQ(sprite->rigConfigs[2], (RigConfig{ObjectDirection::Right, {-0.02f, 0}, {1, 1}}));
}

TEST_F(TankSpriteTest, ABadPlacementIsAContentErrorNamingItsPlace) {
    struct Case {
        const char* entry;
        // Text that the message must contain: the list, the index and the field, so that an author
        // can find the entry. An entry that is not an object at all has no field to name, only its
        // index.
        const char* where;
    };
    const Case cases[] = {
        {R"({"direction": 7})", "rigConfigs[0].direction"},
        {R"({"direction": "Diagonal"})", "rigConfigs[0].direction"},
        {R"({"localPosition": [1]})", "rigConfigs[0].localPosition"},
        {R"({"localScale": [1, 2, 3]})", "rigConfigs[0].localScale"},
        {R"({"colour": 1})", "rigConfigs[0].colour"},
        {R"("Up")", "rigConfigs[0]"},
    };
    int n = 0;
    for (const auto& c : cases) {
        // A name of its own for each case, so that Load reads this case's text and not an earlier
        // one.
        const std::string name = "BadPlacement" + std::to_string(n++);
        eng->templates().AddFromText(name, std::string(R"({"version": 1, "name": "Bad", "components": [
            {"type": "TankSpriteBase", "fields": {"rigConfigs": [)") +
                                               c.entry + "]}}]}");
        try {
            // The error is expected from Load. AddFromText stands outside the try block, so it has
            // to take the text without complaint.
            eng->templates().Load(name);
            ADD_FAILURE() << c.entry << " was accepted";
        } catch (const engine::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.where), std::string::npos) << e.what();
        }
    }
}

}  // namespace
