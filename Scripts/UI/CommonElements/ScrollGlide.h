#pragma once
// A scroll view gliding to one of its content's children: the shop to a section, the menu's
// carousel to a tank card. The target is the normalised scroll position that centres the
// child in the viewport (per enabled axis, only when the content is larger than the
// viewport; clamped to 0..1), and the glide eases out over 1 / speed seconds of unscaled
// time: position = start + (target - start) * (1 - (1 - t)^2), the exact target at the end.
#include "engine/Core/Math.h"
#include "engine/Core/Ref.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UiScrollView.h"

class ScrollGlide {
public:
    // The normalised position (x horizontal, y vertical) that centres `child`; the current
    // position on an axis that does not scroll or when the view has no content.
    static engine::Vec2 CentredPosition(engine::UiScrollView& view, engine::RectTransform* content,
                                        engine::RectTransform& child);
    static engine::Vec2 CurrentPosition(const engine::UiScrollView* view);
    static void ApplyPosition(engine::UiScrollView* view, engine::Vec2 position);

    // Starts a glide from where the view is now; false when there is no view or child.
    bool Start(engine::UiScrollView* view, engine::RectTransform* content, engine::RectTransform* child);
    // Advances the running glide; true on the step that reaches the target.
    bool Advance(engine::UiScrollView* view, float unscaledDelta, float speed);
    void Stop() { _running = false; }
    bool running() const { return _running; }

private:
    bool _running = false;
    float _t = 0.f;
    engine::Vec2 _start;
    engine::Vec2 _target;
};
