/*
 * Turns WAV bytes into lengths or float samples and back, finds Ogg Vorbis lengths, and measures
 * decoded clips. Parse is the one gate for WAV input: ReadWavInfo and DecodeWav both go through
 * it, and the decoder relies on its checks for its pointer steps and sample count. AnalyseClip
 * works on what DecodeWav returns. Nothing is kept between calls; failures come back as an empty
 * optional or false, with the reason in `error` when the caller gave one.
 */
#include "engine/Audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

namespace engine {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
// With this tag the real encoding is in the sub-format field, so Parse replaces it before checking
// for PCM or float.
constexpr uint16_t kFormatExtensible = 0xFFFE;

// These readers build little-endian values byte by byte, so neither the host's byte order nor the
// pointer's alignment matters. They check no bounds; the caller must have done so.
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}
uint64_t U64(const uint8_t* p) { return static_cast<uint64_t>(U32(p)) | (static_cast<uint64_t>(U32(p + 4)) << 32); }

void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xff));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xff));
}
void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

// Returning false lets a bool function report and leave in one statement. Functions that return an
// optional call it and then return nullopt themselves.
bool Fail(std::string* error, const char* message) {
    if (error) *error = message;
    return false;
}

// Locates the format and data chunks; `dataOffset`/`dataSize` are clamped to the file.
bool Parse(std::span<const uint8_t> b, WavInfo& info, size_t& dataOffset, size_t& dataSize, std::string* error) {
    // Twelve bytes cover the tag, the RIFF size and the form type. The RIFF size is not consulted;
    // the span's own length is the limit.
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return Fail(error, "not a RIFF/WAVE file");
    bool haveFormat = false, haveData = false;
    uint16_t format = 0, blockAlign = 0;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        const uint8_t* chunk = b.data() + at;
        uint32_t size = U32(chunk + 4);
        size_t body = at + 8;
        // The loop condition guarantees body <= b.size(), so the subtraction cannot wrap. A data
        // chunk that claims more than the file holds is cut to what is there, so a truncated
        // recording still loads.
        size_t available = std::min<size_t>(size, b.size() - body);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (available < 16) return Fail(error, "format chunk too short");
            const uint8_t* f = b.data() + body;
            format = U16(f);
            info.channels = U16(f + 2);
            info.sampleRate = static_cast<int>(U32(f + 4));
            blockAlign = U16(f + 12);
            info.bitsPerSample = U16(f + 14);
            if (format == kFormatExtensible) {
                // The sub-format starts at byte 24 and is 16 bytes long, hence 40.
                if (available < 40) return Fail(error, "extensible format chunk too short");
                format = U16(f + 24);  // the first two bytes of the sub-format GUID
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            dataOffset = body;
            dataSize = available;
            haveData = true;
        }
        // Chunks are padded to an even size.
        at = body + size + (size & 1);
        // The two chunks may come in either order; whatever follows the second is not examined.
        if (haveFormat && haveData) break;
    }
    if (!haveFormat) return Fail(error, "no format chunk");
    if (!haveData) return Fail(error, "no data chunk");
    if (format != kFormatPcm && format != kFormatFloat)
        return Fail(error, "unsupported WAV encoding (PCM or float only)");
    info.isFloat = format == kFormatFloat;
    bool bitsOk = info.isFloat ? info.bitsPerSample == 32
                               : (info.bitsPerSample == 8 || info.bitsPerSample == 16 || info.bitsPerSample == 24 ||
                                  info.bitsPerSample == 32);
    if (!bitsOk) return Fail(error, "unsupported sample size");
    if (info.channels <= 0 || info.sampleRate <= 0) return Fail(error, "no channels or no sample rate");
    // Bytes for one sample of every channel: 16-bit stereo gives 2 * 16 / 8 = 4. The checks above
    // keep it above zero, which the division below needs.
    int frameBytes = info.channels * info.bitsPerSample / 8;
    // DecodeWav steps by sample width alone, so frames with extra padding would be read out of
    // step.
    if (blockAlign != frameBytes) return Fail(error, "block size does not match the sample format");
    // Rounds down, dropping a partial last frame: 1003 data bytes at 4 per frame give 250 frames.
    info.frames = static_cast<int64_t>(dataSize / static_cast<size_t>(frameBytes));
    return true;
}

}  // namespace

