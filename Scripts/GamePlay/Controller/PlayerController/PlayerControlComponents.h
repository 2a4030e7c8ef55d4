#pragma once
namespace engine {
class ComponentRegistry;
}

// The player's controls (pad, joystick, fire button, keyboard and gamepad bridge, the
// control chooser) and the game scene's HUD (the screen, booster buttons, target rows).
void RegisterPlayerControlComponents(engine::ComponentRegistry& registry);
