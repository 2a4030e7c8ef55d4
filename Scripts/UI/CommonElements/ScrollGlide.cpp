/*
 * Turns a child of a scroll view into a normalised scroll position and moves the view there in
 * steps. Start records both ends of the glide, and the owner then calls Advance until it returns
 * true. The target is worked out once, so a layout change during the glide is not followed. The
 * static helpers keep no state and can be used alone to jump straight to a child.
 */
#include "UI/CommonElements/ScrollGlide.h"

#include <algorithm>

#include "engine/Scene/GameObject.h"
#include "engine/UI/UiLayoutGroup.h"

engine::Vec2 ScrollGlide::CentredPosition(engine::UiScrollView& view, engine::RectTransform* content,
                                          engine::RectTransform& child) {
    if (!content) content = view.content.Get();
    engine::RectTransform* viewport = view.viewRect();
    if (!content || !viewport) return CurrentPosition(&view);
    // The children have to be in their final places before the rectangles below are read, or the
    // centre would come from an outdated layout.
    if (auto* layout = content->gameObject()->GetComponent<engine::UiLayoutGroup>()) layout->Apply();
    const engine::Rect cr = content->GetRect();
    const engine::Rect vr = viewport->GetRect();
    const engine::Rect sr = child.GetRect();
    engine::Vec2 position = CurrentPosition(&view);
    // Where the child's centre sits from the content's lower-left corner, and the viewport
    // placed so its centre is there: 0 is the bottom (left) end of the scroll, 1 the top (right).
    if (view.horizontal && cr.width > vr.width) {
        const float fromLeft = sr.x + sr.width * 0.5f - cr.x;
        // With content 1000 wide, a viewport of 400 and a child centred at 700, this is (700 -
        // 200) / 600 = 0.83. A child centred at 100 gives a negative value and is held at 0, the
        // left end.
        position.x = std::clamp((fromLeft - vr.width * 0.5f) / (cr.width - vr.width), 0.f, 1.f);
    }
    if (view.vertical && cr.height > vr.height) {
        const float fromBottom = sr.y + sr.height * 0.5f - cr.y;
        position.y = std::clamp((fromBottom - vr.height * 0.5f) / (cr.height - vr.height), 0.f, 1.f);
    }
    return position;
}

engine::Vec2 ScrollGlide::CurrentPosition(const engine::UiScrollView* view) {
    if (!view) return {0.f, 1.f};
    return {view->horizontalNormalizedPosition(), view->verticalNormalizedPosition()};
}

void ScrollGlide::ApplyPosition(engine::UiScrollView* view, engine::Vec2 position) {
    if (!view) return;
    // Leftover speed from a drag would otherwise carry the view away from the position set here.
    view->SetVelocity({0.f, 0.f});
    if (view->horizontal) view->SetHorizontalNormalizedPosition(position.x);
    if (view->vertical) view->SetVerticalNormalizedPosition(position.y);
}

bool ScrollGlide::Start(engine::UiScrollView* view, engine::RectTransform* content, engine::RectTransform* child) {
    // A refused start leaves a glide already running as it was.
    if (!view || !child) return false;
    _start = CurrentPosition(view);
    _target = CentredPosition(*view, content, *child);
    _t = 0.f;
    _running = true;
    return true;
}

bool ScrollGlide::Advance(engine::UiScrollView* view, float unscaledDelta, float speed) {
    if (!_running) return false;
    _t += speed * unscaledDelta;
    if (_t >= 1.f) {
        _running = false;
        // The last step rarely lands on exactly 1, so the stored target is applied instead of an
        // eased value that has run past it.
        ApplyPosition(view, _target);
        return true;
    }
    // Halfway through the time, t = 0.5 gives 0.75 of the distance: fast at first, slow at the
    // end.
    const float eased = 1.f - (1.f - _t) * (1.f - _t);
    ApplyPosition(view, {_start.x + (_target.x - _start.x) * eased, _start.y + (_target.y - _start.y) * eased});
    return false;
}
