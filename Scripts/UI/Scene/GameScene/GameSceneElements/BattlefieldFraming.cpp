#include "UI/Scene/GameScene/GameSceneElements/BattlefieldFraming.h"

#include <algorithm>

#include "engine/Render/Camera.h"
#include "engine/UI/Canvas.h"

BattlefieldFraming::Framing BattlefieldFraming::Frame(engine::Vec2 screen) const {
    Framing f;
    if (screen.x <= 0.f || screen.y <= 0.f || mapSize.x <= 0.f || mapSize.y <= 0.f) return f;
    const float unit = screen.y / std::max(1.f, referenceHeight);
    const float top = topReserved * unit;
    const float band = std::max(1.f, screen.y - top - bottomReserved * unit);
    const float pixelsPerUnit = std::min(screen.x / mapSize.x, band / mapSize.y);
    f.orthographicSize = screen.y / (2.f * pixelsPerUnit);
    // The band's middle lies this many pixels above the screen's middle.
    const float lift = screen.y * 0.5f - (top + band * 0.5f);
    f.position = {mapCenter.x, mapCenter.y - lift / pixelsPerUnit};
    return f;
}

void BattlefieldFraming::Apply() {
    auto* camera = gameObject()->GetComponent<engine::Camera>();
    if (!camera) return;
    const engine::Vec2 screen = engine::Canvas::ScreenSize();
    _framedFor = screen;
    const Framing f = Frame(screen);
    if (f.orthographicSize <= 0.f) return;
    camera->orthographicSize = f.orthographicSize;
    camera->minViewWidth = 0.f;
    gameObject()->SetLocalPosition(f.position);
}

void BattlefieldFraming::LateUpdate(float) {
    if (engine::Canvas::ScreenSize() != _framedFor) Apply();
}
