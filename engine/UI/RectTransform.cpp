/*
 * Works out where a UI element lies, in canvas units and in output pixels, afresh on each call.
 * GetRect() and ParentRect() call each other up the hierarchy until a root canvas, a parent
 * without a RectTransform or the top ends the climb. ScreenMapping() folds the localScales into
 * the canvas's mapping, and the pixel functions join that mapping with the unscaled rectangle.
 */
#include "engine/UI/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Scene/ComponentRegistry.h"
#include "engine/UI/Canvas.h"

namespace engine {

void RectTransform::Describe(TypeBuilder<RectTransform>& t) {
    t.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
}

Canvas* RectTransform::canvas() const { return gameObject() ? gameObject()->GetComponentInParent<Canvas>() : nullptr; }

Rect RectTransform::ParentRect() const {
    const GameObject* o = gameObject();
    if (!o) return {};
    // A root canvas is the whole screen, whatever its own fields say.
    if (auto* c = o->GetComponent<Canvas>(); c && c->isRootCanvas()) {
        Vec2 s = c->size();
        return {0, 0, s.x, s.y};
    }
    // Only the direct parent is asked: under one without a RectTransform, the element is laid out
    // against the whole root canvas, whatever rectangle a grandparent has.
    if (GameObject* p = o->parent()) {
        if (auto* pr = p->GetComponent<RectTransform>()) return pr->GetRect();
        if (auto* c = p->GetComponentInParent<Canvas>()) {
            Vec2 s = c->rootCanvas()->size();
            return {0, 0, s.x, s.y};
        }
    }
    Vec2 s = Canvas::ScreenSize();
    return {0, 0, s.x, s.y};
}

Rect RectTransform::GetRect() const {
    const GameObject* o = gameObject();
    if (o)
        if (auto* c = o->GetComponent<Canvas>(); c && c->isRootCanvas()) {
            Vec2 s = c->size();
            return {0, 0, s.x, s.y};
        }
    // With a 200x100 parent at (0, 0), default fields and anchoredPosition (10, 0), both anchors
    // fall on (100, 50), the pivot lands on (110, 50) and the result is {60, 0, 100, 100}.
    Rect p = ParentRect();
    Vec2 aMin{p.x + anchorMin.x * p.width, p.y + anchorMin.y * p.height};
    Vec2 aMax{p.x + anchorMax.x * p.width, p.y + anchorMax.y * p.height};
    Vec2 size{std::max(0.f, aMax.x - aMin.x + sizeDelta.x), std::max(0.f, aMax.y - aMin.y + sizeDelta.y)};
    Vec2 reference{aMin.x + (aMax.x - aMin.x) * pivot.x, aMin.y + (aMax.y - aMin.y) * pivot.y};
    Vec2 pivotAt = reference + anchoredPosition;
    return {pivotAt.x - pivot.x * size.x, pivotAt.y - pivot.y * size.y, size.x, size.y};
}

Vec2 RectTransform::rectSize() const {
    Rect r = GetRect();
    return {r.width, r.height};
}

namespace {
// The scale of every element from the root canvas down to `o`, each about its own pivot: the
// canvas's object first, so the recursion goes up before it applies anything.
void ApplyScales(const GameObject* o, UiMapping& m) {
    if (!o) return;
    const Canvas* c = o->MayHave(kKindCanvas) ? o->GetComponent<Canvas>() : nullptr;
    if (!(c && c->isRootCanvas())) ApplyScales(o->parent(), m);
    Vec2 k = o->localScale();
    if (k == Vec2::One()) return;
    auto* rt = o->GetComponent<RectTransform>();
    if (!rt) return;
    Rect r = rt->GetRect();
    Vec2 p{r.x + rt->pivot.x * r.width, r.y + rt->pivot.y * r.height};
    // Keeps the pivot on its pixel, using the scale from before this object, so it must precede
    // the multiplication. With scaleX 2, offsetX 0, p.x 100 and k.x 0.5, the offset becomes 100
    // and the scale 1: x = 100 still maps to 200.
    m.offsetX += m.scaleX * (p.x - p.x * k.x);
    m.offsetY -= m.scaleY * (p.y - p.y * k.y);
    m.scaleX *= k.x;
    m.scaleY *= k.y;
}
}  // namespace

UiMapping RectTransform::ScreenMapping() const {
    const GameObject* self = gameObject();
    UiMapping m;
    if (!self) return m;
    if (const Canvas* c = canvas())
        m = c->rootCanvas()->Mapping();
    else
        m = {1.f, 1.f, 0.f, Canvas::ScreenSize().y};
    ApplyScales(self, m);
    return m;
}

Rect RectTransform::GetScreenRect() const {
    Rect r = GetRect();
    UiMapping m = ScreenMapping();
    // Opposite corners; the min and abs below keep the size positive when a negative localScale
    // swaps them.
    Vec2 a = m.ToScreen({r.x, r.y + r.height});
    Vec2 b = m.ToScreen({r.x + r.width, r.y});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

void RectTransform::SetSize(Vec2 size) {
    Rect p = ParentRect();
    // Inverts the size step of GetRect() for the parent's present size: width 150 between anchors
    // 0 and 1 of a 200 wide parent gives -50.
    sizeDelta = {size.x - (anchorMax.x - anchorMin.x) * p.width, size.y - (anchorMax.y - anchorMin.y) * p.height};
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {};
    sizeDelta = {};
}

bool RectTransform::ContainsScreenPoint(Vec2 p) const {
    Rect r = GetScreenRect();
    // The right and bottom edges are excluded, so touching elements do not both contain a point on
    // their shared edge.
    return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
}

bool RectTransform::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPoint, Vec2& localPoint) {
    if (!rect.gameObject() || !rect.canvas()) return false;
    UiMapping m = rect.ScreenMapping();
    // ToCanvas() divides by these scales.
    if (std::abs(m.scaleX) < 1e-6f || std::abs(m.scaleY) < 1e-6f) return false;
    Rect r = rect.GetRect();
    Vec2 pivotAt{r.x + rect.pivot.x * r.width, r.y + rect.pivot.y * r.height};
    localPoint = m.ToCanvas(screenPoint) - pivotAt;
    return true;
}

}  // namespace engine
