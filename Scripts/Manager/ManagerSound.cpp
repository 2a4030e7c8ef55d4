#include "Manager/ManagerSound.h"

#include <algorithm>

#include "Manager/ServiceLocator.h"
#include "engine/Engine.h"
#include "engine/Storage/KeyValueStore.h"

namespace {

float FixedStep() {
    float step = engine::Engine::Get().time().fixedDeltaTime;
    return step > 0.f ? step : 0.02f;
}

}  // namespace

// ---------------------------------------------------------------- lifecycle

void ManagerSound::OnEnable() {
    if (ServiceLocator::ServiceAvailable<ManagerSound>()) return;
    ServiceLocator::AddService<ManagerSound>(this);
    if (!audioConfigs)
        audioConfigs = AudioConfigs::LoadShared(AudioConfigs::ResolveAssetPath(AudioConfigs::kDefaultFile));
    if (!_musicSource) {
        auto* music = gameObject()->AddComponent<engine::AudioSource>();
        music->SetLoop(true);
        _musicSource = music;
    }
    if (!gameObject()->GetComponent<engine::AudioListener>()) gameObject()->AddComponent<engine::AudioListener>();
    UpdateSoundVolume();
}

void ManagerSound::OnDestroy() { ServiceLocator::RemoveService<ManagerSound>(this); }

void ManagerSound::OnApplicationFocus(bool hasFocus) {
    // Only the music: an effect that was playing simply finishes while we are away.
    auto* music = _musicSource.Get();
    if (!music) return;
    if (hasFocus)
        music->UnPause();
    else
        music->Pause();
}

// ---------------------------------------------------------------- effects

void ManagerSound::PlayAudio(AudioClipId audioClipId, bool loop) {
    PlayAudio(audioConfigs ? audioConfigs->GetAudioClip(audioClipId) : nullptr, loop, 1.f);
}

void ManagerSound::PlayAudio(AudioClipId audioClipId, float minPitch, float maxPitch, bool loop, float volume) {
    if (audioClipId == AudioClipId::NotSet) return;
    PlayAudio(audioConfigs ? audioConfigs->GetAudioClip(audioClipId) : nullptr, minPitch, maxPitch, loop, volume);
}

void ManagerSound::PlayAudio(const engine::AudioClip* audioClip, bool loop, float volume) {
    // Without a sound there is nothing to hear; the pool is left alone.
    if (!audioClip) return;
    PlayAudio(audioClip, GetFreeAudioSource(), loop, volume);
}

void ManagerSound::PlayAudio(const engine::AudioClip* audioClip, float minPitch, float maxPitch, bool loop,
                             float volume) {
    // Drawn even when there is no sound, so a missing clip does not shift the game's random
    // sequence.
    float pitch = engine::Engine::Get().random().Range(minPitch, maxPitch);
    if (!audioClip) return;
    engine::AudioSource* source = GetFreeAudioSource();
    source->SetPitch(pitch);
    PlayAudio(audioClip, source, loop, volume);
}

void ManagerSound::PlayAudio(const engine::AudioClip* audioClip, engine::AudioSource* audioSource, bool loop,
                             float volume) {
    if (!audioClip || !audioSource) return;
    audioSource->SetVolume(_audioVolume * volume);  // the channel keeps it within 0..1
    if (!loop) {
        audioSource->PlayOneShot(audioClip);
    } else {
        audioSource->SetClip(audioClip);
        audioSource->Play();
    }
}

engine::AudioSource* ManagerSound::GetFreeAudioSource() {
    for (auto& ref : _audioSources) {
        engine::AudioSource* source = ref.Get();
        if (source && !source->isPlaying()) {
            source->SetPitch(1.f);
            return source;
        }
    }
    return AddChannel();
}

engine::AudioSource* ManagerSound::AddChannel() {
    auto* source = gameObject()->AddComponent<engine::AudioSource>();
    source->SetLoop(true);
    source->SetVolume(_audioVolume);
    source->SetPitch(1.f);
    _audioSources.emplace_back(source);
    return source;
}

void ManagerSound::ReserveChannels(size_t count) {
    _audioSources.reserve(count);
    while (_audioSources.size() < count) AddChannel();
}

// ---------------------------------------------------------------- music

void ManagerSound::PlayMusic(AudioClipId audioClipId, bool loop) {
    PlayMusic(audioConfigs ? audioConfigs->GetAudioClip(audioClipId) : nullptr, loop);
}

void ManagerSound::PlayMusic(const engine::AudioClip* audioClip, bool loop) {
    engine::AudioSource* music = _musicSource.Get();
    // A music id without a sound leaves whatever plays running.
    if (!music || !audioClip) return;
    if (!music->isPlaying() || music->clip() != audioClip) {
        music->SetClip(audioClip);
        music->SetLoop(loop);
        music->Play();
    }
}

