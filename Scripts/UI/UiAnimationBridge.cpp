/*
 * Carries animated alpha, position and rotation over to UI elements. The alpha and offset are
 * applied to stored base values, not to the last result, so repeated frames do not add up.
 */
#include "UI/UiAnimationBridge.h"

#include <cmath>

#include "engine/UI/UiImage.h"

void UiAlphaGroup::SetAnimatedAlpha(float alpha) {
    if (_alpha == 1.f && alpha != 1.f) {
        _rest.clear();
        for (auto* graphic : gameObject()->GetComponentsInChildren<engine::UiGraphic>(true))
            _rest.emplace_back(graphic, graphic->color.a);
    }
    _alpha = alpha;
    // A picture with its own alpha of 0.8 shows 0.4 at group alpha 0.5, and gets 0.8 back at 1.
    for (auto& [ref, restAlpha] : _rest)
        if (engine::UiGraphic* graphic = ref.Get()) graphic->color.a = restAlpha * alpha;
}

void UiAnimatedOffset::Awake() {
    _rect = gameObject()->GetComponent<engine::RectTransform>();
    if (auto* rect = _rect.Get()) _authored = rect->anchoredPosition;
}

void UiAnimatedOffset::LateUpdate(float) { Apply(); }

void UiAnimatedOffset::Apply() {
    engine::RectTransform* rect = _rect.Get();
    if (!rect) return;
    engine::Vec2 offset = gameObject()->localPosition();
    if (relativeToSize) {
        engine::Vec2 size = rect->rectSize();
        // An offset of -1 on an element 400 wide becomes -400.
        offset = {offset.x * size.x, offset.y * size.y};
    }
    rect->anchoredPosition = _authored + offset;
}

int UiRotationFrames::FrameFor(float degrees) const {
    if (frames <= 0) return 0;
    float turn = std::fmod(degrees, 360.f);
    if (turn < 0.f) turn += 360.f;
    // With 12 frames each covers 30 degrees: -45 becomes 315 and picks frame 10. The final
    // remainder catches a tiny negative angle that rounds up to 360, giving frame 0 instead of 12.
    return static_cast<int>(turn / (360.f / static_cast<float>(frames))) % frames;
}

void UiRotationFrames::LateUpdate(float) {
    auto* image = gameObject()->GetComponent<engine::UiImage>();
    if (!image || spritePrefix.empty()) return;
    std::string sprite = spritePrefix + std::to_string(FrameFor(gameObject()->localRotation()));
    if (image->sprite != sprite) image->SetSprite(std::move(sprite));
}
