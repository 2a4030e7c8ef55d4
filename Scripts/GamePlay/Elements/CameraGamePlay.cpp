/*
 * Shakes the camera by moving its local position at random around a remembered rest point, one
 * step per pass of a coroutine. Shake sets _shaking, stores the rest point, vibrates and then
 * starts ShakeSequence, which clears the flag when its time is up. ShakeWithDelay ends in the same
 * Shake and so obeys the same flag.
 */
#include "GamePlay/Elements/CameraGamePlay.h"

#include <algorithm>
#include <cmath>

#include <cmath>

#include "Manager/Data/ManagerUserData.h"
#include "Manager/ServiceLocator.h"
#include "engine/Engine.h"
#include "engine/Time/Scheduler.h"

void CameraGamePlay::Start() {
    _managerUserData = ServiceLocator::GetService<ManagerUserData>();
    ServiceLocator::AddService<ICameraShake>(this);
    ServiceLocator::AddService<CameraGamePlay>(this);
}

void CameraGamePlay::OnDestroy() {
    ServiceLocator::RemoveService<ICameraShake>(this);
    ServiceLocator::RemoveService<CameraGamePlay>(this);
}

ManagerUserData* CameraGamePlay::Profile() {
    // The profile service may be missing when Start runs, so this looks again on later calls; the
    // result can still be null.
    if (!_managerUserData && ServiceLocator::ServiceAvailable<ManagerUserData>())
        _managerUserData = ServiceLocator::GetService<ManagerUserData>();
    return _managerUserData;
}

void CameraGamePlay::Shake(float duration, float magnitude, float physicVibrateDuration) {
    if (_shaking) return;
    _shaking = true;
    // Read before ShakeSequence moves the camera, since the jitter and the final reset are both
    // measured from it.
    _restPosition = gameObject()->localPosition();
    Vibrate(physicVibrateDuration);
    ShakeSequence(duration, magnitude);
}

void CameraGamePlay::ShakeWithDelay(float delayDuration, float duration, float magnitude, float physicVibrateDuration) {
    // Tied to the camera's object; the delayed shake is dropped if another one is running when the
    // delay ends.
    engine::Engine::Get().scheduler().Delay(
        delayDuration,
        [this, duration, magnitude, physicVibrateDuration] { Shake(duration, magnitude, physicVibrateDuration); },
        gameObject());
}

void CameraGamePlay::Vibrate(float duration) {
    if (duration <= 0.f) return;
    ManagerUserData* profile = Profile();
    if (!profile || !profile->data.virbrate) return;
    // Seconds become whole milliseconds: 0.2 gives 200.
    engine::Engine::Get().device().Vibrate(static_cast<uint32_t>(std::lround(duration * 1000.f)), kVibrateAmplitude);
}

float CameraGamePlay::JitterReach(float magnitude, float elapsed, float duration) {
    if (duration <= 0.f) return 0.f;
    // Halfway through a 0.5 second shake of magnitude 0.45, left is 0.5 and the reach is min(0.45,
    // 0.15) * 0.5 = 0.075.
    const float left = std::clamp(1.f - elapsed / duration, 0.f, 1.f);
    return std::min(std::fabs(magnitude), kMaxJitter) * left;
}

engine::Task<void> CameraGamePlay::ShakeSequence(float duration, float magnitude) {
    engine::GameObject* owner = gameObject();
    auto& engine = engine::Engine::Get();
    _elapsed = 0.f;
    while (_elapsed < duration) {
        const float u = engine.random().Range(-1.f, 1.f);
        const float v = engine.random().Range(-1.f, 1.f);
        // Jitter around where the camera rests, fading out: the playfield trembles in place
        // rather than jumping away from its framing.
        const float reach = JitterReach(magnitude, _elapsed, duration);
        owner->SetLocalPosition({_restPosition.x + u * reach, _restPosition.y + v * reach});
        // Bound to the camera: a camera destroyed mid-shake simply stops here.
        co_await engine::Delay(0.f, owner);
        const float dt = engine.time().deltaTime;
        // Paused (no frame time): the physics clock, which normally ends the shake at once, so a
        // pause never leaves the camera off-centre.
        _elapsed += dt > 0.f ? dt : engine.time().fixedTime;
    }
    // Reached without any jitter when the duration is 0 or less.
    _elapsed = 0.f;
    _shaking = false;
    owner->SetLocalPosition(_restPosition);
}
