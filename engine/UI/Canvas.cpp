/*
 * Works out how canvas units relate to output pixels. A canvas passes the scale question up to the
 * outermost Canvas above it, and that one asks the CanvasScaler on its own object. The size in
 * canvas units follows by dividing the output size by that scale. Separately, SafeArea::Apply
 * turns the device's safe rectangle into anchors and has to run again whenever that rectangle
 * changes.
 */
#include "engine/UI/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Scene/ComponentRegistry.h"

namespace engine {

void Canvas::Describe(TypeBuilder<Canvas>& t) { t.Field("sortingOrder", &Canvas::sortingOrder); }

bool Canvas::isRootCanvas() const {
    for (const GameObject* o = gameObject() ? gameObject()->parent() : nullptr; o; o = o->parent())
        if (o->GetComponent<RectTransform>() || o->GetComponent<Canvas>()) return false;
    return true;
}

const Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    // The walk goes on past the first Canvas it meets, so the outermost one wins.
    for (const GameObject* o = gameObject() ? gameObject()->parent() : nullptr; o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>()) root = c;
    return root;
}

Vec2 Canvas::ScreenSize() {
    if (Engine::Exists()) {
        PixelSize s = Engine::Get().renderer().OutputSize();
        return {static_cast<float>(s.width), static_cast<float>(s.height)};
    }
    // With no engine running, layout falls back to a fixed portrait size.
    return {1080.f, 1920.f};
}

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    if (root != this) return root->scaleFactor();
    if (auto* scaler = gameObject() ? gameObject()->GetComponent<CanvasScaler>() : nullptr)
        return CanvasScaler::ScaleFactor(ScreenSize(), scaler->referenceResolution, scaler->matchWidthOrHeight);
    return 1.f;
}

Vec2 Canvas::size() const {
    float s = scaleFactor();
    Vec2 screen = ScreenSize();
    return {screen.x / s, screen.y / s};
}

UiMapping Canvas::Mapping() const {
    float s = scaleFactor();
    return {s, s, 0.f, ScreenSize().y};
}

void CanvasScaler::Describe(TypeBuilder<CanvasScaler>& t) {
    t.Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
}

float CanvasScaler::ScaleFactor(Vec2 screen, Vec2 reference, float match) {
    // Non-positive sizes would break the logarithms below, so they give a neutral scale of 1.
    if (reference.x <= 0.f || reference.y <= 0.f || screen.x <= 0.f || screen.y <= 0.f) return 1.f;
    match = std::clamp(match, 0.f, 1.f);
    // Blending in log space keeps the result symmetric: twice as wide and half as high at 0.5
    // gives 1, not 1.25.
    float w = std::log2(screen.x / reference.x), h = std::log2(screen.y / reference.y);
    // For a 2160x1920 screen and a 1080x1920 reference, w is 1 and h is 0: match 0 gives 2, match
    // 0.5 about 1.41, match 1 gives 1.
    return std::exp2(w + (h - w) * match);
}

void SafeArea::Describe(TypeBuilder<SafeArea>&) {}

void SafeArea::Apply() {
    if (!Engine::Exists() || !gameObject()) return;
    auto* rt = gameObject()->GetComponent<RectTransform>();
    if (!rt) return;
    const Device& d = Engine::Get().device();
    // At least 1, because both are divisors below.
    float w = static_cast<float>(std::max(1, d.screenWidth)), h = static_cast<float>(std::max(1, d.screenHeight));
    const Rect& a = d.safeArea;
    // The device's area has y going down; anchors go up.
    rt->anchorMin = {a.x / w, 1.f - (a.y + a.height) / h};
    // On a screen 2000 high with an area at y 100 and height 1800, the y anchors are 0.05 and
    // 0.95.
    rt->anchorMax = {(a.x + a.width) / w, 1.f - a.y / h};
    rt->anchoredPosition = {};
    rt->sizeDelta = {};
}

}  // namespace engine
