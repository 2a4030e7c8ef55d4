/*
 * Smooths the unscaled frame time into a rate with a colour, or shows a paused notice while time
 * is all but stopped.
 */
#include "Game/Debug/ShowFPS.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/Engine.h"

void ShowFPS::Update(float) {
    auto& time = engine::Engine::Get().time();
    Advance(time.timeScale(), time.unscaledDeltaTime);
}

void ShowFPS::Advance(float timeScale, float frameTime) {
    if (timeScale <= 0.01f) {
        text_ = "Paused.";
        color_ = engine::Color::Red();
        return;
    }
    // Moves a tenth of the way to the new value: from 0, a 0.02 s frame gives 0.002.
    deltaTime += (frameTime - deltaTime) * 0.1f;
    if (deltaTime <= 0.f) return;
    int fps = static_cast<int>(std::ceil(1.f / deltaTime));
    text_ = fmt::format("FPS:{}", fps);
    color_ = fps >= 59 ? engine::Color::Green() : engine::Color::Red();
}
