/*
 * Drives the engine's audio layer with synthetic clips and checks what AudioSource and the
 * channels of Audio report. The AudioTest cases advance a real Engine by a fixed frame length, so
 * playback positions, fades and clip ends can be worked out by hand. AudioFilesTest adds a
 * temporary folder and loads WAV and Ogg files that the tests build byte by byte. The WAV codec is
 * tested without an engine. The last two tests construct Audio directly with SDL's driver variable
 * changed, and a guard restores that variable afterwards.
 */
#include "engine/Audio/Audio.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Audio/AudioSource.h"
#include "engine/Audio/WavFile.h"
#include "engine/Core/Log.h"
#include "engine/Engine.h"
#include "engine/Scene/World.h"

using namespace engine;

namespace {

// 1/64 s frames add up exactly, so "ends after n frames" is exact.
constexpr float kFrame = 1.f / 64.f;

// GoogleTest builds a new fixture for each test, so channels, clips and history start fresh in
// every case.
class AudioTest : public ::testing::Test {
protected:
    // The sample count is truncated to a whole number: 0.5 s gives 11025 samples, while 0.25 s
    // gives 5512 instead of 5512.5. A clip can therefore be a hair shorter than asked, but never
    // longer, so it still ends on the expected frame.
    const AudioClip* Clip(const std::string& name, float seconds) {
        std::vector<float> samples(static_cast<size_t>(seconds * 22050.f), 0.1f);
        return eng.audio().CreateClip(name, samples, 22050);
    }
    // Each call makes a new object in the engine's world, even when the name repeats. The pointer
    // is borrowed and goes stale once that object is destroyed.
    AudioSource* Source(const std::string& name = "speaker") {
        return eng.world().CreateObject(name)->AddComponent<AudioSource>();
    }
    // Sound time moves only through these steps, so 64 frames are exactly one second.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) eng.Step(kFrame);
    }

    Engine eng;
};

}  // namespace

TEST_F(AudioTest, HeadlessEngineUsesTheNullBackend) { EXPECT_TRUE(eng.audio().IsNull()); }

// At pitch 2 the 0.5 s clip lasts 0.25 s, which is 16 frames; at pitch 0.5 it lasts 1 s, or 64
// frames.
TEST_F(AudioTest, AOneShotEndsAfterItsLengthDividedByItsPitch) {
    struct Case {
        float pitch;
        int framesToEnd;  // a 0.5 s clip
    };
    for (Case c : {Case{1.f, 32}, Case{2.f, 16}, Case{0.5f, 64}}) {
        SCOPED_TRACE(c.pitch);
        AudioSource* s = Source();
        s->SetPitch(c.pitch);
        s->SetClip(Clip("half", 0.5f));
        s->Play();
        // Stopping one frame short pins the end from both sides: still playing at n - 1, finished
        // at n.
        Frames(c.framesToEnd - 1);
        EXPECT_TRUE(s->isPlaying());
        Frames(1);
        EXPECT_FALSE(s->isPlaying());
        // A finished source gives up its channel by itself and reports -1, with no call to Stop.
        EXPECT_EQ(s->channel(), -1);
        EXPECT_EQ(eng.audio().BusyChannels(), 0);
    }
}

TEST_F(AudioTest, ALoopKeepsPlayingAndItsTimeWraps) {
    AudioSource* s = Source();
    s->SetClip(Clip("half", 0.5f));
    s->SetLoop(true);
    s->Play();
    Frames(40);  // 0.625 s
    EXPECT_TRUE(s->isPlaying());
    // 40 frames are 0.625 s, and taking off one full pass of 0.5 s leaves 0.125 s.
    EXPECT_NEAR(s->time(), 0.125f, 1e-5f);
    Audio::ChannelInfo info = eng.audio().Channel(s->channel());
    EXPECT_TRUE(info.loop);
    EXPECT_EQ(info.source, s);
}

