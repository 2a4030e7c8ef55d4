#pragma once
// The orthographic game camera, in world units of the tile grid. It looks at its object's
// position; the view is 2 * orthographicSize world units high and as wide as the window's
// aspect ratio makes it, so every window shape shows the same height of the world. A
// narrow (portrait) window that would show less than minViewWidth across is widened to it,
// so a battlefield always fits. At the reference resolution (1080 x 1920) with the default
// size, one world unit is 64 px.
//
// Screen points are pixels of the render output: origin at the top-left, y going down.
// When several cameras are live, the one flagged isMain draws (else the first in hierarchy
// order).
#include "engine/Core/Math.h"
#include "engine/Platform/Device.h"
#include "engine/Scene/GameObject.h"

namespace engine {

template <typename C>
class TypeBuilder;

class Camera : public Component {
public:
    uint16_t Kinds() const override { return kKindCamera; }
    // Half the view's height in world units.
    float orthographicSize = 15.f;
    // The least width the view keeps, in world units (0: none).
    float minViewWidth = 0.f;
    // The colour behind everything; the navy of the game's panels.
    Color backgroundColor{0x1d / 255.f, 0x2a / 255.f, 0x3a / 255.f, 1.f};
    bool isMain = false;

    static void Describe(TypeBuilder<Camera>& t);

    // The main camera of the running engine's world, or nullptr.
    static Camera* Main();

    // The render output this camera maps onto; the render system sets it every frame.
    void SetPixelSize(int width, int height);
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    float aspect() const { return static_cast<float>(pixelWidth_) / static_cast<float>(pixelHeight_); }

    // The half extents of what is shown, after fitting minViewWidth.
    float ViewHalfHeight() const;
    float ViewHalfWidth() const { return ViewHalfHeight() * aspect(); }
    // Screen pixels per world unit.
    float PixelsPerUnit() const { return static_cast<float>(pixelHeight_) / (2.f * ViewHalfHeight()); }
    // The world box in view: x, y is its lower-left corner.
    Rect ViewRect() const;
    // The view's centre in the world (the object's position).
    Vec2 Center() const;

    Vec2 WorldToScreenPoint(Vec2 world) const;
    Vec2 ScreenToWorldPoint(Vec2 screen) const;

protected:
    void Awake() override;

private:
    int pixelWidth_ = 1080;
    int pixelHeight_ = 1920;
};

}  // namespace engine
