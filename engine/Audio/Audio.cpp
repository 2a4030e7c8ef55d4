/*
 * Keeps the books for sound output: a cache of clips by name, a table of voices by channel and a
 * list of attached sources, all in step with a backend that does the playing. A source calls
 * StartVoice to get a channel, and the voice and the source then point at each other through
 * source and channel_, so whatever ends a voice must clear both sides. Update runs the backend
 * first, then frees ended voices, then advances the fades of the sources.
 */
#include "engine/Audio/Audio.h"

#include <algorithm>
#include <cmath>

#include "engine/Audio/AudioBackend.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Audio/WavFile.h"
#include "engine/Core/Log.h"

namespace engine {
namespace {
constexpr int kMaxChannels = 256;

// NaN is caught first because std::clamp would hand it back unchanged.
float Clamp01(float v) { return std::isnan(v) ? 0.f : std::clamp(v, 0.f, 1.f); }
}  // namespace

Audio::Audio(bool nullBackend) {
    if (!nullBackend) {
        std::string error;
        backend_ = detail::MakeMixerBackend(error);
        if (!backend_) Log::Warning("Audio: cannot open the sound device ({}); the game runs without sound.", error);
    }
    // A backend must exist before SetChannelCount, which forwards the count to it. Later methods
    // use backend_ without a null check.
    if (!backend_) backend_ = detail::MakeNullBackend();
    SetChannelCount(kDefaultChannels);
}

Audio::~Audio() {
    // Sources may outlive this object. With audio_ cleared, their destructors skip Detach and
    // their other calls do nothing.
    for (AudioSource* s : sources_) {
        s->audio_ = nullptr;
        s->channel_ = -1;
    }
    sources_.clear();
    for (int ch = 0; ch < ChannelCount(); ++ch)
        if (channels_[ch].source) backend_->Stop(ch);
    channels_.clear();
    // Handles belong to the backend, so they are released after the voices have stopped and before
    // the backend itself is destroyed.
    for (auto& [name, clip] : clips_) backend_->Release(clip->handle_);
    clips_.clear();
    backend_.reset();
}

bool Audio::IsNull() const { return backend_->IsNull(); }

// ---------------------------------------------------------------- clips

const AudioClip* Audio::Store(const std::string& name, double length, void* handle) {
    auto clip = std::make_unique<AudioClip>();
    clip->name_ = name;
    clip->length_ = length;
    clip->handle_ = handle;
    const AudioClip* out = clip.get();
    // The map holds pointers, so the returned address stays the same as more clips are added. Both
    // callers look the name up first, so no existing entry, with its handle, is overwritten here.
    clips_[name] = std::move(clip);
    return out;
}

const AudioClip* Audio::LoadClip(const std::string& name) {
    if (name.empty()) return nullptr;
    if (auto it = clips_.find(name); it != clips_.end()) return it->second.get();
    if (failed_.find(name) != failed_.end()) return nullptr;
    std::filesystem::path file = folder_ / name;
    std::string error;
    auto loaded = backend_->LoadFile(file, error);
    if (!loaded) {
        Log::Warning("Audio: clip '{}' ({}) cannot be used: {}.", name, file.string(), error);
        failed_[name] = true;
        return nullptr;
    }
    return Store(name, loaded->length, loaded->handle);
}

const AudioClip* Audio::CreateClip(const std::string& name, std::span<const float> samples, int sampleRate) {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second.get();
    std::vector<uint8_t> wav = EncodeWavPcm16(samples, sampleRate, 1);
    std::string error;
    auto loaded = backend_->LoadWavBytes(wav, error);
    if (!loaded) {
        Log::Warning("Audio: clip '{}' cannot be made: {}.", name, error);
        return nullptr;
    }
    // A name that failed to load from disk can still be given a clip made in code. A failure in
    // this method is not remembered, so calling again tries again.
    failed_.erase(name);
    return Store(name, loaded->length, loaded->handle);
}

const AudioClip* Audio::FindClip(const std::string& name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second.get();
}

size_t Audio::ClipCount() const { return clips_.size(); }

// ---------------------------------------------------------------- channels

void Audio::SetChannelCount(int count) {
    count = std::clamp(count, 1, kMaxChannels);
    // Must come before the resize: StopVoice ignores channels outside the table, and the source's
    // channel_ would keep pointing at a channel that is gone.
    for (int ch = count; ch < ChannelCount(); ++ch) StopVoice(ch);
    backend_->SetChannelCount(count);
    channels_.resize(static_cast<size_t>(count));
}

int Audio::BusyChannels() const {
    int n = 0;
    // A voice that ended since the last Reap still has its source set, so the backend is asked as
    // well.
    for (int ch = 0; ch < ChannelCount(); ++ch)
        if (channels_[ch].source && VoiceActive(ch)) ++n;
    return n;
}

Audio::ChannelInfo Audio::Channel(int channel) const {
    ChannelInfo info;
    if (channel < 0 || channel >= ChannelCount()) return info;
    const Voice& v = channels_[channel];
    if (!v.source || !VoiceActive(channel)) return info;
    info.source = v.source;
    info.clip = v.clip;
    info.volume = v.volume;
    info.pitch = v.pitch;
    info.loop = v.loop;
    info.oneShot = v.oneShot;
    info.paused = v.paused;
    info.position = VoicePosition(channel);
    return info;
}

std::vector<Audio::PlayRecord> Audio::History() const {
    std::vector<PlayRecord> out;
    // The array is a ring indexed by the running count. After 300 plays kept is 256 and i runs
    // from 44 to 299, reading slots 44 to 255 and then 0 to 43.
    uint64_t kept = std::min<uint64_t>(playCount_, kHistory);
    for (uint64_t i = playCount_ - kept; i < playCount_; ++i) out.push_back(history_[i % kHistory]);
    return out;
}

// Resetting the count is enough, since History reads no further than it. PlayCount returns to zero
// too.
void Audio::ClearHistory() { playCount_ = 0; }

void Audio::Update(float unscaledDelta) {
    unscaledDelta = std::max(unscaledDelta, 0.f);
    backend_->Update(unscaledDelta);
    // Runs before the fades, so a source whose voice has just ended already has channel_ -1 when
    // Advance looks at it.
    Reap();
    for (size_t i = 0; i < sources_.size(); ++i) sources_[i]->Advance(unscaledDelta);
}

void Audio::Attach(AudioSource* source) { sources_.push_back(source); }

void Audio::Detach(AudioSource* source) {
    if (source->channel_ >= 0) StopVoice(source->channel_);
    auto it = std::find(sources_.begin(), sources_.end(), source);
    if (it != sources_.end()) sources_.erase(it);
}

void Audio::Reap() {
    for (int ch = 0; ch < ChannelCount(); ++ch) {
        Voice& v = channels_[ch];
        if (v.source && !backend_->Active(ch)) {
            v.source->channel_ = -1;
            v = Voice{};
            // A freed channel means the all-looping state is over, so the next time it arises it
            // is reported again.
            warnedAllLooping_ = false;
        }
    }
}

int Audio::StartVoice(AudioSource* source, const AudioClip* clip, float volume, float pitch, bool loop, bool oneShot) {
    // Voices that ended since the last frame give up their channels first, so that no live sound
    // is cut while a finished one holds a slot.
    Reap();
    // A source that already has a channel restarts on it, which keeps it to one voice at a time.
    int ch = source->channel_;
    if (ch < 0) {
        for (int i = 0; i < ChannelCount() && ch < 0; ++i)
            if (!channels_[i].source) ch = i;
    }
    if (ch < 0) {
        // Every channel is busy: the sound that started longest ago gives way, unless it
        // loops (music, engine hums): those are never cut for a passing effect.
        int victim = -1;
        // A lower serial means an earlier start. With serials 7 (looping), 9 and 12, the voice
        // with 9 is cut.
        for (int i = 0; i < ChannelCount(); ++i)
            if (!channels_[i].loop && (victim < 0 || channels_[i].serial < channels_[victim].serial)) victim = i;
        if (victim < 0) {
            if (!warnedAllLooping_)
                Log::Warning("Audio: all {} channels play loops; '{}' is not played.", ChannelCount(), clip->name());
            warnedAllLooping_ = true;
            return -1;
        }
        StopVoice(victim);
        ch = victim;
    }
    volume = Clamp01(volume);
    if (!backend_->Start(ch, clip->handle_, clip->length_, pitch, loop, volume)) {
        Log::Warning("Audio: '{}' could not be started.", clip->name());
        // The backend replaces what played on the channel, so after a failed start the old entry
        // is cleared instead of being left to describe a sound that is gone.
        if (channels_[ch].source) channels_[ch].source->channel_ = -1;
        channels_[ch] = Voice{};
        return -1;
    }
    Voice& v = channels_[ch];
    if (v.source && v.source != source) v.source->channel_ = -1;
    v.source = source;
    v.clip = clip;
    v.volume = volume;
    v.pitch = pitch;
    v.loop = loop;
    v.oneShot = oneShot;
    v.paused = false;
    // A restart takes a new number too, so a source that keeps replaying counts as young when a
    // voice has to be cut.
    v.serial = ++serial_;
    source->channel_ = ch;
    history_[playCount_ % kHistory] = PlayRecord{ch, clip, volume, pitch, loop, oneShot};
    ++playCount_;
    return ch;
}

void Audio::StopVoice(int channel) {
    if (channel < 0 || channel >= ChannelCount()) return;
    Voice& v = channels_[channel];
    if (!v.source) return;
    backend_->Stop(channel);
    v.source->channel_ = -1;
    v = Voice{};
}

void Audio::PauseVoice(int channel, bool paused) {
    // The index is not checked here or in the two setters below. Callers must pass a channel they
    // hold, as AudioSource does by testing channel_ first.
    Voice& v = channels_[channel];
    if (!v.source || v.paused == paused) return;
    v.paused = paused;
    if (paused)
        backend_->Pause(channel);
    else
        backend_->Resume(channel);
}

void Audio::SetVoiceVolume(int channel, float volume) {
    Voice& v = channels_[channel];
    v.volume = Clamp01(volume);
    backend_->SetVolume(channel, v.volume);
}

void Audio::SetVoicePitch(int channel, float pitch) {
    channels_[channel].pitch = pitch;
    backend_->SetPitch(channel, pitch);
}

bool Audio::VoiceActive(int channel) const { return backend_->Active(channel); }

double Audio::VoicePosition(int channel) const { return backend_->Position(channel); }

}  // namespace engine