// Volume is held to 0..1 and pitch to 0.1..4. NaN passes through ordinary comparisons unclamped,
// so it has its own results: volume 0 and pitch 1.
TEST_F(AudioTest, VolumeAndPitchAreClampedAndReachAPlayingVoiceAtOnce) {
    struct Case {
        float volume, pitch, expectedVolume, expectedPitch;
    };
    AudioSource* s = Source();
    s->SetClip(Clip("one", 1.f));
    // Looping keeps the voice on its channel, so Channel(s->channel()) stays valid through all the
    // cases.
    s->SetLoop(true);
    s->Play();
    for (Case c : {Case{0.4f, 1.5f, 0.4f, 1.5f}, Case{1.7f, 9.f, 1.f, 4.f}, Case{-0.2f, 0.f, 0.f, 0.1f},
                   Case{std::nanf(""), std::nanf(""), 0.f, 1.f}}) {
        SCOPED_TRACE(c.volume);
        s->SetVolume(c.volume);
        s->SetPitch(c.pitch);
        EXPECT_EQ(s->volume(), c.expectedVolume);
        EXPECT_EQ(s->pitch(), c.expectedPitch);
        // Read back from the channel as well as from the source, because a setter that changed
        // only the source would pass the two checks above and leave the sounding voice as it was.
        Audio::ChannelInfo info = eng.audio().Channel(s->channel());
        EXPECT_EQ(info.volume, c.expectedVolume);
        EXPECT_EQ(info.pitch, c.expectedPitch);
    }
}

TEST_F(AudioTest, AOneShotLeavesTheSourcesClipAloneAndScalesItsVolume) {
    AudioSource* s = Source();
    const AudioClip* own = Clip("own", 1.f);
    const AudioClip* shot = Clip("shot", 0.25f);
    s->SetClip(own);
    s->SetVolume(0.8f);
    s->PlayOneShot(shot, 0.5f);
    EXPECT_EQ(s->clip(), own);
    EXPECT_EQ(s->playingClip(), shot);
    EXPECT_TRUE(s->isOneShot());
    // The channel gets the product of the source's volume and the shot's scale: 0.8 * 0.5 = 0.4.
    // The source's own clip stays assigned throughout.
    EXPECT_NEAR(eng.audio().Channel(s->channel()).volume, 0.4f, 1e-6f);
    EXPECT_FALSE(eng.audio().Channel(s->channel()).loop);
    // 16 frames are 0.25 s, the length of the shot. Had the 1 s clip been playing instead, the
    // source would still be busy.
    Frames(16);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->clip(), own);
    // A null clip starts nothing, and it does not fall back to the source's own clip.
    s->PlayOneShot(nullptr);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, PlayRestartsAndWithoutAClipOnlyStops) {
    AudioSource* s = Source();
    s->SetClip(Clip("one", 1.f));
    s->Play();
    Frames(16);
    s->Play();
    // Without the restart the position would be 16 frames in, at 0.25 s.
    EXPECT_EQ(s->time(), 0.f);
    s->SetClip(nullptr);
    // The second Play is still sounding here, so this shows that Play with no clip ends the
    // current sound.
    s->Play();
    EXPECT_FALSE(s->isPlaying());
}

// The second pass holds the time scale at 0. Fades must still finish, or a fade started in a
// paused game would hang until it resumed.
TEST_F(AudioTest, FadesFollowUnscaledFrameTimeEvenWhenTheGameIsPaused) {
    for (float timeScale : {1.f, 0.f}) {
        SCOPED_TRACE(timeScale);
        // Declared outside the if so that the hold lives until the end of the pass and covers
        // every Frames call.
        engine::TimeHold stopHold;
        if (timeScale < 1.f) stopHold = eng.time().Hold("test", timeScale);
        AudioSource* s = Source();
        s->SetClip(Clip("one", 1.f));
        s->SetLoop(true);
        s->Play();
        s->FadeTo(0.f, 0.5f);
        Frames(16);
        // 16 frames are 0.25 s, half of the 0.5 s fade, so the volume is halfway from 1 to 0.
        EXPECT_NEAR(s->volume(), 0.5f, 1e-5f);
        EXPECT_TRUE(s->isFading());
        Frames(16);
        EXPECT_EQ(s->volume(), 0.f);
        EXPECT_FALSE(s->isFading());
        EXPECT_TRUE(s->isPlaying());  // FadeTo without stop keeps playing
    }
}

