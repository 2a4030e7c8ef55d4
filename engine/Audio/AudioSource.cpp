/*
 * Gives an object its own volume, pitch, clip and fade, and passes them to the Audio it is
 * attached to. The settings live here and persist between sounds, while the voice lives in Audio
 * and is reached through channel_, which Audio sets and clears. Fades are only recorded by FadeTo,
 * FadeIn and FadeOut; Audio::Update drives them through Advance once per frame.
 */
#include "engine/Audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"

namespace engine {
namespace {
float Clamp01(float v) { return std::isnan(v) ? 0.f : std::clamp(v, 0.f, 1.f); }
}  // namespace

AudioSource::AudioSource() : AudioSource(Engine::Get().audio()) {}

AudioSource::AudioSource(Audio& audio) : audio_(&audio) { audio_->Attach(this); }

AudioSource::~AudioSource() {
    if (audio_) audio_->Detach(this);
}

void AudioSource::OnDestroy() { Stop(); }

void AudioSource::SetVolume(float volume) {
    // The fade is dropped without CancelFade, so a fade-out's saved volume does not overwrite the
    // one being set.
    fade_.active = false;
    ApplyVolume(volume);
}

void AudioSource::ApplyVolume(float volume) {
    volume_ = Clamp01(volume);
    // The one-shot's scale is applied again on each change: volume 0.5 with scale 0.4 sends 0.2.
    // volume_ itself stays unscaled.
    if (audio_ && channel_ >= 0) audio_->SetVoiceVolume(channel_, volume_ * oneShotScale_);
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = std::isnan(pitch) ? 1.f : std::clamp(pitch, 0.1f, 4.f);
    if (audio_ && channel_ >= 0) audio_->SetVoicePitch(channel_, pitch_);
}

void AudioSource::Play() {
    if (!audio_) return;
    if (!clip_) {
        Stop();
        return;
    }
    // Clears the scale of an earlier one-shot, which would otherwise affect later volume changes
    // on this voice.
    oneShotScale_ = 1.f;
    audio_->StartVoice(this, clip_, volume_, pitch_, loop_, false);
}

void AudioSource::PlayOneShot(const AudioClip* clip, float volumeScale) {
    if (!audio_ || !clip) return;
    oneShotScale_ = std::isnan(volumeScale) ? 1.f : std::max(volumeScale, 0.f);
    audio_->StartVoice(this, clip, volume_ * oneShotScale_, pitch_, false, true);
}

void AudioSource::Stop() {
    CancelFade();
    if (audio_ && channel_ >= 0) audio_->StopVoice(channel_);
}

void AudioSource::Pause() {
    if (audio_ && channel_ >= 0) audio_->PauseVoice(channel_, true);
}

void AudioSource::UnPause() {
    if (audio_ && channel_ >= 0) audio_->PauseVoice(channel_, false);
}

// channel_ stays set until Audio reaps an ended voice, so the backend has the last word.
bool AudioSource::Playing() const { return audio_ && channel_ >= 0 && audio_->VoiceActive(channel_); }

bool AudioSource::isPlaying() const { return Playing() && !audio_->channels_[channel_].paused; }

bool AudioSource::isPaused() const { return Playing() && audio_->channels_[channel_].paused; }

const AudioClip* AudioSource::playingClip() const { return Playing() ? audio_->channels_[channel_].clip : nullptr; }

bool AudioSource::isOneShot() const { return Playing() && audio_->channels_[channel_].oneShot; }

float AudioSource::time() const { return Playing() ? static_cast<float>(audio_->VoicePosition(channel_)) : 0.f; }

void AudioSource::FadeTo(float target, float seconds, bool stopAtEnd) {
    target = Clamp01(target);
    // The negated test also sends NaN down the immediate path.
    if (!(seconds > 0.f)) {
        fade_.active = false;
        ApplyVolume(target);
        if (stopAtEnd && audio_ && channel_ >= 0) audio_->StopVoice(channel_);
        return;
    }
    fade_ = Fade{true, volume_, target, seconds, 0.f, stopAtEnd, false, 0.f};
}

void AudioSource::FadeIn(float seconds) {
    // During a fade-out volume_ is only a passing value. If 0.8 has sunk to 0.4, the fade-in must
    // climb back to the saved 0.8.
    float to = fade_.active && fade_.restore ? fade_.restoreVolume : volume_;
    fade_.active = false;
    // Silence is set before Play so that the voice does not start with a burst at full volume.
    ApplyVolume(0.f);
    Play();
    FadeTo(to, seconds);
}

void AudioSource::FadeOut(float seconds) {
    float back = fade_.active && fade_.restore ? fade_.restoreVolume : volume_;
    FadeTo(0.f, seconds, true);
    // FadeTo overwrites the whole fade_, so the restore fields are filled in afterwards. With no
    // duration the voice has already stopped, and the volume goes back at once.
    if (fade_.active) {
        fade_.restore = true;
        fade_.restoreVolume = back;
    } else {
        ApplyVolume(back);
    }
}

void AudioSource::CancelFade() {
    if (!fade_.active) return;
    fade_.active = false;
    if (fade_.restore) ApplyVolume(fade_.restoreVolume);
}

void AudioSource::Advance(float unscaledDelta) {
    if (!fade_.active || isPaused()) return;
    fade_.elapsed += unscaledDelta;
    // The epsilon lets a fade of n frames end on frame n despite float sums.
    float t = fade_.elapsed + 1e-5f >= fade_.duration ? 1.f : fade_.elapsed / fade_.duration;
    // A fade from 1 to 0.2 that is a quarter done gives 0.8.
    ApplyVolume(fade_.from + (fade_.target - fade_.from) * t);
    if (t < 1.f) return;
    fade_.active = false;
    // Stopping comes before restoring: channel_ is then -1, so the restored volume is stored
    // without being heard.
    if (fade_.stopAtEnd && audio_ && channel_ >= 0) audio_->StopVoice(channel_);
    if (fade_.restore) ApplyVolume(fade_.restoreVolume);
}

}  // namespace engine
