#pragma once
// Draws one sprite at its object: position, rotation and scale come from the transform.
#include <string>

#include "engine/Core/Math.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/SpriteLookup.h"

namespace engine {

class SpriteRenderer : public Renderer {
public:
    // The sprite's name (see Sprite.h); empty draws nothing. A name with no sprite is logged
    // once and draws nothing.
    std::string sprite;
    // Multiplies the picture; alpha is color.a.
    Color color = Color::White();
    // Mirrors the picture about its pivot (a tank's side view, flipped for facing left).
    bool flipX = false;
    bool flipY = false;
    // Size in world units before the object's scale; a zero component takes the sprite's own.
    Vec2 size{0.f, 0.f};
    // The point of the picture at the object's position: (0, 0) lower-left, (1, 1) upper-right.
    Vec2 pivot{0.5f, 0.5f};

    static void Describe(TypeBuilder<SpriteRenderer>& t);

    // The sprite the name resolves to in `sprites`, or -1.
    int SpriteId(const SpriteLibrary& sprites);

protected:
    const char* KindName() const override { return "SpriteRenderer"; }
    void Draw(DrawContext& context) override;

private:
    SpriteLookup lookup_;
};

}  // namespace engine
