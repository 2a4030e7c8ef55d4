/*
 * Turns JSON descriptions of sound effects and looped music into normalised float samples.
 * ReadEffects and ReadMusic fill the spec structs and report bad input through the reader;
 * RenderEffect and RenderMusic then turn a spec into a buffer of doubles. Both renderers share one
 * path: RenderVoice adds oscillator, filter and envelope output into the buffer, ApplyEcho adds
 * delayed copies, and Finish applies one final gain from a loudness measure and a peak limit.
 * Effects cut whatever runs past their end, while music wraps it to the start so the loop joins
 * up. Noise seeds come from the spec or from hashed names, so the same spec renders the same
 * noise.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <sstream>

#include <fmt/format.h>

namespace synth {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kClickSeconds = 0.0015;  // every voice ends with a short ramp: no clicks

const std::set<std::string> kWaves = {"square", "triangle", "saw", "sine", "noise"};
const std::set<std::string> kVoiceKeys = {
    "wave",   "duty",  "freq",    "freqEnd", "bend",      "sweep",   "notes",      "noteLength", "vibrato",
    "attack", "decay", "sustain", "release", "curve",     "lowpass", "lowpassEnd", "poles",      "highpass",
    "crush",  "gain",  "start",   "length",  "transpose", "fixed",   "seed"};

// FNV-1a: xor the byte in first, then multiply. The result depends on the bytes alone, unlike
// std::hash, whose values may differ between standard libraries, so seeds derived from it stay the
// same everywhere.
uint32_t Fnv(const std::string& text, uint32_t h = 2166136261u) {
    for (unsigned char c : text) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

// Amplitude decibels, hence the 20: 0 dB gives 1, -12 dB about 0.251, -1 dB about 0.891.
double DbToLinear(double db) { return std::pow(10.0, db / 20.0); }

// Reports keys outside the allowed set, so a misspelt setting is an error instead of silently
// keeping its default. A new setting must be added to the matching set as well as read.
void CheckKeys(engine::JsonReader& r, const std::set<std::string>& allowed) {
    if (!r.IsObject()) return;
    for (const auto& [key, value] : r.Value().items())
        if (!allowed.count(key)) r.Fail(key, "unknown key");
}

// Returns true if the key is there and Float accepts it. Otherwise `out` is left as it was, so
// callers put the default in `out` before the call.
bool Number(engine::JsonReader& r, const std::string& key, double& out) {
    float v = static_cast<float>(out);
    if (!r.Has(key)) return false;
    if (!r.Float(key, v, v)) return false;
    // Read through the text so "0.1" stays 0.1 and not the float nearest to it.
    out = r.Value()[key].get<double>();
    return true;
}

// Leaves `out` empty when the key is absent, which lets the renderers tell "not given" from an
// explicit 0.
void Optional(engine::JsonReader& r, const std::string& key, std::optional<double>& out) {
    double v = 0;
    if (Number(r, key, v)) out = v;
}

// Without an "echo" block the spec keeps the values it came with. The block's delay must be above
// 0; ApplyEcho does nothing for a delay or count of 0 or less.
void ReadEcho(engine::JsonReader& r, EchoSpec& echo) {
    auto e = r.Child("echo", true);
    if (!e) return;
    CheckKeys(*e, {"delay", "feedback", "count"});
    Number(*e, "delay", echo.delay);
    Number(*e, "feedback", echo.feedback);
    int32_t count = 2;
    e->Int("count", count, 2);
    echo.count = count;
    if (echo.delay <= 0) e->Fail("delay", "must be above 0");
}

// Shared by effect voices and instrument layers. Settings read through Number or Optional keep the
// value VoiceSpec was constructed with when the key is missing.
VoiceSpec ReadVoice(engine::JsonReader& v) {
    VoiceSpec s;
    CheckKeys(v, kVoiceKeys);
    v.String("wave", s.wave, "square");
    if (!kWaves.count(s.wave)) v.Fail("wave", "expected square, triangle, saw, sine or noise");
    Number(v, "duty", s.duty);
    Number(v, "freq", s.freq);
    Optional(v, "freqEnd", s.freqEnd);
    Optional(v, "bend", s.bend);
    std::string sweep = "exp";
    v.String("sweep", sweep, "exp");
    if (sweep != "exp" && sweep != "linear") v.Fail("sweep", "expected exp or linear");
    s.sweepExp = sweep == "exp";
    if (v.Has("notes")) {
        const auto& notes = v.Value()["notes"];
        if (!notes.is_array())
            v.Fail("notes", "expected a list of semitone offsets");
        else
            for (const auto& n : notes) {
                if (n.is_number())
                    s.notes.push_back(n.get<double>());
                else
                    v.Fail("notes", "expected numbers");
            }
    }
    Number(v, "noteLength", s.noteLength);
    if (v.Has("vibrato")) {
        const auto& vib = v.Value()["vibrato"];
        if (!vib.is_array() || vib.size() != 2 || !vib[0].is_number() || !vib[1].is_number())
            v.Fail("vibrato", "expected [rate Hz, depth semitones]");
        else {
            s.vibratoRate = vib[0].get<double>();
            s.vibratoDepth = vib[1].get<double>();
        }
    }
    Number(v, "attack", s.attack);
    Number(v, "decay", s.decay);
    Number(v, "sustain", s.sustain);
    Number(v, "release", s.release);
    Number(v, "curve", s.curve);
    Number(v, "lowpass", s.lowpass);
    Optional(v, "lowpassEnd", s.lowpassEnd);
    int32_t poles = 1, crush = 0, seed = 0;
    v.Int("poles", poles, 1);
    // RenderVoice keeps its filter state in an array of three, one slot per pole, so raising this
    // limit means enlarging `lp` there too.
    if (poles < 1 || poles > 3) v.Fail("poles", "1 to 3");
    s.poles = poles;
    Number(v, "highpass", s.highpass);
    v.Int("crush", crush, 0);
    s.crush = crush;
    Number(v, "gain", s.gain);
    Number(v, "start", s.start);
    Optional(v, "length", s.length);
    Number(v, "transpose", s.transpose);
    v.Bool("fixed", s.fixed, false);
    // A seed of 0 stands for "not given": the renderers then hash one from the names and
    // positions.
    v.Int("seed", seed, 0);
    s.seed = static_cast<uint32_t>(seed);
    // RenderVoice divides the time by noteLength to pick the current note, so it can't be 0.
    if (s.noteLength <= 0) v.Fail("noteLength", "must be above 0");
    // The ends are excluded because a square with duty 0 or 1 would never switch level and so make
    // no tone.
    if (s.duty <= 0 || s.duty >= 1) v.Fail("duty", "between 0 and 1");
    return s;
}

// Correction that smooths a jump of the waveform over one sample on either side, which reduces
// aliasing. `t` is the phase since the jump, from 0 to 1, and `dt` the phase step per sample.
// Right at the jump (t = 0) it returns -1, and just before it (t near 1) almost +1, so a square's
// rising edge passes through 0 instead of leaping from -1 to 1.
double PolyBlep(double t, double dt) {
    if (dt <= 0) return 0;
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0;
}

// Volume over time in seconds: a linear attack to 1, a curved decay to `sustain`, then a linear
// release from `holdEnd`. AttackDecay divides by `attack`, which RenderVoice keeps at 0.0005 or
// more.
struct Envelope {
    double attack, decay, sustain, release, curve, holdEnd;
    double AttackDecay(double t) const {
        if (t < attack) return t / attack;
        t -= attack;
        if (decay <= 0 || t >= decay) return sustain;
        // With sustain 0.5, decay 0.2 and curve 2, a point 0.1 s into the decay gives 0.5 + 0.5 *
        // 0.5^2 = 0.625. A larger curve drops faster at first.
        return sustain + (1.0 - sustain) * std::pow(1.0 - t / decay, curve);
    }
    double At(double t) const {
        if (t < holdEnd) return AttackDecay(t);
        if (release <= 0) return 0;
        // The release starts from the level reached at holdEnd, not from `sustain`, so a note let
        // go during its attack or decay fades without a jump.
        return AttackDecay(holdEnd) * std::max(0.0, 1.0 - (t - holdEnd) / release);
    }
};

// Adds one voice to `out` from sample `offset`: `length` seconds in all, held until
// `holdEnd`, sweeping from f0 to f1. With `wrap`, samples past the end land at the start.
void RenderVoice(const VoiceSpec& v, int sampleRate, double f0, double f1, double length, double holdEnd, double gain,
                 uint32_t seed, std::vector<double>& out, int64_t offset, bool wrap) {
    const auto n = static_cast<int64_t>(std::llround(length * sampleRate));
    if (n <= 0 || out.empty()) return;
    const double sr = sampleRate;
    const Envelope env{std::max(v.attack, 0.0005), v.decay, v.sustain, v.release, v.curve, holdEnd};
    // Without a lowpassEnd both ends are equal, and the cutoff stays constant.
    const double lp0 = v.lowpass, lp1 = v.lowpassEnd.value_or(v.lowpass);
    const double hpA = v.highpass > 0 ? 1.0 - std::exp(-kTwoPi * v.highpass / sr) : 0;
    const auto clickSamples = static_cast<int64_t>(kClickSeconds * sr);
    // An exponential sweep needs the ratio f1 / f0, so it falls back to linear if either end is 0
    // or less. Halfway from 400 to 100 Hz the exponential sweep is at 200 Hz, the linear one at
    // 250.
    const bool exp = v.sweepExp && f0 > 0 && f1 > 0;
    double phase = 0, noise = 0, lp[3] = {0, 0, 0}, hp = 0;
    // Xorshift never leaves a state of 0, so a zero seed is replaced by a fixed non-zero one.
    uint32_t rng = seed ? seed : 0x9E3779B9u;
    auto nextNoise = [&rng] {
        rng ^= rng << 13;
        rng ^= rng >> 17;
        rng ^= rng << 5;
        // The state lies between 1 and 2^32 - 1, so dividing by 2^31 and subtracting 1 gives a
        // value strictly between -1 and 1.
        return static_cast<double>(rng) / 2147483648.0 - 1.0;
    };
    const auto size = static_cast<int64_t>(out.size());
    for (int64_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / sr;
        const double x = static_cast<double>(i) / static_cast<double>(n);
        double f = exp ? f0 * std::pow(f1 / f0, x) : f0 + (f1 - f0) * x;
        // The semitone offsets are stepped through in a loop. With three notes of 0.05 s, t = 0.16
        // gives step 3 % 3 = 0, the first note again. They multiply the swept frequency, so sweep
        // and notes combine.
        if (!v.notes.empty()) {
            auto step = static_cast<size_t>(t / v.noteLength) % v.notes.size();
            f *= std::pow(2.0, v.notes[step] / 12.0);
        }
        if (v.vibratoDepth != 0) f *= std::pow(2.0, v.vibratoDepth * std::sin(kTwoPi * v.vibratoRate * t) / 12.0);
        // Phase advance per sample, in cycles. A negative frequency counts as 0, so the phase
        // never runs backwards.
        const double dt = std::max(f, 0.0) / sr;
        double s = 0;
        if (v.wave == "square") {
            // The square jumps twice per cycle: up at phase 0 and down at `duty`. The second
            // correction is subtracted, with the phase shifted so that the falling edge sits at 0:
            // for duty 0.25, phase 0.25 becomes fmod(1.0, 1) = 0.
            s = (phase < v.duty ? 1.0 : -1.0) + PolyBlep(phase, dt) -
                PolyBlep(std::fmod(phase + 1.0 - v.duty, 1.0), dt);
        } else if (v.wave == "saw") {
            // The saw jumps down once per cycle, from 1 to -1, hence a single subtracted
            // correction.
            s = 2.0 * phase - 1.0 - PolyBlep(phase, dt);
        } else if (v.wave == "triangle") {
            // Runs from -1 at phase 0 up to 1 at 0.5 and back. It has corners but no jumps, so
            // PolyBlep isn't applied.
            s = 1.0 - 4.0 * std::fabs(phase - 0.5);
        } else if (v.wave == "sine") {
            s = std::sin(kTwoPi * phase);
        } else {  // noise, held between changes at `f` per second
            // A new value is drawn when the phase is about to wrap, so a low `f` gives coarse,
            // rumbling noise. At 0 or below, or from the sample rate up, each sample gets a fresh
            // value, which is plain white noise.
            if (i == 0 || f <= 0 || f >= sr || phase + dt >= 1.0) noise = nextNoise();
            s = noise;
        }
        phase += dt;
        // Subtracting the floor instead of 1 brings the phase back below 1 even when a very high
        // frequency advances several cycles in one sample.
        if (phase >= 1.0) phase -= std::floor(phase);
        if (v.crush > 0) {
            // Rounds to steps of 1/q. With crush 4, q is 8, and 0.3 becomes round(2.4) / 8 = 0.25.
            // This comes before the filters, so the lowpass can soften the harshness it adds.
            double q = std::pow(2.0, v.crush - 1);
            s = std::round(s * q) / q;
        }
        if (lp0 > 0) {
            // The cutoff glides exponentially over the voice if both ends are above 0; otherwise
            // it stays at lp0.
            double fc = lp0 > 0 && lp1 > 0 ? lp0 * std::pow(lp1 / lp0, x) : lp0;
            // Smoothing factor of a one-pole filter. The cutoff is capped at 0.45 of the sample
            // rate, just under the highest frequency the samples can hold.
            double a = 1.0 - std::exp(-kTwoPi * std::min(fc, sr * 0.45) / sr);
            double in = s;
            // Each pole filters the output of the one before, so more poles cut more steeply.
            for (int p = 0; p < v.poles; ++p) {
                lp[p] += a * (in - lp[p]);
                in = lp[p];
            }
            s = in;
        }
        if (hpA > 0) {
            // `hp` follows the slow part of the signal, and subtracting it leaves the fast part: a
            // highpass built from a lowpass.
            hp += hpA * (s - hp);
            s -= hp;
        }
        double e = env.At(t);
        // At 22050 Hz the ramp is 33 samples long: the factor falls from 32/33 to 1/33 on the last
        // sample. It multiplies the envelope, so it also covers voices that have no release.
        if (n - i < clickSamples) e *= static_cast<double>(n - i) / static_cast<double>(clickSamples);
        int64_t at = offset + i;
        if (wrap)
            at %= size;
        else if (at >= size)
            break;
        // Adds instead of assigning, so voices and overlapping notes mix in the same buffer.
        out[static_cast<size_t>(at)] += s * e * gain;
    }
}

void ApplyEcho(std::vector<double>& buffer, const EchoSpec& echo, int sampleRate, bool wrap) {
    if (echo.count <= 0 || echo.delay <= 0) return;
    // The copies are taken from the untouched signal. Reading from `buffer` would echo echoes
    // already added and change the gains.
    const std::vector<double> dry = buffer;
    const auto size = static_cast<int64_t>(buffer.size());
    for (int k = 1; k <= echo.count; ++k) {
        const auto shift = static_cast<int64_t>(std::llround(echo.delay * k * sampleRate));
        // Copy k comes k delays later at feedback^k: with delay 0.1 and feedback 0.5, 0.5 at 0.1 s
        // and 0.25 at 0.2 s.
        const double g = std::pow(echo.feedback, k);
        for (int64_t i = 0; i < size; ++i) {
            int64_t at = i + shift;
            if (wrap)
                at %= size;
            else if (at >= size)
                break;
            buffer[static_cast<size_t>(at)] += dry[static_cast<size_t>(i)] * g;
        }
    }
}

double Peak(const std::vector<double>& b) {
    double p = 0;
    for (double v : b) p = std::max(p, std::fabs(v));
    return p;
}

// Highest RMS over any 50 ms stretch, or over the whole buffer if that is shorter. Effects use
// this because silence around a short hit would pull a whole-buffer average down and make the hit
// too loud after Finish.
double LoudestWindowRms(const std::vector<double>& b, int sampleRate) {
    const size_t window = std::min(b.size(), static_cast<size_t>(sampleRate / 20));
    if (window == 0) return 0;
    double running = 0, best = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        running += b[i] * b[i];
        // Sliding sum: the square that leaves the window is taken off, which keeps this to one
        // pass. Rounding may push the sum slightly below 0, hence the max before the square root.
        if (i >= window) running -= b[i - window] * b[i - window];
        if (i + 1 >= window) best = std::max(best, running / static_cast<double>(window));
    }
    return std::sqrt(std::max(best, 0.0));
}

double Rms(const std::vector<double>& b) {
    double sum = 0;
    for (double v : b) sum += v * v;
    return b.empty() ? 0 : std::sqrt(sum / static_cast<double>(b.size()));
}

// `measured` is the caller's loudness measure as a linear value; `loudness` and `ceiling` are in
// dB. A silent buffer gets gain 0, which avoids dividing by zero.
Rendered Finish(const std::string& name, std::vector<double>& buffer, int sampleRate, double loudness, double ceiling,
                double measured) {
    const double peak = Peak(buffer);
    double gain = 0;
    // The smaller gain wins, so the peak limit takes priority over loudness. For -12 and -1 dB,
    // measured 0.5 and peak 2: 0.251 / 0.5 = 0.502 against 0.891 / 2 = 0.446, so 0.446 is used and
    // the sound ends up quieter than asked.
    if (peak > 0 && measured > 0) gain = std::min(DbToLinear(loudness) / measured, DbToLinear(ceiling) / peak);
    Rendered r;
    r.name = name;
    r.sampleRate = sampleRate;
    r.samples.resize(buffer.size());
    for (size_t i = 0; i < buffer.size(); ++i) r.samples[i] = static_cast<float>(buffer[i] * gain);
    return r;
}

// Hashing name and index gives voices different noise. Renaming a sound or reordering its voices
// therefore changes the noise of voices that have no seed of their own.
uint32_t VoiceSeed(const VoiceSpec& v, const std::string& name, size_t index) {
    return v.seed ? v.seed : Fnv(fmt::format("{}#{}", name, index));
}

}  // namespace

// Takes a letter A to G, an optional # or b, and one octave digit 0 to 8; anything else gives
// nullopt. A4 is (4 + 1) * 12 + 9 = 69, thus 440 Hz; Bb3 is 48 + 10 = 58, about 233.1 Hz.
// ReadMusic uses it to validate tokens, RenderMusic to get the pitch.
std::optional<double> NoteFrequency(const std::string& token) {
    static const int kBase[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (token.size() < 2 || token[0] < 'A' || token[0] > 'G') return std::nullopt;
    int semis = kBase[token[0] - 'A'];
    size_t at = 1;
    if (token[at] == '#') {
        ++semis;
        ++at;
    } else if (token[at] == 'b') {
        --semis;
        ++at;
    }
    // The length is tested first, so a token such as "C#" is rejected before the missing octave
    // digit is read.
    if (at + 1 != token.size() || token[at] < '0' || token[at] > '8') return std::nullopt;
    int octave = token[at] - '0';
    int midi = (octave + 1) * 12 + semis;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

std::vector<EffectSpec> ReadEffects(engine::JsonReader& r, int& sampleRate) {
    std::vector<EffectSpec> out;
    CheckKeys(r, {"version", "sampleRate", "loudness", "ceiling", "sounds"});
    int32_t version = 1, rate = 22050;
    r.Int("version", version, 1);
    if (version != 1) r.Fail("version", "expected 1");
    r.Int("sampleRate", rate, 22050);
    sampleRate = rate;
    // Read before the sounds, because these file-wide values become the defaults that a sound may
    // override.
    double loudness = -12, ceiling = -1;
    Number(r, "loudness", loudness);
    Number(r, "ceiling", ceiling);
    std::set<std::string> names;
    r.Each("sounds", [&](engine::JsonReader& s, size_t) {
        CheckKeys(s, {"name", "length", "loudness", "ceiling", "voices", "echo", "note"});
        EffectSpec e;
        e.loudness = loudness;
        e.ceiling = ceiling;
        s.String("name", e.name);
        // The insert fails on a name already seen, which is how duplicates are found.
        if (!names.insert(e.name).second) s.Fail("name", "a second sound with this name");
        if (!Number(s, "length", e.length) || e.length <= 0) s.Fail("length", "expected seconds above 0");
        Number(s, "loudness", e.loudness);
        Number(s, "ceiling", e.ceiling);
        s.Each("voices", [&](engine::JsonReader& v, size_t) { e.voices.push_back(ReadVoice(v)); });
        ReadEcho(s, e.echo);
        out.push_back(std::move(e));
    });
    return out;
}

// Instruments and patterns are read before tracks because tracks are checked against both by name.
// RenderMusic looks the names up with at(), which throws on an unknown one.
MusicSpec ReadMusic(engine::JsonReader& r) {
    MusicSpec m;
    CheckKeys(r, {"version", "name", "sampleRate", "bpm", "stepsPerBeat", "beatsPerBar", "bars", "loudness", "ceiling",
                  "instruments", "patterns", "tracks", "note"});
    int32_t version = 1;
    r.Int("version", version, 1);
    r.String("name", m.name);
    r.Int("sampleRate", m.sampleRate, 22050);
    Number(r, "bpm", m.bpm);
    r.Int("stepsPerBeat", m.stepsPerBeat, 4);
    r.Int("beatsPerBar", m.beatsPerBar, 4);
    r.Int("bars", m.bars);
    Number(r, "loudness", m.loudness);
    Number(r, "ceiling", m.ceiling);
    if (auto inst = r.Child("instruments")) {
        if (inst->IsObject())
            for (const auto& [key, value] : inst->Value().items()) {
                auto one = inst->Child(key);
                if (!one) continue;
                CheckKeys(*one, {"layers", "gate", "echo"});
                InstrumentSpec entry;
                Number(*one, "gate", entry.gate);
                one->Each("layers", [&](engine::JsonReader& v, size_t) { entry.layers.push_back(ReadVoice(v)); });
                ReadEcho(*one, entry.echo);
                m.instruments[key] = std::move(entry);
            }
    }
    if (auto pats = r.Child("patterns")) {
        if (pats->IsObject())
            for (const auto& [key, value] : pats->Value().items()) {
                if (!value.is_string()) {
                    pats->Fail(key, "expected a text of tokens");
                    continue;
                }
                std::istringstream in(value.get<std::string>());
                std::vector<std::string> tokens;
                for (std::string t; in >> t;) {
                    // Bar lines are for the reader of the text and take no step: "C4! - | . x"
                    // gives four tokens.
                    if (t == "|") continue;
                    // A trailing '!' marks an accent. It is removed for the check but kept in the
                    // stored token, where RenderMusic looks for it.
                    std::string bare = !t.empty() && t.back() == '!' ? t.substr(0, t.size() - 1) : t;
                    if (bare != "." && bare != "-" && bare != "x" && !NoteFrequency(bare))
                        pats->Fail(key, fmt::format("'{}' is not a note, '.', '-' or 'x'", t));
                    tokens.push_back(t);
                }
                m.patterns[key] = std::move(tokens);
            }
    }
    r.Each("tracks", [&](engine::JsonReader& t, size_t) {
        CheckKeys(t, {"instrument", "gain", "sequence"});
        TrackSpec track;
        t.String("instrument", track.instrument);
        if (!m.instruments.count(track.instrument)) t.Fail("instrument", "no such instrument");
        Number(t, "gain", track.gain);
        t.Each("sequence", [&](engine::JsonReader& p, size_t) {
            if (!p.Value().is_string() || !m.patterns.count(p.Value().get<std::string>()))
                p.Fail("expected the name of a pattern");
            else
                track.sequence.push_back(p.Value().get<std::string>());
        });
        m.tracks.push_back(std::move(track));
    });
    // RenderMusic divides by bpm and stepsPerBeat, and bars and beatsPerBar set the loop length.
    if (m.bpm <= 0 || m.bars <= 0 || m.stepsPerBeat <= 0 || m.beatsPerBar <= 0)
        r.Fail("bpm, bars, stepsPerBeat and beatsPerBar must be above 0");
    return m;
}

Rendered RenderEffect(const EffectSpec& entry, int sampleRate) {
    std::vector<double> buffer(static_cast<size_t>(std::llround(entry.length * sampleRate)), 0.0);
    for (size_t i = 0; i < entry.voices.size(); ++i) {
        const VoiceSpec& v = entry.voices[i];
        // Without its own length, a voice lasts from its start to the end of the sound.
        double length = v.length.value_or(entry.length - v.start);
        // An explicit freqEnd wins over bend, which is in semitones: bend 12 ends an octave up, at
        // twice freq.
        double f1 = v.freqEnd ? *v.freqEnd : v.bend ? v.freq * std::pow(2.0, *v.bend / 12.0) : v.freq;
        // The release lies inside the voice's length here, so the hold ends `release` seconds
        // before the voice does.
        RenderVoice(v, sampleRate, v.freq, f1, length, length - v.release, v.gain, VoiceSeed(v, entry.name, i), buffer,
                    static_cast<int64_t>(std::llround(v.start * sampleRate)), false);
    }
    ApplyEcho(buffer, entry.echo, sampleRate, false);
    // A voice longer than the sound is cut: ramp the very end down.
    const auto ramp = std::min(buffer.size(), static_cast<size_t>(0.003 * sampleRate));
    for (size_t i = 0; i < ramp; ++i)
        buffer[buffer.size() - 1 - i] *= static_cast<double>(i) / static_cast<double>(ramp);
    return Finish(entry.name, buffer, sampleRate, entry.loudness, entry.ceiling, LoudestWindowRms(buffer, sampleRate));
}

// On failure sets `error` and returns an empty Rendered; on success `error` isn't touched, so the
// caller should pass it in empty.
Rendered RenderMusic(const MusicSpec& entry, std::string& error) {
    const int sr = entry.sampleRate;
    // At 120 bpm and 4 steps per beat a step lasts 0.125 s. Two bars of 4 beats make 32 steps, so
    // 4 s, or 88200 samples at 22050 Hz.
    const double stepSeconds = 60.0 / entry.bpm / entry.stepsPerBeat;
    const int64_t steps = static_cast<int64_t>(entry.bars) * entry.beatsPerBar * entry.stepsPerBeat;
    std::vector<double> mix(static_cast<size_t>(std::llround(static_cast<double>(steps) * stepSeconds * sr)), 0.0);
    for (size_t ti = 0; ti < entry.tracks.size(); ++ti) {
        const TrackSpec& track = entry.tracks[ti];
        std::vector<std::string> tokens;
        for (const auto& p : track.sequence) {
            const auto& pat = entry.patterns.at(p);
            tokens.insert(tokens.end(), pat.begin(), pat.end());
        }
        // The patterns of a track must fill the loop exactly, since tokens are indexed by step up
        // to `steps` below.
        if (static_cast<int64_t>(tokens.size()) != steps) {
            error = fmt::format("{}: track {} ({}) has {} steps; the loop has {}", entry.name, ti, track.instrument,
                                tokens.size(), steps);
            return {};
        }
        const InstrumentSpec& inst = entry.instruments.at(track.instrument);
        // A buffer per track, so that the instrument's echo is applied to this track alone before
        // mixing.
        std::vector<double> part(mix.size(), 0.0);
        for (int64_t s = 0; s < steps; ++s) {
            std::string token = tokens[static_cast<size_t>(s)];
            bool accent = !token.empty() && token.back() == '!';
            if (accent) token.pop_back();
            // A '-' is counted by the note it prolongs, so on its own turn it starts nothing.
            // After a rest or at the start of the loop it is silent.
            if (token == "." || token == "-") continue;
            int64_t held = 1;
            while (s + held < steps && tokens[static_cast<size_t>(s + held)] == "-") ++held;
            // `gate` scales the held time: two steps of 0.125 s at gate 0.5 sound for 0.125 s
            // before the release.
            const double noteSeconds = static_cast<double>(held) * stepSeconds * inst.gate;
            const std::optional<double> note = NoteFrequency(token);
            // Worked out from the step number instead of adding up rounded step lengths, so
            // rounding errors don't build up over the loop.
            const auto offset = static_cast<int64_t>(std::llround(static_cast<double>(s) * stepSeconds * sr));
            for (size_t li = 0; li < inst.layers.size(); ++li) {
                const VoiceSpec& v = inst.layers[li];
                double f0 = v.freq;
                // An 'x' yields no pitch, so the layer plays its own freq, as a `fixed` layer does
                // on any note. Transpose affects played notes alone.
                if (note && !v.fixed) f0 = *note * std::pow(2.0, v.transpose / 12.0);
                // Here bend comes first, as it is relative to the played pitch. The absolute
                // freqEnd applies where the layer uses its own freq; with a played note it would
                // sweep every pitch to the same end.
                double f1 = v.bend                              ? f0 * std::pow(2.0, *v.bend / 12.0)
                            : (v.freqEnd && (!note || v.fixed)) ? *v.freqEnd
                                                                : f0;
                // Unlike in RenderEffect, the release is added after the held time, so it may
                // overlap the next note. A layer with its own length ignores how long the note is
                // held.
                double length = v.length ? *v.length : noteSeconds + v.release;
                double holdEnd = v.length ? *v.length - v.release : noteSeconds;
                // Mixing in the step gives repeated hits different noise, while rendering the loop
                // again gives the same result.
                uint32_t seed =
                    v.seed ? v.seed + static_cast<uint32_t>(s) : Fnv(fmt::format("{}#{}#{}#{}", entry.name, ti, s, li));
                RenderVoice(v, sr, f0, f1, length, holdEnd, v.gain * track.gain * (accent ? 1.35 : 1.0), seed, part,
                            offset + static_cast<int64_t>(std::llround(v.start * sr)), true);
            }
        }
        // Wrapping here and in RenderVoice carries tails and echoes past the loop's end into its
        // beginning, as if the loop had already been playing.
        ApplyEcho(part, inst.echo, sr, true);
        for (size_t i = 0; i < mix.size(); ++i) mix[i] += part[i];
    }
    // Music is measured over the whole loop, so one loud hit doesn't set the level of the piece.
    return Finish(entry.name, mix, sr, entry.loudness, entry.ceiling, Rms(mix));
}

}  // namespace synth