std::optional<WavInfo> ReadWavInfo(std::span<const uint8_t> bytes, std::string* error) {
    WavInfo info;
    size_t offset = 0, size = 0;
    if (!Parse(bytes, info, offset, size, error)) return std::nullopt;
    return info;
}

std::optional<WavData> DecodeWav(std::span<const uint8_t> bytes, std::string* error) {
    WavData wav;
    size_t offset = 0, size = 0;
    if (!Parse(bytes, wav.info, offset, size, error)) return std::nullopt;
    const int width = wav.info.bitsPerSample / 8;
    // Derived from the clamped data size, so the loop below stays inside `bytes` without a check
    // per sample.
    const size_t count = static_cast<size_t>(wav.info.frames) * static_cast<size_t>(wav.info.channels);
    wav.samples.resize(count);
    const uint8_t* p = bytes.data() + offset;
    for (size_t i = 0; i < count; ++i, p += width) {
        float v = 0;
        if (wav.info.isFloat) {
            // Copies the bit pattern into the float. Float samples are not scaled or clamped, so
            // they can lie outside -1..1.
            uint32_t raw = U32(p);
            std::memcpy(&v, &raw, sizeof v);
        } else if (width == 1) {
            // 8-bit WAV samples are unsigned with silence at 128: 0 becomes -1 and 255 becomes
            // about 0.992.
            v = (static_cast<int>(p[0]) - 128) / 128.f;
        } else if (width == 2) {
            v = static_cast<int16_t>(U16(p)) / 32768.f;
        } else if (width == 3) {
            // Places the three bytes at the top of the word so the right shift by 8 extends the
            // sign: FF FF FF becomes 0xFFFFFF00, then -1.
            int32_t s = static_cast<int32_t>((static_cast<uint32_t>(p[0]) << 8) | (static_cast<uint32_t>(p[1]) << 16) |
                                             (static_cast<uint32_t>(p[2]) << 24)) >>
                        8;
            v = static_cast<float>(s) / 8388608.f;
        } else {
            // Divides in double, so the only rounding is the final conversion to float.
            v = static_cast<float>(static_cast<double>(static_cast<int32_t>(U32(p))) / 2147483648.0);
        }
        wav.samples[i] = v;
    }
    return wav;
}

std::vector<uint8_t> EncodeWavPcm16(std::span<const float> samples, int sampleRate, int channels) {
    std::vector<uint8_t> out;
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size excludes its own tag and size field: the 44-byte header less 8, plus the
    // samples.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, kFormatPcm);
    Put16(out, static_cast<uint16_t>(channels));
    Put32(out, static_cast<uint32_t>(sampleRate));
    Put32(out, static_cast<uint32_t>(sampleRate * channels * 2));
    Put16(out, static_cast<uint16_t>(channels * 2));
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (float s : samples) {
        // NaN is replaced first because clamp would let it through and lround has no defined
        // result for it.
        float v = std::isnan(s) ? 0.f : std::clamp(s, -1.f, 1.f);
        // Scaling by 32767 keeps both ends in range: 1 gives 32767, -1 gives -32767 and 0.5 gives
        // 16384. The casts keep the two's complement bits of negative values.
        Put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(v * 32767.f))));
    }
    return out;
}

