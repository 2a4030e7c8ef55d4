#pragma once
// Lets a desktop player (or a window under test) steer and shoot without touching the screen:
// the keys of the profile's bindings (KeyMap: the arrows or WASD, Space or Enter, P and 1 to 4
// until the player changes them), a gamepad's d-pad or left stick steer; its A or right
// shoulder / trigger fire; its Start presses the pause button, X, Y, left shoulder and left
// trigger the four booster buttons (Escape is the back key, which pauses as well).
//
// It is not a controller of its own. It writes into whichever on-screen control is the
// registered move controller (the pad's input, the joystick's vector) and holds the fire
// button, so what the tank obeys, what the HUD lights up and the switch between pad and
// joystick all stay exactly as for a finger. When the keys let go it clears only what it
// wrote itself; a finger on the pad meanwhile keeps its direction.
#include <vector>

#include "SubModule/ControlSettings.h"
#include "engine/Core/Math.h"
#include "engine/Core/Ref.h"
#include "engine/Input/Input.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"
#include "engine/UI/UiButton.h"

class PlayerKeyboardInput : public engine::Component {
public:
    // Pressed by P / Start; may be empty.
    engine::Ref<engine::UiButton> pauseButton;
    // The booster buttons in the order of the booster keys; any may be empty.
    std::vector<engine::Ref<engine::UiButton>> boosterButtons;
    // Gamepad stick readings below this length are ignored.
    float stickDeadZone = 0.3f;

    static void Describe(engine::TypeBuilder<PlayerKeyboardInput>& t) {
        t.Field("pauseButton", &PlayerKeyboardInput::pauseButton)
            .Field("boosterButtons", &PlayerKeyboardInput::boosterButtons)
            .Field("stickDeadZone", &PlayerKeyboardInput::stickDeadZone);
    }

    // This frame's steering from keys and gamepads: the direction key pressed last that is
    // still held wins; then the gamepad's d-pad; then its left stick (not snapped).
    engine::Vec2 ReadDirection(const engine::Input& input, const KeyBindings& keys);
    static bool ReadFire(const engine::Input& input, const KeyBindings& keys);
    static bool ReadPause(const engine::Input& input, const KeyBindings& keys);
    // The booster (0..3) whose key or gamepad button went down this frame, or -1.
    int ReadBooster(const engine::Input& input, const KeyBindings& keys);

protected:
    void Update(float deltaTime) override;
    void OnDisable() override;

private:
    // Writes `direction` into the registered move control; false when none is ours to steer.
    bool Steer(engine::Vec2 direction);
    void ReleaseSteering();
    void ReleaseFire();

    // The profile's bindings; the shipped keys when there is no profile.
    const KeyBindings& Keys() const;

    std::vector<ControlAction> _heldOrder;
    engine::Ref<engine::Component> _steered;
    bool _steering = false;
    bool _firing = false;
    bool _leftTriggerHeld = false;
};
