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

void UiDrawList::RotateSince(size_t first, Vec2 pivot, float degrees) {
    if (degrees == 0.f) return;
    // A turned picture goes to the triangle filler, which loses big pictures whose texels lie
    // deep in their page (see RenderSystem): big ones are cut into a grid first. Until turned
    // a quad is upright, so its corners and texels interpolate along two axes.
    constexpr float kMaxPiece = 160.f;
    std::vector<UiQuad> cut;
    for (size_t i = first; i < quads_.size(); ++i) {
        const UiQuad& q = quads_[i];
        const float w = std::abs(q.v[1].x - q.v[0].x), h = std::abs(q.v[3].y - q.v[0].y);
        const bool upright = q.v[0].y == q.v[1].y && q.v[0].x == q.v[3].x;
        if (!upright || (w <= kMaxPiece && h <= kMaxPiece)) {
            cut.push_back(q);
            continue;
        }
        const int nx = static_cast<int>(std::ceil(w / kMaxPiece)), ny = static_cast<int>(std::ceil(h / kMaxPiece));
        const auto at = [&](float fx, float fy) {
            DrawVertex d = q.v[0];
            d.x = q.v[0].x + (q.v[1].x - q.v[0].x) * fx;
            d.y = q.v[0].y + (q.v[3].y - q.v[0].y) * fy;
            d.u = q.v[0].u + (q.v[1].u - q.v[0].u) * fx;
            d.v = q.v[0].v + (q.v[3].v - q.v[0].v) * fy;
            return d;
        };
        for (int y = 0; y < ny; ++y)
            for (int x = 0; x < nx; ++x) {
                UiQuad piece = q;
                const float x0 = static_cast<float>(x) / nx, x1 = static_cast<float>(x + 1) / nx;
                const float y0 = static_cast<float>(y) / ny, y1 = static_cast<float>(y + 1) / ny;
                piece.v[0] = at(x0, y0);
                piece.v[1] = at(x1, y0);
                piece.v[2] = at(x1, y1);
                piece.v[3] = at(x0, y1);
                cut.push_back(piece);
            }
    }
    quads_.resize(first);
    quads_.insert(quads_.end(), cut.begin(), cut.end());
    const float radians = degrees * 3.14159265358979f / 180.f;
    const float c = std::cos(radians), s = std::sin(radians);
    for (size_t i = first; i < quads_.size(); ++i)
        for (DrawVertex& v : quads_[i].v) {
            const float dx = v.x - pivot.x, dy = v.y - pivot.y;
            v.x = pivot.x + dx * c + dy * s;
            v.y = pivot.y - dx * s + dy * c;
        }
}

void UiDrawList::AddTexture(int texture, Rect screen, Color tint, float u0, float v0, float u1, float v1) {
    if (texture <= 0) return;
    UiQuad q;
    q.texture = texture;
    Push(q, screen, tint, u0, v0, u1, v1);
}

void UiDrawList::Push(UiQuad q, Rect r, Color tint, float u0, float v0, float u1, float v1) {
    if (r.width <= 0.f || r.height <= 0.f) return;
    // Clipping cuts the rectangle and its texture coordinates alike, so every backend (and
    // every path through SDL's software renderer) shows the same thing.
    if (clipped_) {
        float x0 = std::max(r.x, clip_.x), y0 = std::max(r.y, clip_.y);
        float x1 = std::min(r.x + r.width, clip_.x + clip_.width),
              y1 = std::min(r.y + r.height, clip_.y + clip_.height);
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

RectTransform* UiGraphic::rectTransform() const {
    return gameObject() ? gameObject()->GetComponent<RectTransform>() : nullptr;
}

bool UiGraphic::HitTest(Vec2 p) const {
    auto* rt = rectTransform();
    return rt && rt->ContainsScreenPoint(p);
}

}  // namespace engine
