#pragma once
// Game time. The engine advances it once per frame with the frame's real duration (or the
// duration a headless caller asks for); nothing in the game reads the wall clock for it.
#include <cstdint>

namespace engine {

struct Time {
    float deltaTime = 0.f;          // scaled by timeScale
    float unscaledDeltaTime = 0.f;
    float time = 0.f;               // scaled seconds since start
    float unscaledTime = 0.f;
    float timeScale = 1.f;
    float fixedDeltaTime = 0.02f;   // one physics step
    float maximumDeltaTime = 1.f / 3.f;  // in game time a longer frame counts as this long
    float fixedTime = 0.f;
    int64_t frameCount = 0;
    int maxFixedStepsPerFrame = 8;

    // Adds a frame of `realDelta` seconds; returns how many physics steps are due.
    int BeginFrame(float realDelta);

private:
    float accumulator_ = 0.f;
};

}  // namespace engine
