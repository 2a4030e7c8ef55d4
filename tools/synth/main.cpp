// ironbrick-synth: renders our sound effects and music loops from their text descriptions.
//
//   ironbrick-synth [render] [--source DIR] [--out DIR]   write every sound as a WAV file
//   ironbrick-synth verify   [--source DIR] [--out DIR]   re-render in memory and compare with
//                                                        the files; fails when any differs
//   ironbrick-synth stats    [--source DIR] [--out DIR]   length, peak and loudness of each
//
// DIR defaults: the sources are assets/audio/synth/*.json, the output assets/audio. Every
// file is read whole before anything is written, so a typo writes nothing.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "Synth.h"
#include "engine/Audio/WavFile.h"
#include "engine/Content/JsonReader.h"

namespace {

constexpr const char* kUsage =
    "usage: ironbrick-synth [render|verify|stats] [--source DIR] [--out DIR]\n"
    "  render  write assets/audio/<name>.wav for every sound described in DIR (default)\n"
    "  verify  fail when a shipped file differs from what its description renders\n"
    "  stats   print length, peak and loudness of every sound\n";

// One rendered sound kept in two forms: the float samples, which stats measures, and the encoded
// WAV bytes, which render writes and verify compares. The file path is the output folder plus the
// sound's name.
struct Output {
    std::filesystem::path file;
    synth::Rendered sound;
    std::vector<uint8_t> wav;
};

// Converts linear amplitude to decibels, so 1.0 gives 0 and 0.5 gives about -6.0. The floor of
// 1e-9 keeps silence at -180 instead of minus infinity.
double Db(double v) { return 20.0 * std::log10(std::max(v, 1e-9)); }

// Renders every description in the folder into memory and returns true only if all of them
// succeeded. After a failure, outputs may still hold sounds from the good files, so the caller
// must check the result before using them.
bool RenderAll(const std::filesystem::path& source, const std::filesystem::path& out, std::vector<Output>& outputs) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // With the error code passed in, a folder that can't be opened gives an empty loop rather than
    // an exception, and the check below reports it. Subfolders are not searched.
    for (const auto& entry : std::filesystem::directory_iterator(source, ec))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    if (ec || files.empty()) {
        std::fprintf(stderr, "ironbrick-synth: no descriptions (*.json) in %s\n", source.c_str());
        return false;
    }
    // Directory order is unspecified, so sorting keeps messages and listings in the same order on
    // every machine.
    std::sort(files.begin(), files.end());
    bool ok = true;
    for (const auto& file : files) {
        engine::JsonReader r = engine::JsonReader::FromFile(file);
        std::vector<synth::Rendered> rendered;
        // The top-level key selects the kind of file. "sounds" is tested first, so a file that
        // also has "tracks" is read as effects only.
        if (r.Ok() && r.Has("sounds")) {
            int rate = 22050;
            auto effects = synth::ReadEffects(r, rate);
            if (r.Ok())
                for (const auto& e : effects) rendered.push_back(synth::RenderEffect(e, rate));
        } else if (r.Ok() && r.Has("tracks")) {
            auto music = synth::ReadMusic(r);
            if (r.Ok()) {
                std::string error;
                auto loop = synth::RenderMusic(music, error);
                // A render error goes into the reader, so it is printed and counted below just
                // like a reading error.
                if (!error.empty())
                    r.Fail(error);
                else
                    rendered.push_back(std::move(loop));
            }
        } else if (r.Ok()) {
            r.Fail("expected \"sounds\" (effects) or \"tracks\" (a music loop)");
        }
        for (const auto& e : r.Errors()) std::fprintf(stderr, "%s\n", e.c_str());
        // One bad file makes the result false for good, but the loop goes on so that a single run
        // reports the problems of all files.
        ok = r.Ok() && ok;
        for (auto& s : rendered) {
            Output o;
            o.file = out / (s.name + ".wav");
            // The name and samples must be used before the move below empties them.
            o.wav = engine::EncodeWavPcm16(s.samples, s.sampleRate, 1);
            o.sound = std::move(s);
            outputs.push_back(std::move(o));
        }
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    std::string command = "render";
    std::filesystem::path source = std::filesystem::path(IRONBRICK_ASSETS_DIR) / "audio" / "synth";
    std::filesystem::path out = std::filesystem::path(IRONBRICK_ASSETS_DIR) / "audio";
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // A flag given last, without a value, fails this test and ends up as an unknown argument.
        if ((a == "--source" || a == "--out") && i + 1 < argc) {
            (a == "--source" ? source : out) = argv[++i];
        } else if (a == "render" || a == "verify" || a == "stats") {
            command = a;
        } else if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else {
            std::fprintf(stderr, "ironbrick-synth: unknown argument '%s'\n%s", a.c_str(), kUsage);
            return 2;
        }
    }

    std::vector<Output> outputs;
    // Nothing has been written yet, so a failed description leaves the output folder untouched.
    if (!RenderAll(source, out, outputs)) return 1;

    size_t total = 0;
    int differing = 0;
    for (const auto& o : outputs) {
        total += o.wav.size();
        if (command == "render") {
            std::string error;
            // The first failed write ends the run; files written before it stay in place.
            if (!engine::WriteFileBytes(o.file, o.wav, &error)) {
                std::fprintf(stderr, "ironbrick-synth: %s %s\n", o.file.c_str(), error.c_str());
                return 1;
            }
        } else if (command == "verify") {
            auto shipped = engine::ReadFileBytes(o.file);
            // The whole file is compared, header included. Counting instead of stopping lets one
            // run list every mismatch.
            if (!shipped || *shipped != o.wav) {
                std::fprintf(stderr, "%s: %s\n", o.file.c_str(), shipped ? "differs from its description" : "missing");
                ++differing;
            }
        } else {
            // Stats measures the samples just rendered, not the file on disk. The sound is mono,
            // so frames equal samples.
            engine::WavData wav;
            wav.info.sampleRate = o.sound.sampleRate;
            wav.info.channels = 1;
            wav.info.frames = static_cast<int64_t>(o.sound.samples.size());
            wav.samples = o.sound.samples;
            auto s = engine::AnalyseClip(wav);
            std::printf("%-28s %6.3f s  peak %6.1f dBFS  loudest 50 ms %6.1f dBFS  rms %6.1f dBFS  %7zu bytes\n",
                        o.sound.name.c_str(), s.length, Db(s.peak), Db(s.loudestWindowRms), Db(s.rms), o.wav.size());
        }
    }
    if (command == "verify" && differing > 0) {
        std::fprintf(stderr, "ironbrick-synth: %d of %zu sounds are out of date; run ironbrick-synth render\n",
                     differing, outputs.size());
        return 1;
    }
    std::printf("%zu sounds, %.2f MB\n", outputs.size(), static_cast<double>(total) / (1024.0 * 1024.0));
    return 0;
}
