/*
 * Recomputes the column from its parent every frame, so values set elsewhere on this
 * RectTransform's layout are overwritten.
 */
#include "UI/UiWidthLimit.h"

#include <algorithm>

#include "engine/UI/RectTransform.h"

float UiWidthLimit::WidthFor(float parentWidth, float maxWidth) {
    // A limit of 0 or less means no limit. With 1400, a parent of 1080 gives 1080 and one of 2000
    // gives 1400.
    return std::max(0.f, maxWidth > 0.f ? std::min(parentWidth, maxWidth) : parentWidth);
}

void UiWidthLimit::Awake() { Fit(); }

// The parent's width changes with the screen (a rotation, a resized window).
void UiWidthLimit::Update(float) { Fit(); }

void UiWidthLimit::Fit() {
    auto* rect = gameObject()->GetComponent<engine::RectTransform>();
    if (!rect) return;
    rect->anchorMin = {0.5f, 0.f};
    rect->anchorMax = {0.5f, 1.f};
    rect->pivot = {0.5f, 0.5f};
    rect->anchoredPosition = {0.f, 0.f};
    rect->sizeDelta = {WidthFor(rect->ParentRect().width, maxWidth), 0.f};
}
