// The game scene's feel: the camera's shake and the device's vibration, the distant battle
// noise, and pooled effects that switch themselves off.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "GamePlay/Controller/WarNoise.h"
#include "GamePlay/Elements/CameraGamePlay.h"
#include "GamePlay/Elements/Effect.h"
#include "Scripts/GamePlay/Elements/Tank/TankTestSupport.h"

namespace {

using engine::Vec2;

// Shared base for the tests below: it adds a camera that can be shaken and a way to run a shake to
// its end, on top of the tank fixture's engine, profile and clock.
class AmbienceTest : public tanktest::TankFixture {
protected:
    // The game camera under a rig placed somewhere on the map, resting off its parent's origin.
    CameraGamePlay* MakeCamera(Vec2 rest = {0.25f, -0.5f}) {
        engine::GameObject* rig = eng->world().CreateObject("CameraRig");
        // The rig stands away from the world's origin, so a shake that mixed up local and world
        // coordinates would throw the camera far from its rest: with the default rest the two are
        // (0.25, -0.5) and (6.25, 5.5).
        rig->SetPosition({6.f, 6.f});
        engine::GameObject* o = eng->world().CreateObject("Main Camera", rig);
        o->SetLocalPosition(rest);
        auto* camera = o->AddComponent<CameraGamePlay>();
        Frame();  // it starts and registers
        return camera;
    }
    // Frames of `dt` until the camera's shake is over; how long that took.
    float RunShake(CameraGamePlay* camera, float dt = 0.01f) {
        float t = 0.f;
        // The limit of five seconds ends the loop when a shake never stops, so the caller's check
        // fails instead of the run hanging.
        while (camera->IsShaking() && t < 5.f) {
            eng->Step(dt);
            t += dt;
        }
        return t;
    }
};

TEST_F(AmbienceTest, TheCameraRegistersWhenItStartsAndLeavesWhenDestroyed) {
    CameraGamePlay* camera = MakeCamera();
    EXPECT_EQ(ServiceLocator::GetService<ICameraShake>(), camera);
    // One object is registered under two types, the interface and the class, so both entries have
    // to disappear when it is destroyed.
    EXPECT_EQ(ServiceLocator::GetService<CameraGamePlay>(), camera);
    eng->world().Destroy(camera->gameObject());
    Frame();
    EXPECT_FALSE(ServiceLocator::ServiceAvailable<ICameraShake>());
    EXPECT_FALSE(ServiceLocator::ServiceAvailable<CameraGamePlay>());
}

// Every shake the game asks for, from a kill to the headquarters' fall, jitters the camera
// around its rest, never further than the bound and less as it fades.
TEST_F(AmbienceTest, AShakeJittersAroundTheRestWithinABoundThatFades) {
    struct Case {
        float duration, magnitude;
    } cases[] = {{0.15f, 0.15f}, {0.25f, 0.3f}, {1.5f, 0.15f}, {0.5f, 0.45f}};
    const Vec2 rest{3.25f, -4.5f};  // a camera centred on a map, far from its parent's origin
    CameraGamePlay* camera = MakeCamera(rest);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.magnitude);
        camera->Shake(c.duration, c.magnitude, 0.f);
        float t = 0.f, firstHalf = 0.f, secondHalf = 0.f;
        while (camera->IsShaking()) {
            eng->Step(0.01f);
            t += 0.01f;
            const Vec2 p = camera->gameObject()->localPosition();
            // Measures the larger of the two axes, not the diagonal: the bound holds for x and y
            // separately, so a jolt of (0.15, 0.15) is within 0.15.
            const float off = std::max(std::fabs(p.x - rest.x), std::fabs(p.y - rest.y));
            EXPECT_LE(off, CameraGamePlay::kMaxJitter + 1e-4f);
            // Two limits apply together, the fixed maximum and the requested magnitude, and the
            // smaller one decides. The 1e-4 absorbs rounding from adding and subtracting the rest
            // position.
            EXPECT_LE(off, c.magnitude + 1e-4f);
            (t < c.duration / 2 ? firstHalf : secondHalf) = std::max(t < c.duration / 2 ? firstHalf : secondHalf, off);
            ASSERT_LT(t, 5.f);
        }
        // Compares the largest jolt of each half. For the first case the split lies at 0.075
        // seconds.
        EXPECT_LT(secondHalf, firstHalf + 1e-4f) << "the jitter fades";
        // Compared exactly: the rest must be put back, not merely approached, or small errors
        // would add up over shakes, as the four here share one camera.
        EXPECT_EQ(camera->gameObject()->localPosition(), rest);
    }
}

