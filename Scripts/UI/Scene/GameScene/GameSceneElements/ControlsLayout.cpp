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

// The highest the centre of a control may go: inside the safe area, and low enough that the
// booster row, stepping up by at most kMaxLift, still clears it.
float HighestCentre(float size, Vec2 area) {
    const float rowBottom = L::kBandHeight - L::kBoosterRowTopGap - L::kBoosterRowSize.y;
    const float byRow = rowBottom + L::kMaxLift - L::kGap - size * 0.5f * L::kBody;
    return std::min(L::TopLimit(area) - size * 0.5f, byRow);
}

// Keeps the whole square inside the safe area and a thumb's breadth off its edges, under
// HighestCentre (centred when it cannot fit).
Vec2 Clamp(Vec2 c, float size, Vec2 area) {
    const float half = size * 0.5f;
    const float margin = std::min(L::kEdgeMargin, std::max(0.f, (area.x - size) * 0.5f));
    c.x = area.x < size ? area.x * 0.5f : std::clamp(c.x, half + margin, area.x - half - margin);
    const float low = half + std::min(L::kEdgeMargin, std::max(0.f, HighestCentre(size, area) - half));
    c.y = std::clamp(c.y, low, std::max(low, HighestCentre(size, area)));
    return c;
}

// Moves `p` out of `obstacle` by the smallest step along one axis that stays inside the
// bounds; leaves it when no step clears it.
void PushOut(L::Place& p, const Rect& obstacle, Vec2 area) {
    if (!Overlap(Body(p), obstacle)) return;
    const float half = p.size * 0.5f * L::kBody;
    const Vec2 c = p.centre;
    const Vec2 candidates[4] = {
        {c.x, obstacle.y - half - L::kGap},
        {c.x, obstacle.y + obstacle.height + half + L::kGap},
        {obstacle.x - half - L::kGap, c.y},
        {obstacle.x + obstacle.width + half + L::kGap, c.y},
    };
    float best = INFINITY;
    Vec2 chosen = c;
    for (const Vec2& candidate : candidates) {
        L::Place moved = p;
        moved.centre = Clamp(candidate, p.size, area);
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
    // Offsets count towards the middle: a control on the right edge moves left for a positive x.
    const float steerInward = s.mirrored ? -1.f : 1.f;
    r.steer.size = kSteerSize * s.SteerScale();
    r.steer.centre =
        Clamp(SteerHomeCentre(s, area) + Vec2{s.steerOffsetX * steerInward, float(s.steerOffsetY)}, r.steer.size, area);
    r.fire.size = kFireSize * s.FireScale();
    r.fire.centre =
        Clamp(FireHomeCentre(s, area) + Vec2{-s.fireOffsetX * steerInward, float(s.fireOffsetY)}, r.fire.size, area);
    r.steerAlpha = s.SteerAlpha();
    r.fireAlpha = s.FireAlpha();
    // The fire button gives way to the steering control; when no single step of it clears the
    // two, they go side by side, the steering control at its own edge.
    PushOut(r.fire, Body(r.steer), area);
    if (Overlap(Body(r.steer), Body(r.fire))) {
        const bool steerLeft = r.steer.centre.x <= r.fire.centre.x;
        const float apart = (r.steer.size + r.fire.size) * 0.5f * kBody + kGap;
        r.steer.centre = Clamp({steerLeft ? 0.f : area.x, r.steer.centre.y}, r.steer.size, area);
        r.fire.centre = Clamp({r.steer.centre.x + (steerLeft ? apart : -apart), r.fire.centre.y}, r.fire.size, area);
    }

    // The booster row at the top of the band, the switch at the bottom of the middle.
    const float rowBottom = kBandHeight - kBoosterRowTopGap - kBoosterRowSize.y;
    r.boosterRow = {(area.x - kBoosterRowSize.x) * 0.5f, rowBottom, kBoosterRowSize.x, kBoosterRowSize.y};
    r.chooser = {(area.x - kSwitchSize) * 0.5f, kSwitchHomeY - kSwitchSize * 0.5f, kSwitchSize, kSwitchSize};
    bool crowded = false;
    for (const Place* p : {&r.steer, &r.fire})
        crowded = crowded || Overlap(Body(*p), r.boosterRow) || Overlap(Body(*p), r.chooser);
    if (crowded) {
        // The switch joins the end of the row, and both step up above the controls under them
        // (Clamp keeps every control low enough for that).
        const float lineWidth = kBoosterRowSize.x + kGap * 2.f + kSwitchSize;
        const float left = (area.x - lineWidth) * 0.5f;
        float highest = 0.f;
        for (const Place* p : {&r.steer, &r.fire}) {
            const Rect b = Body(*p);
            if (b.x < left + lineWidth && left < b.x + b.width) highest = std::max(highest, b.y + b.height);
        }
        const float lift = std::clamp(highest + kGap - rowBottom, 0.f, kMaxLift);
        r.boosterRow = {left, rowBottom + lift, kBoosterRowSize.x, kBoosterRowSize.y};
        r.chooser = {left + kBoosterRowSize.x + kGap * 2.f, rowBottom + lift + (kBoosterRowSize.y - kSwitchSize) * 0.5f,
                     kSwitchSize, kSwitchSize};
        r.bandHeight = r.boosterRow.y + r.boosterRow.height + kBoosterRowTopGap;
    }

    const float halfWidth = area.x * 0.5f;
    r.steeringHalf = {s.mirrored ? halfWidth : 0.f, 0.f, halfWidth, TopLimit(area)};
    return r;
}

namespace {
int32_t Offset(float value) {
    return std::clamp(static_cast<int32_t>(std::lround(value)), -ControlSettings::kMaxOffset,
                      ControlSettings::kMaxOffset);
}
}  // namespace

void ControlsLayout::DragSteerTo(ControlSettings& s, Vec2 area, Vec2 centre) {
    const Vec2 d = centre - SteerHomeCentre(s, area);
    s.steerOffsetX = Offset(s.mirrored ? -d.x : d.x);
    s.steerOffsetY = Offset(d.y);
}

void ControlsLayout::DragFireTo(ControlSettings& s, Vec2 area, Vec2 centre) {
    const Vec2 d = centre - FireHomeCentre(s, area);
    s.fireOffsetX = Offset(s.mirrored ? d.x : -d.x);
    s.fireOffsetY = Offset(d.y);
}
