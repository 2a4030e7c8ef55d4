// A unit changes to the chosen palette the moment the choice is announced: the player's tank
// and a shell in flight, and a pooled shell that was put away meanwhile once it comes back.
#include <gtest/gtest.h>

#include <memory>

#include "Game/GameComponents.h"
#include "GamePlay/Elements/Side/SideMarking.h"
#include "Manager/Data/ManagerUserData.h"
#include "Manager/ManagerEvents.h"
#include "Manager/ServiceLocator.h"
#include "Manager/SessionState.h"
#include "engine/Animation/AnimationPlayer.h"
#include "engine/Animation/TrailRenderer.h"
#include "engine/Engine.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Scene/Template.h"
#include "engine/Scene/World.h"

namespace {

// Splits a 0xRRGGBB number into channels from 0 to 1, with alpha fixed at 1. For 0xf2c230 the
// bytes are 242, 194 and 48, giving about 0.949, 0.761 and 0.188.
engine::Color Hex(uint32_t rgb) {
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.f, static_cast<float>((rgb >> 8) & 0xff) / 255.f,
            static_cast<float>(rgb & 0xff) / 255.f, 1.f};
}

// The tolerance of 0.002 is about half of one 8-bit step (1/255 is about 0.0039), so a channel
// that is one step off already fails. Alpha is not compared; a test that cares about it has to
// check it separately.
void ExpectColor(const engine::Color& seen, uint32_t rgb) {
    const engine::Color want = Hex(rgb);
    EXPECT_NEAR(seen.r, want.r, 0.002f);
    EXPECT_NEAR(seen.g, want.g, 0.002f);
    EXPECT_NEAR(seen.b, want.b, 0.002f);
}

class SideMarkingTest : public ::testing::Test {
protected:
    // Components are registered and both services added before a test instantiates anything,
    // because a unit may look for the profile or the bus as soon as it is created.
    void SetUp() override {
        SessionState::BeginNew();
        engine::EngineConfig config;
        config.assetsDir = DefaultAssetsDir();
        eng = std::make_unique<engine::Engine>(config);
        RegisterGameComponents(eng->components());
        eng->templates().SetFolder(DefaultAssetsDir() / "templates");
        profile = eng->world().CreateObject("Service")->AddComponent<ManagerUserData>();
        ServiceLocator::AddService<ManagerUserData>(profile);
        ServiceLocator::AddService<ManagerEvents>(&bus);
    }
    void TearDown() override {
        // Destroys the world while the bus is still alive. The profile component belongs to that
        // world, so the pointer to it must not be used after this line.
        eng.reset();
        SessionState::BeginNew();
    }

    // Stores the palette before sending the event, so a listener that reads the profile while
    // handling it finds the new value. Both halves are needed: the write alone announces nothing.
    void Choose(ESidePalette palette) {
        profile->data.sidePalette = palette;
        bus.DispatcherListener(EventId::SidePaletteChanged);
    }

    ManagerEvents bus;  // outlives the engine's objects, which listen to it
    std::unique_ptr<engine::Engine> eng;
    ManagerUserData* profile = nullptr;
};

TEST_F(SideMarkingTest, TheChosenPaletteDressesTanksAndShellsAtOnce) {
    engine::GameObject* tank = eng->templates().Instantiate("TankAlly1");
    engine::GameObject* shell = eng->templates().Instantiate("BulletPlayer1");
    engine::GameObject* pooled = eng->templates().Instantiate("BulletPlayer2");
    ASSERT_TRUE(tank && shell && pooled);
    auto* rig = tank->Find("Rig")->GetComponent<engine::AnimationPlayer>();
    auto* tankMark = tank->Find("Mark")->GetComponent<engine::SpriteRenderer>();
    auto* health = tank->Find("HealthBar/Fill")->GetComponent<engine::SpriteRenderer>();
    auto* shellBody = shell->Find("Sprite")->GetComponent<engine::SpriteRenderer>();
    auto* shellMark = shell->Find("Sprite/Mark")->GetComponent<engine::SpriteRenderer>();
    auto* trail = shell->GetComponent<engine::TrailRenderer>();
    auto* pooledBody = pooled->Find("Sprite")->GetComponent<engine::SpriteRenderer>();
    ASSERT_TRUE(rig && tankMark && health && shellBody && shellMark && trail && pooledBody);

    // A fresh profile: the colours as drawn.
    EXPECT_EQ(rig->Skin(), "");
    ExpectColor(tankMark->color, 0xf2c230);
    ExpectColor(health->color, 0x5ad25a);
    EXPECT_EQ(shellBody->sprite, "bullet_player_1");
    ExpectColor(trail->startColor, 0xffe27a);

    // The second shell is inactive when the event goes out, so its sprite is checked after it is
    // switched on again.
    pooled->SetActive(false);
    Choose(ESidePalette::ColourBlind);
    EXPECT_EQ(rig->Skin(), "colourblind");
    ExpectColor(tankMark->color, 0x5fb4ff);
    ExpectColor(health->color, 0x4aa3ff);
    EXPECT_EQ(shellBody->sprite, "bullet_player_1_cb");
    ExpectColor(shellMark->color, 0x5fb4ff);
    ExpectColor(trail->startColor, 0x8ccfff);
    // ExpectColor ignores alpha, so the transparent end of the trail needs its own check.
    EXPECT_EQ(trail->endColor.a, 0.f) << "the trail still fades out";
    pooled->SetActive(true);
    EXPECT_EQ(pooledBody->sprite, "bullet_player_2_cb");

    // The way back matters too: units must return to their drawn look, with an empty skin name and
    // the plain sprite. The second shell is active this time.
    Choose(ESidePalette::Standard);
    EXPECT_EQ(rig->Skin(), "");
    ExpectColor(tankMark->color, 0xf2c230);
    EXPECT_EQ(shellBody->sprite, "bullet_player_1");
    EXPECT_EQ(pooledBody->sprite, "bullet_player_2");

    // A unit made while the colour-blind palette is chosen starts in it.
    profile->data.sidePalette = ESidePalette::ColourBlind;
    engine::GameObject* next = eng->templates().Instantiate("TankAlly2");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->Find("Rig")->GetComponent<engine::AnimationPlayer>()->Skin(), "colourblind");
}

TEST_F(SideMarkingTest, AMarkingKeepsItsLookWhereAListHasNoEntryForThePalette) {
    engine::GameObject* o = eng->world().CreateObject("Unit");
    // The unit stays inactive while its fields are filled in, so the marking does not become
    // active with empty references or lists.
    o->SetActive(false);
    auto* mark = eng->world().CreateObject("Mark", o)->AddComponent<engine::SpriteRenderer>();
    // Differs from the colour in the list, so the final check proves that the list entry was
    // applied and not that the sprite was left alone.
    mark->color = Hex(0x123456);
    auto* body = eng->world().CreateObject("Body", o)->AddComponent<engine::SpriteRenderer>();
    body->sprite = "as_authored";
    auto* marking = o->AddComponent<SideMarking>();
    marking->mark = mark;
    marking->markColors = {Hex(0xf2c230)};  // one entry: every palette takes it
    marking->body = body;                   // no list: left alone
    o->SetActive(true);
    Choose(ESidePalette::ColourBlind);
    EXPECT_EQ(marking->Applied(), ESidePalette::ColourBlind);
    ExpectColor(mark->color, 0xf2c230);
    EXPECT_EQ(body->sprite, "as_authored");
}

}  // namespace