TEST_F(AmbienceTest, AShakeJoltsEveryFrameAndReturnsToRest) {
    const Vec2 rest{0.25f, -0.5f};
    CameraGamePlay* camera = MakeCamera(rest);
    camera->Shake(0.15f, 0.3f, 0.f);
    std::set<std::pair<float, float>> seen;
    while (camera->IsShaking()) {
        const Vec2 p = camera->gameObject()->localPosition();
        // A set keeps equal positions once, so its size counts distinct places; a camera that
        // stood still for some frames would fall short of the lower bound.
        seen.insert({p.x, p.y});
        eng->Step(0.01f);
        ASSERT_LT(seen.size(), 100u);
    }
    // About one jolt per frame of the 0.15 seconds.
    EXPECT_GE(seen.size(), 14u);
    // 0.15 seconds in steps of 0.01 make 15 jolts; 14 to 17 leaves room for float rounding of the
    // clock and for the position read before the first step.
    EXPECT_LE(seen.size(), 17u);
    EXPECT_EQ(camera->gameObject()->localPosition(), rest);
    EXPECT_EQ(camera->Elapsed(), 0.f);
}

TEST_F(AmbienceTest, TwoShakesInOneFrameMakeOneShakeAndOneVibration) {
    const Vec2 rest{0.25f, -0.5f};
    CameraGamePlay* camera = MakeCamera(rest);
    const int before = eng->device().vibrations;
    // Two enemies destroyed by one bomb.
    camera->Shake(0.15f, 0.15f, 0.1f);
    camera->Shake(0.25f, 0.3f, 0.25f);
    EXPECT_EQ(eng->device().vibrations, before + 1);
    // 0.1 seconds becomes 100 milliseconds, the first call's value. Had the second call got
    // through, this would read 250.
    EXPECT_EQ(eng->device().lastVibrationMs, 100u);
    const float took = RunShake(camera);
    // The second call neither extends nor restarts the shake, which would have given about 0.25.
    // The tolerance is one and a half steps of RunShake.
    EXPECT_NEAR(took, 0.15f, 0.015f) << "the first call's duration";
    EXPECT_EQ(camera->gameObject()->localPosition(), rest) << "back at the centre, not at a jolt";

    // Once over, the next one runs.
    camera->Shake(0.1f, 0.2f, 0.25f);
    EXPECT_TRUE(camera->IsShaking());
    EXPECT_EQ(eng->device().vibrations, before + 2);
    RunShake(camera);
    EXPECT_EQ(camera->gameObject()->localPosition(), rest);
}

TEST_F(AmbienceTest, VibrationFollowsTheSettingAndTheRequestedLength) {
    struct Case {
        bool setting;
        float seconds;
        bool vibrates;
        uint32_t ms;
    };
    // Vibrating needs both the setting and a length above zero: {true, 0} stays still just as
    // {false, 0.25} does.
    const Case cases[] = {{true, 0.25f, true, 250},
                          {true, 0.1f, true, 100},
                          {true, 0.f, false, 0},
                          {false, 0.25f, false, 0},
                          {false, 0.1f, false, 0}};
    CameraGamePlay* camera = MakeCamera();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.setting << " " << c.seconds);
        profile->data.virbrate = c.setting;
        // Cleared so that a length left over from the case before cannot pass for this one's.
        eng->device().lastVibrationMs = 0;
        const int before = eng->device().vibrations;
        camera->Shake(0.05f, 0.2f, c.seconds);
        EXPECT_TRUE(camera->IsShaking()) << "the camera moves whatever the setting";
        Frame();
        // One frame is shorter than the 0.05 second shake, so the camera is still off its rest,
        // which here is MakeCamera's default.
        EXPECT_NE(camera->gameObject()->localPosition(), (Vec2{0.25f, -0.5f}));
        EXPECT_EQ(eng->device().vibrations, before + (c.vibrates ? 1 : 0));
        if (c.vibrates) {
            EXPECT_EQ(eng->device().lastVibrationMs, c.ms);
            EXPECT_EQ(eng->device().lastVibrationAmplitude, CameraGamePlay::kVibrateAmplitude);
        }
        // The shake has to finish before the next case, because a call made during a running shake
        // is ignored and would not vibrate.
        RunShake(camera);
    }
}

