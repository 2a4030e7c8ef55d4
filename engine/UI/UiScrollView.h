#pragma once
// A scroll view: its viewport (its own rectangle unless set) is the window; `content` moves inside it when
// dragged, keeps moving after the finger lifts (inertia, slowing by decelerationRate per
// second), and is kept from leaving the viewport (clamped: the content's edges never come
// inside the viewport's; a content smaller than the viewport stays at its top / left).
// With clip on, the content's children are drawn and hit only inside the viewport.
// Motion runs on unscaled time, so lists scroll in a paused game too.
#include "engine/Core/Math.h"
#include "engine/Core/Ref.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UiEvents.h"

namespace engine {

class UiScrollView : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    uint16_t Kinds() const override { return kKindScrollView; }
    Ref<RectTransform> content;
    // The rectangle the content shows through; empty: the scroll view's own (a viewport a
    // little inside keeps the list off the frame drawn around it).
    Ref<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    // The fraction of the speed kept after one second.
    float decelerationRate = 0.135f;
    bool clip = true;

    static void Describe(TypeBuilder<UiScrollView>& t);

    // Canvas units per second.
    Vec2 velocity() const { return velocity_; }
    void SetVelocity(Vec2 v) { velocity_ = v; }
    bool isDragging() const { return dragging_; }
    // The viewport in use, or nullptr when the object has no RectTransform.
    RectTransform* viewRect() const;
    // 0 at the bottom (left), 1 at the top (right); 1 / 0 when the content fits.
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value);
    // Moves the content by `delta` canvas units and keeps it inside.
    void ScrollBy(Vec2 delta);
    // Advances inertia by `deltaTime` seconds (the UI calls it every frame with unscaled time).
    void Advance(float deltaTime);
    // Pulls the content back inside the viewport.
    void Clamp();

    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;

protected:
    void LateUpdate(float deltaTime) override;

private:
    // How far the content may move from where it is: [min, max] per axis, in canvas units.
    void Limits(Vec2& min, Vec2& max) const;
    Vec2 velocity_;
    bool dragging_ = false;
    Vec2 dragStartContent_;
    Vec2 dragStartPointer_;
    Vec2 lastDragMove_;
    float lastDragTime_ = 0.f;
    float dragTime_ = 0.f;
    // The drag's movement per second, smoothed over the last frames.
    Vec2 dragVelocity_;
    Vec2 pendingDrag_;
};

}  // namespace engine
