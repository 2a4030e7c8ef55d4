/*
 * Chooses the canvas scaler's match once, on Awake, so a later change of screen size is not
 * followed here.
 */
#include "UI/FixCanvasForIpad.h"

#include "engine/Engine.h"
#include "engine/UI/Canvas.h"

float FixCanvasForIpad::MatchFor(float width, float height, float refWidth, float refHeight) {
    if (width <= 0.f || height <= 0.f || refWidth <= 0.f || refHeight <= 0.f) return 1.f;
    // A 1080x1920 reference is 0.5625 wide per unit of height: a 1080x2400 screen (0.45) matches
    // by width, a 1536x2048 one (0.75) by height.
    return width / height < refWidth / refHeight ? 0.f : 1.f;
}

void FixCanvasForIpad::Awake() {
    auto* scaler = gameObject()->GetComponent<engine::CanvasScaler>();
    if (!scaler) return;
    const engine::Device& device = engine::Engine::Get().device();
    scaler->matchWidthOrHeight =
        MatchFor(static_cast<float>(device.screenWidth), static_cast<float>(device.screenHeight),
                 scaler->referenceResolution.x, scaler->referenceResolution.y);
}
