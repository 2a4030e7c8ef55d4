#pragma once
// Reading and writing the sound files the game ships, without any audio device: the null
// backend reads lengths from headers, the content checks decode samples to measure them, and
// the synthesiser writes its renders through EncodeWavPcm16.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct WavInfo {
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    bool isFloat = false;
    int64_t frames = 0;
    double Length() const { return sampleRate > 0 ? static_cast<double>(frames) / sampleRate : 0.0; }
};

struct WavData {
    WavInfo info;
    // Interleaved, -1..1.
    std::vector<float> samples;
};

// What the numbers say about a sound: used to check that every clip is audible, unclipped
// and of a sensible length before it ships.
struct ClipStats {
    double length = 0;
    float peak = 0;              // largest absolute sample
    float rms = 0;               // over the whole clip
    float loudestWindowRms = 0;  // the loudest 50 ms: how loud a short effect feels
    int64_t clippedSamples = 0;  // samples at full scale
};

// PCM 8/16/24/32-bit integer or 32-bit float, plain or WAVE_FORMAT_EXTENSIBLE.
std::optional<WavInfo> ReadWavInfo(std::span<const uint8_t> bytes, std::string* error = nullptr);
std::optional<WavData> DecodeWav(std::span<const uint8_t> bytes, std::string* error = nullptr);
// 16-bit PCM; samples are clamped to -1..1 and rounded to nearest.
std::vector<uint8_t> EncodeWavPcm16(std::span<const float> samples, int sampleRate, int channels = 1);

// The length of an Ogg Vorbis stream, from its identification header and the granule position
// of its last page; nothing is decoded.
std::optional<double> OggVorbisLength(std::span<const uint8_t> bytes, std::string* error = nullptr);

ClipStats AnalyseClip(const WavData& wav);

std::optional<std::vector<uint8_t>> ReadFileBytes(const std::filesystem::path& file, std::string* error = nullptr);
bool WriteFileBytes(const std::filesystem::path& file, std::span<const uint8_t> bytes, std::string* error = nullptr);

}  // namespace engine
