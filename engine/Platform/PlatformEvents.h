#pragma once
#include <optional>

#include "engine/Core/Math.h"
#include "engine/Input/Input.h"

union SDL_Event;

namespace engine {

class Engine;

// Drains the platform's event queue into the engine: quitting, focus, window size (and so the
// safe area), and through Input pointers, keys and gamepads. The windowed shell calls it once
// before every frame; what it feeds shows up in the frame that follows.
void PumpPlatformEvents(Engine& engine);

// One platform event into the engine; PumpPlatformEvents calls it for each event it drains.
// Events of a window that does not exist (made up by a test) are measured against the device's
// screen size.
void RouteEvent(Engine& engine, const SDL_Event& event);

struct PointerSample {
    PointerId id = 0;
    PointerPhase phase = PointerPhase::Down;
    Vec2 position;
};

// A finger or mouse event as a pointer sample in pixels of the render output, for a window
// `windowSize` big in window coordinates (where mouse events are measured) whose drawable is
// `pixelSize` big (fingers come normalised to 0..1 of it). Nothing for events that are not
// pointers, for buttons other than the left one, for mouse events SDL made up from touches and
// for touches it made up from the mouse, so one finger never counts twice.
std::optional<PointerSample> TranslatePointerEvent(const SDL_Event& event, Vec2 windowSize, Vec2 pixelSize);

}  // namespace engine
