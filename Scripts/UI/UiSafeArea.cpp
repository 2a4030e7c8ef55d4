/*
 * Polls the device instead of waiting for an event: creation and each frame both go through
 * Refresh, which compares the reported safe area with the remembered one and rewrites the anchors
 * on a difference.
 */
#include "UI/UiSafeArea.h"

#include "engine/Engine.h"

void UiSafeArea::Awake() {
    if (!rectTransform) rectTransform = gameObject()->GetComponent<engine::RectTransform>();
    Refresh();
}

void UiSafeArea::Update(float) { Refresh(); }

void UiSafeArea::Refresh() {
    const engine::Device& device = engine::Engine::Get().device();
    if (device.safeArea == lastSafeArea) return;
    ApplySafeArea(device.safeArea, static_cast<float>(device.screenWidth), static_cast<float>(device.screenHeight));
}

void UiSafeArea::ApplySafeArea(engine::Rect safeArea, float screenWidth, float screenHeight) {
    engine::RectTransform* panel = rectTransform.Get();
    if (panel && screenWidth > 0.f && screenHeight > 0.f) {
        // The device counts y down from the top; anchors count it up from the bottom.
        float bottom = screenHeight - (safeArea.y + safeArea.height);
        // On a 1000x2000 screen, a safe area with y 100 and height 1850 gives bottom 50, so the
        // anchors run from 0.025 to 0.95 vertically.
        panel->anchorMin = {safeArea.x / screenWidth, bottom / screenHeight};
        panel->anchorMax = {(safeArea.x + safeArea.width) / screenWidth, (bottom + safeArea.height) / screenHeight};
    }
    lastSafeArea = safeArea;
}
