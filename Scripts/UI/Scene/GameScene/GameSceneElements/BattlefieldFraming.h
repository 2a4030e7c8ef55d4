#pragma once
// Frames the battlefield in the band the HUD leaves free: below the top bar and the target
// row, above the controls. The HUD is laid out in units of a 1920-high reference screen, so
// its bands are fixed fractions of the screen's height; the map gets the largest scale that
// fits the band's width and height, and is centred in it. Sits on the main camera.
//
// It reframes only when the output size changes, so the camera shake's jolts are left alone.
#include "engine/Core/Math.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"

class BattlefieldFraming : public engine::Component {
public:
    // The battlefield's extent in world units (the 13 x 13 map and its metal frame) and its
    // centre.
    engine::Vec2 mapSize{15.f, 15.f};
    engine::Vec2 mapCenter;
    // The HUD's bands in reference units of a screen 1920 high.
    float referenceHeight = 1920.f;
    float topReserved = 228.f;
    float bottomReserved = 560.f;

    static void Describe(engine::TypeBuilder<BattlefieldFraming>& t) {
        t.Field("mapSize", &BattlefieldFraming::mapSize)
            .Field("mapCenter", &BattlefieldFraming::mapCenter)
            .Field("referenceHeight", &BattlefieldFraming::referenceHeight)
            .Field("topReserved", &BattlefieldFraming::topReserved)
            .Field("bottomReserved", &BattlefieldFraming::bottomReserved);
    }

    struct Framing {
        float orthographicSize = 0.f;
        engine::Vec2 position;
    };
    // The camera for an output of `screen` pixels.
    Framing Frame(engine::Vec2 screen) const;
    void Apply();

protected:
    void Start() override { Apply(); }
    void LateUpdate(float deltaTime) override;

private:
    engine::Vec2 _framedFor;
};