void ManagerSound::StopMusic() {
    engine::AudioSource* music = _musicSource.Get();
    if (music && music->isPlaying()) music->Stop();
}

void ManagerSound::StopMusicWithEffect() {
    size_t before = _fades.size();
    ReductionEffect(2.f, _musicSource.Get(), 0.f, true, false);
    // Restored to what the open popups ask for when the fade ends, not to the volume it began
    // from: a popup may have opened or closed during the two seconds.
    if (_fades.size() > before) _fades.back().restoreDimmed = true;
}

float ManagerSound::DimmedMusicVolume() const { return _dim > 0 ? _musicVolume * 0.3f : _musicVolume; }

void ManagerSound::SetFakeMusicVolume(float volumeTarget) {
    ReductionEffect(1.f, _musicSource.Get(), _musicVolume * volumeTarget, false, false);
}

void ManagerSound::MusicVolumeLower() {
    int was = _dim;
    _dim += 1;
    if (was == 0) SetFakeMusicVolume(0.3f);
}

void ManagerSound::MusicVolumeNormal() {
    // A restore nobody lowered for would leave the count below zero, and the next lowering
    // would then never dim the music.
    if (_dim <= 0) return;
    int was = _dim;
    _dim -= 1;
    if (was == 1) SetFakeMusicVolume(1.f);
}

void ManagerSound::SetMusicState(SoundState soundState) {
    engine::AudioSource* music = _musicSource.Get();
    if (!music) return;
    switch (soundState) {
        case SoundState::Pause:
            music->Pause();
            break;
        case SoundState::Resume:
            music->UnPause();
            break;
        case SoundState::Stop:
            music->Stop();
            break;
    }
}

// ---------------------------------------------------------------- settings

void ManagerSound::SetMusicVolume(float volume) {
    _musicVolume = volume;
    if (auto* music = _musicSource.Get()) music->SetVolume(volume);
    auto& store = engine::Engine::Get().store();
    store.SetFloat(kMusicVolumeKey, volume);
    store.Save();
}

void ManagerSound::SetAudioVolume(float volume) {
    for (auto& ref : _audioSources) {
        engine::AudioSource* source = ref.Get();
        if (!source) continue;
        // From silence there is no proportion to keep: what plays takes the new volume.
        if (_audioVolume > 0.f)
            source->SetVolume(source->volume() / _audioVolume * volume);
        else
            source->SetVolume(volume);
    }
    auto& store = engine::Engine::Get().store();
    store.SetFloat(kAudioVolumeKey, volume);
    store.Save();
    _audioVolume = volume;
}

void ManagerSound::UpdateSoundVolume() {
    auto& store = engine::Engine::Get().store();
    _audioVolume = store.GetFloat(kAudioVolumeKey, 1.f);
    _musicVolume = store.GetFloat(kMusicVolumeKey, 1.f);
    if (auto* music = _musicSource.Get()) music->SetVolume(_musicVolume);
}

// ---------------------------------------------------------------- fades

void ManagerSound::ReductionEffect(float duration, engine::AudioSource* audioSource, float volumeTarget, bool stop,
                                   bool backup) {
    if (!audioSource) return;
    float fixed = FixedStep();
    Fade fade;
    fade.source = audioSource;
    fade.running = audioSource->volume();
    fade.backupVolume = fade.running;
    fade.step = (volumeTarget - fade.running) / (duration / fixed);
    fade.remaining = duration;
    fade.stop = stop;
    fade.backup = backup;
    // The first step is taken at once; the rest follow one per physics step.
    if (Advance(fade, fixed)) _fades.push_back(std::move(fade));
}

bool ManagerSound::Advance(Fade& fade, float fixedStep) const {
    engine::AudioSource* source = fade.source.Get();
    if (!source) return false;
    // "Time left" with a little slack: 2 s of 0.02 s steps is 100 steps, not 101 after
    // the float sums have drifted.
    if (fade.remaining > fixedStep * 1e-3f) {
        fade.running = std::min(fade.running + fade.step, 1.f);
        fade.remaining -= fixedStep;
        source->SetVolume(fade.running);
        return true;
    }
    if (fade.stop) source->Stop();
    if (fade.backup) source->SetVolume(fade.backupVolume);
    if (fade.restoreDimmed) source->SetVolume(DimmedMusicVolume());
    return false;
}

void ManagerSound::FixedUpdate() {
    if (_fades.empty()) return;
    float fixed = FixedStep();
    size_t kept = 0;
    for (size_t i = 0; i < _fades.size(); ++i)
        if (Advance(_fades[i], fixed)) {
            if (kept != i) _fades[kept] = std::move(_fades[i]);
            ++kept;
        }
    _fades.resize(kept);
}