std::optional<double> OggVorbisLength(std::span<const uint8_t> b, std::string* error) {
    // Page header: "OggS", version, flags, granule (8), serial (4), sequence (4), crc (4),
    // segment count, segment table; the first page carries the identification packet.
    if (b.size() < 28 || std::memcmp(b.data(), "OggS", 4) != 0) {
        Fail(error, "not an Ogg stream");
        return std::nullopt;
    }
    size_t segments = b[26];
    // The packet follows the 27-byte fixed header and the segment table; with one segment it
    // starts at byte 28.
    size_t packet = 27 + segments;
    // Sixteen bytes reach the end of the sample rate, which sits at offset 12 of the packet. Type
    // 1 marks the identification packet.
    if (packet + 16 > b.size() || b[packet] != 1 || std::memcmp(b.data() + packet + 1, "vorbis", 6) != 0) {
        Fail(error, "not an Ogg Vorbis stream");
        return std::nullopt;
    }
    uint32_t rate = U32(b.data() + packet + 12);
    if (rate == 0) {
        Fail(error, "no sample rate");
        return std::nullopt;
    }
    // Searches backwards from the last offset where a 27-byte page header fits. The size check
    // above keeps the start from wrapping, and the decrement in the condition lets offset 0 be
    // tried too.
    for (size_t at = b.size() - 27 + 1; at-- > 0;) {
        if (std::memcmp(b.data() + at, "OggS", 4) != 0) continue;
        uint64_t granule = U64(b.data() + at + 6);
        if (granule == ~0ull) continue;  // a page that ends no packet
        // For Vorbis the granule position counts samples per channel, so the channel count plays
        // no part: 441000 at 44100 Hz is 10 seconds.
        return static_cast<double>(granule) / rate;
    }
    Fail(error, "no final page");
    return std::nullopt;
}

ClipStats AnalyseClip(const WavData& wav) {
    ClipStats s;
    s.length = wav.info.Length();
    const int ch = std::max(wav.info.channels, 1);
    double sum = 0;
    for (float v : wav.samples) {
        float a = std::fabs(v);
        s.peak = std::max(s.peak, a);
        // The largest positive 16-bit sample decodes to exactly 32767/32768, so a threshold of 1
        // would miss positive clipping.
        if (a >= 32767.f / 32768.f) ++s.clippedSamples;
        sum += static_cast<double>(v) * v;
    }
    if (!wav.samples.empty()) s.rms = static_cast<float>(std::sqrt(sum / static_cast<double>(wav.samples.size())));
    // Sliding 50 ms window over frames (all channels together).
    const size_t frames = wav.samples.size() / static_cast<size_t>(ch);
    // A twentieth of a second in frames: 2400 at 48000 Hz. Rates below 20 would give zero, hence
    // the minimum of one.
    const size_t window = std::max<size_t>(1, static_cast<size_t>(wav.info.sampleRate / 20));
    if (frames == 0) return s;
    std::vector<double> frameEnergy(frames);
    for (size_t f = 0; f < frames; ++f) {
        double e = 0;
        for (int c = 0; c < ch; ++c) {
            double v = wav.samples[f * ch + c];
            e += v * v;
        }
        // Averaging over the channels keeps the window figure on the same scale as `rms`, whatever
        // the channel count.
        frameEnergy[f] = e / ch;
    }
    double running = 0;
    double best = 0;
    // A clip shorter than the window is measured over its whole length instead of being diluted
    // with silence.
    size_t span = std::min(window, frames);
    for (size_t f = 0; f < frames; ++f) {
        running += frameEnergy[f];
        // Drops the frame that just left the window, so each step costs the same however long the
        // window is. With a span of 3, frame 3 removes frame 0.
        if (f >= span) running -= frameEnergy[f - span];
        if (f + 1 >= span) best = std::max(best, running / static_cast<double>(span));
    }
    s.loudestWindowRms = static_cast<float>(std::sqrt(std::max(best, 0.0)));
    return s;
}

std::optional<std::vector<uint8_t>> ReadFileBytes(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Fail(error, "cannot be read");
        return std::nullopt;
    }
    // Stream buffer iterators copy raw bytes without skipping whitespace. An empty file gives an
    // empty vector, not a failure.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return bytes;
}

bool WriteFileBytes(const std::filesystem::path& file, std::span<const uint8_t> bytes, std::string* error) {
    std::error_code ec;
    // The error code is not examined: if the folder could not be made, opening the file fails and
    // reports it.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return Fail(error, "cannot be written");
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) return Fail(error, "cannot be written");
    return true;
}

}  // namespace engine
