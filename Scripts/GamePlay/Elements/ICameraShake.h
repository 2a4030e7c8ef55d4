#pragma once
// The game camera's shake, as the battlefield asks for it when something blows up. The game
// camera implements it and registers itself under this type in the ServiceLocator when it
// starts; tests stand in for it.
class ICameraShake {
public:
    virtual ~ICameraShake() = default;

    // Starts a shake of `duration` seconds and `magnitude` world units, with a vibration of
    // `physicVibrateDuration` seconds; ignored while a shake is running.
    virtual void Shake(float duration, float magnitude, float physicVibrateDuration) = 0;
    // The same after `delayDuration` seconds.
    virtual void ShakeWithDelay(float delayDuration, float duration, float magnitude, float physicVibrateDuration) = 0;
};
