#pragma once
// Frames the battlefield in the band the HUD leaves free: below the top bar and the target
// row, above the controls, inside the safe area. The HUD is laid out on a 1080 x 1920
// reference canvas scaled by its tighter side (FixCanvasForIpad), so one reference unit is
// min(width / 1080, height / 1920) pixels; the map gets the largest scale that fits the band's
// height and keeps its visible width on screen, is centred across it and hangs from its top.
// Sits on the main camera.
//
// It reframes only when the output size changes, so the camera shake's jolts are left alone.
#include "engine/Core/Math.h"
#include "engine/Platform/Device.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"

class BattlefieldFraming : public engine::Component {
public:
    // The battlefield's extent in world units (the 13 x 13 map and its metal frame) and its
    // centre.
    engine::Vec2 mapSize{15.f, 15.f};
    engine::Vec2 mapCenter;
    // The width that always stays on screen: the 13 columns a tank can reach and half of the
    // frame on each side. On a narrow screen the frame's outer half may run off the sides, so
    // the battle is larger and fills more of a tall screen's height.
    float visibleWidth = 14.f;
    // The HUD's bands in reference units of a screen 1920 high.
    float referenceWidth = 1080.f;
    float referenceHeight = 1920.f;
    float topReserved = 228.f;
    float bottomReserved = 560.f;

    static void Describe(engine::TypeBuilder<BattlefieldFraming>& t) {
        t.Field("mapSize", &BattlefieldFraming::mapSize)
            .Field("mapCenter", &BattlefieldFraming::mapCenter)
            .Field("visibleWidth", &BattlefieldFraming::visibleWidth)
            .Field("referenceWidth", &BattlefieldFraming::referenceWidth)
            .Field("referenceHeight", &BattlefieldFraming::referenceHeight)
            .Field("topReserved", &BattlefieldFraming::topReserved)
            .Field("bottomReserved", &BattlefieldFraming::bottomReserved);
    }

    struct Framing {
        float orthographicSize = 0.f;
        engine::Vec2 position;
    };
    // The camera for an output of `screen` pixels whose safe area is `safeArea` (screen pixels,
    // y down; empty: the whole screen).
    Framing Frame(engine::Vec2 screen, engine::Rect safeArea = {}) const;
    // Pixels per reference unit of the HUD on that screen.
    float HudUnit(engine::Vec2 screen) const;
    void Apply();

protected:
    void Start() override { Apply(); }
    void LateUpdate(float deltaTime) override;

private:
    engine::Vec2 _framedFor;
};
