#pragma once
// The base of UI elements that draw (images, texts) and can be hit by a pointer.
#include <vector>

#include "engine/Core/Math.h"
#include "engine/Platform/Device.h"
#include "engine/Render/Renderer.h"
#include "engine/Scene/GameObject.h"

namespace engine {

template <typename C>
class TypeBuilder;
class RectTransform;
struct Sprite;

// One frame's UI pictures in draw order, in output pixels. A quad shows part of an atlas page
// (page >= 0) or of a texture of the UI's own (texture > 0, e.g. a text); clip limits it to a
// rectangle of the output (a scroll view's viewport).
struct UiQuad {
    int page = -1;
    int texture = 0;
    // Top-left, top-right, bottom-right, bottom-left.
    DrawVertex v[4];
    bool clipped = false;
    Rect clip;
};

class RenderBackend;

class UiDrawList {
public:
    // What the pictures go to this frame; null while only laying out (textures are made
    // through it).
    RenderBackend* backend = nullptr;

    // Part of a sprite (u, v from 0..1 of the sprite across, from its top-left) over a screen
    // rectangle (x, y its top-left corner).
    void AddSprite(const Sprite& sprite, Rect screen, Color tint, float u0 = 0.f, float v0 = 0.f, float u1 = 1.f,
                   float v1 = 1.f);
    // Part of a texture of the UI's own (u, v from 0..1 across it, from its top-left).
    void AddTexture(int texture, Rect screen, Color tint, float u0 = 0.f, float v0 = 0.f, float u1 = 1.f,
                    float v1 = 1.f);
    void SetClip(const Rect* clip);
    // Turns the quads added from `first` on about `pivot` (output pixels) by `degrees`,
    // counter-clockwise on screen: what a turned RectTransform above a picture does to it.
    void RotateSince(size_t first, Vec2 pivot, float degrees);
    const std::vector<UiQuad>& Quads() const { return quads_; }
    void Clear() {
        quads_.clear();
        clipped_ = false;
    }

private:
    void Push(UiQuad q, Rect screen, Color tint, float u0, float v0, float u1, float v1);
    std::vector<UiQuad> quads_;
    bool clipped_ = false;
    Rect clip_;
};

class UiGraphic : public Component {
public:
    Color color = Color::White();
    // Whether a pointer can hit it (and so is stopped from reaching what lies below).
    bool raycastTarget = true;
    // Multiplies color when drawn: the state look a button or toggle puts on its image.
    Color stateTint = Color::White();
    Color drawColor() const {
        return {color.r * stateTint.r, color.g * stateTint.g, color.b * stateTint.b, color.a * stateTint.a};
    }

    uint16_t Kinds() const override { return kKindUiGraphic; }
    // Adds this element's pictures; only called while active and enabled.
    virtual void Draw(UiDrawList& list) = 0;
    RectTransform* rectTransform() const;

    // Whether a screen point hits this element (raycastTarget aside).
    virtual bool HitTest(Vec2 screenPoint) const;

protected:
    template <typename C>
    static void DescribeGraphic(TypeBuilder<C>& t) {
        t.template Field<Color>("color", &C::color).template Field<bool>("raycastTarget", &C::raycastTarget);
    }
};

}  // namespace engine
