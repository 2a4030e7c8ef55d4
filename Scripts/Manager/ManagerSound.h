#pragma once
// The game's sound service: music on one looping channel, effects on a pool of channels that
// grows when every channel is busy and never shrinks, and the two player settings (music and
// effects volume) kept in the store. It registers itself when enabled unless a ManagerSound is
// registered already (a copy in a later scene then stays silent towards the registry), and
// leaves the registry when destroyed.
//
// Fades of this service move once per physics step, so they wait while the game is paused
// (time scale 0), and several fades on one channel all keep applying their steps.
#include <memory>
#include <vector>

#include "Configs/AudioConfigs.h"
#include "SubModule/DefineClasses.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Core/Ref.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"

enum class SoundState { Pause = 0, Resume = 1, Stop = 2 };

class ManagerSound : public engine::Component {
public:
    static constexpr const char* kMusicVolumeKey = "MusicVolume";
    static constexpr const char* kAudioVolumeKey = "AudioVolume";

    // The authored audio table. When a registering ManagerSound has none, it reads the
    // game's table (configs/AudioConfigs.json of the content folder).
    std::shared_ptr<const AudioConfigs> audioConfigs;

    static void Describe(engine::TypeBuilder<ManagerSound>& t) { t.Field("audioConfigs", &ManagerSound::audioConfigs); }

    // --- effects
    void PlayAudio(AudioClipId audioClipId, bool loop = false);
    void PlayAudio(AudioClipId audioClipId, float minPitch, float maxPitch, bool loop = false, float volume = 1.f);
    void PlayAudio(const engine::AudioClip* audioClip, bool loop = false, float volume = 1.f);
    void PlayAudio(const engine::AudioClip* audioClip, float minPitch, float maxPitch, bool loop = false,
                   float volume = 1.f);
    void PlayAudio(const engine::AudioClip* audioClip, engine::AudioSource* audioSource, bool loop, float volume);
    // The first idle channel of the pool (its pitch reset to 1), or a new one.
    engine::AudioSource* GetFreeAudioSource();
    // Makes channels until the pool holds `count`: a level makes room for a battle's sounds
    // when it starts, so a shot or a hit in the middle of it adds none.
    void ReserveChannels(size_t count);

    // --- music
    void PlayMusic(AudioClipId audioClipId, bool loop = true);
    void PlayMusic(const engine::AudioClip* audioClip, bool loop = true);
    void StopMusic();
    // Fades the music out over 2 s, stops it and sets the channel to the volume the open
    // popups ask for (lowered while any popup dims the music).
    void StopMusicWithEffect();
    // Fades the music over 1 s to the music volume × volumeTarget; the setting is unchanged.
    void SetFakeMusicVolume(float volumeTarget);
    // Counted: the music is low while at least one caller that lowered it has not restored it.
    // A restore with nothing lowered is ignored.
    void MusicVolumeLower();
    void MusicVolumeNormal();
    void SetMusicState(SoundState soundState);

    // --- settings
    float GetAudioVolume() const { return _audioVolume; }
    float GetMusicVolume() const { return _musicVolume; }
    void SetMusicVolume(float volume);
    void SetAudioVolume(float volume);
    void UpdateSoundVolume();

    // Moves `audioSource` to `volumeTarget` over `duration` seconds, one step per physics step.
    void ReductionEffect(float duration, engine::AudioSource* audioSource, float volumeTarget, bool stop, bool backup);

    // --- for tests and the debug overlay
    const std::vector<engine::Ref<engine::AudioSource>>& AudioSources() const { return _audioSources; }
    engine::AudioSource* MusicSource() const { return _musicSource.Get(); }
    int DimCount() const { return _dim; }
    size_t RunningFades() const { return _fades.size(); }

protected:
    void OnEnable() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    struct Fade {
        engine::Ref<engine::AudioSource> source;
        float remaining = 0;
        float running = 0;
        float step = 0;
        float backupVolume = 0;
        bool stop = false;
        bool backup = false;
        // At the end: the music volume the current dim count asks for.
        bool restoreDimmed = false;
    };
    // One step of a fade; false once it has finished.
    bool Advance(Fade& fade, float fixedStep) const;
    float DimmedMusicVolume() const;

    engine::AudioSource* AddChannel();
    std::vector<engine::Ref<engine::AudioSource>> _audioSources;
    float _audioVolume = 1.f;
    float _musicVolume = 1.f;
    int _dim = 0;
    engine::Ref<engine::AudioSource> _musicSource;
    std::vector<Fade> _fades;
};
