#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GamePlay/Elements/IWarningBanner.h"
#include "GamePlay/Elements/Tank/Enemy/BossController.h"
#include "GamePlay/Elements/Tank/Enemy/EnemySupportController.h"
#include "GamePlay/Elements/Tank/Enemy/GhostTankController.h"
#include "Scripts/GamePlay/Elements/SpecialUnitTestSupport.h"
#include "engine/Core/Log.h"

namespace {

// Units spawned through this fixture rely on the templates SetUp registers, and all lookups for
// wrecks and blasts go through the same level container, so a test can mix several kinds.
class BossAndSupportTest : public specialtest::SpecialFixture {
protected:
    void SetUp() override {
        SpecialFixture::SetUp();
        // Bare units (no AI): what is under test is their own reactions.
        eng->templates().AddFromText("TestBlast", R"({"version": 1, "name": "Blast"})");
        // The Rig child exists so that the skeletonAnimation field has something to bind to by
        // name, and prefabExplosion names the TestBlast template registered just above.
        eng->templates().AddFromText("TestGhost", R"({
            "version": 1, "name": "Ghost",
            "components": [{"type": "GhostTankController", "fields": {"skeletonAnimation": "Rig", "prefabExplosion": "TestBlast"}}],
            "children": [{"name": "Rig", "components": [{"type": "AnimationPlayer", "fields": {"rig": "tank_wreck"}}]}]})");
        for (const char* kind : {"BossController", "EnemySupportController", "EnemyController"}) {
            // Only the boss template carries a ghost field. The fragment starts with a comma
            // because it is pasted straight after the tankId number: the boss gets "tankId": 150,
            // "ghost": "TestGhost", the other two just "tankId": 150. Doubled braces in the format
            // string come out as single JSON braces.
            const std::string ghost = std::string(kind) == "BossController" ? R"(, "ghost": "TestGhost")" : "";
            eng->templates().AddFromText(std::string("Test") + kind, fmt::format(R"({{
                "version": 1, "name": "{0}", "layer": 5,
                "components": [
                    {{"type": "Rigidbody2D", "fields": {{"bodyType": 0, "fixedRotation": true}}}},
                    {{"type": "CircleCollider2D", "fields": {{"radius": 0.45}}}},
                    {{"type": "Updater"}},
                    {{"type": "{0}", "fields": {{"tankId": 150{1}}}}},
                    {{"type": "TankHealthBase"}}]}})",
                                                                                 kind, ghost));
        }
    }

    template <class T>
    T* Unit(const char* kind, engine::Vec2 position = {3.f, 2.f}) {
        // The kind is both the component type and the tail of the template key, so
        // "BossController" finds "TestBossController". A kind missing from the SetUp loop has no
        // template here, and T has to be the matching component class.
        return Spawn<T>(std::string("Test") + kind, position);
    }

    // The wrecks left under the level's effect container.
    std::vector<GhostTankController*> Wrecks() const {
        std::vector<GhostTankController*> out;
        // Only direct children of the container are searched, and they come back in child order,
        // which lets a test take the last one as the newest.
        for (engine::GameObject* o : level->otherObjContainer->children())
            if (auto* g = o->GetComponent<GhostTankController>()) out.push_back(g);
        return out;
    }
    size_t Blasts() const {
        size_t n = 0;
        // Blasts are recognised by object name, which is the "name" inside the TestBlast template
        // and not its registration key. Renaming it there would make every count zero.
        for (engine::GameObject* o : level->otherObjContainer->children())
            if (o->name() == "Blast") ++n;
        return n;
    }
};

// The boss comes with the battle music, looped, the banner and BossComing, before it is ready.
TEST_F(BossAndSupportTest, ABossIsAnnouncedWhenItBegins) {
    specialtest::FakeBanner banner;
    ServiceLocator::AddService<IWarningBanner>(&banner);
    // The counter is attached before Start; attached later it would miss the event and read 0.
    int* coming = Count(EventId::BossComing);
    BossController* boss = Unit<BossController>("BossController");
    Start(boss);
    EXPECT_EQ(*coming, 1);
    EXPECT_EQ(banner.shown, 1);
    EXPECT_FALSE(boss->data.ready);
    ASSERT_NE(sound->MusicSource(), nullptr);
    EXPECT_EQ(sound->MusicSource()->clip(), sound->audioConfigs->GetAudioClip(AudioClipId::BattleMusic));
    EXPECT_TRUE(sound->MusicSource()->loop());
    RunFor(2.55f);
    EXPECT_TRUE(boss->data.ready) << "the ordinary enemy appearing window";
    EXPECT_EQ(*coming, 1);
}