TEST_F(AmbienceTest, ADelayedShakeStartsAfterItsDelay) {
    CameraGamePlay* camera = MakeCamera();
    // The first value is the delay: nothing at 1.5 seconds, shaking at 1.6. The 0.5 second length
    // keeps it running at that second check.
    camera->ShakeWithDelay(1.55f, 0.5f, 0.45f, 0.2f);
    RunFor(1.5f);
    EXPECT_FALSE(camera->IsShaking());
    RunFor(0.1f);
    EXPECT_TRUE(camera->IsShaking());
}

TEST_F(AmbienceTest, APauseEndsARunningShakeAtOnceAndTheCameraComesBack) {
    const Vec2 rest{0.25f, -0.5f};
    CameraGamePlay* camera = MakeCamera(rest);
    RunFor(2.f);  // the physics clock has run past the shake's length, as it has in any level
    camera->Shake(1.5f, 0.15f, 0.f);
    Frame();
    ASSERT_TRUE(camera->IsShaking());
    auto stopHold = eng->time().Hold("test");
    Frame();
    // Only a frame or two of the 1.5 seconds have passed, so the shake cannot have run out by
    // itself; holding the time is what ended it.
    EXPECT_FALSE(camera->IsShaking());
    EXPECT_EQ(camera->gameObject()->localPosition(), rest);
    stopHold.Release();
}

// ---------------------------------------------------------------- battle noise

class WarNoiseTest : public AmbienceTest {
protected:
    void SetUp() override {
        AmbienceTest::SetUp();
        MakeClip("sfx/noise_a");
        MakeClip("sfx/noise_b");
        auto table = std::make_shared<AudioConfigs>();
        table->war_noise = {"sfx/noise_a", "sfx/noise_b"};
        engine::GameObject* o = eng->world().CreateObject("WarNoise");
        // Kept inactive until the table is assigned, so that the component does not wake up and
        // start without its sounds.
        o->SetActive(false);
        noise = o->AddComponent<WarNoise>();
        noise->audioConfigs = table;
        o->SetActive(true);
        // Sounds played while setting up must not count as noises.
        eng->audio().ClearHistory();
    }
    // Picks the two noise clips out of the full history by comparing clip pointers, so other
    // sounds of the level do not disturb the counts.
    std::vector<engine::Audio::PlayRecord> Noises() const {
        std::vector<engine::Audio::PlayRecord> out;
        const auto* a = eng->audio().FindClip("sfx/noise_a");
        const auto* b = eng->audio().FindClip("sfx/noise_b");
        for (const auto& r : eng->audio().History())
            if (r.clip == a || r.clip == b) out.push_back(r);
        return out;
    }

    // Belongs to its game object, so it must not be used once that object has been destroyed.
    WarNoise* noise = nullptr;
};

TEST_F(WarNoiseTest, ANoiseEveryFiveSecondsQuietAndSlightlyDetuned) {
    RunFor(4.9f);
    EXPECT_TRUE(Noises().empty()) << "the first after five seconds";
    RunFor(0.2f);
    EXPECT_EQ(Noises().size(), 1u);
    // 5.1 seconds have passed and one noise has played; 39 more intervals bring the clock to 200.1
    // seconds and the count to 40.
    RunFor(5.f * 39);
    const auto noises = Noises();
    ASSERT_EQ(noises.size(), 40u);
    std::set<const engine::AudioClip*> clips;
    // Both start outside the expected range of 0.9 to 1.1, on the far side, so the first noise
    // replaces them.
    float lowest = 2.f, highest = 0.f;
    for (const auto& r : noises) {
        EXPECT_NEAR(r.volume, 0.15f * sound->GetAudioVolume(), 1e-5f);
        EXPECT_FALSE(r.loop);
        lowest = std::min(lowest, r.pitch);
        highest = std::max(highest, r.pitch);
        clips.insert(r.clip);
    }
    EXPECT_GE(lowest, 0.9f);
    EXPECT_LE(highest, 1.1f);
    // A fixed pitch of 1 would pass the two range checks above but not these. With 40 even draws,
    // the chance that none falls below 0.95 is 0.75 to the power of 40, about one in 100,000.
    EXPECT_LT(lowest, 0.95f) << "pitches are drawn";
    EXPECT_GT(highest, 1.05f);
    EXPECT_EQ(clips.size(), 2u) << "both noises come up";
}

