// Inside, TankDropBooster, HideOnAwake and the template names of the map components.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GamePlay/Elements/Map/Bound.h"
#include "GamePlay/Elements/Map/HideOnAwake.h"
#include "GamePlay/Elements/Map/Inside.h"
#include "GamePlay/Elements/Map/MapComponents.h"
#include "GamePlay/Elements/Map/TankDropBooster.h"
#include "Manager/ManagerSound.h"
#include "Manager/ServiceLocator.h"
#include "engine/Audio/Audio.h"
#include "engine/Engine.h"
#include "engine/Scene/Template.h"
#include "engine/Scene/World.h"

namespace {

using engine::Vec2;

// Fixture with a real engine and one ManagerSound. Both clip ids in its table, AirPlane and
// Warning, lead to the same clip, so PlaneSounds counts a start of either one.
class MapSideTest : public ::testing::Test {
protected:
    void SetUp() override {
        SessionState::BeginNew();
        eng = std::make_unique<engine::Engine>();
        RegisterMapComponents(eng->components());
        // 800 samples at 8000 per second give the 0.1 s length.
        std::vector<float> samples(800, 0.1f);
        plane = eng->audio().CreateClip("sfx/plane", samples, 8000);
        auto table = std::make_shared<AudioConfigs>();
        table->audioData = {{AudioClipId::AirPlane, "sfx/plane"}, {AudioClipId::Warning, "sfx/plane"}};
        engine::GameObject* o = eng->world().CreateObject("Sound");
        // The object stays inactive until its table is set, so ManagerSound does not wake up
        // without audioConfigs.
        o->SetActive(false);
        sound = o->AddComponent<ManagerSound>();
        sound->audioConfigs = table;
        o->SetActive(true);
    }
    void TearDown() override {
        // The engine goes before the session is renewed, so nothing in the old world can act on
        // the new session. From here on sound and plane point to freed memory.
        eng.reset();
        SessionState::BeginNew();
    }
    // Channels playing the plane's clip (it lasts 0.1 s).
    int PlaneSounds() const {
        // Channels are matched by clip address, not by name. The null check skips references whose
        // source is gone.
        int n = 0;
        for (const auto& ref : sound->AudioSources())
            if (ref && ref->playingClip() == plane) ++n;
        return n;
    }

