/*
 * Drives the sound service on a real engine with short generated clips and a small table, and
 * reads the results from its audio sources. Music has one channel of its own, while effects share
 * a pool that grows when no channel is idle. Volumes come from the key-value store when the
 * service registers and are written back when they are set. Fades advance with game time, so the
 * tests step the engine by a fixed 0.02 s and work out the expected volume from the number of
 * steps.
 */
#include "Manager/ManagerSound.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Manager/ServiceLocator.h"
#include "engine/Audio/Audio.h"
#include "engine/Core/Log.h"
#include "engine/Core/Random.h"
#include "engine/Engine.h"
#include "engine/Scene/Template.h"
#include "engine/Scene/World.h"
#include "engine/Storage/KeyValueStore.h"
#include "support/GameFixture.h"

namespace {

// A table of its own, with clips made in code: the service's rules, not our content.
std::shared_ptr<const AudioConfigs> TestTable() {
    auto t = std::make_shared<AudioConfigs>();
    // The rows cover the lookup cases: DoorOpen has a row with no clip, ShootShort has two rows
    // with different clips, and Button has no row at all.
    t->audioData = {{AudioClipId::HomeMusic, "music/home"},
                    {AudioClipId::BattleMusic, "music/battle"},
                    {AudioClipId::ShootShort, "sfx/shot"},
                    {AudioClipId::TankExplosion, "sfx/boom"},
                    {AudioClipId::DoorOpen, ""},
                    {AudioClipId::ShootShort, "sfx/boom"}};
    return t;
}

class ManagerSoundTest : public ::testing::Test {
protected:
    // Registration outlives a single engine, so each test begins a new session and does not meet a
    // service from the one before.
    void SetUp() override { SessionState::BeginNew(); }
    void TearDown() override {
        // The engine goes first, so that its components are torn down while the session they
        // registered in is still current.
        eng.reset();
        SessionState::BeginNew();
    }

    // Starts an engine (on `dataDir` when given), makes the test clips and a sound service
    // with the test table, enabled as a scene would enable it.
    ManagerSound* Start(const std::filesystem::path& dataDir = {}) {
        // The old engine is gone before the new one opens the same folder, so a second call acts
        // as the next launch. Pointers from the earlier engine are invalid after this.
        eng.reset();
        SessionState::BeginNew();
        engine::EngineConfig config;
        config.dataDir = dataDir;
        eng = std::make_unique<engine::Engine>(config);
        MakeClip("music/home", 30.f);
        MakeClip("music/battle", 30.f);
        MakeClip("sfx/shot", 0.25f);
        MakeClip("sfx/boom", 1.f);
        return AddService("Service");
    }
    ManagerSound* AddService(const std::string& name) {
        engine::GameObject* o = eng->world().CreateObject(name);
        // The object stays inactive while the component is added, so that enabling, which
        // registers the service, happens only once the table is set.
        o->SetActive(false);
        auto* sound = o->AddComponent<ManagerSound>();
        sound->audioConfigs = TestTable();
        o->SetActive(true);
        return sound;
    }
    const engine::AudioClip* MakeClip(const std::string& name, float seconds) {
        // At 8000 samples a second, 0.25 s gives 2000 samples. The length is what matters to the
        // tests, as it decides when a channel falls idle.
        std::vector<float> samples(static_cast<size_t>(seconds * 8000.f), 0.1f);
        return eng->audio().CreateClip(name, samples, 8000);
    }
    const engine::AudioClip* FindClip(const std::string& name) { return eng->audio().FindClip(name); }
    // One physics step per frame.
    void Steps(int n) {
        // 50 steps make one second, which all the fade arithmetic below relies on.
        for (int i = 0; i < n; ++i) eng->Step(0.02f);
    }
    // A snapshot in channel order: channels added later do not appear in it, and the pointers live
    // only as long as the engine.
    std::vector<engine::AudioSource*> Pool(ManagerSound* sound) {
        std::vector<engine::AudioSource*> out;
        for (const auto& ref : sound->AudioSources()) out.push_back(ref.Get());
        return out;
    }

