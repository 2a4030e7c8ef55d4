#pragma once
// What Audio needs from whoever produces sound. Internal to engine/Audio: game code talks to
// Audio and AudioSource only.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace engine::detail {

struct LoadedClip {
    double length = 0;
    void* handle = nullptr;  // the backend's own data for the clip
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual bool IsNull() const = 0;
    virtual std::optional<LoadedClip> LoadFile(const std::filesystem::path& file, std::string& error) = 0;
    virtual std::optional<LoadedClip> LoadWavBytes(std::span<const uint8_t> bytes, std::string& error) = 0;
    // Only called once no channel plays the clip any more.
    virtual void Release(void* handle) = 0;

    virtual void SetChannelCount(int count) = 0;
    // Starts `handle` on `channel` from its beginning, replacing whatever played there.
    virtual bool Start(int channel, void* handle, double length, float pitch, bool loop, float volume) = 0;
    virtual void Stop(int channel) = 0;
    virtual void Pause(int channel) = 0;
    virtual void Resume(int channel) = 0;
    virtual void SetVolume(int channel, float volume) = 0;
    virtual void SetPitch(int channel, float pitch) = 0;
    // False once the voice started on `channel` has ended by itself (a paused voice has not).
    virtual bool Active(int channel) = 0;
    // Seconds into the clip.
    virtual double Position(int channel) = 0;
    // Once per engine frame, with unscaled time.
    virtual void Update(float unscaledDelta) = 0;
};

std::unique_ptr<AudioBackend> MakeNullBackend();
// Opens the default output device; nullptr with `error` set when there is none.
std::unique_ptr<AudioBackend> MakeMixerBackend(std::string& error);

}  // namespace engine::detail
