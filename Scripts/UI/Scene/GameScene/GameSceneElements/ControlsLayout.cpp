#include "UI/Scene/GameScene/GameSceneElements/ControlsLayout.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

using engine::Rect;
using engine::Vec2;
using L = ControlsLayout;

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The part of a control that must stay clear of others.
Rect Body(const L::Place& p) {
    const float half = p.size * 0.5f * L::kBody;
    return {p.centre.x - half, p.centre.y - half, half * 2.f, half * 2.f};
}

// Keeps the whole square inside x 0..width, y 0..top (centred when it cannot fit).
Vec2 Clamp(Vec2 c, float size, Vec2 area, float top) {
    const float half = size * 0.5f;
    c.x = area.x < size ? area.x * 0.5f : std::clamp(c.x, half, area.x - half);
    c.y = top < size ? half : std::clamp(c.y, half, top - half);
    return c;
}

// Moves `p` out of `obstacle` by the smallest step along one axis that stays inside the
// bounds; `axes` limits the candidates (x first). Leaves it when no step clears it.
void PushOut(L::Place& p, const Rect& obstacle, Vec2 area, float top, bool sideways) {
    if (!Overlap(Body(p), obstacle)) return;
    const float half = p.size * 0.5f * L::kBody;
    const Vec2 c = p.centre;
    Vec2 candidates[4] = {
        {c.x, obstacle.y - half - L::kGap},
        {c.x, obstacle.y + obstacle.height + half + L::kGap},
        {obstacle.x - half - L::kGap, c.y},
        {obstacle.x + obstacle.width + half + L::kGap, c.y},
    };
    const int count = sideways ? 4 : 2;
    float best = INFINITY;
    Vec2 chosen = c;
    for (int i = 0; i < count; ++i) {
        L::Place moved = p;
        moved.centre = Clamp(candidates[i], p.size, area, top);
        if (Overlap(Body(moved), obstacle)) continue;
        const float dx = moved.centre.x - c.x, dy = moved.centre.y - c.y;
        const float distance = dx * dx + dy * dy;
        if (distance < best) best = distance, chosen = moved.centre;
    }
    p.centre = chosen;
}

Vec2 Mirror(Vec2 fromEdge, bool right, float width) { return {right ? width - fromEdge.x : fromEdge.x, fromEdge.y}; }

}  // namespace

float ControlsLayout::TopLimit(Vec2 area) { return std::min(area.y, std::max(kBandHeight, area.y * 0.5f)); }

Vec2 ControlsLayout::SteerHomeCentre(const ControlSettings& s, Vec2 area) {
    return Mirror(kSteerHome, s.mirrored, area.x);
}

Vec2 ControlsLayout::FireHomeCentre(const ControlSettings& s, Vec2 area) {
    return Mirror(kFireHome, !s.mirrored, area.x);
}