    std::unique_ptr<engine::Engine> eng;
    // Owned by the engine's world, as plane is by its audio system; neither may be used after eng
    // is reset.
    ManagerSound* sound = nullptr;
    const engine::AudioClip* plane = nullptr;
};

// ---------------------------------------------------------------- Inside

TEST_F(MapSideTest, InsideWrapsToNinetyPercentOfTheOppositeEdge) {
    // The edge lies at 7 and 90 percent of it is 6.3, so 7.3 lands on -6.3. A position exactly on
    // 7 already wraps, while 6.99 stays. The axes are judged apart: from (7.3, 0) the y is kept,
    // and (8, 8) wraps on both axes yet plays one sound.
    const struct {
        Vec2 from;
        Vec2 to;
        bool moves;
    } cases[] = {
        {{7.3f, 0.f}, {-6.3f, 0.f}, true},  {{-7.f, 1.f}, {6.3f, 1.f}, true}, {{6.99f, -6.99f}, {6.99f, -6.99f}, false},
        {{0.f, 7.f}, {0.f, -6.3f}, true},   {{2.f, -9.f}, {2.f, 6.3f}, true}, {{8.f, 8.f}, {-6.3f, -6.3f}, true},
        {{-7.f, -7.f}, {6.3f, 6.3f}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from.x << "," << c.from.y);
        engine::GameObject* o = eng->world().CreateObject("Cloud");
        auto* inside = o->AddComponent<Inside>();
        o->SetPosition(c.from);
        // The step is far shorter than the ten seconds before the component's own first check, so
        // the direct call below is the one that moves the object.
        eng->Step(0.01f);  // starts it
        // Sounds of earlier cases can still be playing, since a case advances the clock by just
        // 0.02 s and the clip lasts 0.1 s. Hence the test compares counts before and after.
        const int before = PlaneSounds();
        inside->CheckPosition();
        EXPECT_NEAR(o->position().x, c.to.x, 1e-5f);
        EXPECT_NEAR(o->position().y, c.to.y, 1e-5f);
        EXPECT_EQ(PlaneSounds() - before, c.moves ? 1 : 0);
        eng->world().Destroy(o);
        eng->Step(0.01f);
    }
}

TEST_F(MapSideTest, InsideChecksFirstAfterTenSecondsThenEveryTwo) {
    engine::GameObject* o = eng->world().CreateObject("Plane");
    auto* inside = o->AddComponent<Inside>();
    inside->audioClipId = AudioClipId::NotSet;
    o->SetPosition({7.5f, 0.f});
    for (int i = 0; i < 39; ++i) eng->Step(0.25f);  // 9.75 s
    EXPECT_FLOAT_EQ(o->position().x, 7.5f);
    // Two frames take the clock from 9.75 s to 10.25 s, which leaves one frame of slack for a
    // check that falls exactly on the ten second mark.
    eng->Step(0.25f);
    eng->Step(0.25f);
    EXPECT_NEAR(o->position().x, -6.3f, 1e-5f);
    EXPECT_EQ(PlaneSounds(), 0) << "NotSet is silent";

    o->SetPosition({-7.5f, 0.f});
    for (int i = 0; i < 6; ++i) eng->Step(0.25f);  // 1.5 s after the first check
    EXPECT_FLOAT_EQ(o->position().x, -7.5f);
    // With the six frames above this makes nine, or 2.25 s, enough to pass the two second
    // interval.
    for (int i = 0; i < 3; ++i) eng->Step(0.25f);
    EXPECT_NEAR(o->position().x, 6.3f, 1e-5f);
}

// ---------------------------------------------------------------- the delivery craft

TEST_F(MapSideTest, TheDeliveryCraftFliesItsWholeLifeToTheLeftThenGoes) {
    // The third case does not divide evenly: 0.3 s at 0.25 s a frame takes two frames, so the
    // craft travels 10 * 0.5 = 5 units and not 3.
    const struct {
        float speed, duration, step;
        int frames;
        float travel;
    } cases[] = {{10.f, 10.f, 0.25f, 40, 100.f}, {4.f, 1.f, 0.125f, 8, 4.f}, {10.f, 0.3f, 0.25f, 2, 5.f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "speed " << c.speed << " for " << c.duration);
        engine::GameObject* o = eng->world().CreateObject("TankDropBooster");
        // Speed and duration must be in place before the craft wakes, and the sound must not start
        // before it has been counted.
        o->SetActive(false);
        auto* craft = o->AddComponent<TankDropBooster>();
        craft->speed = c.speed;
        craft->destroyDuration = c.duration;
        o->SetPosition({8.f, 3.f});
        const int before = PlaneSounds();
        o->SetActive(true);
        EXPECT_EQ(PlaneSounds() - before, 1) << "its engine sound when it appears";
        // The reference turns empty once the craft is destroyed; the raw pointer may be read only
        // while it still holds. The limit of 1000 frames ends the loop if the craft never goes.
        engine::Ref<engine::GameObject> ref(o);
        float x = 8.f;
        int frames = 0;
        while (ref && frames < 1000) {
            // Read before the step, because the craft may be gone after it. The check below
            // therefore adds the last frame by hand: in the third case x is 5.5, less 2.5 is 3,
            // and 8 - 3 = 5.
            x = o->position().x;
            eng->Step(c.step);
            ++frames;
        }
        EXPECT_EQ(frames, c.frames);
        // Every frame moved it, the last one included.
        EXPECT_NEAR(8.f - (x - c.speed * c.step), c.travel, 1e-4f);
    }
}

// ---------------------------------------------------------------- templates

TEST_F(MapSideTest, TemplatesNameTheMapComponentsAndHideOnAwakeHidesAtOnce) {
    auto& lib = eng->templates();
    // The text covers the field forms a template may use here: an array for a vector, a number for
    // an enum (125 is read back as Warning) and plain floats.
    lib.AddFromText("Decor", R"({"version": 1, "name": "Decor", "components": [
        {"type": "HideOnAwake"}, {"type": "Bound"},
        {"type": "Inside", "fields": {"size": [5, 4], "audioClipId": 125}},
        {"type": "TankDropBooster", "fields": {"speed": 3.5, "destroyDuration": 2}}]})");
    engine::GameObject* o = lib.Instantiate("Decor");
    ASSERT_NE(o, nullptr);
    // No frame has run since Instantiate, so the hiding happened while the object was being made.
    EXPECT_FALSE(o->activeSelf());
    EXPECT_NE(o->GetComponent<Bound>(), nullptr);
    auto* inside = o->GetComponent<Inside>();
    ASSERT_NE(inside, nullptr);
    EXPECT_EQ(inside->size, (Vec2{5.f, 4.f}));
    EXPECT_EQ(inside->audioClipId, AudioClipId::Warning);
    auto* craft = o->GetComponent<TankDropBooster>();
    EXPECT_FLOAT_EQ(craft->speed, 3.5f);
    EXPECT_FLOAT_EQ(craft->destroyDuration, 2.f);
    EXPECT_EQ(PlaneSounds(), 0) << "an inactive craft is silent";

    // Templates refer to components by these strings, so a renamed registration would break the
    // templates that use the old name.
    for (const char* name : {"MapParse", "Brick", "Shadow", "Water", "Cloud", "SpawnPosition", "Inside",
                             "TankDropBooster", "HideOnAwake", "Bound", "Tilemap", "TilemapCollider2D"})
        EXPECT_NE(eng->components().Find(name), nullptr) << name;
}

}  // namespace
