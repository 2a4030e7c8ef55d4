/*
 * Turns a wheel by keeping one angle: Spin fixes the start, end and length of a turn, and Step
 * moves the angle along it and writes it to the wheel object. A running turn goes before the idle
 * rotation, which Spin switches off and the owner must switch on again.
 */
#include "UI/Popup/LuckyWheel/WheelTurn.h"

#include <cmath>

float WheelTurn::SegmentAngle(int32_t segment, int32_t segments) {
    if (segments <= 0) return 0.f;
    return 360.f * static_cast<float>(segment) / static_cast<float>(segments);
}

float WheelTurn::Spin(int32_t segment, int32_t segments, int32_t longTurns, std::function<void()> done) {
    ++_spinCount;
    const bool longSpin = _spinCount <= kLongSpins;
    _duration = longSpin ? kLongSpinSeconds : kQuickSpinSeconds;
    const int32_t turns = longSpin ? longTurns : 1;
    // Clockwise onto the segment: down by whole turns plus what is left to reach it.
    float rest = std::fmod(_angle - SegmentAngle(segment, segments), 360.f);
    // fmod keeps the sign, so a negative rest is lifted by a turn: from 0 to segment 2 of 8, -90
    // becomes 270.
    if (rest < 0.f) rest += 360.f;
    _from = _angle;
    _to = _angle - 360.f * static_cast<float>(turns) - rest;
    _elapsed = 0.f;
    _turning = true;
    _idle = false;
    _done = std::move(done);
    return _duration;
}

void WheelTurn::Step(float dt) {
    if (_turning) {
        _elapsed += dt;
        const float t = _duration > 0.f ? std::min(1.f, _elapsed / _duration) : 1.f;
        // Quadratic ease-out: fast at first, settling onto the segment.
        const float eased = 1.f - (1.f - t) * (1.f - t);
        _angle = _from + (_to - _from) * eased;
        if (t >= 1.f) {
            _angle = std::fmod(_to, 360.f);
            _turning = false;
            Apply();
            // Moved out and cleared before the call, so `done` may start another Spin without
            // losing that spin's callback.
            std::function<void()> done = std::move(_done);
            _done = nullptr;
            if (done) done();
            return;
        }
    } else if (_idle) {
        _angle = std::fmod(_angle - 360.f * dt / kIdleSecondsPerTurn, 360.f);
    }
    Apply();
}

void WheelTurn::Apply() {
    if (engine::GameObject* wheel = _wheel.Get()) wheel->SetLocalRotation(_angle);
}