TEST_F(AudioTest, FadeOutStopsAndPutsTheVolumeBackFadeInRisesToIt) {
    AudioSource* s = Source();
    s->SetClip(Clip("one", 1.f));
    s->SetLoop(true);
    s->SetVolume(0.6f);
    s->Play();
    // The fade takes 16 frames. After 8 the volume is halfway from 0.6 to 0, which is 0.3; after
    // 16 the source stops and gets its 0.6 back, ready for the next Play.
    s->FadeOut(0.25f);
    Frames(8);
    EXPECT_NEAR(s->volume(), 0.3f, 1e-5f);
    Frames(8);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->volume(), 0.6f);

    // FadeIn starts playback itself. It begins at 0 and aims for the volume the source had, so it
    // relies on FadeOut having restored 0.6.
    s->FadeIn(0.25f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->volume(), 0.f);
    Frames(16);
    EXPECT_FLOAT_EQ(s->volume(), 0.6f);
    EXPECT_FALSE(s->isFading());
}

TEST_F(AudioTest, StoppingOrSettingTheVolumeEndsAFade) {
    AudioSource* s = Source();
    s->SetClip(Clip("one", 1.f));
    s->SetLoop(true);
    s->SetVolume(0.8f);
    s->Play();
    s->FadeOut(1.f);
    // 32 frames bring the one-second fade halfway, to about 0.4. Stopping there must not leave
    // that half-faded value behind.
    Frames(32);
    s->Stop();  // a cut-short fade-out still leaves the volume it started from
    EXPECT_FLOAT_EQ(s->volume(), 0.8f);
    EXPECT_FALSE(s->isFading());

    s->Play();
    s->FadeTo(0.f, 1.f);
    Frames(8);
    // The fade has 56 frames to go. If it were still running, the next 8 frames would pull the
    // volume away from 0.9.
    s->SetVolume(0.9f);
    Frames(8);
    EXPECT_FLOAT_EQ(s->volume(), 0.9f);
}

TEST_F(AudioTest, PauseHoldsPositionAndFadeUntilUnpaused) {
    AudioSource* s = Source();
    s->SetClip(Clip("half", 0.5f));
    s->Play();
    s->FadeTo(0.f, 0.5f);
    Frames(8);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->isPaused());
    float held = s->time();
    float volume = s->volume();
    // 64 frames are twice the clip's length and outlast the fade too, so any progress during the
    // pause would show up in both values.
    Frames(64);
    EXPECT_EQ(s->time(), held);
    EXPECT_EQ(s->volume(), volume);
    // A paused source keeps its channel, which is why its position can be held and read back.
    EXPECT_TRUE(eng.audio().Channel(s->channel()).paused);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    Frames(24);  // the rest of the clip: 32 frames in all
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, StopFreesTheChannelAndDestroyingASourceStopsIt) {
    AudioSource* a = Source("a");
    AudioSource* b = Source("b");
    const AudioClip* clip = Clip("one", 1.f);
    a->SetClip(clip);
    b->SetClip(clip);
    a->Play();
    b->Play();
    EXPECT_EQ(eng.audio().BusyChannels(), 2);
    a->Stop();
    EXPECT_FALSE(a->isPlaying());
    EXPECT_EQ(a->playingClip(), nullptr);
    EXPECT_EQ(eng.audio().BusyChannels(), 1);
    eng.world().Destroy(b->gameObject());
    // Destroy only marks the object. No frame is stepped here, so the flush carries out the
    // destruction that frees b's channel.
    eng.world().FlushDestroyed();
    EXPECT_EQ(eng.audio().BusyChannels(), 0);
}

