// Plays nothing, keeps the books: clip lengths come from the file headers and every voice's
// position moves with the engine frame at its pitch, so a one-shot ends when it would have
// been heard to end.
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/Audio/AudioBackend.h"
#include "engine/Audio/WavFile.h"

namespace engine::detail {
namespace {

// Holds a copy of the length that LoadedClip also carries. Playback does not read it, because
// Start is handed the length directly.
struct NullClip {
    double length = 0;
};

class NullBackend final : public AudioBackend {
public:
    bool IsNull() const override { return true; }

    // The first four bytes choose the parser, not the file extension. The size test comes first so
    // that memcmp stays inside a shorter file, which then goes to the WAV parser.
    std::optional<LoadedClip> LoadFile(const std::filesystem::path& file, std::string& error) override {
        auto bytes = ReadFileBytes(file, &error);
        if (!bytes) return std::nullopt;
        std::optional<double> length;
        if (bytes->size() >= 4 && std::memcmp(bytes->data(), "OggS", 4) == 0) {
            length = OggVorbisLength(*bytes, &error);
        } else if (auto info = ReadWavInfo(*bytes, &error)) {
            length = info->Length();
        }
        if (!length) return std::nullopt;
        // The handle is a raw owning pointer: it lives until it is passed to Release, which casts
        // it back to NullClip.
        return LoadedClip{*length, new NullClip{*length}};
    }

    std::optional<LoadedClip> LoadWavBytes(std::span<const uint8_t> bytes, std::string& error) override {
        auto info = ReadWavInfo(bytes, &error);
        if (!info) return std::nullopt;
        return LoadedClip{info->Length(), new NullClip{info->Length()}};
    }

    void Release(void* handle) override { delete static_cast<NullClip*>(handle); }

    // Must run before a channel is used, since the other methods index voices_ unchecked. Growing
    // adds idle voices and leaves existing ones playing.
    void SetChannelCount(int count) override { voices_.resize(static_cast<size_t>(count)); }

    bool Start(int channel, void* /*handle*/, double length, float pitch, bool loop, float volume) override {
        // Replaces the whole voice, so a restart on a busy channel begins at zero and unpaused.
        // The values follow the field order of Voice.
        voices_[channel] = Voice{true, length, pitch, loop, false, 0.0, volume};
        return true;
    }
    void Stop(int channel) override { voices_[channel] = Voice{}; }
    // A paused voice still counts as active; only Update passes over it.
    void Pause(int channel) override { voices_[channel].paused = true; }
    void Resume(int channel) override { voices_[channel].paused = false; }
    void SetVolume(int channel, float volume) override { voices_[channel].volume = volume; }
    void SetPitch(int channel, float pitch) override { voices_[channel].pitch = pitch; }
    bool Active(int channel) override { return voices_[channel].active; }
    double Position(int channel) override { return voices_[channel].position; }

    void Update(float unscaledDelta) override {
        for (Voice& v : voices_) {
            if (!v.active || v.paused) continue;
            // Position is in clip seconds: at pitch 2 and a delta of 0.1 it gains 0.2, so a 0.5
            // clip passes its end on the third frame at 0.6.
            v.position += static_cast<double>(unscaledDelta) * v.pitch;
            // The tolerance lets a position that rounding left just short of the end count as
            // finished.
            if (v.position + 1e-9 < v.length) continue;
            if (!v.loop) {
                v = Voice{};
            } else {
                // Keeps the overshoot so loops do not drift: 0.6 in a 0.5 clip continues from 0.1.
                // A zero length would make fmod return NaN.
                v.position = v.length > 0 ? std::fmod(v.position, v.length) : 0.0;
            }
        }
    }

private:
    struct Voice {
        bool active = false;
        double length = 0;
        float pitch = 1;
        bool loop = false;
        bool paused = false;
        double position = 0;
        float volume = 0;
    };
    std::vector<Voice> voices_;
};

}  // namespace

std::unique_ptr<AudioBackend> MakeNullBackend() { return std::make_unique<NullBackend>(); }

}  // namespace engine::detail
