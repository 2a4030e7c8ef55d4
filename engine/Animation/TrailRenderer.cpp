/*
 * Turns the recent positions of a moving object into coloured quads, drawn as a ribbon or as
 * separate dots. LateUpdate passes a time step to Advance, which ages the stored points, drops
 * expired ones and may record the current position. Draw calls BuildPieces to turn the surviving
 * points into pieces, then queues one quad per piece. Both halves rely on points_ being ordered
 * oldest first, and a raised fresh_ makes the next emitting step record a point whatever the
 * distance.
 */
#include "engine/Animation/TrailRenderer.h"

#include <algorithm>

#include "engine/Animation/AnimationEvents.h"
#include "engine/Core/Log.h"
#include "engine/Engine.h"
#include "engine/Scene/ComponentRegistry.h"

namespace engine {

void TrailRenderer::Describe(TypeBuilder<TrailRenderer>& t) {
    DescribeRenderer(t);
    t.Field("sprite", &TrailRenderer::sprite)
        .Field("time", &TrailRenderer::time)
        .Field("minDistance", &TrailRenderer::minDistance)
        .Field("startWidth", &TrailRenderer::startWidth)
        .Field("endWidth", &TrailRenderer::endWidth)
        .Field("startColor", &TrailRenderer::startColor)
        .Field("endColor", &TrailRenderer::endColor)
        .Field("dots", &TrailRenderer::dots)
        .Field("emitting", &TrailRenderer::emitting)
        .Field("unscaledTime", &TrailRenderer::unscaledTime)
        .Field("maxPoints", &TrailRenderer::maxPoints);
}

void TrailRenderer::Clear() {
    points_.clear();
    fresh_ = true;
}

void TrailRenderer::OnEnable() { Clear(); }

void TrailRenderer::LateUpdate(float deltaTime) {
    Advance(unscaledTime ? engine().time().unscaledDeltaTime : deltaTime);
}

TrailRenderer::TrailRenderer() {
    // One more than the default cap, because Advance pushes a point before it trims and path_ can
    // hold the object's own position on top: 48 gives room for 49.
    const size_t room = static_cast<size_t>(maxPoints) + 1;
    points_.reserve(room);
    path_.reserve(room);
    pieces_.reserve(room);
}

void TrailRenderer::Advance(float seconds) {
    float dt = std::max(0.f, seconds);
    for (auto& p : points_) p.age += dt;
    // Ages never increase along the vector, so the first point younger than time ends the expired
    // run. If there is none, the whole vector is erased.
    auto expired = std::find_if(points_.begin(), points_.end(), [&](const Point& p) { return p.age < time; });
    points_.erase(points_.begin(), expired);
    if (!emitting) {
        // When emission resumes, the first step records a point at once instead of measuring from
        // the old lastEmit_.
        fresh_ = true;
        return;
    }
    Vec2 here = gameObject()->position();
    if (fresh_ || Vec2::Distance(here, lastEmit_) >= minDistance) {
        fresh_ = false;
        lastEmit_ = here;
        points_.push_back({here, 0.f});
        size_t cap = static_cast<size_t>(std::max(2, maxPoints));
        // The oldest points go first. If maxPoints drops from 48 to 10 while 48 are stored, the
        // next push makes 49 and 39 are erased.
        if (points_.size() > cap)
            points_.erase(points_.begin(), points_.begin() + static_cast<long>(points_.size() - cap));
    }
}

float TrailRenderer::WidthAt(float age) const {
    // A time of zero or less counts as fully aged, which avoids the division. With time 0.25,
    // widths 0.2 to 0 and age 0.125, t is 0.5 and the width is 0.1.
    float t = time > 0.f ? std::clamp(age / time, 0.f, 1.f) : 1.f;
    return startWidth + (endWidth - startWidth) * t;
}

Color TrailRenderer::ColorAt(float age) const {
    float t = time > 0.f ? std::clamp(age / time, 0.f, 1.f) : 1.f;
    auto mix = [t](float a, float b) { return a + (b - a) * t; };
    return {mix(startColor.r, endColor.r), mix(startColor.g, endColor.g), mix(startColor.b, endColor.b),
            mix(startColor.a, endColor.a)};
}

void TrailRenderer::BuildPieces(std::vector<Piece>& out) const {
    out.clear();
    if (points_.empty()) return;
    if (dots) {
        for (const Point& p : points_) {
            float h = WidthAt(p.age) * 0.5f;
            // The negated test skips a NaN width along with zero and negative ones.
            if (!(h > 0.f)) continue;
            out.push_back({{p.position + Vec2{-h, -h}, p.position + Vec2{h, -h}, p.position + Vec2{h, h},
                            p.position + Vec2{-h, h}},
                           ColorAt(p.age)});
        }
        return;
    }
    // The ribbon runs from the oldest point up to the object itself while it emits.
    path_.assign(points_.begin(), points_.end());
    // The object's position joins as a head of age 0, unless it sits on the newest point, where
    // the extra piece would have no length to take a direction from.
    if (emitting && gameObject() && (gameObject()->position() - points_.back().position).SqrLength() > 1e-12f)
        path_.push_back({gameObject()->position(), 0.f});
    if (path_.size() < 2) return;
    // Neighbouring pieces share the corners at their common point (turned half way between
    // the two directions), so a bend shows no gap and no overlap.
    auto sideAt = [&](size_t i) {
        // At either end of the path the point stands in for its missing neighbour, so the
        // direction comes from the single adjoining segment.
        Vec2 from = path_[i > 0 ? i - 1 : i].position;
        Vec2 to = path_[i + 1 < path_.size() ? i + 1 : i].position;
        Vec2 dir = (to - from).Normalized();
        return Vec2{-dir.y, dir.x};
    };
    Vec2 sideA = sideAt(0);
    for (size_t i = 1; i < path_.size(); ++i) {
        const Point& a = path_[i - 1];
        const Point& b = path_[i];
        Vec2 sideB = sideAt(i);
        float ha = WidthAt(a.age) * 0.5f, hb = WidthAt(b.age) * 0.5f;
        // The picture's bottom at the older end, its top at the newer one.
        out.push_back(
            {{a.position - sideA * ha, a.position + sideA * ha, b.position + sideB * hb, b.position - sideB * hb},
             ColorAt((a.age + b.age) * 0.5f)});
        sideA = sideB;
    }
}

void TrailRenderer::Draw(DrawContext& context) {
    const SpriteLibrary& sprites = context.sprites();
    int spriteId = lookup_.Resolve(sprites, sprite, [&] {
        Log::Error("TrailRenderer on '{}': no sprite named '{}' to draw the trail with.",
                   AnimationObjectPath(gameObject()), sprite);
    });
    if (spriteId < 0) return;
    const Sprite& s = sprites.Get(spriteId);
    if (!s.Drawable()) return;
    BuildPieces(pieces_);
    // Leaving before BeginRun avoids opening a run that would get no quads.
    if (pieces_.empty()) return;
    context.BeginRun(SortingLayerIndex(context.layers()), sortingOrder);
    for (const Piece& p : pieces_) context.AddQuad(s, p.corners, p.color);
}

}  // namespace engine
