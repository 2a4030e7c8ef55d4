// SDL2_mixer output. Every voice is played through a channel effect that reads the clip
// itself at the voice's own speed: the mixer only carries the channel (the clip's chunk,
// looped forever) and applies the volume, so pitch changes are heard at once and a one-shot
// ends exactly where its samples do.
#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/Audio/AudioBackend.h"

namespace engine::detail {
namespace {

// A loaded chunk and its length in frames, where one frame holds one sample for each output
// channel.
struct MixClip {
    Mix_Chunk* chunk = nullptr;
    int64_t frames = 0;
};

// Shared between the main thread and the mixer's thread. The main thread writes the plain
// fields only while no effect is registered on the channel (the mixer lock orders them).
struct MixVoice {
    // Points into the clip's chunk and owns nothing, so the clip must outlive the voice.
    const int16_t* data = nullptr;
    int64_t frames = 0;
    int channels = 2;
    bool loop = false;
    double cursor = 0;  // mixer thread only
    std::atomic<float> pitch{1.f};
    std::atomic<double> position{0.0};  // in frames
    std::atomic<bool> done{false};
};

// Runs on the mixer's thread for each buffer of a playing channel and overwrites the carrier's
// samples with the clip read at the voice's speed. cursor carries the fractional read position
// from one buffer to the next.
void PitchEffect(int /*chan*/, void* stream, int len, void* udata) {
    auto* v = static_cast<MixVoice*>(udata);
    auto* out = static_cast<int16_t*>(stream);
    const int ch = v->channels;
    // len is in bytes: 4096 bytes of 16-bit stereo are 1024 frames.
    const int frames = len / static_cast<int>(sizeof(int16_t) * ch);
    // Read once per buffer, so a pitch change takes effect from the next buffer on.
    const float pitch = v->pitch.load(std::memory_order_relaxed);
    double pos = v->cursor;
    for (int f = 0; f < frames; ++f) {
        int16_t* o = out + static_cast<ptrdiff_t>(f) * ch;
        // Once the clip has run out, the rest of this buffer and later ones are filled with
        // silence, so the looping carrier is not heard.
        if (v->done.load(std::memory_order_relaxed) || v->frames <= 0) {
            std::memset(o, 0, sizeof(int16_t) * ch);
            continue;
        }
        if (pos >= static_cast<double>(v->frames)) {
            if (!v->loop) {
                v->done.store(true, std::memory_order_relaxed);
                std::memset(o, 0, sizeof(int16_t) * ch);
                continue;
            }
            // Keeps the overshoot so that the loop stays in time: position 1001.5 in a 1000-frame
            // clip becomes 1.5. fmod also copes with a step longer than the clip.
            pos = std::fmod(pos, static_cast<double>(v->frames));
        }
        int64_t i0 = static_cast<int64_t>(pos);
        double frac = pos - static_cast<double>(i0);
        // The last frame blends towards the first one in a loop, and towards itself otherwise, so
        // the read stays inside the data.
        int64_t i1 = i0 + 1 < v->frames ? i0 + 1 : (v->loop ? 0 : i0);
        for (int c = 0; c < ch; ++c) {
            double a = v->data[i0 * ch + c];
            double b = v->data[i1 * ch + c];
            // Linear blend of two neighbouring frames: at position 10.25, samples 100 and 200 give
            // 125. The result lies between two 16-bit values, so the cast cannot overflow.
            o[c] = static_cast<int16_t>(std::lround(a + (b - a) * frac));
        }
        pos += pitch;
    }
    v->cursor = pos;
    v->position.store(pos, std::memory_order_relaxed);
}

class MixerBackend final : public AudioBackend {
public:
    // Each stage that succeeds sets its flag, so the destructor can undo exactly what was done
    // when a later stage fails.
    bool Open(std::string& error) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
            return false;
        }
        subsystem_ = true;
        int flags = Mix_Init(MIX_INIT_OGG);
        // Missing OGG support does not fail the opening; LoadFile refuses such files instead.
        ogg_ = (flags & MIX_INIT_OGG) != 0;
        mixInit_ = true;
        if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
            error = Mix_GetError();
            return false;
        }
        opened_ = true;
        Uint16 format = 0;
        // Asks what was really opened, since rate and channel count may differ from the request.
        // The format must match because PitchEffect treats the samples as int16_t.
        if (!Mix_QuerySpec(&frequency_, &format, &channels_) || format != AUDIO_S16SYS || channels_ <= 0) {
            error = "the device did not accept 16-bit samples";
            return false;
        }
        return true;
    }

    ~MixerBackend() override {
        if (opened_) {
            // Playback ends and the device closes before voices_ is destroyed, because the effect
            // holds pointers into it.
            Mix_HaltChannel(-1);
            Mix_CloseAudio();
        }
        if (mixInit_) Mix_Quit();
        if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool IsNull() const override { return false; }

    std::optional<LoadedClip> LoadFile(const std::filesystem::path& file, std::string& error) override {
        if (file.extension() == ".ogg" && !ogg_) {
            error = "this mixer cannot decode OGG";
            return std::nullopt;
        }
        if (!std::filesystem::exists(file)) {
            error = "cannot be read";
            return std::nullopt;
        }
        // Mix_LoadWAV converts the sound to the opened device's format, which lets PitchEffect
        // step through it with the output's channel count.
        return Wrap(Mix_LoadWAV(file.string().c_str()), error);
    }

    std::optional<LoadedClip> LoadWavBytes(std::span<const uint8_t> bytes, std::string& error) override {
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        if (!rw) {
            error = SDL_GetError();
            return std::nullopt;
        }
        // The 1 makes the mixer free rw, on failure too. The chunk gets its own samples, so the
        // caller's bytes are not needed afterwards.
        return Wrap(Mix_LoadWAV_RW(rw, 1), error);
    }

    void Release(void* handle) override {
        auto* clip = static_cast<MixClip*>(handle);
        if (clip->chunk) Mix_FreeChunk(clip->chunk);
        delete clip;
    }

    void SetChannelCount(int count) override {
        // Shrinking halts the dropped channels here, before the resize below destroys the voices
        // their effects point to.
        Mix_AllocateChannels(count);
        while (static_cast<int>(voices_.size()) < count) voices_.push_back(std::make_unique<MixVoice>());
        voices_.resize(static_cast<size_t>(count));
    }

    bool Start(int channel, void* handle, double /*length*/, float pitch, bool loop, float volume) override {
        auto* clip = static_cast<MixClip*>(handle);
        // Removes the old effect first, so the mixer's thread is not reading the plain fields
        // while they are rewritten.
        Halt(channel);
        MixVoice& v = *voices_[channel];
        v.data = reinterpret_cast<const int16_t*>(clip->chunk->abuf);
        v.frames = clip->frames;
        v.channels = channels_;
        v.loop = loop;
        v.cursor = 0;
        v.pitch.store(pitch);
        v.position.store(0.0);
        v.done.store(clip->frames <= 0);
        if (clip->frames <= 0) return true;  // nothing to hear: ended at once
        // Registered before playback starts, so the first buffer already goes through the effect.
        if (!Mix_RegisterEffect(channel, PitchEffect, nullptr, &v)) return false;
        Mix_Volume(channel, ToMixVolume(volume));
        // The carrier loops forever because the voice may outlast it: a one-second clip at pitch
        // 0.5 takes two seconds.
        if (Mix_PlayChannel(channel, clip->chunk, -1) < 0) {
            Mix_UnregisterAllEffects(channel);
            return false;
        }
        return true;
    }

    void Stop(int channel) override { Halt(channel); }
    void Pause(int channel) override { Mix_Pause(channel); }
    void Resume(int channel) override { Mix_Resume(channel); }
    void SetVolume(int channel, float volume) override { Mix_Volume(channel, ToMixVolume(volume)); }
    void SetPitch(int channel, float pitch) override { voices_[channel]->pitch.store(pitch); }

    bool Active(int channel) override {
        // Mix_Playing also counts paused channels, so a paused voice stays active. The carrier
        // alone proves nothing, as it keeps looping after a one-shot is done.
        return !voices_[channel]->done.load(std::memory_order_relaxed) && Mix_Playing(channel) != 0;
    }

    double Position(int channel) override {
        // Frames are counted at the device's rate: 22050 frames at 44100 Hz are 0.5 seconds.
        return voices_[channel]->position.load(std::memory_order_relaxed) / static_cast<double>(frequency_);
    }

    // The delta is unused because the mixer's own thread moves the cursors.
    void Update(float /*unscaledDelta*/) override {
        // One-shots that ran out are silent but still hold their carrier: let it go.
        for (size_t ch = 0; ch < voices_.size(); ++ch)
            if (voices_[ch]->done.load(std::memory_order_relaxed) && Mix_Playing(static_cast<int>(ch)))
                Halt(static_cast<int>(ch));
    }

private:
    // MIX_MAX_VOLUME is 128, so 0.5 becomes 64.
    static int ToMixVolume(float v) { return static_cast<int>(std::lround(v * MIX_MAX_VOLUME)); }

    void Halt(int channel) {
        Mix_HaltChannel(channel);
        // Also covers a channel that was registered but is not playing. After this the mixer's
        // thread no longer uses the voice.
        Mix_UnregisterAllEffects(channel);
        voices_[channel]->done.store(true);
    }

    std::optional<LoadedClip> Wrap(Mix_Chunk* chunk, std::string& error) {
        if (!chunk) {
            error = Mix_GetError();
            return std::nullopt;
        }
        // alen is in bytes: 176400 bytes of 16-bit stereo make 44100 frames, one second at 44100
        // Hz. The new MixClip owns the chunk until Release frees both.
        auto* clip = new MixClip{chunk, static_cast<int64_t>(chunk->alen / (sizeof(int16_t) * channels_))};
        return LoadedClip{static_cast<double>(clip->frames) / frequency_, clip};
    }

    bool subsystem_ = false;
    bool mixInit_ = false;
    bool opened_ = false;
    bool ogg_ = false;
    int frequency_ = 44100;
    int channels_ = 2;
    // Held by pointer because the registered effect keeps a voice's address, which must survive
    // growth of the vector, and because atomics cannot be moved.
    std::vector<std::unique_ptr<MixVoice>> voices_;
};

}  // namespace

std::unique_ptr<AudioBackend> MakeMixerBackend(std::string& error) {
    auto backend = std::make_unique<MixerBackend>();
    // On failure the half-opened backend is destroyed here, which closes whatever stages had
    // succeeded.
    if (!backend->Open(error)) return nullptr;
    return backend;
}

}  // namespace engine::detail
