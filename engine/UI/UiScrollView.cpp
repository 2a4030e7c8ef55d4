/*
 * Scrolls a content rectangle behind a viewport by changing the content's anchoredPosition. Drags,
 * inertia and Clamp go through ScrollBy, which asks Limits how far the content may still move.
 * During a drag, OnDrag moves the content and adds up the distance, and Advance turns that sum
 * into a smoothed velocity once per frame. After the release Advance carries the velocity on until
 * it fades or meets an edge.
 */
#include "engine/UI/UiScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Scene/ComponentRegistry.h"

namespace engine {
namespace {
// Below this speed (canvas units per second) inertia stops.
constexpr float kStopSpeed = 1.f;
}  // namespace

void UiScrollView::Describe(TypeBuilder<UiScrollView>& t) {
    t.Field("content", &UiScrollView::content)
        .Field("viewport", &UiScrollView::viewport)
        .Field("horizontal", &UiScrollView::horizontal)
        .Field("vertical", &UiScrollView::vertical)
        .Field("inertia", &UiScrollView::inertia)
        .Field("decelerationRate", &UiScrollView::decelerationRate)
        .Field("clip", &UiScrollView::clip);
}

RectTransform* UiScrollView::viewRect() const {
    if (RectTransform* v = viewport.Get()) return v;
    return gameObject() ? gameObject()->GetComponent<RectTransform>() : nullptr;
}

// With a view from 0 to 100 and content from 0 to 300, x may move between -200 (right edges meet)
// and 0 (left edges meet). The branches keep min <= max, which std::clamp requires. If either
// rectangle is missing both limits stay zero and nothing moves.
void UiScrollView::Limits(Vec2& min, Vec2& max) const {
    min = max = {};
    RectTransform* c = content.Get();
    auto* v = viewRect();
    if (!c || !v) return;
    Rect cr = c->GetRect(), vr = v->GetRect();
    if (cr.width >= vr.width) {
        min.x = vr.x + vr.width - (cr.x + cr.width);
        max.x = vr.x - cr.x;
    } else {
        min.x = max.x = vr.x - cr.x;  // a narrow content keeps to the left
    }
    if (cr.height >= vr.height) {
        min.y = vr.y + vr.height - (cr.y + cr.height);
        max.y = vr.y - cr.y;
    } else {
        min.y = max.y = vr.y + vr.height - (cr.y + cr.height);  // a short content keeps to the top
    }
}

void UiScrollView::ScrollBy(Vec2 delta) {
    RectTransform* c = content.Get();
    if (!c) return;
    Vec2 min, max;
    Limits(min, max);
    // A locked axis asks for no movement but is still clamped, so content lying outside the
    // viewport is pulled back on that axis too.
    Vec2 d{horizontal ? std::clamp(delta.x, min.x, max.x) : std::clamp(0.f, min.x, max.x),
           vertical ? std::clamp(delta.y, min.y, max.y) : std::clamp(0.f, min.y, max.y)};
    c->anchoredPosition += d;
}

void UiScrollView::Clamp() { ScrollBy({}); }

float UiScrollView::verticalNormalizedPosition() const {
    RectTransform* c = content.Get();
    auto* v = viewRect();
    if (!c || !v) return 1.f;
    Rect cr = c->GetRect(), vr = v->GetRect();
    if (cr.height <= vr.height) return 1.f;
    // Zero means the bottom edges meet. With a view 100 high at y 0 and content 300 high at y -50,
    // the result is 50 / 200 = 0.25.
    return std::clamp((vr.y - cr.y) / (cr.height - vr.height), 0.f, 1.f);
}

void UiScrollView::SetVerticalNormalizedPosition(float value) {
    RectTransform* c = content.Get();
    auto* v = viewRect();
    if (!c || !v) return;
    Rect cr = c->GetRect(), vr = v->GetRect();
    // Content that fits has no range to scroll through, so it is only put back in its resting
    // place.
    if (cr.height <= vr.height) return Clamp();
    // The getter's formula solved for the content's y. The difference is added to
    // anchoredPosition, because the rectangle's y and the anchored position need not be the same
    // number. The velocity is left as it is, so running inertia goes on from the new place.
    float wantedY = vr.y - std::clamp(value, 0.f, 1.f) * (cr.height - vr.height);
    c->anchoredPosition.y += wantedY - cr.y;
}

float UiScrollView::horizontalNormalizedPosition() const {
    RectTransform* c = content.Get();
    auto* v = viewRect();
    if (!c || !v) return 0.f;
    Rect cr = c->GetRect(), vr = v->GetRect();
    if (cr.width <= vr.width) return 0.f;
    return std::clamp((vr.x - cr.x) / (cr.width - vr.width), 0.f, 1.f);
}

void UiScrollView::SetHorizontalNormalizedPosition(float value) {
    RectTransform* c = content.Get();
    auto* v = viewRect();
    if (!c || !v) return;
    Rect cr = c->GetRect(), vr = v->GetRect();
    if (cr.width <= vr.width) return Clamp();
    float wantedX = vr.x - std::clamp(value, 0.f, 1.f) * (cr.width - vr.width);
    c->anchoredPosition.x += wantedX - cr.x;
}

namespace {
// Drag distances must be in canvas units, like anchoredPosition. The callers pass the scroll
// view's own object for both the press and the current point, so the two can be subtracted.
Vec2 ToCanvas(const GameObject* o, Vec2 screen) {
    auto* rt = o ? o->GetComponent<RectTransform>() : nullptr;
    return rt ? rt->ScreenMapping().ToCanvas(screen) : screen;
}
}  // namespace

void UiScrollView::OnBeginDrag(const PointerEventData& data) {
    RectTransform* c = content.Get();
    if (!c) return;
    dragging_ = true;
    // Grabbing a list that is still gliding stops it at once.
    velocity_ = {};
    pendingDrag_ = {};
    dragStartContent_ = c->anchoredPosition;
    // From where the press went down, so the distance the drag needed to start is not lost.
    dragStartPointer_ = ToCanvas(gameObject(), data.pressPosition);
}

void UiScrollView::OnDrag(const PointerEventData& data) {
    RectTransform* c = content.Get();
    if (!c || !dragging_) return;
    // The target is measured from the start of the drag, not from the last event. A finger pulled
    // 50 past an edge and brought back 30 still asks for 20 too much, so the content stays at the
    // edge until the finger has come all the way back.
    Vec2 moved = ToCanvas(gameObject(), data.position) - dragStartPointer_;
    Vec2 target = dragStartContent_ + Vec2{horizontal ? moved.x : 0.f, vertical ? moved.y : 0.f};
    Vec2 before = c->anchoredPosition;
    ScrollBy(target - before);
    // Counts what the content really moved after clamping, so pushing against an edge builds up no
    // speed. Several events in one frame add up until Advance takes them.
    pendingDrag_ += c->anchoredPosition - before;
}

void UiScrollView::OnEndDrag(const PointerEventData&) {
    dragging_ = false;
    if (!inertia) velocity_ = {};
}

void UiScrollView::Advance(float dt) {
    // Also guards the division by dt below.
    if (dt <= 0.f) return;
    RectTransform* c = content.Get();
    if (!c) return;
    if (dragging_) {
        // The speed of the finger, smoothed over a few frames, is what a release carries on.
        Vec2 now = pendingDrag_ / dt;
        // A frame of 0.02 s moves the velocity 20% towards the current speed, and one of 0.1 s or
        // more replaces it. A finger held still feeds in zeros, so the speed fades before the
        // release.
        velocity_ = Vec2::Lerp(velocity_, now, std::min(1.f, dt * 10.f));
        pendingDrag_ = {};
        return;
    }
    if (!inertia || velocity_ == Vec2{}) {
        velocity_ = {};
        // Clamping at rest too brings the content back after it or the viewport has changed size.
        Clamp();
        return;
    }
    Vec2 before = c->anchoredPosition;
    Vec2 wanted = velocity_ * dt;
    ScrollBy(wanted);
    Vec2 moved = c->anchoredPosition - before;
    // Reaching an edge stops that axis.
    if (std::abs(moved.x - wanted.x) > 1e-3f) velocity_.x = 0.f;
    // A shortfall means ScrollBy clamped the movement. The small tolerance absorbs float rounding.
    if (std::abs(moved.y - wanted.y) > 1e-3f) velocity_.y = 0.f;
    // The power makes slowing independent of the frame rate: at a rate of 0.25, two steps of 0.5 s
    // each halve the speed, the same as one step of a second.
    velocity_ *= std::pow(std::clamp(decelerationRate, 0.f, 1.f), dt);
    if (velocity_.Length() < kStopSpeed) velocity_ = {};
}

// The passed delta time is ignored in favour of the unscaled one. Without an engine the zero makes
// Advance return at once.
void UiScrollView::LateUpdate(float) { Advance(Engine::Exists() ? Engine::Get().time().unscaledDeltaTime : 0.f); }

}  // namespace engine
