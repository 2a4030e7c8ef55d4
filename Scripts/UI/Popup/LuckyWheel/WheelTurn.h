#pragma once
// How both lucky wheels turn: the idle rotation (a whole turn every 20 s) and the spin that
// eases out onto the won segment, both on real (unscaled) time so a paused game does not stop
// them. Angles are the wheel's rotation in degrees, counter-clockwise; the wheels turn
// clockwise, so a spin lowers the angle. Segment i sits i x 360 / n degrees clockwise from the
// pointer at the top, and is under the pointer when the angle is that much.
#include <cstdint>
#include <functional>

#include "engine/Core/Ref.h"
#include "engine/Scene/GameObject.h"

class WheelTurn {
public:
    static constexpr float kIdleSecondsPerTurn = 20.f;
    static constexpr float kLongSpinSeconds = 5.f;
    static constexpr float kQuickSpinSeconds = 1.f;
    static constexpr int kLongSpins = 2;

    // The wheel's own object, turned by this.
    void SetWheel(engine::GameObject* wheel) { _wheel = engine::Ref<engine::GameObject>(wheel); }
    void SetIdle(bool on) { _idle = on; }
    bool idle() const { return _idle; }
    // The count of spins restarts (each time the popup is shown).
    void ResetSpinCount() { _spinCount = 0; }
    int32_t spinCount() const { return _spinCount; }

    // Turns onto `segment` of `segments`: the first two spins since the popup was shown take 5 s
    // and add `longTurns` whole turns (4 or 5, drawn by the caller), later ones 1 s and one turn.
    // `done` runs when the wheel stops. Returns the spin's length in seconds.
    float Spin(int32_t segment, int32_t segments, int32_t longTurns, std::function<void()> done);
    bool turning() const { return _turning; }
    float angle() const { return _angle; }
    float spinSeconds() const { return _duration; }
    // The angle that puts `segment` under the pointer.
    static float SegmentAngle(int32_t segment, int32_t segments);

    // Called every frame with the real frame time.
    void Step(float unscaledDeltaTime);

private:
    void Apply();

    engine::Ref<engine::GameObject> _wheel;
    bool _idle = false;
    bool _turning = false;
    int32_t _spinCount = 0;
    float _angle = 0.f;
    float _from = 0.f;
    float _to = 0.f;
    float _elapsed = 0.f;
    float _duration = 0.f;
    std::function<void()> _done;
};