// With three channels taken by one loop and two shots, the third shot replaces sources[1], the
// oldest sound that does not loop.
TEST_F(AudioTest, WhenEveryChannelIsBusyTheOldestSoundThatDoesNotLoopGivesWay) {
    eng.audio().SetChannelCount(3);
    const AudioClip* clip = Clip("one", 1.f);
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 4; ++i) sources.push_back(Source("s" + std::to_string(i)));
    sources[0]->SetClip(clip);
    sources[0]->SetLoop(true);
    sources[0]->Play();  // a loop: never cut for an effect
    for (int i = 1; i < 4; ++i) {
        sources[i]->PlayOneShot(clip);
        // One frame between starts gives each shot a different age. The clip lasts 64 frames, so
        // none of them ends by itself during the test.
        Frames(1);
    }
    EXPECT_TRUE(sources[0]->isPlaying());
    EXPECT_FALSE(sources[1]->isPlaying());
    EXPECT_TRUE(sources[2]->isPlaying());
    EXPECT_TRUE(sources[3]->isPlaying());
    EXPECT_EQ(eng.audio().BusyChannels(), 3);
}

// Loops are not cut for a new sound, so the shot is dropped. The second attempt adds no further
// warning, which keeps a frequent effect from flooding the log.
TEST_F(AudioTest, WhenEveryChannelLoopsANewSoundIsDroppedWithOneWarning) {
    eng.audio().SetChannelCount(2);
    const AudioClip* clip = Clip("one", 1.f);
    for (int i = 0; i < 2; ++i) {
        AudioSource* s = Source();
        s->SetClip(clip);
        s->SetLoop(true);
        s->Play();
    }
    LogCapture log;
    AudioSource* extra = Source();
    extra->PlayOneShot(clip);
    extra->PlayOneShot(clip);
    EXPECT_FALSE(extra->isPlaying());
    int warnings = 0;
    for (const auto& line : log.Lines())
        if (line.level == LogLevel::Warning && line.text.find("all 2 channels play loops") != std::string::npos)
            ++warnings;
    EXPECT_EQ(warnings, 1);
}

TEST_F(AudioTest, HistoryRecordsEveryStart) {
    AudioSource* s = Source();
    const AudioClip* clip = Clip("one", 1.f);
    s->SetVolume(0.5f);
    s->SetPitch(1.25f);
    s->PlayOneShot(clip);
    s->SetClip(clip);
    s->SetLoop(true);
    s->Play();
    auto h = eng.audio().History();
    // Entries run from oldest to newest, and each holds the settings in force when its sound
    // started.
    ASSERT_EQ(h.size(), 2u);
    EXPECT_EQ(h[0].clip, clip);
    EXPECT_TRUE(h[0].oneShot);
    EXPECT_EQ(h[0].volume, 0.5f);
    EXPECT_EQ(h[0].pitch, 1.25f);
    EXPECT_TRUE(h[1].loop);
    EXPECT_FALSE(h[1].oneShot);
    // Together with the two earlier starts this makes 302. The list is capped at kHistory entries,
    // while PlayCount goes on counting every start.
    for (int i = 0; i < 300; ++i) s->Play();
    EXPECT_EQ(eng.audio().History().size(), Audio::kHistory);
    EXPECT_EQ(eng.audio().PlayCount(), 302u);
}

// ---------------------------------------------------------------- clips from files

