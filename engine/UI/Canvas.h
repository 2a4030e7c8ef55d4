#pragma once
// Screen-space canvases. A Canvas on an object with no RectTransform parent is a root canvas:
// it covers the whole render output, and its children lay out inside it in canvas units. A
// CanvasScaler on the root canvas sets the reference resolution those units are counted in:
// the scale factor goes from matching the width (matchWidthOrHeight 0) to matching the height
// (1), blended in log space, so a canvas always keeps its authored proportions on one axis.
// Without a scaler one canvas unit is one output pixel.
//
// Canvases draw after the world, in sortingOrder (ties: hierarchy order). A Canvas below
// another element is a nested canvas: it lays out like any element but sorts with its own
// sortingOrder (a popup over its screen).
#include "engine/Core/Math.h"
#include "engine/Platform/Device.h"
#include "engine/Scene/GameObject.h"
#include "engine/UI/RectTransform.h"

namespace engine {

template <typename C>
class TypeBuilder;

class Canvas : public Component {
public:
    int sortingOrder = 0;
    uint16_t Kinds() const override { return kKindCanvas; }

    static void Describe(TypeBuilder<Canvas>& t);

    // True when no RectTransform is above this canvas.
    bool isRootCanvas() const;
    // The canvas the layout starts from: this one when it is a root, else the root above.
    const Canvas* rootCanvas() const;
    // Output pixels per canvas unit.
    float scaleFactor() const;
    // The canvas's size in canvas units (the output size over the scale factor).
    Vec2 size() const;
    // The output size in pixels the canvases lay out for (the renderer's output).
    static Vec2 ScreenSize();
    UiMapping Mapping() const;
};

class CanvasScaler : public Component {
public:
    Vec2 referenceResolution{1080.f, 1920.f};
    // 0 matches the width, 1 the height, in between blends them.
    float matchWidthOrHeight = 0.f;

    static void Describe(TypeBuilder<CanvasScaler>& t);

    // Output pixels per reference unit for a screen of `screen` pixels.
    static float ScaleFactor(Vec2 screen, Vec2 reference, float match);
};

// Keeps its RectTransform on the device's safe area (notches, rounded corners, home bars):
// the anchors follow Device::safeArea as fractions of the device's screen.
class SafeArea : public Component {
public:
    uint16_t Kinds() const override { return kKindSafeArea; }
    static void Describe(TypeBuilder<SafeArea>& t);
    // Sets the anchors from the running engine's device now (the UI does it every frame).
    void Apply();
};

}  // namespace engine