    std::unique_ptr<engine::Engine> eng;
};

}  // namespace

// ---------------------------------------------------------------- registration and settings

TEST_F(ManagerSoundTest, OnFirstStartBothVolumesAreOneAndTheMusicChannelLoops) {
    ManagerSound* sound = Start();
    EXPECT_EQ(ServiceLocator::GetService<ManagerSound>(), sound);
    EXPECT_EQ(sound->GetMusicVolume(), 1.f);
    EXPECT_EQ(sound->GetAudioVolume(), 1.f);
    ASSERT_NE(sound->MusicSource(), nullptr);
    EXPECT_TRUE(sound->MusicSource()->loop());
    EXPECT_EQ(sound->MusicSource()->volume(), 1.f);
    EXPECT_NE(sound->gameObject()->GetComponent<engine::AudioListener>(), nullptr);
    // The pool starts empty; channels are made when an effect first needs one.
    EXPECT_TRUE(sound->AudioSources().empty());
}

TEST_F(ManagerSoundTest, StoredVolumesAreReadWhenTheServiceRegisters) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*store)(engine::KeyValueStore&);
        float music, effects;
    };
    const Case cases[] = {
        {"both stored",
         [](engine::KeyValueStore& s) {
             s.SetFloat("MusicVolume", 0.25f);
             s.SetFloat("AudioVolume", 0.5f);
         },
         0.25f, 0.5f},
        {"music only", [](engine::KeyValueStore& s) { s.SetFloat("MusicVolume", 0.f); }, 0.f, 1.f},
        // Kept as another type: read as absent.
        {"stored as a whole number", [](engine::KeyValueStore& s) { s.SetInt("AudioVolume", 0); }, 1.f, 1.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ManagerSound* first = Start();
        // The first service is switched off and a new session begun, so that a second one
        // registers on the same engine and reads the values just stored.
        first->gameObject()->SetActive(false);
        c.store(eng->store());
        SessionState::BeginNew();
        ManagerSound* sound = AddService("Later");
        EXPECT_EQ(sound->GetMusicVolume(), c.music);
        EXPECT_EQ(sound->GetAudioVolume(), c.effects);
        // The stored volume reaches the music channel at registration, before anything is played.
        EXPECT_EQ(sound->MusicSource()->volume(), c.music);
    }
}

TEST_F(ManagerSoundTest, MusicVolumeZeroSilencesAtOncePersistsAndComesBack) {
    TempDir dir;
    ManagerSound* sound = Start(dir.path());
    sound->PlayMusic(AudioClipId::HomeMusic, true);
    sound->SetMusicVolume(0.f);
    EXPECT_EQ(sound->MusicSource()->volume(), 0.f);
    // Volume zero only silences: the clip runs on, which is why raising the volume later needs no
    // new start.
    EXPECT_TRUE(sound->MusicSource()->isPlaying());
    // The setter saves at once, so the value survives even if the game is closed right after.
    EXPECT_FALSE(eng->store().HasUnsavedChanges());

    sound = Start(dir.path());  // the next launch
    EXPECT_EQ(sound->GetMusicVolume(), 0.f);
    sound->PlayMusic(AudioClipId::HomeMusic, true);
    Steps(10);
    EXPECT_TRUE(sound->MusicSource()->isPlaying());
    EXPECT_EQ(sound->MusicSource()->volume(), 0.f);
    sound->SetMusicVolume(1.f);
    EXPECT_EQ(sound->MusicSource()->volume(), 1.f);
    EXPECT_TRUE(sound->MusicSource()->isPlaying());
    EXPECT_EQ(eng->store().GetFloat("MusicVolume"), 1.f);
}

