#pragma once
// Sound output: clips loaded by name from the audio folder and cached for the engine's
// lifetime, and a fixed number of mixer channels that AudioSource components play on.
//
// Two backends. The mixer backend (SDL2_mixer) plays through the sound card. The null backend
// plays nothing but keeps the same books: which clip each channel plays, at what volume and
// pitch, looping or not, paused or not, and how far along it is, with time taken from the
// engine frame. Headless runs and tests use it; a windowed run whose audio device cannot be
// opened falls back to it with a warning.
//
// Everything here runs on the main thread. Time (fades, the null backend's playback) moves
// with the engine frame's unscaled delta, so pausing the game does not freeze a fade.
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioSource;
namespace detail {
class AudioBackend;
}

// A decoded sound. Owned by Audio; the pointer stays valid as long as the engine lives.
class AudioClip {
public:
    const std::string& name() const { return name_; }
    // Seconds at normal pitch.
    float length() const { return static_cast<float>(length_); }

private:
    friend class Audio;
    std::string name_;
    double length_ = 0;
    void* handle_ = nullptr;
};

class Audio {
public:
    static constexpr int kDefaultChannels = 32;

    // Uses the null backend when asked to, or when the output device cannot be opened.
    explicit Audio(bool nullBackend);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    bool IsNull() const;

    // --- clips
    // Folder that clip names are relative to.
    void SetFolder(std::filesystem::path folder) { folder_ = std::move(folder); }
    const std::filesystem::path& Folder() const { return folder_; }
    // The clip "sfx/button.wav" (relative to the folder), loaded once and cached. WAV always;
    // OGG when the backend can decode it. nullptr, with one warning per name, when the file is
    // missing or cannot be decoded; asking again does not retry.
    const AudioClip* LoadClip(const std::string& name);
    // A clip made in code from mono samples (-1..1), cached under `name` like a loaded one;
    // replaces nothing: an existing name is returned as it is.
    const AudioClip* CreateClip(const std::string& name, std::span<const float> samples, int sampleRate);
    // A cached clip, without loading.
    const AudioClip* FindClip(const std::string& name) const;
    size_t ClipCount() const;

    // --- channels
    int ChannelCount() const { return static_cast<int>(channels_.size()); }
    // Grows or shrinks the mixer; voices on channels that go away stop.
    void SetChannelCount(int count);
    int BusyChannels() const;

    // What one channel is doing; `source` is nullptr for an idle channel.
    struct ChannelInfo {
        const AudioSource* source = nullptr;
        const AudioClip* clip = nullptr;
        float volume = 0;
        float pitch = 1;
        bool loop = false;
        bool oneShot = false;
        bool paused = false;
        double position = 0;  // seconds into the clip
    };
    ChannelInfo Channel(int channel) const;

    // Every start of a voice, most recent last; the last kHistory are kept. For tests.
    struct PlayRecord {
        int channel = -1;
        const AudioClip* clip = nullptr;
        float volume = 0;
        float pitch = 1;
        bool loop = false;
        bool oneShot = false;
    };
    static constexpr size_t kHistory = 256;
    std::vector<PlayRecord> History() const;
    uint64_t PlayCount() const { return playCount_; }
    void ClearHistory();

    // The engine calls this once per frame, before any component runs.
    void Update(float unscaledDelta);

private:
    friend class AudioSource;

    struct Voice {
        AudioSource* source = nullptr;
        const AudioClip* clip = nullptr;
        float volume = 0;
        float pitch = 1;
        bool loop = false;
        bool oneShot = false;
        bool paused = false;
        uint64_t serial = 0;  // start order, for choosing which voice to cut
    };

    void Attach(AudioSource* source);
    void Detach(AudioSource* source);
    // Starts a voice for `source`, on its current channel or a free one; when none is free the
    // oldest voice that does not loop is cut. -1 (with a warning) when every channel loops.
    int StartVoice(AudioSource* source, const AudioClip* clip, float volume, float pitch, bool loop, bool oneShot);
    void StopVoice(int channel);
    void PauseVoice(int channel, bool paused);
    void SetVoiceVolume(int channel, float volume);
    void SetVoicePitch(int channel, float pitch);
    bool VoiceActive(int channel) const;
    double VoicePosition(int channel) const;
    // Frees channels whose voice ended by itself.
    void Reap();
    const AudioClip* Store(const std::string& name, double length, void* handle);

    std::unique_ptr<detail::AudioBackend> backend_;
    std::filesystem::path folder_;
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips_;
    std::map<std::string, bool, std::less<>> failed_;
    std::vector<Voice> channels_;
    std::vector<AudioSource*> sources_;
    std::array<PlayRecord, kHistory> history_{};
    uint64_t playCount_ = 0;
    uint64_t serial_ = 0;
    bool warnedAllLooping_ = false;
};

}  // namespace engine
