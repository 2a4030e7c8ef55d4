/*
 * Draws one sprite as a quad: the name becomes an id through the cached lookup, the id a picture,
 * and size, pivot and flips make a local box that the object's transform carries into the world.
 * An unknown name, or a picture that lies on no page, ends the draw early.
 */
#include "engine/Render/SpriteRenderer.h"

#include "engine/Core/Log.h"
#include "engine/Scene/ComponentRegistry.h"

namespace engine {

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& t) {
    DescribeRenderer(t);
    t.Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("size", &SpriteRenderer::size)
        .Field("pivot", &SpriteRenderer::pivot);
}

int SpriteRenderer::SpriteId(const SpriteLibrary& sprites) {
    return lookup_.Resolve(sprites, sprite, [&] {
        // Without a sprites folder (tests of game logic) nothing can be found: not worth a word.
        if (!sprites.Folder().empty())
            Log::Error("{}: no sprite named '{}' (sprites come from '{}').", Where(), sprite,
                       sprites.Folder().string());
    });
}

void SpriteRenderer::Draw(DrawContext& context) {
    int id = SpriteId(context.sprites());
    if (id < 0) return;
    const Sprite& s = context.sprites().Get(id);
    if (!s.Drawable()) return;
    // Each axis falls back by itself: size (3, 0) on a 1 by 2 sprite gives 3 by 2. Negative
    // components fall back too.
    Vec2 sz{size.x > 0.f ? size.x : s.worldSize.x, size.y > 0.f ? size.y : s.worldSize.y};
    // Mirroring turns the picture about its pivot: the box mirrors too, not only the texture.
    float px = flipX ? 1.f - pivot.x : pivot.x;
    float py = flipY ? 1.f - pivot.y : pivot.y;
    // With pivot.x 0.25 and width 2 the box spans -0.5 to 1.5; flipped, px is 0.75 and it spans
    // -1.5 to 0.5.
    float x0 = -px * sz.x, x1 = x0 + sz.x;
    float y0 = -py * sz.y, y1 = y0 + sz.y;
    Vec2 origin, ex, ey;
    gameObject()->LocalToWorld(origin, ex, ey);
    auto at = [&](float x, float y) { return origin + ex * x + ey * y; };
    const Vec2 corners[4] = {at(x0, y0), at(x1, y0), at(x1, y1), at(x0, y1)};
    context.BeginRun(SortingLayerIndex(context.layers()), sortingOrder);
    context.AddQuad(s, corners, color, static_cast<uint8_t>((flipX ? QuadFlipX : 0) | (flipY ? QuadFlipY : 0)));
}

}  // namespace engine
