#pragma once
// The synthesiser behind our sound effects and music loops. Every sound is described as text
// (assets/audio/synth/*.json) and rendered the same way every time: the same text gives the
// same bytes, so the WAV files we ship can always be rebuilt and compared.
//
// A voice is one oscillator with its envelope and filters:
//   wave       "square" (with "duty"), "triangle", "saw", "sine" or "noise"
//   freq       Hz; for noise, how often the noise takes a new value (0: every sample)
//   freqEnd    Hz at the end of the voice (a pitch sweep), or "bend" in semitones
//   sweep      "exp" (default) or "linear"
//   notes      an arpeggio: semitone offsets stepped every "noteLength" seconds
//   vibrato    [rate Hz, depth semitones]
//   attack, decay, sustain, release, curve   the envelope (curve > 1 makes the decay snappier)
//   lowpass, lowpassEnd, poles, highpass     one-pole filters (cut-offs in Hz)
//   crush      bit depth for a rougher, older sound
//   gain, start, length
// An effect is a list of voices mixed together, optionally echoed, then brought to an even
// loudness under a peak ceiling. A music loop is instruments (voices layered), patterns of
// notes written one token per sixteenth (C5, F#4, Bb3; "-" holds; "." rests; "x" hits a
// drum; a trailing "!" accents) and tracks that chain patterns; notes that ring past the end
// wrap to the start, so the loop joins without a seam.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Content/JsonReader.h"

namespace synth {

struct VoiceSpec {
    std::string wave = "square";
    double duty = 0.5;
    double freq = 440;
    std::optional<double> freqEnd;
    std::optional<double> bend;  // semitones over the voice
    bool sweepExp = true;
    std::vector<double> notes;
    double noteLength = 0.05;
    double vibratoRate = 0, vibratoDepth = 0;
    double attack = 0.002, decay = 0.1, sustain = 1.0, release = 0.01, curve = 1.0;
    double lowpass = 0;
    std::optional<double> lowpassEnd;
    int poles = 1;
    double highpass = 0;
    int crush = 0;
    double gain = 1.0;
    double start = 0;
    std::optional<double> length;
    double transpose = 0;  // semitones, for instrument layers
    bool fixed = false;    // an instrument layer that keeps its own freq whatever the note
    uint32_t seed = 0;
};

struct EchoSpec {
    double delay = 0;
    double feedback = 0;
    int count = 0;
};

struct EffectSpec {
    std::string name;  // output path without extension, e.g. "sfx/button"
    double length = 0.1;
    double loudness = -12;  // dBFS of the loudest 50 ms
    double ceiling = -1;    // dBFS
    std::vector<VoiceSpec> voices;
    EchoSpec echo;
};

struct InstrumentSpec {
    std::vector<VoiceSpec> layers;
    double gate = 0.9;  // part of the written note length that is held before the release
    EchoSpec echo;
};

struct TrackSpec {
    std::string instrument;
    double gain = 1.0;
    std::vector<std::string> sequence;
};

struct MusicSpec {
    std::string name;
    int sampleRate = 22050;
    double bpm = 120;
    int stepsPerBeat = 4;
    int beatsPerBar = 4;
    int bars = 0;
    double loudness = -16;  // dBFS over the whole loop
    double ceiling = -1;
    std::map<std::string, InstrumentSpec> instruments;
    std::map<std::string, std::vector<std::string>> patterns;  // tokens
    std::vector<TrackSpec> tracks;
};

struct Rendered {
    std::string name;
    std::vector<float> samples;
    int sampleRate = 22050;
};

// Reading: problems go to the reader (file and JSON path in every message).
std::vector<EffectSpec> ReadEffects(engine::JsonReader& r, int& sampleRate);
MusicSpec ReadMusic(engine::JsonReader& r);

Rendered RenderEffect(const EffectSpec& entry, int sampleRate);
// Empty samples and `error` set when the patterns do not fill the loop.
Rendered RenderMusic(const MusicSpec& entry, std::string& error);

// Note name ("C4", "F#5", "Bb2") to Hz; nullopt for anything else.
std::optional<double> NoteFrequency(const std::string& token);

}  // namespace synth
