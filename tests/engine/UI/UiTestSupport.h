/*
 * Puts canvases and rectangles into an engine's world and feeds it pointer events one frame at a
 * time. A canvas comes first, as the root that rectangles are created under; ScreenOf then turns a
 * point on an unscaled canvas into the pixels that Down, MoveTo and Up inject. Each of these three
 * runs one step before it returns, so a test can check the result at once.
 */
#pragma once
// Small builders for UI tests: canvases, rectangles, and pointer presses through Input.
#include <string>

#include "engine/Engine.h"
#include "engine/Input/Input.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Scene/World.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UiImage.h"
#include "engine/UI/UiSystem.h"

namespace uitest {

using engine::Vec2;

inline constexpr float kFrame = 1.f / 60.f;

inline engine::GameObject* MakeCanvas(engine::Engine& eng, const std::string& name, int sortingOrder = 0,
                                      Vec2 reference = {1080.f, 1920.f}, float match = 0.f) {
    engine::GameObject* o = eng.world().CreateObject(name);
    o->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    auto* s = o->AddComponent<engine::CanvasScaler>();
    s->referenceResolution = reference;
    s->matchWidthOrHeight = match;
    return o;
}

inline engine::RectTransform* MakeRect(engine::Engine& eng, engine::GameObject* parent, const std::string& name,
                                       Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position, Vec2 size) {
    engine::GameObject* o = eng.world().CreateObject(name, parent);
    auto* rt = o->AddComponent<engine::RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->pivot = pivot;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return rt;
}

// A pinned rectangle by its lower-left corner in canvas units.
inline engine::RectTransform* MakeBox(engine::Engine& eng, engine::GameObject* parent, const std::string& name,
                                      Vec2 lowerLeft, Vec2 size) {
    // Both anchors and the pivot are at the lower left, so the position is that corner and the
    // size is the full size. {100, 1500} with {880, 200} covers x 100 to 980 and y 1500 to 1700.
    return MakeRect(eng, parent, name, {0, 0}, {0, 0}, {0, 0}, lowerLeft, size);
}

// An engine that draws into an off-screen picture of w x h pixels.
inline engine::EngineConfig OffscreenConfig(int width, int height) {
    engine::EngineConfig config;
    config.offscreenWidth = width;
    config.offscreenHeight = height;
    return config;
}

// A screen point (pixels, y down) of a canvas point on a canvas without scaling.
inline Vec2 ScreenOf(engine::Engine& eng, Vec2 canvasPoint) {
    // Canvas y counts up and screen y counts down: in a picture 1920 high, canvas (100, 1500)
    // becomes screen (100, 420).
    return {canvasPoint.x, static_cast<float>(eng.renderer().OutputSize().height) - canvasPoint.y};
}

inline void Down(engine::Engine& eng, Vec2 screen, engine::PointerId id = 1) {
    eng.input().InjectPointer(id, engine::PointerPhase::Down, screen);
    eng.Step(kFrame);
}
inline void MoveTo(engine::Engine& eng, Vec2 screen, engine::PointerId id = 1) {
    eng.input().InjectPointer(id, engine::PointerPhase::Move, screen);
    eng.Step(kFrame);
}
inline void Up(engine::Engine& eng, Vec2 screen, engine::PointerId id = 1) {
    eng.input().InjectPointer(id, engine::PointerPhase::Up, screen);
    eng.Step(kFrame);
}
// Press and release go into separate steps, so a tap moves the engine on by two frames.
inline void Tap(engine::Engine& eng, Vec2 screen, engine::PointerId id = 1) {
    Down(eng, screen, id);
    Up(eng, screen, id);
}

}  // namespace uitest