class WarNoiseStopTest : public WarNoiseTest, public testing::WithParamInterface<EventId> {};

TEST_P(WarNoiseStopTest, StopsTheNoiseForGood) {
    // One noise has to play first, to show that the event stops a player that was really running.
    RunFor(5.1f);
    ASSERT_EQ(Noises().size(), 1u);
    bus.DispatcherListener(GetParam());
    EXPECT_TRUE(noise->IsCancelled());
    bus.DispatcherListener(EventId::Revive);  // a revive does not bring it back
    // Long enough for six more noises at one every five seconds, so an unchanged count means that
    // it has stopped.
    RunFor(30.f);
    EXPECT_EQ(Noises().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(EndOfLevelAndBoss, WarNoiseStopTest, testing::Values(EventId::EndGame, EventId::BossComing),
                         [](const testing::TestParamInfo<EventId>& info) { return std::string(ToName(info.param)); });

TEST_F(WarNoiseTest, ADestroyedNoisePlayerFallsSilentAndStopsListening) {
    RunFor(5.1f);
    ASSERT_EQ(Noises().size(), 1u);
    engine::GameObject* o = noise->gameObject();
    eng->world().Destroy(o);
    Frame();
    // Four more noises would fall into these 20 seconds if the timer had outlived its object.
    RunFor(20.f);
    EXPECT_EQ(Noises().size(), 1u);
    bus.DispatcherListener(EventId::BossComing);  // nobody left to hear it
}

TEST_F(WarNoiseTest, TheShippedTableHasBattleNoisesThatLoad) {
    const auto shipped = AudioConfigs::LoadShared(AudioConfigs::ResolveAssetPath(AudioConfigs::kDefaultFile));
    ASSERT_TRUE(shipped);
    ASSERT_FALSE(shipped->war_noise.empty());
    // As many clips as names: a listed noise that gave no clip would leave the result shorter.
    EXPECT_EQ(shipped->GetWarNoise().size(), shipped->war_noise.size());
}

// ---------------------------------------------------------------- effects

class EffectTest : public AmbienceTest {};

TEST_F(EffectTest, AnEffectTakenFromThePoolTwiceShowsForItsDurationEachTime) {
    eng->templates().AddFromText("TestEffect", R"({"version": 1, "name": "TestEffect", "components": [
        {"type": "Effect", "fields": {"showDuration": 0.5}}]})");
    const engine::Template& prefab = eng->templates().Load("TestEffect");
    engine::GameObject* first = nullptr;
    // The second round is the point of the test: the effect comes back from the pool with its time
    // already used up, and must start counting from zero again.
    for (int spawn = 0; spawn < 2; ++spawn) {
        SCOPED_TRACE(spawn);
        engine::GameObject* fx = pool.Spawn(prefab, {1.f, 1.f}, 0.f);
        if (spawn == 0)
            first = fx;
        else
            EXPECT_EQ(fx, first) << "the pool hands the same one out again";
        float shown = 0.f;
        while (fx->activeSelf() && shown < 2.f) {
            eng->Step(0.01f);
            shown += 0.01f;
        }
        // A timer carried over from the first showing would end the second almost at once. The
        // tolerance is one and a half steps of 0.01.
        EXPECT_NEAR(shown, 0.5f, 0.015f);
        RunFor(0.3f);  // lying in the pool for a while changes nothing
    }
}

}  // namespace
