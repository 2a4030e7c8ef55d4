#pragma once
// The game camera's shake: tanks, wrecks, the headquarters and the ambulance ask for one when
// they blow up. A shake is a short jitter of the camera around where it rests, fading out over
// its duration and never further than kMaxJitter, then the camera is back exactly at rest; the
// device vibrates with it when the player allows vibration.
//
// Only one shake runs at a time: a call while one runs is ignored, vibration included (two
// kills in one frame, as a bomb makes them, give one shake). The camera registers under
// ICameraShake and CameraGamePlay when it starts and leaves when destroyed.
#include <cstdint>

#include "GamePlay/Elements/ICameraShake.h"
#include "engine/Core/Math.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"
#include "engine/Time/Task.h"

class ManagerUserData;

class CameraGamePlay : public engine::Component, public ICameraShake {
public:
    // The platforms' amplitude scale runs to 255; a shake buzzes at a little under half.
    static constexpr int kVibrateAmplitude = 100;
    // The farthest a shake moves the camera from rest, in world units (about ten pixels of a
    // 64-pixel cell): enough to feel a blast, never enough to hide a row behind the controls.
    static constexpr float kMaxJitter = 0.15f;

    // How far the jitter may reach `elapsed` seconds into a shake of `duration` seconds.
    static float JitterReach(float magnitude, float elapsed, float duration);

    static void Describe(engine::TypeBuilder<CameraGamePlay>&) {}

    void Shake(float duration, float magnitude, float physicVibrateDuration) override;
    void ShakeWithDelay(float delayDuration, float duration, float magnitude, float physicVibrateDuration) override;
    // Vibrates for `duration` seconds (whole milliseconds) when it is above 0 and the profile
    // allows vibration.
    void Vibrate(float duration);

    bool IsShaking() const { return _shaking; }
    float Elapsed() const { return _elapsed; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Task<void> ShakeSequence(float duration, float magnitude);
    ManagerUserData* Profile();

    // Time into the running shake; 0 when none runs.
    float _elapsed = 0.f;
    // Set the moment a shake is asked for, before its first frame, so a second call in the same
    // frame cannot start another one (and remember a jolted position as the rest).
    bool _shaking = false;
    // Where the camera rests between shakes.
    engine::Vec2 _restPosition;
    ManagerUserData* _managerUserData = nullptr;
};
