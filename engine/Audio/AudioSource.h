#pragma once
// A playing voice attached to an object. A source plays one sound at a time: its own clip
// (Play, looping or not) or a one-shot that leaves its clip alone (PlayOneShot). It holds a
// mixer channel only while it plays, so idle sources cost nothing.
//
// Volume is 0..1 and pitch 0.1..4 (1 is normal speed; out-of-range values are clamped). Both
// take effect at once on a playing voice. Fades move the volume in a straight line over
// unscaled engine time and wait while the source is paused. A source keeps playing while its
// object is inactive; destroying it stops it.
#include "engine/Audio/Audio.h"
#include "engine/Scene/GameObject.h"

namespace engine {

class AudioSource : public Component {
public:
    // On the running engine's Audio.
    AudioSource();
    // On a given Audio (a test's own mixer, say).
    explicit AudioSource(Audio& audio);
    ~AudioSource() override;

    const AudioClip* clip() const { return clip_; }
    void SetClip(const AudioClip* clip) { clip_ = clip; }
    bool loop() const { return loop_; }
    // Applies to the next Play; a voice already playing keeps its looping.
    void SetLoop(bool loop) { loop_ = loop; }
    float volume() const { return volume_; }
    // Cancels a running fade.
    void SetVolume(float volume);
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);

    // Plays clip() from its start (restarting it if it plays). Without a clip it only stops.
    void Play();
    // Plays `clip` once at volume() × volumeScale, replacing what this source played.
    void PlayOneShot(const AudioClip* clip, float volumeScale = 1.f);
    void Stop();
    void Pause();
    void UnPause();

    // True while a voice is heard: not after it ended, not while paused.
    bool isPlaying() const;
    bool isPaused() const;
    // The clip being heard (the one-shot's when one plays), nullptr when idle.
    const AudioClip* playingClip() const;
    bool isOneShot() const;
    // Seconds into the playing clip; 0 when idle.
    float time() const;
    // The mixer channel while playing, else -1.
    int channel() const { return channel_; }

    // Moves the volume to `target` over `seconds`; stops the source at the end when asked.
    void FadeTo(float target, float seconds, bool stopAtEnd = false);
    // Plays clip() from silence up to the current volume.
    void FadeIn(float seconds);
    // Down to silence, then stops and puts the volume back where it was.
    void FadeOut(float seconds);
    bool isFading() const { return fade_.active; }
    float fadeTarget() const { return fade_.target; }
    // Stops the fade where it is (a fade-out puts its volume back).
    void CancelFade();

    Audio* audio() const { return audio_; }

protected:
    void OnDestroy() override;

private:
    friend class Audio;

    struct Fade {
        bool active = false;
        float from = 0;
        float target = 0;
        float duration = 0;
        float elapsed = 0;
        bool stopAtEnd = false;
        bool restore = false;
        float restoreVolume = 0;
    };

    void Advance(float unscaledDelta);
    void ApplyVolume(float volume);
    bool Playing() const;

    Audio* audio_ = nullptr;
    const AudioClip* clip_ = nullptr;
    bool loop_ = false;
    float volume_ = 1.f;
    float pitch_ = 1.f;
    float oneShotScale_ = 1.f;
    int channel_ = -1;
    Fade fade_;
};

// Marks the object that hears the game. There is one listener and no positional sound, so it
// carries nothing; it exists so scenes say where the ears are.
class AudioListener : public Component {};

}  // namespace engine
