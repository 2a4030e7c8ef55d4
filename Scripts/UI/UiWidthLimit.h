#pragma once
// A full-height column in the middle of its parent, as wide as the parent up to `maxWidth`.
// Screens laid out for a phone anchor their side elements to it: on a phone it is the whole
// width, on a tablet the sides move out with the wider screen, and on a landscape screen they
// stop at a width that still reads as one screen instead of flying to the far edges.
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"

class UiWidthLimit : public engine::Component {
public:
    // Canvas units.
    float maxWidth = 1400.f;

    static void Describe(engine::TypeBuilder<UiWidthLimit>& t) { t.Field("maxWidth", &UiWidthLimit::maxWidth); }

    // The width for a parent `parentWidth` wide.
    static float WidthFor(float parentWidth, float maxWidth);

protected:
    void Awake() override;
    void Update(float deltaTime) override;

private:
    void Fit();
};
