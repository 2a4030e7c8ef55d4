#include "engine/Time/Time.h"

#include <algorithm>

namespace engine {

int Time::BeginFrame(float realDelta) {
    // Real time passes in full (timers on unscaled time, the fixed clock); only game time is
    // capped, so one long hitch cannot throw the simulation forward.
    realDelta = std::max(realDelta, 0.f);
    unscaledDeltaTime = realDelta;
    unscaledTime += realDelta;
    deltaTime = std::min(realDelta, maximumDeltaTime) * std::max(timeScale, 0.f);
    time += deltaTime;
    ++frameCount;
    if (fixedDeltaTime <= 0.f) return 0;
    accumulator_ += deltaTime;
    int steps = 0;
    // A small epsilon so that 0.02 + 0.02 + ... lands on whole steps despite rounding.
    while (accumulator_ + 1e-6f >= fixedDeltaTime && steps < maxFixedStepsPerFrame) {
        accumulator_ -= fixedDeltaTime;
        ++steps;
    }
    // Past the cap we drop the backlog rather than spiral.
    if (steps == maxFixedStepsPerFrame) accumulator_ = std::min(accumulator_, fixedDeltaTime);
    fixedTime += steps * fixedDeltaTime;
    return steps;
}

}  // namespace engine
