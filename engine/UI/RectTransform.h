#pragma once
// The rectangle of a UI object, laid out inside its parent's rectangle (or the canvas).
//
// Canvas units: the canvas's reference units (see CanvasScaler), origin at the lower-left of
// the canvas, y going up. anchorMin / anchorMax are fractions of the parent's rectangle; equal
// anchors pin a point (the rectangle is sizeDelta large around it), spread anchors stretch
// (sizeDelta is then added to the span between them). anchoredPosition moves the pivot away
// from the anchors' reference point; pivot (0, 0) is the lower-left corner, (1, 1) the
// upper-right.
//
// The object's localScale scales what is drawn and hit about the pivot (a pressed button
// shrinking a little); layout ignores it.
#include "engine/Core/Math.h"
#include "engine/Platform/Device.h"
#include "engine/Scene/GameObject.h"

namespace engine {

template <typename C>
class TypeBuilder;
class Canvas;

// Maps canvas units to output pixels: screen = (x * scale + offsetX, offsetY - y * scale)
// for each axis's own scale, which the objects' localScale may have changed.
struct UiMapping {
    float scaleX = 1.f, scaleY = 1.f;
    float offsetX = 0.f, offsetY = 0.f;
    Vec2 ToScreen(Vec2 canvasPoint) const {
        return {canvasPoint.x * scaleX + offsetX, offsetY - canvasPoint.y * scaleY};
    }
    Vec2 ToCanvas(Vec2 screenPoint) const {
        return {(screenPoint.x - offsetX) / scaleX, (offsetY - screenPoint.y) / scaleY};
    }
};

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100.f, 100.f};

    static void Describe(TypeBuilder<RectTransform>& t);

    // The laid-out rectangle in canvas units: x, y is its lower-left corner.
    Rect GetRect() const;
    // Where it is drawn and hit, in output pixels: x, y is its top-left corner (y down).
    Rect GetScreenRect() const;
    // The size of the laid-out rectangle, in canvas units.
    Vec2 rectSize() const;
    // The rectangle of the parent RectTransform, or the whole canvas for a top-level element.
    Rect ParentRect() const;
    // The nearest Canvas above (or on) this object; nullptr outside any canvas.
    Canvas* canvas() const;
    // The root canvas's mapping combined with the localScale of this object and its parents.
    UiMapping ScreenMapping() const;

    // Sets the size while keeping the anchors (sizeDelta for pinned axes, the difference to the
    // anchors' span for stretched ones).
    void SetSize(Vec2 size);
    // Anchors to the parent's corners with no margins: fills the parent.
    void Stretch();

    bool ContainsScreenPoint(Vec2 screenPoint) const;
    // A screen point in this rectangle's own frame, relative to its pivot (canvas units, y up).
    // False when the point cannot be mapped (the element lies outside any canvas or has a zero
    // scale).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPoint, Vec2& localPoint);
};

}  // namespace engine