ControlsLayout::Result ControlsLayout::Compute(const ControlSettings& s, Vec2 area) {
    Result r;
    const float top = TopLimit(area);
    // Offsets count towards the middle: a control on the right edge moves left for a positive x.
    const float steerInward = s.mirrored ? -1.f : 1.f;
    r.steer.size = kSteerSize * s.SteerScale();
    r.steer.centre = Clamp(SteerHomeCentre(s, area) + Vec2{s.steerOffsetX * steerInward, float(s.steerOffsetY)},
                           r.steer.size, area, top);
    r.fire.size = kFireSize * s.FireScale();
    r.fire.centre = Clamp(FireHomeCentre(s, area) + Vec2{-s.fireOffsetX * steerInward, float(s.fireOffsetY)},
                          r.fire.size, area, top);
    r.steerAlpha = s.SteerAlpha();
    r.fireAlpha = s.FireAlpha();

    // The booster row at the top of the band, the switch at the bottom of the middle.
    const float rowBottom = kBandHeight - kBoosterRowTopGap - kBoosterRowSize.y;
    r.boosterRow = {(area.x - kBoosterRowSize.x) * 0.5f, rowBottom, kBoosterRowSize.x, kBoosterRowSize.y};
    r.chooser = {(area.x - kSwitchSize) * 0.5f, kSwitchHomeY - kSwitchSize * 0.5f, kSwitchSize, kSwitchSize};

    // Controls in the band that reach into the middle column lift the row and the switch.
    const auto inBand = [&](const Place& p) { return p.centre.y < rowBottom; };
    bool crowded = false;
    float highest = 0.f;
    for (const Place* p : {&r.steer, &r.fire}) {
        if (!inBand(*p)) continue;
        if (Overlap(Body(*p), r.boosterRow) || Overlap(Body(*p), r.chooser)) crowded = true;
    }
    if (crowded) {
        // The switch joins the end of the row; both sit above the controls below them.
        const float lineWidth = kBoosterRowSize.x + kGap * 2.f + kSwitchSize;
        const float left = (area.x - lineWidth) * 0.5f;
        for (const Place* p : {&r.steer, &r.fire}) {
            const Rect b = Body(*p);
            if (inBand(*p) && b.x < left + lineWidth && left < b.x + b.width)
                highest = std::max(highest, b.y + b.height);
        }
        const float lift = std::clamp(highest + kGap - rowBottom, 0.f, kMaxLift);
        r.boosterRow = {left, rowBottom + lift, kBoosterRowSize.x, kBoosterRowSize.y};
        r.chooser = {left + kBoosterRowSize.x + kGap * 2.f, rowBottom + lift + (kBoosterRowSize.y - kSwitchSize) * 0.5f,
                     kSwitchSize, kSwitchSize};
        r.bandHeight = r.boosterRow.y + r.boosterRow.height + kBoosterRowTopGap;
    }
    const Rect line{std::min(r.boosterRow.x, r.chooser.x), r.boosterRow.y,
                    std::max(r.boosterRow.x + r.boosterRow.width, r.chooser.x + r.chooser.width) -
                        std::min(r.boosterRow.x, r.chooser.x),
                    r.boosterRow.height};
    const float limit = std::min(area.y, std::max(top, r.bandHeight));
    for (Place* p : {&r.steer, &r.fire}) {
        PushOut(*p, line, area, limit, false);
        if (!crowded) PushOut(*p, r.chooser, area, limit, false);
    }
    // The fire button gives way to the steering control, then keeps clear of the row again.
    PushOut(r.fire, Body(r.steer), area, limit, true);
    PushOut(r.fire, line, area, limit, false);

    const float halfWidth = area.x * 0.5f;
    r.steeringHalf = {s.mirrored ? halfWidth : 0.f, 0.f, halfWidth, top};
    return r;
}

void ControlsLayout::DragSteerTo(ControlSettings& s, Vec2 area, Vec2 centre) {
    const Vec2 d = centre - SteerHomeCentre(s, area);
    const float inward = s.mirrored ? -1.f : 1.f;
    s.steerOffsetX = std::clamp(static_cast<int32_t>(std::lround(d.x * inward)), -ControlSettings::kMaxOffset,
                                ControlSettings::kMaxOffset);
    s.steerOffsetY =
        std::clamp(static_cast<int32_t>(std::lround(d.y)), -ControlSettings::kMaxOffset, ControlSettings::kMaxOffset);
}

void ControlsLayout::DragFireTo(ControlSettings& s, Vec2 area, Vec2 centre) {
    const Vec2 d = centre - FireHomeCentre(s, area);
    const float inward = s.mirrored ? 1.f : -1.f;
    s.fireOffsetX = std::clamp(static_cast<int32_t>(std::lround(d.x * inward)), -ControlSettings::kMaxOffset,
                               ControlSettings::kMaxOffset);
    s.fireOffsetY =
        std::clamp(static_cast<int32_t>(std::lround(d.y)), -ControlSettings::kMaxOffset, ControlSettings::kMaxOffset);
}