TEST_F(ManagerSoundTest, EffectsVolumeIsStoredAndRescalesWhatPlays) {
    ManagerSound* sound = Start();
    sound->PlayAudio(AudioClipId::TankExplosion, 1.f, 1.f, true, 0.4f);
    engine::AudioSource* channel = Pool(sound)[0];
    // The last argument is a factor on the effects volume: 1 x 0.4.
    EXPECT_FLOAT_EQ(channel->volume(), 0.4f);
    sound->SetAudioVolume(0.5f);
    // Playing channels are scaled by new over old setting, which keeps their factor: 0.4 x 0.5 / 1
    // = 0.2.
    EXPECT_FLOAT_EQ(channel->volume(), 0.2f);
    EXPECT_EQ(sound->GetAudioVolume(), 0.5f);
    EXPECT_EQ(eng->store().GetFloat("AudioVolume"), 0.5f);
    EXPECT_FALSE(eng->store().HasUnsavedChanges());
}

TEST_F(ManagerSoundTest, RaisingTheEffectsVolumeFromZeroGivesPlayingChannelsTheNewVolume) {
    ManagerSound* sound = Start();
    sound->SetAudioVolume(0.f);
    sound->PlayAudio(AudioClipId::TankExplosion, 1.f, 1.f, true, 0.4f);
    engine::AudioSource* channel = Pool(sound)[0];
    EXPECT_EQ(channel->volume(), 0.f);
    sound->SetAudioVolume(0.7f);
    // At a setting of zero the channel's volume is zero too, so its factor of 0.4 can no longer be
    // worked out. It gets the full 0.7 and not 0.28.
    EXPECT_FLOAT_EQ(channel->volume(), 0.7f);
    EXPECT_TRUE(channel->isPlaying());
    // Later effects use the proportion again.
    sound->PlayAudio(AudioClipId::ShootShort, false);
    // The looped effect keeps channel 0 busy, so this one lands on channel 1 with a factor of 1.
    EXPECT_FLOAT_EQ(Pool(sound)[1]->volume(), 0.7f);
}

TEST_F(ManagerSoundTest, AnEnabledDuplicateStaysOutAndOnlyTheRegisteredOneLeavesOnDestroy) {
    ManagerSound* first = Start();
    ManagerSound* second = AddService("SceneCopy");
    EXPECT_EQ(ServiceLocator::GetService<ManagerSound>(), first);
    // A duplicate makes no channels at all, so it can neither play nor be heard beside the
    // registered service.
    EXPECT_EQ(second->MusicSource(), nullptr);
    EXPECT_EQ(second->gameObject()->GetComponent<engine::AudioSource>(), nullptr);
    eng->world().Destroy(second->gameObject());
    // Destruction takes effect during the step. The duplicate must not take the first service's
    // registration with it.
    Steps(1);
    EXPECT_EQ(ServiceLocator::GetService<ManagerSound>(), first);
    eng->world().Destroy(first->gameObject());
    Steps(1);
    EXPECT_FALSE(ServiceLocator::ServiceAvailable<ManagerSound>());
}

TEST_F(ManagerSoundTest, ATemplateNamesTheShippedTable) {
    Start();
    // The template names its component by this text, so the type has to be registered before the
    // template is instantiated.
    eng->components().Register<ManagerSound>("ManagerSound");
    eng->templates().AddFromText("SoundService",
                                 R"({ "version": 1, "name": "SoundService",
             "components": [ { "type": "ManagerSound", "fields": { "audioConfigs": "configs/AudioConfigs.json" } } ] })");
    engine::GameObject* o = eng->templates().Instantiate("SoundService");
    ASSERT_NE(o, nullptr);
    // Start has already registered a service, so this one is a duplicate. Only its table field,
    // filled in from the path in the template, is of interest here.
    auto* sound = o->GetComponent<ManagerSound>();
    ASSERT_NE(sound->audioConfigs, nullptr);
    EXPECT_EQ(sound->audioConfigs->GetClipName(AudioClipId::Button), "sfx/button.wav");
}

