#pragma once
namespace engine {

class Engine;

// Drains the platform's event queue into the engine: quitting, focus, and (through Input)
// pointers, keys and gamepads. The windowed shell calls it once before every frame.
void PumpPlatformEvents(Engine& engine);

}  // namespace engine