class AudioFilesTest : public AudioTest {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        folder = std::filesystem::temp_directory_path() / ("ironbrick-audio-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "sfx");
        eng.audio().SetFolder(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    // The fatal assertion returns only from this helper, so after a failed write the test body
    // carries on.
    void Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        ASSERT_TRUE(WriteFileBytes(folder / name, bytes));
    }
    std::filesystem::path folder;
};

TEST_F(AudioFilesTest, ClipsLoadOnceByNameAndBadOnesWarnOnce) {
    std::vector<float> samples(11025, 0.25f);
    Write("sfx/beep.wav", EncodeWavPcm16(samples, 22050));
    Write("sfx/junk.wav", {'n', 'o', 't', ' ', 'a', ' ', 'w', 'a', 'v', 'e', 'f', 'i', 'l', 'e'});

    const AudioClip* beep = eng.audio().LoadClip("sfx/beep.wav");
    ASSERT_NE(beep, nullptr);
    EXPECT_FLOAT_EQ(beep->length(), 0.5f);
    EXPECT_EQ(beep->name(), "sfx/beep.wav");
    // The same pointer comes back, so the second load reuses the first clip and callers may
    // compare clips by address.
    EXPECT_EQ(eng.audio().LoadClip("sfx/beep.wav"), beep);

    for (const char* bad : {"sfx/missing.wav", "sfx/junk.wav"}) {
        SCOPED_TRACE(bad);
        // A new capture for each name, so the single line expected below covers both attempts at
        // that one file.
        LogCapture log;
        EXPECT_EQ(eng.audio().LoadClip(bad), nullptr);
        EXPECT_EQ(eng.audio().LoadClip(bad), nullptr);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
        EXPECT_NE(log.Lines()[0].text.find(bad), std::string::npos);
    }
    EXPECT_EQ(eng.audio().LoadClip(""), nullptr);
}

TEST_F(AudioFilesTest, OggClipsTakeTheirLengthFromTheLastPage) {
    // Two pages: the identification header (48000 Hz) and a last page at granule 96000.
    auto page = [](uint64_t granule, const std::vector<uint8_t>& packet) {
        // Builds an Ogg page: the capture pattern, version and flags, then the granule position as
        // 8 little-endian bytes. A single segment-table entry holds the packet size, so packets
        // must stay under 255 bytes.
        std::vector<uint8_t> p = {'O', 'g', 'g', 'S', 0, 0};
        for (int i = 0; i < 8; ++i) p.push_back(static_cast<uint8_t>(granule >> (8 * i)));
        p.insert(p.end(), 12, 0);  // serial, sequence, crc
        p.push_back(1);
        p.push_back(static_cast<uint8_t>(packet.size()));
        p.insert(p.end(), packet.begin(), packet.end());
        return p;
    };
    // After the packet type, the word vorbis, four version bytes and the channel count comes the
    // sample rate, lowest byte first: 0x80 0xBB 0 0 is 0xBB80, or 48000.
    std::vector<uint8_t> id = {1, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, 2, 0x80, 0xBB, 0, 0, 0, 0, 0, 0, 0, 0};
    std::vector<uint8_t> bytes = page(0, id);
    // The packet is only filler, so the length must come from the granule position: 96000 / 48000
    // = 2 s.
    auto last = page(96000, std::vector<uint8_t>(30, 7));
    bytes.insert(bytes.end(), last.begin(), last.end());
    Write("sfx/song.ogg", bytes);
    EXPECT_DOUBLE_EQ(*OggVorbisLength(bytes), 2.0);
    const AudioClip* clip = eng.audio().LoadClip("sfx/song.ogg");
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->length(), 2.f);
}

// ---------------------------------------------------------------- WAV files