// ---------------------------------------------------------------- music

TEST_F(ManagerSoundTest, PlayMusicLeavesTheSameClipRunningAndSwitchesToAnother) {
    ManagerSound* sound = Start();
    engine::AudioSource* music = sound->MusicSource();
    sound->PlayMusic(AudioClipId::HomeMusic, true);
    // Half a second, so that a restart would show as a jump back in the playing time.
    Steps(25);
    float heard = music->time();
    EXPECT_GT(heard, 0.4f);
    uint64_t starts = eng->audio().PlayCount();
    sound->PlayMusic(AudioClipId::HomeMusic, true);
    // An unchanged count of starts together with an unchanged time shows that the clip was neither
    // restarted nor moved.
    EXPECT_EQ(eng->audio().PlayCount(), starts);
    EXPECT_EQ(music->time(), heard);

    sound->PlayMusic(AudioClipId::BattleMusic, true);
    EXPECT_EQ(music->clip(), FindClip("music/battle"));
    EXPECT_EQ(music->time(), 0.f);
    EXPECT_TRUE(music->isPlaying());

    // Stopped, the same clip starts again.
    sound->StopMusic();
    EXPECT_FALSE(music->isPlaying());
    sound->PlayMusic(AudioClipId::BattleMusic, true);
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(ManagerSoundTest, AMusicIdWithoutASoundLeavesTheMusicAsItIs) {
    ManagerSound* sound = Start();
    sound->PlayMusic(AudioClipId::HomeMusic, true);
    // One id has a row without a clip and the other has no row. Both must leave the running clip
    // alone instead of stopping it.
    for (AudioClipId id : {AudioClipId::DoorOpen, AudioClipId::Button}) {
        sound->PlayMusic(id, true);
        EXPECT_EQ(sound->MusicSource()->playingClip(), FindClip("music/home"));
    }
}

TEST_F(ManagerSoundTest, MusicStatePausesResumesAndStops) {
    ManagerSound* sound = Start();
    engine::AudioSource* music = sound->MusicSource();
    sound->PlayMusic(AudioClipId::HomeMusic, true);
    struct Case {
        SoundState state;
        bool playing, paused;
    };
    // Each state is applied to the result of the one before. The last Resume follows a Stop and
    // must not start the music, since only a pause can be resumed.
    for (Case c : {Case{SoundState::Pause, false, true}, Case{SoundState::Resume, true, false},
                   Case{SoundState::Stop, false, false}, Case{SoundState::Resume, false, false}}) {
        SCOPED_TRACE(static_cast<int>(c.state));
        sound->SetMusicState(c.state);
        EXPECT_EQ(music->isPlaying(), c.playing);
        EXPECT_EQ(music->isPaused(), c.paused);
    }
}

TEST_F(ManagerSoundTest, GoingToTheBackgroundPausesOnlyTheMusic) {
    ManagerSound* sound = Start();
    sound->PlayMusic(AudioClipId::HomeMusic, true);
    sound->PlayAudio(AudioClipId::TankExplosion, false);
    eng->SetFocus(false);
    EXPECT_TRUE(sound->MusicSource()->isPaused());
    // The explosion lasts 1 s and is left to finish, while the music waits for focus to return.
    EXPECT_TRUE(Pool(sound)[0]->isPlaying());
    Steps(10);
    eng->SetFocus(true);
    EXPECT_TRUE(sound->MusicSource()->isPlaying());
}

// ---------------------------------------------------------------- fades

TEST_F(ManagerSoundTest, TwoLoweringPopupsDimTheMusicUntilTheSecondCloses) {
    ManagerSound* sound = Start();
    engine::AudioSource* music = sound->MusicSource();
    sound->PlayMusic(AudioClipId::HomeMusic, true);
    sound->MusicVolumeLower();
    // Dimming takes one second, 50 steps, and ends at 0.3 of the music volume.
    Steps(50);
    EXPECT_NEAR(music->volume(), 0.3f, 1e-4f);
    sound->MusicVolumeLower();
    // Requests are counted: two lowers and one normal leave a count of 1, so the music stays
    // dimmed.
    sound->MusicVolumeNormal();
    Steps(50);
    EXPECT_NEAR(music->volume(), 0.3f, 1e-4f);
    EXPECT_EQ(sound->DimCount(), 1);
    sound->MusicVolumeNormal();
    Steps(25);
    // Halfway back from 0.3 to 1 is 0.65. The tolerance is wider than one step of 0.7 / 50 =
    // 0.014.
    EXPECT_NEAR(music->volume(), 0.65f, 0.02f);
    Steps(25);
    EXPECT_NEAR(music->volume(), 1.f, 1e-4f);
    EXPECT_EQ(sound->DimCount(), 0);
    EXPECT_EQ(sound->RunningFades(), 0u);
}

TEST_F(ManagerSoundTest, LoweredMusicFollowsTheMusicVolumeSetting) {
    ManagerSound* sound = Start();
    sound->SetMusicVolume(0.5f);
    sound->PlayMusic(AudioClipId::HomeMusic, true);
    sound->MusicVolumeLower();
    Steps(50);
    // The dim factor multiplies the setting, 0.5 x 0.3 = 0.15, and the setting itself stays as the
    // player left it.
    EXPECT_NEAR(sound->MusicSource()->volume(), 0.15f, 1e-4f);
    EXPECT_EQ(sound->GetMusicVolume(), 0.5f);
}

TEST_F(ManagerSoundTest, StopMusicWithEffectSilencesStopsAndRestoresTheVolumeAfterTwoSeconds) {
    ManagerSound* sound = Start();
    engine::AudioSource* music = sound->MusicSource();
    sound->SetMusicVolume(0.8f);
    sound->PlayMusic(AudioClipId::HomeMusic, true);
    sound->StopMusicWithEffect();
    // The fade from 0.8 takes 100 steps of 0.008, so the first leaves 0.792.
    EXPECT_NEAR(music->volume(), 0.792f, 1e-5f);  // the first step is taken at once
    Steps(49);
    // With the first step that makes 50 taken: 0.8 - 50 x 0.008 = 0.4.
    EXPECT_NEAR(music->volume(), 0.4f, 1e-4f);
    Steps(50);  // 99 steps
    EXPECT_NEAR(music->volume(), 0.f, 1e-4f);
    // Silence is reached one step before the stop, so the clip still counts as playing here.
    EXPECT_TRUE(music->isPlaying());
    Steps(1);  // 100 steps: 2 s
    EXPECT_FALSE(music->isPlaying());
    // The volume is put back after the stop, or the next music would start silent.
    EXPECT_FLOAT_EQ(music->volume(), 0.8f);
    EXPECT_EQ(sound->RunningFades(), 0u);
}

TEST_F(ManagerSoundTest, FadesWaitWhileGameTimeStands) {
    ManagerSound* sound = Start();
    engine::AudioSource* music = sound->MusicSource();
    sound->PlayMusic(AudioClipId::HomeMusic, true);
    sound->SetFakeMusicVolume(0.f);
    // The first of 50 steps is taken inside the call, so the value is read after it and not
    // assumed to be 1.
    float after = music->volume();
    auto stopHold = eng->time().Hold("test");
    // Frames go on but game time does not, so two seconds' worth of steps must not move the
    // volume.
    Steps(100);
    EXPECT_EQ(music->volume(), after);
    stopHold.Release();
    // One step was taken before the hold, so 49 more complete the 50.
    Steps(49);
    EXPECT_NEAR(music->volume(), 0.f, 1e-4f);
}

TEST_F(ManagerSoundTest, TwoFadesOnTheMusicBothKeepApplyingTheirSteps) {
    ManagerSound* sound = Start();
    engine::AudioSource* music = sound->MusicSource();
    sound->PlayMusic(AudioClipId::HomeMusic, true);
    sound->StopMusicWithEffect();     // 2 s to 0, stops, restores
    // The first fade has already gone from 1 to 0.99. This one covers 0.99 to 0.5 in 50 steps of
    // 0.0098, so after 11 steps it gives 0.8822, where the first alone would give 0.89.
    sound->SetFakeMusicVolume(0.5f);  // 1 s from where the first left it
    EXPECT_EQ(sound->RunningFades(), 2u);
    Steps(10);
    // Each fade applies its own running volume; the later one is applied last.
    EXPECT_NEAR(music->volume(), 0.99f - 0.0098f * 11, 1e-4f);
    Steps(40);
    // The shorter fade has ended. The other goes on from its own running volume as if nothing had
    // intervened: 51 steps of 0.01 leave 0.49.
    EXPECT_EQ(sound->RunningFades(), 1u);
    EXPECT_NEAR(music->volume(), 1.f - 0.01f * 51, 1e-4f);
    Steps(50);
    // 100 steps after its start the first fade stops the music and restores the volume from before
    // it began, not the 0.5 the other one aimed at.
    EXPECT_FALSE(music->isPlaying());
    EXPECT_FLOAT_EQ(music->volume(), 1.f);
}

// ---------------------------------------------------------------- effects and the pool

TEST_F(ManagerSoundTest, EightEffectsInOneFrameUseTheThreeIdleChannelsAndAddFive) {
    ManagerSound* sound = Start();
    for (int i = 0; i < 3; ++i) sound->PlayAudio(AudioClipId::ShootShort, false);
    // 15 steps are 0.3 s, just past the length of the shots.
    Steps(15);  // the 0.25 s shots are over
    std::vector<engine::AudioSource*> idle = Pool(sound);
    ASSERT_EQ(idle.size(), 3u);
    for (auto* s : idle) EXPECT_FALSE(s->isPlaying());

    for (int i = 0; i < 8; ++i) sound->PlayAudio(AudioClipId::ShootShort, false);
    std::vector<engine::AudioSource*> pool = Pool(sound);
    ASSERT_EQ(pool.size(), 8u);
    // Idle channels are taken in pool order before any new one is added, so the first three keep
    // their places.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(pool[i], idle[i]);
    for (auto* s : pool) {
        EXPECT_TRUE(s->isPlaying());
        EXPECT_TRUE(s->isOneShot());
        EXPECT_TRUE(s->loop());  // every pool channel loops; one-shots do not
    }
    Steps(15);
    sound->PlayAudio(AudioClipId::ShootShort, false);
    // All eight are idle again, so the pool does not grow.
    EXPECT_EQ(Pool(sound).size(), 8u);
}

TEST_F(ManagerSoundTest, AFreeChannelGetsPitchOneAndANewOneTheEffectsVolume) {
    ManagerSound* sound = Start();
    sound->SetAudioVolume(0.6f);
    engine::AudioSource* created = sound->GetFreeAudioSource();
    EXPECT_TRUE(created->loop());
    EXPECT_FLOAT_EQ(created->volume(), 0.6f);
    EXPECT_EQ(created->pitch(), 1.f);
    created->SetPitch(1.7f);
    // Nothing was played on it, so it is still free and is handed out again. The pitch is set back
    // to 1, or the next sound would inherit 1.7.
    EXPECT_EQ(sound->GetFreeAudioSource(), created);
    EXPECT_EQ(created->pitch(), 1.f);
}

TEST_F(ManagerSoundTest, EffectVolumesAreTheSettingTimesTheFactorAndNeverAboveOne) {
    struct Case {
        float setting, factor, expected;
    };
    // 0.5 x 0.6 gives 0.3, while 1 x 1.5 is cut to 1.
    for (Case c : {Case{1.f, 1.f, 1.f}, Case{0.5f, 0.6f, 0.3f}, Case{1.f, 1.5f, 1.f}, Case{0.f, 1.f, 0.f}}) {
        SCOPED_TRACE(c.factor);
        // A new engine for each case, so that channel 0 is the one just used.
        ManagerSound* sound = Start();
        sound->SetAudioVolume(c.setting);
        sound->PlayAudio(AudioClipId::ShootShort, 1.f, 1.f, false, c.factor);
        EXPECT_FLOAT_EQ(Pool(sound)[0]->volume(), c.expected);
        EXPECT_FLOAT_EQ(eng->audio().History().back().volume, c.expected);
    }
}

TEST_F(ManagerSoundTest, ThePitchIsDrawnFromTheGamesRandomInTheGivenRange) {
    ManagerSound* sound = Start();
    // A copy of the generator, which advances on its own. It matches only if each effect takes
    // exactly one draw and nothing else draws in between.
    engine::Random expected = eng->random();
    for (int i = 0; i < 20; ++i) {
        sound->PlayAudio(AudioClipId::ShootShort, 0.9f, 1.1f, false, 0.15f);
        float pitch = eng->audio().History().back().pitch;
        EXPECT_EQ(pitch, expected.Range(0.9f, 1.1f));
        EXPECT_GE(pitch, 0.9f);
        EXPECT_LE(pitch, 1.1f);
    }
}

TEST_F(ManagerSoundTest, IdsWithoutASoundPlayNothing) {
    ManagerSound* sound = Start();
    struct Case {
        const char* what;
        AudioClipId id;
        bool drawsPitch;
    };
    // NotSet is turned away before the pitch is drawn. The other two draw first and find out
    // afterwards that there is no clip.
    for (Case c : {Case{"NotSet", AudioClipId::NotSet, false}, Case{"no row", AudioClipId::Button, true},
                   Case{"row without a sound", AudioClipId::DoorOpen, true}}) {
        SCOPED_TRACE(c.what);
        engine::Random before = eng->random();
        sound->PlayAudio(c.id, false);
        sound->PlayAudio(c.id, 0.9f, 1.1f, false, 1.f);
        EXPECT_TRUE(sound->AudioSources().empty());
        EXPECT_EQ(eng->audio().PlayCount(), 0u);
        // A missing sound still takes its pitch draw, so the game's sequence does not shift.
        if (c.drawsPitch) before.Range(0.9f, 1.1f);
        // Comparing the next number from both generators shows whether the same count of draws was
        // taken. Of the two calls above, only the one with a pitch range uses one.
        EXPECT_EQ(eng->random().NextU32(), before.NextU32());
    }
}

TEST_F(ManagerSoundTest, TheFirstRowOfAnIdIsTheOneThatPlays) {
    ManagerSound* sound = Start();
    sound->PlayAudio(AudioClipId::ShootShort, false);
    // The later row for the same id names sfx/boom and is never reached.
    EXPECT_EQ(Pool(sound)[0]->playingClip(), FindClip("sfx/shot"));
}

TEST_F(ManagerSoundTest, ALoopedEffectBecomesTheChannelsClipAndKeepsItBusy) {
    ManagerSound* sound = Start();
    sound->PlayAudio(AudioClipId::ShootShort, true);
    engine::AudioSource* looped = Pool(sound)[0];
    EXPECT_EQ(looped->clip(), FindClip("sfx/shot"));
    EXPECT_FALSE(looped->isOneShot());
    // Two seconds, eight times the clip's length, so only looping can keep it playing.
    Steps(100);
    EXPECT_TRUE(looped->isPlaying());
    // A busy channel is never handed out, so a different one is returned.
    EXPECT_NE(sound->GetFreeAudioSource(), looped);
}
