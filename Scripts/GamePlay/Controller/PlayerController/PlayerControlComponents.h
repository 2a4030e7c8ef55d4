#pragma once
namespace engine {
class ComponentRegistry;
}

// The player's controls: pad, joystick, fire button, and the keyboard and gamepad bridge.
void RegisterPlayerControlComponents(engine::ComponentRegistry& registry);