TEST(WavFileTest, EncodeDecodeKeepsSamplesAndAnalysisFindsPeakAndClipping) {
    std::vector<float> samples = {0.f, 0.5f, -0.5f, 1.5f, -2.f, 0.25f};
    auto bytes = EncodeWavPcm16(samples, 8000);
    // A 44-byte header plus six samples of two bytes each.
    EXPECT_EQ(bytes.size(), 44u + 12u);
    auto wav = DecodeWav(bytes);
    ASSERT_TRUE(wav);
    EXPECT_EQ(wav->info.sampleRate, 8000);
    EXPECT_EQ(wav->info.channels, 1);
    EXPECT_EQ(wav->info.frames, 6);
    EXPECT_NEAR(wav->samples[1], 0.5f, 1e-4f);
    EXPECT_NEAR(wav->samples[3], 1.f, 1e-4f);  // clamped when written
    ClipStats stats = AnalyseClip(*wav);
    // Full scale is written as 32767 and read back over 32768, so the peak is about 0.00003 below
    // 1. The tolerance is tight enough to tell the two apart.
    EXPECT_NEAR(stats.peak, 32767.f / 32768.f, 1e-6f);
    // The two are 1.5 and -2, both outside -1..1 before encoding.
    EXPECT_EQ(stats.clippedSamples, 2);
    EXPECT_NEAR(stats.length, 6.0 / 8000.0, 1e-12);
}

TEST(WavFileTest, BrokenFilesAreRefusedWithAReason) {
    struct Case {
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    auto good = EncodeWavPcm16(std::vector<float>(4, 0.f), 8000);
    auto noData = good;
    // 36 bytes keep the 12-byte RIFF header and the 24-byte fmt chunk and cut the file just before
    // its data chunk.
    noData.resize(36);
    auto adpcm = good;
    // Byte 20 is the low byte of the format tag, where 1 means PCM and 2 means ADPCM.
    adpcm[20] = 2;
    const Case cases[] = {{{}, "not a RIFF/WAVE file"},
                          {{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '}, "not a RIFF/WAVE file"},
                          {noData, "no data chunk"},
                          {adpcm, "unsupported WAV encoding"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        std::string error;
        EXPECT_FALSE(ReadWavInfo(c.bytes, &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

// ---------------------------------------------------------------- the real mixer, on SDL's dummy driver

// Puts SDL_AUDIODRIVER back however the test ends.
class AudioDriverGuard {
public:
    // Copies the value, because a later setenv may invalidate the pointer from getenv. had_ keeps
    // an unset variable apart from one set to an empty string. Construct the guard before changing
    // the variable.
    AudioDriverGuard() {
        const char* v = std::getenv("SDL_AUDIODRIVER");
        had_ = v != nullptr;
        if (v) value_ = v;
    }
    ~AudioDriverGuard() {
        if (had_)
            setenv("SDL_AUDIODRIVER", value_.c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }

private:
    bool had_ = false;
    std::string value_;
};

TEST(MixerBackendTest, WithoutADeviceTheNullBackendTakesOverWithAWarning) {
    AudioDriverGuard guard;
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    // The constructor does not fail without a device. It switches to the null backend and logs
    // exactly one warning.
    Audio fallback(false);
    EXPECT_TRUE(fallback.IsNull());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    EXPECT_EQ(log.Lines()[0].text.rfind("Audio: cannot open the sound device (", 0), 0u) << log.Lines()[0].text;
}

TEST(MixerBackendTest, PlaysPausesAndStopsOnTheDummyDriver) {
    AudioDriverGuard guard;
    {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        Audio mixer(false);
        // A machine without a usable dummy driver skips the test instead of failing it.
        if (mixer.IsNull()) GTEST_SKIP() << "SDL_mixer could not open the dummy driver here";
        std::vector<float> samples(22050, 0.2f);
        const AudioClip* clip = mixer.CreateClip("tone", samples, 22050);
        ASSERT_NE(clip, nullptr);
        EXPECT_NEAR(clip->length(), 1.f, 1e-3f);
        // Built directly on the mixer, with no game object or engine. It is declared after the
        // mixer and so is destroyed before it.
        AudioSource source(mixer);
        source.SetClip(clip);
        source.SetLoop(true);
        source.SetPitch(1.5f);
        source.Play();
        EXPECT_TRUE(source.isPlaying());
        source.Pause();
        EXPECT_TRUE(source.isPaused());
        source.UnPause();
        source.Stop();
        EXPECT_FALSE(source.isPlaying());
        EXPECT_EQ(mixer.BusyChannels(), 0);
    }
}
