#include "UI/Scene/GameScene/GameSceneElements/BattlefieldFraming.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Render/Camera.h"
#include "engine/UI/Canvas.h"

float BattlefieldFraming::HudUnit(engine::Vec2 screen) const {
    return std::min(screen.x / std::max(1.f, referenceWidth), screen.y / std::max(1.f, referenceHeight));
}

BattlefieldFraming::Framing BattlefieldFraming::Frame(engine::Vec2 screen, engine::Rect safeArea) const {
    Framing f;
    if (screen.x <= 0.f || screen.y <= 0.f || mapSize.x <= 0.f || mapSize.y <= 0.f) return f;
    if (safeArea.width <= 0.f || safeArea.height <= 0.f) safeArea = {0.f, 0.f, screen.x, screen.y};
    const float unit = HudUnit(screen);
    // The top bar hangs below the notch, the controls sit above the home bar.
    const float top = safeArea.y + topReserved * unit;
    const float bottom = (screen.y - safeArea.y - safeArea.height) + bottomReserved * unit;
    const float band = std::max(1.f, screen.y - top - bottom);
    const float pixelsPerUnit = std::min(screen.x / std::clamp(visibleWidth, 1.f, mapSize.x), band / mapSize.y);
    f.orthographicSize = screen.y / (2.f * pixelsPerUnit);
    // On a screen taller than the map needs, the map hangs right under the targets row: the
    // spare height goes to the controls' side, where the thumbs would hide the battle anyway,
    // not into a dead band under the top bar.
    const float mapHeight = std::min(band, mapSize.y * pixelsPerUnit);
    // The map's middle lies this many pixels above the screen's middle.
    const float lift = screen.y * 0.5f - (top + mapHeight * 0.5f);
    f.position = {mapCenter.x, mapCenter.y - lift / pixelsPerUnit};
    return f;
}

void BattlefieldFraming::Apply() {
    auto* camera = gameObject()->GetComponent<engine::Camera>();
    if (!camera) return;
    const engine::Vec2 screen = engine::Canvas::ScreenSize();
    _framedFor = screen;
    const Framing f =
        Frame(screen, engine::Engine::Exists() ? engine::Engine::Get().device().safeArea : engine::Rect{});
    if (f.orthographicSize <= 0.f) return;
    camera->orthographicSize = f.orthographicSize;
    camera->minViewWidth = 0.f;
    gameObject()->SetLocalPosition(f.position);
}

void BattlefieldFraming::LateUpdate(float) {
    if (engine::Canvas::ScreenSize() != _framedFor) Apply();
}