// A scene without the banner (no game screen yet) gets one line and the boss still comes.
TEST_F(BossAndSupportTest, WithoutABannerTheBossComesUnannounced) {
    // The game's screens register a banner for the whole process; this battlefield has none.
    if (ServiceLocator::ServiceAvailable<IWarningBanner>())
        ServiceLocator::RemoveService<IWarningBanner>(ServiceLocator::GetService<IWarningBanner>());
    int* coming = Count(EventId::BossComing);
    BossController* boss = Unit<BossController>("BossController");
    // Capturing begins after the spawn, so the lines counted below come from starting the boss and
    // not from building it.
    engine::LogCapture log;
    EXPECT_NO_THROW(Start(boss));
    EXPECT_EQ(*coming, 1);
    int lines = 0;
    for (const auto& line : log.Lines())
        if (line.text.find("No warning banner") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
}

// The wreck lies where the boss died, turned the way it faced; the quests count a boss and an
// enemy.
TEST_F(BossAndSupportTest, ADestroyedBossLeavesAWreckFacingAsItDid) {
    // Left and Right share one animation, so four facings map to three names.
    struct Case {
        ObjectDirection facing;
        const char* animation;
    };
    const Case cases[] = {{ObjectDirection::Up, "die_a"},
                          {ObjectDirection::Down, "die_c"},
                          {ObjectDirection::Left, "die_b"},
                          {ObjectDirection::Right, "die_b"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(ToName(c.facing));
        quests.tracked.clear();
        // Wrecks of earlier cases stay in the container, so each round expects one more than
        // before rather than exactly one.
        const size_t before = Wrecks().size();
        BossController* boss = Unit<BossController>("BossController", {3.f, 2.f});
        StartReady(boss);
        // The facing is overwritten immediately before Destroy, with no frame in between that
        // could turn the boss again.
        boss->data.viewDirection = c.facing;
        boss->Destroy();

        // Comparing whole vectors checks order too: the boss quest is tracked before the enemy
        // quest, and nothing else is.
        EXPECT_EQ(quests.tracked, (std::vector<QuestEnum>{QuestEnum::DestroyBoss, QuestEnum::DestroyEnemy}));
        EXPECT_EQ(level->destroyed.back(), boss);
        const auto wrecks = Wrecks();
        ASSERT_EQ(wrecks.size(), before + 1);
        GhostTankController* wreck = wrecks.back();
        EXPECT_FLOAT_EQ(wreck->gameObject()->position().x, 3.f);
        EXPECT_FLOAT_EQ(wreck->gameObject()->position().y, 2.f);
        ASSERT_TRUE(wreck->skeletonAnimation);
        EXPECT_TRUE(wreck->skeletonAnimation->gameObject()->activeSelf());
        EXPECT_EQ(wreck->skeletonAnimation->CurrentAnimation(), c.animation);
        Frame();
    }
}

// Six blasts a quarter second apart, the first a quarter second after the wreck appears, each
// within one unit of it on both axes, each with a shake and the explosion sound.
TEST_F(BossAndSupportTest, TheWreckGoesUpInSixBlasts) {
    // The wreck is instantiated without a boss, so its blast timing can be measured from the
    // Initialize call alone.
    engine::GameObject* o =
        eng->templates().Instantiate("TestGhost", level->otherObjContainer, engine::Vec2{4.f, -1.f});
    auto* wreck = o->GetComponent<GhostTankController>();
    ASSERT_NE(wreck, nullptr);
    EXPECT_FALSE(wreck->skeletonAnimation->gameObject()->activeSelf()) << "hidden until it is placed";
    wreck->Initialize(ObjectDirection::Up);

    // Blasts are due at 0.25, 0.5, 0.75, 1.0, 1.25 and 1.5 s. The checks fall between those
    // moments: none at 0.2 s, one at 0.3 s, six at 1.55 s, and still six at 2.55 s.
    RunFor(0.2f);
    EXPECT_EQ(Blasts(), 0u);
    EXPECT_TRUE(shakes.shakes.empty());
    RunFor(0.1f);
    EXPECT_EQ(Blasts(), 1u);
    EXPECT_EQ(Plays(AudioClipId::TankExplosion), 1);
    RunFor(1.25f);
    EXPECT_EQ(Blasts(), 6u);
    RunFor(1.f);
    EXPECT_EQ(Blasts(), 6u) << "no seventh";
    EXPECT_EQ(wreck->PendingBlasts(), 0);

    using Call = specialtest::RecordingCamera::Call;
    EXPECT_EQ(shakes.shakes, std::vector<Call>(6, Call{0.f, 0.15f, 0.3f, 0.1f}));
    for (engine::GameObject* child : level->otherObjContainer->children()) {
        // The container also holds the wreck itself, which is skipped. The wreck stands at (4,
        // -1), hence the plus one on y, and the small extra allows for float rounding at the edge
        // of the range.
        if (child->name() != "Blast") continue;
        EXPECT_LE(std::abs(child->position().x - 4.f), 1.f + 1e-5f);
        EXPECT_LE(std::abs(child->position().y + 1.f), 1.f + 1e-5f);
    }
}

TEST_F(BossAndSupportTest, TheWreckNamesOnlyTheFourFacings) {
    // The three values lie outside the named facings, one of them negative. Returning normally is
    // a failure, and the error has to name the parameter at fault.
    for (int bad : {0, 5, -1}) {
        try {
            GhostTankController::GetAnimationNameByObjectDirection(static_cast<ObjectDirection>(bad));
            ADD_FAILURE() << bad << " was accepted";
        } catch (const engine::ArgumentOutOfRangeError& e) {
            EXPECT_EQ(e.ParamName(), "objectDirection");
        }
    }
}

// The support unit reports itself to the level after the enemy destruction; an ordinary enemy
// counts one destroyed enemy and nothing else.
TEST_F(BossAndSupportTest, SupportUnitAndOrdinaryEnemyDestruction) {
    auto* support = Unit<EnemySupportController>("EnemySupportController");
    StartReady(support);
    support->Destroy();
    EXPECT_EQ(level->destroyEnemySupport, 1);
    EXPECT_EQ(quests.tracked, std::vector<QuestEnum>{QuestEnum::DestroyEnemy});
    EXPECT_TRUE(Wrecks().empty());

    // Only the quest list is cleared. The support count is left at 1, so reading 1 again after the
    // second destruction shows that the ordinary enemy did not add to it.
    quests.tracked.clear();
    auto* enemy = Unit<EnemyController>("EnemyController");
    StartReady(enemy);
    enemy->Destroy();
    EXPECT_EQ(quests.tracked, std::vector<QuestEnum>{QuestEnum::DestroyEnemy});
    EXPECT_EQ(level->destroyEnemySupport, 1);
}

// The kind's own settings still load through the derived controllers.
TEST_F(BossAndSupportTest, DerivedControllersKeepTheEnemySettings) {
    eng->templates().AddFromText("TestTunedBoss", R"({"version": 1, "name": "TunedBoss", "components": [
        {"type": "Updater"},
        {"type": "BossController", "fields": {"tankId": 151, "hpConfig": 900, "maxHitToDie": 7, "speedConfig": 55, "ghost": "TestGhost"}}]})");
    // The boss is only instantiated, not started, so the values read below are what loading put in
    // the fields. The ghost check covers a field of the derived class next to the inherited ones.
    engine::GameObject* o = eng->templates().Instantiate("TestTunedBoss", level->tankContainer);
    auto* boss = o->GetComponent<BossController>();
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->tankId, GameEntityId::TankEnemy2Big);
    EXPECT_EQ(boss->hpConfig, 900);
    EXPECT_EQ(boss->maxHitToDie, 7);
    EXPECT_FLOAT_EQ(boss->speedConfig, 55.f);
    EXPECT_TRUE(boss->ghost);
}

}  // namespace
