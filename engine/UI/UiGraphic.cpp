#include "engine/UI/UiGraphic.h"

#include <algorithm>
#include <cmath>

#include "engine/Render/Sprite.h"
#include "engine/UI/RectTransform.h"

namespace engine {
namespace {
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }
}  // namespace

void UiDrawList::SetClip(const Rect* clip) {
    clipped_ = clip != nullptr;
    if (clip) clip_ = *clip;
}

void UiDrawList::AddSprite(const Sprite& sprite, Rect screen, Color tint, float u0, float v0, float u1, float v1) {
    if (!sprite.Drawable()) return;
    UiQuad q;
    q.page = sprite.page;
    auto u = [&](float f) { return sprite.u0 + f * (sprite.u1 - sprite.u0); };
    auto v = [&](float f) { return sprite.v0 + f * (sprite.v1 - sprite.v0); };
    Push(q, screen, tint, u(u0), v(v0), u(u1), v(v1));
}

void UiDrawList::AddTexture(int texture, Rect screen, Color tint) {
    if (texture <= 0) return;
    UiQuad q;
    q.texture = texture;
    Push(q, screen, tint, 0.f, 0.f, 1.f, 1.f);
}

void UiDrawList::Push(UiQuad q, Rect r, Color tint, float u0, float v0, float u1, float v1) {
    if (r.width <= 0.f || r.height <= 0.f) return;
    // Clipping cuts the rectangle and its texture coordinates alike, so every backend (and
    // every path through SDL's software renderer) shows the same thing.
    if (clipped_) {
        float x0 = std::max(r.x, clip_.x), y0 = std::max(r.y, clip_.y);
        float x1 = std::min(r.x + r.width, clip_.x + clip_.width), y1 = std::min(r.y + r.height, clip_.y + clip_.height);
        if (x1 <= x0 || y1 <= y0) return;
        float du = (u1 - u0) / r.width, dv = (v1 - v0) / r.height;
        float nu0 = u0 + (x0 - r.x) * du, nu1 = u0 + (x1 - r.x) * du;
        float nv0 = v0 + (y0 - r.y) * dv, nv1 = v0 + (y1 - r.y) * dv;
        r = {x0, y0, x1 - x0, y1 - y0};
        u0 = nu0, u1 = nu1, v0 = nv0, v1 = nv1;
        q.clipped = true;
        q.clip = clip_;
    }
    uint8_t cr = ToByte(tint.r), cg = ToByte(tint.g), cb = ToByte(tint.b), ca = ToByte(tint.a);
    if (ca == 0) return;
    // Edges on whole pixels: pieces of one picture (a nine-slice) that meet at a fraction of a
    // pixel would otherwise leave a seam where neither covers the pixel.
    {
        float x0 = std::round(r.x), y0 = std::round(r.y);
        float x1 = std::round(r.x + r.width), y1 = std::round(r.y + r.height);
        if (x1 <= x0 || y1 <= y0) return;
        r = {x0, y0, x1 - x0, y1 - y0};
    }
    // Top-left, top-right, bottom-right, bottom-left: the diagonal of the two triangles runs
    // from the top-left to the bottom-right, which SDL's software renderer draws as a plain
    // scaled copy (exact, and free of its large-triangle limits).
    const float xs[4] = {r.x, r.x + r.width, r.x + r.width, r.x};
    const float ys[4] = {r.y, r.y, r.y + r.height, r.y + r.height};
    const float us[4] = {u0, u1, u1, u0};
    const float vs[4] = {v0, v0, v1, v1};
    for (int i = 0; i < 4; ++i) q.v[i] = {xs[i], ys[i], cr, cg, cb, ca, us[i], vs[i]};
    quads_.push_back(q);
}

RectTransform* UiGraphic::rectTransform() const { return gameObject() ? gameObject()->GetComponent<RectTransform>() : nullptr; }

bool UiGraphic::HitTest(Vec2 p) const {
    auto* rt = rectTransform();
    return rt && rt->ContainsScreenPoint(p);
}

}  // namespace engine
