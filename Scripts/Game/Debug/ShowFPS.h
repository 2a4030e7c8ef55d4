#pragma once
#include <string>

#include "engine/Core/Math.h"
#include "engine/Scene/GameObject.h"

// A frame-rate readout for development builds. It keeps the text and colour it would show;
// the label that draws them is attached once the UI layer exists.
class ShowFPS : public engine::Component {
public:
    float deltaTime = 0.f;
    const std::string& Text() const { return text_; }
    engine::Color TextColor() const { return color_; }

    // One frame's work, given the time scale and the unscaled frame time.
    void Advance(float timeScale, float frameTime);

protected:
    void Update(float) override;

private:
    std::string text_;
    engine::Color color_ = engine::Color::Green();
};
